#include "tests/support/FakeClock.h"

namespace test {

FakeClock::FakeClock() : ticks_(platform::readCounter()) { platform::setClockSource(this); }

FakeClock::~FakeClock() { platform::setClockSource(nullptr); }

void FakeClock::advanceMilliseconds(int64_t ms) { ticks_ += ms * kTicksPerMs; }

int64_t FakeClock::readCounter() {
  ++reads_;
  return ticks_ += advancePerReadTicks_.load();
}

void FakeClock::sleepMilliseconds(int ms) { advanceMilliseconds(ms); }

}  // namespace test
