// Line and circle cuts. The line routines work in single precision as the
// stored angles do; the circle routines in double. Every cut coordinate is
// rounded half up (floor(v + 0.5)).
#include "cam/geometry/intersections.h"

#include <cmath>
#include <cstdlib>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/state.h"
#include "core/geometry/angles.h"
#include "core/geometry/outline_geometry.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/int_helpers.h"

namespace {

// Cuts the carriers of two stored elements and classifies points against segments and arcs. The
// Intersect functions copy both records from the store and leave their results in global cut
// points and flags, which the next cut overwrites. The circle cuts start with both flags at -1 and
// clear what does not apply: one cut leaves the single flag, two cuts the double flag, a plain
// miss neither. PickNearerCutPoint then orders the two points, and the tangent helpers let the
// line and arc cut recognise a touching end in spite of rounding.
int32_t HalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }
// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2, where HalfUp gives 3.
int32_t HalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// A copy of the record of index; false when the store cannot reach it.
bool ReadRecord(int32_t index, ElementRecord& out) {
  // The error code goes no further. On false the Intersect functions return before they touch
  // found, the flags or the cut points, so those keep their former values.
  int16_t error = 0;
  const ElementRecord* r = SeekElement(index, error);
  if (r == nullptr) return false;
  out = *r;
  return true;
}

void SetCut1(double x, double y) {
  gCutPoint1X = HalfUp(x);
  gCutPoint1Y = HalfUp(y);
}

void SetCut2(double x, double y) {
  gCutPoint2X = HalfUp(x);
  gCutPoint2Y = HalfUp(y);
}

int Sign(int64_t v) { return (v > 0) - (v < 0); }

}  // namespace

void IntersectLineWithLine(int32_t& line1, int32_t& line2, int16_t& found) {
  ElementRecord a, b;
  if (!ReadRecord(line1, a) || !ReadRecord(line2, b)) return;
  IntersectLinesRounded(gCutPoint1X, gCutPoint1Y, a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, found);
}

void IntersectLineWithArc(int32_t& line, int32_t& arc, int16_t& found) {
  ElementRecord l, c;
  if (!ReadRecord(line, l) || !ReadRecord(arc, c)) return;
  // An arc record holds its centre in x2, y2 and a point on the circle in x1, y1, so the radius is
  // measured. The whole number serves the cut and the end test, the single value the tangent
  // helper.
  const int32_t rI = PythagLong(c.x1 - c.x2, c.y1 - c.y2);
  const float rS = PythagSngL(c.x1 - c.x2, c.y1 - c.y2);
  found = -1;
  gSingleCutFlag = -1;
  gDoubleCutFlag = -1;
  const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
  const double cx = c.x2, cy = c.y2, r = rI;
  const double dx = x1 - x2, dy = y1 - y2;
  double d = 0;
  double plusX = 0, plusY = 0, minusX = 0, minusY = 0, touchX = 0, touchY = 0;
  // A vertical line has no slope, so it must be handled before dy / dx. A line whose two points
  // coincide also lands here.
  if (dx == 0) {
    d = r * r - (x1 - cx) * (x1 - cx);
    const double s = d > 0 ? std::sqrt(d) : 0;
    plusX = minusX = touchX = x1;
    plusY = cy + s, minusY = cy - s, touchY = cy;
  } else if (dy == 0) {
    // d is the squared half chord. With centre (0, 0), radius 50 and the line at y = 30, d = 2500
    // - 900 = 1600, so the cuts lie at x = 40 and x = -40.
    d = r * r - (y1 - cy) * (y1 - cy);
    const double s = d > 0 ? std::sqrt(d) : 0;
    plusY = minusY = touchY = y1;
    plusX = cx + s, minusX = cx - s, touchX = cx;
  } else {
    // Puts y = m x + b into the circle equation; h is the x midway between the cuts. Centre (0,
    // 0), radius 50 and a line from (0, 0) to (40, 30) give m = 0.75, h = 0, d = 2500 / 1.5625 =
    // 1600, and so (40, 30) and (-40, -30).
    const double m = dy / dx;
    const double b = (y2 * x1 - y1 * x2) / dx;
    const double k = b - cy;
    const double h = (cx - k * m) / (m * m + 1);
    d = h * h + (r * r - k * k - cx * cx) / (m * m + 1);
    const double s = d > 0 ? std::sqrt(d) : 0;
    plusX = h + s, minusX = h - s, touchX = h;
    plusY = m * plusX + b, minusY = m * minusX + b, touchY = m * h + b;
  }
  // An end on the circle that the line touches there is the one cut.
  const bool onA = std::abs(PythagLong(l.x1 - c.x2, l.y1 - c.y2) - rI) <= 1;
  const bool onB = std::abs(PythagLong(l.x2 - c.x2, l.y2 - c.y2) - rI) <= 1;
  const bool tA = onA && IsPointTangentFromOtherEnd(rI, rS, c.x2, c.y2, l.x1, l.y1, l.x2, l.y2) != 0;
  const bool tB = onB && IsPointTangentFromOtherEnd(rI, rS, c.x2, c.y2, l.x2, l.y2, l.x1, l.y1) != 0;
  // Takes the stored end itself as the one cut, the first end when both qualify. It is asked for
  // negative and positive d alike, because coordinates in whole units can push the d of a touching
  // line to either side of zero.
  auto endCut = [&]() {
    if (!tA && !tB) return false;
    gCutPoint1X = tA ? l.x1 : l.x2;
    gCutPoint1Y = tA ? l.y1 : l.y2;
    gDoubleCutFlag = 0;
    return true;
  };
  if (d < 0) {
    if (endCut() || onA || onB) return;  // an end on the circle without tangency decides nothing
    found = 0;
    gSingleCutFlag = 0;
    gDoubleCutFlag = 0;
    return;
  }
  // Only an exact zero counts as a touch here; a near touch without a touching end gives two close
  // cuts or none.
  if (d == 0) {
    SetCut1(touchX, touchY);
    gDoubleCutFlag = 0;
    return;
  }
  if (endCut()) return;
  SetCut1(plusX, plusY);
  SetCut2(minusX, minusY);
  gSingleCutFlag = 0;
}

void IntersectArcWithArc(int32_t& arc1, int32_t& arc2, int16_t& found, int16_t& unique) {
  ElementRecord a, b;
  if (!ReadRecord(arc1, a) || !ReadRecord(arc2, b)) return;
  found = -1;
  unique = -1;
  gSingleCutFlag = -1;
  gDoubleCutFlag = -1;
  // The radii stay unrounded, so two circles count as the same only when these doubles are equal.
  auto length = [](int32_t dx, int32_t dy) {
    const double x = dx, y = dy;
    return std::sqrt(x * x + y * y);
  };
  const double r1 = length(a.x1 - a.x2, a.y1 - a.y2);
  const double r2 = length(b.x1 - b.x2, b.y1 - b.y2);
  // Concentric circles have no common chord, and the divisor of the next case would be zero. Both
  // flags stay -1 on this way out, so found has to be read before them.
  if (a.x2 == b.x2 && a.y2 == b.y2) {
    found = 0;
    if (r1 == r2) {
      ShowMessageBox(LoadResText(texts::kSameCircle), kMbOk | kMbIconExclamation,
                     FormatResText1(texts::kNoticeTitle, kProductName));
      unique = 0;
    }
    return;
  }
  const double c1x = a.x2, c1y = a.y2, c2x = b.x2, c2y = b.y2;
  // Subtracting the two circle equations leaves a straight line, the common chord, which is then
  // cut with the first circle.
  const double k = r1 * r1 - r2 * r2;
  double d = 0;
  double px = 0, py = 0, mx = 0, my = 0;
  if (c1x == c2x) {
    const double y = (k - (c1y * c1y - c2y * c2y)) / (2 * c2y - 2 * c1y);
    d = r1 * r1 - (y - c1y) * (y - c1y);
    const double s = d > 0 ? std::sqrt(d) : 0;
    px = c1x + s, mx = c1x - s, py = my = y;
  } else if (c1y == c2y) {
    // Centres (0, 0) and (60, 0) with radii 50 give x = 3600 / 120 = 30 and d = 2500 - 900 = 1600,
    // so the cuts are (30, 40) and (30, -40).
    const double x = (k - (c1x * c1x - c2x * c2x)) / (2 * c2x - 2 * c1x);
    d = r1 * r1 - (x - c1x) * (x - c1x);
    const double s = d > 0 ? std::sqrt(d) : 0;
    px = mx = x, py = c1y + s, my = c1y - s;
  } else {
    // The common chord is e x + d y = w.
    const double e = 2 * c2x - 2 * c1x, dd = 2 * c2y - 2 * c1y;
    // dd is not zero here, since equal heights were handled before. Centres (0, 0) and (60, 80)
    // with radii 50 give w = 10000, h = 30 and d = 0: the circles touch at (30, 40).
    const double w = k - (c1x * c1x + c1y * c1y - c2x * c2x - c2y * c2y);
    const double u = w - c1y * dd;
    const double n = dd * dd + e * e;
    const double h = (c1x * dd * dd + u * e) / n;
    d = h * h - (c1x * c1x * dd * dd + u * u - r1 * r1 * dd * dd) / n;
    const double s = d > 0 ? std::sqrt(d) : 0;
    px = h + s, mx = h - s;
    py = (w - e * px) / dd, my = (w - e * mx) / dd;
  }
  if (d < 0) {
    found = 0;
    gSingleCutFlag = 0;
    gDoubleCutFlag = 0;
  } else if (d == 0) {
    SetCut1(px, py);
    gDoubleCutFlag = 0;
  } else {
    SetCut1(px, py);
    SetCut2(mx, my);
    gSingleCutFlag = 0;
  }
}

void PickNearerCutPoint(int32_t x, int32_t y, int32_t& outX, int32_t& outY) {
  // Both cuts are copied first because outX and outY may be the global cut point 1 itself; the
  // swap below would otherwise read overwritten values.
  const int32_t c1x = gCutPoint1X, c1y = gCutPoint1Y, c2x = gCutPoint2X, c2y = gCutPoint2Y;
  auto sq = [&](int32_t px, int32_t py) {
    const double dx = static_cast<double>(px) - x, dy = static_cast<double>(py) - y;
    return dx * dx + dy * dy;
  };
  if (sq(c1x, c1y) < sq(c2x, c2y)) {
    outX = c1x;
    outY = c1y;
    return;
  }
  outX = c2x;
  outY = c2y;
  gCutPoint2X = c1x;
  gCutPoint2Y = c1y;
}

int16_t LinePointPosition(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
  int64_t g = static_cast<int64_t>(x2) - x1, h = static_cast<int64_t>(px) - x1;
  // y decides only when p shares the x of a vertical segment; a p beside it keeps g = 0 and gets
  // -1. Example for x from 100 to 0: p at 30 gives g = -100, h = -70 and so 0; p at -20 gives 1, p
  // at 120 gives -1.
  if (g == 0 && h == 0) {
    g = static_cast<int64_t>(y2) - y1;
    h = static_cast<int64_t>(py) - y1;
  }
  if (h == 0) return 2;
  if (Sign(h) != Sign(g)) return -1;
  const int64_t ah = std::llabs(h), ag = std::llabs(g);
  if (ah < ag) return 0;
  if (ah > ag) return 1;
  return 2;
}

int16_t ArcPointPosition(int32_t x1, int32_t y1, int32_t ex, int32_t ey, int32_t cx, int32_t cy, int32_t r,
                         float startAngle, float endAngle, int32_t& px, int32_t& py) {
  (void)r;
  // The ends go first, because the angle comparisons below count their bounds as part of the gap.
  if ((px == x1 && py == y1) || (px == ex && py == ey)) return 1;
  auto degrees = [](float radians) { return 180.0f * radians / kPiSingle; };
  const float t = degrees(CalcVectorAngle(px - cx, py - cy));
  const float a = degrees(startAngle), b = degrees(endAngle);
  if (a < b) return (a <= t && t <= b) ? int16_t{-1} : int16_t{0};
  // Here the gap runs through angle zero. With a = 270 and b = 90, t = 0 lies in the gap (-1) and
  // t = 180 on the arc (0).
  return (t <= b || t >= a) ? int16_t{-1} : int16_t{0};
}

int16_t IsPointTangentFromOtherEnd(int32_t r, float rSingle, int32_t cx, int32_t cy, int32_t px, int32_t py,
                                   int32_t qx, int32_t qy) {
  if (PythagSngL(qx - cx, qy - cy) <= rSingle) return 0;
  // Two tangents lead from q to the circle, and p may be the touching point of either.
  for (const int16_t side : {int16_t{0}, int16_t{-1}}) {
    int32_t tx = px + 2, ty = py + 2;  // stays off p should nothing be written
    TangentPointFromPoint(tx, ty, qx, qy, cx, cy, rSingle, r, side);
    if (std::abs(static_cast<int64_t>(px) - tx) <= 1 && std::abs(static_cast<int64_t>(py) - ty) <= 1) return -1;
  }
  return 0;
}

// Centre, p and touching point form a right triangle, so the angle at the centre is 90 degrees
// minus phi, added to alpha for side 0 and subtracted otherwise. For p 100 to the right of the
// centre and r = 60, t is 80 and the touching points lie 36 to the right and 48 above or below.
void TangentPointFromPoint(int32_t& outX, int32_t& outY, int32_t px, int32_t py, int32_t cx, int32_t cy, float r,
                           int32_t rInteger, int16_t side) {
  const float d = PythagSngL(px - cx, py - cy);
  if (d <= r) return;
  const double dd = d, rd = r;
  const int32_t t = HalfEven(std::sqrt(dd * dd - rd * rd));
  // phi: the angle at p between the line to the centre and the tangent.
  const float phi = CalcVectorAngle(t, rInteger);
  const float alpha = CalcVectorAngle(px - cx, py - cy);
  const float a = side == 0 ? AddAnglesRad(alpha - phi, kHalfPiSingle) : AddAnglesRad(alpha + phi, kThreeHalfPiSingle);
  outX = cx + HalfEven(rd * std::cos(static_cast<double>(a)));
  outY = cy + HalfEven(rd * std::sin(static_cast<double>(a)));
}
