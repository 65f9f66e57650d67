/*
 * Tests the 4 x 4 matrix type and the helpers that fill plain float arrays. The default matrix
 * acts as the identity, and multiply takes rows of the left matrix times columns of the right one.
 * The ortho and Z-rotation builders are checked by pushing points through transformPoint. Arrays
 * are read row-major as m[4 * row + column], with points as row vectors on the left.
 */
#include "engine/KMatrix4.h"

#include <gtest/gtest.h>

namespace {

// p x M for a row vector (x, y, z, 1).
void transformPoint(const float m[16], float x, float y, float z, float out[4]) {
  // With w fixed at 1, the bottom row is added in as a translation; out[c] is the dot product of p
  // with column c.
  const float p[4] = {x, y, z, 1.0f};
  for (int c = 0; c < 4; ++c) {
    out[c] = 0;
    for (int k = 0; k < 4; ++k) out[c] += p[k] * m[4 * k + c];
  }
}

TEST(KMatrix4, IdentityIsNeutralOnEitherSide) {
  KMatrix4 a;
  for (int i = 0; i < 16; ++i) a.m[i] = float(i * 3 - 7);
  KMatrix4 identity, out;
  a.multiply(identity, out);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(out.m[i], a.m[i]);
  identity.multiply(a, out);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(out.m[i], a.m[i]);
}

TEST(KMatrix4, MultiplyUsesRowTimesColumn) {
  // a is the identity with a(0,1) = 2, and b is the identity with b(1,3) = 5. So (a b)(0,3) =
  // a(0,1) b(1,3) = 10. In b a, row 0 is plain, and (b a)(1,3) = b(1,3) a(3,3) = 5.
  KMatrix4 a, b, out;
  a.at(0, 1) = 2;  // row 0 picks up twice row 1 of b
  b.at(1, 3) = 5;
  a.multiply(b, out);
  EXPECT_FLOAT_EQ(out.at(0, 3), 10);
  b.multiply(a, out);
  EXPECT_FLOAT_EQ(out.at(0, 3), 0);
  EXPECT_FLOAT_EQ(out.at(1, 3), 5);
}

TEST(KMatrix4, OrthoMapsGameCornersToClipSpace) {
  float ortho[16];
  makeOrthoMatrix(ortho, 1024, 768, 0, 1);
  float p[4];
  transformPoint(ortho, 0, 0, 0, p);
  EXPECT_FLOAT_EQ(p[0], 0);
  EXPECT_FLOAT_EQ(p[1], 0);
  EXPECT_FLOAT_EQ(p[2], 0);
  transformPoint(ortho, 512, 384, 1, p);
  EXPECT_FLOAT_EQ(p[0], 1);
  EXPECT_FLOAT_EQ(p[1], 1);
  EXPECT_FLOAT_EQ(p[2], 1);
  EXPECT_FLOAT_EQ(p[3], 1);
}

TEST(KMatrix4, RotationZTurnsXAxisTowardY) {
  float rotation[16];
  makeRotationZMatrix(rotation, 3.14159265f / 2);
  float p[4];
  transformPoint(rotation, 1, 0, 0, p);
  EXPECT_NEAR(p[0], 0, 1e-6);
  EXPECT_NEAR(p[1], 1, 1e-6);
  // The z and w diagonal entries stay 1, so the rotation leaves depth and w alone.
  EXPECT_FLOAT_EQ(rotation[10], 1);
  EXPECT_FLOAT_EQ(rotation[15], 1);
}

}  // namespace
