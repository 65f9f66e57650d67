/*
 * Connects the story to the game. Each quest-seam step and each board story case becomes a lambda
 * that builds a fresh GameQuestWorld. It passes that world, the story and the game objects wrapped
 * by the world to the matching story function. The lambdas capture a pointer to the story, so the
 * story must outlive the installed steps and cases. InstallQuest sets both in one call.
 */
#include "game/quest/QuestInstall.h"

#include "game/quest/Dispatch.h"
#include "game/quest/GameQuestWorld.h"
#include "game/quest/HintErasing.h"
#include "game/scene/boards/CCutSceneBoard.h"
#include "game/scene/boards/CHOBoard.h"

namespace {

// The scenes of "ep_1".."ep_7"; null for any other text.
const Quest::EpisodeScenes* ScenesOf(const Quest::Story& story, const std::string& episode) {
  // A number of 0 means the text is not an episode; 1..7 maps to index 0..6, e.g. "ep_3" gives
  // scenes[2].
  const int number = Quest::EpisodeNumber(episode);
  return number ? &story.scenes[number - 1] : nullptr;
}

}  // namespace

QuestSteps StorySteps(const Quest::Story& story) {
  using namespace Quest;
  // Captured by pointer rather than by copy, so every lambda reads the one story the caller keeps
  // alive.
  const Story* s = &story;
  QuestSteps steps;
  // Each step sees the game through a world of its own, made for that step.
  steps.updateLevelScript = [s](CBaseBoard* board) {
    GameQuestWorld world;
    UpdateLevelScript(world, *s, world.Board(board));
  };
  // Erasing through the seam always records the name, so the hint stays erased when hints are read
  // again; this step needs no story.
  steps.eraseHint = [](const std::string& hint) {
    GameQuestWorld world;
    EraseHint(world, hint, true);
  };
  steps.onUseZoneCompleted = [s](const std::string& zone, CBaseBoard* board) {
    GameQuestWorld world;
    OnUseZoneCompleted(world, *s, zone, world.Board(board));
  };
  steps.useItemOnZone = [s](CTransfertZone* zone, const std::string& item) {
    GameQuestWorld world;
    UseItemOnZone(world, *s, world.Zone(zone), item);
  };
  steps.clickZone = [s](CTransfertZone* zone, const std::string& item) {
    GameQuestWorld world;
    ClickZone(world, *s, world.Zone(zone), item);
  };
  steps.onMiniGamePassed = [s](const std::string& level) {
    GameQuestWorld world;
    OnMiniGamePassed(world, *s, level);
  };
  steps.onItemAdded = [s](const std::string& item, CBaseBoard* board) {
    GameQuestWorld world;
    OnItemAdded(world, *s, item, world.Board(board));
  };
  steps.onLevelEntered = [s](CBaseBoard* board) {
    GameQuestWorld world;
    OnLevelEntered(world, *s, world.Board(board));
  };
  return steps;
}

BoardStoryCases StoryBoardCases(const Quest::Story& story) {
  using namespace Quest;
  const Story* s = &story;
  BoardStoryCases cases;
  // One handler serves all three board kinds, so cut scenes, hidden-object scenes and puzzle
  // boards run the same board-made table.
  const auto made = [s](CBaseBoard& board) {
    GameQuestWorld world;
    OnBoardMade(world, *s, world.Board(&board));
  };
  cases.cutSceneMade = made;
  cases.hiddenObjectSceneMade = made;
  cases.puzzleBoardMade = made;
  cases.hiddenObjectOpened = [s](CHOBoard& board, CDrawableObject& object) {
    GameQuestWorld world;
    OnObjectOpened(world, *s, world.Board(&board), world.Object(&object));
  };
  cases.levelSwitchStarted = [s](CBaseBoard& board) {
    GameQuestWorld world;
    OnLevelLeft(world, *s, world.Board(&board));
  };
  // An unknown episode gives an empty zone name, and below an empty preload list, instead of
  // indexing past the seven episodes.
  cases.hintRoute = [s](const std::string& episode, const std::string& hintLevel, const std::string& scene) {
    const EpisodeScenes* scenes = ScenesOf(*s, episode);
    return scenes ? HintRouteZone(scenes->routes, hintLevel, scene) : std::string();
  };
  cases.scenesToPreload = [s](const std::string& episode) {
    const EpisodeScenes* scenes = ScenesOf(*s, episode);
    return scenes ? scenes->preloads : std::vector<std::string>();
  };
  return cases;
}

void InstallQuest(const Quest::Story& story) {
  SetQuestSteps(StorySteps(story));
  SetBoardStoryCases(StoryBoardCases(story));
}
