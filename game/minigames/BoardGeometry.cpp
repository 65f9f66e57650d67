#include "game/minigames/BoardGeometry.h"

#include <cmath>

float WrapAngle(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // A tiny negative angle rounds up to 360 when moved into range.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

float DistanceToCentre(const Voro::Vector2& point, const Voro::Vector2& centre) {
  return (point - centre).Length();
}
