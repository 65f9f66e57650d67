/*
 * Registers a maker for each menu dialog kind with CGameApp, after the close-ups register their
 * own. Each maker gets the frame image and the request's arguments, returns a new dialog, and
 * reads only the arguments that dialog kind needs.
 */
#include "game/menus/GameDialogs.h"

#include "game/closeups/CloseUpDialogs.h"
#include "game/menus/CCreateUserDialog.h"
#include "game/menus/CDeleteUserDialog.h"
#include "game/menus/CFoundItemDialog.h"
#include "game/menus/CHelpDialog.h"
#include "game/menus/COptionsDialog.h"
#include "game/menus/CSelectDifficultyDialog.h"
#include "game/menus/CUserManagerDialog.h"
#include "game/shell/CGameApp.h"

void RegisterGameDialogs() {
  RegisterCloseUpDialogs();
  using Args = CGameApp::DialogArgs;
  CGameApp::SetDialogMaker(CGameApp::DialogHelp, [](Voro::VoroImage* frame, const Args& args) {
    // A help request that carries its own text is built from that text; with empty text, textId is
    // used instead.
    if (!args.text.empty()) return new CHelpDialog(args.text, args.delay, frame, args.big);
    return new CHelpDialog(args.textId, args.delay, frame, args.big);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogFoundItem, [](Voro::VoroImage* frame, const Args& args) {
    // The found-item dialog takes the item name, the text id and flyToInventory from the request.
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
    // Of all the dialogs, only the options dialog reads inGame.
    return new COptionsDialog(frame, args.inGame);
  });
  CGameApp::SetDialogMaker(CGameApp::DialogSelectDifficulty,
                           [](Voro::VoroImage* frame, const Args&) {
                             return new CSelectDifficultyDialog(frame);
                           });
}
