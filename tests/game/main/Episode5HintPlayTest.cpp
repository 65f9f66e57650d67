// Episode 5 on the generated data, played by a player placed on its boat with Circe's potion
// who then only follows the hint button: the boat, Hades' temple, its doors, the path and
// the altar, Tiresias and his room, to episode 6's first level. The puzzles are passed by
// their skip buttons; Tiresias' room, which has none, by carrying each thing of its bar to
// the place that takes it.
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

// The game is closed and started again about halfway.
constexpr size_t kEp5RestartAfter = 40;

class Episode5HintPlay : public boottest::EpisodeHintRun {};

TEST_F(Episode5HintPlay, APlayerFollowsTheHintsFromTheBoatToEpisodeSix) {
  // A player of episode 5 has seen a hidden-object scene and carries Circe's potion.
  UserProfile* player = playFrom("data/levels/ep_5/boat/boat.xml", {"ho_help_was_found"});
  ASSERT_NE(player, nullptr);
  player->PickUpItem("circe_potion", nullptr);
  winThePuzzlesWithoutSkip();
  ASSERT_EQ(playTo("data/levels/ep_6/start_cut_scene/start_cut_scene.xml", 200, kEp5RestartAfter), "");
  expectArrived("ep_6/start_cut_scene/background.jpg", "ep_6");
  // Every task of the episode done (episode 6's first one waits), every item given away on
  // the way, the room put in order.
  player = activePlayer();
  EXPECT_EQ(player->GetTasks(), std::vector<int>{3760});
  EXPECT_TRUE(player->GetInventory().empty());
  EXPECT_TRUE(player->WasTaskAdded(3756));
  EXPECT_EQ(player->GetFlag("aids_altar_taked_letters_count"), "12");
}

}  // namespace
