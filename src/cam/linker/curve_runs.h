// Curve runs as the linker reads them: the control points of a run, taken
// forwards or from its end, and the curve through or along them. The milling
// and turning handlers and the contour segment list all go through here.
#pragma once
#include <cstdint>
#include <vector>

#include "cam/geometry/dissolve.h"
#include "platform/curve_point.h"

// More records than this in one curve run and the run is not linked.
constexpr int32_t kMaxCurveRunRecords = 32000;

// The n + 1 control points of the run first .. last: forwards every
// record's first point and the last record's second point, backwards every
// record's second point from the last record on and the first record's
// first point. Each record read is marked linked; type is the type of the
// record read last. heights, when given, gets the points with their heights.
// False on an error (the records read so far stay linked).
bool ReadCurveControlPoints(int32_t first, int32_t last, bool backwards, std::vector<CurvePoint>& points,
                            std::vector<Point3D>* heights, int16_t& type, int16_t& error);

// The curve of the control points, computed into curve; last is the index
// of its last point, or -1 when there is nothing to write: a control polygon
// with no points to count (-1 or 0), or a curve routine that reports no
// point. A count beyond the room the curve was given is held to it.
void BuildCurve(const std::vector<CurvePoint>& points, bool interpolation, std::vector<CurvePoint>& curve,
                int32_t& last);

// Hands step(from, to) every piece of the curve 0 .. last, leaving out the
// points equal to the one before them; stops at the first step that answers
// false, and answers whether every step went through.
template <class Step>
bool WalkCurve(const std::vector<CurvePoint>& curve, int32_t last, Step&& step) {
  for (int32_t i = 1; i <= last; ++i) {
    const CurvePoint from = curve[static_cast<size_t>(i - 1)], to = curve[static_cast<size_t>(i)];
    if (to.x == from.x && to.y == from.y) continue;
    if (!step(from, to)) return false;
  }
  return true;
}

// The curve of the run first .. last written as moves through move(x, y,
// error): its point 0 only with writeStart, then every point unlike the one
// before it; the first false from move ends it. A run of more than
// kMaxCurveRunRecords records, or an error on entry, writes nothing.
using CurveMove = bool (*)(int32_t x, int32_t y, int16_t& error);
void WriteCurveRun(int32_t first, int32_t last, bool backwards, bool writeStart, CurveMove move, int16_t& error);
