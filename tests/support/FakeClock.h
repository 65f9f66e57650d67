// Replaces the platform clock while it lives. It starts at the real clock's current
// reading (or where an earlier fake clock of this process left off, if that is later),
// so engine time never runs backwards, and then moves only when told.
#pragma once

#include "platform/PlatformClock.h"

#include <atomic>
#include <cstdint>

namespace test {

class FakeClock : public platform::ClockSource {
 public:
  FakeClock();
  ~FakeClock() override;

  void advanceMilliseconds(int64_t ms);
  // Every reading moves the clock on by this much first (for busy waits).
  void setAdvancePerRead(int64_t ms) { advancePerReadTicks_ = ms * kTicksPerMs; }
  int64_t reads() const { return reads_; }

  int64_t readCounter() override;
  // Sleeping moves the clock on by the time asked for.
  void sleepMilliseconds(int ms) override;

 private:
  static constexpr int64_t kTicksPerMs = platform::kCounterFrequency / 1000;
  std::atomic<int64_t> ticks_;
  std::atomic<int64_t> advancePerReadTicks_{0};
  std::atomic<int64_t> reads_{0};
};

}  // namespace test
