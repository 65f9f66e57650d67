/*
 * Difficulty choice between two image buttons. UpdateTransition drives the fade, Draw draws the
 * frame, and DrawOverlay writes the question and the button labels. Either button closes the
 * dialog and stores the choice on the active player. The main menu's pending Play then runs again
 * once no dialog is open.
 */
#include "game/menus/CSelectDifficultyDialog.h"

#include "framework/graphics/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/UserProfile.h"

namespace {

enum { kCasualButton = 1, kAdvancedButton = 2 };
constexpr const char* kImageFolder = "images/interface/dialogs/select_difficulty/";
constexpr int kLabelInset = 35;

}  // namespace

CSelectDifficultyDialog::CSelectDifficultyDialog(Voro::VoroImage* frame)
    : CGameDialog(frame, CGameApp::DialogSelectDifficulty) {
  casualButton = MakeChoice(kCasualButton, std::string(kImageFolder) + "button_casual");
  advancedButton = MakeChoice(kAdvancedButton, std::string(kImageFolder) + "button_advanced");
}

CMyButton* CSelectDifficultyDialog::MakeChoice(int buttonId, const std::string& imagePath) {
  // No label: DrawChoiceLabel writes the button's text over the image.
  CMyButton* button = MakeButton(buttonId, -1);
  button->normalImage = GameAppInstance->GetImage(imagePath, true, true, true);
  button->overImage = GameAppInstance->GetImage(imagePath + "_over", true, true, true);
  button->downImage = GameAppInstance->GetImage(imagePath + "_clicked", true, true, true);
  button->labelOffsetY = 0;
  return button;
}

void CSelectDifficultyDialog::Update() { UpdateTransition(); }

void CSelectDifficultyDialog::Draw(Voro::Graphics* g) {
  // Queued on every frame so that DrawOverlay writes the texts.
  QueueOverlay(0);
  // Controls also follow the alpha here, not only in UpdateTransition.
  FadeControls();
  g->SetColorizeImages(true);
  g->SetColor(FadedWhite());
  g->DrawImage(componentImage, 0, 0);
  g->SetColorizeImages(false);
}

void CSelectDifficultyDialog::DrawOverlay(Voro::Graphics* g) {
  DrawDialogText(g, GameAppInstance->UpHelpFont, Voro::Rect(30, 50, width - 60, 768),
                 GameAppInstance->GetText(38));
  // Each label is centred with the height it took on the previous frame, so its position settles
  // one frame after the text changes.
  casualLabelHeight = DrawChoiceLabel(g, casualButton, 36, casualLabelHeight);
  advancedLabelHeight = DrawChoiceLabel(g, advancedButton, 37, advancedLabelHeight);
}

int CSelectDifficultyDialog::DrawChoiceLabel(Voro::Graphics* g, CMyButton* button, int textId,
                                             int lastHeight) {
  // While hovered, the label moves one pixel up and left.
  const int hover = button->isOver ? 1 : 0;
  // Example: a button 100 below the dialog's top and 140 tall, with a last height of 44, gives a
  // top of 100 + 70 - 22 = 148.
  const Voro::Rect rect(button->x - x + kLabelInset - hover,
                        button->y - y + button->height / 2 - lastHeight / 2 - hover,
                        button->width - 2 * kLabelInset, 768);
  Voro::Font* font = GameAppInstance->SelectDifficultyFont;
  // Without the font the old height is kept.
  if (!font) return lastHeight;
  return DrawDialogText(g, font, rect, GameAppInstance->GetText(textId));
}

void CSelectDifficultyDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Dialog::Resize(newX, newY, newWidth, newHeight);
  PlaceCentred(casualButton, casualButton->normalImage, y + 100);
  PlaceCentred(advancedButton, advancedButton->normalImage, y + 280);
}

void CSelectDifficultyDialog::ButtonDepress(int buttonId) {
  PlayClick();
  UserProfile* player = GameAppInstance->GetActiveProfile();
  StartClosing();
  // Any button other than the advanced one stores casual. Without an active player the dialog only
  // closes.
  if (player) player->SetDifficulty(buttonId == kAdvancedButton ? "advanced" : "casual");
}
