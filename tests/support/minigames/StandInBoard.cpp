#include "tests/support/minigames/StandInBoard.h"

#include "game/minigames/MiniGameBoards.h"

namespace test {

// Registers a maker that builds a StandInBoard through MakeMiniGameBoard for this level type.
void StandInBoard::Register(int type) {
  SetBoardMaker(type, [type](const std::string& path) { return MakeMiniGameBoard<StandInBoard>(path, type); });
}

}  // namespace test
