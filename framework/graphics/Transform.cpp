/*
 * Matrix3 does affine arithmetic on column vectors. Transform keeps translate, rotate and scale
 * requests as parameters, and UpdateMatrix rebuilds the matrix from them only while the dirty flag
 * is set. A request that breaks the simple shape calls MakeComplex, which builds the matrix one
 * last time; later requests multiply straight into it. GetMatrix runs UpdateMatrix before
 * returning the matrix.
 */
#include "framework/graphics/Transform.h"

#include <cmath>

namespace Voro {

Matrix3::Matrix3() : m{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}

Matrix3 Matrix3::Multiply(const Matrix3& other) const {
  Matrix3 out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      out.m[r][c] = m[r][0] * other.m[0][c] + m[r][1] * other.m[1][c] + m[r][2] * other.m[2][c];
  return out;
}

Vector2 Matrix3::TransformPoint(const Vector2& p) const {
  return Vector2(m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]);
}

Vector3 Matrix3::TransformVector3(const Vector3& v) const {
  return Vector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                 m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                 m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

void Matrix3::Translate(float tx, float ty) {
  Matrix3 step;
  step.m[0][2] = tx;
  step.m[1][2] = ty;
  *this = step.Multiply(*this);
}

void Matrix3::Rotate(float radians) {
  Matrix3 step;
  float c = std::cos(radians), s = std::sin(radians);
  step.m[0][0] = c;
  step.m[0][1] = s;
  step.m[1][0] = -s;
  step.m[1][1] = c;
  *this = step.Multiply(*this);
}

void Matrix3::Scale(float sx, float sy) {
  Matrix3 step;
  step.m[0][0] = sx;
  step.m[1][1] = sy;
  *this = step.Multiply(*this);
}

Transform::Transform() { Reset(); }

void Transform::Reset() {
  dirty = true;
  complex = false;
  rotated = false;
  scaled = false;
  preX = preY = 0;
  postX = postY = 0;
  scaleX = scaleY = 1;
  rotation = 0;
}

void Transform::MakeComplex() {
  if (complex) return;
  complex = true;
  UpdateMatrix();
}

// In complex mode dirty stays false, so this never rebuilds over the direct matrix edits; only
// Reset sets it again, and Reset also leaves complex mode.
void Transform::UpdateMatrix() {
  if (!dirty) return;
  dirty = false;
  matrix = Matrix3();
  matrix.m[0][2] = preX;
  matrix.m[1][2] = preY;
  // Scaled and rotated are never both set: Scale stays simple only while unrotated, and a rotation
  // after a scale goes complex. While scaled, the pre-translation is 0.
  if (scaled) {
    matrix.m[0][0] = scaleX;
    matrix.m[1][1] = scaleY;
  } else if (rotated) {
    matrix.Rotate(rotation);
  }
  if (postX != 0 || postY != 0) matrix.Translate(postX, postY);
}

void Transform::Translate(float x, float y) {
  if (complex) {
    matrix.Translate(x, y);
    return;
  }
  dirty = true;
  // After a rotation or scale, a translation must come last, so it accumulates in the post
  // offsets.
  if (rotated || scaled) {
    postX += x;
    postY += y;
  } else {
    preX += x;
    preY += y;
  }
}

void Transform::RotateRad(float angle) {
  if (!complex && !scaled) {
    rotation += angle;
    rotated = true;
    dirty = true;
    return;
  }
  if (!complex) MakeComplex();
  matrix.Rotate(angle);
}

void Transform::RotateDeg(float degrees) {
  RotateRad(float(double(degrees) * 3.1415927410125732 / 180.0));
}

void Transform::Scale(float sx, float sy) {
  // Only a scale (or a mirror) about the origin of an unrotated transform stays simple.
  bool staysSimple = !complex && !rotated && preX == 0 && preY == 0 && sy >= 0 &&
                     (sx >= 0 || scaleX * sx == -1);
  // For example, scaleX 2 followed by sx -0.5 gives exactly -1 and stays simple, while scaleX 1
  // followed by sx -2 goes complex.
  if (staysSimple) {
    scaleX *= sx;
    scaleY *= sy;
    scaled = true;
    dirty = true;
    return;
  }
  if (!complex) MakeComplex();
  matrix.Scale(sx, sy);
}

Matrix3 Transform::GetMatrix() {
  UpdateMatrix();
  return matrix;
}

float CeilF(float value) { return std::ceil(value); }

}  // namespace Voro
