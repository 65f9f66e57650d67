/*
 * Fills the board factory with one maker per level type, and each maker builds that type's board
 * class from the level path it is given.
 */
#include "game/scene/boards/SceneBoards.h"

#include "game/scene/boards/CCutSceneBoard.h"
#include "game/scene/boards/CHOBoard.h"
#include "game/scene/boards/CLoadScreen.h"
#include "game/scene/boards/CWalkBoard.h"
#include "game/shell/LevelTypes.h"

namespace {

template <class Board>
void RegisterBoard(int type) {
  // The lambda captures nothing, so it fits the maker slot; each call news a Board from the level
  // path and hands the raw pointer to the caller.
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
