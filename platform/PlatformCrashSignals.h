// Fatal signals, seen as the Windows exceptions the engine's crash handler expects: an
// exception code, the accessed address of an access violation and the faulting thread's
// frames. Signal to code:
//   SIGSEGV 0xC0000005 (access violation), or 0xC00000FD when it hits the stack guard;
//   SIGBUS 0x80000002; SIGILL 0xC000001D; SIGTRAP 0x80000003;
//   SIGFPE by si_code: integer divide 0xC0000094, integer overflow 0xC0000095, float divide
//   0xC000008E, overflow 0xC0000091, underflow 0xC0000093, inexact 0xC000008F, invalid
//   0xC0000090.
// Any other si_code gives 0xE0000000 | signal << 16 | (si_code & 0xFFFF), a code no Windows
// exception uses, which still tells the signal apart in a report.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

constexpr int kMaxCrashFrames = 40;

struct CrashRecord {
  uint32_t code = 0;
  bool accessViolation = false;
  const void* faultAddress = nullptr;  // the accessed address of an access violation, else null
  const void* instruction = nullptr;   // the faulting instruction
  int frameCount = 0;
  // frames[0] is the faulting instruction, then the return addresses of its callers.
  const void* frames[kMaxCrashFrames] = {};
  // The file part of each frame's module, "????" when unknown.
  const char* modules[kMaxCrashFrames] = {};
};

// Runs on the crashing thread and should end the process: returning from a real fault
// runs the faulting instruction again.
using CrashSignalHandler = void (*)(const CrashRecord& record);

// Routes the fatal signals to the handler, replacing whatever handled them (the sanitizers
// install their own); null gives them back to their previous handlers. Call it on the main
// thread: it gets an alternate signal stack, so a stack overflow there can still be
// reported. Other threads report on their own stack, except an overflow of it.
void setCrashSignalHandler(CrashSignalHandler handler);

// Test seams.
// The signals whose current action is the crash handler.
std::vector<int> routedCrashSignals();
// Sends the signal to the calling thread through the kernel with the given si_code and
// fault address, as a fault would. Only the main thread may send itself such a signal.
void raiseCrashSignal(int signal, int code, const void* address);

}  // namespace platform
