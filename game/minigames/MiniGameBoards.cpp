/*
 * Registers a maker with the shell's board factory for each of the twenty-one puzzle board
 * classes. Each maker is keyed by its class's kLevelType through RegisterMiniGameBoard. When a
 * maker is called, it builds and opens its board only while an active player profile exists.
 * Otherwise it logs the level path and returns null.
 */
#include "game/minigames/MiniGameBoards.h"

#include "game/minigames/CAidsAltarBoard.h"
#include "game/minigames/CAidsTempleDoorsBoard.h"
#include "game/minigames/CBowMiniGameBoard.h"
#include "game/minigames/CBuildHorseBoard.h"
#include "game/minigames/CCardsBoard.h"
#include "game/minigames/CCirceDoorsBoard.h"
#include "game/minigames/CDistilleryBoard.h"
#include "game/minigames/CFishingBoard.h"
#include "game/minigames/CFluteMiniGameBoard.h"
#include "game/minigames/CHeliosKeysMinigames.h"
#include "game/minigames/CIdentificationBoard.h"
#include "game/minigames/CKeysBoard.h"
#include "game/minigames/CMirrorsBoard.h"
#include "game/minigames/COpenDoorsBoard.h"
#include "game/minigames/CPuzzleBoard.h"
#include "game/minigames/CRepairBridgeBoard.h"
#include "game/minigames/CRepairFountainBoard.h"
#include "game/minigames/CRepairShipBoard.h"
#include "game/minigames/CTiresiusRoomBoard.h"
#include "game/minigames/CTrianglesMinigameBoard.h"
#include "game/minigames/CUntangleBoard.h"

// One line per board: RegisterMiniGameBoard<TheBoard>();
void RegisterMiniGameBoards() {
  // The registered lambda passes nothing but the level path to MakeMiniGameBoard, so every class
  // listed here has to be constructible from the path alone. A board that needs more constructor
  // arguments cannot be registered through this helper as written.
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
  RegisterMiniGameBoard<COpenDoorsBoard>();
  RegisterMiniGameBoard<CRepairFountainBoard>();
  RegisterMiniGameBoard<CCirceDoorsBoard>();
  RegisterMiniGameBoard<CAidsAltarBoard>();
  RegisterMiniGameBoard<CUntangleBoard>();
  RegisterMiniGameBoard<CBowMiniGameBoard>();
  RegisterMiniGameBoard<CAidsTempleDoorsBoard>();
  RegisterMiniGameBoard<CIdentificationBoard>();
  RegisterMiniGameBoard<CTiresiusRoomBoard>();
}
