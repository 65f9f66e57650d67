// Episode 4 on the generated data, played by a player placed at its start cut scene who
// then only follows the hint button: the coast, the palm grove, the canyon, the forest and
// Circe's palace, to episode 5's first level. The puzzles are passed by their skip buttons,
// the circular table's too; the animal search, which has none, by clicking each animal as
// its icon asks.
#include "game/minigames/CIdentificationBoard.h"
#include "game/scene/CDrawableObject.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kEpisode4Start = "data/levels/ep_4/start_cut_scene/start_cut_scene.xml";
constexpr const char* kEpisode5First = "data/levels/ep_5/boat/boat.xml";
constexpr const char* kAnimalSearch = "data/levels/ep_4/identification_minigame/identification_minigame.xml";

class Episode4HintPlay : public boottest::BootChain {
 protected:
  ~Episode4HintPlay() override { MiniGameSkipTime = skipTimeBefore_; }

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

 private:
  float skipTimeBefore_ = MiniGameSkipTime;
};

TEST_F(Episode4HintPlay, APlayerFollowsTheHintsFromTheCoastToEpisodeFive) {
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  // A player of episode 4 has seen the first scene's tutorial and a hidden-object scene.
  player->SetFlag("tutorial_was_shown", "yes");
  player->SetFlag("ho_help_was_found", "yes");
  player->time_from_use_hint = HintTime;
  MiniGameSkipTime = 1;
  harness.app.LoadLevel(kEpisode4Start);
  test::HintPlayer hints(harness);
  hints.outsideStep(kAnimalSearch, [&] { findTheAnimals(); });
  const std::string failure = hints.playUntil([&] { return levelOnScreen() == kEpisode5First; }, 200);
  ASSERT_EQ(failure, "");
  // The screen drawn whole: episode 5's boat, with no close-up or dialog left over it.
  harness.manager().MarkAllDirty();
  harness.frame();
  EXPECT_TRUE(drawn("ep_5/boat/background.jpg"));
  // Circe's potion goes on with the player.
  EXPECT_TRUE(player->HasInventoryItem("circe_potion"));
  EXPECT_EQ(player->GetInventory().size(), 1u);
  EXPECT_TRUE(harness.manager().dialogs.empty());
  EXPECT_EQ(CurrentEpisode, "ep_5");
  RecordProperty("steps", int(hints.steps.size()));
}

}  // namespace
