// The story steps the shell runs itself: an item entered the inventory, a new board came on
// screen. The scenes' quest seam connects itself here when the story's steps are installed;
// until then the shell tells nobody.
#pragma once

#include "game/shell/ProfileViews.h"

#include <string>

class ShellQuestSteps {
 public:
  virtual ~ShellQuestSteps() = default;
  // board: the one the item was picked up on, or null.
  virtual void OnItemAdded(const std::string& item, BoardOnScreen* board) = 0;
  virtual void OnLevelEntered(BoardOnScreen* board) = 0;
};

// The steps stay connected for the rest of the process (null disconnects them).
void ConnectShellQuestSteps(ShellQuestSteps* steps);
// Null while none are connected.
ShellQuestSteps* ConnectedShellQuestSteps();
