/*
 * Tests WidgetManager by calling its mouse, key, wheel and drawing entry points and checking its
 * public fields and the event log kept by recording widgets. The fixture builds a manager with no
 * application over a 1024 by 768 area, adds widgets it owns through make, and removes every widget
 * from the manager in its destructor, before the owning vector frees them. The tests cover sizing,
 * numbered dialogs, mouse capture across several buttons, modal layers and focus, Tab links, wheel
 * routing, and, in a second fixture, which widgets are drawn and the order of queued overlays.
 */
#include "framework/app/WidgetManager.h"

#include "framework/app/Dialog.h"
#include "framework/graphics/Graphics.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/RecordingWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::RecordingWidget;
using test::WidgetLog;
using Voro::Dialog;
using Voro::Widget;
using Voro::WidgetManager;

// A dialog whose preferred height is fixed, remembering the width it was asked for.
class FixedDialog : public Dialog {
 public:
  // Passes null pointers, the number, the modal flag, empty texts and -1 straight to Dialog.
  FixedDialog(int number, bool isModal)
      : Dialog(nullptr, nullptr, number, isModal, L"", L"", L"", -1) {}
  // Records the width it was asked for and always answers 200, so the tests can check the
  // placement the manager computes.
  int GetPreferredHeight(int atWidth) override {
    askedWidth = atWidth;
    return 200;
  }
  // Stays -1 while the manager has never asked for a height.
  int askedWidth = -1;
};

class WidgetManagerTest : public ::testing::Test {
 protected:
  WidgetManagerTest() : manager(nullptr) {
    // Both rectangles cover 1024 by 768, so unless a test says otherwise manager.width is 1024 and
    // manager.height is 768.
    manager.SetMouseRects(Voro::Rect(0, 0, 1024, 768), Voro::Rect(0, 0, 1024, 768));
  }
  // Runs before the members are destroyed, so the manager holds no pointers to widgets once the
  // vector frees them.
  ~WidgetManagerTest() override { manager.RemoveAllWidgets(false, true); }

  // Unlike WidgetTest's make, this one also adds the widget to the manager.
  RecordingWidget* make(const std::string& name, int x, int y, int w, int h) {
    widgets.push_back(std::make_unique<RecordingWidget>(&log, name, x, y, w, h));
    manager.AddWidget(widgets.back().get());
    return widgets.back().get();
  }
  void clearLog() { log.clear(); }

  WidgetLog log;
  WidgetManager manager;
  std::vector<std::unique_ptr<RecordingWidget>> widgets;
};

TEST_F(WidgetManagerTest, SizeComesFromTheDestinationAndItsOffset) {
  // The size is the destination size plus twice its offset: 800 + 2 * 10 = 820 and 600 + 2 * 20 =
  // 640.
  manager.SetMouseRects(Voro::Rect(10, 20, 800, 600), Voro::Rect(0, 0, 800, 600));
  EXPECT_EQ(manager.width, 820);
  EXPECT_EQ(manager.height, 640);
}

// A dialog with no width gets half the manager width, 1024 / 2 = 512, its height from
// GetPreferredHeight(512) = 200, and x = (1024 - 512) / 2 = 256.
TEST_F(WidgetManagerTest, DialogOfWidthZeroOpensCentredAtHalfTheWidth) {
  FixedDialog dialog(3, true);
  manager.OpenDialog(3, &dialog);
  EXPECT_EQ(dialog.askedWidth, 512);
  EXPECT_EQ(dialog.GetRect().x, 256);
  EXPECT_EQ(dialog.GetRect().y, 153);
  EXPECT_EQ(dialog.GetRect().width, 512);
  EXPECT_EQ(dialog.GetRect().height, 200);
  EXPECT_EQ(manager.FindDialog(3), &dialog);
  EXPECT_EQ(manager.GetDialogCount(), 1);
  EXPECT_TRUE(manager.HasWidget(&dialog));
  // A modal dialog becomes the base modal widget.
  EXPECT_EQ(manager.baseModalWidget, &dialog);
  EXPECT_TRUE(manager.CloseDialog(3));
  // The second close finds nothing under number 3 and returns false.
  EXPECT_FALSE(manager.CloseDialog(3));
  EXPECT_EQ(manager.FindDialog(3), nullptr);
}

TEST_F(WidgetManagerTest, ReopeningANumberClosesTheOldDialogFirst) {
  FixedDialog first(2, false), second(2, false);
  // Because this dialog already has a size, the manager does not ask its height (askedWidth stays
  // -1) and leaves x at 10.
  second.Resize(10, 10, 100, 100);  // placed already: kept where it is
  manager.OpenDialog(2, &first);
  manager.OpenDialog(2, &second);
  EXPECT_FALSE(manager.HasWidget(&first));
  EXPECT_TRUE(manager.HasWidget(&second));
  EXPECT_EQ(manager.FindDialog(2), &second);
  EXPECT_EQ(manager.GetDialogCount(), 1);
  EXPECT_EQ(second.askedWidth, -1);
  EXPECT_EQ(second.GetRect().x, 10);
  manager.CloseDialog(2);
}

TEST_F(WidgetManagerTest, CaptureKeepsTheWidgetUntilEveryButtonPressedOnItIsReleased) {
  RecordingWidget* w = make("w", 100, 100, 50, 50);
  // Moving first makes the widget the hovered one; clearing the log drops that enter and move.
  manager.OnMouseMove(110, 110);
  clearLog();
  manager.OnMouseDown(110, 110, 1);
  manager.OnMouseDown(112, 112, -1);
  manager.OnMouseUp(114, 114, 1);
  EXPECT_EQ(manager.capturedWidget, w);
  manager.OnMouseMove(300, 300);  // a drag: still the widget's
  manager.OnMouseUp(300, 300, -1);
  EXPECT_EQ(manager.capturedWidget, nullptr);
  EXPECT_FALSE(w->isDown);
  // Positions are local to the widget (110 - 100 = 10), and even outside it at (300,300) the
  // captured widget gets the drag, leave and final up at (200,200).
  EXPECT_EQ(log, (WidgetLog{"w:down(10,10,1)", "w:move(12,12)", "w:down(12,12,-1)",
                            "w:up(14,14,1)", "w:move(14,14)", "w:drag(200,200)", "w:leave",
                            "w:up(200,200,-1)"}));
}

// A press on empty space still counts as held, so moving over w sends it nothing and overWidget
// stays null until the release, which sends enter and move(20,20).
TEST_F(WidgetManagerTest, PressOnNothingTurnsTheFollowingMovesIntoDrags) {
  RecordingWidget* w = make("w", 100, 100, 50, 50);
  manager.OnMouseDown(10, 10, 1);
  EXPECT_EQ(manager.capturedButtons, 1);
  manager.OnMouseMove(120, 120);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager.overWidget, nullptr);
  manager.OnMouseUp(120, 120, 1);
  EXPECT_EQ(manager.overWidget, w);
  EXPECT_EQ(log, (WidgetLog{"w:enter", "w:move(20,20)"}));
}

TEST_F(WidgetManagerTest, DisablingTheCapturedWidgetSendsOneMouseUpPerHeldButton) {
  RecordingWidget* w = make("w", 100, 100, 50, 50);
  manager.OnMouseDown(110, 110, 1);
  manager.OnMouseDown(110, 110, 3);
  clearLog();
  // Disabling the captured widget sends leave and then one up per held button at the last
  // position, clearing capture; the later real release reaches no one.
  w->SetDisabled(true);
  EXPECT_EQ(log, (WidgetLog{"w:leave", "w:up(10,10,1)", "w:up(10,10,3)"}));
  EXPECT_EQ(manager.capturedWidget, nullptr);
  EXPECT_EQ(manager.capturedButtons, 0);
  clearLog();
  manager.OnMouseUp(110, 110, 1);
  EXPECT_TRUE(log.empty());
}

// Opening a modal dialog takes focus from the field and sends it leave and lostFocus; clicks and
// SetFocus beneath the dialog do nothing until it closes, and closing returns focus to the field.
TEST_F(WidgetManagerTest, ModalDialogBlocksClicksAndFocusBeneathItUntilItCloses) {
  RecordingWidget* field = make("f", 0, 0, 100, 100);
  field->wantsFocus = true;
  manager.OnMouseDown(10, 10, 1);
  manager.OnMouseUp(10, 10, 1);
  ASSERT_EQ(manager.focusWidget, field);

  FixedDialog dialog(8, true);
  dialog.Resize(500, 500, 100, 100);
  clearLog();
  manager.OpenDialog(8, &dialog);
  EXPECT_EQ(manager.focusWidget, nullptr);
  EXPECT_EQ(log, (WidgetLog{"f:leave", "f:lostFocus"}));

  clearLog();
  manager.OnMouseDown(10, 10, 1);
  manager.OnMouseUp(10, 10, 1);
  manager.SetFocus(nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager.focusWidget, nullptr);

  EXPECT_TRUE(manager.CloseDialog(8));
  EXPECT_EQ(manager.baseModalWidget, nullptr);
  EXPECT_TRUE(manager.modalLayers.empty());
  EXPECT_EQ(manager.focusWidget, field);
  clearLog();
  manager.OnMouseDown(10, 10, 1);
  // The hover was cleared while the dialog was open, so the next press starts with enter and move
  // before the down.
  EXPECT_EQ(log, (WidgetLog{"f:enter", "f:move(10,10)", "f:down(10,10,1)"}));
}

// Base modals stack: removing one that is not on top does nothing, and removing the top restores
// the one below with its own flags, whose removed flags were ALLOW_MOUSE.
TEST_F(WidgetManagerTest, ClosingTheTopModalRestoresThePreviousLayer) {
  RecordingWidget* first = make("a", 0, 0, 10, 10);
  RecordingWidget* second = make("b", 20, 20, 10, 10);
  Voro::FlagsMod firstMod{0, Voro::WIDGETFLAGS_ALLOW_MOUSE};
  manager.AddBaseModal(first, firstMod);
  manager.AddBaseModal(second, manager.defaultModalFlagsMod);
  EXPECT_EQ(manager.baseModalWidget, second);

  manager.RemoveBaseModal(first);  // not the top: nothing
  EXPECT_EQ(manager.baseModalWidget, second);
  manager.RemoveBaseModal(second);
  EXPECT_EQ(manager.baseModalWidget, first);
  EXPECT_EQ(manager.belowModalFlagsMod.removeFlags, Voro::WIDGETFLAGS_ALLOW_MOUSE);
  EXPECT_EQ(manager.modalLayers.size(), 1u);
}

// The Tab key-down reaches the old focus before focus moves along tabNext; with Shift held it
// moves along tabPrev; with Control held, the key-up and character of Tab are not delivered.
TEST_F(WidgetManagerTest, KeysGoToTheFocusWidgetAndTabFollowsTheLinks) {
  RecordingWidget* a = make("a", 0, 0, 10, 10);
  RecordingWidget* b = make("b", 20, 0, 10, 10);
  a->tabNext = b;
  b->tabPrev = a;
  manager.SetFocus(a);
  clearLog();
  manager.OnKeyDown(300);  // beyond the key table: delivered, not recorded
  manager.OnKeyChar(L'x');
  manager.OnKeyDown(23);   // Tab
  EXPECT_EQ(manager.focusWidget, b);
  manager.OnKeyUp(23);
  manager.OnKeyDown(5);    // Shift
  manager.OnKeyDown(23);
  EXPECT_EQ(manager.focusWidget, a);
  manager.OnKeyDown(8);    // Control
  manager.OnKeyUp(23);     // Ctrl+Tab is not the widget's
  manager.OnKeyChar(23);
  EXPECT_EQ(log, (WidgetLog{"a:keyDown(300)", "a:char(120)", "a:keyDown(23)", "a:lostFocus",
                            "b:gotFocus", "b:keyUp(23)", "b:keyDown(5)", "b:keyDown(23)",
                            "b:lostFocus", "a:gotFocus", "a:keyDown(8)"}));
  // Shift was never released, so its entry stays 1; Tab's entry is 0 after its last key-up, even
  // though that key-up was held back from the widget.
  EXPECT_EQ(manager.keyTable[5], 1);
  EXPECT_EQ(manager.keyTable[23], 0);
}

// With no focus the wheel goes to the hovered widget; after SetFocus it goes to the focused one.
TEST_F(WidgetManagerTest, WheelGoesToTheFocusWidgetElseToTheHoveredOne) {
  RecordingWidget* hovered = make("h", 0, 0, 10, 10);
  RecordingWidget* focused = make("f", 50, 50, 10, 10);
  manager.OnMouseMove(5, 5);
  clearLog();
  manager.OnMouseWheel(-2);
  manager.SetFocus(focused);
  manager.OnMouseWheel(1);
  EXPECT_EQ(log, (WidgetLog{"h:wheel(-2)", "f:gotFocus", "f:wheel(1)"}));
  (void)hovered;
}

// SetFocus on a widget never added to this manager drops the current focus and leaves focusWidget
// null; the outside widget gets no gotFocus.
TEST_F(WidgetManagerTest, FocusOnlyGoesToWidgetsOfThisManager) {
  RecordingWidget* inside = make("i", 0, 0, 10, 10);
  RecordingWidget outside(&log, "o", 0, 0, 10, 10);
  manager.SetFocus(inside);
  manager.SetFocus(&outside);
  EXPECT_EQ(manager.focusWidget, nullptr);
  EXPECT_EQ(log, (WidgetLog{"i:gotFocus", "i:lostFocus"}));
}

// Drawing the screen through a Graphics of the recording renderer.
class WidgetManagerDrawTest : public WidgetManagerTest {
 protected:
  // The window is created in the initializer, before the Graphics object the tests draw through.
  WidgetManagerDrawTest() : window(createKWindow(K_RENDERER_OPENGL, false)) {
    window->createGameWindow(1024, 768, 32, true, "test", 0);
    graphics = std::make_unique<Voro::Graphics>();
  }
  ~WidgetManagerDrawTest() override { Voro::EndActiveRenderTarget(); }

  test::RecordingRenderer renderer;
  std::unique_ptr<KWindow> window;
  std::unique_ptr<Voro::Graphics> graphics;
};

// New widgets start dirty, so the first call draws both visible ones and returns true; with
// nothing dirty the call returns false; marking b redraws only b, and drawing clears the dirty
// flags.
TEST_F(WidgetManagerDrawTest, OnlyDirtyVisibleTopLevelWidgetsAreDrawn) {
  RecordingWidget* a = make("a", 0, 0, 10, 10);
  RecordingWidget* b = make("b", 20, 0, 10, 10);
  RecordingWidget* hidden = make("c", 40, 0, 10, 10);
  hidden->visible = false;
  EXPECT_TRUE(manager.DrawScreen(graphics.get()));
  EXPECT_EQ(log, (WidgetLog{"a:draw", "b:draw"}));
  clearLog();
  EXPECT_FALSE(manager.DrawScreen(graphics.get()));
  EXPECT_TRUE(log.empty());
  b->MarkDirty();
  EXPECT_TRUE(manager.DrawScreen(graphics.get()));
  EXPECT_EQ(log, (WidgetLog{"b:draw"}));
  EXPECT_FALSE(a->dirty);
  EXPECT_FALSE(b->dirty);
}

// Overlays queued during a's draw are sorted: priorities 1 and 3 come right after a, and 5 waits
// until b, whose priority is 4, has drawn; afterwards the queue is empty and the lowest priority
// is reset.
TEST_F(WidgetManagerDrawTest, OverlaysAreDrawnByPriorityAndBeneathHigherPriorityWidgets) {
  RecordingWidget* low = make("a", 0, 0, 10, 10);
  RecordingWidget* high = make("b", 20, 0, 10, 10);
  high->priority = 4;
  low->onDraw = [&] {
    low->QueueOverlay(5);
    low->QueueOverlay(1);
    low->QueueOverlay(3);
  };
  manager.DrawScreen(graphics.get());
  EXPECT_EQ(log, (WidgetLog{"a:draw", "a:overlay(1)", "a:overlay(3)", "b:draw", "a:overlay(5)"}));
  EXPECT_TRUE(manager.deferredOverlays.empty());
  EXPECT_EQ(manager.lowestOverlayPriority, WidgetManager::kNoOverlay);
}

}  // namespace
