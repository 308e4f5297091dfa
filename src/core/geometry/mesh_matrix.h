// The one 4 x 4 matrix toolkit: the STL meshes, the surface model's zones
// and the surface view all transform points with it. A point p maps to
// M * (p.x, p.y, p.z, 1) as a column vector; the translation stands in rows 0
// to 2 of column 3 and the fourth row is never used on a point. Angles are
// degrees (pi as 3.14159265358979); a positive angle turns a point clockwise
// about its axis as seen from the axis's positive end.
#pragma once
#include <array>

#include "core/records/store_records.h"

using Matrix4x4 = std::array<std::array<double, 4>, 4>;

struct Vector3D {
  double x = 0, y = 0, z = 0;
};

double CosDegrees(double angle);
double SinDegrees(double angle);

void ClearMatrix4x4(Matrix4x4& m);
void SetTranslationMatrix4x4(const Vector3D& t, Matrix4x4& m);
void SetScaleMatrix4x4(const Vector3D& s, Matrix4x4& m);
void SetRotationXMatrix4x4(double angle, Matrix4x4& m);
void SetRotationYMatrix4x4(double angle, Matrix4x4& m);
void SetRotationZMatrix4x4(double angle, Matrix4x4& m);
// The same turn about the vertical axis for an angle in radians: it maps
// (x, y, z) to (x cos a + y sin a, -x sin a + y cos a, z), a clockwise turn
// in a drawing whose y axis points up.
void BuildZRotationMatrix(double angle, Matrix4x4& m);
// out = a * b; out may be a or b.
void MultiplyMatrix4x4(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& out);
// out = m * (p, 1); out may be p.
void TransformPoint3D(const Vector3D& p, Vector3D& out, const Matrix4x4& m);

// T * Rz * Ry * S * Rx: a point is turned about X, scaled, turned about Y,
// then Z, then moved.
void BuildScaleRotateTranslateMatrix(const Vector3D& translation, const Vector3D& scale, const Vector3D& angles,
                                     Matrix4x4& out);
// The normal and the three vertices each mapped as a point (translation
// included) and stored back as singles.
void TransformTriangleVertices(TriangleRecord& t, const Matrix4x4& m);
