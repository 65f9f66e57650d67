#include "game/minigames/BoardGeometry.h"

#include "framework/graphics/MersenneTwister.h"
#include "framework/graphics/Transform.h"
#include "game/minigames/CMiniGameBoard.h"
#include "game/scene/objects/CDrawableObject.h"
#include "game/shell/CGameApp.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/GameMath.h"

#include <cmath>

namespace {

constexpr float kRadiansToDegrees = 180 / 3.1415927f;
// Below this the new direction is too close to the last to tell which way the mouse went.
constexpr float kDeadZone = 0.01f;
constexpr float kGrindStep = 5;
constexpr float kLowestStartAngle = 50, kStartAngleSpread = 260;
constexpr const char* kGrindSounds[] = {"sounds/ep_3/open_doors_minigame/rock1",
                                        "sounds/ep_3/open_doors_minigame/rock2"};

float Dot(const Voro::Vector2& a, const Voro::Vector2& b) { return a.x * b.x + a.y * b.y; }

bool IsGrindPlaying() {
  for (const char* sound : kGrindSounds)
    if (GameAppInstance->IsGameSoundPlaying(sound, nullptr)) return true;
  return false;
}

}  // namespace

float WrapAngle(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // A tiny negative angle rounds up to 360 when moved into range.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

float DistanceToCentre(const Voro::Vector2& point, const Voro::Vector2& centre) {
  return (point - centre).Length();
}

// The side test: the last direction lies more than a right angle from the new one turned a
// quarter clockwise when the mouse went clockwise, which turns the ring back.
bool TurnRing(RingDrag& drag, const Voro::Vector2& centre, const Voro::Vector2& mouse, float* angle) {
  const Voro::Vector2 now = (mouse - centre).Normalized();
  if ((now - drag.direction).Length() < kDeadZone) return false;
  Voro::Transform quarter;
  quarter.RotateDeg(-90);
  const Voro::Vector2 clockwise = quarter.GetMatrix().TransformPoint(now);
  const float side = ClampedAcos(Dot(drag.direction, clockwise)) * kRadiansToDegrees;
  float step = ClampedAcos(Dot(drag.direction, now));
  if (side > 90) step = -step;
  *angle = WrapAngle360(*angle + step * kRadiansToDegrees);
  drag.direction = now;
  return true;
}

void TurnRingObject(CDrawableObject* ring, RingDrag& drag, int x, int y) {
  float angle = ring->GetAngle();
  if (!TurnRing(drag, ring->GetPosition(), Voro::Vector2(float(x), float(y)), &angle)) return;
  ring->SetAngle(angle);
  if (std::fabs(drag.lastSoundAngle - angle) <= kGrindStep) return;
  drag.lastSoundAngle = angle;
  if (IsGrindPlaying()) return;
  CMiniGameBoard::PlayBoardSound(kGrindSounds[Voro::RandomInt(100) > 50 ? 0 : 1]);
}

float RandomRingStartAngle() { return kLowestStartAngle + Voro::RandomFloat(kStartAngleSpread); }

bool IsNearUpright(float angle, float deviation) { return angle > 360 - deviation || angle < deviation; }
