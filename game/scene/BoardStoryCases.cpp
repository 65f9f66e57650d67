/*
 * Keeps one set of board story cases in a function-local static, first filled with callbacks that
 * call the boards' own methods. SetBoardStoryCases swaps a new set in and returns the old one.
 * Each of the four entry points calls its current case only if that case is set.
 */
#include "game/scene/BoardStoryCases.h"

#include "game/scene/CBaseBoard.h"
#include "game/scene/CCutSceneBoard.h"
#include "game/scene/CHOBoard.h"

namespace {

BoardStoryCases TheBoardsOwn() {
  BoardStoryCases cases;
  cases.cutSceneMade = [](CCutSceneBoard& board) { board.ApplyStoryChanges(); };
  cases.hiddenObjectSceneMade = [](CHOBoard& board) { board.ApplyLevelCases(); };
  cases.hiddenObjectOpened = [](CHOBoard& board, CDrawableObject& object) {
    board.ApplyOpenedObjectCases(&object);
  };
  cases.levelSwitchStarted = [](CBaseBoard& board) { board.RedirectAfterRepairedShip(); };
  return cases;
}

BoardStoryCases& Installed() {
  // The static is built on first use, so the boards' own cases are ready before any entry point or
  // installer runs.
  static BoardStoryCases cases = TheBoardsOwn();
  return cases;
}

}  // namespace

BoardStoryCases SetBoardStoryCases(BoardStoryCases cases) {
  // The caller gets back the set that was replaced and can restore it by installing that value
  // again.
  std::swap(Installed(), cases);
  return cases;
}

void CutSceneMade(CCutSceneBoard& board) {
  if (Installed().cutSceneMade) Installed().cutSceneMade(board);
}

void HiddenObjectSceneMade(CHOBoard& board) {
  if (Installed().hiddenObjectSceneMade) Installed().hiddenObjectSceneMade(board);
}

void HiddenObjectOpened(CHOBoard& board, CDrawableObject& object) {
  if (Installed().hiddenObjectOpened) Installed().hiddenObjectOpened(board, object);
}

void LevelSwitchStarted(CBaseBoard& board) {
  if (Installed().levelSwitchStarted) Installed().levelSwitchStarted(board);
}
