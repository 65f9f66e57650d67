/*
 * Row-major 4 × 4 matrix helpers. The constructor makes the identity, and member multiply forwards
 * to multiplyMatrix4. The builders fill a caller's 16-float array, return it and write every
 * element, so the array needs no prior state.
 */
#include "engine/KMatrix4.h"

#include <cmath>
#include <cstring>

KMatrix4::KMatrix4() {
  std::memset(m, 0, sizeof m);
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

KMatrix4& KMatrix4::multiply(const KMatrix4& other, KMatrix4& out) const {
  multiplyMatrix4(out.m, m, other.m);
  return out;
}

float* multiplyMatrix4(float out[16], const float a[16], const float b[16]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      // Row r of a times column c of b. Writing out while still reading a or b would corrupt the
      // sums, hence the no-alias rule.
      for (int k = 0; k < 4; ++k) sum += a[4 * r + k] * b[4 * k + c];
      out[4 * r + c] = sum;
    }
  return out;
}

float* makeOrthoMatrix(float out[16], float width, float height, float nearZ, float farZ) {
  std::memset(out, 0, 16 * sizeof(float));
  // There is no translation, so x from -width/2 to width/2 maps to -1 to 1.
  out[0] = 2.0f / width;
  out[5] = 2.0f / height;
  // Together with out[14], this maps z from nearZ to farZ onto 0 to 1. Example: near 0, far 100
  // gives a scale of 0.01 and an offset of 0.
  out[10] = 1.0f / (farZ - nearZ);
  out[14] = nearZ / (nearZ - farZ);
  out[15] = 1.0f;
  return out;
}

float* makeRotationZMatrix(float out[16], float radians) {
  std::memset(out, 0, 16 * sizeof(float));
  float c = std::cos(radians), s = std::sin(radians);
  out[0] = c;
  // As a row vector, (1, 0) becomes (cos, sin), so a positive angle turns from x towards y.
  out[1] = s;
  out[4] = -s;
  out[5] = c;
  out[10] = 1.0f;
  out[15] = 1.0f;
  return out;
}
