// What the shell asks of the board on screen. The level loader makes a board through the
// board makers, sizes it, swaps it into the widget manager, asks its kind and hands the next
// level's loops to its level sounds; the cursor widget asks whether the cursor shows over it
// and whether a move of the pointer changes the board.
// The scenes' boards implement it, as they implement the profiles' view of the board.
#pragma once

#include "framework/app/Widget.h"
#include "game/shell/ProfileViews.h"

#include <string>
#include <vector>

class ShellBoard : public Voro::Widget, public BoardOnScreen {
 public:
  // The number of the board's level type (see LevelTypes.h).
  virtual int GetBoardType() = 0;
  // Stops each of the board's level sounds whose path is not among keep, so that an
  // ambient loop the next level shares plays on through the switch.
  virtual void StopLevelSounds(const std::vector<std::string>& keep) = 0;
  // Whether the game's cursor shows over the board now: a cut scene or the main menu
  // may let it fade while they play on their own.
  virtual bool IsCursorShown() = 0;
  // Whether something the board draws shows where the pointer is now (a hover, a label at
  // the pointer, something carried): then a move of the pointer draws the board again.
  // Boards that do not know better say yes.
  virtual bool FollowsPointer() { return true; }
};
