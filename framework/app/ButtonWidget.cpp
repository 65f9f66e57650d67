/*
 * Draws and drives three kinds of push button over one shared base: ButtonWidget chooses each
 * frame between an image look and a bevelled plain look, DialogButton draws parts of a nine-part
 * box image instead, and ScrollbuttonWidget paints a fixed grey bevel with a triangle arrow. The
 * mouse callbacks only forward to the ButtonListener under the button's id and mark the widget
 * dirty. The drawing reads the isDown and isOver flags that the manager sets. Update moves
 * overAlpha toward 1 while hovered and toward 0 once the button is neither hovered nor held, at
 * the two fade speeds, and the image and box looks blend by that level.
 */
#include "framework/app/ButtonWidget.h"

#include "framework/app/ControlSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroFont.h"

#include <algorithm>

namespace Voro {

namespace {

constexpr int kDefaultFontSize = 12;

// Rows follow the colour roles in enum order: label, highlighted label, dark edge, light edge,
// shadow, face.
const int kButtonColors[][3] = {{0, 0, 0},       {0, 0, 0},       {0, 0, 0},
                                {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
// Same roles as the table above, with white labels for dialog box images.
const int kDialogButtonColors[][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                      {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

const Color kFace(212, 212, 212);
const Color kShadow(132, 132, 132);
const Color kLight(255, 255, 255);
const Color kBlack(0, 0, 0);

// Draws an image tinted to the alpha of the highlight.
template <class Draw>
void DrawFaded(Graphics* g, double alpha, Draw draw) {
  // Colourising multiplies the image by the current colour, so white with alpha keeps the image's
  // hues and only fades it; alpha 0.5 gives 127. It is switched off afterwards so later images
  // draw untinted.
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, int(alpha * 255)));
  draw();
  g->SetColorizeImages(false);
}

// The bevel: the first colour along the top and left, the second along the bottom and
// right, the shadow inside the edge given by the look.
void DrawBevel(Graphics* g, int w, int h, const Color& topLeft, const Color& bottomRight) {
  g->SetColor(topLeft);
  // Top and left stop one pixel short, so the bottom-right colour owns the top-right and
  // bottom-left corners.
  g->FillRect(0, 0, w - 1, 1);
  g->FillRect(0, 0, 1, h - 1);
  g->SetColor(bottomRight);
  g->FillRect(0, h - 1, w, 1);
  g->FillRect(w - 1, 0, 1, h);
}

}  // namespace

// ---- ButtonWidget ----

ButtonWidget::ButtonWidget(int buttonId, ButtonListener* buttonListener)
    : id(buttonId), listener(buttonListener) {
  seeThrough = true;
  // Six entries, one per colour role.
  SetColorsRGB(kButtonColors, 6);
  // Null loads the 12-point default through the application's font cache.
  SetFont(nullptr);
}

ButtonWidget::~ButtonWidget() = default;

void ButtonWidget::SetFont(VoroFont* newFont) {
  if (newFont) {
    font.AssignFont(newFont);
    return;
  }
  // Drops any previous font before the default is fetched into the same handle; with no
  // application or cache the handle stays empty.
  font.Release();
  TakeSystemFont(font, kDefaultFontSize);
}

// A button held down but dragged off it does not look pressed, and releasing it there is no click.
bool ButtonWidget::IsButtonDown() { return isDown && isOver && !disabled; }

void ButtonWidget::Update() {
  Widget::Update();
  // Sends a tick on every update while the button is held and hovered.
  if (isDown && isOver && listener) listener->ButtonDownTick(id);
  if (!isOver && !isDown) {
    if (overAlpha > 0) {
      // A fade-out speed of 0 drops the highlight at once; a speed of 0.25 takes it from 1 to 0 in
      // four updates.
      overAlpha = fadeOutSpeed > 0 ? std::max(0.0, overAlpha - fadeOutSpeed) : 0.0;
      MarkDirty();
    }
  } else if (isOver && fadeInSpeed > 0 && overAlpha < 1) {
    // Fades in only while hovered, so held but off the button the level stays put. With speed 0
    // the image look shows the over state from isOver directly.
    overAlpha = std::min(1.0, overAlpha + fadeInSpeed);
    MarkDirty();
  }
}

void ButtonWidget::SetDisabled(bool isDisabled) {
  Widget::SetDisabled(isDisabled);
  // Only a button with a disabled image or rectangle looks different when disabled.
  if (HaveButtonImage(disabledImage, disabledRect)) MarkDirty();
}

void ButtonWidget::MarkHoverChange() {
  // Hovering changes nothing visible unless the button is held, has an over look, or its two label
  // colours differ, so other buttons skip the redraw.
  if (isDown || HasOverLook() || GetColor(COLOR_LABEL) != GetColor(COLOR_LABEL_HILITE))
    MarkDirty();
}

void ButtonWidget::MouseEnter() {
  // Without fade-in the highlight comes from isOver alone, so a level left over from an earlier
  // fade-out is cleared.
  if (fadeInSpeed == 0 && overAlpha > 0) overAlpha = 0;
  MarkHoverChange();
  if (listener) listener->ButtonMouseEnter(id);
}

void ButtonWidget::MouseLeave() {
  // Without fade-out the highlight vanishes as soon as the mouse leaves.
  if (fadeOutSpeed == 0 && overAlpha > 0) overAlpha = 0;
  // A highlight that was never faded in still fades out from full.
  if (fadeOutSpeed > 0 && overAlpha == 0) overAlpha = 1;
  MarkHoverChange();
  if (listener) listener->ButtonMouseLeave(id);
}

void ButtonWidget::MouseMove(int px, int py) {
  if (listener) listener->ButtonMouseMove(id, px, py);
}

void ButtonWidget::MouseDownButton(int, int, int, int count) {
  // Passes the press count on to the listener; the base widget's handler is not called.
  if (listener) listener->ButtonPressCount(id, count);
  MarkDirty();
}

void ButtonWidget::MouseUpButton(int, int, int, int) {
  // The manager updates the hover after the release: still over means released on it.
  if (isOver && listener) listener->ButtonDepress(id);
  // Redraws whether or not it was a click, so the raised look comes back.
  MarkDirty();
}

void ButtonWidget::DrawButtonImage(Graphics* g, VoroImage* image, const Rect& src, int px,
                                   int py) {
  // Any source with a width is cut from normalImage, whatever image is passed, so all state
  // rectangles index the one normal image.
  if (src.width != 0)
    g->DrawImageSrc(normalImage, px, py, src);
  else
    g->DrawImage(image, px, py);
}

Point ButtonWidget::LabelPosition() {
  VoroFont* labelFont = font.GetFont();
  // Without a font the label cannot be measured and goes to (0, 0).
  if (!labelFont) return Point();
  // Centres the ascent vertically; height 24 and ascent 10 give y 7.
  return Point(LabelX(labelFont->StringWidth(label)), height / 2 - labelFont->GetAscent() / 2);
}

int ButtonWidget::LabelX(int labelWidth) const {
  // For width 100 and a 40-pixel label: centred gives 30, right-aligned gives 60, and any other
  // value gives 0.
  if (labelJustification == 0) return (width - labelWidth) / 2;
  if (labelJustification == 1) return width - labelWidth;
  return 0;
}

void ButtonWidget::SetLabelColor(Graphics* g, int role) { g->SetColor(GetColor(role)); }

void ButtonWidget::DrawImageLook(Graphics* g, bool pressed, double alpha, Point* shift) {
  if (pressed) {
    // The down image is drawn at 0, 0; without one, the over or normal image is pushed one pixel
    // down and right instead. The label always shifts by (1, 1).
    if (HaveButtonImage(downImage, downRect))
      DrawButtonImage(g, downImage, downRect, 0, 0);
    else if (HasOverLook())
      DrawButtonImage(g, overImage, overRect, 1, 1);
    else
      DrawButtonImage(g, normalImage, normalRect, 1, 1);
    *shift = Point(1, 1);
    return;
  }
  auto drawAt = [this, g](VoroImage* image, const Rect& src, double level) {
    // A full level draws plainly; any lower level goes through the tint.
    if (level >= 1) {
      DrawButtonImage(g, image, src, 0, 0);
      return;
    }
    DrawFaded(g, level, [&] { DrawButtonImage(g, image, src, 0, 0); });
  };
  const bool hasNormal = HaveButtonImage(normalImage, normalRect);
  // Disabled with a disabled image wins over every hover state.
  if (disabled && HaveButtonImage(disabledImage, disabledRect)) {
    drawAt(disabledImage, disabledRect, alpha);
  } else if (overAlpha > 0 && HasOverLook()) {
    // While the highlight is part-way, the normal image goes beneath it so the over image blends
    // onto it; overAlpha 0.5 at alpha 1 draws the over image at alpha 127.
    if (hasNormal && overAlpha < 1) drawAt(normalImage, normalRect, alpha);
    drawAt(overImage, overRect, alpha * overAlpha);
  } else if ((isOver || isDown) && HasOverLook()) {
    // Hovered or held with no fade level: the over image at full strength.
    drawAt(overImage, overRect, alpha);
  } else if (hasNormal) {
    drawAt(normalImage, normalRect, alpha);
  }
}

void ButtonWidget::DrawPlainLook(Graphics* g, bool pressed, Point* shift) {
  const int w = width, h = height;
  // A frameless button draws no face or bevel, but its label still shifts when pressed.
  if (!frameless) {
    g->SetColor(GetColor(COLOR_FACE));
    g->FillRect(0, 0, w, h);
  }
  if (pressed) {
    if (!frameless) {
      // Dark on top-left and light on bottom-right reads as sunken; an inner shadow line along the
      // top and left deepens it.
      DrawBevel(g, w, h, GetColor(COLOR_DARK_EDGE), GetColor(COLOR_LIGHT_EDGE));
      g->SetColor(GetColor(COLOR_SHADOW));
      g->FillRect(1, 1, w - 3, 1);
      g->FillRect(1, 1, 1, h - 3);
    }
    *shift = Point(1, 1);
    return;
  }
  if (frameless) return;
  // Raised: the edge colours swap and the shadow sits just inside the bottom and right edges.
  DrawBevel(g, w, h, GetColor(COLOR_LIGHT_EDGE), GetColor(COLOR_DARK_EDGE));
  g->SetColor(GetColor(COLOR_SHADOW));
  g->FillRect(1, h - 2, w - 2, 1);
  g->FillRect(w - 2, 1, 1, h - 2);
}

void ButtonWidget::Draw(Graphics* g) {
  if (hidden) return;
  // inverted swaps which look each state draws.
  const bool pressed = IsButtonDown() != inverted;
  // Taken before the look is drawn; the look only adds the one-pixel pressed shift.
  const Point at = LabelPosition();
  g->SetFont(font.GetFont());
  g->SetSmoothing(false);
  Point shift;
  // Either of these two images selects the image look, even if the other states have none.
  if (normalImage || downImage)
    DrawImageLook(g, pressed, 1.0, &shift);
  else
    DrawPlainLook(g, pressed, &shift);
  // Pressed image buttons always use the highlighted label colour; otherwise the colour follows
  // hover.
  const bool hilite = pressed ? (normalImage || downImage || isOver) : isOver;
  SetLabelColor(g, hilite ? COLOR_LABEL_HILITE : COLOR_LABEL);
  g->DrawText(label, at.x + shift.x, at.y + shift.y);
}

// ---- DialogButton ----

DialogButton::DialogButton(VoroImage* boxImage, int buttonId, ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener), componentImage(boxImage) {
  // Replaces the colours that ButtonWidget's constructor set.
  SetColorsRGB(kDialogButtonColors, 6);
  doFinger = true;
}

void DialogButton::DrawBoxState(Graphics* g, bool pressed, const Rect& box) {
  // The normal part is the default, including hover level 0.
  Rect source = normalRect;
  // A disabled rectangle counts only with width and height both positive; otherwise a disabled
  // button falls through to the pressed or hover parts.
  if (disabled && disabledRect.width > 0 && disabledRect.height > 0) {
    source = disabledRect;
  } else if (pressed) {
    source = downRect;
  } else if (overAlpha > 0) {
    if (overAlpha < 1) {
      // Mid-fade: the normal part first, then the over part tinted to overAlpha, both stretched
      // over the whole box.
      g->DrawImageBox(normalRect, box, componentImage);
      DrawFaded(g, overAlpha, [&] { g->DrawImageBox(overRect, box, componentImage); });
      return;
    }
    // At full level the over part shows only while still hovered; a held button off it shows the
    // normal part.
    source = isOver ? overRect : normalRect;
  }
  g->DrawImageBox(source, box, componentImage);
}

void DialogButton::Draw(Graphics* g) {
  if (hidden) return;
  // Without a box image the button draws like a plain ButtonWidget with the dialog colours.
  if (!componentImage) {
    ButtonWidget::Draw(g);
    return;
  }
  VoroFont* labelFont = font.GetFont();
  // A label with no font to draw it skips the whole button, box included.
  if (!labelFont && !label.empty()) return;
  // Unlike ButtonWidget::Draw, inverted is not applied here.
  const bool pressed = IsButtonDown();
  const Rect box(0, 0, width, height);
  if (normalRect.width != 0) {
    DrawBoxState(g, pressed, box);
    // With state parts the box stays put and only the label moves by the pressed shift.
    if (pressed) g->Translate(pressedShiftX, pressedShiftY);
  } else {
    // With one whole image the box and the label both move.
    if (pressed) g->Translate(pressedShiftX, pressedShiftY);
    g->DrawImageBoxFull(box, componentImage);
  }
  if (labelFont) {
    g->SetFont(labelFont);
    SetLabelColor(g, isOver ? COLOR_LABEL_HILITE : COLOR_LABEL);
    // Centred horizontally, then nudged by the label shifts; height 30 and font height 14 give y 8
    // before labelShiftY.
    g->DrawText(label, (width - labelFont->StringWidth(label)) / 2 + labelShiftX,
                height / 2 + labelShiftY - labelFont->GetHeight() / 2);
  }
  // Undoes the pressed translation so later drawing starts at the usual origin.
  if (pressed) g->Translate(-pressedShiftX, -pressedShiftY);
}

// ---- ScrollbuttonWidget ----

ScrollbuttonWidget::ScrollbuttonWidget(int buttonId, ButtonListener* buttonListener, int kind)
    : ButtonWidget(buttonId, buttonListener), arrowKind(kind) {}

ScrollbuttonWidget::~ScrollbuttonWidget() = default;

void ScrollbuttonWidget::Draw(Graphics* g) {
  const int w = width, h = height;
  const bool pressed = IsButtonDown();
  // Fixed greys: the face and bevel ignore the colour roles.
  g->SetColor(kFace);
  g->FillRect(0, 0, w, h);
  int s = 0;
  if (pressed) {
    g->SetColor(kShadow);
    // Pressed: a flat shadow outline, and s moves the arrow one pixel.
    g->DrawRect(0, 0, w - 1, h - 1);
    s = 1;
  } else {
    // Raised: a white highlight inside the top-left, black along the outer bottom-right, and grey
    // shadow inside that.
    g->SetColor(kLight);
    g->FillRect(1, 1, w - 2, 1);
    g->FillRect(1, 1, 1, h - 2);
    g->SetColor(kBlack);
    g->FillRect(0, h - 1, w, 1);
    g->FillRect(w - 1, 0, 1, h);
    g->SetColor(kShadow);
    g->FillRect(1, h - 2, w - 2, 1);
    g->FillRect(w - 2, 1, 1, h - 2);
  }
  g->SetColor(disabled ? kShadow : kBlack);
  // horizontal, or kind 3 or 4, lays the arrow sideways.
  const bool sideways = horizontal || arrowKind == 3 || arrowKind == 4;
  // Four strips of 1, 3, 5 and 7 pixels build a triangle, starting at the tip.
  for (int i = 0; i < 4; ++i) {
    const int length = 2 * i + 1;
    if (sideways) {
      // Id 0 always points left; other ids point right unless the kind is 3.
      const bool right = id != 0 && arrowKind != 3;
      // For w 16, a right arrow runs from its tip at x 9 to its 7-pixel base at x 6; a left arrow
      // runs from x 6 to x 9.
      const int px = right ? (w - 4) / 2 - i + s + 3 : (w - 4) / 2 + i + s;
      g->FillRect(px, h / 2 - i + s - 1, 1, length);
    } else {
      // Id 0 always points up; other ids point down unless the kind is 1.
      const bool down = id != 0 && arrowKind != 1;
      const int py = down ? (h - 4) / 2 - i + s + 3 : (h - 4) / 2 + i + s;
      g->FillRect(w / 2 - i + s - 1, py, length, 1);
    }
  }
}

}  // namespace Voro
