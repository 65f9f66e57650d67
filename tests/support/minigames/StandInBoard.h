// A puzzle board that is the frame alone, for any row of the board table: nothing to play,
// passed by its skip button or the developer key. It stands in for boards not built and
// lets a test put a puzzle on a small level of its own.
#pragma once

#include "game/minigames/CMiniGameBoard.h"

#include <string>

namespace test {

class StandInBoard : public CMiniGameBoard {
 public:
  StandInBoard(const std::string& path, int type) : CMiniGameBoard(path, type) {}

  // Levels of that type are made as stand-ins from now on (until the test clears the makers).
  static void Register(int type);
};

}  // namespace test
