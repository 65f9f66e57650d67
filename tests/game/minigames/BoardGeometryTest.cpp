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
