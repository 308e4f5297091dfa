// The contour at a pick of the section window collected, walked, worked on
// and appended again.
#include "model3d/section/commands/section_contours.h"

#include <cstddef>
#include <vector>

#include "cam/geometry/contour_chain.h"
#include "cam/geometry/element_edit.h"
#include "cam/geometry/fillet.h"
#include "cam/geometry/state.h"
#include "cam/linker/state.h"
#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/path_segment.h"
#include "cam/toolpaths/state.h"
#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/records/element_record.h"
#include "core/records/path_segment_record.h"
#include "core/services/error_report.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_functions.h"
#include "startup/state.h"

namespace {

constexpr int16_t kErrFull = 34;
constexpr int32_t kBufferCapacity = 32000;

bool Meet(int32_t ax, int32_t ay, int32_t bx, int32_t by) { return PointsMeet(ax, ay, bx, by); }

bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand;
}
bool IsCurve(int16_t t) { return t == kElCurveInterpolation || t == kElCurveApproximation; }

int32_t LayerColour(int16_t layer) {
  return layer >= 0 && static_cast<size_t>(layer) < gLayerColors.size() ? gLayerColors[static_cast<size_t>(layer)]
                                                                        : 0;
}

struct Point {
  int32_t x = 0, y = 0;
};

Point ArcEnd(const ElementRecord& r) {
  const CurvePoint p = ArcEndPoint(r);
  return {p.x, p.y};
}

// One run's ends: the first record's first point and the last one's second.
struct RunEnds {
  int32_t first = 0, last = 0;
  Point start, end;
};
bool ReadRun(int32_t index, RunEnds& out, int16_t& error) {
  GetElementRunRange(index, out.first, out.last, error);
  if (error != 0) return false;
  const ElementRecord* a = SeekElement(out.first, error);
  if (a == nullptr) return false;
  out.start = {a->x1, a->y1};
  const ElementRecord* b = SeekElement(out.last, error);
  if (b == nullptr) return false;
  out.end = {b->x2, b->y2};
  return true;
}

void SetStates(int32_t first, int32_t last, int16_t state) {
  for (int32_t i = first; i <= last; ++i) {
    int16_t error = 0;
    ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) return;
    r->state = state;
    gElementStore.MarkCurrentBlockChanged();
  }
}

// The chain being built: its segments and where it ends.
class Chain {
 public:
  std::vector<PathSegmentRecord> segs;
  Point end;
  int16_t error = 0;

  bool Push(int16_t kind, Point s, Point e, Point c = {}) {
    if (static_cast<int32_t>(segs.size()) >= kBufferCapacity) {
      error = kErrFull;
      return false;
    }
    segs.push_back(MakePathSegment(kind, s.x, s.y, e.x, e.y, c.x, c.y));
    end = e;
    return true;
  }
  // A curve run flattened forwards or from its end through the geometry's
  // scratch list.
  void PushCurve(int32_t first, int32_t last, bool reverse) {
    gContourBufferCount = 0;
    int32_t ex = 0, ey = 0;
    int16_t rev = reverse ? int16_t{-1} : int16_t{0};
    CollectContourSegments(first, last, ex, ey, rev, error);
    for (int32_t k = 0; k < gContourBufferCount && error == 0; ++k) {
      const PathSegmentRecord& s = gContourBuffer[static_cast<size_t>(k)];
      Push(s.kind, {s.startX, s.startY}, {s.endX, s.endY}, {s.centreX, s.centreY});
    }
    gContourBufferCount = 0;
    end = {ex, ey};
  }
};

// Writes the element at i into the chain, forwards or from its far end; the
// run's records, or the whole curve, for a run.
void WriteElement(Chain& chain, const ElementRecord& r, int32_t i, bool reverse, const RunEnds* run) {
  switch (r.type) {
    case kElLine:
      if (!reverse) chain.Push(kSegLine, {r.x1, r.y1}, {r.x2, r.y2});
      else chain.Push(kSegLine, {r.x2, r.y2}, {r.x1, r.y1});
      SetStates(i, i, 0);
      break;
    case kElArc:
      if (!reverse) chain.Push(kSegArcCw, {r.x1, r.y1}, ArcEnd(r), {r.x2, r.y2});
      else chain.Push(kSegArcCcw, ArcEnd(r), {r.x1, r.y1}, {r.x2, r.y2});
      SetStates(i, i, 0);
      break;
    case kElRectangle: {
      const Point c[4] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}};
      for (int k = 0; k < 4; ++k) chain.Push(kSegLine, c[k], c[(k + 1) % 4]);
      SetStates(i, i, 0);
      break;
    }
    default: {
      if (run == nullptr) break;
      if (IsCurve(r.type)) {
        chain.PushCurve(run->first, run->last, reverse);
      } else {
        std::vector<ElementRecord> members;
        for (int32_t j = run->first; j <= run->last; ++j) {
          int16_t error = 0;
          const ElementRecord* m = SeekElement(j, error);
          if (m == nullptr) {
            chain.error = error;
            return;
          }
          members.push_back(*m);
        }
        if (!reverse)
          for (const ElementRecord& m : members) chain.Push(kSegLine, {m.x1, m.y1}, {m.x2, m.y2});
        else
          for (auto it = members.rbegin(); it != members.rend(); ++it)
            chain.Push(kSegLine, {it->x2, it->y2}, {it->x1, it->y1});
      }
      SetStates(run->first, run->last, 0);
      break;
    }
  }
}

enum class Kind : uint8_t { kRound, kChamfer, kThin };

// The contour being collected: the picked element's layer and zone, the
// work to do, and the open ends of what is collected so far.
struct Collection {
  Kind kind = Kind::kRound;
  bool thin = false;
  int16_t layer = 0;
  int32_t zone = 0;
  Point s, e;
  bool closed = false;
};

// The picked element starts the collection (state -1); false when it
// cannot start one (a rectangle to reduce, a type that is no contour).
bool StartCollection(Collection& c, const ElementRecord& p, int32_t picked, int16_t& error) {
  switch (p.type) {
    case kElLine:
      c.s = {p.x1, p.y1};
      c.e = {p.x2, p.y2};
      SetStates(picked, picked, -1);
      return true;
    case kElArc:
      c.s = {p.x1, p.y1};
      c.e = ArcEnd(p);
      SetStates(picked, picked, -1);
      return true;
    case kElRectangle:
      if (c.thin) return false;
      SetStates(picked, picked, -1);
      c.closed = true;
      return true;
    default: {
      RunEnds run;
      if (!IsRunType(p.type) || !ReadRun(picked, run, error)) return false;
      SetStates(run.first, run.last, -1);
      c.s = run.start;
      c.e = run.end;
      c.closed = c.s.x == c.e.x && c.s.y == c.e.y;
      return true;
    }
  }
}

// Whether element r may join the contour: its zone, section, layer, state,
// and for the reduction no group, else no section of its own.
bool MayJoin(const Collection& c, const ElementRecord& r) {
  const bool passes = c.thin ? r.groupSeq == 0 : r.section == -1;
  return passes && r.zoneId == c.zone && r.zoneSection == gSurfSchnittSection && r.layer == c.layer &&
         r.deleted == kElementPresent && r.state == 0;
}

// Passes over elements 1 .. n - 1 until the contour closes or a pass takes
// nothing; each element that meets an open end joins it (state -1).
void CollectContour(Collection& c, int32_t n, int16_t& error) {
  bool took = true;
  while (!c.closed && took && error == 0) {
    took = false;
    for (int32_t i = 1; i < n && !c.closed && error == 0; ++i) {
      const ElementRecord* found = SeekElement(i, error);
      if (found == nullptr) break;
      const ElementRecord r = *found;
      if (!MayJoin(c, r)) continue;
      if (r.type == kElLine || r.type == kElArc) {
        const Point a{r.x1, r.y1};
        const Point b = r.type == kElLine ? Point{r.x2, r.y2} : ArcEnd(r);
        if (Meet(a.x, a.y, c.e.x, c.e.y)) c.e = b;
        else if (Meet(b.x, b.y, c.e.x, c.e.y)) c.e = a;
        else if (Meet(a.x, a.y, c.s.x, c.s.y)) c.s = b;
        else if (Meet(b.x, b.y, c.s.x, c.s.y)) c.s = a;
        else continue;
        SetStates(i, i, -1);
        took = true;
      } else if (IsRunType(r.type) && r.runSeq == 1) {
        RunEnds cr;
        if (!ReadRun(i, cr, error)) break;
        bool hit = true;
        if (Meet(cr.start.x, cr.start.y, c.e.x, c.e.y)) c.e = cr.end;
        else if (Meet(cr.start.x, cr.start.y, c.s.x, c.s.y)) c.s = cr.end;
        else if (Meet(cr.end.x, cr.end.y, c.e.x, c.e.y)) c.e = cr.start;
        else if (Meet(cr.end.x, cr.end.y, c.s.x, c.s.y)) c.s = cr.start;
        else hit = false;
        if (hit) {
          SetStates(cr.first, cr.last, -1);
          took = true;
        }
        i = cr.last;
      } else {
        continue;
      }
      if (Meet(c.s.x, c.s.y, c.e.x, c.e.y)) c.closed = true;
    }
  }
}

// The collected elements leave the drawing: as layer-9 copies for rounding
// and chamfering, for good (undoable) for the reduction. walkFirst and
// walkLast get the elements the contour is walked over.
void TakeOutCollected(const Collection& c, int32_t n, int32_t& walkFirst, int32_t& walkLast, int16_t& error) {
  walkFirst = 1;
  walkLast = n - 1;
  if (c.thin) {
    for (int32_t i = 1; i < n && error == 0; ++i) {
      ElementRecord* r = SeekElement(i, error);
      if (r == nullptr) break;
      if (r->state != 0) MarkElementDeleted(*r);
    }
    return;
  }
  walkFirst = gElementCount;
  for (int32_t i = 1; i < n && error == 0; ++i) {
    ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) break;
    if (r->state == 0) continue;
    if (gElementStoreHasRoom == 0) {
      error = kErrFull;
      break;
    }
    ElementRecord copy = *r;
    MarkElementDeleted(*r);
    r->state = 0;
    gElementStore.MarkCurrentBlockChanged();
    copy.layer = 9;
    copy.color = LayerColour(9);
    copy.deleted = kElementPresent;
    copy.state = -1;
    if (!AppendElement(copy, error)) break;
  }
  walkLast = gElementCount - 1;
}

// The collected elements of walkFirst .. walkLast as one chain of
// segments: the first one seeds it, then passes add each element that meets
// the chain's end, forwards or from its far end, until a pass adds nothing.
void WalkCollected(Chain& chain, int32_t walkFirst, int32_t walkLast, int16_t& error) {
  auto readAt = [&](int32_t i, ElementRecord& out) {
    const ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) return false;
    out = *r;
    return true;
  };
  bool seeded = false;
  for (int32_t i = walkFirst; i <= walkLast && error == 0 && !seeded; ++i) {
    ElementRecord r;
    if (!readAt(i, r)) break;
    if (r.state == 0) continue;
    RunEnds cr;
    const bool isRun = IsRunType(r.type);
    if (isRun && !ReadRun(i, cr, error)) break;
    WriteElement(chain, r, i, false, isRun ? &cr : nullptr);
    seeded = true;
  }
  bool wrote = seeded;
  while (wrote && error == 0 && chain.error == 0) {
    wrote = false;
    for (int32_t i = walkFirst; i <= walkLast && error == 0 && chain.error == 0; ++i) {
      ElementRecord r;
      if (!readAt(i, r)) break;
      if (r.state == 0) continue;
      const Point w = chain.end;
      if (r.type == kElLine || r.type == kElArc) {
        const Point b = r.type == kElLine ? Point{r.x2, r.y2} : ArcEnd(r);
        if (Meet(r.x1, r.y1, w.x, w.y)) WriteElement(chain, r, i, false, nullptr);
        else if (Meet(b.x, b.y, w.x, w.y)) WriteElement(chain, r, i, true, nullptr);
        else continue;
        wrote = true;
      } else if (IsRunType(r.type) && r.runSeq == 1) {
        RunEnds cr;
        if (!ReadRun(i, cr, error)) break;
        if (Meet(cr.start.x, cr.start.y, w.x, w.y)) {
          WriteElement(chain, r, i, false, &cr);
          wrote = true;
        } else if (Meet(cr.end.x, cr.end.y, w.x, w.y)) {
          WriteElement(chain, r, i, true, &cr);
          wrote = true;
        }
        i = cr.last;
      }
    }
  }
}

// The work on the chain's segments 0 .. last: the reduction through the
// contour library (at scale 1 with the path-correction tool), or rounding
// or chamfering every corner. False when nothing is to be appended.
bool WorkOnChain(Kind kind, std::vector<PathSegmentRecord>& list, int32_t& last, int16_t& error) {
  if (kind != Kind::kThin) {
    int16_t filletError = 0;
    FilletBetweenElements(list, last, kind == Kind::kRound ? int16_t{-1} : int16_t{0},
                          kind == Kind::kRound ? gFilletRadius : gChamferLength, filletError);
    return true;
  }
  const float scale = gDrawingScale;
  const int32_t toolRadius = gLinkToolRadius;
  gDrawingScale = 1.0f;
  gLinkToolRadius = gBahnKorrToolRadius;
  int16_t last16 = static_cast<int16_t>(last);
  int16_t libError = 0;
  ReducePointsViaContourLib(list, 0, last16, gThinningParams, libError);
  last = last16;
  gDrawingScale = scale;
  gLinkToolRadius = toolRadius;
  if (libError == 0) return true;
  error = libError;
  // The collected elements went: the drawing has changed.
  gDrawingModified = -1;
  return false;
}

// The segments 0 .. last as lines and arcs of the picked element's layer,
// zone and section.
void AppendChain(const Collection& c, const std::vector<PathSegmentRecord>& list, int32_t last, int16_t& error) {
  for (int32_t k = 0; k <= last && k < static_cast<int32_t>(list.size()); ++k) {
    const PathSegmentRecord& sg = list[static_cast<size_t>(k)];
    if (sg.kind < kSegLine || sg.kind > kSegArcCcw) continue;
    ElementRecord r{};
    r.layer = c.layer;
    r.color = LayerColour(c.layer);
    r.lineWidth = 1;
    r.linePattern = -1;
    r.section = -1;
    r.zoneId = c.zone;
    r.zoneSection = gSurfSchnittSection;
    r.viewCode = gSectionState1;
    r.viewFlag = gSectionState2;
    r.visible = -1;
    if (sg.kind == kSegLine) {
      r.type = kElLine;
      r.x1 = sg.startX, r.y1 = sg.startY, r.x2 = sg.endX, r.y2 = sg.endY;
    } else {
      r.type = kElArc;
      r.x2 = sg.centreX, r.y2 = sg.centreY;
      const bool own = sg.kind == kSegArcCw;
      r.x1 = own ? sg.startX : sg.endX;
      r.y1 = own ? sg.startY : sg.endY;
      const int32_t ex = own ? sg.endX : sg.startX, ey = own ? sg.endY : sg.startY;
      r.angle1 = CalcVectorAngle(r.x1 - r.x2, r.y1 - r.y2);
      r.angle2 = CalcVectorAngle(ex - r.x2, ey - r.y2);
    }
    if (gElementStoreHasRoom == 0) {
      error = kErrFull;
      return;
    }
    int16_t appendError = 0;
    if (!AppendElement(r, appendError)) {
      error = kErrFull;
      return;
    }
  }
}

// The contour at the pick collected, taken out of the drawing, walked into
// segments, worked on and appended again.
void WorkOnContour(Collection& c, int32_t picked, const ElementRecord& p, int16_t& error) {
  if (!StartCollection(c, p, picked, error)) return;
  const int32_t n = gElementCount;
  CollectContour(c, n, error);
  int32_t walkFirst = 1, walkLast = n - 1;
  TakeOutCollected(c, n, walkFirst, walkLast, error);
  Chain chain;
  WalkCollected(chain, walkFirst, walkLast, error);
  if (error == 0) error = chain.error;
  if (error != 0 || chain.segs.empty()) return;
  std::vector<PathSegmentRecord> list = chain.segs;
  int32_t last = static_cast<int32_t>(list.size()) - 1;
  if (WorkOnChain(c.kind, list, last, error)) AppendChain(c, list, last, error);
}

void Run(SurfSchnittHost& host, Kind kind, int32_t& picked, int16_t& error) {
  host.SetBusy(true);
  const int16_t savedFlags = gSurfSchnittPickFlags;
  host.SetHoverTimer(false);
  gSurfSchnittPickFlags = 0;
  auto finish = [&] {
    gSurfSchnittPickFlags = savedFlags;
    if ((savedFlags & 1) != 0) host.SetHoverTimer(true);
    host.SetBusy(false);
  };
  ResetAllElementStates();
  ElementRecord p;
  {
    const ElementRecord* r = SeekElement(picked, error);
    if (r == nullptr || picked < 1) {
      finish();
      return;
    }
    p = *r;
  }
  host.SetPrompt(LoadResText(texts::kPleaseWait));
  Collection c;
  c.kind = kind;
  c.thin = kind == Kind::kThin;
  c.layer = p.layer;
  c.zone = gCurrentZoneElement.zoneId;
  // The reduction works on the contour layers only.
  if (!c.thin || c.layer < 9) {
    SetUndoPoint();
    gUndoKind = kUndoDeletedAndAppended;
    WorkOnContour(c, picked, p, error);
    picked = 0;
    RedrawSurfSchnittView(host);
  }
  ResetAllElementStates();
  if (error > 0) ReportControllerError(error);
  host.SetPrompt(LoadResText(texts::kPickPart));
  finish();
}

}  // namespace

void FilletSurfSchnittContour(SurfSchnittHost& host, int32_t& picked, int16_t& error) {
  Run(host, ActiveSurfSchnittFunction() == kCmdRound ? Kind::kRound : Kind::kChamfer, picked, error);
}

void ThinSurfSchnittContour(SurfSchnittHost& host, int32_t& picked, int16_t& error) {
  Run(host, Kind::kThin, picked, error);
}
