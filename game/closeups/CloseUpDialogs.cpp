/*
 * Registers one maker per close-up dialog kind with the application, each building its dialog from
 * the arguments' level path, and closes whichever plain or chest close-up the widget manager
 * holds.
 */
#include "game/closeups/CloseUpDialogs.h"

#include "framework/app/WidgetManager.h"
#include "game/closeups/CChestMinigame.h"
#include "game/closeups/CCircTableMinigame.h"
#include "game/closeups/CIncreaseDialog.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"

void RegisterCloseUpDialogs() {
  using Args = CGameApp::DialogArgs;
  // Only the plain close-up also takes the arguments' flag, as fromHiddenObjectBoard; none of the
  // makers uses the frame image.
  CGameApp::SetDialogMaker(CGameApp::DialogCloseUp, [](Voro::VoroImage*, const Args& args) {
    return new CIncreaseDialog(args.levelPath, args.flag);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogTableCloseUp, [](Voro::VoroImage*, const Args& args) {
    return new CCircTableMinigame(args.levelPath);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogChestCloseUp, [](Voro::VoroImage*, const Args& args) {
    return new CChestMinigame(args.levelPath);
  });
}

void CloseCloseUpDialogs(float delay) {
  Voro::WidgetManager* manager = GameAppInstance ? GameAppInstance->GetWidgetManager() : nullptr;
  if (!manager) return;
  // The cast gives null when no such dialog is found, so each close is skipped on its own; the
  // chest's Close takes no delay.
  if (auto* closeUp = dynamic_cast<CIncreaseDialog*>(manager->FindDialog(CGameApp::DialogCloseUp)))
    closeUp->Close(delay);
  if (auto* chest = dynamic_cast<CChestMinigame*>(manager->FindDialog(CGameApp::DialogChestCloseUp)))
    chest->Close();
}
