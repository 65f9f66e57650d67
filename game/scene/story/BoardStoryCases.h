// Where the boards hand over to the story: a cut scene or hidden-object scene made, an
// object of a hidden-object scene opened or closed, a switch away from a level started.
// The story installs its cases at start-up; until then the boards run none.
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

// Installs the cases and hands back those they replace.
BoardStoryCases SetBoardStoryCases(BoardStoryCases cases);
// Each runs its installed case; an empty one does nothing.
void CutSceneMade(CCutSceneBoard& board);
void HiddenObjectSceneMade(CHOBoard& board);
void HiddenObjectOpened(CHOBoard& board, CDrawableObject& object);
void LevelSwitchStarted(CBaseBoard& board);
