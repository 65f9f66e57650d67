// What the game's small dialogs share: a frame image drawn by the dialog itself, controls
// that live beside it in the widget manager and that it owns, a 0.4 s fade in and out,
// controls that take the mouse only while the dialog is fully open, removal once the
// fade-out ends, one button look, and the click and hover sounds.
#pragma once

#include "framework/app/Dialog.h"
#include "game/shell/DialogSnapshot.h"

#include <string>
#include <vector>

class CMyButton;
namespace Voro {
class Font;
struct Rect;
}  // namespace Voro

class CGameDialog : public Voro::Dialog {
 public:
  // Modal, registered under the number, without the framework's own buttons and texts.
  CGameDialog(Voro::VoroImage* frame, int number);
  ~CGameDialog() override;

  // The base step, then the controls in the order they were made.
  void AddedToManager(Voro::WidgetManager* newManager) override;
  void RemovedFromManager(Voro::WidgetManager* oldManager) override;
  void ButtonMouseEnter(int buttonId) override;

  // Seconds since the dialog opened or since closing began.
  float transitionTime = 0;
  // The whole dialog's opacity, 0 to 1.
  float alpha = 0;
  bool closing = false;

 protected:
  // The control joins the dialog's controls (owned from now on); controlAlpha, when
  // given, is the control's own opacity, which follows the dialog's.
  template <class Control>
  Control* Own(Control* control, float* controlAlpha) {
    controls.push_back({control, controlAlpha});
    return control;
  }
  // A button in the shared look, labelled with the game text (none for -1).
  CMyButton* MakeButton(int buttonId, int labelTextId);
  // Centred horizontally on the dialog at the top given, sized to the image.
  void PlaceCentred(Voro::Widget* control, Voro::VoroImage* image, int top);
  // Closing starts now: the fade-out runs from here.
  void StartClosing();
  bool IsFullyOpen() const { return transitionTime > DialogTransitionTime; }
  // The shared fade step of one update.
  void UpdateTransition();
  // The dialog's alpha to every control; they take the mouse only when told.
  void ShowControls(bool takeMouse);
  void FadeControls();
  // The press sound of every button.
  static void PlayClick();
  // The frame at the dialog's origin, unsmoothed, faded by the alpha.
  void DrawFrame(Voro::Graphics* g);
  // White at the dialog's alpha.
  Voro::Color FadedWhite() const;
  // In white at the dialog's alpha, word-wrapped and centred in the rectangle (dialog
  // coordinates); answers the height it took.
  int DrawDialogText(Voro::Graphics* g, Voro::Font* font, const Voro::Rect& rect,
                     const std::wstring& text, int lineSpacing = 22);
  // True while the window has the focus; the fades stand still otherwise.
  static bool IsWindowActive();

 private:
  struct Control {
    Voro::Widget* widget;
    float* alpha;
  };
  std::vector<Control> controls;
};
