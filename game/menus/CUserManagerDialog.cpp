/*
 * Builds the player-list dialog: three buttons, a list fed from the profile manager, and a scroll
 * bar drawn as one thumb image. The list and the bar are each handed to Own together with their
 * opacity field, and the bar is attached to the list. The dialog is its own listener: it passes
 * scroll positions on to the list and turns single clicks into a selection. RefreshList runs each
 * time the dialog is added to a manager, so the list shows the players as they are then.
 */
#include "game/menus/CUserManagerDialog.h"

#include "framework/graphics/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/UserProfile.h"

#include <algorithm>

namespace {

enum { kSelectButton = 1, kNewButton = 2, kDeleteButton = 3 };
constexpr int kListId = 1;
constexpr int kScrollbarId = 1;
// Lines shown above the active player when the list opens.
constexpr int kLinesAboveActive = 4;

}  // namespace

// ---- CScrollbarWidget ----

CScrollbarWidget::CScrollbarWidget(int barId, Voro::ScrollListener* scrollListener,
                                   Voro::VoroImage* thumb)
    : ScrollbarWidget(barId, scrollListener), thumbImage(thumb) {}

// Without an image the thumb has no size, and Draw draws nothing.
int CScrollbarWidget::GetThumbSize() { return thumbImage ? thumbImage->GetHeight() : 0; }

void CScrollbarWidget::Draw(Voro::Graphics* g) {
  if (!thumbImage) return;
  // Colourising is switched on only for a partly faded thumb and switched off again afterwards, so
  // later drawing keeps plain colours.
  const bool faded = alpha != 1.0f;
  if (faded) {
    g->SetColorizeImages(true);
    g->SetColor(Voro::Color(255, 255, 255, int(alpha * 255)));
  }
  g->DrawImageStretched(thumbImage, 0, GetThumbPosition(), thumbImage->GetWidth(),
                        thumbImage->GetHeight());
  if (faded) g->SetColorizeImages(false);
}

// ---- CUserManagerDialog ----

CUserManagerDialog::CUserManagerDialog(Voro::VoroImage* frame)
    : CGameDialog(frame, CGameApp::DialogUserManager) {
  selectButton = MakeButton(kSelectButton, 27);
  newButton = MakeButton(kNewButton, 20);
  deleteButton = MakeButton(kDeleteButton, 21);
  playerList = new CMyListWidget(kListId, GameAppInstance->UserListFont, this);
  Own(playerList, &playerList->opacity);
  playerList->SetColor(Voro::ListWidget::COLOR_TEXT, Voro::Color(255, 255, 255));
  playerList->justification = 1;
  playerList->selectionImage =
      GameAppInstance->GetImage("images/interface/user_manager/select_line", true, true, true);
  scrollbar = new CScrollbarWidget(
      kScrollbarId, this,
      GameAppInstance->GetImage("images/interface/user_manager/slider", true, true, true));
  Own(scrollbar, &scrollbar->alpha);
  playerList->scrollbar = scrollbar;
}

void CUserManagerDialog::AddedToManager(Voro::WidgetManager* newManager) {
  CGameDialog::AddedToManager(newManager);
  RefreshList();
}

void CUserManagerDialog::RefreshList() {
  playerList->RemoveAll();
  ProfileManager* profiles = GameAppInstance->GetProfileManager();
  for (int index = 0; index < profiles->GetUserCount(); ++index)
    playerList->AddLine(profiles->GetUser(index)->GetName(), true);
  const int active = playerList->GetLineIdx(profiles->GetActiveUserName());
  playerList->SetSelect(active);
  scrollbar->SetValue(std::max(active - kLinesAboveActive, 0));
}

void CUserManagerDialog::Update() {
  Dialog::Update();
  MarkDirty();
  if (IsWindowActive()) UpdateTransition();
}

void CUserManagerDialog::Draw(Voro::Graphics* g) { DrawFrame(g); }

void CUserManagerDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Dialog::Resize(newX, newY, newWidth, newHeight);
  // The buttons are placed up from the dialog's bottom edge, 94, 66 and 37 pixels above it, so
  // they follow a resized frame.
  PlaceCentred(selectButton, selectButton->normalImage, y + height - 94);
  PlaceCentred(newButton, newButton->normalImage, y + height - 66);
  PlaceCentred(deleteButton, deleteButton->normalImage, y + height - 37);
  playerList->Resize(x + 26, y + 66, 206, 168);
  // The bar is as wide as its thumb image, and zero wide without one.
  const int thumbWidth = scrollbar->thumbImage ? scrollbar->thumbImage->GetWidth() : 0;
  scrollbar->Resize(x + width - 42, y + 69, thumbWidth, 161);
}

void CUserManagerDialog::ButtonDepress(int buttonId) {
  PlayClick();
  // A selection of -1 means no line is chosen: select then only closes the dialog, and delete does
  // nothing.
  const int selected = playerList->selection;
  switch (buttonId) {
    case kSelectButton:
      if (selected != -1)
        GameAppInstance->GetProfileManager()->SelectUser(playerList->GetStringAt(selected));
      StartClosing();
      break;
    case kNewButton:
      GameAppInstance->ShowCreateUserDialog();
      break;
    case kDeleteButton:
      if (selected != -1) GameAppInstance->ShowDeleteUserDialog(playerList->GetStringAt(selected));
      break;
  }
}

// Double clicks are ignored; only a single click moves the selection.
void CUserManagerDialog::ListClicked(int, int line, int clicks) {
  if (clicks == 1) playerList->SetSelect(line);
}

void CUserManagerDialog::ScrollPosition(int barId, double position) {
  playerList->ScrollPosition(barId, position);
}
