/*
 * Asks whether to delete the named player, showing a game text followed by the name in quotes and
 * a question mark, and answers on either button.
 */
#include "game/menus/CDeleteUserDialog.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/ImageFont.h"
#include "game/menus/CUserManagerDialog.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/ProfileManager.h"

namespace {

enum { kYesButton = 1, kNoButton = 2 };

}  // namespace

CDeleteUserDialog::CDeleteUserDialog(Voro::VoroImage* frame, std::wstring playerName)
    : CGameDialog(frame, CGameApp::DialogDeleteUser), playerName(std::move(playerName)) {
  yesButton = MakeButton(kYesButton, 23);
  noButton = MakeButton(kNoButton, 24);
}

void CDeleteUserDialog::Update() { UpdateTransition(); }

void CDeleteUserDialog::Draw(Voro::Graphics* g) {
  DrawFrame(g);
  DrawDialogText(g, GameAppInstance->UpHelpFont, Voro::Rect(20, 51, width - 40, 768),
                 GameAppInstance->GetText(13) + L"\"" + playerName + L"\"?");
}

void CDeleteUserDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Dialog::Resize(newX, newY, newWidth, newHeight);
  // Both buttons are centred horizontally, 26 pixels apart.
  PlaceCentred(yesButton, yesButton->normalImage, y + 148);
  PlaceCentred(noButton, noButton->normalImage, y + 174);
}

// Every button press starts closing; only Yes goes on to delete the named profile and refresh the
// player list when that dialog is open.
void CDeleteUserDialog::ButtonDepress(int buttonId) {
  PlayClick();
  StartClosing();
  if (buttonId != kYesButton) return;
  GameAppInstance->GetProfileManager()->DeleteUser(playerName);
  if (auto* list = dynamic_cast<CUserManagerDialog*>(
          GameAppInstance->GetWidgetManager()->FindDialog(CGameApp::DialogUserManager)))
    list->RefreshList();
}
