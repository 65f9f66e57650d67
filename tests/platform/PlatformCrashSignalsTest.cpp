/*
 * Checks how synthetic crash signals become CrashRecords. A record carries an exception code, an
 * access-violation flag, a fault address and a walk of return addresses with their module file
 * names. The fixture installs recordCrash before each test and removes it afterwards.
 * raiseCrashSignal then calls the handler synchronously, and the handler copies the record into
 * lastRecord and bumps recordsSeen. The last test checks that removing the handler hands the
 * routed signals back to their previous handlers.
 */
#include "platform/PlatformCrashSignals.h"
#include "tests/support/DeepStack.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <pthread.h>

namespace {

// Synthetic signals come back from the handler, so it only records what it was given.
platform::CrashRecord lastRecord;
int recordsSeen = 0;

void recordCrash(const platform::CrashRecord& record) {
  lastRecord = record;
  ++recordsSeen;
}

class CrashSignals : public ::testing::Test {
 protected:
  void SetUp() override { platform::setCrashSignalHandler(&recordCrash); }
  void TearDown() override { platform::setCrashSignalHandler(nullptr); }

  // The returned reference is to the shared lastRecord, so it is valid only until the next raise.
  // The count check shows the handler ran exactly once.
  const platform::CrashRecord& raise(int signal, int code, const void* address) {
    int before = recordsSeen;
    platform::raiseCrashSignal(signal, code, address);
    EXPECT_EQ(recordsSeen, before + 1);
    return lastRecord;
  }
};

// pthread_getattr_np (a glibc extension) gives the lowest address of the calling thread's stack
// mapping.
uintptr_t lowestStackAddress() {
  pthread_attr_t attr;
  void* low = nullptr;
  size_t size = 0;
  EXPECT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  return reinterpret_cast<uintptr_t>(low);
}

// Returns the address the signal's frames must lead back to.
__attribute__((noinline)) const void* raiseAndReturnCaller() {
  platform::raiseCrashSignal(SIGTRAP, TRAP_BRKPT, nullptr);
  // Because the function is not inlined, this return address lies inside the test body, and the
  // frame walk must pass through it.
  return __builtin_return_address(0);
}

void raiseBreakpoint() { platform::raiseCrashSignal(SIGTRAP, TRAP_BRKPT, nullptr); }

// For every non-SIGSEGV signal in the table, only the code changes. None sets the access-violation
// flag or keeps an address.
TEST_F(CrashSignals, SignalsTranslateToExceptionCodes) {
  const struct {
    int signal;
    int code;
    uint32_t expected;
  } cases[] = {
      {SIGFPE, FPE_INTDIV, 0xC0000094}, {SIGFPE, FPE_INTOVF, 0xC0000095},
      {SIGFPE, FPE_FLTDIV, 0xC000008E}, {SIGFPE, FPE_FLTOVF, 0xC0000091},
      {SIGFPE, FPE_FLTUND, 0xC0000093}, {SIGFPE, FPE_FLTRES, 0xC000008F},
      {SIGFPE, FPE_FLTINV, 0xC0000090}, {SIGFPE, FPE_FLTSUB, 0xE0080008},
      {SIGBUS, BUS_ADRALN, 0x80000002}, {SIGILL, ILL_ILLOPC, 0xC000001D},
      {SIGTRAP, TRAP_BRKPT, 0x80000003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "signal " << c.signal << " code " << c.code);
    const platform::CrashRecord& record = raise(c.signal, c.code, nullptr);
    EXPECT_EQ(record.code, c.expected);
    EXPECT_FALSE(record.accessViolation);
    EXPECT_EQ(record.faultAddress, nullptr);
  }
}

TEST_F(CrashSignals, SegmentationFaultIsAccessViolationAtTheAddress) {
  const void* address = reinterpret_cast<const void*>(0x48);
  const platform::CrashRecord& record = raise(SIGSEGV, SEGV_MAPERR, address);
  EXPECT_EQ(record.code, 0xC0000005u);
  EXPECT_TRUE(record.accessViolation);
  EXPECT_EQ(record.faultAddress, address);
}

// Both addresses must count as stack overflow, with no address kept. One is 512 bytes below a
// local variable, near the stack pointer; the other is a page (4096 bytes) below the lowest stack
// address.
TEST_F(CrashSignals, FaultOnTheStackGuardIsStackOverflow) {
  char local = 0;
  const void* besideStackPointer =
      reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(&local) - 512);
  const void* inGuard = reinterpret_cast<const void*>(lowestStackAddress() - 4096);
  for (const void* address : {besideStackPointer, inGuard}) {
    const platform::CrashRecord& record = raise(SIGSEGV, SEGV_MAPERR, address);
    EXPECT_EQ(record.code, 0xC00000FDu) << address;
    EXPECT_FALSE(record.accessViolation);
    EXPECT_EQ(record.faultAddress, nullptr);
  }
}

TEST_F(CrashSignals, FramesStartAtFaultingInstructionAndNameModulesByFile) {
  const void* caller = raiseAndReturnCaller();
  const platform::CrashRecord& record = lastRecord;
  // frames[0] must be the faulting instruction itself. Every module must be a bare file name with
  // no folder part.
  ASSERT_GE(record.frameCount, 2);
  EXPECT_EQ(record.frames[0], record.instruction);
  // The signal leaves from libc's syscall(); the walk leads back into this test.
  EXPECT_STREQ(record.modules[0], "libc.so.6");
  bool reachedCaller = false;
  for (int i = 0; i < record.frameCount; ++i) {
    ASSERT_NE(record.modules[i], nullptr);
    EXPECT_EQ(std::strchr(record.modules[i], '/'), nullptr) << record.modules[i];
    if (record.frames[i] == caller) {
      reachedCaller = true;
      EXPECT_STREQ(record.modules[i], "platform_tests");
    }
  }
  EXPECT_TRUE(reachedCaller);
}

TEST_F(CrashSignals, DeepStackIsCutAtFortyFrames) {
  // Sixty extra frames exceed the cap, so the walk stops at kMaxCrashFrames but still starts at
  // the faulting instruction.
  test::callAtDepth(60, &raiseBreakpoint);
  EXPECT_EQ(lastRecord.frameCount, platform::kMaxCrashFrames);
  EXPECT_EQ(lastRecord.frames[0], lastRecord.instruction);
}

// Installing the handler routes five signals in this order. Removing it empties the list and
// restores the SIGSEGV handler saved beforehand.
TEST(CrashSignalRouting, RemovingGivesTheSignalsBackToTheirPreviousHandlers) {
  struct sigaction before {};
  sigaction(SIGSEGV, nullptr, &before);
  platform::setCrashSignalHandler(&recordCrash);
  EXPECT_EQ(platform::routedCrashSignals(),
            (std::vector<int>{SIGSEGV, SIGBUS, SIGILL, SIGTRAP, SIGFPE}));
  platform::setCrashSignalHandler(nullptr);
  EXPECT_TRUE(platform::routedCrashSignals().empty());
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
