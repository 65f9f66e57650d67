/*
 * Turns a platform crash record into one call of the application's report function and then ends
 * the process. installCrashHandler stores the callback and registers reportCrash with the platform
 * only when the callback is not null. reportCrash names the exception code from a fixed table,
 * takes the global report lock, calls the callback and exits with CrashExitCode.
 */
#include "engine/KCrashHandler.h"

#include <cstdlib>

CrashReportFunction CrashReportCallback = nullptr;

namespace {

struct ExceptionName {
  uint32_t code;
  const char* name;
};
constexpr ExceptionName kExceptionNames[] = {
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
};

// Linear search of the table; a code not in it gives "UNKNOWN".
const char* exceptionName(uint32_t code) {
  for (const ExceptionName& entry : kExceptionNames)
    if (entry.code == code) return entry.name;
  return "UNKNOWN";
}

void reportCrash(const platform::CrashRecord& record) {
  const char* name = exceptionName(record.code);
  // Never released: the process exits below, so any later crashing thread waits here.
  CrashReportLock.acquire();
  // The callback is read once into a local, so the pointer that is tested is the one called.
  if (CrashReportFunction callback = CrashReportCallback)
    callback(false, record.code, name, record.accessViolation, record.faultAddress, nullptr, 0,
             record.frameCount, record.frames, record.modules);
  // Reached even with no callback; _Exit runs no atexit handlers or static destructors.
  std::_Exit(CrashExitCode);
}

}  // namespace

void installCrashHandler(CrashReportFunction callback) {
  CrashReportCallback = callback;
  platform::setCrashSignalHandler(callback ? &reportCrash : nullptr);
}
