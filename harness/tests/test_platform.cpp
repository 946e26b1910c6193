// The large-stack runner the commands run on.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform.h"

namespace {

// Each level holds a kilobyte, so 60,000 levels need far more than a
// default 8 MB stack.
__attribute__((noinline)) int depth(int n) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(n);
  if (n == 0) return 0;
  int below = depth(n - 1);
  return below + 1 + (frame[0] & 0);
}

int deep(void* arg) { return depth(*static_cast<int*>(arg)); }

TEST(RunWithStack, HoldsDeepRecursionAndReturnsTheResult) {
  int levels = 60000;
  EXPECT_EQ(qm::run_with_stack(std::size_t(1) << 30, deep, &levels), levels);
}

}  // namespace
