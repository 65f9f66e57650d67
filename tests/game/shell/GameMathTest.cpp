/*
 * Pins the behaviour of the game's small numeric helpers: clamping, arc cosine, wrapping angles,
 * signed turn differences, stepping values and points toward targets, wedge tests and inventory
 * slot placement.
 */
#include "game/shell/GameMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(GameMath, ClampTestsTheHighBoundFirst) {
  // The low bound 10 is above the high bound 0. Since 5 > 0 is tested first, the result is the
  // high bound, 0.
  EXPECT_EQ(Clamp(5, 10, 0), 0);
  EXPECT_EQ(Clamp(-1, 0, 10), 0);
  EXPECT_EQ(Clamp(11, 0, 10), 10);
  EXPECT_EQ(Clamp(4, 0, 10), 4);
  EXPECT_EQ(MinFloat(2, -3), -3);
  EXPECT_EQ(MaxFloat(2, -3), 2);
}

TEST(GameMath, ArcCosineClampsRoundedDotProducts) {
  // One ulp above 1 makes std::acos return NaN, while ClampedAcos gives 0. One ulp below -1 gives
  // pi.
  const float aboveOne = std::nextafter(1.0f, 2.0f);
  EXPECT_TRUE(std::isnan(std::acos(aboveOne)));  // what the clamp is for
  EXPECT_EQ(ClampedAcos(aboveOne), 0.0f);
  EXPECT_EQ(ClampedAcos(1), 0.0f);
  EXPECT_FLOAT_EQ(ClampedAcos(-std::nextafter(1.0f, 2.0f)), std::acos(-1.0f));
  EXPECT_FLOAT_EQ(ClampedAcos(0.5f), std::acos(0.5f));
}

TEST(GameMath, AnglesWrapIntoTheCircleAndKeep360) {
  const struct {
    float in, out;
  } cases[] = {{-10, 350}, {-720, 0}, {360, 360}, {720, 360}, {725, 5}, {0, 0}, {359.5f, 359.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(WrapAngle360(c.in), c.out) << c.in;
  EXPECT_EQ(NormalizeAngle(-90), 270);
}

TEST(GameMath, WrappingEndsForHugeAndInfiniteAngles) {
  // At 1e30 one float step is far larger than 360, yet the result is still in range. Infinity
  // stays infinite and NaN stays NaN.
  float huge = WrapAngle360(1.0e30f);
  EXPECT_GE(huge, 0);
  EXPECT_LE(huge, 360);
  EXPECT_GE(WrapAngle360(-3.0e12f), 0);
  EXPECT_TRUE(std::isinf(WrapAngle360(-std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(WrapAngle360(std::nanf(""))));
}

TEST(GameMath, ShortestDifferenceTurnsTheShortWayAndHalfATurnPositive) {
  const struct {
    float a, b, difference;
  } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {90, 90, 0},
               {0, 270, -90}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ShortestAngleDiff(c.a, c.b), c.difference) << c.a << " -> " << c.b;
    EXPECT_FLOAT_EQ(ShortestAngleDifference(c.a, c.b), c.difference);
  }
  EXPECT_FLOAT_EQ(AngleDiffCW(350, 10), 20);
  EXPECT_FLOAT_EQ(AngleDifference(350, 10), 20);
  EXPECT_FLOAT_EQ(AngleDiffCCW(350, 10), 340);
  EXPECT_FLOAT_EQ(ReverseAngleDifference(350, 10), 340);
}

TEST(GameMath, RotatingTowardsCrosses360WithoutWrappingAndLandsOnTheTarget) {
  float angle = 350;
  std::vector<float> steps;
  bool reached = false;
  for (int i = 0; i < 10 && !reached; ++i) {
    reached = RotateAngleTowards(&angle, 10, 5);
    steps.push_back(angle);
  }
  // The angle is not wrapped while it climbs (360, 365). The next step of 5 would pass 10 mod 360,
  // so it lands on 10 and reports that the target is reached.
  EXPECT_EQ(steps, (std::vector<float>{355, 360, 365, 10}));

  angle = 10;
  EXPECT_FALSE(RotateAngleTowards(&angle, 350, 5));
  EXPECT_FLOAT_EQ(angle, 5);
}

TEST(GameMath, ApproachAndMoveStepUntilWithinOneStep) {
  float value = 0;
  // The target is 10 away, more than one step of 4, so the value moves by one step to -4 and
  // reports false. From -4, -7 is within 4, so it snaps there.
  EXPECT_FALSE(ApproachValue(&value, -10, 4));
  EXPECT_EQ(value, -4);
  EXPECT_TRUE(ApproachValue(&value, -7, 4));
  EXPECT_EQ(value, -7);

  Voro::Vector2 point(0, 0);
  // The direction to (30, 40) is (0.6, 0.8), so a step of 10 gives (6, 8). From there (12, 16) is
  // exactly 10 away, so the point snaps onto it.
  EXPECT_FALSE(MovePointTowards(&point, 30, 40, 10));
  EXPECT_FLOAT_EQ(point.x, 6);
  EXPECT_FLOAT_EQ(point.y, 8);
  EXPECT_TRUE(MovePointTowards(&point, 12, 16, 10));
  EXPECT_EQ(point.x, 12);
  EXPECT_EQ(point.y, 16);
  // Standing on the target already counts as reaching it.
  EXPECT_TRUE(MovePointTowards(&point, 12, 16, 0));
}

TEST(GameMath, WedgeAnglesRunFromTheLeftOverTheTop) {
  const struct {
    float x, y;
    bool inside;
  } cases[] = {
      {0, 10, true},     // straight below: 270
      {10, 10, true},    // below and to the right: between 180 and 270
      {-10, 10, false},  // below and to the left: between 270 and 360
      {-10, 0, true},    // left: 0
      {0, -10, true},    // above: 90
  };
  for (const auto& c : cases) {
    // Both edges count as inside: left is exactly 0 and straight below is exactly 270.
    EXPECT_EQ(IsInAngleWedge(c.x, c.y, 0, 0, 0, 270, 0), c.inside) << c.x << ", " << c.y;
  }
  // The offset turns the wedge: below-left lies at 315 + 90 = 405, that is 45.
  EXPECT_TRUE(IsInAngleWedge(-10, 10, 0, 0, 0, 90, 90));
}

TEST(GameMath, InventorySlotsSitAlongThePanel) {
  // Slot 2 with offset -5 lands at (460, 721).
  Voro::Vector2 slot = InventorySlotPosition(2, -5);
  EXPECT_FLOAT_EQ(slot.x, 460);
  EXPECT_FLOAT_EQ(slot.y, 721);
}

}  // namespace
