// The run handlers. All four share one frame: find the run, decide the
// direction, detect a closed run, walk it writing moves; as a single part,
// park the moves, write the technology change and the path start in front
// of them, bring them back and close the path.
#include "cam/linker/polylines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cam/geometry/dissolve.h"
#include "cam/linker/contour_follow.h"
#include "cam/linker/curve_runs.h"
#include "cam/linker/emitters.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/scratch_area.h"
#include "cam/linker/state.h"
#include "core/geometry/curve_points.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "machine/state.h"

namespace {

constexpr int16_t kCodePassStart = 324, kCodePassEnd = 398, kCodeEntryStart = 334, kCodeEntryEnd = 338;

enum class Kind { kPolygon, kCurve, kPolygon3D, kInterpolation3D };

bool Is3D(Kind k) { return k == Kind::kPolygon3D || k == Kind::kInterpolation3D; }

bool PlaneMove(int32_t x, int32_t y, int16_t& error) {
  ProgramRecord* rec = NextHandlerRecord(kCmdLinear, true, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisX | kAxisY;
  rec->x = x;
  rec->y = y;
  return true;
}

bool Move3D(int32_t x, int32_t y, int32_t height, int16_t& error) {
  ProgramRecord* rec = NextHandlerRecord(kCmdLinear, true, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisX | kAxisY | kAxisZ;
  rec->x = x;
  rec->y = y;
  rec->z = -height;
  return true;
}

bool ZMove(int16_t code, int32_t z, int16_t& error, bool advance = true) {
  ProgramRecord* rec = advance ? NextHandlerRecord(code, true, error) : HandlerRecordHere(code, true, error);
  if (rec == nullptr) return false;
  rec->axisMask = kAxisZ;
  rec->z = z;
  return true;
}

int32_t ApproachGap() { return std::max<int32_t>(gLinkSafeZ / 10, 10 * AxisUnitFactor()); }

struct Run {
  int32_t first = 0, last = 0;
  bool forwards = true;
  bool closed = false;
  int32_t startHeight = 0;
};

// The records from the start record to the other end.
template <class F>
bool Walk(const Run& run, int16_t& error, F&& each) {
  const int32_t step = run.forwards ? 1 : -1;
  const int32_t from = run.forwards ? run.first : run.last, to = run.forwards ? run.last : run.first;
  for (int32_t i = from;; i += step) {
    ElementRecord e;
    if (!TakeLinkElement(i, e, error)) return false;
    if (!each(i == from, e)) return false;
    if (i == to) return true;
  }
}

bool WalkPolygon(const Run& run, bool joinStart, int16_t& error) {
  return Walk(run, error, [&](bool atStart, const ElementRecord& e) {
    if (atStart && joinStart &&
        !PlaneMove(run.forwards ? e.linkX1 : e.linkX2, run.forwards ? e.linkY1 : e.linkY2, error))
      return false;
    return PlaneMove(run.forwards ? e.linkX2 : e.linkX1, run.forwards ? e.linkY2 : e.linkY1, error);
  });
}

bool WalkPolygon3D(const Run& run, int32_t gap, int16_t& error) {
  return Walk(run, error, [&](bool atStart, const ElementRecord& e) {
    if (atStart) {
      const int32_t h = run.forwards ? e.z1 : e.z2;
      if (!ZMove(kCmdRapid, -gap, error) || !ZMove(kCmdLinear, -h, error)) return false;
      if (!Move3D(run.forwards ? e.linkX1 : e.linkX2, run.forwards ? e.linkY1 : e.linkY2, h, error)) return false;
    }
    return Move3D(run.forwards ? e.linkX2 : e.linkX1, run.forwards ? e.linkY2 : e.linkY1, run.forwards ? e.z2 : e.z1,
                  error);
  });
}

bool RunHandler(Kind kind, int32_t index, int16_t firstElement, int16_t& error) {
  const int32_t gap = ApproachGap();
  Run run;
  GetElementRunRange(index, run.first, run.last, error);
  if (error != 0) return true;
  PaintElementLinkState(run.first, kPaintLinking, error);
  if (error != 0) return true;
  const ElementRecord* rec = LinkElement(run.first, error);
  if (rec == nullptr) return true;
  const ElementRecord firstRec = *rec;
  rec = LinkElement(run.last, error);
  if (rec == nullptr) return true;
  const ElementRecord lastRec = *rec;
  run.closed = firstRec.linkX1 == lastRec.linkX2 && firstRec.linkY1 == lastRec.linkY2;
  if (run.closed) {
    if (gProgramRecordIndex >= gLinkAppendIndex) return false;
    gZarnAbortRequested = -1;
  }
  run.forwards = index == run.first;
  const int16_t mode = gContourState;
  const bool normal = !(mode == 3 && firstElement == 0);
  const int16_t reverse = run.forwards ? int16_t{0} : int16_t{-1};
  if (normal) {
    // The chain position goes to the run's start.
    ElementRecord start;
    if (!TakeLinkElement(run.forwards ? run.first : run.last, start, error)) return true;
    gChainPosX = run.forwards ? start.linkX1 : start.linkX2;
    gChainPosY = run.forwards ? start.linkY1 : start.linkY2;
    run.startHeight = run.forwards ? start.z1 : start.z2;
  }
  bool ok = true;
  switch (kind) {
    case Kind::kPolygon: ok = WalkPolygon(run, !normal, error); break;
    case Kind::kCurve: AppendCurvePoints(run.first, run.last, normal ? 0 : -1, reverse, error); break;
    case Kind::kPolygon3D: ok = WalkPolygon3D(run, gap, error); break;
    case Kind::kInterpolation3D:
      AppendInterpolation3DPoints(run.first, run.last, normal ? 0 : -1, reverse, error);
      break;
  }
  if (!ok || error != 0) return true;

  if (normal && mode != 1) {
    gLinkPosX = gChainPosX;
    gLinkPosY = gChainPosY;
  }
  if (mode != 0) {
    if (gProgramRecordIndex >= 0) {
      ProgramRecord* r = SeekStoreRecord(gProgramStore, gProgramRecordIndex);
      if (r == nullptr) {
        error = -1;
        return true;
      }
      gChainPosX = r->x;
      gChainPosY = r->y;
    }
    if (mode == 1 && std::abs(gChainPosX - gLinkPosX) <= 2 && std::abs(gChainPosY - gLinkPosY) <= 2)
      gZarnAbortRequested = -1;
  } else {
    gZarnAbortRequested = -1;
    if (!Is3D(kind)) {
      gPathEntryWritten = 0;
      if (run.closed) gContourState = 1;
      FollowLinkContoursWithToolSide(gLinkPocketKind, gLinkOverlap, gLinkPocketAngle, error);
      gContourState = 0;
      if (error != 0) return true;
    }
    const int32_t s = GetScratchRecordIndex();
    gScratchRecordIndex = s + 1;
    MoveRunToScratch(error);
    if (error != 0) return true;
    AppendTechnologyChangeForPath(gLinkPosX, gLinkPosY, error);
    if (error != 0) return true;
    if (!Is3D(kind)) {
      gProgramRecordIndex = gLinkAppendIndex;
      ProgramRecord* r = HandlerRecordHere(gPathEntryWritten != 0 ? kCodeEntryStart : kCodePassStart, true, error);
      if (r == nullptr) return true;
      r->axisMask = run.closed && gLinkPocketKind <= 0 ? -1 : 0;
      r->x = gLinkPosX;
      r->y = gLinkPosY;
      r->z = gLinkTotalDepth;
      r->u = gLinkInfeed;
      r->value44 = gLinkSafeZ;
    } else if (kind == Kind::kInterpolation3D) {
      gProgramRecordIndex = gLinkAppendIndex;
      if (!ZMove(kCmdRapid, -gap, error, false) || !ZMove(kCmdLinear, -run.startHeight, error)) return true;
    }
    MoveRunFromScratch(s, error);
    if (error != 0) return true;
    if (!Is3D(kind)) {
      if (NextHandlerRecord(gPathEntryWritten != 0 ? kCodeEntryEnd : kCodePassEnd, true, error) == nullptr) return true;
    } else {
      if (!ZMove(kCmdRapid, -gLinkSafeZ, error)) return true;
    }
    AppendTechnologyStart(0, error);
    if (error != 0) return true;
  }
  PaintElementLinkState(run.first, kPaintLinked, error);
  return true;
}

int64_t Distance2(CurvePoint a, CurvePoint b) {
  const int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

void PinControlPoints(const std::vector<CurvePoint>& control, std::vector<CurvePoint>& curve, int32_t& last,
                      std::vector<int32_t>& controlIndex) {
  controlIndex.assign(control.size(), 0);
  if (control.empty()) return;
  curve.resize(static_cast<size_t>(std::max<int32_t>(last + 1, 0)));
  if (curve.empty()) curve.push_back(control.front());
  // The share of the control polygon's length up to each control point tells
  // where along the samples it should lie.
  std::vector<double> run(control.size(), 0.0);
  for (size_t k = 1; k < control.size(); ++k)
    run[k] = run[k - 1] + std::sqrt(static_cast<double>(Distance2(control[k - 1], control[k])));
  const double total = run.back();
  const int32_t samples = static_cast<int32_t>(curve.size()) - 1;
  int32_t inserted = 0;
  int32_t from = 0;
  for (size_t k = 0; k < control.size(); ++k) {
    const CurvePoint c = control[k];
    const int32_t n = static_cast<int32_t>(curve.size()) - 1;
    if (k == 0) {
      if (!(curve[0].x == c.x && curve[0].y == c.y)) {
        curve.insert(curve.begin(), c);
        ++inserted;
      }
      controlIndex[0] = 0;
      continue;
    }
    // Where the samples put it, counting the points inserted so far.
    const int32_t expected = total > 0 ? static_cast<int32_t>(std::lround(run[k] / total * samples)) + inserted
                                       : std::min<int32_t>(from + 1, n);
    const int32_t window = std::max<int32_t>(3, n / static_cast<int32_t>(control.size()));
    const int32_t lo = std::max(from + 1, expected - window), hi = std::min(n, expected + window);
    int32_t best = -1;
    int64_t bestD = INT64_MAX;
    for (int32_t i = lo; i <= hi; ++i) {
      const int64_t d = Distance2(curve[static_cast<size_t>(i)], c);
      if (d < bestD) {
        bestD = d;
        best = i;
      }
      if (d == 0) break;
    }
    if (best >= 0 && bestD == 0) {
      from = best;
    } else if (best < 0) {
      // No sample left behind the previous control point: append it.
      curve.insert(curve.begin() + from + 1, c);
      ++inserted;
      from = from + 1;
    } else {
      // Beside the nearest sample, on the side of its nearer neighbour.
      int32_t at = best;
      if (best + 1 <= n && (best - 1 <= from ||
                            Distance2(curve[static_cast<size_t>(best + 1)], c) <
                                Distance2(curve[static_cast<size_t>(best - 1)], c)))
        at = best + 1;
      at = std::max(at, from + 1);
      curve.insert(curve.begin() + at, c);
      ++inserted;
      from = at;
    }
    controlIndex[k] = from;
  }
  // The curve ends at its last control point.
  last = controlIndex.back();
  curve.resize(static_cast<size_t>(last) + 1);
}

void AppendCurvePoints(int32_t first, int32_t last, int16_t writeStart, int16_t reverse, int16_t& error) {
  WriteCurveRun(first, last, reverse != 0, writeStart != 0, &PlaneMove, error);
}

void AppendInterpolation3DPoints(int32_t first, int32_t last, int16_t writeStart, int16_t reverse, int16_t& error) {
  if (error != 0) return;
  if (last - first + 1 > kMaxCurveRunRecords) return;
  std::vector<CurvePoint> points;
  std::vector<Point3D> heights;
  int16_t type = 0;
  if (!ReadCurveControlPoints(first, last, reverse != 0, points, &heights, type, error)) return;
  std::vector<CurvePoint> curve;
  int32_t m = -1;
  BuildCurve(points, true, curve, m);
  if (m < 0) return;
  std::vector<int32_t> at;
  PinControlPoints(points, curve, m, at);
  int16_t count = static_cast<int16_t>(m);
  std::vector<Point3D> spread;
  SpreadVertexHeightsOverPoints(static_cast<int32_t>(heights.size()) - 1, count, curve, heights, spread);
  if (spread.empty()) return;
  if (writeStart != 0 && !Move3D(spread[0].x, spread[0].y, spread[0].z, error)) return;
  for (size_t i = 1; i < spread.size(); ++i) {
    const Point3D p = spread[i], q = spread[i - 1];
    if (p.x == q.x && p.y == q.y && p.z == q.z) continue;
    if (!Move3D(p.x, p.y, p.z, error)) return;
  }
}

bool LinkPolygonElement(int32_t index, int16_t firstElement, int16_t& error) {
  return RunHandler(Kind::kPolygon, index, firstElement, error);
}
bool LinkCurveElement(int32_t index, int16_t firstElement, int16_t& error) {
  return RunHandler(Kind::kCurve, index, firstElement, error);
}
bool LinkPolygon3DElement(int32_t index, int16_t firstElement, int16_t& error) {
  return RunHandler(Kind::kPolygon3D, index, firstElement, error);
}
bool LinkInterpolation3DElement(int32_t index, int16_t firstElement, int16_t& error) {
  return RunHandler(Kind::kInterpolation3D, index, firstElement, error);
}
