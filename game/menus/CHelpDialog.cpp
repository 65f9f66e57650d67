/*
 * Help window that runs its own clock instead of UpdateTransition. Once startDelay runs out,
 * transitionTime counts up while Draw renders the open look into the snapshot and lets the
 * snapshot draw the transition. Once open, it draws the frame and text directly. StartClosing
 * resets the clock, and the same count then ends with the manager closing the dialog.
 */
#include "game/menus/CHelpDialog.h"

#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameText.h"
#include "game/shell/GameWidgets.h"

namespace {

constexpr int kOkLabelText = 33;
constexpr int kButtonFromBottom = 38;
constexpr int kLineHeight = 22;

// Where the body text sits in each frame, and how much narrower than the dialog it is.
struct TextLayout {
  int x, y, narrower;
};
constexpr TextLayout kSmallLayout{45, 53, 96};
constexpr TextLayout kBigLayout{40, 57, 80};

}  // namespace

CHelpDialog::CHelpDialog(int textId, float delay, Voro::VoroImage* frame, bool big)
    : CHelpDialog(GameAppInstance->GetText(textId), delay, frame, big) {}

CHelpDialog::CHelpDialog(const std::wstring& bodyText, float delay, Voro::VoroImage* frame, bool big)
    : CGameDialog(frame, CGameApp::DialogHelp), startDelay(delay), big(big), text(bodyText) {
  okButton = MakeButton(kOkButtonId, kOkLabelText);
  // Hidden until the dialog has opened: the snapshot shows it meanwhile.
  okButton->SetVisible(false);
  // The fade belongs to the snapshot, so the dialog's own alpha stays 1 and DrawFrame draws the
  // open frame untinted.
  alpha = 1;
}

void CHelpDialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Dialog::Resize(newX, newY, newWidth, newHeight);
  PlaceCentred(okButton, okButton->normalImage, y + height - kButtonFromBottom);
  // The snapshot is retaken at the new size and refilled, because the text width depends on the
  // dialog's width.
  snapshot.Retake(width, height);
  RenderContent();
}

void CHelpDialog::RenderContent() {
  Voro::Graphics* g = snapshot.BeginRender();
  // With no render target, the snapshot keeps its old content.
  if (!g) return;
  g->SetColorizeImages(false);
  g->SetSmoothing(false);
  g->DrawImage(componentImage, 0, 0);
  DrawText(g);
  DrawControlAtOffset(g, okButton, *this);
}

void CHelpDialog::DrawText(Voro::Graphics* g) {
  const TextLayout& layout = big ? kBigLayout : kSmallLayout;
  g->SetColor(Voro::Color(255, 255, 255));
  DrawRevealedJustifiedText(g, text, layout.x, layout.y, kLineHeight, width - layout.narrower,
                            GameAppInstance->FoundItemsFont, 100);
}

void CHelpDialog::Update() {
  Dialog::Update();
  MarkDirty();
  if (!IsWindowActive()) return;
  // The delay uses up whole steps, and a remainder below zero is not carried into the opening.
  // IsActive turns true once startDelay is at or below zero.
  if (startDelay > 0) {
    startDelay -= FixedUpdateStep;
    return;
  }
  if (!IsOpening()) return;
  transitionTime += FixedUpdateStep;
  // This point is passed once per transition, on the update that ends it. It either removes a
  // closing dialog or shows the button of a dialog that has just opened.
  if (IsOpening()) return;
  if (closing) {
    if (manager) manager->CloseDialogWidget(this);
  } else {
    okButton->SetVisible(true);
  }
}

void CHelpDialog::Draw(Voro::Graphics* g) {
  if (IsOpening()) {
    RenderContent();
    snapshot.DrawTransition(g, transitionTime, closing, width, height);
    return;
  }
  // alpha is 1 here, so DrawFrame draws without colorizing.
  DrawFrame(g);
  DrawText(g);
}

void CHelpDialog::MouseDown(int, int, int) {
  // Clicks during the opening or the fade-out are ignored, so a second click cannot restart the
  // fade.
  if (transitionTime > DialogTransitionTime) ButtonDepress(kOkButtonId);
}

void CHelpDialog::ButtonDepress(int buttonId) {
  PlayClick();
  if (buttonId != kOkButtonId) return;
  // From here on only the snapshot shows the button, as it did while the dialog was opening.
  okButton->SetVisible(false);
  StartClosing();
}

void CHelpDialog::ButtonMouseEnter(int buttonId) {
  if (!closing && !IsOpening()) CGameDialog::ButtonMouseEnter(buttonId);
}

bool CHelpDialog::IsActive() { return startDelay <= 0 && !closing; }
