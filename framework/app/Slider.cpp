/*
 * Turns the pointer position along one axis into a value from 0 to 1, and draws a track image with
 * a thumb image placed by that value. Length, ThumbLength and ThumbPlace work out the thumb's
 * pixel place from value. MouseDown either grabs the thumb, keeping the offset inside it in grabX
 * or grabY, or jumps the value to the click point. MouseDrag turns the pointer minus that offset
 * into a new value, and MouseUp ends the drag. Draw fades both images by opacity through the
 * colorize state, which each drawing step switches off again.
 */
#include "framework/app/Slider.h"

#include "framework/app/ControlSupport.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"

#include <algorithm>

namespace Voro {

Slider::Slider(VoroImage* track, VoroImage* thumb, int sliderId, SliderListener* sliderListener)
    : listener(sliderListener), id(sliderId), trackImage(track), thumbImage(thumb) {}

int Slider::Length() { return horizontal ? width : height; }

int Slider::ThumbLength() {
  if (!thumbImage) return 0;
  return horizontal ? thumbImage->GetWidth() : thumbImage->GetHeight();
}

// The thumb travels over the length minus its own size: length 200, thumb 20 and value 0.5 put it
// at int(180 * 0.5) = 90.
int Slider::ThumbPlace() { return int((Length() - ThumbLength()) * value); }

// along is a coordinate along the axis in the slider's own space; the thumb covers place up to,
// but not including, place + ThumbLength.
bool Slider::OverThumb(int along) {
  const int place = ThumbPlace();
  return along >= place && along < place + ThumbLength();
}

void Slider::SetValue(double newValue) {
  value = std::clamp(newValue, 0.0, 1.0);
  MarkDirtyFull();
}

// A press on the thumb starts a drag and keeps the grab offset. A press elsewhere sets the value
// to along / Length without telling the listener: x 50 on a slider 200 wide gives 0.25.
void Slider::MouseDown(int px, int py, int) {
  const int along = horizontal ? px : py;
  if (OverThumb(along)) {
    SetAppCursor(CURSOR_DRAG);
    (horizontal ? grabX : grabY) = along - ThumbPlace();
    dragging = true;
    return;
  }
  // A zero-length slider ignores track clicks rather than dividing by zero.
  if (Length() > 0) SetValue(double(along) / Length());
}

void Slider::MouseMove(int px, int py) {
  SetAppCursor(OverThumb(horizontal ? px : py) ? CURSOR_DRAG : CURSOR_ARROW);
}

void Slider::MouseDrag(int px, int py) {
  if (!dragging) return;
  const int travel = Length() - ThumbLength();
  // A slider no longer than its thumb has nowhere to move it.
  if (travel <= 0) return;
  const int along = horizontal ? px - grabX : py - grabY;
  // Subtracting the grab offset keeps the same pixel of the thumb under the pointer: travel 180
  // and along 45 give 0.25.
  const double dragged = std::clamp(double(along) / travel, 0.0, 1.0);
  // An unchanged value neither notifies nor repaints, so a pointer held still sends nothing.
  if (dragged == value) return;
  value = dragged;
  if (listener) listener->SliderValue(id, value);
  MarkDirtyFull();
}

void Slider::MouseUp(int, int) {
  dragging = false;
  SetAppCursor(CURSOR_ARROW);
  // Reports on every release, which is how a track click, set silently in MouseDown, reaches the
  // listener.
  if (listener) listener->SliderValue(id, value);
}

void Slider::MouseLeave() {
  if (!dragging) SetAppCursor(CURSOR_ARROW);
}

void Slider::BeginFade(Graphics* g) {
  // At full opacity the images draw plain, leaving no colorize state to undo.
  if (opacity == 1.0f) return;
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, int(opacity * 255)));
}

void Slider::DrawTrack(Graphics* g) {
  const int tw = trackImage->GetWidth();
  const int th = trackImage->GetHeight();
  BeginFade(g);
  // The horizontal track is stretched over the full width at its own height and centred
  // vertically.
  if (horizontal)
    g->DrawImageBox(Rect(0, 0, tw - 1, th - 1), Rect(0, (height - th) / 2, width, th),
                    trackImage);
  else
    DrawVerticalTrack(g);
  g->SetColorizeImages(false);
}

// The track image holds a top end, a middle piece and a bottom end, stacked in thirds.
void Slider::DrawVerticalTrack(Graphics* g) {
  const int tw = trackImage->GetWidth();
  // Each of the three parts is a third of the image's height, so an image under 3 pixels high
  // draws nothing.
  const int th = trackImage->GetHeight() / 3;
  if (th <= 0) return;
  g->DrawImageSrc(trackImage, 0, 0, Rect(0, 0, tw, th));
  g->PushState();
  // Clipping to the space between the ends keeps the last middle piece off the bottom end.
  g->ClipRect(0, th, width, height - 2 * th);
  // Enough middle pieces to reach the bottom end: height 100 and th 10 give (89) / 10 = 8 pieces,
  // covering y 10 to 90.
  const int middles = (height - th - 1) / th;
  for (int i = 0; i < middles; ++i) g->DrawImageSrc(trackImage, 0, th * (i + 1), Rect(0, th, tw, th));
  g->PopState();
  g->DrawImageSrc(trackImage, 0, height - th, Rect(0, 2 * th, tw, th));
}

void Slider::Draw(Graphics* g) {
  if (trackImage) DrawTrack(g);
  if (!thumbImage) return;
  BeginFade(g);
  // The spare room around the thumb centres it across the axis and is scaled by value along it,
  // the same placement as ThumbPlace but in float positions.
  const float spareX = float(width - thumbImage->GetWidth());
  const float spareY = float(height - thumbImage->GetHeight());
  if (horizontal)
    g->DrawImageF(thumbImage, spareX * float(value), spareY * 0.5f);
  else
    g->DrawImageF(thumbImage, spareX * 0.5f, spareY * float(value));
  g->SetColorizeImages(false);
}

}  // namespace Voro
