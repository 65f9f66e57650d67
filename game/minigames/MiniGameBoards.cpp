#include "game/minigames/MiniGameBoards.h"

#include "game/minigames/CHeliosKeysMinigames.h"

// One line per board: RegisterMiniGameBoard<TheBoard>();
void RegisterMiniGameBoards() {
  RegisterMiniGameBoard<CHeliosKeysMinigames>();
}
