// CBaseBoard: what an open close-up draws of the board over itself.
#include "game/scene/boards/CBaseBoard.h"

#include "game/shell/LevelTypes.h"

void CBaseBoard::DrawOverCloseUp(Voro::Graphics* g) {
  DrawSearchHintParticles(g);
  DrawDialogShade(g);
  DrawItemInHand(g);
  if (GetBoardType() == LevelTypeHo) {
    DrawFoundItemFlies(g);
  } else if (GetBoardType() == LevelTypeWalking) {
    DrawInventoryFlyItems(g);
    DrawFlyingImages(g);
    DrawHintParticles(g);
    DrawTaskList(g);
  }
  DrawZoneParticles(g);
}
