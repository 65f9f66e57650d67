// Push buttons. ButtonWidget draws from up to four state images (or four rectangles cut
// from the normal image) or, without images, as a bevelled face, with a hover highlight
// that can fade in and out, and tells its ButtonListener of presses, clicks, hover and
// held ticks. DialogButton stretches a nine-part box image for the buttons of dialogs;
// ScrollbuttonWidget draws the arrow buttons of scroll bars.
//
// A button's state follows the widget manager's is-down and is-over flags. Its click is
// the release while the mouse is still over it.
#pragma once

#include "framework/app/Listeners.h"
#include "framework/app/Widget.h"
#include "framework/graphics/FontCache.h"

#include <string>

namespace Voro {

class VoroFont;
class VoroImage;

class ButtonWidget : public Widget {
 public:
  // Colour roles.
  enum { COLOR_LABEL, COLOR_LABEL_HILITE, COLOR_DARK_EDGE, COLOR_LIGHT_EDGE, COLOR_SHADOW,
         COLOR_FACE };

  ButtonWidget(int buttonId, ButtonListener* buttonListener);
  ~ButtonWidget() override;

  void Update() override;
  void Draw(Graphics* g) override;
  void SetDisabled(bool isDisabled) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseMove(int px, int py) override;
  void MouseDownButton(int px, int py, int button, int count) override;
  void MouseUpButton(int px, int py, int button, int count) override;

  // A source with a width is cut from the normal image; otherwise the image is drawn whole.
  virtual void DrawButtonImage(Graphics* g, VoroImage* image, const Rect& src, int px, int py);
  // Null selects the default font.
  virtual void SetFont(VoroFont* newFont);
  // Held, hovered and not disabled.
  virtual bool IsButtonDown();

  static bool HaveButtonImage(VoroImage* image, const Rect& src) {
    return image || src.width != 0;
  }

  int id;
  std::wstring label;
  int labelJustification = 0;  // 0 centred, 1 right-aligned, other left-aligned
  FontRef font;
  VoroImage* normalImage = nullptr;  // the state images are not owned
  VoroImage* overImage = nullptr;
  VoroImage* downImage = nullptr;
  VoroImage* disabledImage = nullptr;
  Rect normalRect, overRect, downRect, disabledRect;
  bool inverted = false;  // the pressed look while released and the raised look while held
  bool hidden = false;
  bool frameless = false;  // the image-less button without face and bevel
  ButtonListener* listener;
  double overAlpha = 0;  // level of the hover highlight, 0 to 1
  double fadeOutSpeed = 0;
  double fadeInSpeed = 0;

 protected:
  // Where the label goes; (0, 0) without a font.
  Point LabelPosition();
  // The label's left edge for its width: centred, right-aligned or at the left edge.
  int LabelX(int labelWidth) const;
  void SetLabelColor(Graphics* g, int role);
  bool HasOverLook() { return HaveButtonImage(overImage, overRect); }
  // The state's images; the raised look is drawn at the given alpha (the pressed look is
  // always opaque). shift receives the label's shift.
  void DrawImageLook(Graphics* g, bool pressed, double alpha, Point* shift);
  // The face and bevel of a button without images.
  void DrawPlainLook(Graphics* g, bool pressed, Point* shift);

 private:
  // The hover highlight changed what the button shows.
  void MarkHoverChange();
};

class DialogButton : public ButtonWidget {
 public:
  DialogButton(VoroImage* boxImage, int buttonId, ButtonListener* buttonListener);

  void Draw(Graphics* g) override;

  VoroImage* componentImage;  // the nine-part box, not owned
  int pressedShiftX = 1, pressedShiftY = 1;
  int labelShiftX = 0, labelShiftY = 0;

 private:
  // Draws the state's part of the box image; a fading highlight draws the normal part
  // and the tinted over part.
  void DrawBoxState(Graphics* g, bool pressed, const Rect& box);
};

// Scroll bars make their arrows with ids 0 (up or left) and 1 (down or right), kind 0.
class ScrollbuttonWidget : public ButtonWidget {
 public:
  ScrollbuttonWidget(int buttonId, ButtonListener* buttonListener, int kind);
  ~ScrollbuttonWidget() override;

  void Draw(Graphics* g) override;

  bool horizontal = false;
  int arrowKind;  // 3 or 4 make a horizontal arrow; 3 points left, 1 points up
};

}  // namespace Voro
