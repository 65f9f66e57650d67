// The monotonic clock, read as a counter with a fixed frequency. 10 MHz keeps
// "ticks x 1000" far from overflowing 64 bits for centuries.
#pragma once

#include <cstdint>

namespace platform {

constexpr int64_t kCounterFrequency = 10000000;

int64_t counterFrequency();
int64_t readCounter();
// Milliseconds of the same clock, cut to 32 bits (wraps like a system tick count).
uint32_t systemMilliseconds();

// Sleeps at least ms milliseconds of this clock (a fake clock moves on instead).
void sleepClockMilliseconds(int ms);

// Tests replace the clock; null restores the real one.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual int64_t readCounter() = 0;
  // Sleeps in real time.
  virtual void sleepMilliseconds(int ms);
};
void setClockSource(ClockSource* source);

}  // namespace platform
