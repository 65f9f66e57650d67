/*
 * Tests Widget behaviour alone and inside a manager: child order by z-order, resizing and dirty
 * spread, removal during the update walk, the update flag, hit testing, depth-first order, the
 * colour table, digit counting and click mapping, and detaching a removed subtree. The fixture's
 * make only creates widgets, so each test attaches them to a parent or to the manager itself. The
 * destructor removes every widget from the manager before the owning vector frees them.
 */
#include "framework/app/Widget.h"

#include "framework/app/WidgetManager.h"
#include "tests/support/RecordingWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::RecordingWidget;
using test::WidgetLog;
using Voro::FlagsMod;
using Voro::Widget;
using Voro::WidgetManager;

// A 1024 x 768 manager without an application, and widgets logging into one log.
class WidgetTest : public ::testing::Test {
 protected:
  // The second rectangle is empty, so the size comes from the first one.
  WidgetTest() : manager(nullptr) { manager.SetMouseRects(Voro::Rect(0, 0, 1024, 768), {}); }
  ~WidgetTest() override { manager.RemoveAllWidgets(false, true); }

  RecordingWidget* make(const std::string& name, int x, int y, int w, int h, int z = 0) {
    widgets.push_back(std::make_unique<RecordingWidget>(&log, name, x, y, w, h, z));
    return widgets.back().get();
  }
  // Children are listed lowest first, so the string reads from back to front.
  static std::string order(Voro::WidgetContainer& container) {
    std::string out;
    for (Widget* w : container.children) out += static_cast<RecordingWidget*>(w)->name();
    return out;
  }
  // Clears the manager's and every widget's dirty flag, so a test sees only the marks made by its
  // next step.
  void clearDirty() {
    manager.dirty = false;
    for (auto& w : widgets) w->dirty = false;
  }

  WidgetLog log;
  WidgetManager manager;
  std::vector<std::unique_ptr<RecordingWidget>> widgets;
};

// Children are kept sorted by z-order, and reordering never crosses a z-order boundary: d (z -1)
// stays first and e (z 1) stays last while a, b and c move among themselves.
TEST_F(WidgetTest, ChildrenStaySortedByZOrderAndReorderingRespectsIt) {
  RecordingWidget* parent = make("P", 0, 0, 10, 10);
  RecordingWidget* a = make("a", 0, 0, 1, 1);
  RecordingWidget* b = make("b", 0, 0, 1, 1);
  RecordingWidget* c = make("c", 0, 0, 1, 1);
  RecordingWidget* d = make("d", 0, 0, 1, 1, -1);
  RecordingWidget* e = make("e", 0, 0, 1, 1, 1);
  for (Widget* w : {a, b, c, d, e}) parent->AddWidget(w);
  EXPECT_EQ(order(*parent), "dabce");

  parent->BringToFront(a);
  EXPECT_EQ(order(*parent), "dbcae");
  parent->BringToBack(c);
  EXPECT_EQ(order(*parent), "dcbae");
  parent->PutBehind(a, b);
  EXPECT_EQ(order(*parent), "dcabe");
  parent->PutInFront(c, b);
  EXPECT_EQ(order(*parent), "dabce");
  parent->PutBehind(e, d);  // a higher z-order stays above
  EXPECT_EQ(order(*parent), "dabce");
  parent->PutInFront(d, e);  // a lower one stays below
  EXPECT_EQ(order(*parent), "dabce");
  parent->PutBehind(b, nullptr);  // no reference: from the end
  EXPECT_EQ(order(*parent), "dacbe");

  RecordingWidget* stranger = make("s", 0, 0, 1, 1);
  log.clear();
  // The stranger is not a child, so nothing moves and nothing is logged; d is alone in its z-order
  // group and still logs an order change.
  parent->BringToFront(stranger);
  EXPECT_EQ(order(*parent), "dacbe");
  EXPECT_TRUE(log.empty());
  parent->BringToFront(d);
  EXPECT_EQ(log, WidgetLog{"d:order"});
  // The parent was never added to the manager, so the fixture's teardown would not reach these
  // children.
  parent->RemoveAllWidgets(false, false);
}

TEST_F(WidgetTest, ResizeWithUnchangedValuesMarksNothingAndLeavesTheMouseAlone) {
  RecordingWidget* w = make("w", 10, 10, 50, 50);
  manager.AddWidget(w);
  manager.OnMouseMove(100, 100);
  clearDirty();
  log.clear();

  w->Resize(10, 10, 50, 50);
  w->Move(10, 10);
  EXPECT_FALSE(w->dirty);
  EXPECT_FALSE(manager.dirty);
  EXPECT_TRUE(log.empty());

  // The mouse at (100,100) is now inside, 10 pixels from the new corner, so the widget gets enter
  // and move(10,10).
  w->Resize(90, 90, 50, 50);  // now under the mouse
  EXPECT_TRUE(w->dirty);
  EXPECT_EQ(log, (WidgetLog{"w:enter", "w:move(10,10)"}));
}

// Removing the widget being updated, or a later sibling, or moving the current one to the top must
// neither skip a remaining sibling nor update one twice.
TEST_F(WidgetTest, RemovalDuringTheUpdateWalkNeitherSkipsNorRepeatsASibling) {
  RecordingWidget* a = make("a", 0, 0, 1, 1);
  RecordingWidget* b = make("b", 0, 0, 1, 1);
  RecordingWidget* c = make("c", 0, 0, 1, 1);
  RecordingWidget* d = make("d", 0, 0, 1, 1);
  for (Widget* w : {a, b, c, d}) manager.AddWidget(w);

  b->onUpdate = [&] { manager.RemoveWidget(b); };
  manager.UpdateFrame();
  EXPECT_EQ(log, (WidgetLog{"a:update", "b:update", "c:update", "d:update"}));
  EXPECT_EQ(order(manager), "acd");

  log.clear();
  c->onUpdate = [&] { manager.RemoveWidget(d); };
  manager.UpdateFrame();
  EXPECT_EQ(log, (WidgetLog{"a:update", "c:update"}));

  log.clear();
  a->onUpdate = [&] { manager.BringToFront(a); };
  manager.UpdateFrame();  // a moves to the top: updated once, c still updated
  EXPECT_EQ(log, (WidgetLog{"a:update", "a:order", "c:update"}));
  EXPECT_EQ(order(manager), "ca");
}

TEST_F(WidgetTest, UpdatesRunOncePerManagerUpdateAndOnlyWithTheUpdateFlag) {
  RecordingWidget* parent = make("P", 0, 0, 10, 10);
  RecordingWidget* child = make("c", 0, 0, 1, 1);
  parent->AddWidget(child);
  manager.AddWidget(parent);
  manager.UpdateFrame();
  // One UpdateFrame updates the parent and then its child.
  EXPECT_EQ(log, (WidgetLog{"P:update", "c:update"}));

  log.clear();
  // With the update flag removed from the parent, neither the parent nor its child is updated.
  parent->flagsMod = FlagsMod{0, Voro::WIDGETFLAGS_UPDATE};
  manager.UpdateFrame();
  EXPECT_TRUE(log.empty());
}

// C overlaps both A and B; an opaque B stops the spread before A, while a see-through B lets it
// reach A.
TEST_F(WidgetTest, AnOpaqueCoverStopsTheDirtySpreadDownwards) {
  RecordingWidget* bottom = make("A", 0, 0, 100, 100);
  RecordingWidget* cover = make("B", 0, 0, 200, 200);
  RecordingWidget* top = make("C", 50, 50, 10, 10);
  for (Widget* w : {bottom, cover, top}) manager.AddWidget(w);

  clearDirty();
  top->MarkDirtyFull();
  EXPECT_TRUE(top->dirty);
  EXPECT_TRUE(cover->dirty);
  EXPECT_FALSE(bottom->dirty);

  clearDirty();
  cover->seeThrough = true;
  top->MarkDirtyFull();
  EXPECT_TRUE(cover->dirty);
  EXPECT_TRUE(bottom->dirty);
}

TEST_F(WidgetTest, MarkingDirtySpreadsToVisibleOverlappingWidgetsAbove) {
  RecordingWidget* a = make("a", 0, 0, 100, 100);
  RecordingWidget* above = make("b", 50, 50, 100, 100);
  RecordingWidget* apart = make("c", 300, 300, 10, 10);
  RecordingWidget* hidden = make("d", 0, 0, 100, 100);
  for (Widget* w : {a, above, apart, hidden}) manager.AddWidget(w);
  hidden->visible = false;
  clearDirty();

  // The mark spreads to the visible widget above that overlaps, not to the distant one or the
  // hidden one, and marks the manager.
  a->MarkDirty();
  EXPECT_TRUE(a->dirty);
  EXPECT_TRUE(above->dirty);
  EXPECT_FALSE(apart->dirty);
  EXPECT_FALSE(hidden->dirty);
  EXPECT_TRUE(manager.dirty);
}

TEST_F(WidgetTest, HitTestPrefersChildrenAndUpperSiblingsAndHonoursInsetsAndHoles) {
  RecordingWidget* lower = make("L", 0, 0, 100, 100);
  RecordingWidget* upper = make("U", 50, 0, 100, 100);
  RecordingWidget* child = make("c", 10, 10, 20, 20);
  upper->AddWidget(child);
  manager.AddWidget(lower);
  manager.AddWidget(upper);

  int lx = -1, ly = -1;
  // (70,50) lies in both L and U, and the upper sibling wins.
  EXPECT_EQ(manager.GetWidgetAt(70, 50, &lx, &ly), upper);
  // Inside U the point is (15,15); the child at (10,10) turns that into (5,5), written through lx
  // and ly.
  EXPECT_EQ(manager.GetWidgetAt(65, 15, &lx, &ly), child);
  EXPECT_EQ(lx, 5);
  EXPECT_EQ(ly, 5);
  EXPECT_EQ(manager.GetWidgetAt(20, 50, nullptr, nullptr), lower);

  upper->insets = Voro::Insets{30, 0, 0, 0};
  // With the insets set, the same point falls through U to the lower widget.
  EXPECT_EQ(manager.GetWidgetAt(70, 50, nullptr, nullptr), lower);
  upper->mouseVisible = false;
  EXPECT_EQ(manager.GetWidgetAt(65, 15, nullptr, nullptr), child);
  child->SetDisabled(true);
  // The disabled child blocks the point: the result is null, not L, although L also covers
  // (65,15).
  EXPECT_EQ(manager.GetWidgetAt(65, 15, nullptr, nullptr), nullptr);
}

TEST_F(WidgetTest, BelowModalFlagsHideAWidgetFromTheHitTest) {
  RecordingWidget* beneath = make("b", 0, 0, 100, 100);
  RecordingWidget* modal = make("m", 400, 400, 100, 100);
  RecordingWidget* above = make("a", 50, 50, 10, 10);
  for (Widget* w : {beneath, modal, above}) manager.AddWidget(w);

  // Widgets beneath the modal lose ALLOW_MOUSE and are not hit; the one added after the modal
  // still is.
  manager.SetBaseModal(modal, FlagsMod{0, Voro::WIDGETFLAGS_ALLOW_MOUSE});
  EXPECT_EQ(manager.GetWidgetAt(20, 20, nullptr, nullptr), nullptr);
  EXPECT_EQ(manager.GetWidgetAt(55, 55, nullptr, nullptr), above);
  EXPECT_EQ(manager.GetWidgetAt(450, 450, nullptr, nullptr), modal);

  manager.SetBaseModal(nullptr, FlagsMod{});
  EXPECT_EQ(manager.GetWidgetAt(20, 20, nullptr, nullptr), beneath);
}

TEST_F(WidgetTest, IsBelowFollowsTheDepthFirstChildOrder) {
  RecordingWidget* a = make("a", 0, 0, 1, 1);
  RecordingWidget* child = make("c", 0, 0, 1, 1);
  RecordingWidget* b = make("b", 0, 0, 1, 1);
  RecordingWidget* outside = make("o", 0, 0, 1, 1);
  RecordingWidget* alsoOutside = make("p", 0, 0, 1, 1);
  a->AddWidget(child);
  manager.AddWidget(a);
  manager.AddWidget(b);
  // Order is depth-first: a, then its child, then b; widgets outside the manager give false.
  EXPECT_TRUE(manager.IsBelow(a, b));
  EXPECT_TRUE(manager.IsBelow(child, b));
  EXPECT_TRUE(manager.IsBelow(a, child));  // an ancestor is met first
  EXPECT_FALSE(manager.IsBelow(b, a));
  EXPECT_FALSE(manager.IsBelow(outside, alsoOutside));
}

TEST_F(WidgetTest, ColourTableGrowsWithBlackAndFallsBackBeyondItsEnd) {
  RecordingWidget* w = make("w", 0, 0, 1, 1);
  // Setting index 5 grows the table to six entries, padding with opaque black; reads past the end
  // give opaque black, or the fallback passed to GetColorOr.
  w->SetColor(5, Voro::Color(1, 2, 3));
  ASSERT_EQ(w->colors.size(), 6u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w->colors[i], Voro::Color(0, 0, 0, 255));
  EXPECT_EQ(w->GetColor(5), Voro::Color(1, 2, 3));
  EXPECT_EQ(w->GetColor(9), Voro::Color(0, 0, 0, 255));
  EXPECT_EQ(w->GetColorOr(9, Voro::Color(7, 7, 7)), Voro::Color(7, 7, 7));

  const int rgb[][3] = {{10, 20, 30}};
  // SetColorsRGB replaces the whole table, here with one entry, and sets alpha to 255.
  w->SetColorsRGB(rgb, 1);
  ASSERT_EQ(w->colors.size(), 1u);
  EXPECT_EQ(w->colors[0], Voro::Color(10, 20, 30, 255));
}

TEST_F(WidgetTest, NumberOfDecimalDigits) {
  Widget w;
  // The sign is not counted (-5 gives 1), and 2147483647, the largest int, gives 10.
  const int cases[][2] = {{0, 1}, {9, 1}, {10, 2}, {999, 3}, {1000, 4}, {-5, 1},
                          {2147483647, 10}};
  for (const auto& c : cases) EXPECT_EQ(w.GetNumDigits(c[0]), c[1]) << c[0];
}

TEST_F(WidgetTest, MouseClicksMapToButtonsAndCounts) {
  struct ButtonWidget : Widget {
    std::vector<std::string> seen;
    void MouseDownButton(int, int, int button, int count) override {
      seen.push_back("down" + std::to_string(button) + "x" + std::to_string(count));
    }
    void MouseUp(int, int) override { seen.push_back("up"); }
    void MouseUpButton(int, int, int button, int count) override {
      seen.push_back("up" + std::to_string(button) + "x" + std::to_string(count));
    }
  } w;
  // As the expected list shows, button 2 arrives as button 0 with count 2, -2 as button 1 with
  // count 2, and 3 as button 2 with count 1; MouseUpClicks(-1) calls MouseUp and then
  // MouseUpButton with button 1 and count 1.
  w.MouseDown(0, 0, 2);
  w.MouseDown(0, 0, -2);
  w.MouseDown(0, 0, 3);
  w.MouseUpClicks(0, 0, -1);
  EXPECT_EQ(w.seen, (std::vector<std::string>{"down0x2", "down1x2", "down2x1", "up", "up1x1"}));
}

TEST_F(WidgetTest, RemovingAWidgetDetachesItsSubtreeFromTheManager) {
  RecordingWidget* parent = make("P", 0, 0, 100, 100);
  RecordingWidget* child = make("c", 10, 10, 20, 20);
  parent->AddWidget(child);
  manager.AddWidget(parent);
  EXPECT_EQ(child->manager, &manager);
  child->wantsFocus = true;
  // A press with no earlier move both sets the hovered widget and gives focus to the child that
  // wants it.
  manager.OnMouseDown(15, 15, 1);
  EXPECT_EQ(manager.focusWidget, child);
  EXPECT_EQ(manager.overWidget, child);

  // Removing the parent clears the manager pointer of the whole subtree and the parent's own
  // parent, but the child stays under its parent; focus, hover and capture are cleared and the
  // manager is marked dirty.
  manager.RemoveWidget(parent);
  EXPECT_EQ(parent->manager, nullptr);
  EXPECT_EQ(child->manager, nullptr);
  EXPECT_EQ(parent->parent, nullptr);
  EXPECT_EQ(child->parent, parent);
  EXPECT_EQ(manager.focusWidget, nullptr);
  EXPECT_EQ(manager.overWidget, nullptr);
  EXPECT_EQ(manager.capturedWidget, nullptr);
  EXPECT_TRUE(manager.dirty);
}

}  // namespace
