// The help window (dialog 1): a framed game text with an OK button. Boards open it for a
// puzzle's rules, a cut scene's summary or the wrong-click penalty. It zooms and fades in
// from nothing after its start delay, and out again once OK or a click closes it.
#pragma once

#include "game/menus/CGameDialog.h"
#include "game/shell/DialogSnapshot.h"

#include <string>

class CHelpDialog : public CGameDialog {
 public:
  static constexpr int kOkButtonId = 1;

  // The text of the game text id (empty when there is none); big selects the big frame's
  // text layout.
  CHelpDialog(int textId, float delay, Voro::VoroImage* frame, bool big);
  // A text of its own: what the game tells the player where no message box can be shown.
  CHelpDialog(const std::wstring& text, float delay, Voro::VoroImage* frame, bool big);

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  // A click anywhere on the open dialog is the OK button's.
  void MouseDown(int px, int py, int clicks) override;
  void ButtonDepress(int buttonId) override;
  void ButtonMouseEnter(int buttonId) override;
  // Waiting to open or closing: not active.
  virtual bool IsActive();

  // Redraws the dialog as it looks open into the snapshot.
  void RenderContent();

  float startDelay;
  bool big;
  std::wstring text;
  CMyButton* okButton;
  DialogSnapshot snapshot;

 private:
  bool IsOpening() const { return transitionTime < DialogTransitionTime; }
  void DrawText(Voro::Graphics* g);
};
