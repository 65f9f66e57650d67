// CBaseBoard: help dialogs and the dialogs a board opens.
#include "game/scene/boards/CBaseBoard.h"

#include "game/scene/boards/PlaceholderDialog.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"

namespace {

constexpr const char* kCloseUpFrame = "images/interface/dialogs/increase/over";
// The board's dialogs sit a little above the screen's centre.
constexpr float kBoardDialogLift = -6;

// A dialog that has no maker yet opens as a placeholder, so that gates and shades work.
Voro::Dialog* OpenBoardDialog(int number, const char* frame, float dx, float dy,
                              const CGameApp::DialogArgs& args) {
  return GameAppInstance->OpenGameDialog(
      number, frame, dx, dy, args, false,
      [number](Voro::VoroImage* image, const CGameApp::DialogArgs&) -> Voro::Dialog* {
        return new PlaceholderDialog(image, number);
      });
}

}  // namespace

Voro::Dialog* CBaseBoard::ShowHelpDialog(int textId, float delay, float dx, float dy, bool big) {
  if (delay > 0) {
    pendingHelpDialog.reset(new PendingHelpDialog{textId, big, dx, dy, delay});
    return nullptr;
  }
  CGameApp::DialogArgs args;
  args.textId = textId;
  args.delay = delay;
  args.big = big;
  return OpenBoardDialog(CGameApp::DialogHelp,
                         big ? "images/interface/dialogs/help/help_big"
                             : "images/interface/dialogs/help/help",
                         dx, dy, args);
}

// The update holds the countdown while a found-item, options or help dialog is open.
void CBaseBoard::UpdatePendingHelpDialog() {
  if (!pendingHelpDialog) return;
  pendingHelpDialog->delay -= FixedUpdateStep;
  if (pendingHelpDialog->delay > 0) return;
  const PendingHelpDialog due = *pendingHelpDialog;
  pendingHelpDialog.reset();
  ShowHelpDialog(due.textId, 0, due.dx, due.dy, due.big);
}

void CBaseBoard::ShowFoundItemDialog(const std::string& itemName, int textId, bool flyToInventory) {
  GameAppInstance->ShowFoundItemDialog(itemName, textId, flyToInventory);
}

Voro::Dialog* CBaseBoard::OpenIncreaseDialog(const std::string& closeUpLevel, bool flag) {
  CGameApp::DialogArgs args;
  args.levelPath = closeUpLevel;
  args.flag = flag;
  return OpenBoardDialog(CGameApp::DialogCloseUp, kCloseUpFrame, 0, kBoardDialogLift, args);
}

Voro::Dialog* CBaseBoard::OpenChestMinigame(const std::string& closeUpLevel) {
  CGameApp::DialogArgs args;
  args.levelPath = closeUpLevel;
  return OpenBoardDialog(CGameApp::DialogChestCloseUp, kCloseUpFrame, 0, kBoardDialogLift, args);
}

Voro::Dialog* CBaseBoard::OpenCircTableMinigame(const std::string& closeUpLevel) {
  CGameApp::DialogArgs args;
  args.levelPath = closeUpLevel;
  return OpenBoardDialog(CGameApp::DialogTableCloseUp, kCloseUpFrame, 0, kBoardDialogLift, args);
}
