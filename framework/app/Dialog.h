// A window registered with the widget manager under a dialog number: a frame, a header
// line, a word-wrapped body, a footer line and up to two buttons (ids 1000 and 1001) that
// live beside it in the manager. The manager reads its number, whether it is modal, its
// result and, to place a dialog of width 0, its preferred height.
//
// Button modes: 1 yes and no ("YES", "NO"), 2 the same buttons as "OK" and "CANCEL", 3 only
// the yes button, captioned with the footer text; any other value, no buttons.
//
// The user drags a dialog by any point of it, at most 8 pixels past the screen's edges.
// Without a result listener the release of either button closes the dialog: the manager
// removes it and its buttons and deletes it after the loop turn.
#pragma once

#include "framework/app/Listeners.h"
#include "framework/app/Widget.h"
#include "framework/graphics/FontCache.h"

#include <string>

namespace Voro {

class DialogButton;
class VoroFont;
class VoroImage;

// Told of presses of a dialog's own buttons. Nothing in the game sets one.
class DialogResultListener {
 public:
  virtual ~DialogResultListener() = default;
  virtual void DialogButtonDown(int dialogId, int buttonId) = 0;
  virtual void DialogButtonUp(int dialogId, int buttonId) = 0;
};

// The shared colour table dialogs start from: header, body, footer, the two button label
// colours, the plain frame's fill and outline.
enum DialogColor {
  DIALOG_COLOR_HEADER,
  DIALOG_COLOR_LINES,
  DIALOG_COLOR_FOOTER,
  DIALOG_COLOR_BUTTON_TEXT,
  DIALOG_COLOR_BUTTON_TEXT_HILITE,
  DIALOG_COLOR_BG,
  DIALOG_COLOR_OUTLINE,
  DIALOG_COLORS
};

extern const wchar_t* const DialogYesLabel;
extern const wchar_t* const DialogNoLabel;
extern const wchar_t* const DialogOkLabel;
extern const wchar_t* const DialogCancelLabel;

class Dialog : public Widget, public ButtonListener {
 public:
  static constexpr int kNoResult = 2147483647;
  static constexpr int kYesButtonId = 1000;
  static constexpr int kNoButtonId = 1001;

  Dialog(VoroImage* componentImage, VoroImage* buttonImage, int dialogId, bool isModal,
         const std::wstring& header, const std::wstring& lines, const std::wstring& footer,
         int buttonMode);
  ~Dialog() override;

  void AddedToManager(WidgetManager* newManager) override;
  void RemovedFromManager(WidgetManager* oldManager) override;
  void Update() override;
  // Redrawn on every fractional update.
  void UpdateF(float steps) override;
  void Draw(Graphics* g) override;
  // Keeps the buttons above the dialog.
  void OrderChanged() override;
  // Colours 3 and 4 are also the buttons' label colours 0 and 1.
  void SetColor(int index, const Color& color) override;
  // Lays the buttons out along the bottom edge.
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  void MouseDownButton(int px, int py, int button, int count) override;
  void MouseDrag(int px, int py) override;
  void MouseUpButton(int px, int py, int button, int count) override;

  void ButtonPressCount(int buttonId, int count) override;
  void ButtonPress(int buttonId) override;
  void ButtonDepress(int buttonId) override;
  void ButtonDownTick(int) override {}
  void ButtonMouseEnter(int) override {}
  void ButtonMouseLeave(int) override {}
  void ButtonMouseMove(int, int, int) override {}

  virtual void SetButtonFont(VoroFont* font);
  // The header font handle takes the font directly (no cache entry), or the cache handle.
  virtual void SetHeaderFont(VoroFont* font);
  virtual void SetHeaderFontRef(const FontRef& font);
  virtual void SetLinesFont(VoroFont* font);
  virtual void SetLinesFontRef(const FontRef& font);
  // The height that fits the texts at that width.
  virtual int GetPreferredHeight(int atWidth);
  virtual bool IsModal();
  virtual int GetResult(bool unused);

  DialogResultListener* resultListener = nullptr;
  VoroImage* componentImage = nullptr;  // the frame's nine-part image; null: the plain frame
  DialogButton* yesButton = nullptr;
  DialogButton* noButton = nullptr;
  std::wstring headerText;
  std::wstring footerText;
  std::wstring linesText;
  int buttonMode = 0;
  FontRef headerFont;
  FontRef linesFont;
  int linesJustification = 0;  // 0 centred, -1 left, 1 right
  int extraLineSpacing = 0;
  int buttonHeight = 24;
  Insets backgroundMargins;
  Insets contentMargins{24, 24, 24, 24};
  int spaceAfterHeader = 10;
  bool dragging = false;
  int grabX = 0, grabY = 0;
  int id = 0;
  bool modal = false;
  int result = kNoResult;
  int buttonSpacing = 8;
  int buttonSideSpacing = 0;

 protected:
  // Header 14 and body 12 from "arial.ttf" of the system fonts folder, where none is set.
  void EnsureFonts();

 private:
  void MakeButtons(VoroImage* buttonImage);
  void LayOutButtons();
  void DrawFrame(Graphics* g);
  // Both buttons that exist.
  template <class Visit>
  void ForEachButton(Visit visit);
};

}  // namespace Voro
