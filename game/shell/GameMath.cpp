/*
 * Stand-alone float helpers: clamping, wrapping degrees into 0..360, signed angle differences, and
 * stepwise approach of a value, an angle or a 2D point toward a target, each reporting whether it
 * arrived. RotateAngleTowards builds on ShortestAngleDiff, which builds on AngleDiffCW and
 * WrapAngle360; IsInAngleWedge measures a direction's angle with ClampedAcos.
 */
#include "game/shell/GameMath.h"

#include <cmath>

namespace {

// Beyond this, steps of 360 no longer change a float exactly and would never finish.
constexpr float LargeAngle = 1.0e6f;

constexpr float RadiansToDegrees = 57.29577951308232f;

// The sign of the difference picks the direction; callers only reach it when the difference
// exceeds the step.
float stepToward(float from, float difference, float step) {
  return difference > 0 ? from + step : from - step;
}

}  // namespace

float Clamp(float value, float low, float high) {
  // High is tested first, so with low above high the result is high.
  if (value > high) return high;
  if (value < low) return low;
  return value;
}

float MinFloat(float a, float b) { return a < b ? a : b; }

float MaxFloat(float a, float b) { return a > b ? a : b; }

float ClampedAcos(float value) { return std::acos(Clamp(value, -1, 1)); }

float WrapAngle360(float degrees) {
  // NaN and infinities come back unchanged; the loops below would never end on them.
  if (!std::isfinite(degrees)) return degrees;
  // fmod keeps the sign, so the loops below then add or subtract 360 at most once.
  if (std::fabs(degrees) > LargeAngle) degrees = std::fmod(degrees, 360.0f);
  while (degrees < 0) degrees += 360;
  while (degrees > 360) degrees -= 360;
  return degrees;
}

float AngleDiffCW(float a, float b) { return WrapAngle360(b - a); }

// From 10 to 30: the positive turn is 20, this one 340.
float AngleDiffCCW(float a, float b) { return 360 - AngleDiffCW(a, b); }

float ShortestAngleDiff(float a, float b) {
  float forward = AngleDiffCW(a, b);
  float backward = AngleDiffCCW(a, b);
  // From 350 to 10: forward is 20, backward 340, so 20. From 10 to 350: forward 340, backward 20,
  // so -20. At 180 both are equal and the positive turn wins.
  return std::fabs(backward) < std::fabs(forward) ? -backward : forward;
}

bool ApproachValue(float* value, float target, float step) {
  float difference = target - *value;
  if (std::fabs(difference) > step) {
    *value = stepToward(*value, difference, step);
    return false;
  }
  *value = target;
  return true;
}

bool RotateAngleTowards(float* angle, float target, float step) {
  float difference = ShortestAngleDiff(WrapAngle360(*angle), WrapAngle360(target));
  if (std::fabs(difference) > step) {
    *angle = stepToward(*angle, difference, step);
    return false;
  }
  *angle = target;
  return true;
}

bool MovePointTowards(Voro::Vector2* point, float targetX, float targetY, float step) {
  Voro::Vector2 target(targetX, targetY);
  Voro::Vector2 offset = target - *point;
  // Moves only while the distance exceeds the step, so a zero offset is never normalised.
  if (offset.Length() > step) {
    Voro::Vector2 direction = offset.Normalized();
    *point = *point + Voro::Vector2(direction.x * step, direction.y * step);
    return false;
  }
  *point = target;
  return true;
}

Voro::Vector2 InventorySlotPosition(int slot, float yOffset) {
  // Slot 0 is at x 255 and slot 2 at 255 + 205 = 460; y is 726 plus the offset.
  return Voro::Vector2(255 + 102.5f * float(slot), 726 + yOffset);
}

bool IsInAngleWedge(float x, float y, float centreX, float centreY, float from, float to,
                    float offset) {
  Voro::Vector2 direction = (Voro::Vector2(x, y) - Voro::Vector2(centreX, centreY)).Normalized();
  // acos of minus x gives 0 for a point to the left and 180 to the right; a point below (y
  // positive) mirrors to 360 minus that, so straight below gives 270.
  float a = ClampedAcos(-direction.x) * RadiansToDegrees;
  float angle = WrapAngle360(offset + (direction.y > 0 ? 360 - a : a));
  // The range is not wrapped: with from above to nothing matches.
  return from <= angle && angle <= to;
}
