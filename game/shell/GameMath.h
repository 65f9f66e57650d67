// Float arithmetic shared by the game's animations: clamping, approaching a target, and
// angles in degrees on the 0..360 circle for turning puzzle parts and mesh animations.
#pragma once

#include "framework/graphics/Rect.h"

// High when value > high, else low when value < low: with low above high, high wins.
float Clamp(float value, float low, float high);
float MinFloat(float a, float b);
float MaxFloat(float a, float b);

// Arc-cosine in radians of a value clamped to -1..1: a dot product of unit vectors that
// rounds a hair past 1 gives 0 instead of NaN.
float ClampedAcos(float value);

// Adds 360 while below 0 and subtracts 360 while above 360, so 360 stays 360.
float WrapAngle360(float degrees);
// The turn from a to b in the positive direction, 0..360.
float AngleDiffCW(float a, float b);
// 360 minus the positive turn.
float AngleDiffCCW(float a, float b);
// The signed turn from a to b the shorter way; half a turn goes positive.
float ShortestAngleDiff(float a, float b);

// The mesh animations' names for the same operations.
inline constexpr float (&NormalizeAngle)(float) = WrapAngle360;
inline constexpr float (&AngleDifference)(float, float) = AngleDiffCW;
inline constexpr float (&ReverseAngleDifference)(float, float) = AngleDiffCCW;
inline constexpr float (&ShortestAngleDifference)(float, float) = ShortestAngleDiff;

// Each moves by step toward the target and returns false, or lands on the target exactly
// and returns true once the remaining distance is not above step.
bool ApproachValue(float* value, float target, float step);
// Turns the shorter way between the wrapped angles; the angle itself is not wrapped.
bool RotateAngleTowards(float* angle, float target, float step);
bool MovePointTowards(Voro::Vector2* point, float targetX, float targetY, float step);

// The centre of an inventory-panel slot.
Voro::Vector2 InventorySlotPosition(int slot, float yOffset);

// Whether the direction from the centre to the point lies between from and to degrees.
// With offset 0, in screen coordinates, 0 lies to the left of the centre, 90 above it,
// 180 to the right and 270 below.
bool IsInAngleWedge(float x, float y, float centreX, float centreY, float from, float to,
                    float offset);
