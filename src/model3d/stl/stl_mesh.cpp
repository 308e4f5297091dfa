// Vector helpers, facet arrays and the STL working copy.
#include "model3d/stl/stl_mesh.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "files/state.h"
#include "model3d/zonepaths/surface_rows.h"

namespace {

constexpr int32_t kChunk = 10000;
constexpr double kPi = 3.14159265358979;

Vector3D Widen(float x, float y, float z) { return {x, y, z}; }

void Store(const Vector3D& v, float& x, float& y, float& z) {
  x = static_cast<float>(v.x);
  y = static_cast<float>(v.y);
  z = static_cast<float>(v.z);
}

// The slot of triangle index, or nullptr when the store could not bring it.
TriangleRecord* TriangleAt(int32_t index, bool changed) {
  TriangleRecord* r = SeekStoreRecord(gTriangleStore, index);
  if (r == nullptr) return nullptr;
  // The mark applies to the current block, so it must follow the seek that brought this triangle's
  // block.
  if (changed) gTriangleStore.MarkCurrentBlockChanged();
  return r;
}

// Works in place. The normal has a matrix of its own, so that a shift of the vertices does not
// displace a direction.
void MapRecord(TriangleRecord& t, const Matrix4x4& vertices, const Matrix4x4& normal) {
  Vector3D p;
  TransformPoint3D(Widen(t.nx, t.ny, t.nz), p, normal);
  Store(p, t.nx, t.ny, t.nz);
  TransformPoint3D(Widen(t.x1, t.y1, t.z1), p, vertices);
  Store(p, t.x1, t.y1, t.z1);
  TransformPoint3D(Widen(t.x2, t.y2, t.z2), p, vertices);
  Store(p, t.x2, t.y2, t.z2);
  TransformPoint3D(Widen(t.x3, t.y3, t.z3), p, vertices);
  Store(p, t.x3, t.y3, t.z3);
}

}  // namespace

void SubtractVector3D(const Vector3D& a, const Vector3D& b, Vector3D& out) { out = {a.x - b.x, a.y - b.y, a.z - b.z}; }
void AddVector3D(const Vector3D& a, const Vector3D& b, Vector3D& out) { out = {a.x + b.x, a.y + b.y, a.z + b.z}; }
void CrossProduct3D(const Vector3D& a, const Vector3D& b, Vector3D& out) {
  out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
void ScaleVector3D(double factor, const Vector3D& a, Vector3D& out) { out = {factor * a.x, factor * a.y, factor * a.z}; }
double VectorLength3D(const Vector3D& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

FacetVertices VerticesOf(const TriangleRecord& t) {
  // Regroups the record from vertex order to coordinate order, so that v[1][2] is y3.
  return {{{t.x1, t.x2, t.x3}, {t.y1, t.y2, t.y3}, {t.z1, t.z2, t.z3}}};
}

bool IsFacetProjectionUsable(const FacetVertices& v) {
  // Rounding to whole steps of 1/10000 first lets the tests below use plain ==. They look for
  // equal x, equal y and coinciding corners.
  auto r = [](double c) { return std::nearbyint(c * 10000.0); };
  const double x0 = r(v[0][0]), x1 = r(v[0][1]), x2 = r(v[0][2]);
  const double y0 = r(v[1][0]), y1 = r(v[1][1]), y2 = r(v[1][2]);
  if (x0 == x1 && x1 == x2) return false;
  if (y0 == y1 && y1 == y2) return false;
  if ((x0 == x1 && y0 == y1) || (x1 == x2 && y1 == y2) || (x0 == x2 && y0 == y2)) return false;
  return true;
}

void RotateVectorInPlane(double angle, double& u, double& v) {
  const double r = std::sqrt(u * u + v * v);
  // A zero length would divide by zero below; a NaN length also leaves the pair as it is.
  if (!(r > 0)) return;
  double theta = ArcCosClamped(u / r);
  // The arc cosine only covers the upper half turn, so a negative v is mirrored into the lower
  // half: (0, -1) first gives a quarter turn and then about three quarters.
  if (v < 0) theta = 2 * static_cast<double>(3.1415929794311523) - theta;
  theta += angle;
  u = r * std::cos(theta);
  v = r * std::sin(theta);
}

void RotateVectorXYZ(double ax, double ay, double az, double& x, double& y, double& z) {
  RotateVectorInPlane(ax * kPi / 180.0, y, z);
  // Works on the result of the X turn, so the order of these lines matters. The pair is (x, z),
  // hence a positive angle turns x towards z: 90 degrees take (1, 0, 0) to (0, 0, 1).
  RotateVectorInPlane(ay * kPi / 180.0, x, z);
  RotateVectorInPlane(az * kPi / 180.0, x, y);
}

void LoadTriangleRangeToArray(FacetArray& array, int32_t first, int32_t last, int16_t& error) {
  // A range with last below first gives an empty array. After a failure the elements not reached
  // stay zeroed records.
  array.assign(static_cast<size_t>(std::max(0, last - first + 1)), TriangleRecord{});
  for (int32_t i = first; i <= last; ++i) {
    const TriangleRecord* t = TriangleAt(i, false);
    if (t == nullptr) {
      error = kStlErrStoreFull;
      return;
    }
    // The scaling is done on a copy, so the store's record keeps its values and its block needs no
    // change mark.
    TriangleRecord c = *t;
    TriangleRecord::Fields(c, [](auto& f) {
      // Only the float fields are scaled; fields of other types are taken over as they are.
      if constexpr (std::is_same_v<std::decay_t<decltype(f)>, float>) f *= 100.0f;
    });
    array[static_cast<size_t>(i - first)] = c;
  }
}

void TransformFacetArray(FacetArray& array, double mx, double my, double mz, double rx, double ry, double rz,
                         double sx, double sy, double sz) {
  Matrix4x4 m, n;
  BuildScaleRotateTranslateMatrix({mx, my, mz}, {sx, sy, sz}, {rx, ry, rz}, m);
  BuildScaleRotateTranslateMatrix({0, 0, 0}, {1, 1, 1}, {rx, ry, rz}, n);
  for (TriangleRecord& t : array) MapRecord(t, m, n);
}

// error must be 0 on entry: it is never cleared here, and a value left from before ends the loop
// after the first load, with an empty working copy.
void RotateScaleStlMesh(float ax, float ay, float az, float sx, float sy, float sz, int16_t& error) {
  const int32_t first = gCurrentZoneElement.triFirst, last = gCurrentZoneElement.triLast;
  // A working copy that is the last run of the store, behind the model, is
  // replaced instead of piling up.
  if (gStlWorkLast >= gStlWorkFirst && gStlWorkLast == gTriangleCount - 1 && gStlWorkFirst > last) {
    // With the model at 0..99, the old copy at 100..199 and a count of 200, the count goes back to
    // 100. Had other triangles been appended since, the copy would no longer end at the count and
    // would stay.
    gTriangleCount = gStlWorkFirst;
  }
  gStlWorkFirst = gTriangleCount;
  // Both ends are inclusive. The end is set in advance and taken back below if the copying stops
  // early.
  gStlWorkLast = gTriangleCount + (last - first);
  FacetArray chunk;
  for (int32_t start = first; start <= last; start += kChunk) {
    // For a model at 0..24999 the chunks are 0..9999, 10000..19999 and 20000..24999, which limits
    // the memory held at one time.
    const int32_t end = std::min(start + kChunk - 1, last);
    LoadTriangleRangeToArray(chunk, start, end, error);
    if (error != 0) break;
    TransformFacetArray(chunk, 0, 0, 0, ax, ay, az, sx, sy, sz);
    for (const TriangleRecord& t : chunk) {
      // The count is the index of the next free triangle. It rises only after the record is
      // written, so it stays exact when a seek fails.
      TriangleRecord* slot = TriangleAt(gTriangleCount, true);
      if (slot == nullptr) {
        error = kStlErrStoreFull;
        break;
      }
      *slot = t;
      ++gTriangleCount;
    }
    if (error != 0) break;
  }
  // What could not be copied is no part of the working copy.
  if (error != 0) gStlWorkLast = gTriangleCount - 1;
}

TriangleRecord ReadWorkingTriangle(int32_t p) {
  const int32_t index = gStlWorkFirst + p;
  // Before the first copy the range is 0..-1, so every position falls outside and reads as zeros.
  if (p < 0 || index > gStlWorkLast) return {};
  const TriangleRecord* t = TriangleAt(index, false);
  return t != nullptr ? *t : TriangleRecord{};
}

void WriteWorkingTriangle(int32_t p, const TriangleRecord& t) {
  // A position outside the copy is ignored, which keeps the model and the other triangles of the
  // store from being overwritten.
  if (p < 0 || p > gStlWorkLast - gStlWorkFirst) return;
  TriangleRecord* slot = TriangleAt(gStlWorkFirst + p, true);
  if (slot != nullptr) *slot = t;
}

void GetStlMeshExtents(MeshExtentsRecord& e) {
  // The first vertex seeds the box. For an empty copy this is a zero record and the loop does not
  // run, so the box is all zeros.
  const TriangleRecord t0 = ReadWorkingTriangle(0);
  e = {t0.x1, t0.x1, t0.y1, t0.y1, t0.z1, t0.z1};
  const int32_t n = gStlWorkLast - gStlWorkFirst;
  for (int32_t p = 0; p <= n; ++p) {
    const TriangleRecord t = ReadWorkingTriangle(p);
    const float xs[3] = {t.x1, t.x2, t.x3}, ys[3] = {t.y1, t.y2, t.y3}, zs[3] = {t.z1, t.z2, t.z3};
    for (int k = 0; k < 3; ++k) {
      e.xMin = std::min(e.xMin, xs[k]), e.xMax = std::max(e.xMax, xs[k]);
      e.yMin = std::min(e.yMin, ys[k]), e.yMax = std::max(e.yMax, ys[k]);
      e.zMin = std::min(e.zMin, zs[k]), e.zMax = std::max(e.zMax, zs[k]);
    }
  }
}

// Changes the working copy in place, so the effects of repeated calls add up, whereas
// RotateScaleStlMesh starts from the model again.
void MoveRotateScaleStlMesh(double tx, double ty, double tz, double ax, double ay, double az, double sx, double sy,
                            double sz) {
  Matrix4x4 m, r;
  BuildScaleRotateTranslateMatrix({tx, ty, tz}, {sx, sy, sz}, {ax, ay, az}, m);
  BuildScaleRotateTranslateMatrix({0, 0, 0}, {1, 1, 1}, {ax, ay, az}, r);
  const int32_t n = gStlWorkLast - gStlWorkFirst;
  for (int32_t p = 0; p <= n; ++p) {
    TriangleRecord t = ReadWorkingTriangle(p);
    MapRecord(t, m, r);
    WriteWorkingTriangle(p, t);
  }
}

MeshExtentsRecord PositionStlWorkingCopy(float angleX, float angleY, float angleZ, int16_t& error) {
  const ElementRecord& z = gCurrentZoneElement;
  // 360 minus the angle is the opposite turn: 30 becomes 330. An angle of 0 becomes 360, which is
  // why the result is wrapped.
  RotateScaleStlMesh(WrapDegrees360(360.0f - angleX), WrapDegrees360(360.0f - angleY),
                     WrapDegrees360(360.0f - angleZ), z.stlScaleX, z.stlScaleY, z.stlScaleZ, error);
  MeshExtentsRecord e;
  GetStlMeshExtents(e);
  // The shift depends on the box after turning and scaling, so it can't be part of the first step.
  // A box with z from 200 to 500 is moved by -500 and then spans -300 to 0.
  MoveRotateScaleStlMesh(-e.xMin, -e.yMin, -e.zMax, 0, 0, 0, 1, 1, 1);
  // e still holds the box from before the move, so it is measured again for the caller.
  GetStlMeshExtents(e);
  return e;
}
