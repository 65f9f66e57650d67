// A two-state box drawn from two images, from two rectangles of one image, or, without
// images, as a plain box with a cross. Single presses of any button flip it.
#pragma once

#include "framework/app/Listeners.h"
#include "framework/app/Widget.h"

namespace Voro {

class VoroImage;

class Checkbox : public Widget {
 public:
  Checkbox(VoroImage* unchecked, VoroImage* checked, int boxId,
           CheckboxListener* checkboxListener);

  void Draw(Graphics* g) override;
  // A double click is the second press of a pair and does not flip the box again.
  void MouseDownButton(int px, int py, int button, int count) override;

  virtual void SetChecked(bool on, bool tellListener);
  virtual bool IsChecked() { return checked; }

  CheckboxListener* listener;  // may be null
  int id;
  bool checked = false;
  VoroImage* uncheckedImage;  // not owned
  VoroImage* checkedImage;
  // With a width, both states are cut from the unchecked image.
  Rect checkedRect;
  Rect uncheckedRect;
  Color outlineColor{255, 255, 255, 255};
  Color fillColor{80, 80, 80, 255};
  Color crossColor{255, 255, 0, 255};
  float opacity = 1.0f;

 private:
  void DrawPlain(Graphics* g);
};

}  // namespace Voro
