/*
 * Tests ListWidget's rows, chaining, sorting, paging and mouse handling with a recording font
 * whose rows are 20 pixels high. Listener turns each ListClicked and ListHiliteChanged call into a
 * string, so a test can compare the exact order of callbacks. Lists linked by nextList and
 * prevList act as columns: adding, removing, colouring and selecting a row in one reaches the
 * other.
 */
#include "framework/app/ListWidget.h"

#include "framework/app/ScrollbarWidget.h"
#include "tests/support/RecordingApp.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/RecordingText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Voro::ListWidget;
using Lines = std::vector<std::wstring>;

class Listener : public Voro::ListListener {
 public:
  // Logs the row and the click count and ignores the list id.
  void ListClicked(int, int line, int clicks) override {
    log.push_back("clicked(" + std::to_string(line) + "," + std::to_string(clicks) + ")");
  }
  void ListHiliteChanged(int id, int from, int to) override {
    // Logs the list id and the old and new hovered rows, with -1 meaning none.
    log.push_back("hilite" + std::to_string(id) + "(" + std::to_string(from) + "," +
                  std::to_string(to) + ")");
  }
  std::vector<std::string> log;
};

// Lists of rows 20 pixels high (a face 20 high, 10 pixels per character).
class ListTest : public test::NoRendererTextTest {
 protected:
  test::RecordingFont font{new test::RecordingFace(10, 20)};
  Listener listener;
  ListWidget list{1, &font, &listener};
};

TEST_F(ListTest, AlphabeticalRowsGoBeforeTheFirstGreaterRowInCodeUnitOrder) {
  // With true, the row is placed before the first greater row and its index is returned. With
  // false it is appended, so z lands at 3.
  EXPECT_EQ(list.AddLine(L"b", true), 0);
  EXPECT_EQ(list.AddLine(L"a", true), 0);
  EXPECT_EQ(list.AddLine(L"B", true), 0);  // capitals sort before small letters
  EXPECT_EQ(list.AddLine(L"z", false), 3);
  EXPECT_EQ(list.lines, (Lines{L"B", L"a", L"b", L"z"}));
  EXPECT_EQ(list.lineColors.size(), 4u);
  EXPECT_EQ(list.GetLineIdx(L"b"), 2);
  // A row that is not present gives -1.
  EXPECT_EQ(list.GetLineIdx(L"c"), -1);
}

TEST_F(ListTest, ChainedListsShareRowsColoursAndSelection) {
  ListWidget second(2, &font, &listener);
  list.nextList = &second;
  second.prevList = &list;
  list.AddLine(L"x", false);
  second.SetLine(0, L"7");
  // Adding to the first column gives the second column a - in that row, since no SetLine filled
  // it.
  list.AddLine(L"y", false);
  EXPECT_EQ(second.lines, (Lines{L"7", L"-"}));
  // Selecting in the second column moves the shared selection to row 1.
  second.SetSelect(1);
  EXPECT_EQ(list.selection, 1);
  list.SetLineColor(1, Voro::Color(1, 2, 3));
  EXPECT_EQ(second.lineColors[1], Voro::Color(1, 2, 3));
  // Rows outside the list are ignored.
  list.SetLineColor(-1, Voro::Color(9, 9, 9));
  list.SetLineColor(2, Voro::Color(9, 9, 9));
  list.RemoveLine(5);
  // Removing row 0 from the second column removes it from both, leaving y and its -.
  second.RemoveLine(0);
  EXPECT_EQ(list.lines, (Lines{L"y"}));
  EXPECT_EQ(second.lines, (Lines{L"-"}));
}

TEST_F(ListTest, SortKeysArePaddedWithZerosAndTheChainFollows) {
  ListWidget names(2, &font, nullptr);
  list.nextList = &names;
  names.prevList = &list;
  list.sortKeyLength = 3;
  // With sortKeyLength 3, each number is padded to three digits and the next column's text follows
  // it, so 9 and nine give 009nine.
  for (const wchar_t* row : {L"10", L"9", L"100"}) list.AddLine(row, false);
  names.SetLine(0, L"ten");
  names.SetLine(1, L"nine");
  names.SetLine(2, L"hundred");
  EXPECT_EQ(list.GetSortKey(1), L"009nine");
  // Ascending order of the keys is 009, 010, 100, and the names column moves with its rows.
  list.Sort(true);
  EXPECT_EQ(list.lines, (Lines{L"9", L"10", L"100"}));
  EXPECT_EQ(names.lines, (Lines{L"nine", L"ten", L"hundred"}));
  list.Sort(false);
  EXPECT_EQ(list.lines, (Lines{L"100", L"10", L"9"}));
}

TEST_F(ListTest, PageSizeCountsTheRowsThatFit) {
  struct Case {
    int height;
    double pageSize;
  };
  // These pairs fit (height - 8) / 20: 108 gives 5.0 and 118 gives 5.5. Both 28 and 20 give 1.0,
  // though 20 would come to 0.6.
  for (const Case c : {Case{108, 5.0}, Case{118, 5.5}, Case{28, 1.0}, Case{20, 1.0}}) {
    list.Resize(0, 0, 100, c.height);
    EXPECT_EQ(list.pageSize, c.pageSize) << c.height;
  }
}

TEST_F(ListTest, TheHoveredRowComesFromTheFractionalFirstRow) {
  test::RecordingApp app;
  for (int i = 0; i < 10; ++i) list.AddLine(std::to_wstring(i), false);
  list.Resize(0, 0, 100, 108);
  list.firstVisible = 2.25;
  // The row is 2.25 + (34 - 4) / 20 = 3.75, so row 3 is hovered and the cursor kind becomes 1.
  list.MouseMove(5, 4 + 30);  // one and a half rows down
  EXPECT_EQ(list.hilite, 3);
  EXPECT_EQ(app.cursorKind, 1);
  list.MouseDownButton(5, 34, 0, 2);
  // Leaving clears the hover, reports 3 to -1 and puts the cursor kind back to 0.
  list.MouseLeave();
  EXPECT_EQ(listener.log,
            (std::vector<std::string>{"hilite1(-1,3)", "clicked(3,2)", "hilite1(3,-1)"}));
  EXPECT_EQ(app.cursorKind, 0);
  EXPECT_EQ(list.selection, -1);  // the listener selects, not the list
}

TEST_F(ListTest, TheWheelScrollsFiveRowsThroughTheScrollBar) {
  list.MouseWheel(1);  // no scroll bar: nothing happens
  EXPECT_EQ(list.firstVisible, 0);
  // After Resize the bar holds the row count, 20, and the page size, 5.
  Voro::ScrollbarWidget bar(3, &list);
  list.scrollbar = &bar;
  for (int i = 0; i < 20; ++i) list.AddLine(L"row", false);
  list.Resize(0, 0, 100, 108);  // a page of 5 rows
  EXPECT_EQ(bar.maxValue, 20);
  EXPECT_EQ(bar.pageSize, 5);
  // Each -1 scrolls five rows down: 0, then 5, then 10.
  list.MouseWheel(-1);
  list.MouseWheel(-1);
  EXPECT_EQ(list.firstVisible, 10);
  // A step of 3 moves back by a single five rows, from 10 to 5, so here only its sign counts.
  list.MouseWheel(3);
  EXPECT_EQ(list.firstVisible, 5);
}

TEST(ListRowHeight, AFontWithoutHeightCountsRowsOfOnePixel) {
  test::RecordingApp app;
  // With no font, rows count as one pixel high.
  ListWidget list(1, nullptr, nullptr);
  for (int i = 0; i < 100; ++i) list.AddLine(L"row", false);
  list.Resize(0, 0, 100, 58);
  // 58 - 8 = 50 one-pixel rows make a page.
  EXPECT_EQ(list.pageSize, 50);
  list.MouseMove(5, 7);
  // y 7 lies 3 pixels into the rows, so row 3 is hovered.
  EXPECT_EQ(list.hilite, 3);
  // 100 one-pixel rows plus the 8 pixels around them give 108.
  EXPECT_EQ(list.GetOptimalHeight(), 108);
}

}  // namespace
