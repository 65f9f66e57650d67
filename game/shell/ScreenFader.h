// The one black full-screen overlay: every board fades in from black when it starts and
// out to black before the next level loads; other screens darken the picture with it.
#pragma once

#include <memory>

namespace Voro {
class Graphics;
class VoroImage;
}  // namespace Voro

class ScreenFader {
 public:
  ScreenFader();
  ~ScreenFader();
  ScreenFader(const ScreenFader&) = delete;
  ScreenFader& operator=(const ScreenFader&) = delete;

  void FadeFromBlack();
  // Starts from the present darkness after the delay (seconds).
  void FadeToBlack(float delay);
  void SetDelay(float seconds) { delay = seconds; }
  // Turns true only at the draw after a fade has arrived.
  bool IsIdle() const { return state == Idle; }
  float GetAlpha() const { return alpha; }
  // One fixed update step.
  void Update();
  // Ends a fade that has arrived, then draws the overlay at its own alpha.
  void Draw(Voro::Graphics* g);
  // The overlay at the given alpha (clamped to 0..255); the fade is not touched.
  void DrawWithAlpha(Voro::Graphics* g, float overlayAlpha);

 private:
  enum State { Idle = 0, FadingFromBlack = 1, FadingToBlack = 2 };

  void DrawOverlay(Voro::Graphics* g, float overlayAlpha);

  std::unique_ptr<Voro::VoroImage> image;
  float alpha = 255;
  int state = Idle;
  // Alpha steps per update: a fade in takes 128 updates, a fade out 32.
  float fadeInSpeed = 2.0f;
  float fadeOutSpeed = 8.0f;
  float delay = 0;
};

extern ScreenFader* ScreenFaderInstance;
// Made on first use.
ScreenFader* GetScreenFader();
void DestroyScreenFader();
