// Perspective view projection and fitting.
#include "view3d/perspective_projection.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns work coordinates into pixels of an oblique 3D view, using the shared gPersp values as its
// state. FitPerspectiveBase must run first, as it sets the clip edges and the base scale.
// ChoosePerspectiveView then uses that scale to set axes, lift and zoom, which both projection
// functions read. A change of work or picture size therefore needs these steps again in the same
// order.
struct Axes {
  float xDx, xDrop, yDx, yRise;
};
// One row per view kind 1 to 4. In the second, a unit of x moves 0.866 right and 0.5 down, a unit
// of y 0.866 right and 0.5 up.
constexpr Axes kAxes[4] = {
    {1.0f, 0.0f, 0.354f, 0.354f}, {0.866f, 0.5f, 0.866f, 0.5f}, {0.993f, 0.122f, 0.372f, 0.335f},
    {0.897f, 0.078f, 0.476f, 0.155f}};

int16_t Round16(double v) { return static_cast<int16_t>(std::nearbyint(v)); }
// Ties to even (the default rounding mode).
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Pixel y grows downwards, so the height is subtracted from the bottom edge. The extra 1 moves the
// picture one pixel in from the left and bottom edges.
void Project(float X, float Y, float Z, int32_t& sx, int32_t& sy) {
  const float across = (X * gPerspXAxisDx + Y * gPerspYAxisDx) * gPerspZoom;
  const float up = (gPerspLift - X * gPerspXAxisDrop + Y * gPerspYAxisRise + Z) * gPerspZoom;
  sx = gPerspClipLeft + RoundEven(across) + 1;
  sy = gPerspClipBottom - RoundEven(up) - 1;
}

}  // namespace

void FitPerspectiveBase(double left, double width, double top, double height, float workWidth,
                        float workHeight) {
  gPerspClipLeft = Round16(left);
  gPerspClipRight = Round16(width);
  gPerspClipTop = Round16(top);
  gPerspClipBottom = Round16(height);
  // The smaller ratio fits both directions: 32000 by 20000 gives min(0.006875, 0.016) = 0.006875.
  // Both sizes must be above zero.
  gPerspBaseScale = std::min(220.0f / workWidth, 320.0f / workHeight);
}

PerspectiveBox ChoosePerspectiveView(int16_t kind, float workWidth, float workHeight, float pictureWidth,
                                     float pictureHeight) {
  // Kinds out of range take the nearest row: 0 counts as 1 and 9 as 4.
  const Axes& a = kAxes[std::clamp<int16_t>(kind, 1, 4) - 1];
  gPerspXAxisDx = a.xDx;
  gPerspXAxisDrop = a.xDrop;
  gPerspYAxisDx = a.yDx;
  gPerspYAxisRise = a.yRise;
  PerspectiveBox box;
  // The products at full precision: 32000 × (220 / 32000 in single) is just
  // below 220.
  box.widthUnits = static_cast<int32_t>(std::floor(static_cast<double>(workWidth) * gPerspBaseScale));
  box.heightUnits = static_cast<int32_t>(std::floor(static_cast<double>(workHeight) * gPerspBaseScale));
  // Lifts the picture by the full drop of the x axis, so its far end does not fall below the base:
  // 219 units at 0.5 give 109.5, rounded to 110.
  gPerspLift = static_cast<float>(RoundEven(box.widthUnits * static_cast<double>(gPerspXAxisDrop)));
  box.boxWidth = static_cast<int32_t>(
      std::floor(box.widthUnits * static_cast<double>(gPerspXAxisDx) + box.heightUnits * static_cast<double>(gPerspYAxisDx) + 1.5));
  box.boxHeight = static_cast<int32_t>(std::floor(box.heightUnits * static_cast<double>(gPerspYAxisRise) +
                                                  gPerspLift + box.heightUnits + 1.5));
  const float rx = pictureWidth / static_cast<float>(box.boxWidth);
  const float ry = pictureHeight / static_cast<float>(box.boxHeight);
  // Cutting to thousandths keeps the zoom from exceeding the fit: 1.2345 becomes 1.234.
  gPerspZoom = static_cast<float>(std::floor(1000.0 * std::min(rx, ry)) / 1000.0);
  gPerspViewKind = std::clamp<int16_t>(kind, 1, 4);
  return box;
}

void ProjectPerspectivePoint(int32_t x, int32_t y, int32_t z, int32_t originX, int32_t originY, int32_t& sx,
                             int32_t& sy) {
  // The sum is formed in 64 bits, so a large coordinate plus origin cannot overflow.
  const float X = static_cast<float>(static_cast<int64_t>(x) + originX) * gPerspBaseScale;
  const float Y = static_cast<float>(static_cast<int64_t>(y) + originY) * gPerspBaseScale;
  const float Z = static_cast<float>(static_cast<int64_t>(z) + originY) * gPerspBaseScale;
  Project(X, Y, Z, sx, sy);
}

// For points already in base-scale units; neither origin nor base scale is applied.
void ProjectPerspectiveScaled(int32_t x, int32_t y, int32_t z, int32_t& sx, int32_t& sy) {
  Project(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), sx, sy);
}

// All four edges count as inside.
bool PerspectivePixelInside(int32_t sx, int32_t sy) {
  return sx >= gPerspClipLeft && sx <= gPerspClipRight && sy >= gPerspClipTop && sy <= gPerspClipBottom;
}
