// Screen vectors and rectangles: small value types shared by the framework and the game.
#pragma once

#include <algorithm>
#include <cmath>

namespace Voro {

// A point or direction in screen space (x to the right, y downwards).
struct Vector2 {
  float x = 0;
  float y = 0;

  Vector2() = default;
  Vector2(float x, float y) : x(x), y(y) {}

  Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
  Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
  // Exact comparison; a NaN component always differs.
  bool operator!=(const Vector2& other) const { return x != other.x || y != other.y; }

  // The sum of squares is taken in single precision before the root.
  float Length() const { return std::sqrt(float(x * x + y * y)); }
  // A vector of length 0 (also one whose squares vanish in single precision) comes back as is.
  Vector2 Normalized() const {
    float length = Length();
    if (length == 0) return *this;
    return Vector2(x / length, y / length);
  }
};

// An integer point: a position in some widget's coordinates.
struct Point {
  int x = 0;
  int y = 0;

  Point() = default;
  Point(int x, int y) : x(x), y(y) {}
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  Vector3() = default;
  Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
};

// An integer rectangle covering x .. x + width and y .. y + height, both half-open. A width
// or height of 0 or less contains no point.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  Rect() = default;
  Rect(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}

  bool Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }

  // Strict overlap: rectangles that only touch do not intersect.
  bool Intersects(const Rect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height;
  }

  // The common part. An empty overlap of exactly 0 keeps its position; a negative one
  // gives (0, 0, 0, 0).
  Rect Intersection(const Rect& other) const {
    int left = std::max(x, other.x);
    int top = std::max(y, other.y);
    int right = std::min(x + width, other.x + other.width);
    int bottom = std::min(y + height, other.y + other.height);
    if (right < left || bottom < top) return Rect();
    return Rect(left, top, right - left, bottom - top);
  }
};

// A rectangle of doubles with the meaning of Rect.
struct FRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  FRect() = default;
  FRect(double x, double y, double width, double height)
      : x(x), y(y), width(width), height(height) {}
};

}  // namespace Voro
