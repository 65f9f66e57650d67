// Episode 2 on the generated data, played by a player placed on its first level who then
// only follows the hint button: from the shipwreck to episode 3's first level, the puzzles
// passed by their skip buttons.
#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kEpisode2Start = "data/levels/ep_2/shipwreck/shipwreck.xml";
constexpr const char* kEpisode2End = "data/levels/ep_3/steps_to_temple/steps_to_temple.xml";

class Episode2HintPlay : public boottest::BootChain {
 protected:
  ~Episode2HintPlay() override { MiniGameSkipTime = skipTimeBefore_; }

 private:
  float skipTimeBefore_ = MiniGameSkipTime;
};

TEST_F(Episode2HintPlay, APlayerOnTheShipwreckFollowsTheHintsToEpisodeThree) {
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  // Play goes on where the player was: at the start of episode 2.
  player->SetActiveLevel(kEpisode2Start);
  player->SetFlag("tutorial_was_shown", "yes");
  player->time_from_use_hint = HintTime;
  playAsCasual();
  MiniGameSkipTime = 1;
  test::HintPlayer hints(harness);
  const std::string failure = hints.playUntil([&] { return levelOnScreen() == kEpisode2End; }, 400);
  ASSERT_EQ(failure, "");
  // The cyclops' key opened the way: the last cut scene led to episode 3, whose first scene
  // is drawn whole with nothing over it.
  harness.manager().MarkAllDirty();
  harness.frame();
  EXPECT_TRUE(drawn("ep_3/steps_to_temple/background.jpg"));
  EXPECT_TRUE(harness.manager().dialogs.empty());
  EXPECT_EQ(CurrentEpisode, "ep_3");
  EXPECT_EQ(player->GetFlag("need_cyclop_snoring_ep2"), "yes");
  RecordProperty("steps", int(hints.steps.size()));
}

}  // namespace
