// The text list: rows of wide text in one font, each with its own colour, a hilited row
// (under the mouse) and a selected row, smooth scrolling by a fractional first row, an
// optional scroll bar that it drives and that drives it, sorting by keys, and a
// ListListener. Lists linked by their previous and next fields form a chain, each a column
// of the same rows: adding, removing, sorting, hiliting, selecting and scrolling act on the
// whole chain.
#pragma once

#include "framework/app/Listeners.h"
#include "framework/app/Widget.h"

#include <string>
#include <vector>

namespace Voro {

class ScrollbarWidget;
class VoroFont;

class ListWidget : public Widget, public ScrollListener {
 public:
  // Colour roles.
  enum { COLOR_BKG, COLOR_OUTLINE, COLOR_TEXT, COLOR_HILITE, COLOR_SELECT, COLOR_SELECT_TEXT };

  ListWidget(int listId, VoroFont* listFont, ListListener* listListener);

  void RemovedFromManager(WidgetManager* oldManager) override;
  void Draw(Graphics* g) override;
  // Keeps the next list and the scroll bar in front of this one.
  void OrderChanged() override;
  void SetColor(int index, const Color& color) override;
  void Resize(int newX, int newY, int newWidth, int newHeight) override;
  void MouseMove(int px, int py) override;
  void MouseLeave() override;
  void MouseDownButton(int px, int py, int button, int count) override;
  void MouseWheel(int delta) override;
  void ScrollPosition(int scrollId, double value) override;

  virtual int GetItemHeight();
  virtual std::wstring GetSortKey(int row);
  virtual void Sort(bool ascending);
  virtual std::wstring GetStringAt(int row);
  // Alphabetically: before the first row the text sorts below (code-unit order).
  virtual int AddLine(const std::wstring& line, bool alphabetical);
  virtual void SetLine(int row, const std::wstring& line);
  virtual int GetLineCount();
  virtual int GetLineIdx(const std::wstring& line);
  virtual void SetColorByText(const std::wstring& line, const Color& color);
  virtual void SetLineColor(int row, const Color& color);
  virtual void RemoveLine(int row);
  virtual void RemoveAll();
  virtual int GetOptimalWidth();
  virtual int GetOptimalHeight();
  // The listener is not told.
  virtual void SetSelect(int row);

  // The row height in use: never below 1, even for a font without a face.
  int RowHeight();

  int id;
  VoroFont* font;  // not owned
  ScrollbarWidget* scrollbar = nullptr;  // not owned
  int justification = 0;  // 0 left, 1 centred, other right
  std::vector<std::wstring> lines;
  std::vector<Color> lineColors;
  double firstVisible = 0;
  double pageSize = 0;
  int hilite = -1;
  int selection = -1;
  ListListener* listener;
  ListWidget* prevList = nullptr;
  ListWidget* nextList = nullptr;
  bool sortNextKeyFirst = false;
  bool drawOutline = true;
  int sortKeyLength = 0;  // shorter rows are padded with "0" in front for sorting
  int itemHeight;  // -1: the font's height
  bool boxUnderHilite = false;
  bool handOverRows = true;
  float opacity = 1.0f;

 protected:
  // A row's width in the list's font; 0 without one.
  virtual int LineWidth(const std::wstring& line);
  Color Faded(const Color& color);
  // Rows drawn from the first visible one to one past the page.
  int FirstDrawnRow();
  int LastDrawnRow();
  // Where a row's box starts, in the list's coordinates.
  int RowTop(int row);
  // Whether the row gets the selection box.
  bool HasRowBox(int row) { return row == selection || (row == hilite && boxUnderHilite); }
  // The hilite's, the selection's or the row's own colour, faded.
  Color RowColor(int row);
  // The text's x by the justification.
  int RowLeft(const std::wstring& line);

 private:
  template <class Visit>
  void ForEachInChain(Visit visit);
  void InsertRow(size_t at, const std::wstring& line, const Color& color);
  void TellScrollbarCount();
};

}  // namespace Voro
