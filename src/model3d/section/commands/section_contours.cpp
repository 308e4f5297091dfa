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
  const int16_t layer = p.layer;
  const int32_t zone = gCurrentZoneElement.zoneId;
  const bool thin = kind == Kind::kThin;
  const bool gateOpen = !thin || layer < 9;
  if (gateOpen) {
    SetUndoPoint();
    gUndoKind = kUndoDeletedAndAppended;
    Point s, e;
    bool closed = false;
    bool started = true;
    RunEnds run;
    switch (p.type) {
      case kElLine:
        s = {p.x1, p.y1};
        e = {p.x2, p.y2};
        SetStates(picked, picked, -1);
        break;
      case kElArc:
        s = {p.x1, p.y1};
        e = ArcEnd(p);
        SetStates(picked, picked, -1);
        break;
      case kElRectangle:
        if (thin) {
          started = false;
          break;
        }
        SetStates(picked, picked, -1);
        closed = true;
        break;
      default:
        if (!IsRunType(p.type) || !ReadRun(picked, run, error)) {
          started = false;
          break;
        }
        SetStates(run.first, run.last, -1);
        s = run.start;
        e = run.end;
        closed = s.x == e.x && s.y == e.y;
        break;
    }
    const int32_t n = gElementCount;
    if (started) {
      // Collection: passes until the chain closes or a pass takes nothing.
      bool took = true;
      while (!closed && took && error == 0) {
        took = false;
        for (int32_t i = 1; i < n && !closed && error == 0; ++i) {
          const ElementRecord* c = SeekElement(i, error);
          if (c == nullptr) break;
          const ElementRecord r = *c;
          const bool passes = thin ? r.groupSeq == 0 : r.section == -1;
          if (!passes || r.zoneId != zone || r.zoneSection != gSurfSchnittSection || r.layer != layer ||
              r.deleted != kElementPresent || r.state != 0)
            continue;
          if (r.type == kElLine || r.type == kElArc) {
            const Point a{r.x1, r.y1};
            const Point b = r.type == kElLine ? Point{r.x2, r.y2} : ArcEnd(r);
            if (Meet(a.x, a.y, e.x, e.y)) e = b;
            else if (Meet(b.x, b.y, e.x, e.y)) e = a;
            else if (Meet(a.x, a.y, s.x, s.y)) s = b;
            else if (Meet(b.x, b.y, s.x, s.y)) s = a;
            else continue;
            SetStates(i, i, -1);
            took = true;
          } else if (IsRunType(r.type) && r.runSeq == 1) {
            RunEnds cr;
            if (!ReadRun(i, cr, error)) break;
            bool hit = true;
            if (Meet(cr.start.x, cr.start.y, e.x, e.y)) e = cr.end;
            else if (Meet(cr.start.x, cr.start.y, s.x, s.y)) s = cr.end;
            else if (Meet(cr.end.x, cr.end.y, e.x, e.y)) e = cr.start;
            else if (Meet(cr.end.x, cr.end.y, s.x, s.y)) s = cr.start;
            else hit = false;
            if (hit) {
              SetStates(cr.first, cr.last, -1);
              took = true;
            }
            i = cr.last;
          } else {
            continue;
          }
          if (Meet(s.x, s.y, e.x, e.y)) closed = true;
        }
      }
      // The collected elements leave the drawing: as layer-9 copies for
      // rounding and chamfering, for good (undoable) for the reduction.
      int32_t walkFirst = 1, walkLast = n - 1;
      if (!thin) {
        walkFirst = gElementCount;
        for (int32_t i = 1; i < n && error == 0; ++i) {
          ElementRecord* c = SeekElement(i, error);
          if (c == nullptr) break;
          if (c->state == 0) continue;
          if (gElementStoreHasRoom == 0) {
            error = kErrFull;
            break;
          }
          ElementRecord copy = *c;
          MarkElementDeleted(*c);
          c->state = 0;
          gElementStore.MarkCurrentBlockChanged();
          copy.layer = 9;
          copy.color = LayerColour(9);
          copy.deleted = kElementPresent;
          copy.state = -1;
          if (!AppendElement(copy, error)) break;
        }
        walkLast = gElementCount - 1;
      } else {
        for (int32_t i = 1; i < n && error == 0; ++i) {
          ElementRecord* c = SeekElement(i, error);
          if (c == nullptr) break;
          if (c->state != 0) MarkElementDeleted(*c);
        }
      }
      // Seed and walk.
      Chain chain;
      auto readAt = [&](int32_t i, ElementRecord& out) {
        const ElementRecord* c = SeekElement(i, error);
        if (c == nullptr) return false;
        out = *c;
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
      if (error == 0) error = chain.error;
      // The work and the result.
      if (error == 0 && !chain.segs.empty()) {
        std::vector<PathSegmentRecord> list = chain.segs;
        int32_t last = static_cast<int32_t>(list.size()) - 1;
        bool append = true;
        if (kind == Kind::kThin) {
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
          if (libError != 0) {
            error = libError;
            append = false;
            // The collected elements went: the drawing has changed.
            gDrawingModified = -1;
          }
        } else {
          int16_t filletError = 0;
          FilletBetweenElements(list, last, kind == Kind::kRound ? int16_t{-1} : int16_t{0},
                                kind == Kind::kRound ? gFilletRadius : gChamferLength, filletError);
        }
        for (int32_t k = 0; append && k <= last && k < static_cast<int32_t>(list.size()); ++k) {
          const PathSegmentRecord& sg = list[static_cast<size_t>(k)];
          if (sg.kind < kSegLine || sg.kind > kSegArcCcw) continue;
          ElementRecord c{};
          c.layer = layer;
          c.color = LayerColour(layer);
          c.lineWidth = 1;
          c.linePattern = -1;
          c.section = -1;
          c.zoneId = zone;
          c.zoneSection = gSurfSchnittSection;
          c.viewCode = gSectionState1;
          c.viewFlag = gSectionState2;
          c.visible = -1;
          if (sg.kind == kSegLine) {
            c.type = kElLine;
            c.x1 = sg.startX, c.y1 = sg.startY, c.x2 = sg.endX, c.y2 = sg.endY;
          } else {
            c.type = kElArc;
            c.x2 = sg.centreX, c.y2 = sg.centreY;
            const bool own = sg.kind == kSegArcCw;
            c.x1 = own ? sg.startX : sg.endX;
            c.y1 = own ? sg.startY : sg.endY;
            const int32_t ex = own ? sg.endX : sg.startX, ey = own ? sg.endY : sg.startY;
            c.angle1 = CalcVectorAngle(c.x1 - c.x2, c.y1 - c.y2);
            c.angle2 = CalcVectorAngle(ex - c.x2, ey - c.y2);
          }
          if (gElementStoreHasRoom == 0) {
            error = kErrFull;
            break;
          }
          int16_t appendError = 0;
          if (!AppendElement(c, appendError)) {
            error = kErrFull;
            break;
          }
        }
      }
    }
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
  Run(host, ActiveSurfSchnittFunction() == 1080 ? Kind::kRound : Kind::kChamfer, picked, error);
}

void ThinSurfSchnittContour(SurfSchnittHost& host, int32_t& picked, int16_t& error) {
  Run(host, Kind::kThin, picked, error);
}
