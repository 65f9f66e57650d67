// Episode 4 on the generated data, played by a player placed at its start cut scene who
// then only follows the hint button: the coast, the palm grove, the canyon, the forest and
// Circe's palace, to episode 5's first level. The puzzles are passed by their skip buttons,
// the circular table's too; the animal search, which has none, by clicking each animal as
// its icon asks.
#include "game/minigames/CIdentificationBoard.h"
#include "game/scene/CDrawableObject.h"
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

// The game is closed and started again about halfway.
constexpr size_t kEp4RestartAfter = 40;

constexpr const char* kEpisode4AnimalSearch =
    "data/levels/ep_4/identification_minigame/identification_minigame.xml";

class Episode4HintPlay : public boottest::EpisodeHintRun {
 protected:
  // Each animal clicked as its icon shows, until the board leaves.
  void findTheAnimals() {
    for (int animal = 0; animal < CIdentificationBoard::kIconCount; ++animal) {
      auto* search = dynamic_cast<CIdentificationBoard*>(harness.app.GetBoard());
      if (!search) return;
      CDrawableObject* sought = search->FindObject(search->GetAnimalName());
      ASSERT_NE(sought, nullptr) << search->GetAnimalName();
      const Voro::Vector2 at = sought->GetPosition();
      clickAt(int(at.x), int(at.y));
      frames(120);
    }
  }
};

TEST_F(Episode4HintPlay, APlayerFollowsTheHintsFromTheCoastToEpisodeFive) {
  // A player of episode 4 has seen a hidden-object scene.
  ASSERT_NE(playFrom("data/levels/ep_4/start_cut_scene/start_cut_scene.xml", {"ho_help_was_found"}), nullptr);
  hints.outsideStep(kEpisode4AnimalSearch, [&] { findTheAnimals(); });
  ASSERT_EQ(playTo("data/levels/ep_5/boat/boat.xml", 200, kEp4RestartAfter), "");
  expectArrived("ep_5/boat/background.jpg", "ep_5");
  // The task episode 4 left open went with the change.
  EXPECT_EQ(changes.back().tasksBefore.size(), 1u);
  // Circe's potion goes on with the player.
  EXPECT_TRUE(activePlayer()->HasInventoryItem("circe_potion"));
  EXPECT_EQ(activePlayer()->GetInventory().size(), 1u);
}

}  // namespace
