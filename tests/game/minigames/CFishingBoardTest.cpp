// Fishing on its generated level, played by mouse, the sounds recorded.
#include "game/minigames/CFishingBoard.h"

#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/MeshAnimation.h"
#include "game/shell/UserProfile.h"
#include "tests/support/FakeSound.h"
#include "tests/support/minigames/DemoBoardFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kFishingLevel = "data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml";
constexpr const char* kFishingScene = "data/levels/ep_2/fishing_mini_game/fishing_mini_game_background.xml";
constexpr const char* kCaught = "fishes_ep2_catching";
constexpr const char* kReel = "sounds/ep_2/fishing_minigame/fishing_minigame_1";
constexpr const char* kLost = "sounds/ep_2/fishing_minigame/fishing_minigame_2";
constexpr int kFishingLongWait = 2000;
// Where the player clicks: anywhere will do.
constexpr int kX = 500, kY = 300;

using State = CFishingBoard::State;

class Fishing : public test::DemoBoardFixture {
 protected:
  Fishing() : DemoBoardFixture({"images/ep_2/fishing_mini_game/"}) {}
  void start(const std::string& caught = "") {
    harness.seed(7);
    if (!caught.empty()) {
      harness.choosePlayer()->SetFlag(kCaught, caught);
      MiniGameSkipTime = 1;
      ASSERT_TRUE(harness.loadLevel(kFishingLevel));
      harness.update(test::BoardHarness::updatesPast(MiniGameHelpDelay));
      if (helpOpen()) harness.closeHelp();
    } else {
      ASSERT_TRUE(enter(kFishingLevel));
    }
    soundsPlayed();
  }
  CFishingBoard* board() { return dynamic_cast<CFishingBoard*>(harness.board()); }
  // Updates, closing any help that opens, until the state is there.
  void waitFor(State state) {
    for (int i = 0; i < kFishingLongWait && board()->GetState() != state; ++i) {
      harness.update(1);
      if (helpOpen()) harness.closeHelp();
    }
    ASSERT_EQ(board()->GetState(), state);
  }
  void hook() {
    ASSERT_NO_FATAL_FAILURE(waitFor(State::Nibbling));
    harness.click(kX, kY);
    ASSERT_EQ(board()->GetState(), State::Hooked);
  }
  // Updates while the fish is on the hook, at most count.
  void whileHooked(int count) {
    for (int i = 0; i < count && board()->GetState() == State::Hooked; ++i) harness.update(1);
  }
  // Held 100 updates and let go 30 in turns until the fish is landed, no further.
  void reelIn() {
    for (int turn = 0; turn < 10 && board()->GetState() == State::Hooked; ++turn) {
      harness.press(kX, kY);
      whileHooked(100);
      harness.release(kX, kY);
      whileHooked(30);
      EXPECT_LT(board()->Strain(), 1);
    }
    ASSERT_EQ(board()->GetState(), State::Landed);
  }
  // Updates with the button held until the state leaves Hooked; answers how many.
  int holdUntilLost() {
    harness.press(kX, kY);
    int count = 0;
    while (board()->GetState() == State::Hooked && count < kFishingLongWait) {
      harness.update(1);
      ++count;
    }
    harness.release(kX, kY);
    return count;
  }
  int helpsOf(int id) { return int(std::count(helpTexts.begin(), helpTexts.end(), id)); }
};

// Three fish by mouse from none, each after its nibble: one pass, then the next level.
TEST_F(Fishing, AWinByMouseLandsThreeFish) {
  ASSERT_NO_FATAL_FAILURE(start());
  CDrawableObject* floatObject = board()->FindObject("float");
  ASSERT_NE(floatObject, nullptr);
  for (int fish = 1; fish <= 3; ++fish) {
    ASSERT_NO_FATAL_FAILURE(waitFor(State::Nibbling));
    harness.update(10);
    EXPECT_GT(floatObject->GetFrame(), 0) << "the float's frames run";
    harness.click(kX, kY);
    ASSERT_NO_FATAL_FAILURE(reelIn());
    EXPECT_EQ(board()->FishCaught(), fish);
    EXPECT_LT(board()->Clicks(), CFishingBoard::kClickLimit);
  }
  EXPECT_EQ(harness.app.GetActiveProfile()->GetFlag(kCaught), "3");
  harness.update(60);
  EXPECT_TRUE(board()->IsSolved());
  expectOnePassToTheNextLevel();
}

// Holding from the hook breaks the line at the 167th update: the line-lost sound, and the
// strain help once per visit; held, the float leaves its rest point for the pull point.
TEST_F(Fishing, HoldingBreaksTheLineAndTheStrainHelpOpensOnce) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(hook());
  EXPECT_EQ(holdUntilLost(), 167);
  EXPECT_EQ(board()->GetState(), State::Lost);
  const std::vector<std::string> played = soundsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), kLost), 1);
  harness.update(1);
  EXPECT_EQ(helpTexts.back(), 1211);
  ASSERT_NO_FATAL_FAILURE(hook());
  EXPECT_TRUE(test::SamePoint(board()->FloatPoint(), Voro::Vector2(830, 290))) << "the rest point";
  harness.press(kX, kY);
  whileHooked(100);
  // 0.3 pixels an update toward the pull point (750, 455).
  const Voro::Vector2 pulled = board()->FloatPoint() - Voro::Vector2(830, 290);
  EXPECT_NEAR(pulled.Length(), 30, 0.3f);
  EXPECT_NEAR(pulled.x / pulled.Length(), -80 / Voro::Vector2(-80, 165).Length(), 0.001f);
  int held = 100;
  for (; board()->GetState() == State::Hooked && held < kFishingLongWait; ++held) harness.update(1);
  harness.release(kX, kY);
  EXPECT_EQ(held, 167);
  ASSERT_NO_FATAL_FAILURE(waitFor(State::Waiting));
  EXPECT_EQ(helpsOf(1211), 1);
}

// Thirty seconds of reeling lose the fish with the time help (1212), twenty clicks with
// the clicks help (1213), nineteen do not, and the clicks help opens again after the next
// loss; the strain help (1211) never opens.
TEST_F(Fishing, TheTimeAndClickLimitsOpenTheirHelpsAfterEveryLoss) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(hook());
  harness.update(2990);
  EXPECT_EQ(board()->GetState(), State::Hooked);
  harness.update(20);
  EXPECT_EQ(board()->GetState(), State::Lost);
  ASSERT_NO_FATAL_FAILURE(waitFor(State::Waiting));
  EXPECT_EQ(helpsOf(1212), 1);
  for (int round = 1; round <= 2; ++round) {
    ASSERT_NO_FATAL_FAILURE(hook());
    for (int i = 0; i < 19; ++i) harness.click(kX, kY);
    harness.update(1);
    EXPECT_EQ(board()->GetState(), State::Hooked);
    harness.click(kX, kY);
    harness.update(1);
    EXPECT_EQ(board()->GetState(), State::Lost);
    ASSERT_NO_FATAL_FAILURE(waitFor(State::Waiting));
    EXPECT_EQ(helpsOf(1213), round);
  }
  EXPECT_EQ(helpsOf(1211), 0);
}

// Once the float rises back after two seconds a click hooks nothing; after a hook the
// next nibble goes on counting from the value the timer had then.
TEST_F(Fishing, TheNibbleTimerRunsOnAcrossAHook) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(waitFor(State::Nibbling));
  harness.update(test::BoardHarness::updatesPast(2.0f) + 1);
  ASSERT_EQ(board()->GetState(), State::Nibbling);
  harness.click(kX, kY);
  EXPECT_EQ(board()->GetState(), State::Nibbling) << "rising back";
  ASSERT_NO_FATAL_FAILURE(waitFor(State::Waiting));
  EXPECT_EQ(board()->NibbleTimer(), 0);
  ASSERT_NO_FATAL_FAILURE(waitFor(State::Nibbling));
  harness.update(50);
  const float atHook = board()->NibbleTimer();
  harness.click(kX, kY);
  ASSERT_EQ(board()->GetState(), State::Hooked);
  EXPECT_EQ(holdUntilLost(), 167);
  ASSERT_NO_FATAL_FAILURE(waitFor(State::Nibbling));
  EXPECT_NEAR(board()->NibbleTimer(), atHook, 0.001f);
}

// While a found-item, options or help dialog is open the rod keeps its bend frame and the
// reel its volume moving, the fishing stands still.
TEST_F(Fishing, ADialogStopsTheFishingButNotTheRodAndTheReel) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(hook());
  harness.press(kX, kY);
  harness.update(60);
  ASSERT_GT(board()->Strain(), 0.2f);
  CDrawableObject* rod = board()->FindObject("fishing_rod");
  ASSERT_NE(rod, nullptr);
  for (int dialog : {CGameApp::DialogFoundItem, CGameApp::DialogOptions, CGameApp::DialogHelp}) {
    const float strain = board()->Strain(), bend = board()->Bend(), volume = board()->ReelVolume();
    const Voro::Vector2 floatPoint = board()->FloatPoint();
    harness.openDialog(dialog);
    harness.update(20);
    EXPECT_EQ(board()->Strain(), strain) << dialog;
    EXPECT_EQ(board()->Bend(), bend) << dialog;
    EXPECT_EQ(board()->FloatPoint().y, floatPoint.y) << dialog;
    EXPECT_EQ(board()->GetState(), State::Hooked) << dialog;
    EXPECT_NEAR(board()->ReelVolume(), std::min(volume + 20, 100.0f), 0.01f) << dialog;
    const MeshAnimation* catchAnimation = rod->GetAnimation();
    ASSERT_NE(catchAnimation, nullptr);
    EXPECT_NEAR(catchAnimation->GetCurrentFrame(), (bend + 15) / 30 * (catchAnimation->GetFrameCount() - 1), 0.01f)
        << dialog;
    harness.closeDialog(dialog);
  }
  harness.release(kX, kY);
  const test::FakeSoundRecord* reel = harness.sound(std::string(kReel) + ".wav");
  ASSERT_NE(reel, nullptr);
  ASSERT_FALSE(reel->volumes.empty());
  EXPECT_EQ(reel->volumes.back(), int(board()->ReelVolume()));
}

// The line shows as the rod is held: with a dialog open from the start it still fades in
// once the rod has been lowered.
TEST_F(Fishing, TheLineFadesInWhileADialogIsOpen) {
  harness.seed(7);
  harness.choosePlayer();
  ASSERT_TRUE(harness.loadLevel(kFishingLevel));
  harness.openDialog(CGameApp::DialogOptions);
  harness.update(1);
  EXPECT_EQ(board()->LineAlpha(), 0) << "the rod is being lowered";
  harness.update(100);
  EXPECT_GT(board()->LineAlpha(), 0);
  EXPECT_EQ(board()->GetState(), State::Waiting);
}

// From two fish caught the third solves; from three a fourth lands, shows no object and
// solves.
TEST_F(Fishing, TheThirdFishSolvesWhateverWasCaughtBefore) {
  const struct {
    const char* caught;
    bool flies;
  } cases[] = {{"2", true}, {"3", false}};
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(start(c.caught));
    ASSERT_NO_FATAL_FAILURE(hook());
    ASSERT_NO_FATAL_FAILURE(reelIn());
    EXPECT_EQ(board()->FishFlight() != nullptr, c.flies) << c.caught;
    harness.update(60);
    EXPECT_TRUE(board()->IsSolved()) << c.caught;
  }
}

// The landed fish flies from the pull point to its place in half a second, where it shows.
TEST_F(Fishing, TheLandedFishFliesFromThePullPoint) {
  ASSERT_NO_FATAL_FAILURE(start());
  harness.app.GetActiveProfile()->HideLevelObject(kFishingLevel, "raw_fish_1_ep2", false, false, 0, true, 3);
  ASSERT_NO_FATAL_FAILURE(hook());
  ASSERT_NO_FATAL_FAILURE(reelIn());
  CDrawableObject* flight = board()->FishFlight();
  ASSERT_NE(flight, nullptr);
  CDrawableObject* fish = board()->FindObject("raw_fish_1_ep2");
  const Voro::Vector2 to = fish->GetPosition();
  int updates = 0;
  Voro::Vector2 first;
  while (board()->FishFlight() && updates < 100) {
    harness.update(1);
    if (++updates == 1) first = flight->GetPosition();
  }
  EXPECT_NEAR(updates, 51, 1) << "with the update that lets it go";
  EXPECT_NEAR((first - Voro::Vector2(750, 455)).Length(), (to - Voro::Vector2(750, 455)).Length() / 50, 0.01f);
  harness.update(5);
  EXPECT_TRUE(fish->IsVisible());
}

// Without the rod the fishing goes on; the line starts at the corner.
TEST_F(Fishing, WithoutTheRodTheLineStartsAtTheCorner) {
  rewrite(kFishingScene, "<Object image=\"[^\"]*fishing_rod[^>]*>", "");
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(board()->FindObject("fishing_rod"), nullptr);
  ASSERT_NO_FATAL_FAILURE(hook());
  harness.press(kX, kY);
  harness.update(20);
  EXPECT_EQ(board()->LineStart().x, 0);
  EXPECT_EQ(board()->LineStart().y, 0);
  EXPECT_GT(board()->Bend(), CFishingBoard::kMinBend);
}

}  // namespace
