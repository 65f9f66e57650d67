/*
 * Registers a maker for five level types. Each maker heap-allocates the matching board class from
 * the level path and hands the raw pointer to whoever calls it.
 */
#include "game/scene/SceneBoards.h"

#include "game/scene/CCutSceneBoard.h"
#include "game/scene/CHOBoard.h"
#include "game/scene/CLoadScreen.h"
#include "game/scene/CWalkBoard.h"
#include "game/shell/LevelTypes.h"

namespace {

template <class Board>
void RegisterBoard(int type) {
  // The lambda captures nothing, so each board class gets one stateless maker that only forwards
  // the path to its constructor.
  SetBoardMaker(type, [](const std::string& path) -> CBaseBoard* { return new Board(path); });
}

}  // namespace

void RegisterSceneBoards() {
  RegisterBoard<CLoadScreen>(LevelTypeLoadScreen);
  RegisterBoard<CEpisodeLoadScreen>(LevelTypeEpisodeLoadScreen);
  RegisterBoard<CCutSceneBoard>(LevelTypeCutScene);
  // Also the board of a level whose file cannot be read.
  RegisterBoard<CHOBoard>(LevelTypeHo);
  RegisterBoard<CWalkBoard>(LevelTypeWalking);
}
