#include "game/minigames/BoardGeometry.h"

#include "game/minigames/InsertionSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(BoardGeometry, WrapAngleBringsEveryAngleIntoOneTurn) {
  const struct {
    float angle, wrapped;
  } cases[] = {{0, 0},     {359.5f, 359.5f}, {360, 0},   {361, 1},     {-1, 359},
               {-360, 0},  {-721, 359},      {725, 5},   {-1e-6f, 0},  {90, 90}};
  for (const auto& c : cases) {
    const float wrapped = WrapAngle(c.angle);
    EXPECT_NEAR(wrapped, c.wrapped, 1e-3f) << c.angle;
    EXPECT_GE(wrapped, 0.0f) << c.angle;
    EXPECT_LT(wrapped, 360.0f) << c.angle;
  }
}

TEST(BoardGeometry, DistanceToCentre) {
  EXPECT_FLOAT_EQ(DistanceToCentre(Voro::Vector2(13, 14), Voro::Vector2(10, 10)), 5.0f);
  EXPECT_FLOAT_EQ(DistanceToCentre(Voro::Vector2(10, 10), Voro::Vector2(10, 10)), 0.0f);
}

// The ring follows the mouse: counterclockwise on screen (up from the right) turns it up,
// clockwise turns it down, and the angle stays within one turn.
TEST(RingTurn, FollowsTheMouseEitherWayAndWraps) {
  const Voro::Vector2 centre(100, 100);
  const struct {
    float start;
    Voro::Vector2 to;
    float expected;
  } cases[] = {
      {10, {100, 50}, 100},   // a quarter counterclockwise
      {10, {100, 150}, 280},  // a quarter clockwise, across 0
      {350, {100, 50}, 80},   // counterclockwise across 360
  };
  for (const auto& c : cases) {
    RingDrag drag;  // from the centre to the right
    float angle = c.start;
    ASSERT_TRUE(TurnRing(drag, centre, c.to, &angle)) << c.start;
    EXPECT_NEAR(angle, c.expected, 1e-3f) << c.start;
    EXPECT_FLOAT_EQ(drag.direction.y, c.to.y < centre.y ? -1.0f : 1.0f);
  }
}

// A move below the dead zone is dropped and the direction kept, so small moves add up.
TEST(RingTurn, SmallMovesAddUpPastTheDeadZone) {
  const Voro::Vector2 centre(0, 0);
  RingDrag drag;
  float angle = 20;
  ASSERT_FALSE(TurnRing(drag, centre, Voro::Vector2(1000, -5), &angle));  // about 0.3 degrees
  EXPECT_EQ(angle, 20);
  EXPECT_EQ(drag.direction.x, 1);
  ASSERT_TRUE(TurnRing(drag, centre, Voro::Vector2(1000, -20), &angle));  // about 1.1 degrees
  EXPECT_NEAR(angle, 21.146f, 0.01f);
}

// Unit vectors whose dot product rounds below -1: an unclamped arc-cosine gives NaN, and a
// ring would keep it for good.
TEST(RingTurn, AReversalInOneMoveTurnsHalfWay) {
  const Voro::Vector2 centre(0, 0);
  RingDrag drag;
  drag.direction = Voro::Vector2(1, 4).Normalized();
  const Voro::Vector2 back = Voro::Vector2(-1, -4).Normalized();
  ASSERT_LT(drag.direction.x * back.x + drag.direction.y * back.y, -1.0f);
  float angle = 10;
  ASSERT_TRUE(TurnRing(drag, centre, Voro::Vector2(-1, -4), &angle));
  EXPECT_NEAR(angle, 190, 1e-3f);
  ASSERT_TRUE(TurnRing(drag, centre, Voro::Vector2(-4, 1), &angle));
  EXPECT_NEAR(angle, 280, 1e-3f) << "the ring still turns";
}

// Items made later may lie at lower addresses; the walk follows the order they came in.
TEST(InsertionSet, WalksInTheOrderItemsWereAdded) {
  std::vector<std::unique_ptr<int>> items;
  for (int i = 0; i < 8; ++i) items.push_back(std::make_unique<int>(i));
  InsertionSet<int> set;
  for (int i : {5, 1, 7, 0, 3}) EXPECT_TRUE(set.insert(items[i].get()));
  EXPECT_FALSE(set.insert(items[1].get()));
  EXPECT_TRUE(set.erase(items[7].get()));
  EXPECT_FALSE(set.erase(items[7].get()));
  EXPECT_TRUE(set.insert(items[7].get()));
  std::vector<int> walked;
  for (int* item : set) walked.push_back(*item);
  EXPECT_EQ(walked, (std::vector<int>{5, 1, 0, 3, 7}));
  EXPECT_TRUE(set.contains(items[0].get()));
  EXPECT_FALSE(set.contains(items[2].get()));
}

}  // namespace
