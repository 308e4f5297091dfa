// 4 x 4 matrices.
#include "core/geometry/mesh_matrix.h"

#include <cmath>

namespace {

// The value of pi the mesh routines turn degrees with.
constexpr double kPi = 3.14159265358979;

}  // namespace

double CosDegrees(double angle) { return std::cos(angle * kPi / 180); }
double SinDegrees(double angle) { return std::sin(angle * kPi / 180); }

// The setters write just their non-zero entries, and BuildScaleRotateTranslateMatrix hands them
// uninitialised matrices and refills one of them for four different steps, so each setter has to
// clear its target first.
void ClearMatrix4x4(Matrix4x4& m) {
  for (auto& row : m) row.fill(0.0);
}

void SetTranslationMatrix4x4(const Vector3D& t, Matrix4x4& m) {
  ClearMatrix4x4(m);
  for (int i = 0; i < 4; ++i) m[i][i] = 1;
  m[0][3] = t.x;
  m[1][3] = t.y;
  m[2][3] = t.z;
}

void SetScaleMatrix4x4(const Vector3D& s, Matrix4x4& m) {
  ClearMatrix4x4(m);
  m[0][0] = s.x;
  m[1][1] = s.y;
  m[2][2] = s.z;
  // A matrix standing to the right of a translation in a product needs this 1: the moved column is
  // t times this entry, so with 0 the translation would vanish.
  m[3][3] = 1;
}

// At 90 degrees (0, 1, 0) goes to (0, 0, -1), apart from a residue near 1e-15 in the cosine.
void SetRotationXMatrix4x4(double angle, Matrix4x4& m) {
  ClearMatrix4x4(m);
  const double c = CosDegrees(angle), s = SinDegrees(angle);
  m[3][3] = 1;
  m[0][0] = 1;
  m[1][1] = m[2][2] = c;
  m[1][2] = s;
  m[2][1] = -s;
}

// The signs sit opposite to those of the X and Z matrices: at 90 degrees (1, 0, 0) goes to (0, 0,
// 1).
void SetRotationYMatrix4x4(double angle, Matrix4x4& m) {
  ClearMatrix4x4(m);
  const double c = CosDegrees(angle), s = SinDegrees(angle);
  m[3][3] = 1;
  m[1][1] = 1;
  m[0][0] = m[2][2] = c;
  m[2][0] = s;
  m[0][2] = -s;
}

void SetRotationZMatrix4x4(double angle, Matrix4x4& m) {
  ClearMatrix4x4(m);
  const double c = CosDegrees(angle), s = SinDegrees(angle);
  m[3][3] = 1;
  m[2][2] = 1;
  m[0][0] = m[1][1] = c;
  m[0][1] = s;
  m[1][0] = -s;
}

void BuildZRotationMatrix(double angle, Matrix4x4& m) {
  ClearMatrix4x4(m);
  const double c = std::cos(angle), s = std::sin(angle);
  m[0][0] = m[1][1] = c;
  m[0][1] = s;
  m[1][0] = -s;
  m[2][2] = m[3][3] = 1;
}

void MultiplyMatrix4x4(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& out) {
  // The sums collect in a local because out may be one of the factors, whose entries later sums
  // still read.
  Matrix4x4 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[i][k] * b[k][j];
      r[i][j] = sum;
    }
  out = r;
}

void TransformPoint3D(const Vector3D& p, Vector3D& out, const Matrix4x4& m) {
  const Vector3D q{m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                   m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                   m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  out = q;
}

void BuildScaleRotateTranslateMatrix(const Vector3D& translation, const Vector3D& scale, const Vector3D& angles,
                                     Matrix4x4& out) {
  // Each new step multiplies from the left, so the step built first acts on the point first. The
  // order matters: with scale (1, 2, 1) and 90 degrees about X, (0, 1, 0) turns to (0, 0, -1) and
  // keeps length 1, while scaling first would give 2.
  Matrix4x4 a, b, p, q;
  SetScaleMatrix4x4(scale, a);
  SetRotationXMatrix4x4(angles.x, b);
  MultiplyMatrix4x4(a, b, p);
  SetRotationYMatrix4x4(angles.y, a);
  MultiplyMatrix4x4(a, p, q);
  SetRotationZMatrix4x4(angles.z, a);
  MultiplyMatrix4x4(a, q, p);
  SetTranslationMatrix4x4(translation, a);
  MultiplyMatrix4x4(a, p, out);
}

void TransformTriangleVertices(TriangleRecord& t, const Matrix4x4& m) {
  // Each row points into t itself, so the loop overwrites the record in place.
  float* v[4][3] = {{&t.nx, &t.ny, &t.nz}, {&t.x1, &t.y1, &t.z1}, {&t.x2, &t.y2, &t.z2}, {&t.x3, &t.y3, &t.z3}};
  for (auto& p : v) {
    Vector3D q{*p[0], *p[1], *p[2]};
    TransformPoint3D(q, q, m);
    *p[0] = static_cast<float>(q.x);
    *p[1] = static_cast<float>(q.y);
    *p[2] = static_cast<float>(q.z);
  }
}
