// The 3 x 3 affine matrix and the two-dimensional transform of the drawing layer.
#pragma once

#include "framework/graphics/Rect.h"

namespace Voro {

// m[row][column] for column vectors: the translation stands in column 2, row 2 is (0, 0, 1).
struct Matrix3 {
  float m[3][3];

  Matrix3();  // the identity

  // this x other
  Matrix3 Multiply(const Matrix3& other) const;
  Vector2 TransformPoint(const Vector2& p) const;
  Vector3 TransformVector3(const Vector3& v) const;
  // Each of these puts its step after what the matrix already does (new = step x m).
  void Translate(float tx, float ty);
  // On the screen (y down) a positive angle turns counter-clockwise.
  void Rotate(float radians);
  void Scale(float sx, float sy);
};

// Keeps translate, rotate and scale requests as parameters while they stay simple (a
// pre-translation, then a rotation or a scale, then a post-translation) and switches to
// acting on the matrix directly ("complex" mode) as soon as they do not.
class Transform {
 public:
  Transform();
  virtual ~Transform() = default;

  virtual void MakeComplex();
  virtual void UpdateMatrix();
  virtual void Reset();
  virtual void Translate(float x, float y);
  virtual void RotateRad(float angle);
  virtual void RotateDeg(float degrees);
  virtual void Scale(float sx, float sy);

  Matrix3 GetMatrix();

 private:
  Matrix3 matrix;
  bool dirty;
  bool complex;
  bool rotated;
  bool scaled;
  float preX, preY;
  float postX, postY;
  float scaleX, scaleY;
  float rotation;
};

float CeilF(float value);

}  // namespace Voro
