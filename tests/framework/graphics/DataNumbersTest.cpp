/*
 * Tests the checks applied to numbers read from data files. CheckedNumber returns the value when
 * it lies in the field's range; otherwise it returns the field's default and logs exactly one line
 * naming the file and the field. SpanFits tells whether offset plus length stays within a limit,
 * including inputs whose sum would overflow.
 */
#include "framework/graphics/DataNumbers.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using Voro::CheckedNumber;
using Voro::FloatField;
using Voro::IntField;
using Voro::SpanFits;

// Read from the cases below: a name, the lowest and highest accepted values, then the default.
// Speed accepts -1 to 1 and falls back to 0.5.
constexpr FloatField kSpeed{"speed", -1, 1, 0.5f};
constexpr IntField kLayer{"layer", -255, 254, 1};

TEST(DataNumbers, ValuesOutsideTheirFieldTakeItsDefaultWithOneLogLine) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    float taken;
  } floats[] = {{0.25, 0.25f}, {-1, -1}, {1, 1}, {1.0001, 0.5f}, {-2, 0.5f}, {inf, 0.5f}, {-inf, 0.5f},
                {std::nan(""), 0.5f}, {1e300, 0.5f}};
  for (const auto& c : floats) {
    SCOPED_TRACE(c.value);
    test::LogCapture log;
    EXPECT_EQ(CheckedNumber(c.value, kSpeed, "data/a.xml"), c.taken);
    // NaN fails both comparisons, so it counts as refused, which matches the 0.5 it is given.
    const bool refused = !(c.value >= -1 && c.value <= 1);
    ASSERT_EQ(log.messages().size(), refused ? 1u : 0u);
    if (refused) {
      EXPECT_TRUE(log.contains("data/a.xml")) << log.messages()[0];
      EXPECT_TRUE(log.contains("speed")) << log.messages()[0];
    }
  }
  const struct {
    long long value;
    int taken;
  } ints[] = {{-255, -255}, {254, 254}, {255, 1}, {-256, 1}, {INT_MAX, 1}, {INT_MIN, 1}, {LLONG_MAX, 1}};
  for (const auto& c : ints) {
    SCOPED_TRACE(c.value);
    test::LogCapture log;
    EXPECT_EQ(CheckedNumber(c.value, kLayer, "b.txt"), c.taken);
    // The log line holds the file and then the field, as "b.txt: layer". A value in range logs
    // nothing.
    EXPECT_EQ(log.contains("b.txt: layer"), c.taken != c.value);
  }
}

TEST(DataNumbers, SpansAreCheckedWithoutOverflow) {
  const struct {
    long long offset, length, limit;
    bool fits;
  } cases[] = {{0, 64, 64, true},        {60, 4, 64, true},        {60, 5, 64, false},
               {-1, 2, 64, false},       {2, -1, 64, false},       {64, 0, 64, true},
               {INT_MAX, 2, 64, false},  {2, INT_MAX, 64, false},  {INT_MAX, INT_MAX, INT_MAX, false},
               {LLONG_MAX, LLONG_MAX, LLONG_MAX, false}};
  // An empty span at the limit fits (64 + 0 = 64), but 60 + 5 = 65 does not. Negative parts are
  // refused, and so are sums that would overflow int or even long long.
  for (const auto& c : cases)
    EXPECT_EQ(SpanFits(c.offset, c.length, c.limit), c.fits) << c.offset << " " << c.length << " " << c.limit;
}

}  // namespace
