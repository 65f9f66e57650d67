// The engine's 4 x 4 matrix: 16 floats row after row ([row][column] at 4 x row + column).
// Points are row vectors, p' = p x M, so a translation sits in the last row.
#pragma once

struct KMatrix4 {
  float m[16];

  KMatrix4();  // the identity
  float& at(int row, int column) { return m[4 * row + column]; }
  float at(int row, int column) const { return m[4 * row + column]; }
  // out = this x other; out must be a third matrix. Returns out.
  KMatrix4& multiply(const KMatrix4& other, KMatrix4& out) const;
};

// out = a x b; returns out (out must not alias a or b).
float* multiplyMatrix4(float out[16], const float a[16], const float b[16]);
float* makeOrthoMatrix(float out[16], float width, float height, float nearZ, float farZ);
float* makeRotationZMatrix(float out[16], float radians);
