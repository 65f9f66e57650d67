// Where the boards hand over to the story: a cut scene, hidden-object scene or puzzle board
// made, an object of a hidden-object scene opened or closed, a switch away from a level started;
// and what they ask of it: the walking hints' way between the scenes and the scenes the
// episode loading screen reads ahead. The story installs its cases at start-up; until then
// the boards run none and the story knows no way and no scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CBaseBoard;
class CCutSceneBoard;
class CDrawableObject;
class CHOBoard;

struct BoardStoryCases {
  // A cut scene is made, once its scene and phrases are read.
  std::function<void(CCutSceneBoard& board)> cutSceneMade;
  // A hidden-object board is made, once its scene, list and saved state are in place.
  std::function<void(CHOBoard& board)> hiddenObjectSceneMade;
  // A puzzle board is made, once its level is read; what the story changes on entering the
  // puzzle is its case, not the board's.
  std::function<void(CBaseBoard& board)> puzzleBoardMade;
  // An object of a hidden-object board starts opening or closing.
  std::function<void(CHOBoard& board, CDrawableObject& object)> hiddenObjectOpened;
  // A switch away from the board has started; the case may send it elsewhere
  // (CBaseBoard::RedirectSwitch).
  std::function<void(CBaseBoard& board)> levelSwitchStarted;
  // The zone of the scene to click next on the way to the hint's level; empty for none.
  std::function<std::string(const std::string& episode, const std::string& hintLevel,
                            const std::string& scene)>
      hintRoute;
  // The scene files the loading screen of the episode reads ahead, in order.
  std::function<std::vector<std::string>(const std::string& episode)> scenesToPreload;
};

// Installs the cases and hands back those they replace.
BoardStoryCases SetBoardStoryCases(BoardStoryCases cases);
// Each runs its installed case; an empty one does nothing.
void CutSceneMade(CCutSceneBoard& board);
void HiddenObjectSceneMade(CHOBoard& board);
void PuzzleBoardMade(CBaseBoard& board);
void HiddenObjectOpened(CHOBoard& board, CDrawableObject& object);
void LevelSwitchStarted(CBaseBoard& board);
// The installed answers; empty ones without a case.
std::string HintRouteZone(const std::string& episode, const std::string& hintLevel,
                          const std::string& scene);
std::vector<std::string> ScenesToPreload(const std::string& episode);
