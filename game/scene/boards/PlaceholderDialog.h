// A dialog that stands in for one the game does not have yet: its frame image under its
// number, modal, closed by a click. Gates and shades that look for the number see it open.
#pragma once

#include "framework/app/Dialog.h"

class PlaceholderDialog : public Voro::Dialog {
 public:
  PlaceholderDialog(Voro::VoroImage* frame, int number);

  void Draw(Voro::Graphics* g) override;
  void MouseDownButton(int x, int y, int button, int count) override;
  void MouseDrag(int, int) override {}
  void MouseUpButton(int, int, int, int) override {}

 private:
  Voro::VoroImage* frame;
};
