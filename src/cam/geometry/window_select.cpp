// Symbol extents and window selection, each one walk in block order.
#include "cam/geometry/window_select.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cam/geometry/geometry_hooks.h"
#include "cam/geometry/state.h"
#include "core/drawing_state.h"
#include "core/geometry/curve_points.h"
#include "core/geometry/drawing_limits.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "platform/int_helpers.h"

namespace {

constexpr size_t kMaxRunRecords = 32000;

struct Box {
  int32_t& minX;
  int32_t& minY;
  int32_t& maxX;
  int32_t& maxY;
  void Grow(int64_t x, int64_t y) {
    const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    minX = cMinLong(minX, clamp(x));
    minY = cMinLong(minY, clamp(y));
    maxX = cMaxLong(maxX, clamp(x));
    maxY = cMaxLong(maxY, clamp(y));
  }
};

bool IsSymbolCurveType(int16_t t) { return t == kElCurveInterpolation || t == kElCurveApproximation || t == kEl3DInterpolation; }

// A run given by its records' points: one record adds both points; more add
// their control points and the curve through them.
void GrowByRunPoints(int16_t type, const std::vector<std::array<int32_t, 4>>& members, Box& box) {
  if (members.empty() || members.size() > kMaxRunRecords) return;
  if (members.size() == 1) {
    box.Grow(members[0][0], members[0][1]);
    box.Grow(members[0][2], members[0][3]);
    return;
  }
  std::vector<CurvePoint> control;
  control.reserve(members.size() + 1);
  for (const auto& m : members) control.push_back({m[0], m[1]});
  control.push_back({members.back()[2], members.back()[3]});
  const int16_t c = CountCurvePoints(control);
  if (c <= 0) return;
  std::vector<CurvePoint> curve(static_cast<size_t>(2 * c + 1));
  int16_t count = static_cast<int16_t>(2 * c);
  if (type == kElCurveInterpolation || type == kEl3DInterpolation) Curves().ComputeInterpolationCurve(control, curve, count);
  else Curves().ComputeApproximationCurve(control, curve, count);
  for (const CurvePoint& p : control) box.Grow(p.x, p.y);
  for (int16_t k = 0; k <= count && static_cast<size_t>(k) < curve.size(); ++k)
    box.Grow(curve[static_cast<size_t>(k)].x, curve[static_cast<size_t>(k)].y);
}

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Corners of the rotated rectangle of sides a along alpha and b along beta.
void RectangleCorners(const ElementRecord& r, int32_t a, int32_t b, std::array<int64_t, 4>& xs,
                      std::array<int64_t, 4>& ys) {
  const double fa = static_cast<float>(a), fb = static_cast<float>(b);
  const int64_t ux = RoundEven(fa * std::cos(static_cast<double>(r.angle1)));
  const int64_t uy = RoundEven(fa * std::sin(static_cast<double>(r.angle1)));
  const int64_t vx = RoundEven(fb * std::cos(static_cast<double>(r.angle2)));
  const int64_t vy = RoundEven(fb * std::sin(static_cast<double>(r.angle2)));
  xs = {r.x1, r.x1 + ux, r.x1 + ux + vx, r.x1 + vx};
  ys = {r.y1, r.y1 + uy, r.y1 + uy + vy, r.y1 + vy};
}

int64_t HalfFloor(int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

void GrowBySymbolRecord(const ElementRecord& r, Box& box) {
  switch (r.type) {
    case kElLine: case kElPolygon: case kElFreehand: case kElEdgeContour: case kEl3DPolygon:
      box.Grow(r.x1, r.y1);
      box.Grow(r.x2, r.y2);
      break;
    case kElPoint:
      box.Grow(r.x1, r.y1);
      break;
    case kElCircle:
      ExtendLimitsByCircle(r.x2, r.y2, PythagLong(r.x1 - r.x2, r.y1 - r.y2), box.minX, box.minY, box.maxX, box.maxY);
      break;
    case kElArc:
      ExtendLimitsByArc(r.x2, r.y2, PythagLong(r.x1 - r.x2, r.y1 - r.y2), r.angle2, r.angle1, box.minX, box.minY,
                        box.maxX, box.maxY);
      break;
    case kElEllipse: {
      const int64_t dx = std::abs(static_cast<int64_t>(r.x1) - r.x2);
      const int64_t dy = std::abs(static_cast<int64_t>(r.y1) - r.y2);
      box.Grow(r.x2 - dx, r.y2 - dy);
      box.Grow(r.x2 + dx, r.y2 + dy);
      break;
    }
    case kElRectangle: case kElPicture: case kElParting: {
      std::array<int64_t, 4> xs{}, ys{};
      RectangleCorners(r, r.x2, r.y2, xs, ys);
      for (size_t k = 0; k < 4; ++k) box.Grow(xs[k], ys[k]);
      break;
    }
    case kElSlot: {
      std::array<int64_t, 4> xs{}, ys{};
      RectangleCorners(r, Clamp32(static_cast<int64_t>(r.x2) - r.y2), r.y2, xs, ys);
      for (size_t k = 0; k < 4; ++k) box.Grow(xs[k], ys[k]);
      const int32_t radius = PythagLong(Clamp32(xs[2] - xs[1]), Clamp32(ys[2] - ys[1])) / 2;
      ExtendLimitsByCircle(Clamp32(HalfFloor(xs[0] + xs[3])), Clamp32(HalfFloor(ys[0] + ys[3])), radius, box.minX,
                           box.minY, box.maxX, box.maxY);
      ExtendLimitsByCircle(Clamp32(HalfFloor(xs[1] + xs[2])), Clamp32(HalfFloor(ys[1] + ys[2])), radius, box.minX,
                           box.minY, box.maxX, box.maxY);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void GetSymbolRunRange(int32_t index, int32_t& first, int32_t& last, int16_t& error) {
  const ElementRecord* stored = SeekStoreRecord(gSymbolStore, index);
  if (stored == nullptr) {
    error = -1;
    return;
  }
  const ElementRecord r = *stored;
  first = index - r.runSeq + 1;
  last = index;
  const WalkResult walk =
      WalkPagedRecords(gSymbolStore, index + 1, gSymbolRecordCount - 1, [&](ElementRecord& o, int32_t i) {
        if (o.type != r.type || o.runSeq < 2) return WalkStep::kStop;
        last = i;
        return WalkStep::kNext;
      });
  if (walk.failed) error = -1;
}

void ExtendLimitsBySymbolRun(int32_t index, int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY,
                             int16_t& error) {
  int32_t first = 0, last = 0;
  GetSymbolRunRange(index, first, last, error);
  if (error != 0) return;
  std::vector<std::array<int32_t, 4>> members;
  int16_t type = 0;
  if (static_cast<size_t>(last - first + 1) > kMaxRunRecords) return;
  const WalkResult walk = WalkPagedRecords(gSymbolStore, first, last, [&](ElementRecord& o, int32_t) {
    members.push_back({o.x1, o.y1, o.x2, o.y2});
    type = o.type;
    return WalkStep::kNext;
  });
  if (walk.failed) {
    error = -1;
    return;
  }
  Box box{minX, minY, maxX, maxY};
  GrowByRunPoints(type, members, box);
}

void CalcSymbolBufferExtents(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY, int16_t& error) {
  Box box{minX, minY, maxX, maxY};
  bool inRun = false;
  int16_t runType = 0;
  std::vector<std::array<int32_t, 4>> members;
  const WalkResult walk =
      WalkPagedRecords(gSymbolStore, 2, gSymbolRecordCount - 1, [&](ElementRecord& r, int32_t) {
        if (inRun) {
          if (r.type == runType && r.runSeq >= 2) {
            members.push_back({r.x1, r.y1, r.x2, r.y2});
            return WalkStep::kNext;
          }
          GrowByRunPoints(runType, members, box);
          inRun = false;
        }
        if (IsSymbolCurveType(r.type)) {
          if (r.runSeq == 1) {
            inRun = true;
            runType = r.type;
            members.assign(1, {r.x1, r.y1, r.x2, r.y2});
          }
          return WalkStep::kNext;
        }
        GrowBySymbolRecord(r, box);
        return WalkStep::kNext;
      });
  if (walk.failed) {
    error = -1;
    return;
  }
  if (inRun) GrowByRunPoints(runType, members, box);
}

void MarkElementsInsideWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 == x2 || y1 == y2) return;
  View().SetBusyPointer(true);
  ResetAllElementStates();
  GeometryViewHooks& view = GeometryView();
  view.BeginCopyPaint();
  const int32_t xmin = std::min(x1, x2), xmax = std::max(x1, x2);
  const int32_t ymin = std::min(y1, y2), ymax = std::max(y1, y2);
  const bool pictures = view.ActiveCadFunction() == kCadFunctionScale;

  enum class Follow : uint8_t { kNone, kRun, kGroup };
  Follow follow = Follow::kNone;
  int16_t runType = 0;
  // Group members before the hit one, passed already: selected afterwards.
  std::vector<std::pair<int32_t, int32_t>> groupHeads;
  auto select = [&](ElementRecord& r, int32_t i) {
    r.state = -1;
    view.DrawElementRecord(r, i, true);
    return WalkStep::kChanged;
  };
  auto startGroup = [&](ElementRecord& r, int32_t i) {
    if (r.groupSeq > 1) groupHeads.emplace_back(i - r.groupSeq + 1, i - 1);
    follow = Follow::kGroup;
    return select(r, i);
  };
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (follow == Follow::kRun && r.type == runType && r.runSeq >= 2) return select(r, i);
    if (follow == Follow::kGroup && r.groupSeq >= 2) return select(r, i);
    follow = Follow::kNone;
    const int16_t flags = r.layer >= 0 && r.layer < static_cast<int16_t>(gLayerFlags.size())
                              ? gLayerFlags[static_cast<size_t>(r.layer)] : int16_t{0};
    if ((flags & 3) != 3 || r.visible == 0 || r.deleted != kElementPresent || r.section != gCurrentSection ||
        r.layer > 9 || r.contourId != 0 || r.x1 < xmin || r.x1 > xmax)
      return WalkStep::kNext;
    const bool yIn = r.y1 >= ymin && r.y1 <= ymax;
    switch (r.type) {
      case kElLine: case kElCircle: case kElRectangle: case kElArc: case kElPoint: case kElSlot: case kElParting:
        if (!yIn) return WalkStep::kNext;
        return r.groupSeq < 1 ? select(r, i) : startGroup(r, i);
      case kElEllipse:
        if (r.y2 < ymin || r.y2 > ymax) return WalkStep::kNext;
        return r.groupSeq < 1 ? select(r, i) : startGroup(r, i);
      case kElPolygon: case kElCurveInterpolation: case kElCurveApproximation: case kElFreehand:
      case kElEdgeContour: case kEl3DPolygon: case kEl3DInterpolation:
        if (r.runSeq != 1 || !yIn) return WalkStep::kNext;
        if (r.groupSeq >= 1) return startGroup(r, i);
        follow = Follow::kRun;
        runType = r.type;
        return select(r, i);
      case kElPicture:
        if (!pictures || !yIn) return WalkStep::kNext;
        return select(r, i);
      default:
        return WalkStep::kNext;
    }
  });
  for (const auto& [first, last] : groupHeads)
    WalkPagedRecords(gElementStore, first, last, [&](ElementRecord& r, int32_t i) {
      if (r.state == -1) return WalkStep::kNext;
      return select(r, i);
    });
  view.EndCopyPaint();
  View().SetBusyPointer(false);
}
