#include "tests/support/FakeClock.h"

#include <algorithm>

namespace test {

namespace {
// Where the last fake clock stopped: a monotonic clock must not go back for the next one.
std::atomic<int64_t> lastFakeTicks{0};
}  // namespace

FakeClock::FakeClock() : ticks_(std::max(platform::readCounter(), lastFakeTicks.load())) {
  platform::setClockSource(this);
}

FakeClock::~FakeClock() {
  platform::setClockSource(nullptr);
  lastFakeTicks.store(ticks_.load());
}

void FakeClock::advanceMilliseconds(int64_t ms) { ticks_ += ms * kTicksPerMs; }

int64_t FakeClock::readCounter() {
  ++reads_;
  return ticks_ += advancePerReadTicks_.load();
}

void FakeClock::sleepMilliseconds(int ms) { advanceMilliseconds(ms); }

}  // namespace test
