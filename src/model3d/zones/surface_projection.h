// The view transform of the surface 3D view: the view matrix from three
// whole-degree angles and the zoom, the parallel projection to picture
// pixels (x to the right, z upwards, depth y dropped), the view defaults, the
// pan of the scroll bars at zoom above 1 and the projection of the grid.
#pragma once
#include <array>
#include <cstdint>

#include "core/geometry/mesh_matrix.h"

// M = T(t) * Rz * Ry * S(k s) * Rx with k = gSurfaceViewScale.
void BuildSurfaceViewMatrix(const Vector3D& t, const std::array<double, 3>& s, const std::array<int16_t, 3>& angles,
                            Matrix4x4& m);
// px = centre x + floor(q.x + pan x + 0.5); py = centre y - floor(q.z + pan y + 0.5).
void ProjectViewPoint(const Vector3D& q, int32_t& px, int32_t& py);
// Angles 345, 0, 15; zoom 1; pan and scroll 0; step 5.
void InitSurfaceViewState();
void ApplySurfaceViewPan(double zoom);
// Every grid point to its picture position and clip flags.
void ProjectSurfaceGrid();
// The picture centre from the picture's scale size (halves, remainder dropped).
void SetSurfaceViewPicture(int32_t width, int32_t height);
