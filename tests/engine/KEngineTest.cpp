/*
 * With a faked clock moved on by 5000 ms, calling initSystem and initTimer again must leave
 * getMilliseconds and the OS description unchanged.
 */
#include "engine/KEngine.h"

#include "engine/KSystem.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

namespace {

TEST(KEngine, SecondInitSystemBuildsNothing) {
  test::FakeClock clock;
  clock.advanceMilliseconds(5000);
  int before = getMilliseconds();
  std::string description = getOSDescription();
  initSystem();
  initTimer();
  EXPECT_EQ(getMilliseconds(), before) << "the clock was started again";
  EXPECT_EQ(getOSDescription(), description);
  EXPECT_EQ(description.rfind("Linux ", 0), 0u) << description;
}

}  // namespace
