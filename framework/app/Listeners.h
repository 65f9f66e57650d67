// The interfaces through which the standard controls report to their owners. Every call
// carries the control's id; an owner listens by deriving from one and overriding what it
// needs.
#pragma once

#include <string>

namespace Voro {

class ButtonListener {
 public:
  virtual ~ButtonListener() = default;
  // Every press; by default a press of the left button's kind.
  virtual void ButtonPressCount(int id, int clicks) {
    (void)clicks;
    ButtonPress(id);
  }
  virtual void ButtonPress(int) {}
  // The release over the button: its click.
  virtual void ButtonDepress(int) {}
  // Every update while the button is held and hovered.
  virtual void ButtonDownTick(int) {}
  virtual void ButtonMouseEnter(int) {}
  virtual void ButtonMouseLeave(int) {}
  virtual void ButtonMouseMove(int, int, int) {}
};

class EditListener {
 public:
  virtual ~EditListener() = default;
  // The return key.
  virtual void EditWidgetText(int, const std::wstring&) {}
  virtual bool AllowKey(int, int) { return true; }
  virtual bool AllowChar(int, wchar_t) { return true; }
  // A false answer undoes the key that made the text.
  virtual bool AllowText(int, const std::wstring&) { return true; }
};

class ListListener {
 public:
  virtual ~ListListener() = default;
  virtual void ListClicked(int, int, int) {}
  virtual void ListClosed(int) {}
  virtual void ListHiliteChanged(int, int, int) {}
};

class ScrollListener {
 public:
  virtual ~ScrollListener() = default;
  virtual void ScrollPosition(int, double) {}
};

class SliderListener {
 public:
  virtual ~SliderListener() = default;
  virtual void SliderValue(int, double) {}
};

class CheckboxListener {
 public:
  virtual ~CheckboxListener() = default;
  virtual void CheckboxChecked(int, bool) {}
};

}  // namespace Voro
