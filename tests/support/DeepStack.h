// Builds a real call stack of a given depth before calling a leaf, for tests of stack walks.
#pragma once

namespace test {

// Each frame keeps its own memory and does work after the call, so an optimising compiler can
// neither inline the recursion nor turn it into a loop: the stack is as deep in every build.
// GCC could also clone it for one leaf; clang has no attribute against that.
#if defined(__clang__)
#define TAVORUND_NOT_INLINED __attribute__((noinline))
#else
#define TAVORUND_NOT_INLINED __attribute__((noinline, noclone))
#endif
TAVORUND_NOT_INLINED inline int callAtDepth(int depth, void (*leaf)()) {
  volatile int mark = depth;
  if (depth == 0) {
    leaf();
    return mark;
  }
  int below = callAtDepth(depth - 1, leaf);
  asm volatile("" : : "r"(&mark) : "memory");
  return below + mark;
}

}  // namespace test
