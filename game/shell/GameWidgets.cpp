/*
 * Draws the game's cursor, buttons, edit fields and lists with its image fonts and fade alphas. On
 * each update CMouseWidget moves its per-cursor alphas toward the current cursor and picks between
 * repainting the screen beneath and redrawing the cursor alone; its Draw only queues an overlay,
 * where every cursor image is drawn at its own alpha. CMyButton lowers its alpha while fading and
 * draws its label over the image or plain look. The edit and list widgets clip text inside
 * kTextMargin.
 */
#include "game/shell/GameWidgets.h"

#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kCursorOverlayPriority = 8;
constexpr float kCursorFadeSteps = 3.0f;  // a cursor fades in or out in a third of a second
constexpr int kTextMargin = 4;

// Draws in the graphics' current colour, so callers set the colour first.
void DrawFontText(Voro::Font* font, Voro::Graphics* g, int x, int y, const std::wstring& text) {
  if (font && !text.empty()) font->DrawStringF(*g, float(x), float(y), text, *g->GetColor(), Voro::Rect());
}

Voro::Color WithAlpha(Voro::Color color, double factor) {
  color.alpha = int(color.alpha * factor);
  return color;
}

}  // namespace

// ---- CMouseWidget ----

CMouseWidget::CMouseWidget() {
  mouseVisible = false;
  seeThrough = true;
  zOrder = std::numeric_limits<int>::max();
}

void CMouseWidget::Update() {
  Widget::Update();
  const bool faded = UpdateAlphas();
  const bool moved = MouseX != shownX || MouseY != shownY;
  ShellBoard* board = GameAppInstance ? GameAppInstance->GetBoard() : nullptr;
  const bool boardFollows = !board || board->FollowsPointer();
  // A move repaints the screen beneath when the board follows the pointer now or did at the last
  // update, so moving off a hover clears its look once more.
  const bool boardChanges = moved && (boardFollows || boardFollowed);
  boardFollowed = boardFollows;
  if (!faded && !moved) return;
  shownX = MouseX;
  shownY = MouseY;
  // Without a manager only the full repaint is possible.
  if (boardChanges || !manager)
    MarkDirtyFull();
  else
    manager->MarkChangedAlone(this);
}

bool CMouseWidget::UpdateAlphas() {
  Voro::VoroAppBase* app = Voro::AppBaseInstance;
  const int current = app ? app->GetCursor() : -1;
  const bool custom = app && app->GetCustomCursorsEnabled();
  // A cut scene or the main menu may let the cursor fade slowly while it plays on its own.
  ShellBoard* board = GameAppInstance ? GameAppInstance->GetBoard() : nullptr;
  const bool shown = !board || board->IsCursorShown();
  const float step = kCursorFadeSteps * FixedUpdateStep;
  bool changed = false;
  for (int i = 0; i < kCursorCount; ++i) {
    const float before = alphas[i];
    if (i != current || !custom) {
      alphas[i] -= step;
    } else {
      // A hidden current cursor fades out at a third of the normal rate.
      alphas[i] += shown ? step : -FixedUpdateStep;
    }
    alphas[i] = std::clamp(alphas[i], 0.0f, 1.0f);
    // Compared after the clamp, so an alpha resting at 0 or 1 reports no change and Update can
    // skip the repaint.
    changed = changed || alphas[i] != before;
  }
  return changed;
}

void CMouseWidget::Draw(Voro::Graphics*) { QueueOverlay(kCursorOverlayPriority); }

void CMouseWidget::DrawOverlay(Voro::Graphics* g) {
  Voro::VoroAppBase* app = Voro::AppBaseInstance;
  if (!app) return;
  // Colourizing lets the white colour's alpha fade each image. All images are drawn, so an
  // outgoing and an incoming cursor overlap while they cross-fade.
  g->SetColorizeImages(true);
  for (int i = 0; i < kCursorCount; ++i) {
    Voro::VoroImage* image = app->GetCursorImage(i);
    if (!image) continue;
    g->SetColor(Voro::Color(255, 255, 255, int(alphas[i] * 255)));
    g->DrawImage(image, MouseX - image->GetWidth() / 2, MouseY - image->GetHeight() / 2);
  }
  g->SetColorizeImages(false);
}

// ---- CMyButton ----

CMyButton::CMyButton(int buttonId, Voro::ButtonListener* buttonListener)
    : ButtonWidget(buttonId, buttonListener) {
  SetColor(COLOR_LABEL, Voro::Color(255, 255, 255));
  SetColor(COLOR_LABEL_HILITE, Voro::Color(255, 255, 255));
}

void CMyButton::Update() {
  ButtonWidget::Update();
  if (!fading) return;
  // Each fading update lowers the alpha by one update step and marks the button dirty; reaching 0
  // ends the fade.
  alpha = std::max(alpha - FixedUpdateStep, 0.0f);
  if (alpha == 0) fading = false;
  MarkDirty();
}

bool CMyButton::HasImages() {
  return HaveButtonImage(normalImage, normalRect) || HaveButtonImage(downImage, downRect);
}

void CMyButton::DrawButtonLabel(Voro::Graphics* g, bool pressed) {
  if (!labelFont) return;
  const int px = LabelX(labelFont->StringWidth(label));
  const int ascent = labelFont->GetAscent();
  // Gives the baseline; for example, ascent 24 in height 40 gives (24 + 40 - 4 - 1) / 2 = 29.
  const int py = (ascent + height - ascent / 6 - 1) / 2;
  // Only the unpressed image look takes the button's alpha and may glow.
  const bool raisedImages = HasImages() && !pressed;
  const int shift = pressed ? 1 : 0;
  // Hovering always highlights, but pressing highlights only with images, so a pressed plain
  // button that is not hovered keeps the label colour.
  const int role = pressed && HasImages() ? COLOR_LABEL_HILITE
                   : isOver               ? COLOR_LABEL_HILITE
                                          : COLOR_LABEL;
  g->SetColor(raisedImages ? WithAlpha(GetColor(role), alpha) : GetColor(role));
  const int at = int(labelOffsetX) + px + shift;
  const int top = int(labelOffsetY) + py + shift;
  DrawFontText(labelFont, g, at, top, label);
  if (raisedImages && glow && (isOver || isDown)) {
    g->SetDrawMode(1);
    DrawFontText(labelFont, g, at, top, label);
    g->SetDrawMode(0);
  }
}

void CMyButton::Draw(Voro::Graphics* g) {
  if (hidden || ownerDrawn) return;
  const bool pressed = IsButtonDown() != inverted;
  g->SetSmoothing(false);
  Voro::Point shift;
  if (HasImages())
    DrawImageLook(g, pressed, alpha, &shift);
  else
    DrawPlainLook(g, pressed, &shift);
  DrawButtonLabel(g, pressed);
}

void CMyButton::DrawLabel(Voro::Graphics* g) {
  g->PushState();
  // Translating by the widget's position puts the label where the widget walk would draw it; the
  // pushed state keeps the translation from leaking out.
  g->Translate(x, y);
  DrawButtonLabel(g, IsButtonDown() != inverted);
  g->PopState();
}

void CMyButton::DrawInPlace(Voro::Graphics* g) {
  const bool wasOwnerDrawn = ownerDrawn;
  // Draw returns at once for an owner-drawn button, so the flag is cleared for this call and put
  // back afterwards.
  ownerDrawn = false;
  g->PushState();
  g->Translate(x, y);
  Draw(g);
  g->PopState();
  ownerDrawn = wasOwnerDrawn;
}

// ---- CMyEditWidget ----

CMyEditWidget::CMyEditWidget(int fieldId, Voro::EditListener* editListener)
    : EditWidget(fieldId, editListener) {}

int CMyEditWidget::GetStringWidth(const std::wstring& text) {
  return gameFont ? gameFont->StringWidth(text) : 0;
}

bool CMyEditWidget::CanDrawChar(wchar_t character) {
  return !gameFont || gameFont->CharWidth(character) > 0;
}

void CMyEditWidget::DrawShownText(Voro::Graphics* g) {
  const std::wstring& shown = GetDisplayString();
  const int first = std::min(firstVisible, int(shown.size()));
  // Centres the font's height in the field and adds the ascent: height 30, font height 20 and
  // ascent 16 give baseline 21. Text before firstVisible is scrolled off and is not drawn.
  const int baseline = (height - gameFont->GetHeight()) / 2 + gameFont->GetAscent();
  DrawFontText(gameFont, g, kTextMargin, baseline, shown.substr(size_t(first)));
}

// The text is drawn twice: first in the text colour inside the margins, then again within the
// band's clip in the band colours.
void CMyEditWidget::Draw(Voro::Graphics* g) {
  if (!gameFont) return;
  auto faded = [this](int role) { return WithAlpha(GetColor(role), opacity); };
  Voro::Graphics text(*g);
  text.ClipRect(kTextMargin, 0, width - 2 * kTextMargin, height);
  text.SetColor(faded(COLOR_TEXT));
  DrawShownText(&text);

  // The band: the selection, or the 2-pixel cursor while it shows.
  const std::wstring& shown = GetDisplayString();
  // Pixel offset of a character index from the first visible character, with the index clamped to
  // the text.
  auto offset = [&](int index) {
    return GetStringWidth(shown.substr(0, size_t(std::clamp(index, 0, int(shown.size()))))) -
           GetStringWidth(shown.substr(0, size_t(std::min(firstVisible, int(shown.size())))));
  };
  int cx = offset(cursor);
  int ax = HasSelection() ? offset(anchor) : cx + 2;
  // Without a selection, a hidden cursor moves cx onto ax and leaves a band of zero width.
  if (!cursorShown) cx += 2;
  cx = std::clamp(cx, 0, width - 2 * kTextMargin);
  ax = std::clamp(ax, 0, width - 2 * kTextMargin);
  Voro::Graphics band(*g);
  band.ClipRect(std::min(cx, ax) + kTextMargin, (height - gameFont->GetHeight()) / 2,
                std::abs(ax - cx), gameFont->GetHeight());
  if (hasFocus) {
    band.SetColor(faded(COLOR_HILITE));
    band.FillRect(0, 0, width, height);
    band.SetColor(faded(COLOR_HILITE_TEXT));
  } else {
    // Without focus the band redraws the text in its ordinary colour, so neither the selection nor
    // the cursor shows.
    band.SetColor(faded(COLOR_TEXT));
  }
  DrawShownText(&band);
}

// ---- CMyListWidget ----

CMyListWidget::CMyListWidget(int listId, Voro::Font* font, Voro::ListListener* listListener)
    : ListWidget(listId, nullptr, listListener), gameFont(font) {}

int CMyListWidget::GetItemHeight() { return gameFont ? gameFont->GetHeight() : 0; }

int CMyListWidget::LineWidth(const std::wstring& line) {
  return gameFont ? gameFont->StringWidth(line) : 0;
}

void CMyListWidget::Draw(Voro::Graphics* g) {
  if (!gameFont) return;
  const int h = RowHeight();
  // A set item height centres the font inside it: item height 30 with font height 20 offsets the
  // text by 5.
  const int textOffset = itemHeight == -1 ? 0 : (itemHeight - gameFont->GetHeight()) / 2;
  Voro::Graphics text(*g);
  text.ClipRect(kTextMargin, kTextMargin, width - 2 * kTextMargin, height - 2 * kTextMargin);
  Voro::Graphics boxes(*g);
  // Text is clipped inside the margin on every side, but boxes only at the top and bottom, so a
  // selection box spans the full width.
  boxes.ClipRect(0, kTextMargin, width, height - 2 * kTextMargin);
  const int last = LastDrawnRow();
  for (int row = FirstDrawnRow(); row <= last; ++row) {
    const int top = RowTop(row);
    if (HasRowBox(row)) {
      // The selection image is centred horizontally 2 pixels below the row top and faded by
      // opacity; without an image, a box in the faded select colour fills the row.
      if (selectionImage) {
        text.SetColorizeImages(true);
        text.SetColor(Voro::Color(255, 255, 255, int(opacity * 255)));
        text.DrawImage(selectionImage, width / 2 - selectionImage->GetWidth() / 2, top + 2);
        text.SetColorizeImages(false);
      } else {
        boxes.SetColor(Faded(GetColor(COLOR_SELECT)));
        boxes.FillRect(0, top, width, h);
      }
    }
    text.SetColor(RowColor(row));
    const std::wstring& line = lines[size_t(row)];
    DrawFontText(gameFont, &text, RowLeft(line), top + textOffset + gameFont->GetAscent(), line);
  }
  if (drawOutline) {
    g->SetColor(GetColor(COLOR_OUTLINE));
    g->DrawRect(0, 0, width - 1, height - 1);
  }
}
