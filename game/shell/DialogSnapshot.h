// A dialog rendered into a picture of its own size. While a dialog or close-up opens and
// closes, the picture is drawn in its place, growing from nothing and fading in (or
// shrinking and fading out) about the dialog's centre.
#pragma once

#include <functional>
#include <memory>

namespace Voro {
class Graphics;
class VoroImage;
class Widget;
}  // namespace Voro

// Seconds a game dialog or close-up takes to open and to close.
inline constexpr float DialogTransitionTime = 0.4f;

class DialogSnapshot {
 public:
  DialogSnapshot();
  ~DialogSnapshot();
  DialogSnapshot(const DialogSnapshot&) = delete;
  DialogSnapshot& operator=(const DialogSnapshot&) = delete;

  // A new render target of that size with its own Graphics; the old ones go.
  void Retake(int width, int height);
  // The target emptied, for drawing the dialog anew at translation 0: translucent parts
  // would pile up over the last rendering otherwise. Null before the first Retake.
  Voro::Graphics* BeginRender();
  // The picture at the transition's point (seconds run of DialogTransitionTime): opening
  // scales it by the share run and fades it in, closing the reverse. g is in dialog
  // coordinates; the picture is centred on the middle of the dialog's size.
  void DrawTransition(Voro::Graphics* g, float time, bool closing, int width, int height);

  Voro::VoroImage* GetImage() const { return image.get(); }
  Voro::Graphics* GetGraphics() const { return graphics.get(); }

  // How the Graphics on a new target is made; tests record what the dialog draws there.
  using GraphicsMaker = std::function<std::unique_ptr<Voro::Graphics>(Voro::VoroImage* target)>;
  static void SetGraphicsMaker(GraphicsMaker maker);

 private:
  std::unique_ptr<Voro::VoroImage> image;
  std::unique_ptr<Voro::Graphics> graphics;
};

// Draws the control where it sits relative to the dialog into a Graphics at the dialog's
// origin; the widget walk skips hidden controls, this does not.
void DrawControlAtOffset(Voro::Graphics* g, Voro::Widget* control, const Voro::Widget& dialog);
