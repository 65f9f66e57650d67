/*
 * Checks the scrollbar's thumb size and position, value clamping, disabling and auto-hide, and the
 * repeat timing of its arrows and paging under the widget manager. A bar 122 high leaves a
 * 90-pixel track after its two 16-pixel arrows. The thumb takes the page's share of that track,
 * and its position spreads the value over the track that is left over. Listener reports are
 * collected in order, so a test can compare every value the bar told.
 */
#include "framework/app/ScrollbarWidget.h"

#include "framework/app/ButtonWidget.h"
#include "tests/support/RecordingApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Voro::ScrollbarWidget;

// Records each value the bar reports, in order, and ignores the id argument.
class Positions : public Voro::ScrollListener {
 public:
  void ScrollPosition(int, double value) override { told.push_back(value); }
  std::vector<double> told;
};

// A vertical bar 16 wide with a track of 90 between its arrows (16 each).
class ScrollbarTest : public ::testing::Test {
 protected:
  ScrollbarTest() { bar.ResizeScrollbar(0, 0, 16, 122); }

  Positions listener;
  ScrollbarWidget bar{5, &listener};
};

TEST_F(ScrollbarTest, NothingToScrollDisablesAndWithAutoHideHidesTheBar) {
  bar.SetAutoHide(true);
  bar.SetMaxValue(10);
  bar.SetPageSize(10);
  EXPECT_TRUE(bar.disabled);
  EXPECT_TRUE(bar.upButton->disabled);
  EXPECT_TRUE(bar.downButton->disabled);
  EXPECT_FALSE(bar.visible);
  EXPECT_EQ(bar.GetThumbSize(), 90);
  EXPECT_EQ(bar.GetThumbPosition(), 16);  // no division by maximum - page size = 0
  bar.SetMaxValue(20);
  EXPECT_FALSE(bar.disabled);
  EXPECT_TRUE(bar.visible);
  EXPECT_TRUE(bar.downButton->visible);
}

TEST_F(ScrollbarTest, AnEmptyBarHasAWholeThumbAtTheStart) {
  EXPECT_EQ(bar.GetThumbSize(), 90);
  EXPECT_EQ(bar.GetThumbPosition(), 16);
}

TEST_F(ScrollbarTest, ThumbSizeAndPositionFollowPageAndValue) {
  bar.SetMaxValue(100);
  bar.SetPageSize(10);
  // 90 * 10 / 100 = 9 pixels of thumb, which leaves 81 of spare track; at value 90, the end of the
  // scrollable 90, the thumb sits at the far end of that spare track.
  EXPECT_EQ(bar.GetThumbSize(), 9);
  bar.SetValue(90);
  EXPECT_EQ(bar.GetThumbPosition(), 16 + 81);
  bar.SetPageSize(0.01);
  EXPECT_EQ(bar.GetThumbSize(), 8);  // never below 8
}

TEST_F(ScrollbarTest, AtBottomUpToOneUnitShort) {
  bar.SetMaxValue(100);
  bar.SetPageSize(10);
  // The bar counts as at the bottom when the value is within one unit of maximum minus page size,
  // which is 90: 89 passes and 88.5 does not.
  bar.SetValue(89);
  EXPECT_TRUE(bar.AtBottom());
  bar.SetValue(88.5);
  EXPECT_FALSE(bar.AtBottom());
}

TEST_F(ScrollbarTest, AValueOutsideTheRangeIsClampedAndToldTwice) {
  bar.SetMaxValue(100);
  bar.SetPageSize(10);
  listener.told.clear();
  bar.SetValue(500);
  // 500 is clamped to 90, and the listener is expected to hear 90 twice, while a value in range is
  // told once.
  EXPECT_EQ(listener.told, (std::vector<double>{90, 90}));
  listener.told.clear();
  bar.SetValue(30);
  EXPECT_EQ(listener.told, (std::vector<double>{30}));
}

TEST_F(ScrollbarTest, AThumbThatFillsTheTrackCannotBeDragged) {
  bar.ResizeScrollbar(0, 0, 16, 36);  // a track of 4, shorter than the smallest thumb
  bar.SetMaxValue(100);
  bar.SetPageSize(10);
  bar.SetValue(20);
  // An 8-pixel thumb in a 4-pixel track leaves no spare track to map the drag onto, so the value
  // stays.
  bar.SetThumbPosition(12);
  EXPECT_EQ(bar.value, 20);
}

TEST_F(ScrollbarTest, ThumbDragMovesTheValue) {
  bar.SetMaxValue(100);
  bar.SetPageSize(10);
  bar.SetThumbPosition(16 + 27);  // a third of the spare track of 81
  EXPECT_DOUBLE_EQ(bar.value, 30);
}

// The bar in a manager at (0, 0); its down arrow is at (0, 106, 16, 16).
class ScrollbarInput : public ScrollbarTest {
 protected:
  ScrollbarInput() {
    bar.SetMaxValue(100);
    bar.SetPageSize(10);
    // Events and frame updates reach the bar only through the manager; the destructor removes it
    // again so the manager does not keep it past the fixture.
    app.manager().AddWidget(&bar);
  }
  ~ScrollbarInput() override { app.manager().RemoveWidget(&bar); }

  test::RecordingApp app;
};

TEST_F(ScrollbarInput, AHeldArrowStepsOnceWaitsThenStepsEveryTick) {
  app.manager().OnMouseMove(8, 110);
  app.manager().OnMouseDown(8, 110, 1);
  // The press itself steps one unit; then 24 frames pass with no change before every frame steps
  // again.
  EXPECT_EQ(bar.value, 1);
  for (int i = 0; i < 24; ++i) app.manager().UpdateFrame();
  EXPECT_EQ(bar.value, 1);
  std::vector<double> values;
  for (int i = 0; i < 3; ++i) {
    app.manager().UpdateFrame();
    values.push_back(bar.value);
  }
  EXPECT_EQ(values, (std::vector<double>{2, 3, 4}));
  app.manager().OnMouseUp(8, 110, 1);
}

TEST_F(ScrollbarInput, APressBesideTheThumbPagesAndRepeatsUntilTheThumbArrives) {
  app.manager().OnMouseMove(8, 100);
  app.manager().OnMouseDown(8, 100, 1);  // below the thumb
  // A press on the track below the thumb pages by the page size; after the same 24-frame wait the
  // next page comes on frame 25, then one every five frames.
  EXPECT_EQ(bar.value, 10);
  EXPECT_EQ(bar.paging, ScrollbarWidget::PAGING_FORWARD);
  for (int i = 0; i < 24; ++i) app.manager().UpdateFrame();
  EXPECT_EQ(bar.value, 10);
  app.manager().UpdateFrame();
  EXPECT_EQ(bar.value, 20);
  for (int i = 0; i < 5; ++i) app.manager().UpdateFrame();
  EXPECT_EQ(bar.value, 30);
  for (int i = 0; i < 100; ++i) app.manager().UpdateFrame();
  EXPECT_EQ(bar.paging, ScrollbarWidget::PAGING_NONE);  // the thumb reached the pointer
  // Paging stops once the thumb covers the pointer, which ThumbCompare reports as 0.
  EXPECT_EQ(bar.ThumbCompare(8, 100), 0);
  app.manager().OnMouseUp(8, 100, 1);
}

}  // namespace
