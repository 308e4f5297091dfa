// Curve runs as points and on the screen: the approximation and
// interpolation builders over the drawing library's curve maths, the calling
// protocol every user of curve points follows, and the painters of 2D and 3D
// curves and of the end of a curve input.
#pragma once
#include <cstdint>
#include <vector>

#include "core/geometry/curve_points.h"

// Control polygon 0..n in, out[0..count] out: count comes back as the number
// of segments. The caller sizes out to 2 * CountCurvePoints + 1 points.
void ComputeApproximationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                               int16_t& count);
void ComputeInterpolationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                               int16_t& count);

// The whole protocol: count the points, size out, run the builder. Returns
// the number of segments, or 0 when the curve is skipped (no point, or more
// than 16,000).
int16_t CurveFromControlPolygon(const std::vector<CurvePoint>& points, bool interpolation,
                                std::vector<CurvePoint>& out);

// The curve of the run starting at `first` with that control polygon, kept
// while the polygon and the kind stay the same (the drawing area's repaints
// and the overview share it); count gets the number of segments.
const std::vector<CurvePoint>& CachedRunCurve(int32_t first, const std::vector<CurvePoint>& polygon,
                                              bool interpolation, int16_t& count);

// The builders above as the core's curve port wants them, so the drawing
// limits and every other user of Curves() get the real curves.
CurveBuilder& LibraryCurves();

// Paints the whole curve of the type-9 or type-10 run holding `index`.
// error is set when the run's records cannot be read; the frame is refreshed
// in every case.
void DrawCurveElement(int32_t index, int32_t colour, int16_t& error);
// The box (1/100 mm) of the picture DrawCurveElement paints for the run
// starting at `first`: its curve, control polygon and help lines. False
// when the run cannot be read or is painted as nothing.
bool CurveRunExtent(int32_t first, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1);
// The same for a type-53 run, its segments alternating between the colour
// and layer 10's colour.
void Draw3DCurveElement(int32_t index, int32_t colour, int16_t& error);
// Ends the input of a curve: the run holding the newest element is painted
// as its finished curve over the input polygon, or, when it has only one
// side, turned into a line (or a point) and painted as that.
void FinishPolylineInput();
