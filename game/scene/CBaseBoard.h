// The board on screen: the widget that shows one level. Only what the shell asks of every
// board is declared here; the boards themselves live with the scenes, menus and puzzles.
#pragma once

#include "framework/app/Widget.h"
#include "game/shell/ProfileViews.h"

#include <string>
#include <vector>

class CBaseBoard : public Voro::Widget, public BoardOnScreen {
 public:
  // The number of the board's level type (see LevelTypes.h).
  virtual int GetBoardType() = 0;
  // Stops each of the board's level sounds whose path is not among keep, so that an
  // ambient loop the next level shares plays on through the switch.
  virtual void StopLevelSounds(const std::vector<std::string>& keep) = 0;
  // Asks for a switch to that level, after the delay in seconds when it is above 0.
  virtual void GoToLevel(const std::string& path, float delay) = 0;
  // Whether the game's cursor shows over the board now: a cut scene or the main menu
  // may let it fade while they play on their own.
  virtual bool IsCursorShown() { return true; }
};
