// Runs of records linked as one element: polygons and freehand lines, the
// interpolation and approximation curves, 3D polygons and 3D interpolation
// curves. In path modes they write their moves into the chain; as single
// parts they are framed and closed here.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/curve_point.h"

// index: the run's first record when entered at its start, its last when
// entered at its end; firstElement -1 for the chain's first element. Each
// returns false when it gave the run back unlinked (a closed run met while
// chain records wait: it is a chain of its own).
bool LinkPolygonElement(int32_t index, int16_t firstElement, int16_t& error);
bool LinkCurveElement(int32_t index, int16_t firstElement, int16_t& error);
bool LinkPolygon3DElement(int32_t index, int16_t firstElement, int16_t& error);
bool LinkInterpolation3DElement(int32_t index, int16_t firstElement, int16_t& error);

// The curve of the run first .. last as plane moves (reverse: read from the
// last record); with writeStart its first point too.
void AppendCurvePoints(int32_t first, int32_t last, int16_t writeStart, int16_t reverse, int16_t& error);
// The interpolation curve with the heights spread along it, as 3D moves.
void AppendInterpolation3DPoints(int32_t first, int32_t last, int16_t writeStart, int16_t reverse, int16_t& error);

// Makes the curve 0 .. last hold every control point exactly, in order
// (a control point the sampling missed is inserted beside the nearest curve
// point), ends it at the last control point, and gives each control point's
// curve index.
void PinControlPoints(const std::vector<CurvePoint>& control, std::vector<CurvePoint>& curve, int32_t& last,
                      std::vector<int32_t>& controlIndex);
