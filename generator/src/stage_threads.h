// A small fork-join helper for the table stages whose work items are
// independent, so that the result cannot depend on how the threads are
// scheduled.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace qm {

// Runs f(0) .. f(n-1) on up to eight threads (the calling one included),
// handing out the indices in ascending order. The calls must be independent.
template <class F>
void parallel_for(size_t n, F&& f) {
  const unsigned hw = std::thread::hardware_concurrency();
  const size_t threads = std::min<size_t>({8, hw == 0 ? 1 : hw, n});
  if (threads <= 1) {
    for (size_t i = 0; i < n; i++) f(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < n;) f(i);
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; t++) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace qm
