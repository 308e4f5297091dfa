// The surface view transform and the grid projection.
#include "model3d/zones/surface_projection.h"

#include <algorithm>
#include <cmath>

#include "model3d/zones/surface_state.h"

// Turns the display grid into picture pixels with clip flags, working on the view state shared
// through surface_state.h. ProjectSurfaceGrid first brings the pan in line with the zoom, then
// builds one matrix and sends each grid point through ProjectViewPoint, which reads centre and pan
// from the globals. The picture size therefore has to be set before projecting.
void BuildSurfaceViewMatrix(const Vector3D& t, const std::array<double, 3>& s, const std::array<int16_t, 3>& angles,
                            Matrix4x4& m) {
  const double k = gSurfaceViewScale;
  BuildScaleRotateTranslateMatrix(t, Vector3D{k * s[0], k * s[1], k * s[2]},
                                  Vector3D{static_cast<double>(angles[0]), static_cast<double>(angles[1]),
                                           static_cast<double>(angles[2])},
                                  m);
}

void ProjectViewPoint(const Vector3D& q, int32_t& px, int32_t& py) {
  // floor rounds alike on both sides of zero: -2.7 + 0.5 = -2.2 becomes -3, where a bare cast
  // would give -2.
  px = gSurfaceViewCentreX + static_cast<int32_t>(std::floor(q.x + gSurfaceViewPanX + 0.5));
  py = gSurfaceViewCentreY - static_cast<int32_t>(std::floor(q.z + gSurfaceViewPanY + 0.5));
}

void InitSurfaceViewState() {
  gSurfaceViewAngles = {345, 0, 15};
  gSurfaceViewZoom = {1, 1, 1};
  gSurfaceViewPanX = gSurfaceViewPanY = 0;
  gSurfaceViewScrollX = gSurfaceViewScrollY = 0;
  gSurfaceViewStep = 5;
}

void ApplySurfaceViewPan(double zoom) {
  if (zoom > 1) {
    // Half the zoomed grid diagonal: zoom 2, scale 1, diagonal 300 and scroll 0.5 give a pan of
    // 150.
    const double c = zoom * gSurfaceViewScale * gSurfaceGridDiagonal / 2;
    gSurfaceViewPanX = c * gSurfaceViewScrollX;
    gSurfaceViewPanY = c * gSurfaceViewScrollY;
  } else {
    gSurfaceViewPanX = gSurfaceViewPanY = 0;
    gSurfaceViewScrollX = gSurfaceViewScrollY = 0;
  }
}

void SetSurfaceViewPicture(int32_t width, int32_t height) {
  gSurfaceViewPictureWidth = width;
  gSurfaceViewPictureHeight = height;
  gSurfaceViewCentreX = width / 2;
  gSurfaceViewCentreY = height / 2;
}

void ProjectSurfaceGrid() {
  ApplySurfaceViewPan(gSurfaceViewZoom[0]);
  const int32_t w = gSurfaceViewPictureWidth, h = gSurfaceViewPictureHeight;
  Matrix4x4 m;
  BuildSurfaceViewMatrix(Vector3D{}, gSurfaceViewZoom, gSurfaceViewAngles, m);
  // The lower of the two limits keeps the loop inside the vector; -1 means no pass at all.
  const int32_t last = std::min<int32_t>(gSurfaceGridLast, static_cast<int32_t>(gSurfaceGrid.size()) - 1);
  for (int32_t i = 0; i <= last; ++i) {
    SurfaceGridPointRecord& p = gSurfaceGrid[static_cast<size_t>(i)];
    Vector3D q;
    TransformPoint3D(Vector3D{p.x, p.y, p.z}, q, m);
    ProjectViewPoint(q, p.px, p.py);
    int16_t clip = 0;
    // Points exactly on the border count as inside. A point left of and below the picture gets 1 |
    // 4 = 5.
    if (p.px < 0) clip = 1;
    else if (p.px > w) clip = 2;
    if (p.py > h) clip = static_cast<int16_t>(clip | 4);
    else if (p.py < 0) clip = static_cast<int16_t>(clip | 8);
    p.clip = clip;
  }
}
