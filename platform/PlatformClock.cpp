/*
 * Reads a 10 MHz counter from the installed ClockSource when one is set, and otherwise from
 * CLOCK_MONOTONIC; milliseconds and sleeping make the same choice, so one test source drives
 * readCounter, systemMilliseconds and sleepClockMilliseconds together.
 */
#include "platform/PlatformClock.h"

#include "platform/PlatformThread.h"

#include <atomic>
#include <ctime>

namespace platform {

namespace {
std::atomic<ClockSource*> installedSource{nullptr};

int64_t monotonicTicks() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Nanoseconds divided by 100 give ticks: 1 s plus 500,000,000 ns is 10,000,000 + 5,000,000 =
  // 15,000,000 ticks.
  return int64_t(ts.tv_sec) * kCounterFrequency + ts.tv_nsec / (1000000000 / kCounterFrequency);
}
}  // namespace

int64_t counterFrequency() { return kCounterFrequency; }

int64_t readCounter() {
  ClockSource* source = installedSource.load();
  return source ? source->readCounter() : monotonicTicks();
}

uint32_t systemMilliseconds() {
  return static_cast<uint32_t>(readCounter() / (kCounterFrequency / 1000));
}

void ClockSource::sleepMilliseconds(int ms) { platform::sleepMilliseconds(ms); }

void sleepClockMilliseconds(int ms) {
  ClockSource* source = installedSource.load();
  if (source)
    source->sleepMilliseconds(ms);
  else
    sleepMilliseconds(ms);
}

void setClockSource(ClockSource* source) { installedSource.store(source); }

}  // namespace platform
