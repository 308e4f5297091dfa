// The contour segment list.
#include "cam/linker/segment_list.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/chain_search.h"
#include "cam/linker/curve_runs.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "core/geometry/curve_points.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"
#include "startup/state.h"

namespace {

constexpr int32_t kListGrowth = 1024;

int32_t& Order(PathSegmentRecord& s) { return s.contourNo; }

void AppendSegment(int16_t kind, int32_t order, LinkPoint start, LinkPoint end, LinkPoint centre = {}) {
  ++gContourSegmentLast;
  if (gContourSegmentLast > gContourSegmentCapacity) gContourSegmentCapacity += kListGrowth;
  if (static_cast<size_t>(gContourSegmentCapacity) + 1 > gContourSegments.size())
    gContourSegments.resize(static_cast<size_t>(gContourSegmentCapacity) + 1);
  PathSegmentRecord& s = gContourSegments[static_cast<size_t>(gContourSegmentLast)];
  s = PathSegmentRecord{};
  s.kind = kind;
  Order(s) = order;
  s.startX = start.x;
  s.startY = start.y;
  s.centreX = centre.x;
  s.centreY = centre.y;
  s.endX = end.x;
  s.endY = end.y;
}

void Reverse(PathSegmentRecord& s) {
  std::swap(s.startX, s.endX);
  std::swap(s.startY, s.endY);
  if (s.kind == 2 || s.kind == 3) s.kind = static_cast<int16_t>(5 - s.kind);
}

// Bubble sort over a shrinking range, stopping after a pass without an
// exchange: an ordered list costs one pass.
template <class Less>
void BubbleSort(Less less) {
  for (int32_t top = gContourSegmentLast; top > 0; --top) {
    bool exchanged = false;
    for (int32_t k = 0; k < top; ++k) {
      PathSegmentRecord& a = gContourSegments[static_cast<size_t>(k)];
      PathSegmentRecord& b = gContourSegments[static_cast<size_t>(k + 1)];
      if (less(b, a)) {
        std::swap(a, b);
        exchanged = true;
      }
    }
    if (!exchanged) return;
  }
}

struct Collect {
  LinkPoint a, b;
  int32_t count = 0;
  bool closed = false;
  int32_t closing = 0;     // the line or arc that closed the chain
  int32_t lastTaken = 0;   // the last line or arc consumed
  int32_t orderA = 0, orderB = 0;
  bool notSwapped = true;
  int16_t m = 0, h = 0;
};

void Close(Collect& c) {
  gContourState = 1;
  c.closed = true;
  c.a = c.b = {gLinkPosX, gLinkPosY};
}

void Consume(int32_t i, int16_t& error) {
  ElementRecord* e = LinkElement(i, error);
  if (e != nullptr) SetLinkState(*e, kLinkStateDone);
}

// A line or an arc; false when the pass ends.
bool TakeLineOrArc(Collect& c, int32_t i, const ElementRecord& e, bool& found, int16_t& error) {
  const bool arc = e.type == kElArc;
  const LinkPoint p = LinkFirst(e);
  const LinkPoint q = arc ? LinkArcEndPoint(e) : LinkSecond(e);
  const LinkPoint centre = arc ? LinkSecond(e) : LinkPoint{};
  const int16_t forward = arc ? int16_t{2} : int16_t{1}, backward = arc ? int16_t{3} : int16_t{1};
  if (IsNear(p, c.a)) {
    c.a = q;
    AppendSegment(forward, ++c.orderA, p, q, centre);
  } else if (IsNear(q, c.a)) {
    c.a = p;
    AppendSegment(backward, ++c.orderA, q, p, centre);
  } else if (IsNear(p, c.b)) {
    c.b = q;
    AppendSegment(forward, --c.orderB, p, q, centre);
  } else if (IsNear(q, c.b)) {
    c.b = p;
    AppendSegment(backward, --c.orderB, q, p, centre);
  } else {
    return true;
  }
  found = true;
  Consume(i, error);
  if (error != 0) return false;
  ++c.count;
  c.lastTaken = i;
  // Either axis more than 2 apart: not degenerate.
  const bool degenerate = std::abs(e.linkX2 - e.linkX1) <= 2 && std::abs(e.linkY2 - e.linkY1) <= 2;
  if (IsNear(c.a, c.b) && !degenerate) {
    Close(c);
    c.closing = i;
    return false;
  }
  PaintElementLinkState(i, kPaintLinked, error);
  return error == 0;
}

// The records of a polygon or freehand run as line segments.
void RunSegments(Collect& c, int32_t first, int32_t last, bool forwards, bool sideA, int16_t& error) {
  for (int32_t k = forwards ? first : last; forwards ? k <= last : k >= first; k += forwards ? 1 : -1) {
    ElementRecord* e = LinkElement(k, error);
    if (e == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    const LinkPoint p = LinkFirst(*e), q = LinkSecond(*e);
    SetLinkState(*e, kLinkStateDone);
    const int32_t order = sideA ? ++c.orderA : --c.orderB;
    if (forwards) AppendSegment(1, order, p, q);
    else AppendSegment(1, order, q, p);
    ++c.count;
  }
}

// A polygon, freehand or curve run with its head at i; returns the index
// the scan goes on after.
int32_t TakeRun(Collect& c, int32_t i, bool& found, int16_t& error) {
  int32_t first = i, last = i;
  GetElementRunRange(i, first, last, error);
  if (error != 0) return i;
  if (first == last) {
    Consume(i, error);
    return last;
  }
  const ElementRecord* e = LinkElement(first, error);
  if (e == nullptr) return last;
  const int16_t type = e->type;
  const bool curve = type == kElCurveInterpolation || type == kElCurveApproximation;
  const LinkPoint p = LinkFirst(*e);
  e = LinkElement(last, error);
  if (e == nullptr) return last;
  const LinkPoint q = LinkSecond(*e);
  const auto add = [&](bool forwards, bool sideA) {
    if (curve) {
      const int32_t before = c.count;
      AppendCurveSegments(first, last, c.orderA, c.orderB, sideA ? -1 : 0, forwards ? 0 : -1, error);
      c.count = before + (last - first + 1);
    } else {
      RunSegments(c, first, last, forwards, sideA, error);
    }
  };
  if (!(p == q)) {
    bool forwards = true, sideA = true;
    if (IsNear(p, c.a)) c.a = q;
    else if (IsNear(q, c.a)) { c.a = p; forwards = false; }
    else if (IsNear(p, c.b)) { c.b = q; sideA = false; }
    else if (IsNear(q, c.b)) { c.b = p; forwards = false; sideA = false; }
    else return last;
    found = true;
    add(forwards, sideA);
    if (error != 0) return last;
    if (IsNear(c.a, c.b)) Close(c);
    else PaintElementLinkState(first, kPaintLinked, error);
    return last;
  }
  if (c.count != 0 || !IsNear(p, c.a)) return last;
  found = true;
  add(true, true);
  if (error != 0) return last;
  c.count = last - first + 1;
  c.b = c.a;
  PaintElementLinkState(first, kPaintLinked, error);
  gCorrectionSide = c.h;
  Close(c);
  return last;
}

bool IsSingleType(int16_t t) {
  return t == kElCircle || t == kElRectangle || t == kElSlot || t == kElEllipse || t == kElPoint ||
         t == kElRichEngraving || t == kElTrueTypeOnArc || t == kElStrokeEngraving ||
         t == kElStrokeEngravingMulti || t == kElStrokeOnArc;
}

// One element of a pass; false when the pass ends. i moves past a run.
bool Step(Collect& c, int32_t& i, int16_t layer, bool& found, int16_t& error) {
  bool goOn = false;
  ElementRecord* rec = ChainPassCandidate(i, layer, goOn, error);
  if (rec == nullptr) return goOn;
  const ElementRecord e = *rec;
  const int16_t t = e.type;
  if (t == kElLine || t == kElArc) return TakeLineOrArc(c, i, e, found, error);
  if (t == kElPolygon || t == kElFreehand || t == kElCurveInterpolation || t == kElCurveApproximation) {
    if (e.runSeq != 1) return true;
    i = TakeRun(c, i, found, error);
    return error == 0 && !c.closed;
  }
  if (IsSingleType(t)) {
    if (c.count != 0) return true;
    ChainEnds ends{c.a.x, c.a.y, c.b.x, c.b.y, c.count, c.closed, c.m, c.h};
    if (MarkChainSingle(ends, i, e, error)) {
      found = true;
      c.a = {ends.ax, ends.ay};
      c.b = {ends.bx, ends.by};
      c.count = ends.count;
      c.closed = ends.closed;
    }
    return error == 0;
  }
  // 3D polylines and every type without a rule.
  SetLinkState(*rec, kLinkStateDone);
  return true;
}

}  // namespace

void BuildContourSegmentList(int16_t layer, int32_t startIndex, int32_t& startX, int32_t& startY, int32_t& endX,
                             int32_t& endY, int16_t mode, int16_t& error) {
  error = 0;
  Collect c;
  c.a = c.b = {gLinkPosX, gLinkPosY};
  c.m = static_cast<int16_t>(mode & 255);
  c.h = static_cast<int16_t>(mode / 256);
  gContourState = 0;
  gCorrectionSide = 0;
  gContourSegmentCapacity = kListGrowth - 1;
  gContourSegmentLast = -1;
  gContourSegments.assign(kListGrowth, PathSegmentRecord{});
  bool found = true, firstPass = true;
  while (error == 0 && !c.closed && found) {
    found = false;
    const int32_t begin = firstPass && gBcfLevel >= 2 ? std::max<int32_t>(1, startIndex) : 1;
    firstPass = false;
    for (int32_t i = begin; i < gElementCount; ++i)
      if (!Step(c, i, layer, found, error)) break;
  }
  if (error != 0) return;
  if (gContourState < 2 && c.count > 1) gCorrectionSide = c.h;
  if (c.closing != 0) PaintElementLinkState(c.closing, kPaintLinked, error);
  if (error != 0) return;
  if (c.count == 1 && c.lastTaken != 0) {
    // A single line or arc goes to its handler.
    gContourSegmentLast = -1;
    ElementRecord* e = LinkElement(c.lastTaken, error);
    if (e == nullptr) return;
    SetLinkState(*e, kLinkStateChained);
    if (gChainEndIndex.built) gChainEndIndex.chained.push_back(c.lastTaken);
  }
  if (!c.closed) {
    if (c.count == 0) {
      gContourSegmentLast = -1;
      error = kLinkErrNoElement;
      return;
    }
    const LinkPoint pos{gLinkPosX, gLinkPosY};
    if (AxisDistance(c.b, pos) < AxisDistance(c.a, pos)) {
      std::swap(c.a, c.b);
      c.notSwapped = false;
    }
    if (c.count > 1) {
      gContourState = 1;
      gCorrectionSide = c.h;
    }
    OrderContourSegments(0, c.notSwapped ? -1 : 0);
  }
  startX = c.a.x;
  startY = c.a.y;
  endX = c.b.x;
  endY = c.b.y;
}

void OrderContourSegments(int16_t closedMode, int16_t notSwapped) {
  if (gContourSegmentLast <= 0) return;
  const auto ascending = [](const PathSegmentRecord& x, const PathSegmentRecord& y) {
    return x.contourNo < y.contourNo;
  };
  const auto renumber = [] {
    for (int32_t k = 0; k <= gContourSegmentLast; ++k) Order(gContourSegments[static_cast<size_t>(k)]) = k + 1;
  };
  if (closedMode != 0) {
    BubbleSort(ascending);
    // Out along side A, back along side B from its far end.
    int32_t e = std::max<int32_t>(0, Order(gContourSegments[static_cast<size_t>(gContourSegmentLast)]));
    if (Order(gContourSegments[0]) < 0) {
      for (int32_t k = 0; k <= gContourSegmentLast; ++k) {
        PathSegmentRecord& s = gContourSegments[static_cast<size_t>(k)];
        if (Order(s) > 0) break;
        Reverse(s);
        Order(s) = ++e;
      }
      BubbleSort(ascending);
    }
    return;
  }
  if (notSwapped != 0) {
    BubbleSort([](const PathSegmentRecord& x, const PathSegmentRecord& y) { return x.contourNo > y.contourNo; });
    for (int32_t k = 0; k <= gContourSegmentLast; ++k) {
      PathSegmentRecord& s = gContourSegments[static_cast<size_t>(k)];
      if (Order(s) > 0) Reverse(s);
    }
  } else {
    BubbleSort(ascending);
    for (int32_t k = 0; k <= gContourSegmentLast; ++k) {
      PathSegmentRecord& s = gContourSegments[static_cast<size_t>(k)];
      if (Order(s) < 0) Reverse(s);
    }
  }
  renumber();
}

void AppendCurveSegments(int32_t first, int32_t last, int32_t& orderA, int32_t& orderB, int16_t atStartEnd,
                         int16_t backwards, int16_t& error) {
  if (error != 0) return;
  const int32_t n = last - first + 1;
  if (n > kMaxCurveRunRecords) return;
  std::vector<CurvePoint> control;
  control.reserve(static_cast<size_t>(n) + 1);
  int16_t kind = kElCurveInterpolation;
  if (!ReadCurveControlPoints(first, last, backwards != 0, control, nullptr, kind, error)) return;
  std::vector<CurvePoint> out;
  int32_t count = -1;
  BuildCurve(control, kind == kElCurveInterpolation, out, count);
  if (count < 0) return;
  WalkCurve(out, count, [&](CurvePoint from, CurvePoint to) {
    AppendSegment(1, atStartEnd != 0 ? ++orderA : --orderB, {from.x, from.y}, {to.x, to.y});
    return true;
  });
}

void WriteContourSegmentRecords(int16_t& error) {
  error = 0;
  if (gContourSegmentLast < 0) return;
  const auto header = [&](int16_t code) -> ProgramRecord* {
    AdvanceProgramRecordIndex(error);
    if (error != 0) return nullptr;
    ProgramRecord* rec = WriteLinkRecordAt(gProgramRecordIndex, code, error);
    if (rec == nullptr) return nullptr;
    rec->param1 = gLinkFeedCode;
    rec->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
    rec->feed = gLinkFeed;
    return rec;
  };
  const PathSegmentRecord& head = gContourSegments[0];
  if (head.kind == 1) {
    ProgramRecord* rec = header(kCmdLinear);
    if (rec == nullptr) return;
    rec->axisMask = kAxisX | kAxisY;
    rec->x = head.startX;
    rec->y = head.startY;
  }
  gLinkPosX = head.startX;
  gLinkPosY = head.startY;
  for (int32_t k = 0; k <= gContourSegmentLast; ++k) {
    const PathSegmentRecord& s = gContourSegments[static_cast<size_t>(k)];
    ProgramRecord* rec = header(s.kind == 1 ? int16_t{kCmdLinear} : s.kind);
    if (rec == nullptr) return;
    if (s.kind == 1) {
      rec->axisMask = kAxisX | kAxisY;
      rec->x = s.endX;
      rec->y = s.endY;
    } else {
      rec->x = s.startX;
      rec->y = s.startY;
      rec->z = s.centreX;
      rec->u = s.centreY;
      rec->value44 = s.endX;
      rec->value48 = s.endY;
    }
  }
  const PathSegmentRecord& tail = gContourSegments[static_cast<size_t>(gContourSegmentLast)];
  gChainPosX = tail.endX;
  gChainPosY = tail.endY;
}
