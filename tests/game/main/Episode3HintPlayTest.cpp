// Episode 3 on the generated data, played by a player whose Play goes on at its start cut
// scene and who then only follows the hint button: up the steps to the temple of Helios,
// its torches, doors and altar, to episode 4's first level, the puzzles passed by their
// skip buttons.
#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kEpisode3Start = "data/levels/ep_3/start_cut_scene/start_cut_scene.xml";
constexpr const char* kEpisode3End = "data/levels/ep_4/start_cut_scene/start_cut_scene.xml";

class Episode3HintPlay : public boottest::BootChain {
 protected:
  ~Episode3HintPlay() override { MiniGameSkipTime = skipTimeBefore_; }

 private:
  float skipTimeBefore_ = MiniGameSkipTime;
};

TEST_F(Episode3HintPlay, APlayerFollowsTheHintsFromItsStartToEpisodeFour) {
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  // Play goes on where the player was: at the start of episode 3.
  player->SetActiveLevel(kEpisode3Start);
  player->SetFlag("tutorial_was_shown", "yes");
  player->time_from_use_hint = HintTime;
  playAsCasual();
  MiniGameSkipTime = 1;
  test::HintPlayer hints(harness);
  const std::string failure = hints.playUntil([&] { return levelOnScreen() == kEpisode3End; }, 400);
  ASSERT_EQ(failure, "");
  // The mirrors set and wiped led to their puzzle and on; episode 4's first scene is drawn
  // whole with nothing over it.
  EXPECT_EQ(player->GetFlag("mirrors_ep6_on_righ_place_count"), "5");
  EXPECT_EQ(player->GetFlag("dirt_left_disabled"), "yes");
  harness.manager().MarkAllDirty();
  harness.frame();
  EXPECT_TRUE(drawn("ep_4/start_cut_scene/background.jpg"));
  EXPECT_TRUE(harness.manager().dialogs.empty());
  EXPECT_EQ(CurrentEpisode, "ep_4");
  RecordProperty("steps", int(hints.steps.size()));
}

}  // namespace
