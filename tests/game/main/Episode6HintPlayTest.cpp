// Episode 6 on the generated data, played by a player placed at its start cut scene who then
// only follows the hint button: the burning distillery, the grove, the vineyard, the still,
// the waterfall and the hiding place, to episode 7's first level. The pipes' and the stones'
// puzzles are passed by their skip buttons.
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

// The game is closed and started again about halfway.
constexpr size_t kEp6RestartAfter = 55;

class Episode6HintPlay : public boottest::EpisodeHintRun {};

TEST_F(Episode6HintPlay, APlayerFollowsTheHintsFromTheFireToEpisodeSeven) {
  // A player of episode 6 has seen a hidden-object scene.
  UserProfile* player =
      playFrom("data/levels/ep_6/start_cut_scene/start_cut_scene.xml", {"ho_help_was_found"});
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(playTo("data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml", 220, kEp6RestartAfter), "");
  expectArrived("ep_7/start_cut_scene/start_cut_scene_01/background.jpg", "ep_7");
  player = activePlayer();
  // The barrel was slid to mend the roof and back to go inside; both puzzles were skipped.
  EXPECT_TRUE(did("move barrel_ep6_zone"));
  // The cockleshell was found (episode 7's start takes it); every task of the episode done.
  EXPECT_TRUE(player->WasItemFound("cockleshell_ep6"));
  EXPECT_TRUE(player->GetInventory().empty());
  for (int task = 3760; task <= 3765; ++task) EXPECT_TRUE(player->WasTaskAdded(task) && !player->HasTask(task)) << task;
}

}  // namespace
