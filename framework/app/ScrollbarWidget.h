// A scroll bar with two arrow buttons as its children: a value from 0 to maximum minus page
// size, paging by presses beside the thumb (repeating while held), thumb dragging, arrow
// steps that repeat after a wait, and optional hiding when there is nothing to scroll.
//
// After every change 0 <= value <= max(0, maximum - page size), and the bar and its
// buttons are disabled exactly when maximum <= page size.
#pragma once

#include "framework/app/Listeners.h"
#include "framework/app/Widget.h"

namespace Voro {

class ScrollbuttonWidget;

class ScrollbarWidget : public Widget, public ButtonListener {
 public:
  enum { PAGING_NONE, PAGING_BACK, PAGING_FORWARD };

  ScrollbarWidget(int barId, ScrollListener* scrollListener);
  ~ScrollbarWidget() override;

  void Update() override;
  void Draw(Graphics* g) override;
  void MouseDownButton(int px, int py, int button, int count) override;
  void MouseUpButton(int px, int py, int button, int count) override;
  void MouseDrag(int px, int py) override;

  void ButtonPressCount(int buttonId, int count) override;
  void ButtonPress(int buttonId) override;
  void ButtonDepress(int) override {}
  // Held arrows step again after 25 ticks, then on every tick.
  void ButtonDownTick(int buttonId) override;
  void ButtonMouseEnter(int) override {}
  void ButtonMouseLeave(int) override {}
  void ButtonMouseMove(int, int, int) override {}

  virtual void SetAutoHide(bool hide);
  virtual void SetMaxValue(double maximum);
  virtual void SetPageSize(double size);
  // Always tells the listener.
  virtual void SetValue(double newValue);
  virtual void SetHorizontal(bool isHorizontal);
  // Places the bar and its arrow buttons (squares at both ends).
  virtual void ResizeScrollbar(int newX, int newY, int newWidth, int newHeight);
  // Up to one unit short of the end.
  virtual bool AtBottom();
  virtual void GoToBottom();
  virtual void DrawThumb(Graphics* g, int px, int py, int w, int h);
  virtual int GetTrackSize();
  virtual int GetThumbSize();
  virtual int GetThumbPosition();
  virtual void ClampValue();
  virtual void SetThumbPosition(int position);
  // -1 before the thumb, 1 after it, 0 on it.
  virtual int ThumbCompare(int px, int py);

  ScrollbuttonWidget* upButton;
  ScrollbuttonWidget* downButton;
  bool autoHide = false;
  int id;
  double value = 0;
  double maxValue = 0;
  double pageSize = 0;
  bool horizontal = false;
  bool thumbHeld = false;
  int thumbPositionAtGrab = 0;
  int grabX = 0, grabY = 0;
  int paging = PAGING_NONE;
  int pagingRepeatCount = 0;
  int arrowRepeatCount = 0;
  int lastMouseX = 0, lastMouseY = 0;
  ScrollListener* listener;

 private:
  // The arrow buttons' length along the bar.
  int ButtonLength();
  void StepArrow(int buttonId);
  void SetAllDisabled(bool off);
  void SetAllVisible(bool on);
};

}  // namespace Voro
