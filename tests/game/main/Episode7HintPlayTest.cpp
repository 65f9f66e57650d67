// Episode 7 on the generated data, played by a player placed at its start cut scene who
// then only follows the hint button: the kitchen, the coast, Penelope's room and Kelvora's
// house, to the ending. The keys boards and the bow are passed by their skip buttons.
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

// The game is closed and started again about halfway.
constexpr size_t kEp7RestartAfter = 50;

class Episode7HintPlay : public boottest::EpisodeHintRun {};

TEST_F(Episode7HintPlay, APlayerFollowsTheHintsFromTheKitchenToTheEnding) {
  // A player of episode 7 has seen a hidden-object scene.
  UserProfile* player =
      playFrom("data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml", {"ho_help_was_found"});
  ASSERT_NE(player, nullptr);
  // The bow and arrows shown to the sack's place open the coast's search for a sack.
  hints.refusedUse("use_bow_with_arrows_without_sack_ep7");
  ASSERT_EQ(playTo("data/levels/ep_7/end_cut_scene/end_cut_scene_01.xml", 130, kEp7RestartAfter), "");
  // The ending is a level of episode 7: no loading screen on the way, none since the restart.
  expectOnScreen("ep_7/end_cut_scene/end_cut_scene_01/background.jpg");
  EXPECT_EQ(CurrentEpisode, "ep_7");
  EXPECT_EQ(episodesChanged(), (std::vector<std::string>{"ep_7", "ep_7"}));
  player = activePlayer();
  EXPECT_TRUE(did("skip data/levels/ep_7/bow_minigame/bow_minigame.xml"));
  // The bow with arrows, made inside the arrows' pick-up, and the armour go on with the
  // player; every task is done.
  EXPECT_TRUE(player->HasInventoryItem("bow_with_arrows_ep7"));
  EXPECT_TRUE(player->HasInventoryItem("armour_ep7"));
  EXPECT_EQ(player->GetInventory().size(), 2u);
  EXPECT_TRUE(player->GetTasks().empty());
}

}  // namespace
