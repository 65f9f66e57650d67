/*
 * One lazily made fader: Update, once per fixed step, spends any delay and then moves its alpha
 * towards 0 or 255, while Draw ends an arrived fade and stretches a black 2x2 image over the whole
 * screen at that alpha. A finished fade to black thus keeps the screen black until FadeFromBlack
 * is called.
 */
#include "game/shell/ScreenFader.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/VoroImage.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"
#include "game/shell/ImagePixels.h"

ScreenFader* ScreenFaderInstance = nullptr;

ScreenFader* GetScreenFader() {
  if (!ScreenFaderInstance) ScreenFaderInstance = new ScreenFader;
  return ScreenFaderInstance;
}

void DestroyScreenFader() {
  delete ScreenFaderInstance;
  ScreenFaderInstance = nullptr;
}

ScreenFader::ScreenFader() : image(std::make_unique<Voro::VoroImage>()) {
  image->Create(2, 2);
  image->Clear();
  FillImage(image.get(), 255, 0, 0, 0);
}

ScreenFader::~ScreenFader() = default;

// Jumps to full darkness; a pending delay is kept and still holds the fade back.
void ScreenFader::FadeFromBlack() {
  alpha = 255;
  state = FadingFromBlack;
}

void ScreenFader::FadeToBlack(float fadeDelay) {
  state = FadingToBlack;
  delay = fadeDelay;
}

// A delay counts down in float steps of 0.01 s, which leave a residue: what is left below a
// thousandth of a step is spent, so that one second holds for exactly 100 steps.
constexpr float kSpentDelay = FixedUpdateStep / 1000;

// While a delay lasts the alpha does not move. Example: from 255 at 2 per update with
// FadeSpeedMultiplier 1, the alpha reaches 0 after 128 updates, the clamp stopping the last step
// at 0.
void ScreenFader::Update() {
  if (delay > kSpentDelay) {
    delay -= FixedUpdateStep;
    return;
  }
  if (state == FadingFromBlack) alpha = Clamp(alpha - fadeInSpeed * FadeSpeedMultiplier, 0, 255);
  if (state == FadingToBlack) alpha = Clamp(alpha + fadeOutSpeed * FadeSpeedMultiplier, 0, 255);
}

void ScreenFader::Draw(Voro::Graphics* g) {
  // Arrival is noticed here and not in Update, which is why IsIdle turns true only at a draw.
  if ((state == FadingToBlack && alpha == 255) || (state == FadingFromBlack && alpha == 0)) state = Idle;
  if (alpha != 0) DrawOverlay(g, alpha);
}

void ScreenFader::DrawWithAlpha(Voro::Graphics* g, float overlayAlpha) {
  overlayAlpha = Clamp(overlayAlpha, 0, 255);
  if (overlayAlpha != 0) DrawOverlay(g, overlayAlpha);
}

// Drawn in screen space whatever the board's translation.
void ScreenFader::DrawOverlay(Voro::Graphics* g, float overlayAlpha) {
  g->SetColorizeImages(true);
  g->SetDrawMode(0);
  g->SetColor(Voro::Color(255, 255, 255, int(overlayAlpha)));
  g->SetSmoothing(false);
  const float savedX = g->transX, savedY = g->transY;
  g->transX = 0;
  g->transY = 0;
  g->DrawImageStretched(image.get(), 0, 0, ScreenWidth, ScreenHeight);
  g->transX = savedX;
  g->transY = savedY;
  g->SetColorizeImages(false);
}
