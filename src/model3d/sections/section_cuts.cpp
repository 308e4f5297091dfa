#include "model3d/sections/section_cuts.h"

#include <array>
#include <cmath>
#include <vector>

#include "cam/geometry/element_edit.h"
#include "core/geometry/angles.h"
#include "core/geometry/curve_points.h"
#include "core/geometry/slot_outline.h"
#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "model3d/sections/model_sections.h"
#include "platform/int_helpers.h"

namespace {

constexpr float kPi = 3.141593f, kTwoPi = 6.283185f;

void Widen(int32_t x) {
  gSectionCutMinX = cMinLong(gSectionCutMinX, x);
  gSectionCutMaxX = cMaxLong(gSectionCutMaxX, x);
}

int32_t RoundedRoot(double v) { return v <= 0 ? 0 : static_cast<int32_t>(std::nearbyint(std::sqrt(v))); }

bool OnArc(float a, float start, float end) {
  if (start > end) return end <= a && a <= start;
  if (start < end) return a <= start || a >= end;
  return false;
}

}  // namespace

void CutSegmentAtSectionLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t y) {
  if (y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (y < y1 || y > y2) return;
  const int32_t dy = y2 - y1, dx = x2 - x1;
  if (dy == 0) {
    Widen(x1);
    Widen(x2);
  } else if (dx == 0) {
    Widen(x1);
  } else {
    const float m = static_cast<float>(dy) / static_cast<float>(dx);
    const float c = static_cast<float>(y1) - static_cast<float>(x1) * m;
    Widen(static_cast<int32_t>(std::nearbyint((static_cast<float>(y) - c) / m)));
  }
}

void CutCircleAtSectionLine(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t y) {
  const double dx = static_cast<double>(cx) - px, dy = static_cast<double>(cy) - py;
  const int32_t r = RoundedRoot(dx * dx + dy * dy);
  if (r == 0 || y < cy - r || y > cy + r) return;
  if (y == cy) {
    Widen(cx - r);
    Widen(cx + r);
    return;
  }
  const double d = static_cast<double>(y) - cy;
  const int32_t u = RoundedRoot(static_cast<double>(r) * r - d * d);
  Widen(cx - u);
  Widen(cx + u);
}

void CutArcAtSectionLine(int32_t px, int32_t py, int32_t cx, int32_t cy, float start, float end, int32_t y) {
  const int32_t r = PythagLong(std::abs(cx - px), std::abs(cy - py));
  if (r == 0 || y < cy - r || y > cy + r) return;
  const double d = static_cast<double>(y) - cy;
  const int32_t u = RoundedRoot(static_cast<double>(r) * r - d * d);
  if (u != 0) {
    if (OnArc(CalcVectorAngle(u, y - cy), start, end)) Widen(cx + u);
    if (OnArc(CalcVectorAngle(-u, y - cy), start, end)) Widen(cx - u);
    return;
  }
  const float a = y > cy ? 1.570796f : 4.712389f;
  if (OnArc(a, start, end)) Widen(cx);
}

void CutCurveRunAtSectionLine(int32_t element, int32_t y, int16_t& error) {
  int32_t first = 0, last = 0;
  GetElementRunRange(element, first, last, error);
  if (error != 0) return;
  const int32_t n = last - first + 1;
  if (n > 32000) return;
  std::vector<CurvePoint> control;
  int16_t lastType = 0;
  for (int32_t i = first; i <= last; ++i) {
    const ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) return;
    control.push_back({r->x1, r->y1});
    if (i == last) {
      control.push_back({r->x2, r->y2});
      lastType = r->type;
    }
  }
  if (n == 1) return CutSegmentAtSectionLine(control[0].x, control[0].y, control[1].x, control[1].y, y);
  const int16_t m = CountCurvePoints(control);
  if (m <= 0) return;
  std::vector<CurvePoint> curve(static_cast<size_t>(2 * m + 1));
  int16_t count = static_cast<int16_t>(2 * m);
  if (lastType == kElCurveInterpolation)
    Curves().ComputeInterpolationCurve(control, curve, count);
  else
    Curves().ComputeApproximationCurve(control, curve, count);
  for (size_t k = 1; k < control.size(); ++k)
    CutSegmentAtSectionLine(control[k - 1].x, control[k - 1].y, control[k].x, control[k].y, y);
  for (size_t k = 1; k <= static_cast<size_t>(2 * m) && k < curve.size(); ++k)
    CutSegmentAtSectionLine(curve[k - 1].x, curve[k - 1].y, curve[k].x, curve[k].y, y);
}

void CutSlotAtSectionLine(int32_t x, int32_t y0, int32_t length, int32_t width, float axis, float across,
                          int16_t orientation, int32_t y) {
  const float s = static_cast<float>(length - width);
  const int32_t mx = static_cast<int32_t>(std::nearbyint(s * std::cos(axis)));
  const int32_t my = static_cast<int32_t>(std::nearbyint(s * std::sin(axis)));
  const int32_t wx = static_cast<int32_t>(std::nearbyint(static_cast<float>(width) * std::cos(across)));
  const int32_t wy = static_cast<int32_t>(std::nearbyint(static_cast<float>(width) * std::sin(across)));
  const int32_t p1x = x + mx, p1y = y0 + my, p2x = p1x + wx, p2y = p1y + wy, p3x = p2x - mx, p3y = p2y - my;
  CutSegmentAtSectionLine(x, y0, p1x, p1y, y);
  CutSegmentAtSectionLine(p2x, p2y, p3x, p3y, y);
  auto half = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(std::nearbyint((static_cast<double>(a) + b) / 2.0));
  };
  const int32_t c1x = half(x, p3x), c1y = half(y0, p3y), c2x = half(p1x, p2x), c2y = half(p1y, p2y);
  float opposite = across + kPi;
  if (opposite >= kTwoPi) opposite -= kTwoPi;
  if (orientation == 0) {
    CutArcAtSectionLine(x, y0, c1x, c1y, opposite, across, y);
    CutArcAtSectionLine(p2x, p2y, c2x, c2y, across, opposite, y);
  } else {
    CutArcAtSectionLine(x, y0, c1x, c1y, across, opposite, y);
    CutArcAtSectionLine(p2x, p2y, c2x, c2y, opposite, across, y);
  }
}

void CutRectangleAtSectionLine(int32_t element, int32_t y, int16_t& error) {
  const ElementRecord* r = SeekElement(element, error);
  if (r == nullptr) return;
  const ElementRecord copy = *r;
  CutTopViewRecord(copy, element, y, error);
}

bool IsTopViewCutRecord(const ElementRecord& r) {
  return r.deleted == kElementPresent && r.viewCode == -1 && r.layer < 9;
}

void CutTopViewRecord(const ElementRecord& r, int32_t index, int32_t y, int16_t& error) {
  switch (r.type) {
    case kElLine: case kElPolygon: case kElFreehand:
      CutSegmentAtSectionLine(r.x1, r.y1, r.x2, r.y2, y);
      break;
    case kElCircle: CutCircleAtSectionLine(r.x1, r.y1, r.x2, r.y2, y); break;
    case kElRectangle: {
      std::array<int32_t, 4> xs{}, ys{};
      ComputeSlotOutline(r, xs, ys);
      CutSegmentAtSectionLine(xs[0], ys[0], xs[1], ys[1], y);
      CutSegmentAtSectionLine(xs[1], ys[1], xs[2], ys[2], y);
      CutSegmentAtSectionLine(xs[3], ys[3], xs[2], ys[2], y);
      CutSegmentAtSectionLine(xs[3], ys[3], xs[0], ys[0], y);
      break;
    }
    case kElArc: CutArcAtSectionLine(r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, y); break;
    case kElPoint:
      if (r.y1 == y) Widen(r.x1);
      break;
    case kElCurveInterpolation: case kElCurveApproximation:
      if (r.runSeq == 1) CutCurveRunAtSectionLine(index, y, error);
      break;
    case kElSlot: {
      const int16_t bits = static_cast<int16_t>(r.textAlign & 3);
      CutSlotAtSectionLine(r.x1, r.y1, r.x2, r.y2, r.angle1, r.angle2, bits == 0 || bits == 3 ? 1 : 0, y);
      break;
    }
    default: break;
  }
}

void CutTopViewAtSectionLine(int32_t y, int16_t& error) {
  const int32_t count = gElementCount;
  for (int32_t i = 1; i < count && error == 0; ++i) {
    const ElementRecord* p = SeekElement(i, error);
    if (p == nullptr) return;
    if (!IsTopViewCutRecord(*p)) continue;
    const ElementRecord r = *p;
    CutTopViewRecord(r, i, y, error);
  }
}
