/*
 * Implements the scroll bar's value, thumb geometry, mouse handling and drawing. Every value
 * setter goes through ClampValue, which bounds the value, disables the bar and both arrow buttons
 * when nothing can scroll (and hides them if autoHide is set), and tells the listener when
 * clamping moved the value. Thumb size and position are recomputed on each call from value,
 * maxValue, pageSize and the track between the arrow buttons. A press beside the thumb pages once
 * and leaves paging state that Update repeats. A press on the thumb records a grab point for
 * MouseDrag, and MouseUpButton ends both.
 */
#include "framework/app/ScrollbarWidget.h"

#include "framework/app/ButtonWidget.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>

namespace Voro {

namespace {

constexpr int kMinThumbSize = 8;
constexpr int kRepeatWait = 25;      // ticks before a held arrow or page press repeats
constexpr int kArrowRepeatFrom = 24;  // then every tick
constexpr int kPageRepeatFrom = 20;   // then every fifth update
const Color kTrack(232, 232, 232);
const Color kTrackPaging(48, 48, 48);

}  // namespace

// The bar and its buttons start disabled because maxValue and pageSize are 0 until set. Button id
// 0 steps back and id 1 steps forward (see StepArrow).
ScrollbarWidget::ScrollbarWidget(int barId, ScrollListener* scrollListener)
    : upButton(new ScrollbuttonWidget(0, this, 0)),
      downButton(new ScrollbuttonWidget(1, this, 0)),
      id(barId),
      listener(scrollListener) {
  disabled = true;
  upButton->disabled = true;
  downButton->disabled = true;
  AddWidget(upButton);
  AddWidget(downButton);
}

ScrollbarWidget::~ScrollbarWidget() { RemoveAllWidgets(true, false); }

// ResizeScrollbar makes each button a square as thick as the bar, so its width is also its length
// along the bar in either orientation.
int ScrollbarWidget::ButtonLength() { return upButton->width; }

// ---- value ----

void ScrollbarWidget::SetAllDisabled(bool off) {
  SetDisabled(off);
  upButton->SetDisabled(off);
  downButton->SetDisabled(off);
}

void ScrollbarWidget::SetAllVisible(bool on) {
  SetVisible(on);
  downButton->SetVisible(on);
  upButton->SetVisible(on);
}

// The upper bound is applied before the lower, so a page larger than the maximum ends at 0. For
// example, with max 50 and page 80 the value becomes -30 and then 0.
void ScrollbarWidget::ClampValue() {
  const double before = value;
  if (value > maxValue - pageSize) value = maxValue - pageSize;
  if (value < 0) value = 0;
  const bool nothingToScroll = maxValue <= pageSize;
  SetAllDisabled(nothingToScroll);
  if (autoHide) SetAllVisible(!nothingToScroll);
  if (value != before && listener) listener->ScrollPosition(id, value);
}

void ScrollbarWidget::SetAutoHide(bool hide) {
  autoHide = hide;
  if (hide) SetAllVisible(false);
}

void ScrollbarWidget::SetMaxValue(double maximum) {
  maxValue = maximum;
  ClampValue();
  MarkDirty();
}

void ScrollbarWidget::SetPageSize(double size) {
  pageSize = size;
  ClampValue();
  MarkDirty();
}

// If ClampValue changed the value, the listener hears it twice: first from ClampValue, then here.
void ScrollbarWidget::SetValue(double newValue) {
  value = newValue;
  ClampValue();
  if (listener) listener->ScrollPosition(id, value);
  MarkDirty();
}

bool ScrollbarWidget::AtBottom() { return maxValue - pageSize - value <= 1; }

// The final SetValue notifies the listener even when the value did not change.
void ScrollbarWidget::GoToBottom() {
  value = maxValue - pageSize;
  ClampValue();
  SetValue(value);
}

void ScrollbarWidget::SetHorizontal(bool isHorizontal) {
  horizontal = isHorizontal;
  upButton->horizontal = isHorizontal;
  downButton->horizontal = isHorizontal;
}

void ScrollbarWidget::ResizeScrollbar(int newX, int newY, int newWidth, int newHeight) {
  Widget::Resize(newX, newY, newWidth, newHeight);
  if (horizontal) {
    upButton->Resize(0, 0, newHeight, newHeight);
    downButton->Resize(newWidth - newHeight, 0, newHeight, newHeight);
  } else {
    upButton->Resize(0, 0, newWidth, newWidth);
    downButton->Resize(0, newHeight - newWidth, newWidth, newWidth);
  }
}

// ---- thumb geometry ----

int ScrollbarWidget::GetTrackSize() { return (horizontal ? width : height) - 2 * ButtonLength(); }

// Draw skips the thumb when this returns 0. With a track of 100, page 20 and max 200, the thumb is
// 10. With page 5 it would be 3, so it is raised to 8.
int ScrollbarWidget::GetThumbSize() {
  if (maxValue < pageSize) return 0;
  const int track = GetTrackSize();
  // With nothing in the bar at all the thumb fills the track.
  const double share = maxValue > 0 ? pageSize / maxValue : 1.0;
  return std::max(kMinThumbSize, int(track * share + 0.5));
}

// With a track of 100 and a thumb of 10, 90 pixels are spare. A value of 90 out of max minus page
// of 180 places the thumb 45 pixels past the up button.
int ScrollbarWidget::GetThumbPosition() {
  // Nothing to scroll: the thumb rests at the start.
  if (maxValue <= pageSize) return ButtonLength();
  const int spare = GetTrackSize() - GetThumbSize();
  return int(spare * value / (maxValue - pageSize) + 0.5) + ButtonLength();
}

// This is the inverse of GetThumbPosition. SetValue clamps positions that fall outside the track.
void ScrollbarWidget::SetThumbPosition(int position) {
  const int spare = GetTrackSize() - GetThumbSize();
  // A thumb that fills the track (or more) cannot be moved.
  if (spare <= 0) return;
  SetValue((maxValue - pageSize) * (position - ButtonLength()) / spare);
}

// Only the coordinate along the bar counts, measured from the bar's own origin.
int ScrollbarWidget::ThumbCompare(int px, int py) {
  const int along = horizontal ? px : py;
  const int position = GetThumbPosition();
  if (along < position) return -1;
  return along >= position + GetThumbSize() ? 1 : 0;
}

// ---- arrows ----

void ScrollbarWidget::StepArrow(int buttonId) { SetValue(value + (buttonId == 1 ? 1 : -1)); }

void ScrollbarWidget::ButtonPressCount(int buttonId, int) { ButtonPress(buttonId); }

void ScrollbarWidget::ButtonPress(int buttonId) {
  arrowRepeatCount = 0;
  StepArrow(buttonId);
}

void ScrollbarWidget::ButtonDownTick(int buttonId) {
  // After a press resets the count, the first repeat comes on the 25th tick. Resetting to 24 means
  // each following tick reaches 25 again.
  if (++arrowRepeatCount < kRepeatWait) return;
  StepArrow(buttonId);
  arrowRepeatCount = kArrowRepeatFrom;
}

// ---- the mouse and paging ----

void ScrollbarWidget::MouseDownButton(int px, int py, int button, int count) {
  Widget::MouseDownButton(px, py, button, count);
  // The pointer is recorded even when the bar is disabled, so Update always compares against the
  // latest position.
  if (!disabled) {
    switch (ThumbCompare(px, py)) {
      case -1:
        SetValue(value - pageSize);
        paging = PAGING_BACK;
        pagingRepeatCount = 0;
        break;
      case 1:
        SetValue(value + pageSize);
        paging = PAGING_FORWARD;
        pagingRepeatCount = 0;
        break;
      default:
        thumbHeld = true;
        thumbPositionAtGrab = GetThumbPosition();
        grabX = px;
        grabY = py;
        break;
    }
  }
  lastMouseX = px;
  lastMouseY = py;
}

void ScrollbarWidget::Update() {
  Widget::Update();
  if (paging == PAGING_NONE) return;
  const int towards = paging == PAGING_BACK ? -1 : 1;
  if (ThumbCompare(lastMouseX, lastMouseY) != towards) {
    // The thumb has reached the pointer.
    paging = PAGING_NONE;
    MarkDirty();
    return;
  }
  // Resetting the count to 20 means five more updates are needed to reach 25 again.
  if (++pagingRepeatCount < kRepeatWait) return;
  SetValue(value + towards * pageSize);
  pagingRepeatCount = kPageRepeatFrom;
}

void ScrollbarWidget::MouseDrag(int px, int py) {
  Widget::MouseDrag(px, py);
  if (thumbHeld)
    SetThumbPosition(thumbPositionAtGrab + (horizontal ? px - grabX : py - grabY));
  lastMouseX = px;
  lastMouseY = py;
}

void ScrollbarWidget::MouseUpButton(int px, int py, int button, int count) {
  Widget::MouseUpButton(px, py, button, count);
  paging = PAGING_NONE;
  thumbHeld = false;
  MarkDirty();
}

// ---- drawing ----

void ScrollbarWidget::DrawThumb(Graphics* g, int px, int py, int w, int h) {
  // The thumb is drawn as a bevel: a white highlight on the top and left, and black and grey
  // shading on the bottom and right.
  g->SetColor(Color(212, 212, 212));
  g->FillRect(px, py, w, h);
  g->SetColor(Color(255, 255, 255));
  g->FillRect(px + 1, py + 1, w - 2, 1);
  g->FillRect(px + 1, py + 1, 1, h - 2);
  g->SetColor(Color(0, 0, 0));
  g->FillRect(px, py + h - 1, w, 1);
  g->FillRect(px + w - 1, py, 1, h);
  g->SetColor(Color(132, 132, 132));
  g->FillRect(px + 1, py + h - 2, w - 2, 1);
  g->FillRect(px + w - 2, py + 1, 1, h - 2);
}

void ScrollbarWidget::Draw(Graphics* g) {
  const int size = GetThumbSize();
  const int position = GetThumbPosition();
  // The track on the side being paged is drawn darker while the press is held.
  g->SetColor(paging == PAGING_BACK ? kTrackPaging : kTrack);
  if (horizontal)
    g->FillRect(0, 0, position, height);
  else
    g->FillRect(0, 0, width, position);
  if (size > 0) {
    if (horizontal)
      DrawThumb(g, position, 0, size, height);
    else
      DrawThumb(g, 0, position, width, size);
  }
  g->SetColor(paging == PAGING_FORWARD ? kTrackPaging : kTrack);
  if (horizontal)
    g->FillRect(position + size, 0, width - position - size, height);
  else
    g->FillRect(0, position + size, width, height - position - size);
}

}  // namespace Voro
