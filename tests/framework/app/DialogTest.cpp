/*
 * Checks Dialog's layout, buttons, colours and mouse handling. DialogTest builds dialogs that no
 * manager holds, measured with recording fonts, and reads back preferred heights, button
 * rectangles and colours. DialogInput opens dialogs in a RecordingApp's widget manager and drives
 * them with mouse events. It then inspects positions, the cursor kind, the manager's widget list
 * and the app's safe-delete list. Each test builds its own dialogs, so no state carries from one
 * test to the next.
 */
#include "framework/app/Dialog.h"

#include "framework/app/ButtonWidget.h"
#include "framework/graphics/VoroImage.h"
#include "tests/support/RecordingApp.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using Voro::ButtonWidget;
using Voro::Dialog;

// Dialogs measured with fonts of 10 pixels per character, 16 high (ascent 12).
class DialogTest : public test::NoRendererTextTest {
 protected:
  // Builds a throwaway dialog whose buttons depend on mode, gives it both fixture fonts and asks
  // for its height at a width of 400. The fonts are set before GetPreferredHeight, so their
  // 16-pixel line height enters the result.
  int preferred(const std::wstring& header, const std::wstring& lines,
                const std::wstring& footer, int mode) {
    Dialog dialog(nullptr, nullptr, 1, true, header, lines, footer, mode);
    dialog.SetHeaderFont(&headerFont);
    dialog.SetLinesFont(&linesFont);
    return dialog.GetPreferredHeight(400);
  }

  // Both faces are 10 pixels per character and 16 high, so each text line adds 16 to a height.
  test::RecordingFont headerFont{new test::RecordingFace(10, 16)};
  test::RecordingFont linesFont{new test::RecordingFace(10, 16)};
};

TEST_F(DialogTest, PreferredHeightAddsTheTextsBetweenTheMargins) {
  const int empty = preferred(L"", L"", L"", -1);
  EXPECT_EQ(empty, 48);  // four margins of 24

  const int bodyOnly = preferred(L"", L"body", L"", -1);
  // Only differences between heights are compared, so the body's own height never has to be known.
  const int withHeader = preferred(L"Header", L"body", L"", -1);
  EXPECT_GT(bodyOnly, empty);
  EXPECT_EQ(withHeader - bodyOnly, 16 + 10);  // the header's height and the gap after it

  const int withFooter = preferred(L"", L"body", L"footer", -1);
  EXPECT_EQ(withFooter - bodyOnly, 8 + 16);  // a gap and the header font's line spacing
  // In mode 3 the footer is the button's caption, not a line of its own: only the button
  // row (a gap, 24 high, a gap) comes after the body.
  EXPECT_EQ(preferred(L"", L"body", L"footer", 3), bodyOnly + 8 + 24 + 8);
}

TEST_F(DialogTest, ButtonsAddTheirRowAfterAGap) {
  const int bodyOnly = preferred(L"", L"body", L"", -1);
  // A gap, the button height (24 without a button image) and a gap under the row.
  EXPECT_EQ(preferred(L"", L"body", L"", 1), bodyOnly + 8 + 24 + 8);
  // With no texts, mode 3 adds only 24 + 8 = 32 to the 48, giving 80. The gap of 8 above the row
  // that follows a body is absent here.
  EXPECT_EQ(preferred(L"", L"", L"", 3), 48 + 24 + 8);
  // Mode 2 with a footer stacks the body, a gap of 8, the 16-pixel footer, a gap of 8, the
  // 24-pixel row and its lower gap of 8: bodyOnly + 64.
  EXPECT_EQ(preferred(L"", L"body", L"footer", 2), bodyOnly + 8 + 16 + 8 + 24 + 8);
}

TEST_F(DialogTest, ButtonModesMakeTheirCaptionedButtons) {
  struct Case {
    int mode;
    const wchar_t* yes;
    const wchar_t* no;  // null: no second button
  };
  // Modes 1 and 2 have fixed captions. Mode 3 takes its single caption from the footer text, here
  // Close, and makes no second button.
  const Case cases[] = {{1, L"YES", L"NO"}, {2, L"OK", L"CANCEL"}, {3, L"Close", nullptr}};
  for (const Case& c : cases) {
    Dialog dialog(nullptr, nullptr, 1, true, L"", L"", L"Close", c.mode);
    ASSERT_NE(dialog.yesButton, nullptr);
    EXPECT_EQ(dialog.yesButton->label, c.yes);
    EXPECT_EQ(dialog.yesButton->id, Dialog::kYesButtonId);
    if (c.no) {
      ASSERT_NE(dialog.noButton, nullptr);
      EXPECT_EQ(dialog.noButton->label, c.no);
      EXPECT_EQ(dialog.noButton->id, Dialog::kNoButtonId);
    } else {
      EXPECT_EQ(dialog.noButton, nullptr);
    }
  }
  // Mode -1 makes neither button.
  Dialog none(nullptr, nullptr, 1, true, L"", L"", L"", -1);
  EXPECT_EQ(none.yesButton, nullptr);
  EXPECT_EQ(none.noButton, nullptr);
}

TEST_F(DialogTest, TwoButtonsShareTheRowAlongTheBottom) {
  Dialog dialog(nullptr, nullptr, 1, true, L"", L"", L"", 1);
  // Resize takes x, y, width and height, so the dialog spans 100 to 500 across and 50 to 250 down.
  dialog.Resize(100, 50, 400, 200);
  // (400 - 48 - 8) / 2 = 172 each, the row 24 above the bottom margin.
  EXPECT_EQ(dialog.yesButton->GetRect().x, 124);
  // The top is 50 + 200 - 24 (bottom margin) - 24 (button height) = 202. The x of 124 is 100 plus
  // the 24-pixel margin.
  EXPECT_EQ(dialog.yesButton->GetRect().y, 50 + 200 - 24 - 24);
  EXPECT_EQ(dialog.yesButton->GetRect().width, 172);
  // The second button follows after an 8-pixel gap, at 124 + 172 + 8 = 304, and ends at 476, where
  // the right margin starts.
  EXPECT_EQ(dialog.noButton->GetRect().x, 124 + 172 + 8);
  EXPECT_EQ(dialog.noButton->GetRect().width, 172);
}

TEST_F(DialogTest, ADialogMadeWithoutAButtonImageTurnsLaterButtonLabelsBlack) {
  // With a null button image, the dialog's button text colour and its button's label colour both
  // come out black.
  Dialog plain(nullptr, nullptr, 1, true, L"", L"", L"", 1);
  EXPECT_EQ(plain.GetColor(Voro::DIALOG_COLOR_BUTTON_TEXT), Voro::Color(0, 0, 0));
  EXPECT_EQ(plain.yesButton->GetColor(ButtonWidget::COLOR_LABEL), Voro::Color(0, 0, 0));
  Voro::VoroImage buttonImage;
  // With a button image, the highlighted button text colour is still black.
  Dialog later(nullptr, &buttonImage, 2, true, L"", L"", L"", 1);
  EXPECT_EQ(later.GetColor(Voro::DIALOG_COLOR_BUTTON_TEXT_HILITE), Voro::Color(0, 0, 0));
  // Setting the dialog's button text colour reaches the labels of both buttons that already exist.
  later.SetColor(Voro::DIALOG_COLOR_BUTTON_TEXT, Voro::Color(1, 2, 3));
  EXPECT_EQ(later.yesButton->GetColor(ButtonWidget::COLOR_LABEL), Voro::Color(1, 2, 3));
  EXPECT_EQ(later.noButton->GetColor(ButtonWidget::COLOR_LABEL), Voro::Color(1, 2, 3));
}

// Dialogs opened in the manager of an application that is never started.
class DialogInput : public ::testing::Test {
 protected:
  // The manager belongs to the RecordingApp, so each dialog opened in a test lives in that one
  // manager.
  Voro::WidgetManager& manager() { return app.manager(); }
  // A modal dialog of mode 1 at (100, 100, 200, 150).
  Dialog* open(int number) {
    // Created on the heap and handed to OpenDialog under its number. The test keeps only the raw
    // pointer, to inspect the dialog.
    auto* dialog = new Dialog(nullptr, nullptr, number, true, L"", L"", L"", 1);
    dialog->Resize(100, 100, 200, 150);
    manager().OpenDialog(number, dialog);
    return dialog;
  }

  test::RecordingApp app;
};

TEST_F(DialogInput, DraggingStopsEightPixelsPastTheScreen) {
  Dialog* dialog = open(3);
  // The move comes before the press. (150, 110) lies inside the dialog, 10 pixels below its top
  // edge.
  manager().OnMouseMove(150, 110);
  manager().OnMouseDown(150, 110, 1);
  // A single click (count 1) inside the dialog starts a drag, which shows as cursor kind 2.
  EXPECT_EQ(app.cursorKind, 2);
  // A drag far up and left stops the dialog 8 pixels past the left and top edges.
  manager().OnMouseMove(-500, -500);
  EXPECT_EQ(dialog->x, -8);
  EXPECT_EQ(dialog->y, -8);
  // The grab point was pulled inside the dialog: moving back moves it at once.
  manager().OnMouseMove(5000, 5000);
  // On the 1024 x 768 screen, the far drag stops at 1024 - 200 + 8 = 832 across and 768 - 150 + 8
  // = 626 down.
  EXPECT_EQ(dialog->x, 1024 - 200 + 8);
  EXPECT_EQ(dialog->y, 768 - 150 + 8);
  // The buttons follow the dialog.
  EXPECT_EQ(dialog->yesButton->x, dialog->x + 24);
  // Releasing ends the drag and puts the cursor kind back to 0.
  manager().OnMouseUp(5000, 5000, 1);
  EXPECT_EQ(app.cursorKind, 0);
  EXPECT_FALSE(dialog->dragging);
}

TEST_F(DialogInput, ADoubleClickDoesNotDrag) {
  Dialog* dialog = open(3);
  manager().OnMouseMove(150, 110);
  // A click count of 2 starts no drag, so the move that follows leaves the dialog at (100, 100).
  manager().OnMouseDown(150, 110, 2);
  manager().OnMouseMove(250, 210);
  EXPECT_EQ(dialog->x, 100);
  EXPECT_EQ(dialog->y, 100);
  manager().OnMouseUp(250, 210, 2);
}

TEST_F(DialogInput, ReleasingAButtonClosesTheDialogAndFreesItAfterTheTurn) {
  Dialog* dialog = open(4);
  ButtonWidget* yes = dialog->yesButton;
  EXPECT_TRUE(manager().HasWidget(yes));  // a sibling, not a child
  // Five pixels into the button, so both the press and the release land on it.
  const int bx = yes->x + 5, by = yes->y + 5;
  manager().OnMouseMove(bx, by);
  manager().OnMouseDown(bx, by, 1);
  manager().OnMouseUp(bx, by, 1);
  // With no result listener, releasing a button closes dialog 4. The dialog and its buttons leave
  // the manager, FindDialog no longer finds it, and the modal base is cleared.
  EXPECT_EQ(manager().FindDialog(4), nullptr);
  EXPECT_FALSE(manager().HasWidget(dialog));
  EXPECT_FALSE(manager().HasWidget(yes));
  EXPECT_EQ(manager().baseModalWidget, nullptr);
  // The dialog is only queued on safeDeleteList, which is why its result can still be read. Its
  // result stays kNoResult, and ProcessSafeDeletes then empties the list.
  ASSERT_EQ(app.safeDeleteList.size(), 1u);
  EXPECT_EQ(app.safeDeleteList[0], dialog);
  EXPECT_EQ(dialog->GetResult(false), Dialog::kNoResult);
  app.ProcessSafeDeletes();
  EXPECT_TRUE(app.safeDeleteList.empty());
}

TEST_F(DialogInput, AResultListenerGetsTheAnswerAndTheDialogStays) {
  struct Answers : Voro::DialogResultListener {
    void DialogButtonDown(int dialog, int button) override { down = {dialog, button}; }
    void DialogButtonUp(int dialog, int button) override { up = {dialog, button}; }
    std::pair<int, int> down{0, 0}, up{0, 0};
  } answers;
  Dialog* dialog = open(5);
  // With a resultListener, the listener hears both the press and the release with dialog 5 and the
  // button id. The result becomes that id and the dialog stays open.
  dialog->resultListener = &answers;
  ButtonWidget* no = dialog->noButton;
  manager().OnMouseMove(no->x + 3, no->y + 3);
  manager().OnMouseDown(no->x + 3, no->y + 3, 1);
  manager().OnMouseUp(no->x + 3, no->y + 3, 1);
  EXPECT_EQ(answers.down, std::make_pair(5, Dialog::kNoButtonId));
  EXPECT_EQ(answers.up, std::make_pair(5, Dialog::kNoButtonId));
  EXPECT_EQ(dialog->GetResult(false), Dialog::kNoButtonId);
  EXPECT_EQ(manager().FindDialog(5), dialog);
}

TEST_F(DialogInput, RaisingADialogKeepsItsButtonsAboveIt) {
  Dialog* dialog = open(6);
  Voro::Widget other;
  other.Resize(0, 0, 10, 10);
  manager().AddWidget(&other);
  // BringToFront raises the dialog above the widget added after it and keeps both of its buttons
  // above the dialog.
  manager().BringToFront(dialog);
  EXPECT_TRUE(manager().IsBelow(&other, dialog));
  EXPECT_TRUE(manager().IsBelow(dialog, dialog->yesButton));
  EXPECT_TRUE(manager().IsBelow(dialog, dialog->noButton));
  // other lives on the stack, so it leaves the manager before the test returns.
  manager().RemoveWidget(&other);
}

TEST_F(DialogTest, ADialogIsSeeThroughAndAboveOverlaysOfPriorityZero) {
  // Id 7, not modal, texts set and mode -1. The values below hold without any manager.
  Dialog dialog(nullptr, nullptr, 7, false, L"h", L"l", L"f", -1);
  EXPECT_TRUE(dialog.seeThrough);
  EXPECT_TRUE(dialog.hasTransparencies);
  // Priority 1 puts the dialog above overlays of priority 0.
  EXPECT_EQ(dialog.priority, 1);
  EXPECT_EQ(dialog.id, 7);
  EXPECT_FALSE(dialog.IsModal());
  EXPECT_EQ(dialog.GetResult(false), Dialog::kNoResult);
  // buttonHeight starts at 24, the height used in the layout sums above.
  EXPECT_EQ(dialog.buttonHeight, 24);
}

}  // namespace
