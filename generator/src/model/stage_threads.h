// A small fork-join helper for the table stages whose work items are
// independent, so that the result cannot depend on how the threads are
// scheduled. Threads are started only for work that repays them: a small
// grammar runs on the calling thread alone.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace qm {

// The threads a stage may use: up to eight, the calling one included.
inline size_t stage_workers() {
  const unsigned hw = std::thread::hardware_concurrency();
  return std::min<size_t>(8, hw == 0 ? 1 : hw);
}

// Elementary steps (a comparison, a table lookup) that make starting one
// more thread worth its cost (some tens of microseconds).
inline constexpr double kStepsPerThread = 200000;

// About how many elementary steps one work item takes.
struct ItemCost {
  double steps;
};

// The threads for `n` items of that cost: one per kStepsPerThread of the
// total, at most stage_workers() and n.
inline size_t workers_for(size_t n, ItemCost cost) {
  const double wanted = double(n) * cost.steps / kStepsPerThread;
  return std::max<size_t>(1, std::min({stage_workers(), n, static_cast<size_t>(wanted)}));
}

// Runs f(i, worker) for every i < n on `workers` threads (worker < workers,
// 0 being the calling thread), handing out the indices in ascending order.
// The calls must be independent except through per-worker data.
template <class F>
void parallel_for(size_t n, size_t workers, F&& f) {
  workers = std::min(workers, n);
  if (workers <= 1) {
    for (size_t i = 0; i < n; i++) f(i, size_t{0});
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&](size_t w) {
    for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < n;) f(i, w);
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < workers; t++) pool.emplace_back(work, t);
  work(0);
  for (auto& t : pool) t.join();
}

// Runs f(0) .. f(n-1) on as many threads as workers_for gives. The calls
// must be independent.
template <class F>
void parallel_for(size_t n, ItemCost cost, F&& f) {
  parallel_for(n, workers_for(n, cost), [&](size_t i, size_t) { f(i); });
}

}  // namespace qm
