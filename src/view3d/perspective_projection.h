// The perspective view's four parallel projections (oblique, isometric,
// dimetric, trimetric), their fitting to the picture area and the mapping of
// a model point to one pixel. Model values are 1/100 mm on the work area;
// the base scale gives the work area at most 220 × 320 scaled units, the zoom
// maps scaled units to pixels.
#pragma once
#include <cstdint>

// ResetView3dState (view3d/state.h) puts them back as at program start.
inline int16_t gPerspViewKind = 0;  // 0 not shown, 1 oblique, 2 isometric, 3 dimetric, 4 trimetric
inline float gPerspXAxisDx = 1, gPerspXAxisDrop = 0, gPerspYAxisDx = 0.354f, gPerspYAxisRise = 0.354f;
inline float gPerspZoom = 1, gPerspBaseScale = 1, gPerspLift = 0;
inline int16_t gPerspClipLeft = 0, gPerspClipRight = 0, gPerspClipTop = 0, gPerspClipBottom = 0;

// The clip bounds from the picture area's scale left, width, top and height,
// and the base scale for a work area of width × height.
void FitPerspectiveBase(double left, double width, double top, double height, float workWidth,
                        float workHeight);
// The box a projection needs for the work area, in scaled units.
struct PerspectiveBox {
  int32_t widthUnits = 0, heightUnits = 0;  // W', H'
  int32_t boxWidth = 0, boxHeight = 0;
};
// Sets the axis coefficients, the lift and the zoom for a picture of
// pictureWidth × pictureHeight; returns the box it fitted.
PerspectiveBox ChoosePerspectiveView(int16_t kind, float workWidth, float workHeight, float pictureWidth,
                                     float pictureHeight);
// A model point (a drawing x, two drawing y values) with the drawing's
// origin on the work area to a pixel of the picture. The pixel is 32-bit,
// so a far point stays far instead of wrapping into the picture.
void ProjectPerspectivePoint(int32_t x, int32_t y, int32_t z, int32_t originX, int32_t originY, int32_t& sx,
                             int32_t& sy);
// The same for values already scaled to whole units.
void ProjectPerspectiveScaled(int32_t x, int32_t y, int32_t z, int32_t& sx, int32_t& sy);
// True when the pixel lies within the clip bounds (all inclusive).
bool PerspectivePixelInside(int32_t sx, int32_t sy);
