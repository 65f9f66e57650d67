#include "game/minigames/MiniGameBoards.h"

// One line per board: RegisterMiniGameBoard<TheBoard>();
void RegisterMiniGameBoards() {}
