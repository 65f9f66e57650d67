// The whole game on the generated data, played by a new player who presses Play on the main
// menu and then only follows the hint button through all seven episodes to the ending: the
// puzzles passed by their skip buttons, the two without one won by the player's script, and
// nothing handed from one episode to the next but what the game carries. Each change of
// episode passes the loading screen; the credits roll and a click ends them on the main menu.
#include "game/scene/boards/CCutSceneBoard.h"
#include "tests/game/main/EpisodeHintRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using boottest::kPatience;

// Each episode's first level, where the one before leads, and the steps it may take there.
struct WholeGameBoundary {
  const char* level;
  const char* background;
  const char* episode;
  int maxSteps;
};

constexpr WholeGameBoundary kWholeGameBoundaries[] = {
    {"data/levels/ep_2/shipwreck/shipwreck.xml", "ep_2/shipwreck/background.jpg", "ep_2", 400},
    {"data/levels/ep_3/steps_to_temple/steps_to_temple.xml", "ep_3/steps_to_temple/background.jpg", "ep_3", 400},
    {"data/levels/ep_4/start_cut_scene/start_cut_scene.xml", "ep_4/start_cut_scene/background.jpg", "ep_4", 400},
    {"data/levels/ep_5/boat/boat.xml", "ep_5/boat/background.jpg", "ep_5", 200},
    {"data/levels/ep_6/start_cut_scene/start_cut_scene.xml", "ep_6/start_cut_scene/background.jpg", "ep_6", 200},
    {"data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml",
     "ep_7/start_cut_scene/start_cut_scene_01/background.jpg", "ep_7", 220},
};
constexpr const char* kWholeGameEnding = "data/levels/ep_7/end_cut_scene/end_cut_scene_01.xml";

class WholeGameHintPlay : public boottest::EpisodeHintRun {
 protected:
  CCutSceneBoard* cutScene() { return dynamic_cast<CCutSceneBoard*>(harness.app.GetBoard()); }
};

TEST_F(WholeGameHintPlay, ANewPlayerFollowsTheHintsFromPlayThroughEveryEpisodeToTheCredits) {
  ASSERT_NE(playFrom(""), nullptr);
  winThePuzzlesWithoutSkip();
  // The bow and arrows shown to the sack's place open the coast's search for a sack.
  hints.refusedUse("use_bow_with_arrows_without_sack_ep7");

  for (const WholeGameBoundary& next : kWholeGameBoundaries) {
    SCOPED_TRACE(next.episode);
    ASSERT_EQ(playTo(next.level, next.maxSteps), "");
    expectArrived(next.background, next.episode);
  }
  ASSERT_EQ(playTo(kWholeGameEnding, 130), "");
  expectOnScreen("ep_7/end_cut_scene/end_cut_scene_01/background.jpg");
  EXPECT_EQ(CurrentEpisode, "ep_7");
  // The loading screen came once into each episode, from the menu into the first; Tiresias'
  // room lies among episode 4's levels, so episode 5 goes there and back through it.
  EXPECT_EQ(episodesChanged(),
            (std::vector<std::string>{"ep_1", "ep_2", "ep_3", "ep_4", "ep_5", "ep_4", "ep_5", "ep_6", "ep_7"}));
  // What the whole game gathered: Circe's potion was given away in episode 5, the bow with
  // arrows and the armour go into the ending, every task done.
  UserProfile* player = activePlayer();
  EXPECT_TRUE(did("outside " + std::string(boottest::kEpisode4AnimalSearch)));
  EXPECT_TRUE(did("outside " + std::string(boottest::kEpisode5TiresiasRoom)));
  EXPECT_EQ(player->GetFlag("aids_altar_taked_letters_count"), "12");
  EXPECT_TRUE(player->WasItemFound("cockleshell_ep6"));
  EXPECT_TRUE(player->HasInventoryItem("bow_with_arrows_ep7"));
  EXPECT_TRUE(player->HasInventoryItem("armour_ep7"));
  EXPECT_TRUE(player->GetTasks().empty());

  // The last lines clicked through as a player does; the credits roll up to their last line
  // and stay until a click, which opens the main menu.
  ASSERT_NE(cutScene(), nullptr);
  ASSERT_TRUE(framesUntil(
      [&] {
        if (cutScene() && !cutScene()->AreCreditsRunning()) clickAt(512, 384);
        return cutScene() && cutScene()->AreCreditsRunning();
      },
      kPatience));
  const float rolledUp = 500.0f - 20.0f * float(cutScene()->GetCreditLines().size());
  ASSERT_TRUE(framesUntil([&] { return cutScene() && cutScene()->GetCreditsScroll() <= rolledUp; }, 2 * kPatience));
  frames(100);
  ASSERT_NE(cutScene(), nullptr) << "the credits left without a click";
  harness.click(512, 384);
  ASSERT_TRUE(framesUntil([&] { return boardType() == LevelTypeMainMenu; }, kPatience));
  harness.manager().MarkAllDirty();
  harness.frame();
  EXPECT_TRUE(drawn("main_menu/main_menu_background.jpg"));
  EXPECT_TRUE(harness.manager().dialogs.empty());

  RecordProperty("steps", int(hints.steps.size()));
  std::printf("the whole game: %zu steps\n", hints.steps.size());
}

}  // namespace
