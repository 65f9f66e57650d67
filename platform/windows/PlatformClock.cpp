// The performance counter, scaled to the platform clock's fixed frequency.
#include "platform/PlatformClock.h"

#include <windows.h>

#include <atomic>

namespace platform {

namespace {
// Installed through setClockSource; while it is null, the real performance counter is read.
std::atomic<ClockSource*> installedSource{nullptr};

int64_t performanceTicks() {
  static const int64_t frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return int64_t(value.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // The count is split into whole seconds and a remainder so the multiplication stays small. The
  // remainder is below frequency, so remainder times kCounterFrequency cannot grow with uptime the
  // way the raw count times kCounterFrequency would.
  return int64_t(now.QuadPart) / frequency * kCounterFrequency +
         int64_t(now.QuadPart) % frequency * kCounterFrequency / frequency;
}
}  // namespace

int64_t counterFrequency() { return kCounterFrequency; }

int64_t readCounter() {
  ClockSource* source = installedSource.load();
  return source ? source->readCounter() : performanceTicks();
}

uint32_t systemMilliseconds() {
  // Truncated to 32 bits, so the millisecond count wraps after about 49.7 days.
  return static_cast<uint32_t>(readCounter() / (kCounterFrequency / 1000));
}

void ClockSource::sleepMilliseconds(int ms) { Sleep(DWORD(ms)); }

void sleepClockMilliseconds(int ms) {
  ClockSource* source = installedSource.load();
  if (source)
    source->sleepMilliseconds(ms);
  else
    Sleep(DWORD(ms));
}

void setClockSource(ClockSource* source) { installedSource.store(source); }

}  // namespace platform
