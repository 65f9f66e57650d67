// An episode on the generated data played by the hint button: a new player placed at the
// episode's start presses Play and then only follows the hints to the next episode's first
// level, the puzzles passed by their skip buttons. Midway the game is closed and started
// again, and the player goes on where it stood. Every change of episode on the way is noted
// as the episode loading screen comes.
#pragma once

#include "framework/graphics/StringUtils.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelPaths.h"
#include "game/shell/UserProfile.h"
#include "game/shell/XmlNode.h"
#include "tests/game/main/BootChain.h"
#include "tests/support/quest/HintPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace boottest {

// The world as the episode loading screen comes on.
struct EpisodeChange {
  std::string episode;      // CurrentEpisode
  std::string flag;         // the player's "current_episode"
  std::vector<int> tasks;   // the player's tasks
  std::vector<int> tasksBefore;  // its tasks as the level before the screen came
};

class EpisodeHintRun : public BootChain {
 protected:
  EpisodeHintRun() {
    QuestSteps story = StorySteps(Quest::TheStory());
    story.onLevelEntered = [this, entered = story.onLevelEntered](CBaseBoard* board) {
      noteLevel(board);
      if (entered) entered(board);
    };
    harness.installQuest(std::move(story));
  }
  ~EpisodeHintRun() override { MiniGameSkipTime = skipTimeBefore_; }

  // A new player whose Play goes on at start (a new player's start when empty), who has seen
  // the first scene's tutorial and what the flags name ("yes"), with the hint button charged
  // so that the controller's hints are there to ask. Null when no player came.
  UserProfile* playFrom(const std::string& start, const std::vector<std::string>& seen = {}) {
    UserProfile* player = createFirstPlayer();
    if (!player) return nullptr;
    if (!start.empty()) player->SetActiveLevel(start);
    player->SetFlag("tutorial_was_shown", "yes");
    for (const std::string& flag : seen) player->SetFlag(flag, "yes");
    playAsCasual();
    hurryTheHints();
    return player;
  }
  // The hints followed until that level is on screen: empty, else what went wrong. After
  // restartAfter steps, at the first moment the player stands in a walk scene with nothing
  // over it, the game is closed and started again (restartTheGame).
  static constexpr size_t kNoRestart = SIZE_MAX;
  std::string playTo(const std::string& level, int maxSteps, size_t restartAfter = kNoRestart) {
    const auto arrived = [&] { return levelOnScreen() == level; };
    const std::string failure = hints.playUntil(
        [&] { return arrived() || (hints.steps.size() >= restartAfter && standingInAScene()); }, maxSteps);
    if (!failure.empty() || restartAfter == kNoRestart) return failure;
    if (arrived()) return "arrived before the restart after " + std::to_string(restartAfter) + " steps";
    restartTheGame();
    return hints.playUntil(arrived, maxSteps);
  }
  // The screen drawn whole, as a window exposed anew draws it (a still scene draws nothing
  // new): the next episode's first scene, with no close-up or dialog left over it. The change
  // into it passed through the loading screen, which found the episode and the player's
  // flag already the new episode's and the old episode's tasks gone.
  void expectArrived(const std::string& background, const std::string& episode) {
    harness.manager().MarkAllDirty();
    harness.frame();
    EXPECT_TRUE(drawn(background));
    EXPECT_TRUE(harness.manager().dialogs.empty());
    EXPECT_EQ(CurrentEpisode, episode);
    ASSERT_FALSE(changes.empty());
    const EpisodeChange& last = changes.back();
    EXPECT_EQ(last.episode, episode);
    EXPECT_EQ(last.flag, episode);
    EXPECT_TRUE(last.tasks.empty());
    RecordProperty("steps", int(hints.steps.size()));
  }
  // The player of the moment: the one read back after the restart.
  UserProfile* activePlayer() { return harness.app.GetActiveProfile(); }
  bool did(const std::string& step) const {
    return std::find(hints.steps.begin(), hints.steps.end(), step) != hints.steps.end();
  }

  test::HintPlayer hints{harness};
  // The changes of episode, in order, as the loading screen came.
  std::vector<EpisodeChange> changes;
  // The level the game was restarted on.
  std::string restartedOn;

 private:
  // The skip buttons show after a second instead of the difficulty's time.
  void hurryTheHints() {
    if (UserProfile* player = harness.app.GetActiveProfile()) player->time_from_use_hint = HintTime;
    MiniGameSkipTime = 1;
  }
  bool standingInAScene() { return boardType() == LevelTypeWalking && harness.manager().dialogs.empty(); }
  void noteLevel(CBaseBoard* board) {
    UserProfile* player = harness.app.GetActiveProfile();
    if (!player) return;
    if (board->GetBoardType() == LevelTypeEpisodeLoadScreen)
      changes.push_back({CurrentEpisode, player->GetFlag("current_episode"), player->GetTasks(), tasksAtLastLevel_});
    tasksAtLastLevel_ = player->GetTasks();
  }
  // The player's saved game, as the players' file holds it.
  std::string savedGame(UserProfile& player) {
    XmlNode node("user");
    player.SaveToXml(node);
    const std::string path = harness.folder.file("saved_game.xml");
    EXPECT_TRUE(SaveXmlFile(Voro::ToWide(path), node));
    return harness.folder.read("saved_game.xml");
  }
  // The game closed and started anew: the player read back as it was saved, and Play goes
  // on on the level it stood on, through the loading screen, with its tasks.
  void restartTheGame() {
    UserProfile* player = harness.app.GetActiveProfile();
    ASSERT_NE(player, nullptr);
    restartedOn = levelOnScreen();
    const std::string saved = savedGame(*player);
    const std::vector<int> tasks = player->GetTasks();
    harness.reboot();
    EnterFirstLevel(harness.app);
    player = harness.app.GetActiveProfile();
    ASSERT_NE(player, nullptr) << "no player read back";
    EXPECT_EQ(savedGame(*player), saved);
    frames(60);
    pressPlay();
    ASSERT_TRUE(framesUntil([&] { return levelOnScreen() == restartedOn; }, kPatience))
        << "Play went on at " << levelOnScreen() << ", not at " << restartedOn;
    hurryTheHints();
    EXPECT_EQ(player->GetTasks(), tasks);
    // A new run plays no episode yet: Play passed through the loading screen, tasks kept.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().episode, CurrentEpisode);
    EXPECT_EQ(changes.back().tasks, tasks);
  }

  float skipTimeBefore_ = MiniGameSkipTime;
  std::vector<int> tasksAtLastLevel_;
};

}  // namespace boottest
