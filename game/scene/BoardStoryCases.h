// The story's cases that still run inside the boards: what particular cut scenes change when
// they start, what particular hidden-object scenes set up when they are made and what
// opening one of their objects shows, and the dialog scene that follows the repaired ship.
// Until the quest library installs its own, the boards' own cases answer.
#pragma once

#include <functional>

class CBaseBoard;
class CCutSceneBoard;
class CDrawableObject;
class CHOBoard;

struct BoardStoryCases {
  // A cut scene is made, once its scene and phrases are read.
  std::function<void(CCutSceneBoard& board)> cutSceneMade;
  // A hidden-object board is made, once its scene, list and saved state are in place.
  std::function<void(CHOBoard& board)> hiddenObjectSceneMade;
  // An object of a hidden-object board starts opening or closing.
  std::function<void(CHOBoard& board, CDrawableObject& object)> hiddenObjectOpened;
  // A switch away from the board has started; the case may send it elsewhere
  // (CBaseBoard::RedirectSwitch).
  std::function<void(CBaseBoard& board)> levelSwitchStarted;
};

// Installs the cases and hands back those they replace: the boards' own until the story
// installs others.
BoardStoryCases SetBoardStoryCases(BoardStoryCases cases);
// Each runs its installed case; an empty one does nothing.
void CutSceneMade(CCutSceneBoard& board);
void HiddenObjectSceneMade(CHOBoard& board);
void HiddenObjectOpened(CHOBoard& board, CDrawableObject& object);
void LevelSwitchStarted(CBaseBoard& board);
