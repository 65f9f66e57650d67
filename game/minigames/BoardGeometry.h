// Geometry the puzzle boards share beyond Voro::Vector2 and Voro::Rect.
#pragma once

#include "framework/graphics/Rect.h"

// The angle in degrees brought into 0 (included) to 360 (excluded).
float WrapAngle(float degrees);
// How far the point lies from the centre, in pixels.
float DistanceToCentre(const Voro::Vector2& point, const Voro::Vector2& centre);
