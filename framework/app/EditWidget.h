// The single-line text entry: a wide text with a cursor and a selection, horizontal
// scrolling that keeps the cursor in view, cut, copy and paste through the application's
// clipboard (Ctrl+X, C, V arrive as characters 24, 3, 22; Ctrl+Z as 26), one undo step
// that a second undo redoes, an optional password character (also for what is copied),
// limits by characters and by pixels in several fonts, and word selection by double click.
// The EditListener may refuse keys, characters and whole texts; a refused text undoes the
// key that made it.
//
// A field without a VoroFont draws nothing but still takes every typed character from 32
// to 255: a derived field that draws with another font measures through GetStringWidth
// and CanDrawChar.
#pragma once

#include "framework/app/Listeners.h"
#include "framework/app/Widget.h"

#include <string>
#include <utility>
#include <vector>

namespace Voro {

class VoroFont;

class EditWidget : public Widget {
 public:
  // Colour roles.
  enum { COLOR_BKG, COLOR_OUTLINE, COLOR_TEXT, COLOR_HILITE, COLOR_HILITE_TEXT };
  // Key codes the field handles.
  enum : int {
    KEY_LEFT = 0,
    KEY_RIGHT = 3,
    KEY_LSHIFT = 5,
    KEY_RSHIFT = 6,
    KEY_RETURN = 7,
    KEY_LCONTROL = 8,
    KEY_RCONTROL = 9,
    KEY_BACKSPACE = 22,
    KEY_END = 93,
    KEY_HOME = 94,
    KEY_DELETE = 95,
    KEY_NONE = 100,
  };

  EditWidget(int fieldId, EditListener* editListener);

  void MarkDirty() override;
  void Update() override;
  void Draw(Graphics* g) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  bool WantsFocus() override { return true; }
  void GotFocus() override;
  void LostFocus() override;
  void KeyChar(wchar_t character) override;
  void KeyDown(int key) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDownButton(int px, int py, int button, int count) override;
  void MouseDrag(int px, int py) override;
  void MouseUpButton(int px, int py, int button, int count) override;

  virtual void ProcessKey(int key, wchar_t character);
  // Selects the word at the cursor.
  virtual void HiliteWord();
  virtual void SetFont(VoroFont* newFont, VoroFont* fitFont);
  // Selects the whole text; the listener is not asked.
  virtual void SetText(const std::wstring& newText, bool scrollToStart);
  virtual bool IsPartOfWord(wchar_t character);
  // The character boundary nearest to the point (x in the field's coordinates).
  virtual int GetCharAt(int px, int py);
  // Scrolls so that the cursor shows; answers the width of the whole shown text.
  virtual int FocusCursor(bool bigJump);
  virtual int GetStringWidth(const std::wstring& text);
  // Whether a typed or pasted character can be shown: with a font, a width above 0;
  // without one, always.
  virtual bool CanDrawChar(wchar_t character);
  // Whether the field measures its text at all (scrolling to the right needs it).
  virtual bool HasFont() { return font != nullptr; }

  void AddFitFont(VoroFont* fitFont, int pixelLimit);
  void ClearFitFonts();
  // Cuts the text's end until it fits every limit in pixels.
  void TrimToLimits();
  // The text as shown: the password character repeated, or the text itself.
  const std::wstring& GetDisplayString();
  bool HasSelection() const { return anchor != -1 && anchor != cursor; }

  int id;
  std::wstring text;
  std::wstring passwordCache;
  VoroFont* font = nullptr;  // not owned
  float opacity = 1.0f;
  std::vector<std::pair<VoroFont*, int>> fitFonts;
  EditListener* listener;
  bool cursorShown = false;
  bool wordSelectionPending = false;
  int cursor = 0;
  int anchor = -1;  // the selection's other end; -1 none
  int blinkCount = 0;
  int blinkPeriod = 40;
  int firstVisible = 0;
  int maxChars = -1;   // -1 no limit
  int maxPixels = -1;  // -1 or 0 no limit
  wchar_t passwordChar = 0;
  std::wstring undoText;
  int undoCursor = 0;
  int undoAnchor = 0;
  int lastEditPosition = 0;  // runs of typing or deleting next to it are one undo step

 private:
  bool IsKeyHeld(int first, int second) const;
  // The selection as a start and a length, within the text.
  std::pair<int, int> SelectionSpan() const;
  void RemoveSelection();
  void CopySelection();
  void Paste();
  void SwapUndo();
  void MoveLeft(bool control, bool shift);
  void MoveRight(bool control, bool shift);
  // Backspace and delete; true when an undo step is to be recorded.
  bool EraseBefore(int oldCursor);
  bool EraseAt();
  bool TypeChar(wchar_t character);
  // True when the key changed something that is undone as one step.
  bool ApplyKey(int key, wchar_t character, int oldCursor, bool* clearSelection);
  // The shown text's width from its start to the index.
  int WidthTo(int index);
  // Pixels from the first visible character to the index, within the field's text area.
  int VisibleOffset(int index);
  Color Faded(int role);
};

}  // namespace Voro
