// An episode-1 puzzle from its place in the story: the roll made whole opens the roll
// puzzle, a real board; its pass reaches the story and the game goes on where the story
// asked for the puzzle.
#include "tests/game/main/BootChain.h"

#include "game/minigames/CMiniGameBoard.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"

#include <gtest/gtest.h>

namespace {

using boottest::kPatience;

constexpr const char* kPuzzlesCamp = "data/levels/ep_1/greeks_camp/greeks_camp.xml";
constexpr const char* kRollPuzzle = "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml";
constexpr const char* kBuildingYard = "data/levels/ep_1/building_yard/building_yard.xml";

class EpisodeOnePuzzles : public boottest::BootChain {
 protected:
  ~EpisodeOnePuzzles() override { MiniGameSkipTime = skipTimeBefore_; }
  CMiniGameBoard* puzzle() { return dynamic_cast<CMiniGameBoard*>(harness.app.GetBoard()); }
  bool helpOpen() { return dialog(CGameApp::DialogHelp) != nullptr; }

 private:
  float skipTimeBefore_ = MiniGameSkipTime;
};

TEST_F(EpisodeOnePuzzles, TheWholeRollOpensItsPuzzleWhosePassGoesOnToTheBuildingYard) {
  UserProfile* player = harness.choosePlayer("casual");
  MiniGameSkipTime = 1;
  harness.app.LoadLevel(kPuzzlesCamp);
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kPuzzlesCamp; }, kPatience)) << levelOnScreen();
  for (int part = 1; part <= 6; ++part)
    player->PickUpItem("athena_roll_part_" + std::to_string(part), harness.app.GetBoard());
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kRollPuzzle; }, kPatience)) << levelOnScreen();
  EXPECT_EQ(boardType(), LevelTypePuzzle);

  // The help it opens by itself holds the countdown; then the skip lays the pieces out.
  ASSERT_TRUE(framesUntil(
      [&] {
        if (helpOpen()) harness.closeDialog(CGameApp::DialogHelp);
        return puzzle() && puzzle()->SkipButton()->visible;
      },
      kPatience));
  const CMyButton* skip = puzzle()->SkipButton();
  harness.click(skip->x + skip->width / 2, skip->y + skip->height / 2);
  ASSERT_TRUE(puzzle()->IsSolved());
  // The closing text holds the pass until it is closed.
  ASSERT_TRUE(framesUntil([&] { return helpOpen(); }, kPatience));
  EXPECT_TRUE(harness.passedMiniGames.empty());
  harness.closeDialog(CGameApp::DialogHelp);
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == kBuildingYard; }, kPatience)) << levelOnScreen();
  EXPECT_EQ(harness.passedMiniGames, std::vector<std::string>{kRollPuzzle});
  EXPECT_EQ(player->GetFlag("tools_was_enabled"), "yes");
}

}  // namespace
