// The closed-figure handlers share one frame: paint the element in the link
// colour, give it back while chain records wait, mark it linked and end the
// chain; then the technology change to the figure's start, the figure's
// records, the after-part actions, and the element painted as linked.
// Depth passes are run by the program run from the values in the records.
#include "cam/linker/closed_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cam/linker/arc_encoding.h"
#include "cam/linker/chain_geometry.h"
#include "cam/linker/emitters.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/link_io.h"
#include "cam/linker/link_paint.h"
#include "cam/linker/state.h"
#include "core/geometry/angles.h"
#include "core/services/user_abort.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "machine/state.h"
#include "platform/int_helpers.h"

namespace {

constexpr int16_t kCodePassStart = 324, kCodePassEnd = 398;
constexpr int16_t kCodeBlindHole = 302, kCodeStepDrill = 304, kCodeDeepInside = 305, kCodeDeepOutside = 307;
constexpr int16_t kCodeRectPocket = 300, kCodeRectContour = 306;
constexpr int16_t kCodeSlotContour = 316, kCodeSlotPocket = 317, kCodeSlotOuter = 318, kCodeSlotInner = 319;
constexpr int16_t kCodeEllipseContour = 320, kCodeEllipsePocket = 321;
constexpr int16_t kLinkErrToolTooBig = 78, kLinkErrNoInnerCircle = 84, kLinkErrNoInnerSlot = 124;
constexpr float kFullCircle = 6.283185f;
// One step above the single nearest to pi, as the rotation field divides by it.
constexpr float kRotationPi = 3.1415929794311523f;

int32_t Rnd(float v) { return static_cast<int32_t>(std::nearbyint(v)); }
// Keeps the low 16 bits for the narrow record fields: 70000 is stored as 4464.
int16_t Low16(int32_t v) { return static_cast<int16_t>(v & 0xFFFF); }


// Frame steps 5 and 6.
void CloseFrame(int32_t element, int16_t& error) {
  // The after-part actions come first; if they fail, the contour state keeps its value and the
  // element isn't painted as linked.
  AppendTechnologyStart(0, error);
  if (error != 0) return;
  // Reset before the painting, so a paint error still leaves no figure mode behind for the next
  // element.
  gContourState = 0;
  PaintElementLinkState(element, kPaintLinked, error);
}

// Takes the corrected start point, not the picked one. The link position is overwritten here, so a
// handler that still needs the entry point must read it before this call.
bool TechnologyChangeTo(int32_t x, int32_t y, int16_t& error) {
  gLinkPosX = x;
  gLinkPosY = y;
  // Taken before anything is appended, so it names the slot right behind the last existing record.
  gLinkAppendIndex = gProgramRecordIndex + 1;
  AppendTechnologyChange(x, y, error);
  return error == 0;
}

// The fields the cycle records share: direction bit, feed code, infeed,
// total depth, retract height, feed.
ProgramRecord* CycleRecord(int16_t code, bool toolWord, int16_t& error) {
  ProgramRecord* rec = NextHandlerRecord(code, true, error);
  if (rec == nullptr) return nullptr;
  // In these records the axis mask carries the direction, not axes.
  rec->axisMask = gLinkClockwise;
  rec->param2 = Low16(gLinkInfeed);
  // Contour cycles leave this word alone because their sizes already include the tool; pocket and
  // hole cycles pass the radius on.
  if (toolWord) rec->param3 = Low16(gLinkToolRadius);
  rec->value44 = gLinkTotalDepth;
  rec->value48 = gLinkSafeZ;
  return rec;
}

// The contour start of a circle (closed flag -1) or single arc (0).
bool PassStart(int32_t closedFlag, int16_t& error) {
  ProgramRecord* rec = NextHandlerRecord(kCodePassStart, true, error);
  if (rec == nullptr) return false;
  rec->axisMask = closedFlag;
  rec->x = gLinkPosX;
  rec->y = gLinkPosY;
  rec->z = gLinkTotalDepth;
  rec->u = gLinkInfeed;
  rec->value44 = gLinkSafeZ;
  return true;
}

bool PassEnd(int16_t& error) { return NextHandlerRecord(kCodePassEnd, true, error) != nullptr; }

// A step-coded arc from the start point with the vector to the centre.
bool ArcRecord(int16_t direction, float sweep, int32_t dx, int32_t dy, int16_t& error) {
  ArcCodes arc;
  // The encoder yields a list of codes; the first becomes the code of the new record and
  // CopyArcCodes fills in the rest.
  EncodeArcOctants(direction, sweep, dx, dy, arc, error);
  ProgramRecord* rec = NextHandlerRecord(arc.codes[0], true, error);
  if (rec == nullptr) return false;
  CopyArcCodes(arc, *rec);
  return true;
}

struct Circle {
  int32_t cx = 0, cy = 0, r = 0;
};

// The element holds a point on the circle in linkX1, linkY1 and the centre in linkX2, linkY2. The
// radius is measured between the scaled, rounded points, so it agrees with the centre that goes
// into the records.
Circle ScaledCircle(const ElementRecord& e, float s) {
  Circle c;
  const int32_t px = ScaleLinkCoordinate(e.linkX1, s), py = ScaleLinkCoordinate(e.linkY1, s);
  c.cx = ScaleLinkCoordinate(e.linkX2, s);
  c.cy = ScaleLinkCoordinate(e.linkY2, s);
  c.r = PythagLong(c.cx - px, c.cy - py);
  return c;
}

// Sides 1 and 2 move the start along the ray from the centre through the link position. With
// radius 1000 and tool radius 300, side 1 starts 700 from the centre and side 2 starts 1300 from
// it. Sides 3 and 4 use the same distances but start on the +X side, wherever the circle was
// entered. Any other side starts at the link position itself.
void CircleContour(int32_t element, const Circle& c, int16_t& error) {
  const int32_t tr = gLinkToolRadius;
  const float a = CalcVectorAngle(gLinkPosX - c.cx, gLinkPosY - c.cy);
  float radius = static_cast<float>(c.r);
  int32_t sx = gLinkPosX, sy = gLinkPosY;
  switch (gCorrectionSide) {
    case 1:
    case 2:
      // A tool exactly as large as the circle passes: the path radius becomes 0, the start falls
      // on the centre, and the pass below goes without an arc.
      if (gCorrectionSide == 1 && tr > c.r) {
        error = kLinkErrToolTooBig;
        return;
      }
      radius = gCorrectionSide == 1 ? static_cast<float>(c.r - tr) : static_cast<float>(c.r + tr);
      sx = c.cx + Rnd(radius * std::cos(a));
      sy = c.cy + Rnd(radius * std::sin(a));
      break;
    case 3:
    case 4:
      if (tr > c.r) {
        error = kLinkErrToolTooBig;
        return;
      }
      sx = gCorrectionSide == 3 ? c.cx + c.r - tr : c.cx + c.r + tr;
      sy = c.cy;
      break;
    default:
      break;
  }
  if (!TechnologyChangeTo(sx, sy, error)) return;
  if (gCorrectionSide == 3 || gCorrectionSide == 4) {
    ProgramRecord* rec = CycleRecord(gCorrectionSide == 3 ? kCodeDeepInside : kCodeDeepOutside, true, error);
    if (rec == nullptr) return;
    rec->x = c.cx;
    rec->y = c.cy;
    rec->z = c.r;
    // The deep cycles lay their fields out differently: the first depth replaces the retract
    // height that CycleRecord put in value48, so the retract height moves to u.
    rec->u = gLinkSafeZ;
    rec->value48 = gLinkFirstDepth;
    rec->value52 = gLinkPocketEdge;
  } else {
    if (!PassStart(-1, error)) return;
    // The arc record wants the vector from the start to the centre, taken from the rounded start
    // so that both agree.
    const int32_t dx = c.cx - sx, dy = c.cy - sy;
    // A circle whose path rounds below two units, or below one controller
    // step, has no arc to cut: the tool only goes down and up again.
    if (Rnd(radius) >= 2 && StartVectorInSteps(ArcPlaneXY(), dx, dy)) {
      if (!ArcRecord(gLinkClockwise, kFullCircle, dx, dy, error)) return;
    } else {
      ProgramRecord* rec = NextHandlerRecord(kCmdRapid, false, error);
      if (rec == nullptr) return;
      rec->axisMask = kAxisZ;
      rec->z = -gLinkSafeGap;
    }
    if (!PassEnd(error)) return;
  }
  CloseFrame(element, error);
}

void BlindHole(int32_t element, const Circle& c, int16_t& error) {
  if (gLinkToolRadius > c.r) {
    error = kLinkErrToolTooBig;
    return;
  }
  // The cycle starts on the centre, so the link position plays no part here.
  if (!TechnologyChangeTo(c.cx, c.cy, error)) return;
  ProgramRecord* rec = CycleRecord(kCodeBlindHole, true, error);
  if (rec == nullptr) return;
  rec->x = c.cx;
  rec->y = c.cy;
  rec->z = c.r;
  rec->value52 = gLinkPocketEdge;
  CloseFrame(element, error);
}

// Writes one record for both circles: first the outer one, then the inner radius once the search
// has found it. On return element names the inner circle, or is -1 when the search found none.
void StepDrilling(int32_t& element, int16_t& searchState, const Circle& c, float s, int16_t& error) {
  if (gLinkToolRadius > c.r) {
    error = kLinkErrToolTooBig;
    return;
  }
  if (!TechnologyChangeTo(c.cx, c.cy, error)) return;
  ProgramRecord* rec = NextHandlerRecord(kCodeStepDrill, true, error);
  if (rec == nullptr) return;
  // The record is sought again by this index after the search, which reads other elements in
  // between.
  const int32_t at = gProgramRecordIndex;
  rec->axisMask = gLinkFeedCode;
  // Setting bits 15 to 31 makes the field negative as the mark for the direction, while the low 15
  // bits still hold the feed code: 5 becomes -32763.
  if (gLinkClockwise != 0) rec->axisMask = static_cast<int32_t>(static_cast<uint32_t>(rec->axisMask) | 0xFFFF8000u);
  rec->param1 = Low16(gLinkSafeZ);
  rec->param2 = Low16(gLinkInfeed);
  rec->param3 = Low16(gLinkToolRadius);
  rec->x = c.cx;
  rec->y = c.cy;
  rec->z = c.r;
  rec->value44 = gLinkTotalDepth;
  rec->value48 = gLinkFirstDepth;
  rec->value52 = gLinkPocketEdge;
  // The outer circle must be painted now, since element is about to change and CloseFrame will
  // paint only the inner one.
  PaintElementLinkState(element, kPaintLinked, error);
  if (error != 0) return;
  FindInnerConcentricCircle(element, searchState, error);
  if (error != 0) return;
  if (element < 0) {
    error = kLinkErrNoInnerCircle;
    return;
  }
  PaintElementLinkState(element, kPaintLinking, error);
  if (error != 0) return;
  ElementRecord* inner = LinkElement(element, error);
  if (inner == nullptr) return;
  // OpenLinkElement was called for the outer circle only, so the inner one gets its state here;
  // otherwise it would stay a candidate.
  SetLinkState(*inner, kLinkStateDone);
  const Circle c2 = ScaledCircle(*inner, s);
  if (gLinkToolRadius > c2.r) {
    error = kLinkErrToolTooBig;
    return;
  }
  // The inner radius goes into the record written above.
  ProgramRecord* written = SeekStoreRecord(gProgramStore, at);
  if (written == nullptr) {
    error = -1;
    return;
  }
  written->u = c2.r;
  // The record was edited in place after it had been written, so the store has to be told that its
  // block changed.
  gProgramStore.MarkCurrentBlockChanged();
  CloseFrame(element, error);
}

// The two sizes of a figure with the tool on the technology's side: inside
// they shrink by the tool's diameter (refused, 78, where the narrowest size
// can't take it), outside they grow by it; a figure of no size is refused.
bool SizesForToolSide(int32_t& a, int32_t& b, int32_t narrowest, int16_t& error) {
  const int32_t tr = gLinkToolRadius;
  if (a == 0 && b == 0) {
    error = kLinkErrToolTooBig;
    return false;
  }
  // With sizes 1000 and 400 and tool radius 150, the narrowest size 400 is enough for 300, and the
  // results are 700 and 100. A size of exactly the tool's diameter passes and becomes 0.
  if (gCorrectionSide == 1) {
    if (narrowest < 2 * tr) {
      error = kLinkErrToolTooBig;
      return false;
    }
    a -= 2 * tr;
    b -= 2 * tr;
  } else if (gCorrectionSide != 0) {
    a += 2 * tr;
    b += 2 * tr;
  }
  return true;
}

}  // namespace

// A quarter turn, 1.570796, gives 9000; two and a half pi gives 45000, not 9000.
int32_t FigureRotation(float startAngle) { return Rnd(startAngle / kRotationPi * 18000.0f); }

bool LinkCircleElement(int32_t& element, int16_t& searchState, int16_t& error) {
  error = 0;
  const float s = LinkScaleFactor();
  bool gave = false;
  ElementRecord e;
  // gave tells the two failures apart: an element given back returns false, while a real error
  // returns true with error set.
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  const Circle c = ScaledCircle(e, s);
  // The link position is scaled in place, so this may run only once per link. It comes after
  // OpenLinkElement so that an element given back leaves the position in drawing units.
  gLinkPosX = ScaleLinkCoordinate(gLinkPosX, s);
  gLinkPosY = ScaleLinkCoordinate(gLinkPosY, s);
  if (gContourState == 4) StepDrilling(element, searchState, c, s, error);
  else if (gContourState == 2) BlindHole(element, c, error);
  else CircleContour(element, c, error);
  return true;
}

// Works in two modes. With contour state 0 the arc is a part of its own and gets the whole frame
// in scaled units; in any other state it adds a single raw arc record to the waiting chain.
void LinkArcElement(int32_t element, int16_t& enteredAtStart, int16_t& error) {
  error = 0;
  PaintElementLinkState(element, kPaintLinking, error);
  if (error != 0) return;
  ElementRecord* rec = LinkElement(element, error);
  if (rec == nullptr) return;
  SetLinkState(*rec, kLinkStateDone);
  // A copy, because the record is needed long after further store calls have been made.
  const ElementRecord e = *rec;
  float radius = PythagSngL(e.linkX1 - e.linkX2, e.linkY1 - e.linkY2);
  if (gContourState == 0) {
    const float s = LinkScaleFactor();
    gLinkPosX = ScaleLinkCoordinate(gLinkPosX, s);
    gLinkPosY = ScaleLinkCoordinate(gLinkPosY, s);
    const int32_t cx = ScaleLinkCoordinate(e.linkX2, s), cy = ScaleLinkCoordinate(e.linkY2, s);
    radius *= s;
    // The far end is the one the search did not enter: angle2 when entered at the start, angle1
    // otherwise.
    const float far = enteredAtStart == 1 ? e.angle2 : e.angle1;
    int32_t fx = cx + Rnd(radius * std::cos(far)), fy = cy + Rnd(radius * std::sin(far));
    int32_t sx = gLinkPosX, sy = gLinkPosY;
    if (gCorrectionSide > 0 && gLinkToolRadius > 0) {
      // The path lies inside the arc when the tool side faces the centre: side 1 run from the end,
      // or side 2 run from the start. With radius 500 and tool radius 200 these give 300, the
      // other two combinations 700.
      const bool inner = (enteredAtStart == 0 && gCorrectionSide == 1) || (enteredAtStart == 1 && gCorrectionSide == 2);
      const float r2 = inner ? radius - static_cast<float>(gLinkToolRadius) : radius + static_cast<float>(gLinkToolRadius);
      if (r2 < 0) {
        error = kLinkErrNoToolRadius;
        return;
      }
      // Both ends keep their angle and change only their distance from the centre, so the
      // corrected arc spans the same sector.
      const float a = CalcVectorAngle(sx - cx, sy - cy);
      const float f = CalcVectorAngle(fx - cx, fy - cy);
      sx = cx + Rnd(r2 * std::cos(a));
      sy = cy + Rnd(r2 * std::sin(a));
      fx = cx + Rnd(r2 * std::cos(f));
      fy = cy + Rnd(r2 * std::sin(f));
    }
    if (!TechnologyChangeTo(sx, sy, error)) return;
    const int32_t dx = cx - sx, dy = cy - sy;
    // The angles are measured again from the rounded points, so the sweep fits the coordinates
    // really written.
    const float u = CalcVectorAngle(sx - cx, sy - cy);
    const float v = CalcVectorAngle(fx - cx, fy - cy);
    gChainPosX = fx;
    gChainPosY = fy;
    // The sweep is taken in the direction of travel: from 0.5 to 2.0 entered at the end it is v -
    // u = 1.5, and from 2.0 to 0.5 entered at the start it is u - v = 1.5.
    const float sweep = enteredAtStart == 0 ? AddAnglesRad(v, -u) : AddAnglesRad(u, -v);
    // A single arc is a complete part, so the chain ends here.
    gZarnAbortRequested = -1;
    if (!PassStart(0, error)) return;
    // An arc whose radius rounds below one controller step is no arc.
    if (StartVectorInSteps(ArcPlaneXY(), dx, dy) &&
        !ArcRecord(enteredAtStart == 1 ? int16_t{1} : int16_t{0}, sweep, dx, dy, error))
      return;
    if (!PassEnd(error)) return;
    // CloseFrame isn't needed: the contour state is already 0, and the painting is shared with the
    // chain branch below.
    AppendTechnologyStart(0, error);
    if (error != 0) return;
  } else {
    // Chain records stay in unscaled drawing units, with start in x, y, centre in z, u and end in
    // value44, value48. FollowLinkContoursWithToolSide reads this layout and scales it, so scaling
    // here would count twice. The point at angle2 is computed because the element stores only the
    // start point and the centre.
    const int32_t ex = e.linkX2 + Rnd(radius * std::cos(e.angle2));
    const int32_t ey = e.linkY2 + Rnd(radius * std::sin(e.angle2));
    const bool atStart = enteredAtStart == 1;
    ProgramRecord* r = NextHandlerRecord(atStart ? kCmdArcCw : kCmdArcCcw, false, error);
    if (r == nullptr) return;
    r->x = atStart ? e.linkX1 : ex;
    r->y = atStart ? e.linkY1 : ey;
    r->z = e.linkX2;
    r->u = e.linkY2;
    r->value44 = atStart ? ex : e.linkX1;
    r->value48 = atStart ? ey : e.linkY1;
    // The chain goes on from the exit of the arc, which is the drawn start point when the arc was
    // entered at its end.
    gChainPosX = r->value44;
    gChainPosY = r->value48;
    // The chain is closed when its exit comes back to the link position within two units on both
    // axes: from (100, 100), an exit at (102, 99) closes it and one at (103, 100) doesn't.
    if (gContourState == 1 && std::abs(gChainPosX - gLinkPosX) <= 2 && std::abs(gChainPosY - gLinkPosY) <= 2)
      gZarnAbortRequested = -1;
  }
  PaintElementLinkState(element, kPaintLinked, error);
}

void FindInnerConcentricCircle(int32_t& element, int16_t& searchState, int16_t& error) {
  error = 0;
  const ElementRecord* given = LinkElement(element, error);
  if (given == nullptr) return;
  const ElementRecord g = *given;
  const int32_t r0 = PythagLong(g.x1 - g.x2, g.y1 - g.y2);
  int32_t best = -1, bestRadius = -1;
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    // The centres must match exactly, with no tolerance, in drawing units.
    if (e->type != kElCircle || e->state != searchState || e->layer != g.layer || e->color != g.color ||
        e->x2 != g.x2 || e->y2 != g.y2 || IsSetAside(i))
      continue;
    const int32_t ri = PythagLong(e->x1 - e->x2, e->y1 - e->y2);
    // Being strictly smaller also rules out the given circle itself. Among equal radii the lowest
    // index wins: for a given 50 and candidates 20, 30, 30 and 60, the first 30 is taken.
    if (ri < r0 && ri > bestRadius) {
      best = i;
      bestRadius = ri;
    }
  }
  element = best;
}

bool LinkRectangleElement(int32_t& element, int16_t& error) {
  error = 0;
  const float s = LinkScaleFactor();
  bool gave = false;
  ElementRecord e;
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  // The width runs along angle1 and the height along angle2.
  const float c0 = std::cos(e.angle1), s0 = std::sin(e.angle1), c1 = std::cos(e.angle2), s1 = std::sin(e.angle2);
  const int32_t px = ScaleLinkCoordinate(e.linkX1, s), py = ScaleLinkCoordinate(e.linkY1, s);
  int32_t w = ScaleLinkCoordinate(e.linkX2, s), h = ScaleLinkCoordinate(e.linkY2, s);
  const int32_t m = std::min(w, h);
  const int32_t tr = gLinkToolRadius;
  float hw = std::floor(w / 2.0f), hh = std::floor(h / 2.0f);
  // The centre lies half a width and half a height from the link corner. It is worked out from the
  // drawn sizes, before the tool side changes w and h.
  const int32_t cx = px + Rnd(hw * c0) + Rnd(hh * c1), cy = py + Rnd(hw * s0) + Rnd(hh * s1);
  const bool pocket = gContourState == 2;
  if (!pocket) {
    if (!SizesForToolSide(w, h, m, error)) return true;
    hw = std::floor(w / 2.0f);
    hh = std::floor(h / 2.0f);
  } else {
    if (m < 2 * tr) {
      error = kLinkErrToolTooBig;
      return true;
    }
    // Half the narrow side, rounded down to an even number, comes off both half sizes, which puts
    // the pocket's start on or next to the long middle line. For 3000 by 1000 it is 500, leaving
    // 1000 along the width and 0 across.
    const int32_t m2 = Rnd(std::floor(m / 4.0f) * 2.0f);
    hw = std::floor(w / 2.0f) - static_cast<float>(m2);
    hh = std::floor(h / 2.0f) - static_cast<float>(m2);
  }
  // The offset (hw, hh) is turned by angle1; unrotated, the start is simply (cx + hw, cy + hh).
  const int32_t sx = cx + Rnd(hw * c0 - hh * s0), sy = cy + Rnd(hw * s0 + hh * c0);
  if (!TechnologyChangeTo(sx, sy, error)) return true;
  ProgramRecord* r = CycleRecord(pocket ? kCodeRectPocket : kCodeRectContour, pocket, error);
  if (r == nullptr) return true;
  r->x = cx;
  r->y = cy;
  // A pocket passes the drawn sizes together with the tool radius; a contour passes sizes already
  // corrected for the tool.
  r->z = w;
  r->u = h;
  r->value52 = FigureRotation(e.angle1);
  CloseFrame(element, error);
  return true;
}

namespace {

// The reference point of a slot with its scaled length l and width d, and the cosine and sine of
// angle2.
struct SlotGeometry {
  int32_t qx = 0, qy = 0, l = 0, d = 0;
  float ca = 0, sa = 0;
};

SlotGeometry ScaledSlot(const ElementRecord& e, float s) {
  SlotGeometry g;
  g.ca = std::cos(e.angle2);
  g.sa = std::sin(e.angle2);
  const int32_t px = ScaleLinkCoordinate(e.linkX1, s), py = ScaleLinkCoordinate(e.linkY1, s);
  g.l = ScaleLinkCoordinate(e.linkX2, s);
  g.d = ScaleLinkCoordinate(e.linkY2, s);
  // The reference point lies half a width from the link point along angle2: for width 400 and
  // angle 0 it is 200 further in X.
  const float h = std::floor(g.d / 2.0f);
  g.qx = px + Rnd(h * g.ca);
  g.qy = py + Rnd(h * g.sa);
  return g;
}

// Length and width come separately from the geometry because the contour passes corrected sizes
// while the reference point stays as drawn.
ProgramRecord* SlotRecord(int16_t code, const SlotGeometry& g, int32_t l, int32_t d, float angle, bool pocket,
                          int16_t& error) {
  ProgramRecord* r = CycleRecord(code, pocket, error);
  if (r == nullptr) return nullptr;
  r->x = g.qx;
  r->y = g.qy;
  r->z = l;
  r->u = d;
  r->value52 = FigureRotation(angle);
  if (pocket) r->value56 = gLinkPocketEdge;
  return r;
}

}  // namespace

bool LinkSlotElement(int32_t& element, int16_t& searchState, int16_t& error) {
  error = 0;
  const float s = LinkScaleFactor();
  bool gave = false;
  ElementRecord e;
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  const SlotGeometry g = ScaledSlot(e, s);
  const int32_t tr = gLinkToolRadius;
  if (gContourState != 2 && gContourState != 4) {
    int32_t l = g.l, d = g.d;
    if (!SizesForToolSide(l, d, d, error)) return true;
    const float h = std::floor(d / 2.0f);
    const int16_t side = static_cast<int16_t>(e.textAlign & 3);
    // The low two bits choose on which side of the reference point the contour starts: 1 and 2 go
    // along angle2, 0 and 3 against it, by half the corrected width.
    const int32_t sign = side == 1 || side == 2 ? 1 : -1;
    if (!TechnologyChangeTo(g.qx + sign * Rnd(h * g.ca), g.qy + sign * Rnd(h * g.sa), error)) return true;
    if (SlotRecord(kCodeSlotContour, g, l, d, e.angle1, false, error) == nullptr) return true;
    CloseFrame(element, error);
    return true;
  }
  if (g.d < 2 * tr) {
    error = kLinkErrToolTooBig;
    return true;
  }
  if (!TechnologyChangeTo(g.qx, g.qy, error)) return true;
  const bool stepped = gContourState == 4;
  ProgramRecord* r = SlotRecord(stepped ? kCodeSlotOuter : kCodeSlotPocket, g, g.l, g.d, e.angle1, true, error);
  if (r == nullptr) return true;
  if (!stepped) {
    CloseFrame(element, error);
    return true;
  }
  // The outer slot goes only to the first depth, so this replaces the total depth set by
  // CycleRecord. The inner slot's record keeps the total depth.
  r->value44 = gLinkFirstDepth;
  PaintElementLinkState(element, kPaintLinked, error);
  if (error != 0) return true;
  FindInnerSlot(element, searchState, error);
  if (error != 0) return true;
  if (element < 0) {
    error = kLinkErrNoInnerSlot;
    return true;
  }
  PaintElementLinkState(element, kPaintLinking, error);
  if (error != 0) return true;
  ElementRecord* inner = LinkElement(element, error);
  if (inner == nullptr) return true;
  SetLinkState(*inner, kLinkStateDone);
  const ElementRecord ie = *inner;
  const SlotGeometry gi = ScaledSlot(ie, s);
  if (gi.d < 2 * tr) {
    error = kLinkErrToolTooBig;
    return true;
  }
  // Unlike step drilling, the inner slot gets a record of its own, with its own reference point
  // and rotation.
  if (SlotRecord(kCodeSlotInner, gi, gi.l, gi.d, ie.angle1, true, error) == nullptr) return true;
  CloseFrame(element, error);
  return true;
}

bool LinkEllipseElement(int32_t element, int16_t& error) {
  error = 0;
  const float s = LinkScaleFactor();
  bool gave = false;
  ElementRecord e;
  if (!OpenLinkElement(element, e, gave, error)) return !gave;
  // The link points give the half sizes, doubled after scaling: a distance of 300 at scale 1 gives
  // 600.
  int32_t a = 2 * ScaleLinkCoordinate(std::abs(e.linkX1 - e.linkX2), s);
  int32_t b = 2 * ScaleLinkCoordinate(std::abs(e.linkY1 - e.linkY2), s);
  const int32_t m = std::min(a, b);
  const int32_t cx = ScaleLinkCoordinate(e.linkX2, s), cy = ScaleLinkCoordinate(e.linkY2, s);
  const int32_t tr = gLinkToolRadius;
  const bool pocket = gContourState == 2;
  int32_t sx = 0, sy = 0;
  if (!pocket) {
    if (!SizesForToolSide(a, b, m, error)) return true;
    // The contour starts at the left end of the corrected ellipse: size 600 with tool radius 100
    // outside becomes 800, so the start is cx - 400.
    sx = cx - static_cast<int32_t>(std::floor(a / 2.0));
    sy = cy;
  } else {
    if (m < 2 * tr) {
      error = kLinkErrToolTooBig;
      return true;
    }
    // The pocket starts on the longer axis, half the difference of the sizes from the centre: 1000
    // by 600 starts at cx + 200. With equal sizes it starts on the centre.
    if (a > b) {
      sx = cx + (a - b) / 2;
      sy = cy;
    } else {
      sx = cx;
      sy = cy + (b - a) / 2;
    }
  }
  if (!TechnologyChangeTo(sx, sy, error)) return true;
  ProgramRecord* r = CycleRecord(pocket ? kCodeEllipsePocket : kCodeEllipseContour, pocket, error);
  if (r == nullptr) return true;
  r->x = cx;
  r->y = cy;
  r->z = a;
  r->u = b;
  // The sizes were measured along X and Y, so the figure has no rotation.
  r->value52 = 0;
  CloseFrame(element, error);
  return true;
}

void FindInnerSlot(int32_t& element, int16_t& searchState, int16_t& error) {
  error = 0;
  const ElementRecord* given = LinkElement(element, error);
  if (given == nullptr) return;
  const ElementRecord g = *given;
  int32_t best = -1, bestLength = -1, bestWidth = -1;
  for (int32_t i = 1; i < gElementCount; ++i) {
    if (i == element) continue;
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) return;
    PollUserAbort(error);
    if (error != 0) return;
    if (e->type != kElSlot || e->state != searchState || e->layer != g.layer || e->color != g.color || IsSetAside(i))
      continue;
    const ElementRecord c = *e;
    if (SlotContainsSlot(g, c) == 0) continue;
    // After a contained slot of 500 by 100, one of 600 by 100 doesn't replace it, but one of 600
    // by 120 does.
    if (c.x2 > bestLength && c.y2 > bestWidth) {
      best = i;
      bestLength = c.x2;
      bestWidth = c.y2;
    }
  }
  element = best;
}
