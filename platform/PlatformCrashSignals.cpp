#include "platform/PlatformCrashSignals.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGTRAP, SIGFPE};
constexpr int kSignalCount = int(sizeof kCrashSignals / sizeof kCrashSignals[0]);

constexpr uint32_t kAccessViolation = 0xC0000005;
constexpr uint32_t kStackOverflow = 0xC00000FD;

struct FpeCode {
  int siCode;
  uint32_t code;
};
constexpr FpeCode kFpeCodes[] = {
    {FPE_INTDIV, 0xC0000094}, {FPE_INTOVF, 0xC0000095}, {FPE_FLTDIV, 0xC000008E},
    {FPE_FLTOVF, 0xC0000091}, {FPE_FLTUND, 0xC0000093}, {FPE_FLTRES, 0xC000008F},
    {FPE_FLTINV, 0xC0000090},
};

// The report formats text and calls back into the application, so it gets room to spare.
constexpr size_t kAltStackSize = 256 * 1024;
// A fault this close to the stack pointer is the stack running into its guard: pushes and
// calls fault just below it, a large frame's first store a little above it.
constexpr uintptr_t kStackProbeReach = 64 * 1024;
// The kernel keeps at least this much unmapped below a growing stack.
constexpr uintptr_t kMinStackGuard = 1024 * 1024;
// Room for the handler's own frames and the signal trampoline above the faulting frame.
constexpr int kHandlerFrames = 16;

struct InstalledState {
  CrashSignalHandler handler = nullptr;
  bool routed = false;
  struct sigaction previous[kSignalCount];
  stack_t previousAltStack;
  void* altStack = nullptr;
  // The guard region below the installing thread's stack.
  uintptr_t guardLow = 0;
  uintptr_t guardHigh = 0;
};
InstalledState state;

uintptr_t stackPointer(const ucontext_t* context) {
#if defined(__x86_64__)
  return uintptr_t(context->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
  return uintptr_t(context->uc_mcontext.sp);
#else
  return 0;
#endif
}

const void* instructionPointer(const ucontext_t* context) {
#if defined(__x86_64__)
  return reinterpret_cast<const void*>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<const void*>(context->uc_mcontext.pc);
#else
  return nullptr;
#endif
}

bool hitsStackGuard(uintptr_t address, uintptr_t sp) {
  bool nearStackPointer = sp != 0 && address + kStackProbeReach >= sp &&
                          address < sp + kStackProbeReach;
  return nearStackPointer || (address >= state.guardLow && address < state.guardHigh);
}

uint32_t exceptionCode(int signal, int siCode, uintptr_t address, uintptr_t sp) {
  switch (signal) {
    case SIGSEGV:
      return hitsStackGuard(address, sp) ? kStackOverflow : kAccessViolation;
    case SIGBUS:
      return 0x80000002;
    case SIGILL:
      return 0xC000001D;
    case SIGTRAP:
      return 0x80000003;
    case SIGFPE:
      for (const FpeCode& entry : kFpeCodes)
        if (entry.siCode == siCode) return entry.code;
      break;
  }
  return 0xE0000000u | uint32_t(signal) << 16 | (uint32_t(siCode) & 0xFFFF);
}

const char* moduleFileName(const void* address) {
  Dl_info info;
  if (!dladdr(address, &info) || !info.dli_fname || !info.dli_fname[0]) return "????";
  const char* slash = std::strrchr(info.dli_fname, '/');
  return slash ? slash + 1 : info.dli_fname;
}

// The unwinder walks through the signal frame, so the faulting instruction shows up in the
// handler's own backtrace; the walk keeps it and its callers. When the unwinder cannot get
// that far (a jump to a bad address), the faulting instruction is the only frame.
void walkFrames(CrashRecord& record) {
  void* raw[kMaxCrashFrames + kHandlerFrames];
  int count = backtrace(raw, kMaxCrashFrames + kHandlerFrames);
  int first = 0;
  while (first < count && raw[first] != record.instruction) ++first;
  record.frames[0] = record.instruction;
  record.frameCount = 1;
  for (int i = first + 1; i < count && record.frameCount < kMaxCrashFrames; ++i)
    record.frames[record.frameCount++] = raw[i];
  for (int i = 0; i < record.frameCount; ++i) record.modules[i] = moduleFileName(record.frames[i]);
}

void onCrashSignal(int signal, siginfo_t* info, void* context) {
  const ucontext_t* machine = static_cast<const ucontext_t*>(context);
  uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
  CrashRecord record;
  record.code = exceptionCode(signal, info->si_code, address, stackPointer(machine));
  if (record.code == kAccessViolation) {
    record.accessViolation = true;
    record.faultAddress = info->si_addr;
  }
  record.instruction = instructionPointer(machine);
  walkFrames(record);
  if (CrashSignalHandler handler = state.handler) handler(record);
}

void rememberStackGuard() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* low = nullptr;
  size_t size = 0, guard = 0;
  if (pthread_attr_getstack(&attr, &low, &size) == 0 &&
      pthread_attr_getguardsize(&attr, &guard) == 0) {
    state.guardHigh = reinterpret_cast<uintptr_t>(low);
    state.guardLow = state.guardHigh - std::max<uintptr_t>(guard, kMinStackGuard);
  }
  pthread_attr_destroy(&attr);
}

void useAltStack() {
  if (!state.altStack) {
    void* memory = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) return;
    state.altStack = memory;
  }
  stack_t stack{};
  stack.ss_sp = state.altStack;
  stack.ss_size = kAltStackSize;
  sigaltstack(&stack, &state.previousAltStack);
}

void route() {
  // The unwinder is loaded on first use, which is no job for a crashing process.
  void* warmUp[1];
  backtrace(warmUp, 1);
  rememberStackGuard();
  useAltStack();

  struct sigaction action {};
  action.sa_sigaction = &onCrashSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // A fault inside the report then ends the process instead of re-entering it.
  sigemptyset(&action.sa_mask);
  for (int signal : kCrashSignals) sigaddset(&action.sa_mask, signal);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kCrashSignals[i], &action, &state.previous[i]);
  state.routed = true;
}

void unroute() {
  for (int i = 0; i < kSignalCount; ++i) sigaction(kCrashSignals[i], &state.previous[i], nullptr);
  sigaltstack(&state.previousAltStack, nullptr);
  state.routed = false;
}

}  // namespace

void setCrashSignalHandler(CrashSignalHandler handler) {
  state.handler = handler;
  if (handler && !state.routed) route();
  if (!handler && state.routed) unroute();
}

std::vector<int> routedCrashSignals() {
  std::vector<int> routed;
  for (int signal : kCrashSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) &&
        current.sa_sigaction == &onCrashSignal)
      routed.push_back(signal);
  }
  return routed;
}

void raiseCrashSignal(int signal, int code, const void* address) {
  siginfo_t info;
  std::memset(&info, 0, sizeof info);
  info.si_signo = signal;
  info.si_code = code;
  info.si_addr = const_cast<void*>(address);
  syscall(SYS_rt_tgsigqueueinfo, getpid(), gettid(), signal, &info);
}

}  // namespace platform
