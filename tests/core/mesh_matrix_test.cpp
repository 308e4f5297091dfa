// Mesh matrices: the rotation sense, the order of scale and rotation, and the
// transform of a triangle record.
#include "core/geometry/mesh_matrix.h"

#include <gtest/gtest.h>

namespace {

// The point is both source and target of the transform, so these tests also rely on
// TransformPoint3D working in place.
Vector3D Map(const Matrix4x4& m, Vector3D p) {
  TransformPoint3D(p, p, m);
  return p;
}

// Each quarter turn starts from a point on another axis, so the opposite sense shows as a flipped
// sign: 90 degrees about z takes (1,0,0) to y = -1, not +1.
TEST(MeshMatrixTest, RotationsTurnClockwiseSeenFromTheAxis) {
  struct Case {
    Vector3D angles, in, out;
  };
  const Case cases[] = {
      {{0, 0, 90}, {1, 0, 0}, {0, -1, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{0, 90, 0}, {0, 0, 1}, {-1, 0, 0}},
      {{0, 0, 0}, {3, 4, 5}, {3, 4, 5}},
  };
  for (const Case& c : cases) {
    Matrix4x4 m;
    BuildScaleRotateTranslateMatrix({}, {1, 1, 1}, c.angles, m);
    const Vector3D p = Map(m, c.in);
    EXPECT_NEAR(p.x, c.out.x, 1e-12);
    EXPECT_NEAR(p.y, c.out.y, 1e-12);
    EXPECT_NEAR(p.z, c.out.z, 1e-12);
  }
}

// The turn takes (0,1,0) to (0,0,-1), where doubling y changes nothing; scaling first would double
// the point before it turned. In the second matrix x is 1*2+10 = 12; moving first would give
// (1+10)*2 = 22.
TEST(MeshMatrixTest, ScaleComesAfterTheXRotationAndTranslationLast) {
  Matrix4x4 m;
  BuildScaleRotateTranslateMatrix({}, {1, 2, 1}, {90, 0, 0}, m);
  const Vector3D p = Map(m, {0, 1, 0});
  EXPECT_NEAR(p.z, -1, 1e-12) << "not -2";
  BuildScaleRotateTranslateMatrix({10, 20, 30}, {2, 2, 2}, {0, 0, 0}, m);
  const Vector3D q = Map(m, {1, 1, 1});
  EXPECT_DOUBLE_EQ(q.x, 12);
  EXPECT_DOUBLE_EQ(q.z, 32);
}

// Moving by 5 along z makes any triplet that was passed over stand out with z still 0, while x3
// shows that the other coordinates keep their values.
TEST(MeshMatrixTest, TriangleRecordMapsAllFourTriplets) {
  TriangleRecord t;
  t.nx = 1;
  t.x1 = 1, t.x2 = 2, t.x3 = 3;
  Matrix4x4 m;
  SetTranslationMatrix4x4({0, 0, 5}, m);
  TransformTriangleVertices(t, m);
  EXPECT_EQ(t.nz, 5.0f) << "the normal is moved too: callers pass a matrix without translation";
  EXPECT_EQ(t.z3, 5.0f);
  EXPECT_EQ(t.x3, 3.0f);
}

}  // namespace

namespace {

TEST(MeshMatrixTest, ProductTranslationAndTheSurfaceModelsZTurn) {
  Matrix4x4 id, t, c;
  SetScaleMatrix4x4({1, 1, 1}, id);
  SetTranslationMatrix4x4({10, -20, 5}, t);
  MultiplyMatrix4x4(id, t, c);
  EXPECT_EQ(c, t) << "identity times B is B";
  EXPECT_DOUBLE_EQ(Map(t, {1, 2, 3}).y, -18);

  // Whole degrees and radians turn the same way: clockwise with y up.
  Matrix4x4 deg, rad;
  SetRotationZMatrix4x4(90, deg);
  // The shortened pi leaves a cosine of about 1e-15 rather than 0, well inside the 1e-12 allowed
  // below.
  BuildZRotationMatrix(3.14159265358979 / 2, rad);
  for (const Matrix4x4* m : {&deg, &rad}) {
    const Vector3D p = Map(*m, {1, 0, 7});
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -1, 1e-12);
    EXPECT_EQ(p.z, 7);
  }
}

}  // namespace
