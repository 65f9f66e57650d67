// The boards hall from the boot: the courtyard's archway leads there and its way back
// returns, by clicks alone.
#include "tests/game/main/BootChain.h"

#include <gtest/gtest.h>

namespace {

using boottest::kPatience;

constexpr const char* kHallCourtyard = "data/levels/ep_1/demo_walk/demo_walk.xml";
constexpr const char* kHall = "data/levels/demo_boards/demo_boards.xml";

class BoardsHall : public boottest::BootChain {};

TEST_F(BoardsHall, TheCourtyardLeadsToTheHallAndBack) {
  ASSERT_NE(createFirstPlayer(), nullptr);
  harness.app.LoadLevel(kHallCourtyard);
  ASSERT_NO_FATAL_FAILURE(dismissTheTutorial());

  clickAt(370, 380);  // the archway
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kHall; }, kPatience)) << levelOnScreen();
  EXPECT_EQ(boardType(), LevelTypeWalking);
  ASSERT_TRUE(framesUntil([&] { return drawn("demo_boards/demo_boards.jpg"); }, 5));
  EXPECT_FALSE(drawn("demo_walk/courtyard.jpg"));

  clickAt(512, 600);  // the way back
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kHallCourtyard; }, kPatience)) << levelOnScreen();
  ASSERT_TRUE(framesUntil([&] { return drawn("demo_walk/courtyard.jpg"); }, 5));
}

}  // namespace
