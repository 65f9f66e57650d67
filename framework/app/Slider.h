// A track with a thumb; the value runs from 0 to 1. Dragging the thumb tells the listener
// of every change; a click on the track jumps the value there, and the listener hears it
// on the mouse up.
#pragma once

#include "framework/app/Listeners.h"
#include "framework/app/Widget.h"

namespace Voro {

class VoroImage;

class Slider : public Widget {
 public:
  Slider(VoroImage* track, VoroImage* thumb, int sliderId, SliderListener* sliderListener);

  void Draw(Graphics* g) override;
  void MouseDown(int px, int py, int clicks) override;
  void MouseMove(int px, int py) override;
  void MouseDrag(int px, int py) override;
  void MouseUp(int px, int py) override;
  void MouseLeave() override;

  // Clamped to 0 .. 1; the listener is not told.
  virtual void SetValue(double newValue);
  virtual bool HasTransparency() { return true; }

  SliderListener* listener;
  double value = 0;
  int id;
  VoroImage* trackImage;  // not owned, may be null
  VoroImage* thumbImage;
  bool dragging = false;
  int grabX = 0, grabY = 0;
  bool horizontal = true;
  float opacity = 1.0f;

 private:
  int Length();       // along the axis
  int ThumbLength();  // along the axis; 0 without a thumb image
  int ThumbPlace();
  bool OverThumb(int along);
  void BeginFade(Graphics* g);
  void DrawTrack(Graphics* g);
  void DrawVerticalTrack(Graphics* g);
};

}  // namespace Voro
