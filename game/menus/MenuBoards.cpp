/*
 * Registers, for each of the two menu level types, a maker that builds its board from the level
 * path.
 */
#include "game/menus/MenuBoards.h"

#include "game/menus/CMainMenu.h"
#include "game/menus/CSplashSceensBoard.h"
#include "game/shell/LevelTypes.h"

void RegisterMenuBoards() {
  SetBoardMaker(LevelTypeMainMenu, [](const std::string& path) { return new CMainMenu(path); });
  SetBoardMaker(LevelTypeSplashScreens,
                [](const std::string& path) { return new CSplashSceensBoard(path); });
}
