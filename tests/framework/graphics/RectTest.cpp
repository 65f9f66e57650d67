/*
 * Tests rectangle containment, overlap and intersection right at their edges, plus Vector2 length,
 * normalisation, comparison and arithmetic. Table cases run in loops that print the failing
 * inputs.
 */
#include "framework/graphics/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Voro::Rect;
using Voro::Vector2;

// Compares the four fields one by one so a failure names the field that differs.
void expectRect(const Rect& r, int x, int y, int w, int h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
}

TEST(Rect, ContainsIsHalfOpen) {
  struct Case {
    Rect rect;
    int x, y;
    bool inside;
  } cases[] = {
      {{10, 20, 30, 40}, 10, 20, true},  {{10, 20, 30, 40}, 39, 59, true},
      {{10, 20, 30, 40}, 40, 20, false}, {{10, 20, 30, 40}, 10, 60, false},
      {{10, 20, 30, 40}, 9, 20, false},  {{5, 5, 0, 10}, 5, 5, false},
      {{5, 5, 10, -1}, 5, 5, false},
  };
  // Contains takes x in [x, x+width) and y in [y, y+height), so for {10,20,30,40} the point 39,59
  // is inside and 40,20 is not. A zero or negative width or height contains nothing.
  for (const Case& c : cases)
    EXPECT_EQ(c.rect.Contains(c.x, c.y), c.inside)
        << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height << " at "
        << c.x << "," << c.y;
}

TEST(Rect, TouchingRectanglesDoNotIntersect) {
  struct Case {
    Rect a, b;
    bool overlap;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, false},
      {{0, 0, 10, 10}, {0, 10, 5, 5}, false},
      {{0, 0, 10, 10}, {9, 0, 5, 5}, true},
      // An empty rectangle strictly inside another still overlaps it.
      {{5, 5, 0, 0}, {0, 0, 10, 10}, true},
  };
  for (const Case& c : cases) {
    // Each pair is checked both ways round, so Intersects must give the same answer in either
    // order.
    EXPECT_EQ(c.a.Intersects(c.b), c.overlap);
    EXPECT_EQ(c.b.Intersects(c.a), c.overlap);
  }
}

TEST(Rect, IntersectionKeepsZeroWidthButDropsNegative) {
  expectRect(Rect(0, 0, 10, 10).Intersection(Rect(10, 0, 5, 5)), 10, 0, 0, 5);
  // Rectangles 1 apart give an all-zero rectangle, not one of width -1.
  expectRect(Rect(0, 0, 10, 10).Intersection(Rect(11, 0, 5, 5)), 0, 0, 0, 0);
  // The overlap runs over x 4 to 10 and y 0 to 2, giving 4,0 with size 6 by 2.
  expectRect(Rect(0, 0, 10, 10).Intersection(Rect(4, -3, 20, 5)), 4, 0, 6, 2);
}

TEST(Vector2, LengthNormalizeAndComparison) {
  EXPECT_FLOAT_EQ(Vector2(3, 4).Length(), 5);
  Vector2 unit = Vector2(3, 4).Normalized();
  EXPECT_FLOAT_EQ(unit.x, 0.6f);
  EXPECT_FLOAT_EQ(unit.y, 0.8f);

  Vector2 zero = Vector2(0, 0).Normalized();
  EXPECT_EQ(zero.x, 0);
  EXPECT_EQ(zero.y, 0);
  // Squares that vanish in single precision leave the vector as it is (no division by 0).
  Vector2 tiny = Vector2(1e-24f, -1e-24f).Normalized();
  EXPECT_EQ(tiny.x, 1e-24f);
  EXPECT_EQ(tiny.y, -1e-24f);

  EXPECT_FALSE(Vector2(1, 2) != Vector2(1, 2));
  EXPECT_TRUE(Vector2(1, 2) != Vector2(1, 2.0001f));
  // NaN compares unequal to itself, so != is true for vectors holding the same NaN.
  EXPECT_TRUE(Vector2(NAN, 2) != Vector2(NAN, 2));

  Vector2 sum = Vector2(1, 2) + Vector2(3, 5);
  Vector2 difference = Vector2(1, 2) - Vector2(3, 5);
  EXPECT_EQ(sum.x, 4);
  EXPECT_EQ(sum.y, 7);
  EXPECT_EQ(difference.x, -2);
  EXPECT_EQ(difference.y, -3);
}

}  // namespace
