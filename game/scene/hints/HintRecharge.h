// The hint button's recharge as every board with a hint button shows it: the timer that
// fills up to HintTime, the wedge face that grows meanwhile, and the eyes that glow (and
// pulse under the mouse) once it is charged.
#pragma once

class CBaseBoard;
namespace Voro {
class ButtonWidget;
class Graphics;
class VoroImage;
}  // namespace Voro

class HintRecharge {
 public:
  // Seconds already charged.
  explicit HintRecharge(float timer);

  // One update: the timer grows; the button is enabled once charged, with the recharge
  // effect and sound at that moment only.
  void Update(CBaseBoard* board, Voro::ButtonWidget* button);
  // A hint was given: the button waits for a full recharge.
  void UseUp(Voro::ButtonWidget* button);
  bool IsCharged() const;
  // The next update draws nothing new: charged, with the eyes fully lit and not pulsing, or
  // recharging behind the disabled button, the eyes out, within one wedge frame.
  bool IsAtRest(const Voro::ButtonWidget* button) const;
  // The face over the button and the eyes; playTime drives the pulse.
  void Draw(Voro::Graphics* g, const Voro::ButtonWidget* button, float playTime);

  float timer;
  float eyesAlpha = 0;
  float eyesPulse = 0;

 private:
  float NextTimer() const;
  // The wedge frame drawn at that much charge.
  static int WedgeFrame(float charged);
  void DrawFace(Voro::Graphics* g, const Voro::ButtonWidget* button);
  void DrawEyes(Voro::Graphics* g, float playTime);

  Voro::VoroImage* reloadingImage = nullptr;
  Voro::VoroImage* eyesImage = nullptr;
};
