/*
 * Runs the hint button's recharge. Update advances the timer one fixed step, clamped to HintTime,
 * and enables the button once charged. It fires particles and a sound only on the update that
 * finds the button still disabled. UseUp zeroes the timer and disables the button. The eyes' alpha
 * and pulse move by twice the step per update and stay within 0 to 1. Draw puts the face over the
 * button, then the eyes, and IsAtRest tells when the next update would change nothing drawn.
 */
#include "game/scene/hints/HintRecharge.h"

#include "framework/app/ButtonWidget.h"
#include "framework/graphics/Graphics.h"
#include "game/scene/boards/CBaseBoard.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFaceX = 875;
constexpr int kFaceY = 619;
constexpr int kEyesX = 897;
constexpr int kEyesY = 665;
constexpr float kEyesRate = 2;

}  // namespace

HintRecharge::HintRecharge(float timer) : timer(timer) {
  reloadingImage = GameAppInstance->GetImage("images/interface/hud/hint_reloading", true, true);
  eyesImage = GameAppInstance->GetImage("images/interface/hud/gorgone_ayes", true, true);
}

bool HintRecharge::IsCharged() const { return timer >= HintTime; }

bool HintRecharge::IsAtRest(const Voro::ButtonWidget* button) const {
  // Charged, the rest comes only once the eyes are fully lit and the pulse has died out.
  if (IsCharged()) return eyesAlpha == 1 && eyesPulse == 0;
  const float next = NextTimer();
  return button && button->disabled && eyesAlpha == 0 && eyesPulse == 0 && next < HintTime &&
         WedgeFrame(next) == WedgeFrame(timer);
}

float HintRecharge::NextTimer() const { return std::clamp(timer + FixedUpdateStep, 0.0f, HintTime); }

int HintRecharge::WedgeFrame(float charged) {
  const int count = int(HintReloadFrames.size());
  // Scales the charge to a frame index. With 10 frames and HintTime 20, 7 seconds gives int(70/20)
  // = 3. A full charge gives the count itself, one past the last frame, and so does a HintTime of
  // 0.
  return HintTime > 0 ? int(charged * count / HintTime) : count;
}

void HintRecharge::Update(CBaseBoard* board, Voro::ButtonWidget* button) {
  timer = NextTimer();
  const float step = kEyesRate * FixedUpdateStep;
  if (IsCharged()) {
    if (button && button->disabled) {
      board->SpawnParticles(935, 695, "hint_recharged", false);
      GameAppInstance->PlayGameSound("sounds/game_sounds/hint_recharged", false, 100, false);
    }
    if (button) button->SetDisabled(false);
    eyesAlpha += step;
    // Under the mouse the pulse rises; otherwise it sinks back toward 0.
    eyesPulse += button && button->isOver ? step : -step;
  } else {
    if (button) button->SetDisabled(true);
    eyesAlpha -= step;
    eyesPulse -= step;
  }
  eyesAlpha = std::clamp(eyesAlpha, 0.0f, 1.0f);
  eyesPulse = std::clamp(eyesPulse, 0.0f, 1.0f);
}

void HintRecharge::UseUp(Voro::ButtonWidget* button) {
  if (button) button->SetDisabled(true);
  timer = 0;
}

void HintRecharge::Draw(Voro::Graphics* g, const Voro::ButtonWidget* button, float playTime) {
  DrawFace(g, button);
  DrawEyes(g, playTime);
}

// Recharging: the wedge frame of the time charged; charged: the whole picture.
void HintRecharge::DrawFace(Voro::Graphics* g, const Voro::ButtonWidget* button) {
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
  g->SetSmoothing(false);
  if (button && button->disabled) {
    const int index = WedgeFrame(timer);
    // Frame 0 and any index past the last frame draw no wedge.
    if (index > 0 && index < int(HintReloadFrames.size()))
      g->DrawImage(HintReloadFrames[size_t(index)].get(), kFaceX, kFaceY);
  } else if (reloadingImage) {
    g->DrawImage(reloadingImage, kFaceX, kFaceY);
  }
}

void HintRecharge::DrawEyes(Voro::Graphics* g, float playTime) {
  if (eyesAlpha <= 0 || !eyesImage) return;
  // A pulse dims the eyes by up to 60% of its strength along a sine of play time; with no pulse
  // the factor stays 1.
  const float pulse = eyesPulse == 0 ? 1 : 1 - std::sin(playTime * 2.5f) * eyesPulse * 0.6f;
  g->SetDrawMode(1);
  g->SetColorizeImages(true);
  g->SetColor(Voro::Color(255, 255, 255, int(eyesAlpha * 255 * pulse)));
  g->DrawImage(eyesImage, kEyesX, kEyesY);
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
}
