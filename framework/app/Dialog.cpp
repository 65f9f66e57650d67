/*
 * Builds a modal or modeless dialog whose buttons are separate DialogButtons that it creates,
 * deletes and listens to, but registers as siblings in the widget manager. Resize lays the buttons
 * along the bottom, OrderChanged keeps them in front, and SetColor copies the button-text colours
 * into them. GetPreferredHeight and Draw both call EnsureFonts and then stack the header, the
 * wrapped body, the footer and the button row. A single press anywhere on the dialog starts a drag
 * clamped near the screen edges. A button release either reports to a result listener or asks the
 * manager to close the dialog.
 */
#include "framework/app/Dialog.h"

#include "framework/app/ButtonWidget.h"
#include "framework/app/ControlSupport.h"
#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroFont.h"
#include "framework/graphics/VoroImage.h"

#include <algorithm>

namespace Voro {

// Captions the buttons take from the button mode.
const wchar_t* const DialogYesLabel = L"YES";
const wchar_t* const DialogNoLabel = L"NO";
const wchar_t* const DialogOkLabel = L"OK";
const wchar_t* const DialogCancelLabel = L"CANCEL";

namespace {

constexpr int kHeaderFontSize = 14;
constexpr int kLinesFontSize = 12;
constexpr int kDefaultButtonHeight = 24;
constexpr int kGapBeforeFooter = 8;
constexpr int kDragSlack = 8;  // how far a dialog goes past the screen, and the grab inside it

// Shared by every dialog: one made without a button image turns the button colours black
// for itself and every dialog made after it.
int DefaultDialogColors[DIALOG_COLORS][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255},
                                             {255, 255, 255}, {255, 255, 255}, {80, 80, 80},
                                             {255, 255, 255}};

// The dialog's new position along one axis: at most the slack past either screen edge.
int ClampDragged(int position, int size, int screen) {
  // With slack 8, screen 800 and size 300: position -20 becomes -8, and position 600 becomes 508.
  if (position < -kDragSlack) return -kDragSlack;
  if (position + size > screen + kDragSlack) return screen - size + kDragSlack;
  return position;
}

// The grab point stays the slack inside the dialog.
int ClampGrab(int grab, int size) {
  // For size 300 the grab stays within 8 to 291.
  if (grab < kDragSlack) return kDragSlack;
  if (grab > size - kDragSlack - 1) return size - kDragSlack - 1;
  return grab;
}

}  // namespace

Dialog::Dialog(VoroImage* frameImage, VoroImage* buttonImage, int dialogId, bool isModal,
               const std::wstring& header, const std::wstring& lines,
               const std::wstring& footer, int mode)
    : componentImage(frameImage),
      headerText(header),
      footerText(footer),
      linesText(lines),
      buttonMode(mode),
      buttonHeight(buttonImage ? buttonImage->GetHeight() : kDefaultButtonHeight),
      id(dialogId),
      modal(isModal) {
  // Buttons are made before the colours are set, then take the label colours below, overriding the
  // white ones DialogButton sets for itself.
  MakeButtons(buttonImage);
  seeThrough = true;
  hasTransparencies = true;
  priority = 1;
  if (!buttonImage) {
    for (int channel = 0; channel < 3; ++channel) {
      DefaultDialogColors[DIALOG_COLOR_BUTTON_TEXT][channel] = 0;
      DefaultDialogColors[DIALOG_COLOR_BUTTON_TEXT_HILITE][channel] = 0;
    }
  }
  SetColorsRGB(DefaultDialogColors, DIALOG_COLORS);
  ForEachButton([this](DialogButton* button) {
    button->SetColor(ButtonWidget::COLOR_LABEL, GetColor(DIALOG_COLOR_BUTTON_TEXT));
    button->SetColor(ButtonWidget::COLOR_LABEL_HILITE, GetColor(DIALOG_COLOR_BUTTON_TEXT_HILITE));
  });
}

Dialog::~Dialog() {
  // The dialog owns its buttons and deletes them here.
  delete yesButton;
  delete noButton;
}

void Dialog::MakeButtons(VoroImage* buttonImage) {
  // Mode 3 uses the footer text as the single button's caption, which is why Draw and
  // GetPreferredHeight skip the footer in that mode.
  if (buttonMode == 1 || buttonMode == 2) {
    yesButton = new DialogButton(buttonImage, kYesButtonId, this);
    noButton = new DialogButton(buttonImage, kNoButtonId, this);
    yesButton->label = buttonMode == 1 ? DialogYesLabel : DialogOkLabel;
    noButton->label = buttonMode == 1 ? DialogNoLabel : DialogCancelLabel;
  } else if (buttonMode == 3) {
    yesButton = new DialogButton(buttonImage, kYesButtonId, this);
    yesButton->label = footerText;
  }
}

template <class Visit>
void Dialog::ForEachButton(Visit visit) {
  // Yes before no; a missing button is skipped.
  if (yesButton) visit(yesButton);
  if (noButton) visit(noButton);
}

void Dialog::SetButtonFont(VoroFont* font) {
  ForEachButton([font](DialogButton* button) { button->SetFont(font); });
}

void Dialog::SetHeaderFont(VoroFont* font) { headerFont.AssignFont(font); }
void Dialog::SetHeaderFontRef(const FontRef& font) { headerFont.AssignRef(font); }
void Dialog::SetLinesFont(VoroFont* font) { linesFont.AssignFont(font); }
void Dialog::SetLinesFontRef(const FontRef& font) { linesFont.AssignRef(font); }

void Dialog::EnsureFonts() {
  // Fills only empty handles, so fonts set earlier are kept.
  if (!headerFont.GetFont()) TakeSystemFont(headerFont, kHeaderFontSize);
  if (!linesFont.GetFont()) TakeSystemFont(linesFont, kLinesFontSize);
}

// ---- the manager ----

void Dialog::AddedToManager(WidgetManager* newManager) {
  Widget::AddedToManager(newManager);
  // The buttons are the dialog's siblings, so they take the mouse like any top widget.
  ForEachButton([newManager](DialogButton* button) { newManager->AddWidget(button); });
}

void Dialog::RemovedFromManager(WidgetManager* oldManager) {
  Widget::RemovedFromManager(oldManager);
  // Removes the buttons together with the dialog, so none stays in the manager.
  ForEachButton([oldManager](DialogButton* button) { oldManager->RemoveWidget(button); });
}

void Dialog::OrderChanged() {
  if (!manager) return;
  // Each button goes in front of the dialog, so the buttons take clicks over it.
  ForEachButton([this](DialogButton* button) { manager->PutInFront(button, this); });
}

void Dialog::Update() { Widget::Update(); }

void Dialog::UpdateF(float) { MarkDirty(); }

void Dialog::SetColor(int index, const Color& color) {
  Widget::SetColor(index, color);
  if (index == DIALOG_COLOR_BUTTON_TEXT)
    ForEachButton([&color](DialogButton* b) { b->SetColor(ButtonWidget::COLOR_LABEL, color); });
  if (index == DIALOG_COLOR_BUTTON_TEXT_HILITE)
    ForEachButton(
        [&color](DialogButton* b) { b->SetColor(ButtonWidget::COLOR_LABEL_HILITE, color); });
}

// ---- layout ----

void Dialog::Resize(int newX, int newY, int newWidth, int newHeight) {
  Widget::Resize(newX, newY, newWidth, newHeight);
  // Button positions are absolute, so every resize of the dialog lays them out again.
  LayOutButtons();
}

void Dialog::LayOutButtons() {
  const Insets& bg = backgroundMargins;
  const Insets& ct = contentMargins;
  // With y 100, height 200, content bottom 24, background bottom 0 and button height 24, the row
  // starts at 252.
  const int rowTop = y + height - ct.bottom - bg.bottom - buttonHeight;
  if (yesButton && noButton) {
    // Two buttons split the content width minus the side and middle spacing; width 300 with
    // content margins 24 and spacing 8 gives two buttons 122 wide, the no button at x + 154.
    const int buttonWidth = (width - 2 * buttonSideSpacing - ct.left - ct.right - bg.left -
                             bg.right - buttonSpacing) / 2;
    yesButton->Resize(x + bg.left + ct.left + buttonSideSpacing, rowTop, buttonWidth,
                      buttonHeight);
    noButton->Resize(yesButton->x + buttonWidth + buttonSpacing, yesButton->y, buttonWidth,
                     buttonHeight);
  } else if (yesButton) {
    // A single button spans the whole content width.
    yesButton->Resize(x + bg.left + ct.left, rowTop,
                      width - bg.left - ct.left - bg.right - ct.right, buttonHeight);
  }
}

int Dialog::GetPreferredHeight(int atWidth) {
  EnsureFonts();
  VoroFont* header = headerFont.GetFont();
  VoroFont* body = linesFont.GetFont();
  int h = backgroundMargins.top + backgroundMargins.bottom + contentMargins.top +
          contentMargins.bottom;
  bool placed = false;
  if (!headerText.empty() && header) {
    // The header adds its height without its leading.
    h += header->GetHeight() - header->GetLeading();
    placed = true;
  }
  if (!linesText.empty() && body) {
    if (placed) h += spaceAfterHeader;
    // A scratch Graphics only measures the wrapped body.
    Graphics measure;
    measure.SetFont(body);
    // The same width Draw wraps the body to: 2 pixels in from each content edge.
    const int wrapWidth = atWidth - contentMargins.left - contentMargins.right -
                          backgroundMargins.left - backgroundMargins.right - 4;
    h += measure.GetWordWrappedHeight(linesText, wrapWidth,
                                      body->GetLineSpacing() + extraLineSpacing, -1);
    placed = true;
  }
  // The footer line counts only when Draw would show it: not in mode 3, and only with a header
  // font.
  if (!footerText.empty() && buttonMode != 3 && header) {
    if (placed) h += kGapBeforeFooter;
    h += header->GetLineSpacing();
    placed = true;
  }
  // Without buttons there is no trailing gap.
  if (!yesButton) return h;
  if (placed) h += kGapBeforeFooter;
  // With margins 0 and 24, no texts and buttons 24 high: 48 + 24 + 8 = 80.
  return h + buttonHeight + kGapBeforeFooter;
}

bool Dialog::IsModal() { return modal; }

// The result stays kNoResult until a button release goes to a result listener.
int Dialog::GetResult(bool) { return result; }

// ---- drawing ----

void Dialog::DrawFrame(Graphics* g) {
  const Insets& bg = backgroundMargins;
  if (componentImage) {
    // The nine-part image fills the dialog inside the background margins.
    g->DrawImageBoxFull(Rect(bg.left, bg.top, width - bg.left - bg.right,
                             height - bg.top - bg.bottom),
                        componentImage);
    return;
  }
  g->SetColor(GetColorOr(DIALOG_COLOR_OUTLINE, Color(255, 255, 255)));
  // The plain frame sits 12 pixels inside the widget, leaving room for the shadow.
  g->DrawRect(12, 12, width - 25, height - 25);
  g->SetColor(GetColorOr(DIALOG_COLOR_BG, Color(80, 80, 80)));
  g->FillRect(13, 13, width - 26, height - 26);
  // A shadow along the right and bottom edges.
  g->SetColor(Color(0, 0, 0, 128));
  // Half-transparent strips 12 wide, starting 24 in from the top and left ends, fall just outside
  // the frame's right and bottom edges.
  g->FillRect(width - 12, 24, 12, height - 36);
  g->FillRect(24, height - 12, width - 24, 12);
}

void Dialog::Draw(Graphics* g) {
  EnsureFonts();
  DrawFrame(g);
  const Insets& bg = backgroundMargins;
  const Insets& ct = contentMargins;
  VoroFont* header = headerFont.GetFont();
  VoroFont* body = linesFont.GetFont();
  int top = ct.top + bg.top;
  if (!headerText.empty() && header) {
    g->SetFont(header);
    g->SetColor(GetColor(DIALOG_COLOR_HEADER));
    // Written across the dialog's full width at the current top.
    g->WriteString(headerText, 0, top, width, 0, true, 0, -1, -1);
    top += header->GetHeight() + spaceAfterHeader;
  }
  if (body) {
    g->SetFont(body);
    g->SetColor(GetColor(DIALOG_COLOR_LINES));
    // The body is drawn whenever a body font exists, and its wrapped height moves top down.
    top += g->WriteWordWrappedFit(
        Rect(bg.left + ct.left + 2, top, width - bg.left - ct.left - bg.right - ct.right - 4, 0),
        linesText, body->GetLineSpacing() + extraLineSpacing, linesJustification, true);
  }
  if (!footerText.empty() && buttonMode != 3 && header) {
    g->SetFont(header);
    g->SetColor(GetColor(DIALOG_COLOR_FOOTER));
    // The footer sits one header line spacing plus the gap below the body.
    g->WriteString(footerText, 0, top + header->GetLineSpacing() + kGapBeforeFooter, width, 0,
                   true, 0, -1, -1);
  }
}

// ---- dragging ----

void Dialog::MouseDownButton(int px, int py, int button, int count) {
  // A double click does not grab.
  if (count == 1) {
    // The grab point is kept in the dialog's own coordinates.
    SetAppCursor(CURSOR_DRAG);
    dragging = true;
    grabX = px;
    grabY = py;
  }
  Widget::MouseDownButton(px, py, button, count);
}

void Dialog::MouseDrag(int px, int py) {
  if (!dragging) return;
  // With no manager the screen counts as 0 by 0.
  const int screenWidth = manager ? manager->width : 0;
  const int screenHeight = manager ? manager->height : 0;
  // Moves by the pointer's offset from the grab; when nothing is clamped, the grab below comes out
  // unchanged.
  const int newX = ClampDragged(x + px - grabX, width, screenWidth);
  const int newY = ClampDragged(y + py - grabY, height, screenHeight);
  // After clamping, the grab becomes the pointer's position over the moved dialog, held 8 pixels
  // inside, so the dialog stays behind the pointer past the limit.
  grabX = ClampGrab(px + x - newX, width);
  grabY = ClampGrab(py + y - newY, height);
  Move(newX, newY);
}

void Dialog::MouseUpButton(int px, int py, int button, int count) {
  if (dragging) {
    // Restores the cursor only after a drag that set it.
    SetAppCursor(CURSOR_ARROW);
    dragging = false;
  }
  Widget::MouseUpButton(px, py, button, count);
}

// ---- the buttons ----

void Dialog::ButtonPressCount(int buttonId, int) { ButtonPress(buttonId); }

void Dialog::ButtonPress(int buttonId) {
  // Only the two dialog ids are reported; a press does not set the result.
  if (resultListener && (buttonId == kYesButtonId || buttonId == kNoButtonId))
    resultListener->DialogButtonDown(id, buttonId);
}

void Dialog::ButtonDepress(int buttonId) {
  if (resultListener && (buttonId == kYesButtonId || buttonId == kNoButtonId)) {
    // With a listener the result is recorded and the dialog stays open.
    result = buttonId;
    resultListener->DialogButtonUp(id, buttonId);
    return;
  }
  // Without a result listener, either button's release closes the dialog through the application's
  // manager.
  if (AppBaseInstance && AppBaseInstance->GetWidgetManager())
    AppBaseInstance->GetWidgetManager()->CloseDialog(id);
}

}  // namespace Voro
