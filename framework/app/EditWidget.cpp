/*
 * Implements the single-line entry field. Key and mouse events move the cursor and anchor. Every
 * key edit goes through ProcessKey. ProcessKey snapshots text, cursor and anchor, and lets
 * ApplyKey dispatch first on control characters and then on key codes. It then applies the
 * character and pixel limits, rescrolls through FocusCursor, and asks the listener to accept the
 * result. On refusal it restores the snapshot; on acceptance it may store the snapshot as the
 * single undo state. Measuring, hit testing and word moves all use GetDisplayString, so a password
 * field scrolls and selects over its mask characters.
 */
#include "framework/app/EditWidget.h"

#include "framework/app/ControlSupport.h"
#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroFont.h"

#include <algorithm>
#include <cstdlib>

namespace Voro {

namespace {

// Five RGB triples, one for each of the five colour roles, matching the count the constructor
// passes.
const int kEditColors[][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};

// Control characters the window layer sends for the editing shortcuts.
constexpr wchar_t kCopyChar = 3;
constexpr wchar_t kCutChar = 24;
constexpr wchar_t kPasteChar = 22;
constexpr wchar_t kUndoChar = 26;

// Letter keys reach the field as characters only.
constexpr int kFirstLetterKey = 65;
constexpr int kPastLetterKey = 90;

// Left inset of the text and selection band in pixels, also added when hit testing in GetCharAt.
constexpr int kTextMargin = 4;
// Room kept free at the right edge when scrolling, and the upper bound VisibleOffset allows.
constexpr int kScrollMargin = 8;
// Characters firstVisible moves per scrolling step when FocusCursor is asked for a big jump.
constexpr int kBigScrollStep = 10;

}  // namespace

EditWidget::EditWidget(int fieldId, EditListener* editListener)
    : id(fieldId), listener(editListener) {
  SetColorsRGB(kEditColors, 5);
}

// ---- text and measuring ----

const std::wstring& EditWidget::GetDisplayString() {
  if (!passwordChar) return text;
  // Every character is masked the same way, so the cache is rebuilt only when its length differs
  // from the text's.
  if (passwordCache.size() != text.size()) passwordCache.assign(text.size(), passwordChar);
  return passwordCache;
}

int EditWidget::GetStringWidth(const std::wstring& s) { return font ? font->StringWidth(s) : 0; }

bool EditWidget::CanDrawChar(wchar_t character) {
  return !font || font->CharWidth(character) > 0;
}

int EditWidget::WidthTo(int index) {
  const std::wstring& shown = GetDisplayString();
  // The index is clamped to 0..length: -1 measures as empty, and index 7 on a 5-character text
  // measures all 5.
  return GetStringWidth(shown.substr(0, size_t(std::clamp(index, 0, int(shown.size())))));
}

bool EditWidget::IsPartOfWord(wchar_t c) {
  // Word characters are ASCII letters, digits, underscore and code points 192 to 255; anything
  // else separates words for double click and Ctrl+arrows.
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
         c == L'_' || (c >= 192 && c <= 255);
}

void EditWidget::SetFont(VoroFont* newFont, VoroFont* fitFont) {
  font = newFont;
  ClearFitFonts();
  // The fit font gets limit -1, which TrimToLimits reads as "use maxPixels".
  if (fitFont) AddFitFont(fitFont, -1);
}

void EditWidget::AddFitFont(VoroFont* fitFont, int pixelLimit) {
  fitFonts.emplace_back(fitFont, pixelLimit);
}

void EditWidget::ClearFitFonts() { fitFonts.clear(); }

void EditWidget::SetText(const std::wstring& newText, bool scrollToStart) {
  text = newText;
  // Cursor at the end and anchor at 0 select the whole new text; without scrollToStart,
  // FocusCursor jumps ten characters at a time to bring the end into view.
  cursor = int(text.size());
  anchor = 0;
  if (scrollToStart) {
    firstVisible = 0;
    MarkDirty();
    return;
  }
  FocusCursor(true);
  MarkDirty();
}

void EditWidget::TrimToLimits() {
  // With neither a pixel limit nor fit fonts there is nothing to trim; without fit fonts the
  // field's own measure is checked against maxPixels.
  if (maxPixels <= 0 && fitFonts.empty()) return;
  if (fitFonts.empty()) {
    while (!text.empty() && GetStringWidth(text) > maxPixels) text.pop_back();
    return;
  }
  // With fit fonts, each is checked in turn and the field's own font is not consulted; a later
  // font can only shorten the text further.
  for (const auto& fit : fitFonts) {
    // A positive per-font limit wins, otherwise maxPixels: a font added with -1 and maxPixels 100
    // trims to 100 pixels.
    const int limit = fit.second > 0 ? fit.second : maxPixels;
    if (limit <= 0 || !fit.first) continue;
    while (!text.empty() && fit.first->StringWidth(text) > limit) text.pop_back();
  }
}

// ---- scrolling and hit testing ----

int EditWidget::GetCharAt(int px, int) {
  const std::wstring& shown = GetDisplayString();
  const int start = std::min(firstVisible, int(shown.size()));
  int result = 0;
  // A character counts as passed once px reaches its midpoint plus margin plus 1; with 6-pixel
  // characters from firstVisible 0, the first midpoint is 3, so px 8 or more gives boundary 1.
  for (int i = start; i < int(shown.size()); ++i) {
    const int lo = GetStringWidth(shown.substr(size_t(start), size_t(i - start)));
    const int hi = GetStringWidth(shown.substr(size_t(start), size_t(i + 1 - start)));
    if (px >= (lo + hi) / 2 + kTextMargin + 1) result = i + 1;
  }
  return result;
}

int EditWidget::FocusCursor(bool bigJump) {
  const int step = bigJump ? kBigScrollStep : 1;
  // Scrolling left needs no font: firstVisible drops by the step, never below 0, until the cursor
  // is not before it.
  while (cursor < firstVisible) {
    firstVisible = std::max(0, firstVisible - step);
    MarkDirty();
  }
  if (!HasFont()) return 0;
  const int length = int(GetDisplayString().size());
  // Fields narrower than kScrollMargin + 1 pixels skip rightward scrolling; otherwise it continues
  // while the cursor's offset from firstVisible reaches width minus the margin.
  if (width >= kScrollMargin + 1) {
    while (WidthTo(cursor) - WidthTo(firstVisible) >= width - kScrollMargin) {
      const int next = std::max(0, std::min(firstVisible + step, length - 1));
      // A character wider than the field cannot be scrolled past: stop there.
      if (next == firstVisible) break;
      firstVisible = next;
      MarkDirty();
    }
  }
  const int whole = GetStringWidth(GetDisplayString());
  // A text that fits entirely is always shown from its start, whatever the cursor; without a font
  // the method answers 0 instead.
  if (whole < width - kScrollMargin) firstVisible = 0;
  return whole;
}

void EditWidget::HiliteWord() {
  const std::wstring& shown = GetDisplayString();
  const int length = int(shown.size());
  // A cursor at or past the end selects nothing.
  if (cursor >= length) return;
  // The anchor walks back to the word's first character; the cursor walks to its last and the
  // final increment puts it after it: on "ab cd" with cursor 3 this selects 3..5, "cd".
  anchor = cursor;
  while (anchor > 0 && IsPartOfWord(shown[size_t(anchor - 1)])) --anchor;
  while (cursor < length - 1 && IsPartOfWord(shown[size_t(cursor + 1)])) ++cursor;
  if (cursor < length) ++cursor;
}

// ---- editing ----

bool EditWidget::IsKeyHeld(int first, int second) const {
  // Without a manager no key counts as held; keyTable is indexed by the field's key codes.
  return manager && (manager->keyTable[first] || manager->keyTable[second]);
}

std::pair<int, int> EditWidget::SelectionSpan() const {
  const int length = int(text.size());
  // Both ends are clamped into the text, so anchor 8 and cursor 3 on 6 characters give start 3,
  // length 3.
  const int a = std::clamp(anchor, 0, length);
  const int c = std::clamp(cursor, 0, length);
  return {std::min(a, c), std::abs(a - c)};
}

void EditWidget::RemoveSelection() {
  const auto span = SelectionSpan();
  text.erase(size_t(span.first), size_t(span.second));
  // The cursor lands where the removed span began and the selection ends.
  cursor = span.first;
  anchor = -1;
}

void EditWidget::CopySelection() {
  const auto span = SelectionSpan();
  // The display string is copied, so a password field puts mask characters on the clipboard.
  if (AppBaseInstance)
    AppBaseInstance->SetClipboardText(
        GetDisplayString().substr(size_t(span.first), size_t(span.second)));
}

void EditWidget::Paste() {
  std::wstring pasted = AppBaseInstance ? AppBaseInstance->GetClipboardText() : std::wstring();
  if (pasted.empty()) return;
  // Only the first line is kept: everything from the first CR or LF on is dropped.
  pasted = pasted.substr(0, pasted.find_first_of(L"\r\n"));
  std::wstring accepted;
  for (wchar_t c : pasted) {
    // Refused or undrawable characters are skipped one by one; the rest of the paste still goes
    // in.
    if (CanDrawChar(c) && listener->AllowChar(id, c)) accepted += c;
  }
  // A selection is replaced; the cursor is clamped so the insert position is valid.
  if (HasSelection()) RemoveSelection();
  cursor = std::clamp(cursor, 0, int(text.size()));
  text.insert(size_t(cursor), accepted);
  cursor += int(accepted.size());
}

void EditWidget::SwapUndo() {
  // Swapping instead of copying lets a second undo bring back what the first undid;
  // lastEditPosition is reset so later edits do not join a run from before the undo.
  std::swap(text, undoText);
  std::swap(cursor, undoCursor);
  std::swap(anchor, undoAnchor);
  lastEditPosition = -1;
}

void EditWidget::MoveLeft(bool control, bool shift) {
  if (control) {
    // Ctrl+Left skips separators and then the word before the cursor, stopping at the word's
    // start.
    const std::wstring& shown = GetDisplayString();
    while (cursor > 0 && !IsPartOfWord(shown[size_t(cursor - 1)])) --cursor;
    while (cursor > 0 && IsPartOfWord(shown[size_t(cursor - 1)])) --cursor;
  } else if (HasSelection() && !shift) {
    // Without shift, a selection collapses to its left end; a plain step may reach -1, which
    // ProcessKey clamps.
    cursor = std::min(cursor, anchor);
  } else {
    --cursor;
  }
}

void EditWidget::MoveRight(bool control, bool shift) {
  if (control) {
    const std::wstring& shown = GetDisplayString();
    // Ctrl walks to the current word's last character, then across the gap to just before the next
    // word; the step below moves one further.
    const int last = int(shown.size()) - 1;
    while (cursor < last && IsPartOfWord(shown[size_t(cursor + 1)])) ++cursor;
    while (cursor < last && !IsPartOfWord(shown[size_t(cursor + 1)])) ++cursor;
  }
  // With shift or no anchor the cursor steps right (past the end is clamped later); otherwise it
  // jumps to the selection's right end.
  if (shift || anchor == -1)
    ++cursor;
  else
    cursor = std::max(cursor, anchor);
}

bool EditWidget::EraseBefore(int oldCursor) {
  // Backspace on an empty text changes nothing and records no undo step.
  if (text.empty()) return false;
  if (HasSelection()) {
    RemoveSelection();
  } else if (cursor > 0) {
    text.erase(size_t(cursor - 1), 1);
    --cursor;
    anchor = -1;
  } else {
    anchor = -1;
  }
  // Each press stores oldCursor - 2, so the next press, one position left, matches: cursor 5
  // stores 3, and the next press at 4 finds 4 == 3 + 1 and joins the same step.
  const bool newStep = oldCursor != lastEditPosition + 1;
  lastEditPosition = oldCursor - 2;
  return newStep;
}

bool EditWidget::EraseAt() {
  if (text.empty()) return false;
  if (HasSelection())
    RemoveSelection();
  else if (cursor < int(text.size()))
    text.erase(size_t(cursor), 1);
  // Delete leaves the cursor in place, so repeated deletes at one position share an undo step.
  const bool newStep = cursor != lastEditPosition;
  lastEditPosition = cursor;
  return newStep;
}

bool EditWidget::TypeChar(wchar_t character) {
  bool newStep = true;
  if (!HasSelection()) {
    cursor = std::clamp(cursor, 0, int(text.size()));
    text.insert(size_t(cursor), 1, character);
    // Typing right after the last insert continues the step: an insert at 4 stores 4, and the next
    // insert at 5 matches 4 + 1.
    newStep = cursor != lastEditPosition + 1;
    lastEditPosition = cursor;
  } else {
    // Replacing a selection is always a new step.
    anchor = std::min(anchor, int(text.size()));
    RemoveSelection();
    text.insert(size_t(cursor), 1, character);
  }
  ++cursor;
  anchor = -1;
  // While typing, the view scrolls one character at a time.
  FocusCursor(false);
  return newStep;
}

bool EditWidget::ApplyKey(int key, wchar_t character, int oldCursor, bool* clearSelection) {
  const bool control = IsKeyHeld(KEY_LCONTROL, KEY_RCONTROL);
  const bool shift = IsKeyHeld(KEY_LSHIFT, KEY_RSHIFT);
  // Control characters are checked before key codes: copy and undo keep the selection by clearing
  // *clearSelection, while cut and paste return true so their prior state becomes the undo state.
  switch (character) {
    case kCopyChar:
      if (HasSelection()) CopySelection();
      *clearSelection = false;
      return false;
    case kCutChar:
      if (!HasSelection()) return false;
      CopySelection();
      RemoveSelection();
      return true;
    case kPasteChar:
      Paste();
      return true;
    case kUndoChar:
      // Returning false keeps ProcessKey from overwriting the state just swapped in.
      SwapUndo();
      *clearSelection = false;
      return false;
    default:
      break;
  }
  switch (key) {
    case KEY_LEFT:
      MoveLeft(control, shift);
      return false;
    case KEY_RIGHT:
      MoveRight(control, shift);
      return false;
    case KEY_RETURN:
      // Return only hands the text to the listener; nothing is edited.
      listener->EditWidgetText(id, text);
      return false;
    case KEY_BACKSPACE:
      return EraseBefore(oldCursor);
    case KEY_END:
      cursor = int(text.size());
      return false;
    case KEY_HOME:
      cursor = 0;
      return false;
    case KEY_DELETE:
      return EraseAt();
    default:
      break;
  }
  // Other characters from 32 to 255 are typed if drawable and allowed; anything else, such as the
  // character 0 that KeyDown sends, leaves the selection alone.
  if (character >= 32 && character <= 255 && CanDrawChar(character) &&
      listener->AllowChar(id, character))
    return TypeChar(character);
  *clearSelection = false;
  return false;
}

void EditWidget::ProcessKey(int key, wchar_t character) {
  // Modifier presses alone do nothing; their state is read from the manager during other keys.
  if (key == KEY_LSHIFT || key == KEY_RSHIFT || key == KEY_LCONTROL || key == KEY_RCONTROL)
    return;
  const bool shift = IsKeyHeld(KEY_LSHIFT, KEY_RSHIFT);
  bool clearSelection = !shift;
  // Shift starts a selection at the cursor; without shift the selection is dropped after the key
  // unless ApplyKey clears the flag.
  if (shift && anchor == -1) anchor = cursor;
  // Snapshot used both to undo a refused text and as the undo state.
  const std::wstring oldText = text;
  const int oldCursor = cursor;
  const int oldAnchor = anchor;

  const bool recordUndo = ApplyKey(key, character, oldCursor, &clearSelection);

  // maxChars cuts the end, pixel limits cut further, and the cursor is clamped, since moves and
  // cuts can leave it outside 0..length.
  if (maxChars != -1 && int(text.size()) > maxChars) text.resize(size_t(std::max(0, maxChars)));
  TrimToLimits();
  cursor = std::clamp(cursor, 0, int(text.size()));
  // A moved cursor shows at once and restarts the blink count.
  if (cursor != oldCursor) {
    blinkCount = 0;
    cursorShown = true;
  }
  FocusCursor(true);
  // An anchor that meets the cursor is dropped, so an empty selection never persists.
  if (clearSelection || anchor == cursor) anchor = -1;

  // Refusal restores text, cursor and anchor; an accepted key that ApplyKey marked stores the
  // snapshot for undo.
  if (!listener->AllowText(id, text)) {
    text = oldText;
    cursor = oldCursor;
    anchor = oldAnchor;
  } else if (recordUndo) {
    undoText = oldText;
    undoCursor = oldCursor;
    undoAnchor = oldAnchor;
  }
  MarkDirty();
}

// ---- widget operations ----

void EditWidget::MarkDirty() {
  // Only a fully opaque background takes the container's plain dirty path; any lower alpha uses
  // MarkDirtyFull.
  if (GetColor(COLOR_BKG).alpha == 255)
    WidgetContainer::MarkDirty();
  else
    WidgetContainer::MarkDirtyFull();
}

void EditWidget::Update() {
  Widget::Update();
  if (!hasFocus) return;
  // Only a focused field blinks: the cursor toggles every blinkPeriod + 1 updates, 41 by default.
  if (++blinkCount > blinkPeriod) {
    MarkDirty();
    blinkCount = 0;
    cursorShown = !cursorShown;
  }
}

void EditWidget::Resize(int newX, int newY, int newWidth, int newHeight) {
  Widget::Resize(newX, newY, newWidth, newHeight);
  // A new width changes what fits, so the cursor is brought back into view.
  FocusCursor(false);
}

void EditWidget::GotFocus() {
  Widget::GotFocus();
  cursorShown = true;
  blinkCount = 0;
  MarkDirty();
}

void EditWidget::LostFocus() {
  Widget::LostFocus();
  cursorShown = false;
  MarkDirty();
}

void EditWidget::KeyChar(wchar_t character) {
  // KEY_NONE sends the character past the key-code switch to the control-character and typing
  // branches.
  if (listener->AllowChar(id, character)) ProcessKey(KEY_NONE, character);
  Widget::KeyChar(character);
}

void EditWidget::KeyDown(int key) {
  // Codes from kFirstLetterKey up to but not including kPastLetterKey are left to KeyChar; other
  // keys arrive with character 0.
  const bool letter = key >= kFirstLetterKey && key < kPastLetterKey;
  if (!letter && listener->AllowKey(id, key)) ProcessKey(key, 0);
  Widget::KeyDown(key);
}

void EditWidget::MouseEnter() { SetAppCursor(CURSOR_IBEAM); }

void EditWidget::MouseLeave() { SetAppCursor(CURSOR_ARROW); }

void EditWidget::MouseDownButton(int px, int py, int button, int count) {
  Widget::MouseDownButton(px, py, button, count);
  anchor = -1;
  // A click drops the selection and places the cursor; a double click selects the word and marks
  // it pending so the release selects it again.
  cursor = GetCharAt(px, py);
  if (count > 1) {
    wordSelectionPending = true;
    HiliteWord();
  }
  MarkDirty();
  FocusCursor(false);
}

void EditWidget::MouseDrag(int px, int py) {
  // Dragging starts a selection at the cursor when there is none.
  if (anchor == -1) anchor = cursor;
  cursor = GetCharAt(px, py);
  MarkDirty();
  FocusCursor(false);
}

void EditWidget::MouseUpButton(int px, int py, int button, int count) {
  Widget::MouseUpButton(px, py, button, count);
  // A release without movement clears the empty selection; after a double click the word at the
  // release point is selected.
  if (anchor == cursor) anchor = -1;
  if (wordSelectionPending) {
    anchor = -1;
    cursor = GetCharAt(px, py);
    wordSelectionPending = false;
    HiliteWord();
  }
  MarkDirty();
}

// ---- drawing ----

Color EditWidget::Faded(int role) {
  Color c = GetColor(role);
  // Opacity scales alpha: 255 at 0.5 gives 127.
  c.alpha = int(c.alpha * opacity);
  return c;
}

int EditWidget::VisibleOffset(int index) {
  // Offsets before firstVisible become 0 and those past the right edge become width minus margin,
  // so the band stays inside the field.
  return std::clamp(WidthTo(index) - WidthTo(firstVisible), 0, width - kScrollMargin);
}

void EditWidget::Draw(Graphics* g) {
  // Without a font nothing is drawn, not even the background.
  if (!font) return;
  const std::wstring& shown = GetDisplayString();
  g->SetFont(font);
  g->SetColor(Faded(COLOR_BKG));
  g->FillRect(0, 0, width, height);
  const int cx = VisibleOffset(cursor);
  // Without a distinct anchor the band starts and ends at the cursor.
  const int ax = anchor != -1 && anchor != cursor ? VisibleOffset(anchor) : cx;
  int bandLeft = std::min(cx, ax) + kTextMargin;
  int bandWidth = std::abs(ax - cx);
  // A shown cursor widens the band by 2 pixels, so with no selection it draws as a 2-pixel bar;
  // when the cursor is the left end, the band starts at cx + 2.
  if (cursorShown) {
    bandWidth += 2;
    if (cx < ax) bandLeft = std::min(cx, ax) + 2;
  }
  if (bandWidth > 0) {
    g->SetColor(Faded(COLOR_HILITE));
    g->FillRect(bandLeft, 0, bandWidth, height);
  }
  const int first = std::min(firstVisible, int(shown.size()));
  const int textY = height / 2 - font->GetHeight() / 2;
  g->SetColor(Faded(COLOR_TEXT));
  g->DrawTextClipped(shown.substr(size_t(first)), kTextMargin, textY);
  // The selected part is drawn again in the highlight text colour over the band, starting at the
  // later of the anchor and firstVisible.
  if (anchor != -1) {
    const int from = std::max(anchor, firstVisible);
    const int start = std::clamp(std::min(cursor, from), 0, int(shown.size()));
    g->SetColor(Faded(COLOR_HILITE_TEXT));
    g->DrawTextClipped(shown.substr(size_t(start), size_t(std::abs(cursor - from))),
                       std::min(cx, ax) + kTextMargin, textY);
  }
  g->SetColor(Faded(COLOR_OUTLINE));
  g->DrawRect(0, 0, width - 1, height - 1);
}

}  // namespace Voro
