/*
 * Implements a scrollable list of text rows that can be chained with other lists through prevList
 * and nextList, one list per column. Row edits (insert, remove, recolour, select, sort, hover) run
 * over the whole chain from its head through ForEachInChain, so all columns keep the same row
 * count and order. An inserted row holds its text only in the calling list and "-" in the others.
 * firstVisible is a fractional row index that ScrollPosition sets and passes down the chain. The
 * listener hears of clicks, hover changes and removal from the manager.
 */
#include "framework/app/ListWidget.h"

#include "framework/app/ControlSupport.h"
#include "framework/app/ScrollbarWidget.h"
#include "framework/app/VoroAppBase.h"
#include "framework/app/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroFont.h"

#include <algorithm>
#include <numeric>

namespace Voro {

namespace {

// Six RGB triples, one per colour role, matching the count the constructor passes.
const int kListColors[][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                              {0, 192, 0},     {0, 0, 128},     {255, 255, 255}};

constexpr int kMargin = 4;
constexpr int kWheelStep = 5;

}  // namespace

ListWidget::ListWidget(int listId, VoroFont* listFont, ListListener* listListener)
    : id(listId),
      font(listFont),
      listener(listListener),
      itemHeight(listFont ? listFont->GetHeight() : -1) {
  SetColorsRGB(kListColors, 6);
}

template <class Visit>
void ListWidget::ForEachInChain(Visit visit) {
  // Walks back to the head so every member is visited once, in order, whichever list starts.
  ListWidget* list = this;
  while (list->prevList) list = list->prevList;
  for (; list; list = list->nextList) visit(list);
}

int ListWidget::GetItemHeight() { return font ? font->GetHeight() : 0; }

int ListWidget::RowHeight() {
  const int h = itemHeight == -1 ? GetItemHeight() : itemHeight;
  // Never below 1, so the row arithmetic in MouseMove and Resize never divides by zero.
  return std::max(1, h);
}

// ---- rows ----

std::wstring ListWidget::GetStringAt(int row) { return lines[size_t(row)]; }

int ListWidget::GetLineCount() { return int(lines.size()); }

int ListWidget::GetLineIdx(const std::wstring& line) {
  auto it = std::find(lines.begin(), lines.end(), line);
  return it == lines.end() ? -1 : int(it - lines.begin());
}

void ListWidget::TellScrollbarCount() {
  if (scrollbar) scrollbar->SetMaxValue(double(lines.size()));
}

void ListWidget::InsertRow(size_t at, const std::wstring& line, const Color& color) {
  ForEachInChain([&](ListWidget* list) {
    // The same index in every list keeps columns aligned; every list gets the same colour.
    list->lines.insert(list->lines.begin() + long(at), list == this ? line : L"-");
    list->lineColors.insert(list->lineColors.begin() + long(at), color);
    list->MarkDirty();
  });
}

int ListWidget::AddLine(const std::wstring& line, bool alphabetical) {
  size_t at = lines.size();
  // The line goes before the first row that compares greater, so equal lines follow existing ones:
  // adding "b" to "a", "b", "c" gives index 2.
  if (alphabetical) {
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&line](const std::wstring& row) { return line < row; });
    at = size_t(it - lines.begin());
  }
  InsertRow(at, line, GetColor(COLOR_TEXT));
  TellScrollbarCount();
  return int(at);
}

void ListWidget::SetLine(int row, const std::wstring& line) {
  lines[size_t(row)] = line;
  MarkDirty();
}

void ListWidget::SetColorByText(const std::wstring& line, const Color& color) {
  // An unknown line gives -1, which SetLineColor ignores.
  SetLineColor(GetLineIdx(line), color);
}

void ListWidget::SetLineColor(int row, const Color& color) {
  if (row < 0 || row >= int(lines.size())) return;
  ForEachInChain([&](ListWidget* list) {
    list->lineColors[size_t(row)] = color;
    list->MarkDirty();
  });
}

void ListWidget::RemoveLine(int row) {
  if (row < 0 || row >= int(lines.size())) return;
  ForEachInChain([row](ListWidget* list) {
    list->lines.erase(list->lines.begin() + row);
    list->lineColors.erase(list->lineColors.begin() + row);
    list->MarkDirty();
  });
  TellScrollbarCount();
}

void ListWidget::RemoveAll() {
  ForEachInChain([](ListWidget* list) {
    list->lines.clear();
    list->lineColors.clear();
    list->hilite = -1;
    list->selection = -1;
    list->MarkDirty();
  });
  TellScrollbarCount();
}

void ListWidget::SetSelect(int row) {
  ForEachInChain([row](ListWidget* list) {
    list->selection = row;
    list->MarkDirty();
  });
}

int ListWidget::LineWidth(const std::wstring& line) { return font ? font->StringWidth(line) : 0; }

int ListWidget::GetOptimalWidth() {
  int widest = 0;
  for (const std::wstring& line : lines) widest = std::max(widest, LineWidth(line));
  // Widest row plus 16 pixels.
  return widest + 16;
}

// Plus 8, twice kMargin, for the top and bottom margins.
int ListWidget::GetOptimalHeight() { return RowHeight() * int(lines.size()) + 8; }

// ---- sorting ----

std::wstring ListWidget::GetSortKey(int row) {
  std::wstring key = lines[size_t(row)];
  // Shorter keys are left-padded with '0': "7" with sortKeyLength 3 becomes "007" and sorts before
  // "012". The next list's key is appended, or put first when sortNextKeyFirst.
  if (int(key.size()) < sortKeyLength) key.insert(0, size_t(sortKeyLength) - key.size(), L'0');
  if (!nextList) return key;
  return sortNextKeyFirst ? nextList->GetSortKey(row) + key : key + nextList->GetSortKey(row);
}

void ListWidget::Sort(bool ascending) {
  const int count = int(lines.size());
  std::vector<std::wstring> keys;
  for (int row = 0; row < count; ++row) keys.push_back(GetSortKey(row));
  // order holds original row positions and moves with the keys; it is then applied to every list
  // in the chain.
  std::vector<size_t> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  // A bubble sort: rows of equal keys keep their order.
  for (int pass = count - 1; pass >= 1; --pass) {
    for (int i = 0; i < pass; ++i) {
      const std::wstring& a = keys[size_t(i)];
      const std::wstring& b = keys[size_t(i + 1)];
      // Swapping only on strict order keeps rows with equal keys in their order.
      if (ascending ? b < a : a < b) {
        std::swap(keys[size_t(i)], keys[size_t(i + 1)]);
        std::swap(order[size_t(i)], order[size_t(i + 1)]);
      }
    }
  }
  ForEachInChain([&order](ListWidget* list) {
    std::vector<std::wstring> sortedLines;
    std::vector<Color> sortedColors;
    for (size_t from : order) {
      sortedLines.push_back(list->lines[from]);
      sortedColors.push_back(list->lineColors[from]);
    }
    list->lines.swap(sortedLines);
    list->lineColors.swap(sortedColors);
    list->MarkDirty();
  });
}

// ---- the manager, size and scrolling ----

void ListWidget::RemovedFromManager(WidgetManager* oldManager) {
  Widget::RemovedFromManager(oldManager);
  // The listener is told the list closed whenever it leaves a manager.
  if (listener) listener->ListClosed(id);
}

void ListWidget::OrderChanged() {
  WidgetManager* top = AppBaseInstance ? AppBaseInstance->GetWidgetManager() : nullptr;
  if (!top) return;
  // Keeps the next column and the scrollbar in front of this list.
  if (nextList) top->PutInFront(nextList, this);
  if (scrollbar) top->PutInFront(scrollbar, this);
}

void ListWidget::SetColor(int index, const Color& color) { Widget::SetColor(index, color); }

void ListWidget::Resize(int newX, int newY, int newWidth, int newHeight) {
  Widget::Resize(newX, newY, newWidth, newHeight);
  const int h = RowHeight();
  // Rows that fit inside the margins, fractional: height 108 with 20-pixel rows gives 100 / 20 =
  // 5; a list not taller than one row plus margins gets 1.
  pageSize = h + 2 * kMargin < height ? double(height - 2 * kMargin) / h : 1.0;
  if (scrollbar) scrollbar->SetPageSize(pageSize);
}

void ListWidget::ScrollPosition(int scrollId, double value) {
  // Passes the value down the chain so columns scroll together; scrollId is not checked.
  if (nextList) nextList->ScrollPosition(scrollId, value);
  firstVisible = value;
  MarkDirty();
}

void ListWidget::MouseWheel(int delta) {
  if (!scrollbar || delta == 0) return;
  // A positive delta moves the scrollbar value up by five rows, a negative one down.
  scrollbar->SetValue(scrollbar->value + (delta > 0 ? -kWheelStep : kWheelStep));
}

// ---- the mouse ----

void ListWidget::MouseMove(int, int py) {
  // With py 50, 20-pixel rows and firstVisible 2.5: 46 / 20 + 2.5 = 4.8, so row 4; outside the
  // rows, -1.
  int row = int(double(py - kMargin) / RowHeight() + firstVisible);
  if (row < 0 || row >= int(lines.size())) row = -1;
  // The hover row is copied to every chained list, and each list's listener hears its own change.
  if (row != hilite) {
    ForEachInChain([row](ListWidget* list) {
      const int old = list->hilite;
      list->hilite = row;
      if (old != row && list->listener) list->listener->ListHiliteChanged(list->id, old, row);
      list->MarkDirty();
    });
  }
  SetAppCursor(hilite != -1 && handOverRows ? CURSOR_HAND : CURSOR_ARROW);
}

void ListWidget::MouseLeave() {
  ForEachInChain([](ListWidget* list) {
    const int old = list->hilite;
    list->hilite = -1;
    if (old != -1 && list->listener) list->listener->ListHiliteChanged(list->id, old, -1);
    list->MarkDirty();
  });
  SetAppCursor(CURSOR_ARROW);
}

void ListWidget::MouseDownButton(int, int, int, int count) {
  // Reports the hovered row, not one computed from the click point, with the click count.
  if (hilite != -1 && listener) listener->ListClicked(id, hilite, count);
}

// ---- drawing ----

Color ListWidget::Faded(const Color& color) {
  return Color(color.red, color.green, color.blue, int(color.alpha * opacity));
}

int ListWidget::FirstDrawnRow() { return std::max(0, int(firstVisible)); }

int ListWidget::LastDrawnRow() {
  // One row past the page is drawn so a partly scrolled bottom row shows, capped at the last row.
  return std::min(int(lines.size()) - 1, int(firstVisible) + int(pageSize) + 1);
}

// Fractional scrolling shifts rows smoothly: row 3 with firstVisible 2.5 and 20-pixel rows is at
// 10 + 4 = 14.
int ListWidget::RowTop(int row) { return int((row - firstVisible) * RowHeight()) + kMargin; }

Color ListWidget::RowColor(int row) {
  Color ink = lineColors[size_t(row)];
  // Hover colour wins; the selection text colour is used only when at least six colours are set.
  if (row == hilite)
    ink = GetColor(COLOR_HILITE);
  else if (row == selection && colors.size() >= 6)
    ink = GetColor(COLOR_SELECT_TEXT);
  return Faded(ink);
}

int ListWidget::RowLeft(const std::wstring& line) {
  // 0 is left-aligned, 1 centred, and anything else right-aligned inside the margin.
  if (justification == 0) return kMargin;
  const int lineWidth = LineWidth(line);
  return justification == 1 ? (width - lineWidth) / 2 : width - lineWidth - kMargin;
}

void ListWidget::Draw(Graphics* g) {
  g->SetColor(GetColor(COLOR_BKG));
  g->FillRect(0, 0, width, height);
  const int h = RowHeight();
  // Text is centred vertically in rows taller than the font.
  const int textOffset = itemHeight == -1 || !font ? 0 : (itemHeight - font->GetHeight()) / 2;
  Graphics textGraphics(*g);
  // Text is clipped inside all margins; selection boxes span the full width but only between the
  // top and bottom margins.
  textGraphics.ClipRect(kMargin, kMargin, width - 2 * kMargin, height - 2 * kMargin);
  textGraphics.SetFont(font);
  Graphics boxGraphics(*g);
  boxGraphics.ClipRect(0, kMargin, width, height - 2 * kMargin);
  const int last = LastDrawnRow();
  for (int row = FirstDrawnRow(); row <= last; ++row) {
    const int top = RowTop(row);
    if (HasRowBox(row)) {
      boxGraphics.SetColor(Faded(GetColor(COLOR_SELECT)));
      boxGraphics.FillRect(0, top, width, h);
    }
    textGraphics.SetColor(RowColor(row));
    const std::wstring& line = lines[size_t(row)];
    textGraphics.DrawTextClipped(line, RowLeft(line), top + textOffset);
  }
  // The outline is drawn only when drawOutline is set.
  if (drawOutline) {
    g->SetColor(Faded(GetColor(COLOR_OUTLINE)));
    g->DrawRect(0, 0, width - 1, height - 1);
  }
}

}  // namespace Voro
