/*
 * Each crash runs in a death-test child that installs printReport as the handler, and the parent
 * matches the line it writes to stderr against a pattern and checks that the exit code is
 * CrashExitCode. The crashes are a processor division by zero, a store to a bad address, a signal
 * raised with a chosen code, a division 60 calls deep, and unbounded recursion. Two more tests
 * clear the callback after installing it, or install null.
 */
#include "engine/KCrashHandler.h"
#include "tests/support/DeepStack.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>

namespace {

// The crash runs in a child process; the report goes to its stderr for the parent to match.
void printReport(bool isAssertion, uint32_t code, const char* name, int accessViolation,
                 const void* address, const char* file, int line, int frameCount,
                 const void* const* frames, const char* const* modules) {
  // Everything goes on one line so a single pattern can match it; a null file prints as null, and
  // only the first frame's module is shown, or none when there are no frames.
  std::fprintf(stderr,
               "assert=%d code=%08X name=%s flag=%d address=0x%lx file=%s line=%d frames=%d "
               "module=%s\n",
               int(isAssertion), unsigned(code), name, accessViolation,
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(address)),
               file ? file : "null", line, frameCount, frameCount > 0 ? modules[0] : "none");
}

// These are volatile, so the compiler cannot fold the division or the store, and the fault happens
// when the code runs.
volatile int one = 1;
volatile int zero = 0;
volatile int sink = 0;
volatile uintptr_t badAddress = 0x48;

// The sanitizer would catch the division itself; the processor must.
__attribute__((no_sanitize("undefined"), noinline)) void divideByZero() { sink = one / zero; }

void writeThroughBadPointer() { *reinterpret_cast<volatile int*>(badAddress) = 1; }

void raiseUnlistedSignal() { platform::raiseCrashSignal(SIGFPE, FPE_FLTSUB, nullptr); }

// The division happens 60 frames deep, yet the expected report counts 40 frames.
void divideDeepDown() { sink = test::callAtDepth(60, &divideByZero); }

// depth only grows, so the call never ends normally. The 256-byte volatile array and the addition
// after the call keep every frame on the stack until it overflows.
__attribute__((noinline)) int recurseWithoutEnd(int depth) {
  volatile char frame[256];
  frame[0] = char(depth);
  if (depth < 0) return 0;
  return recurseWithoutEnd(depth + 1) + frame[0];
}
void overflowTheStack() { sink = recurseWithoutEnd(0); }

void crashWithReport(void (*crash)()) {
  installCrashHandler(&printReport);
  crash();
}

TEST(KCrashHandler, CrashIsReportedAndEndsWithCrashExitCode) {
  const struct {
    const char* what;
    void (*crash)();
    const char* report;
  } cases[] = {
      {"divide by zero", &divideByZero,
       "assert=0 code=C0000094 name=EXCEPTION_INT_DIVIDE_BY_ZERO flag=0 address=0x0 file=null "
       "line=0 frames=[0-9]+ module=engine_tests"},
      {"bad pointer", &writeThroughBadPointer,
       "code=C0000005 name=EXCEPTION_ACCESS_VIOLATION flag=1 address=0x48 "},
      {"unlisted code", &raiseUnlistedSignal, "code=E0080008 name=UNKNOWN flag=0 address=0x0 "},
      {"deep stack", &divideDeepDown, "name=EXCEPTION_INT_DIVIDE_BY_ZERO .* frames=40 "},
      {"stack overflow", &overflowTheStack, "code=C00000FD name=EXCEPTION_STACK_OVERFLOW flag=0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(crashWithReport(c.crash), testing::ExitedWithCode(CrashExitCode), c.report);
  }
}

TEST(KCrashHandler, CrashWithoutCallbackStillEndsWithCrashExitCode) {
  EXPECT_EXIT(
      {
        installCrashHandler(&printReport);
        CrashReportCallback = nullptr;
        divideByZero();
      },
      testing::ExitedWithCode(CrashExitCode), "");
}

TEST(KCrashHandler, InstallingNullRemovesTheHandler) {
  installCrashHandler(&printReport);
  EXPECT_EQ(CrashReportCallback, &printReport);
  EXPECT_FALSE(platform::routedCrashSignals().empty());
  installCrashHandler(nullptr);
  EXPECT_EQ(CrashReportCallback, nullptr);
  EXPECT_TRUE(platform::routedCrashSignals().empty());
  // With no handler, the division ends the child some other way: any status passes except an exit
  // with CrashExitCode.
  EXPECT_EXIT(divideByZero(), [](int status) {
    return !(WIFEXITED(status) && WEXITSTATUS(status) == CrashExitCode);
  }, "");
}

}  // namespace
