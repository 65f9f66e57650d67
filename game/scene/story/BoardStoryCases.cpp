/*
 * Keeps one set of story cases for the whole program and forwards each board event or question to
 * its case. When no case is set, events do nothing and questions answer with an empty string or
 * list. SetBoardStoryCases returns the replaced set, so a caller can put it back.
 */
#include "game/scene/story/BoardStoryCases.h"

#include <utility>

namespace {

BoardStoryCases& Installed() {
  // Made on first use, so calls before any install see only empty functions.
  static BoardStoryCases cases;
  return cases;
}

}  // namespace

BoardStoryCases SetBoardStoryCases(BoardStoryCases cases) {
  // After the swap, the argument holds the previous cases and is returned by value.
  std::swap(Installed(), cases);
  return cases;
}

void CutSceneMade(CCutSceneBoard& board) {
  if (Installed().cutSceneMade) Installed().cutSceneMade(board);
}

void HiddenObjectSceneMade(CHOBoard& board) {
  if (Installed().hiddenObjectSceneMade) Installed().hiddenObjectSceneMade(board);
}

void PuzzleBoardMade(CBaseBoard& board) {
  if (Installed().puzzleBoardMade) Installed().puzzleBoardMade(board);
}

void HiddenObjectOpened(CHOBoard& board, CDrawableObject& object) {
  if (Installed().hiddenObjectOpened) Installed().hiddenObjectOpened(board, object);
}

void LevelSwitchStarted(CBaseBoard& board) {
  if (Installed().levelSwitchStarted) Installed().levelSwitchStarted(board);
}

std::string HintRouteZone(const std::string& episode, const std::string& hintLevel,
                          const std::string& scene) {
  return Installed().hintRoute ? Installed().hintRoute(episode, hintLevel, scene) : std::string();
}

std::vector<std::string> ScenesToPreload(const std::string& episode) {
  return Installed().scenesToPreload ? Installed().scenesToPreload(episode) : std::vector<std::string>();
}
