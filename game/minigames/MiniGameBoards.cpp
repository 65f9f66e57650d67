#include "game/minigames/MiniGameBoards.h"

#include "game/minigames/CBuildHorseBoard.h"
#include "game/minigames/CCardsBoard.h"
#include "game/minigames/CDistilleryBoard.h"
#include "game/minigames/CFishingBoard.h"
#include "game/minigames/CFluteMiniGameBoard.h"
#include "game/minigames/CHeliosKeysMinigames.h"
#include "game/minigames/CKeysBoard.h"
#include "game/minigames/CMirrorsBoard.h"
#include "game/minigames/CPuzzleBoard.h"
#include "game/minigames/CRepairBridgeBoard.h"
#include "game/minigames/CRepairShipBoard.h"
#include "game/minigames/CTrianglesMinigameBoard.h"

// One line per board: RegisterMiniGameBoard<TheBoard>();
void RegisterMiniGameBoards() {
  RegisterMiniGameBoard<CHeliosKeysMinigames>();
  RegisterMiniGameBoard<CMirrorsBoard>();
  RegisterMiniGameBoard<CPuzzleBoard>();
  RegisterMiniGameBoard<CBuildHorseBoard>();
  RegisterMiniGameBoard<CCardsBoard>();
  RegisterMiniGameBoard<CRepairBridgeBoard>();
  RegisterMiniGameBoard<CFluteMiniGameBoard>();
  RegisterMiniGameBoard<CFishingBoard>();
  RegisterMiniGameBoard<CRepairShipBoard>();
  RegisterMiniGameBoard<CDistilleryBoard>();
  RegisterMiniGameBoard<CTrianglesMinigameBoard>();
  RegisterMiniGameBoard<CKeysBoard>();
}
