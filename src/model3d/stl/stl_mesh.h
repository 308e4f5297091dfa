// The triangle mesh of an STL zone: vector helpers, facet arrays in
// hundredths of a millimetre, the turns of single vectors, and the working
// copy (the zone's model turned and scaled, appended to the triangle store)
// that the plane cut and the section dialog read.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/geometry/mesh_matrix.h"
#include "core/records/store_records.h"

// Error word of a full triangle store.
constexpr int16_t kStlErrStoreFull = 34;

// Facets in hundredths of a millimetre (the normal too, times 100).
using FacetArray = std::vector<TriangleRecord>;
// A facet's vertices: [coordinate 0 x, 1 y, 2 z][vertex 0..2].
using FacetVertices = std::array<std::array<double, 3>, 3>;

// The box of the working copy (hundredths of a millimetre).
struct MeshExtentsRecord {
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
};

// out may be one of the inputs.
void SubtractVector3D(const Vector3D& a, const Vector3D& b, Vector3D& out);
void AddVector3D(const Vector3D& a, const Vector3D& b, Vector3D& out);
void CrossProduct3D(const Vector3D& a, const Vector3D& b, Vector3D& out);
void ScaleVector3D(double factor, const Vector3D& a, Vector3D& out);
double VectorLength3D(const Vector3D& a);

FacetVertices VerticesOf(const TriangleRecord& t);
// Whether the facet's projection onto XY is a proper triangle (coordinates
// compared at 1/10000 of a unit).
bool IsFacetProjectionUsable(const FacetVertices& v);
// (u, v) turned counter-clockwise by angle (radians); the zero vector stays.
void RotateVectorInPlane(double angle, double& u, double& v);
// The point turned about X, then Y, then Z (degrees).
void RotateVectorXYZ(double ax, double ay, double az, double& x, double& y, double& z);

// Triangles first..last of the store, every value times 100; error 34 when
// the store could not bring a block.
void LoadTriangleRangeToArray(FacetArray& array, int32_t first, int32_t last, int16_t& error);
// Every vertex by the scale/rotate/move matrix, every normal by the rotation alone.
void TransformFacetArray(FacetArray& array, double mx, double my, double mz, double rx, double ry, double rz,
                         double sx, double sy, double sz);

// ResetModel3dState (model3d/state.h) puts them back as at program start.
// The latest working copy: triangles gStlWorkFirst .. gStlWorkLast.
inline int32_t gStlWorkFirst = 0;
inline int32_t gStlWorkLast = -1;

// A new working copy of the model of gCurrentZoneElement, turned and scaled,
// in chunks of 10,000 triangles. A previous working copy that is still the
// store's last run is dropped first, so repeated cuts don't fill the store.
void RotateScaleStlMesh(float ax, float ay, float az, float sx, float sy, float sz, int16_t& error);
// Position p of the working copy; twelve zeros past its end.
TriangleRecord ReadWorkingTriangle(int32_t p);
void WriteWorkingTriangle(int32_t p, const TriangleRecord& t);
void GetStlMeshExtents(MeshExtentsRecord& e);
void MoveRotateScaleStlMesh(double tx, double ty, double tz, double ax, double ay, double az, double sx, double sy,
                            double sz);
// The section commands' positioning: the working copy turned back by the
// position angles (degrees), then moved so its box starts at x = y = 0 with
// its top at z = 0. Returns the final extents.
MeshExtentsRecord PositionStlWorkingCopy(float angleX, float angleY, float angleZ, int16_t& error);
