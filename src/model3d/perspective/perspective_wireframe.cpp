// The perspective view's picture of the drawing and its model sections.
//
// One walk over the element store gathers the sections (type 24 with a
// section number above 0, depth the y of the first point), the horizon
// line's height and, per section number, the elements that can show. The
// entries are then painted plain drawing first and the sections from the
// farthest to the nearest, so nearer profiles cover farther ones; each
// entry paints its elements in element order.
#include "model3d/perspective/perspective_wireframe.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/drawing_state.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "drawing/display/curve_painter.h"
#include "drawing/state.h"
#include "model3d/perspective/perspective_raster.h"
#include "model3d/sections/model_sections.h"
#include "platform/int_helpers.h"
#include "view3d/raster_surface.h"

namespace {

// With 16 bits set, the dash counter finds a set bit at whatever step it stands on, so the stroke
// has no gaps.
constexpr int16_t kSolid = -1;  // 0xFFFF
// A curve run longer than this is left out.
constexpr int32_t kMostCurveRecords = 32000;
// beta + pi and the wrap at 2 pi, as single-precision values.
constexpr double kSlotHalfTurn = 3.1415929794311523;
// The sum in DrawPerspectiveSlot is compared with this same value, so an angle landing exactly on
// the full turn wraps to 0.
constexpr double kSlotFullTurn = 6.283185005187988;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
// Halves towards minus infinity where plain division would cut towards zero: -3 gives -((3 + 1) /
// 2) = -2, and -4 gives -2 as well. The argument is 64 bits wide so that the sum of two
// coordinates can't overflow.
int32_t FloorHalf(int64_t v) { return static_cast<int32_t>(v >= 0 ? v / 2 : -((-v + 1) / 2)); }

// The range test comes before the table access, so layer 0, negative layers and those past the
// table count as hidden. Bit 0 of the flags is the one that shows a layer.
bool LayerVisible(int16_t layer) {
  return layer >= 1 && layer < static_cast<int16_t>(gLayerFlags.size()) && (gLayerFlags[layer] & 1) != 0;
}

// What one element needs for its picture (the store's records are only
// borrowed during the walk).
struct Drawable {
  // Curves look up their run in the store by this number; the other types are painted from the
  // copied record alone.
  int32_t index;
  ElementRecord record;
};

}  // namespace

void SortSectionsByDepth(int32_t first, std::vector<int32_t>& depths, std::vector<int16_t>& numbers,
                         bool descending) {
  const int32_t last = static_cast<int32_t>(numbers.size()) - 1;
  // Fewer than two entries from first on, or lists of different length, leave both lists
  // untouched.
  if (first < 0 || last - first < 1 || depths.size() != numbers.size()) return;
  std::vector<std::pair<int32_t, int16_t>> entries;
  for (int32_t i = first; i <= last; ++i) entries.emplace_back(depths[i], numbers[i]);
  // Depth and number travel as one pair, so a section can't lose its depth. The comparison has to
  // stay strict in both directions; with >= or <= it would no longer be a valid ordering for the
  // sort.
  std::stable_sort(entries.begin(), entries.end(), [descending](const auto& a, const auto& b) {
    return descending ? a.first > b.first : a.first < b.first;
  });
  for (int32_t i = first; i <= last; ++i) {
    depths[i] = entries[static_cast<size_t>(i - first)].first;
    numbers[i] = entries[static_cast<size_t>(i - first)].second;
  }
}

void DrawPerspectiveRectangle(RasterView3DSurface& pic, const ElementRecord& r, int32_t depth, int16_t vertical,
                              int32_t colour) {
  // In a rectangle record x2 and y2 are side lengths, not a corner, and the two angles are the
  // directions of those sides. From (100, 50) with lengths 40 and 20 and angles 0 and a quarter
  // turn the corners are (100, 50), (140, 50), (140, 70) and (100, 70).
  const double a = r.x2, b = r.y2, alpha = r.angle1, beta = r.angle2;
  // The side vectors are rounded once and then added, so opposite sides stay equal and parallel in
  // whole units.
  const int32_t ax = RoundEven(a * std::cos(alpha)), ay = RoundEven(a * std::sin(alpha));
  const int32_t bx = RoundEven(b * std::cos(beta)), by = RoundEven(b * std::sin(beta));
  const int32_t x[4] = {r.x1, r.x1 + ax, r.x1 + ax + bx, r.x1 + bx};
  const int32_t y[4] = {r.y1, r.y1 + ay, r.y1 + ay + by, r.y1 + by};
  for (int i = 0; i < 4; ++i)
    DrawPerspectiveLine(pic, x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4], depth, vertical, colour, kSolid,
                        r.lineWidth);
}

void DrawPerspectiveSlot(RasterView3DSurface& pic, const ElementRecord& r, int32_t depth, int16_t vertical,
                         int32_t colour, bool reversed) {
  // The record's x2 is the length over the round ends and y2 the width. The straight sides are
  // therefore shorter by one width: length 100 and width 20 give sides of 80 and two end arcs of
  // radius 10.
  const double L = static_cast<double>(r.x2) - r.y2, W = r.y2;
  const double alpha = r.angle1, beta = r.angle2;
  const int32_t ax = RoundEven(L * std::cos(alpha)), ay = RoundEven(L * std::sin(alpha));
  const int32_t bx = RoundEven(W * std::cos(beta)), by = RoundEven(W * std::sin(beta));
  const int32_t p0x = r.x1, p0y = r.y1, p1x = p0x + ax, p1y = p0y + ay;
  const int32_t p2x = p1x + bx, p2y = p1y + by, p3x = p2x - ax, p3y = p2y - ay;
  const int16_t pattern = r.linePattern, pen = r.lineWidth;
  DrawPerspectiveLine(pic, p0x, p0y, p1x, p1y, depth, vertical, colour, pattern, pen);
  DrawPerspectiveLine(pic, p2x, p2y, p3x, p3y, depth, vertical, colour, pattern, pen);
  // The radius comes from the rounded width vector, so the arcs fit the corners really drawn and
  // not the exact width.
  const int32_t radius = PythagLong(bx, by) / 2;
  const int32_t c0x = FloorHalf(int64_t{p0x} + p3x), c0y = FloorHalf(int64_t{p0y} + p3y);
  const int32_t c1x = FloorHalf(int64_t{p1x} + p2x), c1y = FloorHalf(int64_t{p1y} + p2y);
  const float b = r.angle2;
  // The opposite direction of the width, brought back below a full turn: 4.712389 becomes 7.853982
  // and then 1.570797.
  double turned = static_cast<double>(b) + kSlotHalfTurn;
  if (turned >= kSlotFullTurn) turned -= kSlotFullTurn;
  const float bt = static_cast<float>(turned);
  // Arcs run counterclockwise, so the order of the two angles decides which way an end bulges.
  // With the axis at 0 and the width at 90 degrees, the first end runs from 90 to 270 degrees and
  // passes 180, away from the slot. A width at 270 degrees needs the angles swapped to pass 180
  // again.
  if (reversed) {
    DrawPerspectiveArc(pic, c0x, c0y, depth, radius, vertical, colour, bt, b, pattern, pen);
    DrawPerspectiveArc(pic, c1x, c1y, depth, radius, vertical, colour, b, bt, pattern, pen);
  } else {
    DrawPerspectiveArc(pic, c0x, c0y, depth, radius, vertical, colour, b, bt, pattern, pen);
    DrawPerspectiveArc(pic, c1x, c1y, depth, radius, vertical, colour, bt, b, pattern, pen);
  }
}

void DrawPerspectiveCurve(RasterView3DSurface& pic, int32_t index, int32_t depth, int16_t vertical,
                          int32_t colour, int16_t& error) {
  int32_t first = 0, last = 0;
  GetElementRunRange(index, first, last, error);
  // A run that is too long is skipped without an error, so the rest of the picture is still
  // painted.
  if (error != 0 || last - first + 1 > kMostCurveRecords) return;
  std::vector<CurvePoint> polygon;
  polygon.reserve(static_cast<size_t>(last - first + 2));
  int16_t type = 0, pen = 0;
  CurvePoint end;
  // Each record gives its start point and the last one also its end, so 3 records make a polygon
  // of 4 points. Type and pen width are those of the first record.
  const WalkResult walk = WalkPagedRecords(gElementStore, first, last, [&](ElementRecord& r, int32_t i) {
    if (i == first) type = r.type, pen = r.lineWidth;
    polygon.push_back({r.x1, r.y1});
    end = {r.x2, r.y2};
    return WalkStep::kNext;
  });
  if (walk.failed) {
    error = -1;
    return;
  }
  if (polygon.empty()) return;
  polygon.push_back(end);
  int16_t count = 0;
  const std::vector<CurvePoint>& curve = CachedRunCurve(first, polygon, type == kElCurveInterpolation, count);
  // count serves as the index of the last point, not as the number of points; the size test keeps
  // the loop inside the list.
  for (int32_t i = 1; i <= count && static_cast<size_t>(i) < curve.size(); ++i)
    DrawPerspectiveLine(pic, curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, depth, vertical, colour, kSolid,
                        pen);
}

void DrawPerspectiveElement(RasterView3DSurface& pic, int32_t index, const ElementRecord& r, int32_t colour,
                            int16_t vertical, int32_t depth, int16_t& error) {
  error = 0;
  switch (r.type) {
    case kElLine:
    case kElPolygon:
    case kElFreehand:
      DrawPerspectiveLine(pic, r.x1, r.y1, r.x2, r.y2, depth, vertical, colour, kSolid, r.lineWidth);
      break;
    case kElCircle:
      // A circle or arc record holds its centre in (x2, y2) and a point on it in (x1, y1); the
      // radius is their distance.
      DrawPerspectiveCircle(pic, r.x2, r.y2, depth, PythagLong(r.x1 - r.x2, r.y1 - r.y2), vertical, colour, kSolid,
                            r.lineWidth);
      break;
    case kElRectangle:
      DrawPerspectiveRectangle(pic, r, depth, vertical, colour);
      break;
    case kElArc:
      // The arc runs counterclockwise from angle2 to angle1, hence the order of the arguments.
      DrawPerspectiveArc(pic, r.x2, r.y2, depth, PythagLong(r.x1 - r.x2, r.y1 - r.y2), vertical, colour, r.angle2,
                         r.angle1, kSolid, r.lineWidth);
      break;
    case kElPoint:
      DrawPerspectivePointMarker(pic, r.x1, r.y1, depth, vertical, colour);
      break;
    case kElCurveInterpolation:
    case kElCurveApproximation:
      // The records of a run arrive here one after the other. The first draws the whole curve;
      // without this test a run of 5 records would be drawn 5 times.
      if (r.runSeq == 1) DrawPerspectiveCurve(pic, index, depth, vertical, colour, error);
      break;
    case kElSlot: {
      const int16_t bits = r.textAlign & 3;
      DrawPerspectiveSlot(pic, r, depth, vertical, colour, bits == 0 || bits == 3);
      break;
    }
    default:
      break;  // texts, dimensions, markers, zones, 3D polylines and the rest
  }
}

void DrawPerspectiveView(RasterView3DSurface& pic, int16_t& error) {
  CollectModelSections(gModelSectionList);
  // Entry 0 stands for the plain drawing, section number 0. Its depth is half the work area's
  // height unless the walk finds a horizon element.
  std::vector<int16_t> numbers(1, 0);
  std::vector<int32_t> depths(1, RoundEven(static_cast<double>(gWorkAreaHeight) / 2));
  // Per section number, the elements that may show, in element order.
  std::unordered_map<int16_t, std::vector<Drawable>> bySection;
  const WalkResult walk = WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (r.deleted != kElementPresent) return WalkStep::kNext;
    // Section elements deliver a number and a depth and are not painted themselves. They skip the
    // layer test, so a section on a hidden layer still places its profile.
    if (r.type == kElSection) {
      if (r.section > 0) {
        numbers.push_back(r.section);
        depths.push_back(r.y1);
      } else if (r.section == kSectionHorizon) {
        depths[0] = r.y1;
      }
    } else if (LayerVisible(r.layer)) {
      // Elements whose section number has no section element are gathered here too, but the
      // painting loop never asks for them.
      bySection[r.section].push_back({i, r});
    }
    return WalkStep::kNext;
  });
  if (walk.failed) {
    error = -1;
    return;
  }
  // Sorting starts at 1 to keep the plain drawing in front: numbers 0, 1, 2 with depths 500, 100,
  // 300 become 0, 2, 1 with depths 500, 300, 100.
  SortSectionsByDepth(1, depths, numbers, true);
  pic.Clear();
  for (size_t k = 0; k < numbers.size(); ++k) {
    const auto it = bySection.find(numbers[k]);
    if (it == bySection.end()) continue;
    const int16_t vertical = numbers[k] != 0 ? 1 : 0;
    // The current section keeps its elements' own colours; the others are painted in colour 0.
    const bool coloured = numbers[k] == gCurrentSection;
    for (const Drawable& e : it->second) {
      int16_t failed = 0;
      DrawPerspectiveElement(pic, e.index, e.record, coloured ? e.record.color : 0, vertical, depths[k], failed);
      // error is written on failure only, so the caller has to start with it at 0.
      if (failed != 0) {
        error = failed;
        return;
      }
    }
  }
}
