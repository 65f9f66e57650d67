// The game's own look over the framework's controls. CMouseWidget draws the cursor images
// centred on the mouse and cross-fades them when the cursor changes. CMyButton is the image
// button of boards, puzzles and dialogs: an overall alpha for its raised look, a label in
// one of the game's image fonts that can glow while hovered, a fade-out on request, and
// drawing by its owner at a chosen moment. CMyEditWidget and CMyListWidget draw and measure
// with a game image font, without a background or frame of their own.
#pragma once

#include "framework/app/ButtonWidget.h"
#include "framework/app/EditWidget.h"
#include "framework/app/ListWidget.h"

namespace Voro {
class Font;
}

// The cursor widget lies above every other widget and over the whole screen, see-through
// and never hit: whatever is drawn again beneath it draws the cursor again on top. As the
// widget manager's pointer layer it is drawn over each frame once the frame is on the
// screen, so a cursor that moves or fades over a board that does not follow the pointer
// is drawn again alone; elsewhere the screen beneath is drawn again.
class CMouseWidget : public Voro::Widget {
 public:
  static constexpr int kCursorCount = 19;

  CMouseWidget();

  // The current cursor's image fades in, every other one fades out.
  void Update() override;
  // Asks for the overlay: the cursor goes above everything.
  void Draw(Voro::Graphics* g) override;
  void DrawOverlay(Voro::Graphics* g) override;

  float alphas[kCursorCount] = {};

 private:
  // True when an alpha changed.
  bool UpdateAlphas();

  // The mouse position the cursor was last asked to be drawn at.
  int shownX = -1;
  int shownY = -1;
  // The board followed the pointer at the last update: moving off a hover changes it too.
  bool boardFollowed = true;
};

class CMyButton : public Voro::ButtonWidget {
 public:
  CMyButton(int buttonId, Voro::ButtonListener* buttonListener);

  void Update() override;
  void Draw(Voro::Graphics* g) override;

  void SetLabelFont(Voro::Font* font) { labelFont = font; }
  // The label alone, at the button's position.
  void DrawLabel(Voro::Graphics* g);
  // The whole button at its position, also while owner-drawn.
  void DrawInPlace(Voro::Graphics* g);

  float labelOffsetX = 0, labelOffsetY = 0;
  float alpha = 1.0f;  // of the raised look
  bool ownerDrawn = false;  // not drawn in the widget walk
  bool fading = false;  // the alpha falls by one update step per update
  bool glow = false;  // the label drawn again additively while hovered or held
  Voro::Font* labelFont = nullptr;  // not owned; without it no label

 private:
  bool HasImages();
  // The label at its place in the look's colour; the raised look glows and fades.
  void DrawButtonLabel(Voro::Graphics* g, bool pressed);
};

class CMyEditWidget : public Voro::EditWidget {
 public:
  CMyEditWidget(int fieldId, Voro::EditListener* editListener);

  void Draw(Voro::Graphics* g) override;
  int GetStringWidth(const std::wstring& text) override;
  bool CanDrawChar(wchar_t character) override;
  bool HasFont() override { return gameFont != nullptr; }

  Voro::Font* gameFont = nullptr;  // not owned; set by the owner before use

 private:
  void DrawShownText(Voro::Graphics* g);
};

class CMyListWidget : public Voro::ListWidget {
 public:
  CMyListWidget(int listId, Voro::Font* font, Voro::ListListener* listListener);

  void Draw(Voro::Graphics* g) override;
  int GetItemHeight() override;

  Voro::VoroImage* selectionImage = nullptr;  // not owned
  Voro::Font* gameFont;  // not owned

 protected:
  int LineWidth(const std::wstring& line) override;
};
