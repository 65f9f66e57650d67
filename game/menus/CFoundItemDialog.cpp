/*
 * Shows a found item: its icon from the item-icon folder, an optional text and one OK button,
 * fading in and out on its own transition timer. OK, or a click once the dialog is fully open,
 * starts the fade-out and, when asked, sends the icon flying to the current board's inventory.
 * Update removes the dialog once the closing fade ends.
 */
#include "game/menus/CFoundItemDialog.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/VoroImage.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameText.h"
#include "game/shell/GameWidgets.h"

namespace {

constexpr int kOkButton = 1;
constexpr int kIconX = 54;
constexpr int kIconY = 37;
constexpr int kButtonFromBottom = 38;
// The icon's flight starts at this height whatever the dialog's size.
constexpr float kFlightStartY = 384.0f;
constexpr int kTextLineSpacing = 24;

}  // namespace

CFoundItemDialog::CFoundItemDialog(Voro::VoroImage* frame, std::string itemName, int textId,
                                   bool flyToInventory)
    : CGameDialog(frame, CGameApp::DialogFoundItem),
      itemName(std::move(itemName)),
      icon(GameAppInstance->GetImage("images/interface/items_icons/" + this->itemName, true, true,
                                     true)),
      flyToInventory(flyToInventory),
      text(textId == -1 ? std::wstring() : GameAppInstance->GetText(textId)) {
  okButton = MakeButton(kOkButton, 34);
}

void CFoundItemDialog::Update() {
  Dialog::Update();
  MarkDirty();
  // The timer advances only while the window is active, so the fade pauses otherwise, and it stops
  // at DialogTransitionTime.
  if (!IsWindowActive() || transitionTime >= DialogTransitionTime) return;
  transitionTime += FixedUpdateStep;
  if (transitionTime >= DialogTransitionTime && closing && manager)
    manager->CloseDialogWidget(this);
}

void CFoundItemDialog::Draw(Voro::Graphics* g) {
  const bool fading = transitionTime < DialogTransitionTime;
  int shade = 255;
  if (fading) {
    // Shade rises from 0 to 255 over the transition and is reversed while closing: halfway through
    // gives 127 when opening and 128 when closing.
    shade = int(transitionTime * 255 / DialogTransitionTime);
    if (closing) shade = 255 - shade;
  }
  alpha = shade / 255.0f;
  ShowControls(!fading);
  g->SetSmoothing(false);
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, shade));
  g->DrawImage(componentImage, 0, 0);
  g->DrawImage(icon, kIconX, kIconY);
  if (!text.empty())
    DrawDialogText(g, GameAppInstance->FoundItemsFont, Voro::Rect(180, 50, 325, 768), text,
                   kTextLineSpacing);
  g->SetColorizeImages(false);
}

void CFoundItemDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Dialog::Resize(newX, newY, newWidth, newHeight);
  PlaceCentred(okButton, okButton->normalImage, y + height - kButtonFromBottom);
}

void CFoundItemDialog::MouseDownButton(int, int, int, int) {
  // A click anywhere on the dialog counts as OK, but only once it is fully open and not already
  // closing.
  if (!closing && IsFullyOpen()) ButtonDepress(kOkButton);
}

void CFoundItemDialog::ButtonDepress(int buttonId) {
  PlayClick();
  if (buttonId != kOkButton) return;
  StartClosing();
  CBaseBoard* board = CurrentBoard();
  // The flight starts at the icon's horizontal centre on screen, at a fixed height; without a
  // board or icon the dialog just closes.
  if (flyToInventory && board && icon) {
    board->FlyImageToInventory(icon, x + kIconX + icon->GetWidth() * 0.5f, kFlightStartY, 0.0f,
                               true, true);
  }
}
