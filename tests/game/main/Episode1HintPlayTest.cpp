// Episode 1 on the generated data, played by a new player who presses Play and then only
// follows the hint button: from the start cut scene to episode 2's first level, the
// puzzles and the chest's lock passed by their skip buttons.
#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using boottest::kPatience;

constexpr const char* kEpisode1End = "data/levels/ep_2/shipwreck/shipwreck.xml";

class Episode1HintPlay : public boottest::BootChain {
 protected:
  ~Episode1HintPlay() override { MiniGameSkipTime = skipTimeBefore_; }

 private:
  float skipTimeBefore_ = MiniGameSkipTime;
};

TEST_F(Episode1HintPlay, ANewPlayerFollowsTheHintsFromPlayToEpisodeTwo) {
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  // No tutorial over the first scene.
  player->SetFlag("tutorial_was_shown", "yes");
  // The hint button charged from the start: the player asks the hints by the controller.
  player->time_from_use_hint = HintTime;
  playAsCasual();
  // The skip buttons show after a second instead of the difficulty's time.
  MiniGameSkipTime = 1;
  test::HintPlayer hints(harness);
  const std::string failure =
      hints.playUntil([&] { return levelOnScreen() == kEpisode1End; }, 400);
  ASSERT_EQ(failure, "");
  // The screen drawn whole, as a window exposed anew draws it (a still scene draws nothing
  // new): episode 2's beach, with no close-up or dialog left over it.
  harness.manager().MarkAllDirty();
  harness.frame();
  EXPECT_TRUE(drawn("ep_2/shipwreck/background.jpg"));
  EXPECT_TRUE(harness.manager().dialogs.empty());
  EXPECT_EQ(CurrentEpisode, "ep_2");
  // The chest on the Trojan shore opened by its skip button, its lid then lifted.
  const auto did = [&](const std::string& step) {
    return std::find(hints.steps.begin(), hints.steps.end(), step) != hints.steps.end();
  };
  EXPECT_TRUE(did("skip data/levels/ep_1/troy_day/increase_dialog/increase_dialog.xml"));
  EXPECT_TRUE(did("take chest_lid_half_closed"));
  RecordProperty("steps", int(hints.steps.size()));
}

}  // namespace
