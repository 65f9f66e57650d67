// The engine's last line of defence: a fatal fault is named, its stack walked, the report
// handed to the application's callback, and the process ends.
#pragma once

#include "engine/KLock.h"
#include "platform/PlatformCrashSignals.h"

#include <cstdint>

// The report: the assertion flag (always false), the exception code and its name ("UNKNOWN"
// for a code the engine does not know), the access-violation flag and the accessed address
// (0 unless an access violation), the assertion's file and line (null and 0), then the
// frames, the faulting instruction first, with their module file names.
using CrashReportFunction = void (*)(bool isAssertion, uint32_t code, const char* name,
                                     int accessViolation, const void* address, const char* file,
                                     int line, int frameCount, const void* const* frames,
                                     const char* const* modules);

// The application's report function, or null.
extern CrashReportFunction CrashReportCallback;
// Entered by the first crashing thread and never left: a second one waits while the first
// reports and ends the process.
extern KLock CrashReportLock;

constexpr int CrashReportMaxFrames = platform::kMaxCrashFrames;

// After the report the process ends at once with this code, so that a crash never reads
// as success and no static destructor runs in a process whose state is broken (a lock the
// faulting thread held would hang the exit).
constexpr int CrashExitCode = 3;

// With a callback: stores it and catches crashes. With null: clears it and lets crashes go
// back to whatever handled them before.
void installCrashHandler(CrashReportFunction callback);
