// Episode 4 on the generated data, played by a player placed at its start cut scene who
// then only follows the hint button: the coast, the palm grove, the canyon, the forest and
// Circe's palace, to episode 5's first level. The puzzles are passed by their skip buttons,
// the circular table's too; the animal search, which has none, by clicking each animal as
// its icon asks.
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

// The game is closed and started again about halfway.
constexpr size_t kEp4RestartAfter = 40;

class Episode4HintPlay : public boottest::EpisodeHintRun {};

TEST_F(Episode4HintPlay, APlayerFollowsTheHintsFromTheCoastToEpisodeFive) {
  // A player of episode 4 has seen a hidden-object scene.
  ASSERT_NE(playFrom("data/levels/ep_4/start_cut_scene/start_cut_scene.xml", {"ho_help_was_found"}), nullptr);
  winThePuzzlesWithoutSkip();
  ASSERT_EQ(playTo("data/levels/ep_5/boat/boat.xml", 200, kEp4RestartAfter), "");
  expectArrived("ep_5/boat/background.jpg", "ep_5");
  // The task episode 4 left open went with the change.
  EXPECT_EQ(changes.back().tasksBefore.size(), 1u);
  // Circe's potion goes on with the player.
  EXPECT_TRUE(activePlayer()->HasInventoryItem("circe_potion"));
  EXPECT_EQ(activePlayer()->GetInventory().size(), 1u);
}

}  // namespace
