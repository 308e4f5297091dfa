// The perspective view's own rasterisers: segments stepped in screen space
// between their projected ends, circles, arcs and point markers stepped in
// scaled model space with every point projected on its own. The only output
// is one pixel at a time through the clip test of the projection.
#pragma once
#include <cstdint>

class RasterView3DSurface;

// A flat element point (x, y) at depth d becomes the model point (x, y, d);
// an upright one (vertical flag not 0) becomes (x, d, y), its drawing y the
// height in the plane at depth d.

// 0xRRGGBB of an element colour (red in the low byte).
uint32_t PerspectivePixelColour(int32_t colour);

// Sets the pixel (sx, sy) when it passes the clip test; a pen width above 1
// sets a square of that side about it.
void SetPerspectivePixel(RasterView3DSurface& pic, int32_t sx, int32_t sy, uint32_t rgb, int16_t penWidth);
// The point (X, Y, Z) in whole scaled units to one pixel.
void PlotPerspectivePixel(RasterView3DSurface& pic, int32_t X, int32_t Y, int32_t Z, int16_t penWidth,
                          uint32_t rgb);

// A model value v (origin o already added by the caller) in whole scaled units.
int32_t ScalePerspectiveValue(int64_t v);

// Steps the screen segment from (sx1, sy1) to (sx2, sy2), one pixel per
// step of the dash counter whose bit is set. Ends far outside the picture
// are cut back to it first, so a point millions of pixels away costs no
// more than one at the picture's edge.
void StepPerspectiveSegment(RasterView3DSurface& pic, int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2,
                            uint32_t rgb, int16_t pattern, int16_t penWidth);

void DrawPerspectiveLine(RasterView3DSurface& pic, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t d,
                         int16_t vertical, int32_t colour, int16_t pattern, int16_t penWidth);
void DrawPerspectiveCircle(RasterView3DSurface& pic, int32_t cx, int32_t cy, int32_t d, int32_t r,
                           int16_t vertical, int32_t colour, int16_t pattern, int16_t penWidth);
// Counterclockwise from a0 to a1 (radians; any value, brought into [0, 2 pi)).
void DrawPerspectiveArc(RasterView3DSurface& pic, int32_t cx, int32_t cy, int32_t d, int32_t r,
                        int16_t vertical, int32_t colour, float a0, float a1, int16_t pattern, int16_t penWidth);
void DrawPerspectivePointMarker(RasterView3DSurface& pic, int32_t x, int32_t y, int32_t d, int16_t vertical,
                                int32_t colour);

// An angle brought into [0, 2 pi); angles already there are kept as they are.
double NormalisePerspectiveAngle(double a);
// The 45-degree octant 0..7 of an angle in [0, 2 pi]; a hair below a
// boundary already counts to the octant above.
int16_t PerspectiveArcOctant(double a);
