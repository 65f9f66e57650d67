// The difficulty choice (dialog 9) before a new player's first game: two picture buttons,
// "casual" and "advanced", each with its description written over it. Choosing is the
// only way out.
#pragma once

#include "game/menus/CGameDialog.h"

class CSelectDifficultyDialog : public CGameDialog {
 public:
  explicit CSelectDifficultyDialog(Voro::VoroImage* frame);

  void Update() override;
  void Draw(Voro::Graphics* g) override;
  // The title and the two descriptions, above the buttons.
  void DrawOverlay(Voro::Graphics* g) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  void ButtonDepress(int buttonId) override;

  CMyButton* casualButton;
  CMyButton* advancedButton;
  // The height each description took when last drawn: it centres the next drawing.
  int casualLabelHeight = 0;
  int advancedLabelHeight = 0;

 private:
  CMyButton* MakeChoice(int buttonId, const std::string& imagePath);
  // The description centred over the button (one pixel up and left while hovered);
  // answers the height it took.
  int DrawChoiceLabel(Voro::Graphics* g, CMyButton* button, int textId, int lastHeight);
};
