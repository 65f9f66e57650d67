// Changes of episode on the generated data: a level of another episode is reached through
// the episode loading screen, whose bar grows as the episode's pictures load; a level of the
// episode being played opens directly, the player's tasks kept.
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/ScreenFader.h"
#include "game/shell/UserProfile.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using boottest::kPatience;

constexpr const char* kChangeShipwreck = "data/levels/ep_2/shipwreck/shipwreck.xml";
constexpr const char* kChangeRiverside = "data/levels/ep_2/riverside/riverside.xml";
// The bar's right end when it is full: from x 321, 384 wide.
constexpr float kChangeFullBarRight = 321 + 384;

class EpisodeChange : public boottest::BootChain {
 protected:
  // The right end of the bar drawn last; 0 when none was drawn.
  float barRight() {
    const std::vector<test::DrawnItem> pieces = harness.graphics.imagesEndingIn("load_screen/progress_right.png");
    return pieces.empty() ? 0 : pieces.back().right();
  }
};

TEST_F(EpisodeChange, AnotherEpisodesLevelComesThroughTheFillingBarAndOneOfTheSameEpisodeDirectly) {
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  player->SetFlag("tutorial_was_shown", "yes");
  player->AddTask(3000);
  harness.app.LoadLevel(kChangeShipwreck);
  ASSERT_EQ(levelOnScreen(), LevelPaths::EpisodeLoadScreen);
  EXPECT_EQ(CurrentEpisode, "ep_2");
  EXPECT_EQ(player->GetFlag("current_episode"), "ep_2");
  // From the menu no episode was being played: nothing to take away.
  EXPECT_EQ(player->GetTasks(), std::vector<int>{3000});

  // The bar starts short, grows while the pictures load, and is full before the screen goes.
  ASSERT_TRUE(framesUntil([&] { return barRight() > 0; }, kPatience));
  const float first = barRight();
  EXPECT_LT(first, kChangeFullBarRight - 100);
  float last = first;
  ASSERT_TRUE(framesUntil(
      [&] {
        if (levelOnScreen() == LevelPaths::EpisodeLoadScreen) last = std::max(last, barRight());
        return levelOnScreen() == kChangeShipwreck;
      },
      kPatience));
  EXPECT_NEAR(last, kChangeFullBarRight, 8);
  EXPECT_TRUE(harness.app.GetActiveProfile()->GetActiveLevel() == kChangeShipwreck);

  // A level of the same episode: straight there, the tasks as they were.
  const std::vector<int> tasks = player->GetTasks();
  const size_t entered = harness.levelsEntered.size();
  harness.app.LoadLevel(kChangeRiverside);
  EXPECT_EQ(levelOnScreen(), kChangeRiverside);
  EXPECT_EQ(std::vector<std::string>(harness.levelsEntered.begin() + long(entered), harness.levelsEntered.end()),
            std::vector<std::string>{kChangeRiverside});
  EXPECT_EQ(player->GetTasks(), tasks);
  EXPECT_EQ(CurrentEpisode, "ep_2");
}

// A data set without the next episode's levels: episode 2's closing cut scene cannot lead
// on. After its last phrase it asks again at every update; the refusal is told once, the
// scene stays on screen, and the player's saved place stays where they were, so that the
// next start's Play brings them back there rather than to nothing.
TEST_F(EpisodeChange, ACutSceneWhoseNextEpisodeIsMissingKeepsThePlayerWhereTheyWere) {
  const std::string endOfEpisode2 = "data/levels/ep_2/end_cut_scene/end_cut_scene.xml";
  const std::string missing = "data/levels/ep_3/start_cut_scene/start_cut_scene.xml";
  std::filesystem::remove_all(harness.folder.file("data/levels/ep_3"));
  UserProfile* player = createFirstPlayer();
  ASSERT_NE(player, nullptr);
  player->SetDifficulty("casual");
  player->SetActiveLevel(endOfEpisode2);
  test::LogCapture log;
  frames(60);
  pressPlay();
  ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == endOfEpisode2; }, kPatience));
  // The phrase runs out within a few seconds; the scene asks for episode 3 from then on.
  harness.update(3000);
  frames(20);
  EXPECT_EQ(levelOnScreen(), endOfEpisode2);
  EXPECT_EQ(GetScreenFader()->GetAlpha(), 0) << "not left black";
  EXPECT_TRUE(drawn("end_cut_scene/ship_sails_away.png"));
  EXPECT_EQ(std::count(log.messages().begin(), log.messages().end(),
                       "Level \"" + missing + "\" not loaded: the file does not exist"),
            1);
  ASSERT_EQ(log.messageBoxes().size(), 1u);
  EXPECT_NE(log.messageBoxes()[0].text.find("could not open \"ep_3/start_cut_scene/start_cut_scene.xml\""),
            std::string::npos)
      << log.messageBoxes()[0].text;
  EXPECT_EQ(player->GetActiveLevel(), endOfEpisode2);

  harness.reboot();
  EnterFirstLevel(harness.app);
  UserProfile* again = harness.app.GetActiveProfile();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetActiveLevel(), endOfEpisode2);
  frames(60);
  pressPlay();
  EXPECT_TRUE(framesUntil([&] { return levelOnScreen() == endOfEpisode2; }, kPatience));
  EXPECT_EQ(log.messageBoxes().size(), 1u);
}

}  // namespace
