// Episode 5 on the generated data, played by a player placed on its boat with Circe's potion
// who then only follows the hint button: the boat, Hades' temple, its doors, the path and
// the altar, Tiresias and his room, to episode 6's first level. The puzzles are passed by
// their skip buttons; Tiresias' room, which has none, by carrying each thing of its bar to
// the place that takes it.
#include "game/minigames/CTiresiusRoomBoard.h"
#include "game/scene/CDrawableObject.h"
#include "game/scene/CTransfertZone.h"
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kEpisode5TiresiasRoom = "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml";

class Episode5HintPlay : public boottest::EpisodeHintRun {
 protected:
  // The next thing of the bar in view, carried onto the place that takes it.
  bool placeOneThing(CTiresiusRoomBoard& room) {
    for (const TiresiusItemLabel& label : room.Labels()) {
      CDrawableObject* thing = label.object;
      CTransfertZone* place = room.FindZone("to_" + thing->GetName());
      if (!thing->IsVisible() || thing->IsMoving() || !place) continue;
      const Voro::Vector2 from = thing->GetPosition();
      clickAt(int(from.x), int(from.y));
      const Voro::Rect to = place->GetRect();
      clickAt(to.x + to.width / 2, to.y + to.height / 2);
      frames(60);
      return true;
    }
    return false;
  }

  // The room opens its help on every entry; it is closed first. Solved, the room goes on to
  // Tiresias' last words.
  void putTheRoomInOrder() {
    ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogHelp) != nullptr; }, kPatience));
    for (int tries = 0; tries < 10 && dialog(CGameApp::DialogHelp); ++tries) {
      const Voro::Dialog* help = dialog(CGameApp::DialogHelp);
      clickAt(help->x + help->width / 2, help->y + help->height / 2);
      frames(30);
    }
    ASSERT_EQ(dialog(CGameApp::DialogHelp), nullptr);
    for (int placed = 0; placed < 12; ++placed) {
      auto* room = dynamic_cast<CTiresiusRoomBoard*>(harness.app.GetBoard());
      if (!room || !placeOneThing(*room)) return;
    }
    framesUntil([&] { return levelOnScreen() != kEpisode5TiresiasRoom; }, kPatience);
  }
};

TEST_F(Episode5HintPlay, APlayerFollowsTheHintsFromTheBoatToEpisodeSix) {
  // A player of episode 5 has seen a hidden-object scene and carries Circe's potion.
  UserProfile* player = playFrom("data/levels/ep_5/boat/boat.xml", {"ho_help_was_found"});
  ASSERT_NE(player, nullptr);
  player->PickUpItem("circe_potion", nullptr);
  hints.outsideStep(kEpisode5TiresiasRoom, [&] { putTheRoomInOrder(); });
  ASSERT_EQ(playTo("data/levels/ep_6/start_cut_scene/start_cut_scene.xml", 200), "");
  expectArrived("ep_6/start_cut_scene/background.jpg", "ep_6");
  // Every task of the episode done (episode 6's first one waits), every item given away on
  // the way, the room put in order.
  EXPECT_EQ(player->GetTasks(), std::vector<int>{3760});
  EXPECT_TRUE(player->GetInventory().empty());
  EXPECT_TRUE(player->WasTaskAdded(3756));
  EXPECT_EQ(player->GetFlag("aids_altar_taked_letters_count"), "12");
}

}  // namespace
