/*
 * Drives EditWidget through a RecordingApp's widget manager: characters, key presses and mouse
 * events go to the focused field. The tests read back its text, cursor, anchor, first visible
 * character and the app's clipboard. EditRecorder acts as the listener: it logs entered texts and
 * asked keys and refuses any text holding a chosen marker. NoQFont gives q a width of 0, and the
 * field then refuses q as a character it cannot draw.
 */
#include "framework/app/EditWidget.h"

#include "tests/support/RecordingApp.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Voro::EditWidget;

class EditRecorder : public Voro::EditListener {
 public:
  // Logs each text the field hands over, as it does on return.
  void EditWidgetText(int, const std::wstring& text) override { entered.push_back(text); }
  // Records each key code the field asks about and allows every one.
  bool AllowKey(int, int key) override {
    keysAsked.push_back(key);
    return true;
  }
  bool AllowText(int, const std::wstring& text) override {
    // Refuses a text when the marker appears anywhere in it.
    return text.find(refused) == std::wstring::npos;
  }
  std::vector<std::wstring> entered;
  std::vector<int> keysAsked;
  std::wstring refused = L"\x1";  // texts holding it are refused
};

// A font of 10 pixels per character that draws no "q".
class NoQFont : public test::RecordingFont {
 public:
  NoQFont() : RecordingFont(new test::RecordingFace(10, 16)) {}
  int CharWidth(wchar_t c) override { return c == L'q' ? 0 : RecordingFont::CharWidth(c); }
};

// A focused field 200 x 24 at (0, 0) in the manager, measuring 10 pixels per character.
class EditTest : public test::NoRendererTextTest {
 protected:
  // Font, size, registration and focus are set in that order, so typed characters reach the field.
  // The field is declared after font and listener, so both exist when it is built.
  EditTest() {
    field.SetFont(&font, nullptr);
    field.Resize(0, 0, 200, 24);
    manager().AddWidget(&field);
    manager().SetFocus(&field);
  }
  // Runs before any member is destroyed, so the field leaves the manager while the app still
  // exists.
  ~EditTest() override { manager().RemoveWidget(&field); }

  Voro::WidgetManager& manager() { return app.manager(); }
  void type(const std::wstring& text) {
    // Each character goes through the manager on its own.
    for (wchar_t c : text) manager().OnKeyChar(c);
  }
  void key(int code) {
    // A full press and release. Tests that need a modifier held call OnKeyDown alone.
    manager().OnKeyDown(code);
    manager().OnKeyUp(code);
  }

  test::RecordingApp app;
  NoQFont font;
  EditRecorder listener;
  EditWidget field{4, &listener};
};

TEST_F(EditTest, ATypedRunIsOneUndoStepAndASecondUndoRedoesIt) {
  type(L"abc");
  EXPECT_EQ(field.text, L"abc");
  // Sent through OnKeyChar, this control character undoes the typed run, as the empty text shows.
  // Sent again, it brings abc back with the cursor at 3.
  type(L"\x1a");
  EXPECT_EQ(field.text, L"");
  EXPECT_EQ(field.cursor, 0);
  type(L"\x1a");
  EXPECT_EQ(field.text, L"abc");
  EXPECT_EQ(field.cursor, 3);
}

TEST_F(EditTest, ARunOfBackspacesIsOneUndoStep) {
  type(L"abcd");
  key(EditWidget::KEY_LEFT);  // away from the typed run, which would absorb the first one
  // From cursor 3 the two backspaces remove c and then b, leaving ad. One undo puts both back and
  // returns the cursor to 3.
  key(EditWidget::KEY_BACKSPACE);
  key(EditWidget::KEY_BACKSPACE);
  EXPECT_EQ(field.text, L"ad");
  type(L"\x1a");
  EXPECT_EQ(field.text, L"abcd");
  EXPECT_EQ(field.cursor, 3);
}

TEST_F(EditTest, BackspaceAtTheStartChangesNothing) {
  type(L"ab");
  key(EditWidget::KEY_HOME);
  // At cursor 0 there is nothing before the cursor, so backspace neither edits nor moves.
  key(EditWidget::KEY_BACKSPACE);
  EXPECT_EQ(field.text, L"ab");
  EXPECT_EQ(field.cursor, 0);
}

TEST_F(EditTest, PastingTwoLinesInsertsTheFirstAtTheCursor) {
  type(L"<>");
  // The cursor now sits between < and >, at 1.
  key(EditWidget::KEY_LEFT);
  app.clipboard = L"one\r\ntwo";
  // This control character pastes app.clipboard. Only the text before the line break goes in, and
  // the cursor ends after it, at 1 + 3 = 4.
  type(L"\x16");
  EXPECT_EQ(field.text, L"<one>");
  EXPECT_EQ(field.cursor, 4);
}

TEST_F(EditTest, PasteKeepsOnlyCharactersTheFontDraws) {
  app.clipboard = L"aqb";
  type(L"\x16");
  // NoQFont measures q as 0 wide, so the pasted q is dropped and a, b keep their order.
  EXPECT_EQ(field.text, L"ab");
}

TEST_F(EditTest, ATypedCharacterTheFontCannotDrawIsRefused) {
  type(L"aqb");
  EXPECT_EQ(field.text, L"ab");
}

TEST_F(EditTest, APasswordFieldShowsAndCopiesOnlyItsCharacter) {
  field.passwordChar = L'*';
  // With true, SetText selects everything: anchor 0, cursor 3.
  field.SetText(L"abc", true);  // all selected
  EXPECT_EQ(field.GetDisplayString(), L"***");
  // This control character copies the selection. The clipboard gets the displayed characters, not
  // the real text.
  type(L"\x03");
  EXPECT_EQ(app.clipboard, L"***");
  EXPECT_EQ(field.text, L"abc");
  type(L"\x18");  // cut
  EXPECT_EQ(app.clipboard, L"***");
  EXPECT_EQ(field.text, L"");
}

TEST_F(EditTest, ARefusedTextRestoresTextCursorAndSelection) {
  listener.refused = L"x";
  // The marker x makes AllowText refuse any text that contains it.
  field.SetText(L"abc", true);
  type(L"x");  // would replace the selection
  // The refused replacement leaves the text, the cursor at 3 and the anchor at 0, as SetText set
  // them.
  EXPECT_EQ(field.text, L"abc");
  EXPECT_EQ(field.cursor, 3);
  EXPECT_EQ(field.anchor, 0);
}

TEST_F(EditTest, MaximumCharactersCutsAPasteToTheLimit) {
  field.maxChars = 3;
  app.clipboard = L"12345";
  type(L"\x16");
  // maxChars 3 keeps the first three pasted characters and puts the cursor after them.
  EXPECT_EQ(field.text, L"123");
  EXPECT_EQ(field.cursor, 3);
}

TEST_F(EditTest, MaximumPixelsCutsTheTextEnd) {
  field.maxPixels = 35;
  // At 10 pixels per character, abc takes 30. Adding d would make 40, over 35, so the text stops
  // at abc.
  type(L"abcdef");
  EXPECT_EQ(field.text, L"abc");
}

TEST_F(EditTest, ShiftLeftSelectsTheCharacterBeforeTheCursor) {
  type(L"hello");
  manager().OnKeyDown(EditWidget::KEY_LSHIFT);
  // With shift held, Left makes the old cursor 5 the anchor and moves the cursor to 4.
  manager().OnKeyDown(EditWidget::KEY_LEFT);
  EXPECT_EQ(field.anchor, 5);
  EXPECT_EQ(field.cursor, 4);
  manager().OnKeyUp(EditWidget::KEY_LSHIFT);
  key(EditWidget::KEY_LEFT);  // without shift the selection collapses to its start
  // An anchor of -1 means no selection.
  EXPECT_EQ(field.anchor, -1);
  EXPECT_EQ(field.cursor, 4);
}

TEST_F(EditTest, ControlArrowsJumpByWords) {
  type(L"ab cd");
  manager().OnKeyDown(EditWidget::KEY_LCONTROL);
  std::vector<int> stops;
  for (int code : {EditWidget::KEY_LEFT, EditWidget::KEY_LEFT, EditWidget::KEY_RIGHT}) {
    key(code);
    stops.push_back(field.cursor);
  }
  // From the end at 5, control-left stops at the start of cd (3) and then of ab (0). Control-right
  // goes back to 3.
  EXPECT_EQ(stops, (std::vector<int>{3, 0, 3}));
}

TEST_F(EditTest, LetterKeysNeverReachAllowKey) {
  // Codes 60 to 94 are 35 keys. The 25 codes from 65 to 89 never reach AllowKey, so 10 are asked.
  for (int code = 60; code < 95; ++code) field.KeyDown(code);
  for (int asked : listener.keysAsked) EXPECT_TRUE(asked < 65 || asked >= 90) << asked;
  EXPECT_EQ(listener.keysAsked.size(), 35u - 25u);
}

TEST_F(EditTest, ReturnHandsTheTextToTheListener) {
  type(L"Vel");
  // Return hands the whole text to EditWidgetText once.
  key(EditWidget::KEY_RETURN);
  EXPECT_EQ(listener.entered, (std::vector<std::wstring>{L"Vel"}));
}

TEST_F(EditTest, DoubleClickSelectsAWordAndBeforeASpaceBothWords) {
  type(L"ab cd");
  manager().OnMouseMove(15, 5);
  manager().OnMouseDown(15, 5, 2);  // cursor 1, inside "ab"
  manager().OnMouseUp(15, 5, 2);
  // A double click inside a word selects only that word, 0 to 2.
  EXPECT_EQ(field.anchor, 0);
  EXPECT_EQ(field.cursor, 2);

  manager().OnMouseMove(25, 5);
  manager().OnMouseDown(25, 5, 2);  // cursor 2, just before the space
  manager().OnMouseUp(25, 5, 2);
  // Just before the space, the selection covers both words, 0 to 5.
  EXPECT_EQ(field.anchor, 0);
  EXPECT_EQ(field.cursor, 5);
}

TEST_F(EditTest, ACharacterWiderThanTheFieldDoesNotHangScrolling) {
  field.Resize(0, 0, 12, 24);  // 4 pixels of text area, characters of 10
  type(L"abcdef");
  EXPECT_EQ(field.text, L"abcdef");
  // firstVisible settles on 5, the last character, and goes no further.
  EXPECT_EQ(field.firstVisible, 5);
}

TEST_F(EditTest, ALongTextScrollsToKeepTheCursorInView) {
  field.Resize(0, 0, 58, 24);  // 50 pixels of text area
  type(L"abcdefghij");
  // Five 10-pixel characters fit in 50 pixels, so the cursor must lie 0 to 4 characters after
  // firstVisible.
  EXPECT_GE(10 * (field.cursor - field.firstVisible), 0);
  EXPECT_LT(10 * (field.cursor - field.firstVisible), 50);
  key(EditWidget::KEY_HOME);
  // Home moves the cursor to 0 and scrolls back to the start.
  EXPECT_EQ(field.firstVisible, 0);
}

// The game's name entry draws with an image font and gives the field no VoroFont.
TEST(EditWithoutFont, TypingStillEntersCharacters) {
  test::RecordingApp app;
  EditRecorder listener;
  // SetFont is never called, so the field has no font to measure with.
  EditWidget field(1, &listener);
  field.Resize(0, 0, 200, 24);
  app.manager().AddWidget(&field);
  app.manager().SetFocus(&field);
  for (wchar_t c : std::wstring(L"Ann \xe9")) app.manager().OnKeyChar(c);
  EXPECT_EQ(field.text, L"Ann \xe9");
  app.manager().OnKeyChar(L'\x7');  // a control character is not text
  EXPECT_EQ(field.text, L"Ann \xe9");
  // Without a font only scrolling left happens.
  field.firstVisible = 3;
  field.cursor = 1;
  // The cursor at 1 lies left of firstVisible 3, so FocusCursor moves firstVisible down to the
  // cursor.
  EXPECT_EQ(field.FocusCursor(false), 0);
  EXPECT_EQ(field.firstVisible, 1);
  // The field lives on the stack, so it leaves the manager before it goes out of scope.
  app.manager().RemoveWidget(&field);
}

}  // namespace
