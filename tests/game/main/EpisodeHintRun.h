// An episode on the generated data played by the hint button: a new player placed at the
// episode's start presses Play and then only follows the hints to the next episode's first
// level, the puzzles passed by their skip buttons. Midway the game is closed and started
// again, and the player goes on where it stood. Every change of episode on the way is noted
// as the episode loading screen comes.
#pragma once

#include "framework/graphics/StringUtils.h"
#include "game/minigames/CIdentificationBoard.h"
#include "game/minigames/CTiresiusRoomBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/scene/objects/CTransfertZone.h"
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

// The two puzzles without a skip button, won by the player's script.
constexpr const char* kEpisode4AnimalSearch = "data/levels/ep_4/identification_minigame/identification_minigame.xml";
constexpr const char* kEpisode5TiresiasRoom = "data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml";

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
    expectOnScreen(background);
    EXPECT_EQ(CurrentEpisode, episode);
    ASSERT_FALSE(changes.empty());
    const EpisodeChange& last = changes.back();
    EXPECT_EQ(last.episode, episode);
    EXPECT_EQ(last.flag, episode);
    EXPECT_TRUE(last.tasks.empty());
  }
  // Episode 4's animal search: each animal clicked as its icon shows. Solved, the search
  // goes on to the palace after its solved delay.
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
    framesUntil([&] { return levelOnScreen() != kEpisode4AnimalSearch; }, kPatience);
  }
  // Episode 5's room of Tiresias: each thing of its bar carried to the place that takes it.
  // The room opens its help on every entry; it is closed first (the hint player closes it
  // when it came before this step). Solved, the room goes on to Tiresias' last words.
  void putTheRoomInOrder() {
    const std::string closedTheHelp = "close dialog " + std::to_string(CGameApp::DialogHelp);
    const bool helpClosed = hints.steps.size() >= 2 && hints.steps[hints.steps.size() - 2] == closedTheHelp;
    if (!helpClosed) {
      ASSERT_TRUE(framesUntil([&] { return dialog(CGameApp::DialogHelp) != nullptr; }, kPatience));
    }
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
  // The outside steps of both puzzles named to the hint player.
  void winThePuzzlesWithoutSkip() {
    hints.outsideStep(kEpisode4AnimalSearch, [this] { findTheAnimals(); });
    hints.outsideStep(kEpisode5TiresiasRoom, [this] { putTheRoomInOrder(); });
  }

  // The screen drawn whole shows the level's background, with no close-up or dialog over it.
  void expectOnScreen(const std::string& background) {
    harness.manager().MarkAllDirty();
    harness.frame();
    EXPECT_TRUE(drawn(background));
    EXPECT_TRUE(harness.manager().dialogs.empty());
    RecordProperty("steps", int(hints.steps.size()));
  }
  // The episodes the loading screen took the player into, in order.
  std::vector<std::string> episodesChanged() const {
    std::vector<std::string> episodes;
    for (const EpisodeChange& change : changes) episodes.push_back(change.episode);
    return episodes;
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
  // The next thing of the room's bar in view, carried onto the place that takes it.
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
