/*
 * Tests Matrix3 rotation, translation and point mapping, and how Transform composes its calls.
 * Translations, rotations and plain scales or mirrors are kept in a simple form until a call needs
 * the full matrix. Each later call acts after the earlier ones, so expected matrices put the
 * newest operation on the left. A subclass counts the switches to matrix mode.
 */
#include "framework/graphics/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Voro::Matrix3;
using Voro::Transform;
using Voro::Vector2;

// Compares all nine entries within 1e-5, tagging a failure with its row and column.
void expectMatrix(const Matrix3& actual, const Matrix3& expected) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5) << r << c;
}

Matrix3 translation(float x, float y) {
  Matrix3 m;
  m.Translate(x, y);
  return m;
}

Matrix3 rotation(float radians) {
  Matrix3 m;
  m.Rotate(radians);
  return m;
}

Matrix3 scaling(float sx, float sy) {
  Matrix3 m;
  m.Scale(sx, sy);
  return m;
}

TEST(Matrix3, RotationRowsAndPointMapping) {
  Matrix3 r = rotation(0.5f);
  // With cos and sin on the first row and -sin on the second, a quarter turn sends (1,0) to
  // (0,-1), and the translation then adds 10 to x.
  EXPECT_FLOAT_EQ(r.m[0][0], std::cos(0.5f));
  EXPECT_FLOAT_EQ(r.m[0][1], std::sin(0.5f));
  EXPECT_FLOAT_EQ(r.m[1][0], -std::sin(0.5f));
  // Translate after rotate: the point turns first, then moves.
  Matrix3 m = rotation(float(M_PI / 2));
  m.Translate(10, 0);
  Vector2 p = m.TransformPoint(Vector2(1, 0));
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, -1, 1e-5);
}

TEST(Transform, SimpleTranslateRotateTranslateComposesInOrder) {
  Transform t;
  t.Translate(5, 0);
  t.RotateRad(0.3f);
  t.Translate(0, 7);
  expectMatrix(t.GetMatrix(), translation(0, 7).Multiply(rotation(0.3f)).Multiply(translation(5, 0)));

  // A scale after a rotation switches to matrix mode and acts after all of it.
  t.Scale(2, 3);
  Matrix3 expected = scaling(2, 3).Multiply(translation(0, 7))
                         .Multiply(rotation(0.3f))
                         .Multiply(translation(5, 0));
  expectMatrix(t.GetMatrix(), expected);
  // In matrix mode a translation acts on the matrix directly.
  t.Translate(1, 1);
  expectMatrix(t.GetMatrix(), translation(1, 1).Multiply(expected));
}

// Records the switches to matrix mode.
class WatchedTransform : public Transform {
 public:
  int switches = 0;
  void MakeComplex() override {
    ++switches;
    Transform::MakeComplex();
  }
};

TEST(Transform, OnlyPlainScalesAndMirrorsStaySimple) {
  struct Case {
    float preX, sx, sy;
    bool rotateFirst;
    bool staysSimple;
  } cases[] = {
      {0, 2, 3, false, true},  {0, -1, 1, false, true},  {0, -2, 1, false, false},
      {0, 1, -1, false, false}, {4, 2, 2, false, false}, {0, 2, 2, true, false},
  };
  // A scale stays simple only with nothing before it and no mirror beyond an x of exactly -1. The
  // cases (-2,1), (1,-1), a scale after a translation by 4 and a scale after a rotation all
  // switch.
  for (const Case& c : cases) {
    WatchedTransform t;
    if (c.preX != 0) t.Translate(c.preX, 0);
    if (c.rotateFirst) t.RotateRad(0.5f);
    t.Scale(c.sx, c.sy);
    EXPECT_EQ(t.switches == 0, c.staysSimple) << c.preX << " " << c.sx << " " << c.sy;
    // Either way the scale acts after what came before.
    Matrix3 before = translation(c.preX, 0).Multiply(Matrix3());
    if (c.rotateFirst) before = rotation(0.5f).Multiply(before);
    expectMatrix(t.GetMatrix(), scaling(c.sx, c.sy).Multiply(before));
  }
}

TEST(Transform, MirrorTwiceSwitchesToMatrixAndStaysThere) {
  WatchedTransform t;
  t.Scale(-1, 1);
  t.Translate(10, 0);
  expectMatrix(t.GetMatrix(), translation(10, 0).Multiply(scaling(-1, 1)));
  EXPECT_EQ(t.switches, 0);
  t.Scale(-1, 1);
  t.RotateRad(0.25f);
  EXPECT_EQ(t.switches, 1);  // the rotation finds matrix mode already on
  expectMatrix(t.GetMatrix(), rotation(0.25f)
                                  .Multiply(scaling(-1, 1))
                                  .Multiply(translation(10, 0))
                                  .Multiply(scaling(-1, 1)));
}

TEST(Transform, ResetReturnsToSimpleIdentity) {
  Transform t;
  t.Scale(-2, 1);
  t.Reset();
  expectMatrix(t.GetMatrix(), Matrix3());
  t.RotateDeg(90);
  // After Reset, a rotation gives the bare rotation with no trace of the earlier scale.
  expectMatrix(t.GetMatrix(), rotation(1.5707964f));
}

TEST(Transform, RotateDegUsesSinglePrecisionPi) {
  Transform byDegrees, byRadians;
  byDegrees.RotateDeg(90);
  byRadians.RotateRad(1.5707964f);
  Matrix3 a = byDegrees.GetMatrix(), b = byRadians.GetMatrix();
  // The entries must match exactly, not just within a tolerance.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(a.m[r][c], b.m[r][c]);
}

TEST(Transform, CeilFRoundsUp) {
  EXPECT_EQ(Voro::CeilF(1.2f), 2.0f);
  // Rounds toward positive infinity, so -1.2 gives -1.
  EXPECT_EQ(Voro::CeilF(-1.2f), -1.0f);
}

}  // namespace
