// The puzzle boards the level loader can make, by level type: one line per board in
// RegisterMiniGameBoards.
#pragma once

#include "engine/KLog.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/LevelTypes.h"

#include <string>

// Gives the shell's board factory a maker for every puzzle board built.
void RegisterMiniGameBoards();

// The board of a level, built and opened; null without a chosen player, whom every board
// reads and writes (a level picked with F5 can come first): the board on screen stays.
template <class Board, class... Args>
ShellBoard* MakeMiniGameBoard(const std::string& path, Args... args) {
  if (!GameAppInstance || !GameAppInstance->GetActiveProfile()) {
    engineLog("Puzzle %s: no player is chosen", path.c_str());
    return nullptr;
  }
  auto* board = new Board(path, args...);
  board->Open();
  return board;
}

// Board::kLevelType names the kind of level it is the board of.
template <class Board>
void RegisterMiniGameBoard() {
  SetBoardMaker(Board::kLevelType, [](const std::string& path) { return MakeMiniGameBoard<Board>(path); });
}
