// Contour chains and the contour buffer. A refused append rolls the drawing
// back to the command's undo point, so a half-moved chain never stays.
#include "cam/geometry/contour_chain.h"

#include <array>

#include "cam/geometry/element_edit.h"
#include "cam/geometry/state.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/geometry/curve_points.h"
#include "core/geometry/slot_outline.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

constexpr int16_t kLayer9 = 9;

bool IsPolyRun(int16_t t) { return t == kElPolygon || t == kElFreehand; }
bool IsCurveRun(int16_t t) { return t == kElCurveInterpolation || t == kElCurveApproximation; }
bool IsChainRun(int16_t t) { return IsPolyRun(t) || IsCurveRun(t); }

// Exact equality, for points of one run or curve; joins between elements are judged by PointsMeet
// instead.
bool Same(CurvePoint a, CurvePoint b) { return a.x == b.x && a.y == b.y; }

// A store failure before a write: -1 when the seek refused to grow (it told
// the user), 34 when the store was full already (the command reports it).
void Fail(int16_t& error) {
  if (error == 0) error = kErrStoreNoRoom;
  RollBackToUndoPoint();
}

// On false the rollback has already happened, so callers return at once and touch no further
// records.
bool AppendOrFail(const ElementRecord& r, int16_t& error) {
  if (gElementStoreHasRoom == 0) {
    error = kErrStoreNoRoom;
    RollBackToUndoPoint();
    return false;
  }
  if (AppendElement(r, error)) return true;
  Fail(error);
  return false;
}

void MarkRange(int32_t first, int32_t last, int16_t state) {
  WalkPagedRecords(gElementStore, first, last, [&](ElementRecord& r, int32_t) {
    r.state = state;
    return WalkStep::kChanged;
  });
}

// A run met in a walk: its members, first point and last point.
struct RunInHand {
  // MarkContourChain uses the end points and indices and leaves members empty; BufferPass also
  // fills members, as it has to write them out.
  bool active = false;
  int16_t type = 0;
  int32_t first = 0, last = 0;
  CurvePoint f{}, l{};
  std::vector<std::array<int32_t, 4>> members;  // x1, y1, x2, y2
};

// False means the buffer is full. Nothing is rolled back here; FillContourBuffer does that once
// the error has come up to it.
bool WriteSegment(int16_t kind, CurvePoint s, CurvePoint c, CurvePoint e, int16_t& error) {
  if (gContourBufferCount >= kContourBufferCapacity) {
    error = kErrStoreNoRoom;
    return false;
  }
  // The vector grows 256 records beyond the count, so its size says nothing about how many
  // segments are valid; gContourBufferCount does.
  if (gContourBuffer.size() <= static_cast<size_t>(gContourBufferCount))
    gContourBuffer.resize(static_cast<size_t>(gContourBufferCount) + 256);
  PathSegmentRecord& r = gContourBuffer[static_cast<size_t>(gContourBufferCount++)];
  r.kind = kind;
  r.startX = s.x, r.startY = s.y;
  r.centreX = c.x, r.centreY = c.y;
  r.endX = e.x, r.endY = e.y;
  return true;
}

// One pass of the buffer fill over the marked copies from count0 on. first:
// only the first element written counts (own: whatever meets, in its own
// direction). Returns whether it wrote anything.
bool BufferPass(int32_t count0, CurvePoint& cur, bool first, bool own, bool rectangles, int16_t& error) {
  bool wrote = false;
  int32_t from = count0;
  while (from < gElementCount && error == 0) {
    RunInHand run;
    // A run is judged only after the walk has passed its members, so their marks are cleared by
    // MarkRange afterwards.
    std::vector<int32_t> written;  // runs whose states go to 0 after the walk
    int32_t curveFirst = 0, curveLast = 0;
    int16_t curveReverse = 0;
    bool stopAll = false;
    auto finishRun = [&]() -> bool {  // true: written
      run.active = false;
      // The run is taken forwards when its first point meets cur, or unconditionally with own, and
      // backwards when its last point does. Otherwise it keeps its mark and a later pass tries it
      // again.
      const bool fwd = own || PointsMeet(run.f, cur);
      const bool back = !fwd && PointsMeet(run.l, cur);
      if (!fwd && !back) return false;
      // Curves are only noted here. Flattening walks the store itself, so it waits until this walk
      // has stopped, and CollectContourSegments then moves cur.
      if (IsCurveRun(run.type)) {
        curveFirst = run.first, curveLast = run.last, curveReverse = back ? -1 : 0;
        return true;
      }
      if (fwd) {
        for (const auto& m : run.members)
          if (!WriteSegment(kSegLine, {m[0], m[1]}, {}, {m[2], m[3]}, error)) return true;
      } else {
        // Backwards means both the order of the members and their ends are swapped: A-B, B-C
        // entered at C is written as C-B, B-A.
        for (auto it = run.members.rbegin(); it != run.members.rend(); ++it)
          if (!WriteSegment(kSegLine, {(*it)[2], (*it)[3]}, {}, {(*it)[0], (*it)[1]}, error)) return true;
      }
      cur = fwd ? run.l : run.f;
      for (int32_t k = run.first; k <= run.last; ++k) written.push_back(k);
      return true;
    };
    const WalkResult walk =
        WalkPagedRecords(gElementStore, from, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
          if (run.active) {
            // Only a record that does not continue the run shows that it is complete. Unless the
            // walk stops, that record is then examined itself below.
            if (r.type == run.type && r.runSeq >= 2) {
              run.members.push_back({r.x1, r.y1, r.x2, r.y2});
              run.last = i;
              run.l = {r.x2, r.y2};
              return WalkStep::kNext;
            }
            if (finishRun()) {
              wrote = true;
              // curveFirst doubles as a flag: elements are walked from index 1, so 0 means no
              // curve is waiting.
              if (curveFirst != 0 || first || error != 0) return WalkStep::kStop;
            }
          }
          if (r.state != -1) return WalkStep::kNext;
          const CurvePoint p1{r.x1, r.y1}, p2{r.x2, r.y2};
          bool done = false;
          if (r.type == kElLine) {
            if (own || PointsMeet(p1, cur)) done = WriteSegment(kSegLine, p1, {}, p2, error), cur = p2;
            else if (PointsMeet(p2, cur)) done = WriteSegment(kSegLine, p2, {}, p1, error), cur = p1;
          } else if (r.type == kElArc) {
            const CurvePoint a2 = ArcEndPoint(r);
            // An arc element runs clockwise from p1 about the centre p2. Entered at its far end it
            // keeps the centre but swaps the ends and becomes a counterclockwise segment.
            if (own || PointsMeet(p1, cur)) done = WriteSegment(kSegArcCw, p1, p2, a2, error), cur = a2;
            else if (PointsMeet(a2, cur)) done = WriteSegment(kSegArcCcw, a2, p2, p1, error), cur = p1;
          } else if (r.type == kElRectangle && rectangles && own) {
            std::array<int32_t, 4> xs{}, ys{};
            ComputeSlotOutline(r, xs, ys);
            // The modulo closes the outline: corners 0-1, 1-2, 2-3, 3-0, which brings cur back to
            // corner 0.
            for (size_t k = 0; k < 4 && error == 0; ++k)
              WriteSegment(kSegLine, {xs[k], ys[k]}, {}, {xs[(k + 1) % 4], ys[(k + 1) % 4]}, error);
            done = true;
            cur = {xs[0], ys[0]};
          } else if (IsChainRun(r.type) && r.runSeq == 1) {
            run = RunInHand{true, r.type, i, i, p1, p2, {{r.x1, r.y1, r.x2, r.y2}}};
            return WalkStep::kNext;
          }
          // A failed write falls through as well, so that the error stops the walk below.
          if (!done && error == 0) return WalkStep::kNext;
          wrote = true;
          r.state = 0;
          return (first || error != 0) ? WalkStep::kChangedStop : WalkStep::kChanged;
        });
    if (walk.failed) error = -1;
    // A run that reaches the last element has no following record to complete it, so it is judged
    // here when the walk ran to its end.
    if (walk.stoppedAt == 0 && run.active && error == 0 && finishRun()) wrote = true;
    for (const int32_t k : written) MarkRange(k, k, 0);
    if (curveFirst != 0 && error == 0) {
      const int32_t next = curveLast + 1;
      CollectContourSegments(curveFirst, curveLast, cur.x, cur.y, curveReverse, error);
      if (first) stopAll = true;
      // The walk stopped on the record after the curve without examining it, so the next round
      // starts there.
      from = next;
    } else {
      stopAll = true;
    }
    if (stopAll || (first && wrote)) break;
  }
  return wrote;
}

}  // namespace

// Grows the chain from the picked element at both ends. Each attached element moves s or e to its
// own far end: with e at (100,0), a line from (200,0) to (100,0) moves e to (200,0). With a
// rectangle s and e stay as passed in.
bool MarkContourChain(int32_t picked, CurvePoint& s, CurvePoint& e, bool& closed, bool acceptRectangles,
                      int16_t& error) {
  closed = false;
  ElementRecord* p = SeekElement(picked, error);
  if (p == nullptr) return false;
  // Copied by value, because the store is walked and sought again before the type and layer are
  // last read.
  const ElementRecord r = *p;
  const int32_t count0 = gElementCount;
  if (r.type == kElLine) {
    s = {r.x1, r.y1}, e = {r.x2, r.y2};
    MarkRange(picked, picked, -1);
  } else if (r.type == kElArc) {
    s = {r.x1, r.y1}, e = ArcEndPoint(r);
    MarkRange(picked, picked, -1);
  } else if (IsChainRun(r.type)) {
    int32_t first = 0, last = 0;
    // Picking one member takes the whole run, so the ends come from its first and last record.
    GetElementRunRange(picked, first, last, error);
    if (error != 0) return false;
    MarkRange(first, last, -1);
    const ElementRecord* f = SeekElement(first, error);
    if (f == nullptr) return false;
    s = {f->x1, f->y1};
    const ElementRecord* l = SeekElement(last, error);
    if (l == nullptr) return false;
    e = {l->x2, l->y2};
    // A run that ends exactly where it began is a complete chain, and the search below is skipped.
    closed = Same(s, e);
  } else if (r.type == kElRectangle && acceptRectangles) {
    MarkRange(picked, picked, -1);
    closed = true;
    return true;
  } else {
    return false;
  }
  const int16_t layer = r.layer;
  bool added = true;
  // One walk is not enough: an element already passed may touch an end that moved later in the
  // same walk. The search ends when the chain closes or a whole walk adds nothing.
  while (!closed && added) {
    added = false;
    RunInHand run;
    // The members lie behind the walk when their run is judged, so they are marked once it is
    // over.
    std::vector<std::pair<int32_t, int32_t>> attachedRuns;
    auto testRun = [&]() {
      run.active = false;
      bool attached = true;
      if (PointsMeet(run.f, e)) e = run.l;
      else if (PointsMeet(run.f, s)) s = run.l;
      else if (PointsMeet(run.l, e)) e = run.f;
      else if (PointsMeet(run.l, s)) s = run.f;
      else attached = false;
      if (attached) {
        attachedRuns.emplace_back(run.first, run.last);
        added = true;
      }
      if (PointsMeet(s, e)) closed = true;
    };
    const WalkResult walk = WalkPagedRecords(gElementStore, 1, count0 - 1, [&](ElementRecord& o, int32_t i) {
      if (run.active) {
        if (o.type == run.type && o.runSeq >= 2) {
          run.last = i;
          run.l = {o.x2, o.y2};
          return WalkStep::kNext;
        }
        testRun();
        if (closed) return WalkStep::kStop;
      }
      // Marked elements are already in the chain; testing them again would let the chain turn back
      // on itself.
      if (o.deleted != kElementPresent || o.layer != layer || o.state == -1) return WalkStep::kNext;
      CurvePoint a{o.x1, o.y1}, b{o.x2, o.y2};
      if (o.type == kElArc) b = ArcEndPoint(o);
      else if (IsChainRun(o.type)) {
        // Only the member with runSeq 1 opens a run. Later members whose first was passed over are
        // skipped, not treated as separate lines.
        if (o.runSeq == 1) run = RunInHand{true, o.type, i, i, a, b, {}};
        return WalkStep::kNext;
      } else if (o.type != kElLine) {
        return WalkStep::kNext;
      }
      bool attached = true;
      if (PointsMeet(a, e)) e = b;
      else if (PointsMeet(b, e)) e = a;
      else if (PointsMeet(a, s)) s = b;
      else if (PointsMeet(b, s)) s = a;
      else attached = false;
      if (attached) {
        o.state = -1;
        added = true;
      }
      if (PointsMeet(s, e)) closed = true;
      const bool stop = closed;
      if (attached) return stop ? WalkStep::kChangedStop : WalkStep::kChanged;
      return stop ? WalkStep::kStop : WalkStep::kNext;
    });
    // The result stays true here and the failure shows in error alone, so a caller has to test
    // both.
    if (walk.failed) {
      error = -1;
      return true;
    }
    // As in the buffer fill, a run at the end of the walk has not been judged yet.
    if (run.active && !closed) testRun();
    for (const auto& [first, last] : attachedRuns) MarkRange(first, last, -1);
  }
  return true;
}

int16_t SplitCompoundRunIntoElements(int32_t& index, int32_t bound, int16_t& error) {
  const ElementRecord* r = SeekElement(index, error);
  if (r == nullptr) return error;
  // groupSeq counts from 1 within a group: index 12 with groupSeq 3 gives start 10.
  const int32_t start = index - r->groupSeq + 1;
  int32_t end = index;
  // The group goes on while groupSeq is 2 or more; a plain element (0) or the start of the next
  // group (1) ends it.
  WalkPagedRecords(gElementStore, index + 1, bound, [&](ElementRecord& o, int32_t i) {
    if (o.groupSeq < 2) return WalkStep::kStop;
    end = i;
    return WalkStep::kNext;
  });
  for (int32_t i = start; i <= end; ++i) {
    if (gElementStoreHasRoom == 0) {
      error = kErrStoreNoRoom;
      RollBackToUndoPoint();
      return error;
    }
    ElementRecord* old = SeekElement(i, error);
    if (old == nullptr) {
      Fail(error);
      return error;
    }
    // Taken before the old record is changed, so the copy still carries the mark that is tested
    // below and by which BufferPass finds it.
    ElementRecord copy = *old;
    old->deleted = kElementDeletedUndoable;
    old->state = 0;
    gElementStore.MarkCurrentBlockChanged();
    ++gDeletedElementCount;
    // Only members of the chain change layer and colour. The rest of the group becomes plain
    // elements on their own layer, without a mark, and so stays out of the buffer.
    if (copy.state == -1) {
      copy.layer = kLayer9;
      copy.color = gLayerColors[kLayer9];
    }
    copy.deleted = kElementPresent;
    copy.groupSeq = 0;
    if (!AppendOrFail(copy, error)) return error;
  }
  // Tells the caller how far the group reached, so that it can pass over the members already
  // replaced.
  index = end;
  return error;
}

void MoveChainToLayer9(int32_t count0, int16_t& error) {
  std::vector<int32_t> marked;
  // The indices are gathered first because the loop below appends to the store and clears marks.
  // The bound count0 - 1 keeps new copies out.
  WalkPagedRecords(gElementStore, 1, count0 - 1, [&](ElementRecord& r, int32_t i) {
    if (r.state == -1) marked.push_back(i);
    return WalkStep::kNext;
  });
  int32_t skipTo = 0;
  for (int32_t i : marked) {
    if (error != 0) return;
    // A split replaces the whole group at once. With a group at 10 to 14 and 11 and 13 marked, the
    // split at 11 sets skipTo to 14 and 13 is passed over; otherwise it would be copied twice.
    if (i <= skipTo) continue;
    ElementRecord* old = SeekElement(i, error);
    if (old == nullptr) {
      Fail(error);
      return;
    }
    // Copied before the old record loses its mark, so the element appended on layer 9 is still
    // marked for the buffer fill.
    gCurrentElement = *old;
    if (old->groupSeq != 0) {
      SplitCompoundRunIntoElements(i, count0 - 1, error);
      skipTo = i;
      continue;
    }
    if (gElementStoreHasRoom == 0) {
      error = kErrStoreNoRoom;
      RollBackToUndoPoint();
      return;
    }
    old->deleted = kElementDeletedUndoable;
    old->state = 0;
    gElementStore.MarkCurrentBlockChanged();
    ++gDeletedElementCount;
    gCurrentElement.layer = kLayer9;
    gCurrentElement.color = gLayerColors[kLayer9];
    gCurrentElement.deleted = kElementPresent;
    if (!AppendOrFail(gCurrentElement, error)) return;
  }
}

void FillContourBuffer(int32_t count0, CurvePoint s, CurvePoint e, bool closed, bool acceptRectangles,
                       int16_t& error) {
  (void)e;
  gContourBufferCount = 0;
  CurvePoint cur = s;
  // The first pass writes a single element to fix start and direction. A closed chain has no end
  // to start from, so it takes the first marked copy in its own direction. If nothing is written
  // the buffer stays empty.
  if (!BufferPass(count0, cur, true, closed, acceptRectangles, error) || error != 0) {
    if (error != 0) RollBackToUndoPoint();
    return;
  }
  // Passes repeat because store order need not be chain order. With copies C-D, A-B, B-C and start
  // A, the first pass writes A-B, the next B-C, the next C-D, and one more finds nothing and ends
  // the loop.
  while (error == 0 && BufferPass(count0, cur, false, false, false, error)) {
  }
  if (error != 0) RollBackToUndoPoint();
}

bool TakeChainAsList(int32_t picked, bool acceptRectangles, bool onlyClosed, int32_t maxLast,
                     std::vector<PathSegmentRecord>& list, int32_t& last, int16_t& error) {
  // Fixed before anything is appended: originals lie below count0, their copies from count0 on.
  // The later steps rely on this border.
  const int32_t count0 = gElementCount;
  CurvePoint s{}, e{};
  bool closed = false;
  if (!MarkContourChain(picked, s, e, closed, acceptRectangles, error) || error != 0) return false;
  if (onlyClosed && !closed) return false;
  MoveChainToLayer9(count0, error);
  if (error == 0) FillContourBuffer(count0, s, e, closed, acceptRectangles, error);
  if (error != 0) return false;
  ReadContourBuffer(list, last);
  if (last > maxLast) {
    error = kErrStoreNoRoom;
    RollBackToUndoPoint();
  }
  // An empty buffer gives last = -1, which returns false without an error.
  return error == 0 && last >= 0;
}

void ReadContourBuffer(std::vector<PathSegmentRecord>& list, int32_t& last) {
  const size_t n = static_cast<size_t>(gContourBufferCount);
  list.assign(n + 1, {});
  for (size_t i = 0; i < n; ++i) {
    list[i] = gContourBuffer[i];
    // WriteSegment does not set contourNo and buffer records are reused, so an old number could
    // otherwise come along.
    list[i].contourNo = 0;
  }
  last = gContourBufferCount - 1;
}

void CollectContourSegments(int32_t& first, int32_t& last, int32_t& endX, int32_t& endY, int16_t& reverse,
                            int16_t& error) {
  if (error != 0) return;
  const int32_t n = last - first + 1;
  if (n > 32000 || n < 1) return;
  std::vector<std::array<int32_t, 4>> members;
  int16_t type = 0;
  members.reserve(static_cast<size_t>(n));
  WalkPagedRecords(gElementStore, first, last, [&](ElementRecord& r, int32_t) {
    members.push_back({r.x1, r.y1, r.x2, r.y2});
    type = r.type;
    r.state = 0;
    return WalkStep::kChanged;
  });
  if (members.size() != static_cast<size_t>(n)) return;
  std::vector<CurvePoint> control;
  control.reserve(members.size() + 1);
  // n members give n + 1 control points. A-B, B-C gives A, B, C forwards, and C, B, A when the run
  // is entered from its end.
  if (reverse == 0) {
    for (const auto& m : members) control.push_back({m[0], m[1]});
    control.push_back({members.back()[2], members.back()[3]});
  } else {
    for (auto it = members.rbegin(); it != members.rend(); ++it) control.push_back({(*it)[2], (*it)[3]});
    control.push_back({members.front()[0], members.front()[1]});
  }
  endX = control.back().x;
  endY = control.back().y;
  const int16_t m = CountCurvePoints(control);
  if (m <= 0) return;
  // Room for points 0 to 2m: m = 10 gives 21 points, with 20 as the last index.
  std::vector<CurvePoint> curve(static_cast<size_t>(2 * m + 1));
  int16_t count = static_cast<int16_t>(2 * m);
  if (type == kElCurveInterpolation) Curves().ComputeInterpolationCurve(control, curve, count);
  else Curves().ComputeApproximationCurve(control, curve, count);
  CurvePoint from = curve[0];
  for (int16_t k = 1; k <= count && static_cast<size_t>(k) < curve.size(); ++k) {
    const CurvePoint p = curve[static_cast<size_t>(k)];
    // Repeated points are dropped so that no segment of zero length enters the buffer; from stays
    // at the last point written.
    if (Same(p, curve[static_cast<size_t>(k - 1)])) continue;
    if (!WriteSegment(kSegLine, from, {}, p, error)) return;
    from = p;
  }
}

void AppendSegmentsAsElements(const std::vector<PathSegmentRecord>& list, int32_t last, int16_t layer,
                              int32_t colour, bool numbered, int16_t& error) {
  if (numbered) gPartCounter = 0;
  for (int32_t i = 0; i <= last && i < static_cast<int32_t>(list.size()); ++i) {
    const PathSegmentRecord& s = list[static_cast<size_t>(i)];
    // Other kinds produce no element and use up no part number, so a group's numbers stay
    // consecutive.
    if (s.kind < kSegLine || s.kind > kSegArcCcw) continue;
    gCurrentElement = ElementRecord{};
    ElementRecord& c = gCurrentElement;
    c.type = s.kind == kSegLine ? kElLine : kElArc;
    c.layer = layer;
    c.color = colour;
    if (s.kind == kSegLine) {
      c.x1 = s.startX, c.y1 = s.startY, c.x2 = s.endX, c.y2 = s.endY;
    } else {
      // Arc elements run clockwise, so a counterclockwise segment is stored from its end back to
      // its start. The geometry is the same, and both angles follow the swapped points.
      const bool own = s.kind == kSegArcCw;
      const int32_t fx = own ? s.startX : s.endX, fy = own ? s.startY : s.endY;
      const int32_t tx = own ? s.endX : s.startX, ty = own ? s.endY : s.startY;
      c.x1 = fx, c.y1 = fy, c.x2 = s.centreX, c.y2 = s.centreY;
      c.angle1 = CalcVectorAngle(fx - s.centreX, fy - s.centreY);
      c.angle2 = CalcVectorAngle(tx - s.centreX, ty - s.centreY);
    }
    c.lineWidth = 1;
    c.linePattern = -1;
    c.section = gCurrentSection;
    c.viewCode = gSectionViewState;
    c.visible = -1;
    if (numbered) c.groupSeq = ++gPartCounter;
    // A failure here has rolled the drawing back, so elements appended earlier in this loop do not
    // remain either.
    if (!AppendOrFail(c, error)) return;
  }
}
