#include "game/menus/GameDialogs.h"

#include "game/closeups/CCircTableMinigame.h"
#include "game/closeups/CChestMinigame.h"
#include "game/menus/CCreateUserDialog.h"
#include "game/menus/CDeleteUserDialog.h"
#include "game/menus/CFoundItemDialog.h"
#include "game/menus/CHelpDialog.h"
#include "game/closeups/CIncreaseDialog.h"
#include "game/menus/COptionsDialog.h"
#include "game/menus/CSelectDifficultyDialog.h"
#include "game/menus/CUserManagerDialog.h"
#include "framework/app/WidgetManager.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"

void RegisterGameDialogs() {
  using Args = CGameApp::DialogArgs;
  CGameApp::SetDialogMaker(CGameApp::DialogHelp, [](Voro::VoroImage* frame, const Args& args) {
    return new CHelpDialog(args.textId, args.delay, frame, args.big);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogCloseUp, [](Voro::VoroImage*, const Args& args) {
    return new CIncreaseDialog(args.levelPath, args.flag);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogTableCloseUp, [](Voro::VoroImage*, const Args& args) {
    return new CCircTableMinigame(args.levelPath);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogChestCloseUp, [](Voro::VoroImage*, const Args& args) {
    return new CChestMinigame(args.levelPath);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogFoundItem, [](Voro::VoroImage* frame, const Args& args) {
    return new CFoundItemDialog(frame, args.itemName, args.textId, args.flyToInventory);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogUserManager, [](Voro::VoroImage* frame, const Args&) {
    return new CUserManagerDialog(frame);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogDeleteUser, [](Voro::VoroImage* frame, const Args& args) {
    return new CDeleteUserDialog(frame, args.playerName);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogCreateUser, [](Voro::VoroImage* frame, const Args&) {
    return new CCreateUserDialog(frame);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogOptions, [](Voro::VoroImage* frame, const Args& args) {
    return new COptionsDialog(frame, args.inGame);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogSelectDifficulty,
                           [](Voro::VoroImage* frame, const Args&) {
                             return new CSelectDifficultyDialog(frame);
                           });
}

void CloseCloseUpDialogs(float delay) {
  Voro::WidgetManager* manager = GameAppInstance ? GameAppInstance->GetWidgetManager() : nullptr;
  if (!manager) return;
  if (auto* closeUp = dynamic_cast<CIncreaseDialog*>(manager->FindDialog(CGameApp::DialogCloseUp)))
    closeUp->Close(delay);
  if (auto* chest = dynamic_cast<CChestMinigame*>(manager->FindDialog(CGameApp::DialogChestCloseUp)))
    chest->Close();
}
