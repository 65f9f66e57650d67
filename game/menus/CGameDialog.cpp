/*
 * Base of the game's small dialogs. It owns every control passed to Own and adds or removes them
 * together with itself in the widget manager. It runs one fade from transitionTime:
 * UpdateTransition ramps alpha up, StartClosing resets the clock so the same ramp runs backwards,
 * and the end of that fade-out asks the manager to close the dialog. Controls follow the dialog's
 * alpha through pointers to their own opacity fields, and they take the mouse only outside a
 * transition.
 */
#include "game/menus/CGameDialog.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameText.h"
#include "game/shell/GameWidgets.h"
#include "game/shell/SharedNames.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kButtonImage = "images/interface/dialogs/found_item/button_ok";
constexpr const char* kButtonOverImage = "images/interface/dialogs/found_item/button_ok_over";
constexpr float kButtonLabelOffsetY = -3.0f;

}  // namespace

CGameDialog::CGameDialog(Voro::VoroImage* frame, int number)
    : Dialog(frame, nullptr, number, true, L"", L"", L"", -1) {}

// Every control given to Own is deleted here, so a subclass must never delete its control pointers
// itself.
CGameDialog::~CGameDialog() {
  for (const Control& control : controls) delete control.widget;
}

void CGameDialog::AddedToManager(Voro::WidgetManager* newManager) {
  Dialog::AddedToManager(newManager);
  for (const Control& control : controls) newManager->AddWidget(control.widget);
}

void CGameDialog::RemovedFromManager(Voro::WidgetManager* oldManager) {
  Dialog::RemovedFromManager(oldManager);
  for (const Control& control : controls) oldManager->RemoveWidget(control.widget);
}

void CGameDialog::ButtonMouseEnter(int) {
  GameAppInstance->PlayGameSound(SharedNames::ButtonEnterSound, false, 100, false);
}

void CGameDialog::PlayClick() { GameAppInstance->PlayGameSound(SharedNames::ButtonClickSound, false, 100, false); }

CMyButton* CGameDialog::MakeButton(int buttonId, int labelTextId) {
  auto* button = new CMyButton(buttonId, this);
  button->normalImage = GameAppInstance->GetImage(kButtonImage, true, true, true);
  button->overImage = GameAppInstance->GetImage(kButtonOverImage, true, true, true);
  // There is no separate pressed image, so a pressed button looks hovered.
  button->downImage = button->overImage;
  button->Resize(0, 0, button->normalImage->GetWidth(), button->normalImage->GetHeight());
  button->SetLabelFont(GameAppInstance->DialogsButtonsFont);
  button->SetColor(Voro::ButtonWidget::COLOR_LABEL, Voro::Color(255, 255, 255));
  button->labelOffsetY = kButtonLabelOffsetY;
  button->doFinger = false;
  if (labelTextId != -1) button->label = GameAppInstance->GetText(labelTextId);
  // From here on the button's alpha is tied to the dialog's fade.
  return Own(button, &button->alpha);
}

// Coordinates are the manager's, with x as the dialog's left edge, and a null image gives a
// zero-sized control at the centre. Example: x 100, width 400 and an image 120 wide give a left
// edge of 100 + 200 - 60 = 240.
void CGameDialog::PlaceCentred(Voro::Widget* control, Voro::VoroImage* image, int top) {
  const int imageWidth = image ? image->GetWidth() : 0;
  const int imageHeight = image ? image->GetHeight() : 0;
  control->Resize(x + width / 2 - imageWidth / 2, top, imageWidth, imageHeight);
}

void CGameDialog::StartClosing() {
  closing = true;
  // The restarted clock turns IsFullyOpen false, so the controls lose the mouse on the next
  // UpdateTransition.
  transitionTime = 0;
}

bool CGameDialog::IsWindowActive() { return GameAppInstance->IsWindowActive(); }

void CGameDialog::UpdateTransition() {
  bool takeMouse = true;
  if (transitionTime < DialogTransitionTime) {
    // share uses the time before this step, so the first update of an opening gives alpha 0.
    // Halfway through a closing, share 0.5 gives alpha 0.5.
    const float share = transitionTime / DialogTransitionTime;
    alpha = closing ? 1 - share : share;
    transitionTime += FixedUpdateStep;
    takeMouse = false;
    // Only a finished fade-out removes the dialog; a finished fade-in just takes the else branch
    // from the next update on.
    if (transitionTime >= DialogTransitionTime && closing && manager)
      manager->CloseDialogWidget(this);
  } else {
    alpha = 1;
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  ShowControls(takeMouse);
}

void CGameDialog::ShowControls(bool takeMouse) {
  FadeControls();
  for (const Control& control : controls) control.widget->mouseVisible = takeMouse;
}

void CGameDialog::FadeControls() {
  for (const Control& control : controls) {
    if (control.alpha) *control.alpha = alpha;
  }
}

Voro::Color CGameDialog::FadedWhite() const {
  // Example: alpha 0.5 gives 127.5, which rounds to 128.
  return Voro::Color(255, 255, 255, int(std::lround(alpha * 255)));
}

void CGameDialog::DrawFrame(Voro::Graphics* g) {
  // Images are colorized only while faded, but colorizing is switched off afterwards in both
  // cases, so later drawing is never tinted.
  const bool faded = alpha != 1.0f;
  if (faded) {
    g->SetColorizeImages(true);
    g->SetColor(FadedWhite());
  }
  g->SetSmoothing(false);
  g->DrawImage(componentImage, 0, 0);
  g->SetColorizeImages(false);
}

int CGameDialog::DrawDialogText(Voro::Graphics* g, Voro::Font* font, const Voro::Rect& rect,
                                const std::wstring& text, int lineSpacing) {
  if (!font) return 0;
  g->SetColor(FadedWhite());
  int widest = 0;
  // widest is filled in and then dropped. The answer is the wrapped text's height, which
  // CSelectDifficultyDialog feeds back to centre its labels.
  return DrawWordWrappedText(font, g, rect, text, lineSpacing, 0, &widest, -1, nullptr);
}
