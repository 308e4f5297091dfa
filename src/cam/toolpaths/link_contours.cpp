// The link contour steps. A contour's feed moves are prepared in place
// (drawing scale, zero-length moves voided, closed contours turned into the
// milling direction), handed to the contour library in memory as the
// segments of an exchange file, chained and offset or cleared by the
// pocket-clearing library; the result replaces the moves. Without a tool side
// or radius the moves are rebuilt as the exchange road would give them back,
// cleaned, and no library is called.
#include "cam/toolpaths/link_contours.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cam/geometry/kontur.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "cam/toolpaths/clearing.h"
#include "cam/toolpaths/exchange_files.h"
#include "cam/toolpaths/link_records.h"
#include "cam/toolpaths/pocket_commands.h"
#include "cam/toolpaths/toolpath_helpers.h"
#include "core/geometry/tool_angles.h"
#include "core/mode_state.h"
#include "core/services/user_abort.h"
#include "core/stores/store_state.h"
#include "machine/cycles/cycle_state.h"
#include "platform/contourlib/contourlib.h"

namespace {

constexpr int16_t kCodeVoided = -1;
constexpr int16_t kCodeApproach = 324, kCodeContourStart = 396, kCodeLift = 398, kCodeHelix = 696;

int32_t Scaled(int32_t v, float scale) { return static_cast<int32_t>(std::nearbyint(static_cast<float>(v) * scale)); }

// What the preparation leaves: the first and last valid record.
struct Prepared {
  int32_t first = 0, last = 0;
  bool any = false;
};

// Steps common to following and clearing: the start point and the moves in
// the drawing scale, each move's start filled in, zero-length moves voided.
bool PrepareLinkMoves(Prepared& p, int16_t& error) {
  const float scale = LinkView().DrawingScale();
  gLinkPosX = Scaled(gLinkPosX, scale);
  gLinkPosY = Scaled(gLinkPosY, scale);
  gCurrentPosX = gLinkPosX;
  gCurrentPosY = gLinkPosY;
  p.first = p.last = gLinkAppendIndex;
  for (int32_t i = gLinkAppendIndex; i <= gProgramRecordIndex; ++i) {
    ProgramRecord* r = LinkPathRecordAt(i, error);
    if (r == nullptr) return false;
    PollUserAbort(error);
    if (error != 0) return false;
    if (r->code < 2) {
      r->value44 = Scaled(r->x, scale);
      r->value48 = Scaled(r->y, scale);
      r->x = gCurrentPosX;
      r->y = gCurrentPosY;
    } else {
      r->x = Scaled(r->x, scale);
      r->y = Scaled(r->y, scale);
      r->z = Scaled(r->z, scale);
      r->u = Scaled(r->u, scale);
      r->value44 = Scaled(r->value44, scale);
      r->value48 = Scaled(r->value48, scale);
    }
    gCurrentPosX = r->value44;
    gCurrentPosY = r->value48;
    r->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
    if (r->value44 == r->x && r->value48 == r->y) {
      r->code = kCodeVoided;
    } else {
      if (!p.any) p.first = i;
      p.any = true;
      p.last = i;
    }
  }
  return true;
}

PathSegmentRecord WorkingSegment(const ProgramRecord& r) {
  PathSegmentRecord s;
  s.kind = r.code < 2 ? kSegLine : r.code;
  s.startX = r.x;
  s.startY = r.y;
  s.centreX = r.z;
  s.centreY = r.u;
  s.endX = r.value44;
  s.endY = r.value48;
  return s;
}

// The valid records chained by the contour library in memory: lines, arcs
// (their end on the circle through their start), voided records left out;
// error 153 or 154 when the library fails.
bool ChainMoves(const Prepared& p, std::vector<ClearingExchangeRecord>& list, int32_t& last, int16_t& error) {
  std::vector<contourlib::Segment> segs;
  if (p.any) segs.reserve(static_cast<size_t>(p.last - p.first + 1));
  for (int32_t i = p.first; p.any && i <= p.last; ++i) {
    ProgramRecord* r = LinkPathRecordAt(i, error);
    if (r == nullptr) return false;
    if (r->code == 1 || r->code == 2 || r->code == 3) segs.push_back(SegmentExchangeValues(WorkingSegment(*r), true));
  }
  const int32_t rc = ChainSegmentsInMemory(segs, list, last);
  if (rc < 0) error = kErrChainNegative;
  else if (rc > 0) error = kErrChainPositive;
  return error == 0;
}

// The valid records straight into the result list, without a library run:
// the records the exchange file would have carried there and back. Its
// numbers read back as exactly the values written (whole hundredths in
// millimetres), so the list is the same.
bool MovesToResultList(const Prepared& p, std::vector<ClearingExchangeRecord>& list, int16_t& error) {
  // Room for every record at once (one per move, a start and an end per
  // contour); the list is cut to its records below.
  int32_t capacity = p.any ? 3 * (p.last - p.first + 1) + 2 : 2, last = -1;
  list.assign(static_cast<size_t>(capacity) + 1, ClearingExchangeRecord{});
  ContourResultBuilder out(list, 1024, capacity, last);
  auto mm = [](int32_t hundredths) { return hundredths / 100.0; };
  for (int32_t i = p.first; p.any && i <= p.last; ++i) {
    const ProgramRecord* r = LinkPathRecordAt(i, error);
    if (r == nullptr) return false;
    if (r->code == 1)
      out.Segment(1, mm(r->x), mm(r->y), 0, 0, mm(r->value44), mm(r->value48));
    else if (r->code == 2 || r->code == 3)
      out.Segment(r->code, mm(r->x), mm(r->y), mm(r->z), mm(r->u), mm(r->value44), mm(r->value48));
  }
  out.Finish();
  list.resize(static_cast<size_t>(last + 1));
  return true;
}

// How a contour start after the first one is written.
enum class NextContour { kLiftAndApproach, kContourStart };

// Converts the library's records into working program records from
// gLinkAppendIndex on (the rules of the link steps: the passage between
// result contours, helix runs as one helix record).
void ConvertToLinkRecords(const std::vector<ClearingExchangeRecord>& list, NextContour next, int16_t& error) {
  const int32_t f = LinkCoordinateFactor();
  gProgramRecordIndex = gLinkAppendIndex - 1;
  bool started = false, opening = true;
  int32_t px = 0, py = 0, hx = 0, hy = 0;
  int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  int32_t helixIndex = -1;
  auto append = [&](int16_t code) { return AppendLinkPathRecord(code, error); };
  auto move = [&](int16_t code, int32_t qx, int32_t qy, int32_t cx, int32_t cy) {
    ProgramRecord* r = append(code);
    if (r == nullptr) return false;
    r->axisMask = kAxisX | kAxisY;
    r->x = px;
    r->y = py;
    if (code != kCmdLinear) {
      r->z = cx;
      r->u = cy;
    }
    r->value44 = qx;
    r->value48 = qy;
    return true;
  };
  const size_t n = list.size();
  size_t i = 0;
  while (i < n && error == 0) {
    const ClearingExchangeRecord& rec = list[i];
    const int32_t qx = MmToHundredths(rec.x), qy = MmToHundredths(rec.y);
    int32_t kind = rec.kind;
    if (kind == 0 && opening) {
      px = qx;
      py = qy;
      if (!started) {
        gLinkPosX = px;
        gLinkPosY = py;
        started = true;
      } else if (next == NextContour::kLiftAndApproach) {
        if (append(kCodeLift) == nullptr) return;
        ProgramRecord* a = append(kCodeApproach);
        if (a == nullptr) return;
        a->x = px * f;
        a->y = py * f;
        a->z = gLinkTotalDepth;
        a->u = gLinkInfeed;
        a->value44 = gLinkSafeZ;
      } else {
        ProgramRecord* s = append(kCodeContourStart);
        if (s == nullptr) return;
        s->x = px * f;
        s->y = py * f;
      }
      ++i;
      continue;
    }
    if (kind == 0) {
      opening = true;
      kind = 1;
    }
    if (kind == 1) {
      if ((qx != px || qy != py) && !move(kCmdLinear, qx, qy, 0, 0)) return;
      px = qx;
      py = qy;
      ++i;
      continue;
    }
    if (kind == 2 || kind == 3) {
      const int32_t cx = MmToHundredths(rec.cx), cy = MmToHundredths(rec.cy);
      const int16_t rate = kind == 2 ? CheckArcSegment(qx, qy, cx, cy, px, py) : CheckArcSegment(px, py, cx, cy, qx, qy);
      if (rate == 1 && !move(kCmdLinear, qx, qy, 0, 0)) return;
      if (rate == 2 && !move(static_cast<int16_t>(kind), qx, qy, cx, cy)) return;
      px = qx;
      py = qy;
      ++i;
      continue;
    }
    if (kind == 10 && opening) {
      opening = false;
      px = hx = qx;
      py = hy = qy;
      minX = maxX = qx;
      minY = maxY = qy;
      helixIndex = static_cast<int32_t>(i);
      ++i;
      continue;
    }
    if (kind != 10 && kind != 11) {
      ++i;
      continue;
    }
    if (static_cast<int32_t>(i) != helixIndex + 1) {
      opening = true;
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && list[j].kind == kind) {
      px = MmToHundredths(list[j].x);
      py = MmToHundredths(list[j].y);
      minX = std::min(minX, px);
      maxX = std::max(maxX, px);
      minY = std::min(minY, py);
      maxY = std::max(maxY, py);
      ++j;
    }
    if (j >= n) break;  // a helix that reaches the end of the list gives nothing
    if (maxX == minX || maxY == minY) {
      opening = true;
    } else {
      ProgramRecord* h = append(kCodeHelix);
      if (h == nullptr) return;
      h->axisMask = gLinkClockwise;
      h->x = hx * f;
      h->y = hy * f;
      h->z = static_cast<int32_t>((static_cast<int64_t>(minX) + maxX) / 2) * f;
      h->u = static_cast<int32_t>((static_cast<int64_t>(minY) + maxY) / 2) * f;
      if (!started) {
        gLinkPosX = hx;
        gLinkPosY = hy;
        gPathEntryWritten = -1;
        started = true;
      }
    }
    i = j;
  }
}

// The final pass: lines and arcs into their executable form, the start
// point into program units.
// Every record of the link's range in its executable form, and the link
// position in program units; false on an error or the operator's abort.
bool FinishLinkRecords(int32_t f, int16_t& error) {
  for (int32_t i = gLinkAppendIndex; i <= gProgramRecordIndex; ++i) {
    ProgramRecord* r = LinkPathRecordAt(i, error);
    if (r == nullptr) return false;
    PollUserAbort(error);
    if (error != 0) return false;
    FinishLinkPathRecord(*r, f, error);
    if (error != 0) return false;
  }
  gLinkPosX *= f;
  gLinkPosY *= f;
  return true;
}

void FinishLinkRange(int16_t& error) {
  if (!FinishLinkRecords(LinkCoordinateFactor(), error)) return;
  gChainPosX = gLinkPosX;
  gChainPosY = gLinkPosY;
}

std::string PocketText(int16_t pocketMode, float overlap, float angle) {
  const float r = LinkToolRadiusHundredths();
  const float d = r == 0 ? 0.02f : 2 * r;
  const int32_t helix = GetHelixRadius(static_cast<int32_t>(std::nearbyint(d)) / 2, gCurrentHelixPercent);
  std::string text = BuildPocketTechnology(pocketMode == 2, angle, d / 100.0f, GetOverlapValue(r, overlap),
                                           gCurrentHelixOn, helix);
  // The link's pockets are cut in the technology's milling direction.
  const std::string fixed = "UML,1;";
  if (text.size() >= fixed.size() && text.compare(text.size() - fixed.size(), fixed.size(), fixed) == 0)
    text.replace(text.size() - fixed.size(), fixed.size(), "UML," + std::to_string(gLinkClockwise != 0 ? 1 : 0) + ";");
  return text;
}

}  // namespace

int16_t OrientLinkContour(int32_t first, int32_t last, int16_t& error) {
  auto direction = [&](int32_t i, int16_t& code) {
    ProgramRecord* r = LinkPathRecordAt(i, error);
    if (r == nullptr) return 0.0f;
    code = r->code;
    return VectorAngleDegrees(r->value44 - r->x, r->value48 - r->y);
  };
  int16_t code = 0;
  const float a0 = direction(first, code);
  if (error != 0) return 0;
  int16_t firstArc = code >= 2 && code <= 3 ? code : 0;
  float p = a0, sum = 0;
  bool turning = false;
  auto turn = [&](float a) {
    const float minus = -p;
    const float e = AddAnglesMod360(a, minus);
    if (e > 0 && e < 180) {
      sum += e;
      turning = true;
    } else if (e > 180 && e < 360) {
      sum += e - 360;
      turning = true;
    }
    p = a;
  };
  for (int32_t i = first + 1; i <= last; ++i) {
    const float a = direction(i, code);
    if (error != 0) return 0;
    if (code <= 0) continue;
    if (firstArc == 0 && (code == 2 || code == 3)) firstArc = code;
    turn(a);
  }
  turn(a0);
  int16_t sense = 0;
  if (turning && sum != 0) {
    sense = sum > 0 ? 0 : 1;
  } else if (firstArc != 0) {
    sense = static_cast<int16_t>(3 - firstArc);
  } else if (!turning) {
    return 0;
  }
  if (sense == gLinkClockwise) return sense;
  // Reversed: the records change places, each with its ends exchanged.
  const int32_t n = last - first + 1;
  auto flip = [](ProgramRecord& r) {
    std::swap(r.x, r.value44);
    std::swap(r.y, r.value48);
    if (r.code > 1) r.code = static_cast<int16_t>(5 - r.code);
  };
  for (int32_t k = 0; k < n / 2; ++k) {
    ProgramRecord* a = LinkPathRecordAt(first + k, error);
    if (a == nullptr) return 0;
    ProgramRecord ra = *a;
    ProgramRecord* b = LinkPathRecordAt(last - k, error);
    if (b == nullptr) return 0;
    ProgramRecord rb = *b;
    flip(ra);
    flip(rb);
    *b = ra;
    a = LinkPathRecordAt(first + k, error);
    if (a == nullptr) return 0;
    *a = rb;
  }
  if (n % 2 == 1) {
    ProgramRecord* m = LinkPathRecordAt(first + n / 2, error);
    if (m == nullptr) return 0;
    flip(*m);
  }
  return gLinkClockwise;
}

void FollowLinkContoursWithToolSide(int16_t pocketMode, float& overlap, float& angle, int16_t& error) {
  if (pocketMode > 0) {
    ClearLinkContourPockets(pocketMode, overlap, angle, error);
    return;
  }
  error = 0;
  const float r = LinkToolRadiusHundredths();
  Prepared p;
  if (!PrepareLinkMoves(p, error)) return;
  if (gContourState == 1 && p.any) {
    const int16_t s = OrientLinkContour(p.first, p.last, error);
    if (error != 0) return;
    if (s == 1 && (gCorrectionSide == 1 || gCorrectionSide == 2))
      gCorrectionSide = static_cast<int16_t>(3 - gCorrectionSide);
  }
  const float d = 2 * r;
  const bool offset = d != 0 && gCorrectionSide != 0;
  std::vector<ClearingExchangeRecord> list;
  if (!offset) {
    if (!MovesToResultList(p, list, error)) {
      if (error == 0) error = kLinkErrLaterRoute;
      return;
    }
  } else {
    int32_t last = -1;
    if (!ChainMoves(p, list, last, error)) return;
    std::vector<ClearingExchangeRecord> results;
    std::string message;
    const int16_t side = gCorrectionSide == 2 ? int16_t{2} : int16_t{1};
    if (RunPocketLibrary(list, last + 1, BuildFollowTechnology(d / 100.0f, side), results, message) != 0) {
      error = kLinkErrLaterRoute;
      return;
    }
    list = std::move(results);
  }
  if (error != 0) return;
  if (!list.empty()) ConvertToLinkRecords(list, NextContour::kLiftAndApproach, error);
  if (error != 0) return;
  FinishLinkRange(error);
}

void ClearLinkContourPockets(int16_t pocketMode, float& overlap, float& angle, int16_t& error) {
  error = 0;
  Prepared p;
  if (!PrepareLinkMoves(p, error)) return;
  std::vector<ClearingExchangeRecord> results;
  {
    std::vector<ClearingExchangeRecord> chained;
    int32_t last = -1;
    if (!ChainMoves(p, chained, last, error)) return;
    gPathEntryWritten = 0;
    std::string message;
    // A failed or empty clearing must not machine the outline as a path.
    if (RunPocketLibrary(chained, last + 1, PocketText(pocketMode, overlap, angle), results, message) != 0 ||
        results.empty()) {
      error = kLinkErrLaterRoute;
      return;
    }
  }
  ConvertToLinkRecords(results, NextContour::kContourStart, error);
  if (error != 0) return;
  FinishLinkRange(error);
}

// ---- The contour module's pockets ----

namespace {

// The outer contour's element for element: itself, or for an island the
// first live element of its outer contour (0 when none is left).
int32_t OuterContourElement(int32_t element, int32_t& contour, int16_t& error) {
  const ElementRecord* e = LinkElement(element, error);
  if (e == nullptr) return 0;
  contour = e->contourId;
  if (e->islandOf == 0) return element;
  contour = e->islandOf;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* r = LinkElement(i, error);
    if (r == nullptr) return 0;
    if (r->deleted == 0 && r->contourId == contour) return i;
  }
  return 0;
}

void PaintContourRun(int32_t element, int16_t& error) {
  int32_t first = 0, last = 0;
  FindKonturRange(element, first, last, error);
  for (int32_t i = first; i <= last && error == 0; ++i) PaintElementLinkState(i, kPaintLinked, error);
}

}  // namespace

void ClearKonturPockets(int32_t element, int16_t pocketKind, float& overlap, float& angle, int16_t& error) {
  error = 0;
  int32_t contour = 0;
  const int32_t outer = OuterContourElement(element, contour, error);
  if (error != 0) return;
  if (outer == 0) {
    error = kErrIslandWithoutOuter;
    return;
  }
  std::vector<PathSegmentRecord> segs(101);
  int32_t capacity = 100, last = -1;
  CollectKonturSegments(outer, 0, segs, capacity, last, gLatheMode, error);
  if (error != 0) return;
  PaintContourRun(outer, error);
  if (error != 0) return;
  // Islands: each contour whose island membership names the outer contour,
  // each collected once.
  std::set<int32_t> collected;
  int32_t number = 0;
  for (int32_t i = 1; i < gElementCount && error == 0; ++i) {
    const ElementRecord* r = LinkElement(i, error);
    if (r == nullptr) return;
    if (r->deleted != 0 || r->islandOf != contour || collected.count(r->contourId) != 0) continue;
    collected.insert(r->contourId);
    CollectKonturSegments(i, ++number, segs, capacity, last, gLatheMode, error);
    if (error == 0) PaintContourRun(i, error);
  }
  if (error != 0) return;
  if (last > kMaxRangeIndex) {
    error = kLinkErrStoreFullElements;
    return;
  }
  gResultStartsWithCircle = 0;
  ToolpathRun run;
  ClearContourPocketsWith(CurrentToolpathTool(), segs, 0, last, pocketKind == 2 ? int16_t{-1} : int16_t{0}, overlap,
                          angle, error, &run);
  if (error == kErrStoreFull) error = kLinkErrStoreFullElements;
  if (error != 0) return;
  if (run.libraryCode != 0 || run.emptyResult) {
    error = kLinkErrLaterRoute;
    return;
  }
  gPathEntryWritten = gResultStartsWithCircle;
  // Emission in working form, unscaled; lines and arcs are finished below.
  const int32_t f = LinkCoordinateFactor();
  gProgramRecordIndex = gLinkAppendIndex - 1;
  int32_t previous = -1;
  bool emitted = false, newContour = false;
  for (int32_t k = 0; k <= last && error == 0; ++k) {
    PathSegmentRecord s = segs[static_cast<size_t>(k)];
    if (s.contourNo != previous) newContour = true;
    previous = s.contourNo;
    if (s.kind == kSegLine) {
      if (s.startX == s.endX && s.startY == s.endY) continue;
    } else if (s.kind == kSegArcCw || s.kind == kSegArcCcw) {
      const int16_t rate = s.kind == kSegArcCw ? CheckArcSegment(s.endX, s.endY, s.centreX, s.centreY, s.startX, s.startY)
                                               : CheckArcSegment(s.startX, s.startY, s.centreX, s.centreY, s.endX, s.endY);
      if (rate == 0) continue;
      if (rate == 1) s.kind = kSegLine;
    } else if (s.kind == kSegPocketCircle) {
      if (newContour) {
        if (!emitted) {
          gLinkPosX = s.startX;
          gLinkPosY = s.startY;
        }
        ProgramRecord* h = AppendLinkPathRecord(kCodeHelix, error);
        if (h == nullptr) return;
        h->axisMask = gLinkClockwise;
        h->x = s.startX * f;
        h->y = s.startY * f;
        h->z = s.centreX * f;
        h->u = s.centreY * f;
      }
      emitted = true;
      newContour = false;
      continue;
    } else {
      continue;
    }
    if (newContour) {
      if (!emitted) {
        gLinkPosX = s.startX;
        gLinkPosY = s.startY;
      } else {
        ProgramRecord* c = AppendLinkPathRecord(kCodeContourStart, error);
        if (c == nullptr) return;
        c->x = s.startX * f;
        c->y = s.startY * f;
      }
    }
    emitted = true;
    newContour = false;
    ProgramRecord* m = AppendLinkPathRecord(s.kind, error);
    if (m == nullptr) return;
    m->axisMask = kAxisX | kAxisY;
    m->x = s.startX;
    m->y = s.startY;
    if (s.kind != kSegLine) {
      m->z = s.centreX;
      m->u = s.centreY;
    }
    m->value44 = s.endX;
    m->value48 = s.endY;
  }
  if (error != 0) return;
  FinishLinkRecords(f, error);
}
