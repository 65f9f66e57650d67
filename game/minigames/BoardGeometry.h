// Geometry the puzzle boards share beyond Voro::Vector2 and Voro::Rect.
#pragma once

#include "framework/graphics/Rect.h"

// The angle in degrees brought into 0 (included) to 360 (excluded).
float WrapAngle(float degrees);
// How far the point lies from the centre, in pixels.
float DistanceToCentre(const Voro::Vector2& point, const Voro::Vector2& centre);

class CDrawableObject;

// A ring the player turns about its centre with the held mouse: the unit direction from
// the centre to the mouse at the last move that counted, and the angle at which the
// grinding sound last started.
struct RingDrag {
  Voro::Vector2 direction{1, 0};
  float lastSoundAngle = 0;
};

// The angle after the mouse moved to the point: turned by the angle between the last
// direction and the new one, the way the mouse went, and kept within 0..360. A move too
// small to tell a way is dropped (false) and the direction kept, so small moves add up.
bool TurnRing(RingDrag& drag, const Voro::Vector2& centre, const Voro::Vector2& mouse, float* angle);
// The same on the ring's object; every 5 degrees of turn starts a grinding sound unless one
// still plays.
void TurnRingObject(CDrawableObject* ring, RingDrag& drag, int x, int y);
// A ring's angle at the start, well out of true either way: 50 to 310 degrees.
float RandomRingStartAngle();
// A released angle strictly within the deviation of upright, on either side of 0.
bool IsNearUpright(float angle, float deviation);
