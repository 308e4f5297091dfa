// Slot contour and slot pockets, half circles, slot outlines, turned moves
// and ellipses.
#include "machine/cycles/slot_cycles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/geometry/angles.h"
#include "core/geometry/chord_points.h"
#include "core/geometry/tool_angles.h"
#include "machine/cycles/cycle_checks.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/cycle_state.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

struct Pt {
  int32_t x = 0, y = 0;
};

Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }

// Makes the half width a whole number, so both sides lie equally far from the centre line: 601
// becomes 600, with 300 on each side.
int32_t EvenWidth(int32_t w) { return 2 * static_cast<int32_t>(std::floor(w / 2.0)); }

// The vector of length c along angle a, c as a single and the cosine and
// sine in double precision.
Pt AlongAxis(int32_t c, float a) {
  const double len = static_cast<float>(c);
  return {RoundEven(len * std::cos(static_cast<double>(a))), RoundEven(len * std::sin(static_cast<double>(a)))};
}

void Feed(MotionPort& port, Pt p, int16_t& err) { FeedXY(port, p.x, p.y, err); }

// The four side points of a slot outline of even width w about C1 with the
// axis vector d.
struct SlotOutline {
  Pt c1, c2, p1, p2, p3, p4;
};

// b is the direction across the slot. With c1 (0, 0), d (1000, 0), w 400 and b at 90 degrees the
// points are p1 (0, -200), p2 (1000, -200), p3 (1000, 200) and p4 (0, 200). Reusing the rounded d
// and n keeps opposite sides parallel, and p1/p4 and p2/p3 exactly opposite about their centres,
// as the half circles need.
SlotOutline OutlinePoints(Pt c1, Pt d, int32_t w, float b) {
  SlotOutline o;
  o.c1 = c1;
  o.c2 = c1 + d;
  const Pt n = AlongAxis(w / 2, b);
  o.p1 = c1 - n;
  o.p2 = o.p1 + d;
  o.p3 = o.c2 + n;
  o.p4 = o.p3 - d;
  return o;
}

}  // namespace

// 18000 is half a turn, so 9000 gives a quarter turn. The arithmetic is in single precision.
float CycleAngleRadians(int32_t centiDegrees) { return static_cast<float>(centiDegrees) / 18000.0f * kPiSingle; }

// There is no start point among the arguments: the tool must already stand opposite the end point
// about the centre. The arc is worked out in steps from the end offset alone, and its start is
// taken as the negated offset.
void StreamZarnHalfCircle(MotionPort& port, int16_t direction, int32_t cx, int32_t cy, int32_t ex, int32_t ey,
                          int16_t& err) {
  err = 0;
  const int32_t ea = ZarnLengthInSteps(ex - cx), eb = ZarnLengthInSteps(ey - cy);
  // An end point that falls on the centre in whole steps leaves no radius to send.
  if (ea == 0 && eb == 0) {
    err = kCycleNoArcSteps;
    return;
  }
  const int32_t r = PythagLong(ea, eb);
  // End and start are opposite, so the difference is half a turn with either sign. A negative one
  // is brought up by a full turn, and the complement taken for direction 0 is again half a turn.
  float sweep = CalcVectorAngle(ea, eb) - CalcVectorAngle(-ea, -eb);
  if (sweep < 0) sweep += kTwoPiSingle;
  if (direction == 0) sweep = kTwoPiSingle - sweep;
  if (sweep == 0) sweep = kTwoPiSingle;
  ZarnStepArc arc;
  if (!FinishZarnStepArc(ea, eb, r, sweep, direction == 1, arc)) {
    err = kCycleNoArcSteps;
    return;
  }
  // The start quadrant from the signs of the end offset, and whether the
  // arc output takes the two axes exchanged.
  int16_t q = 0;
  bool exchange = false;
  // The start lies opposite the end, so the signs of the end offset settle its quadrant. Each
  // branch takes in one of the axes bounding it, so an end on an axis matches exactly one branch.
  // For direction 0 an end offset of (0, -200) gives q 1 without exchange, sent as axis code 6 and
  // octant code 25.
  if (direction == 0) {
    if (ea <= 0 && eb < 0) {
      q = 1;
    } else if (ea < 0 && eb >= 0) {
      q = 3;
      exchange = true;
    } else if (ea >= 0 && eb > 0) {
      q = 2;
    } else {
      exchange = true;
    }
  } else {
    if (ea < 0 && eb <= 0) {
      q = 2;
      exchange = true;
    } else if (ea <= 0 && eb > 0) {
      q = 0;
    } else if (ea > 0 && eb >= 0) {
      q = 1;
      exchange = true;
    } else {
      q = 3;
    }
  }
  arc.direction = static_cast<int16_t>(direction & 1);
  arc.axisCode = exchange ? 18 : 6;
  arc.octantCode = static_cast<int16_t>(24 + q);
  SendZarnStepArc(port, arc, err);
  if (CycleStops(err)) return;
  // The closing move takes out the rounding of the arc.
  FeedXY(port, ex, ey, err);
}

// The path is closed: it begins and ends at p3 for startKind 2, beside the second centre, and at
// p1 otherwise, beside the first. The first move feeds to that point from wherever the tool
// stands.
void StreamZarnSlotPath(MotionPort& port, int16_t startKind, int16_t direction, int32_t x1, int32_t y1,
                        int32_t centreDistance, int32_t width, float a, float b, int16_t& err) {
  err = 0;
  const int32_t w = EvenWidth(width);
  const SlotOutline o = OutlinePoints({x1, y1}, AlongAxis(centreDistance, a), w, b);
  // Without width the four side points fall on the two centres. The path is then the centre line,
  // to the first centre and on to the second, whatever startKind says.
  if (w == 0) {
    Feed(port, o.c1, err);
    if (CycleStops(err)) return;
    Feed(port, o.c2, err);
    return;
  }
  // The half circles take the opposite sense of the slot's direction flag; the order of the points
  // below has to match it.
  const int16_t hd = direction != 0 ? int16_t{0} : int16_t{1};
  // A straight side or a half circle about a centre to a point.
  struct Step {
    bool arc;
    Pt centre, to;
  };
  // Ends at the first step that reports a stop; the error stays in err for the caller.
  auto run = [&](std::initializer_list<Step> steps) {
    for (const Step& s : steps) {
      if (s.arc)
        StreamZarnHalfCircle(port, hd, s.centre.x, s.centre.y, s.to.x, s.to.y, err);
      else
        Feed(port, s.to, err);
      if (CycleStops(err)) return;
    }
  };
  // Each half circle must follow a step that ends opposite its target, because
  // StreamZarnHalfCircle assumes that start. For example p3 goes to p2 about c2, and p1 to p4
  // about c1. Reordering the steps would break this.
  if (startKind == 2) {
    if (direction != 0)
      run({{false, {}, o.p3}, {true, o.c2, o.p2}, {false, {}, o.p1}, {true, o.c1, o.p4}, {false, {}, o.p3}});
    else
      run({{false, {}, o.p3}, {false, {}, o.p4}, {true, o.c1, o.p1}, {false, {}, o.p2}, {true, o.c2, o.p3}});
  } else {
    if (direction != 0)
      run({{false, {}, o.p1}, {true, o.c1, o.p4}, {false, {}, o.p3}, {true, o.c2, o.p2}, {false, {}, o.p1}});
    else
      run({{false, {}, o.p1}, {false, {}, o.p2}, {true, o.c2, o.p3}, {false, {}, o.p4}, {true, o.c1, o.p1}});
  }
}

void RunZarnSlotContour(MotionPort& port, const SlotArgs& s, int16_t& err) {
  err = 0;
  const ZarnCycleCheck check = CheckZarnSlotContour(s.length, s.width, s.depth, s.infeed, gDosingMode);
  if (check.error != 0) {
    err = check.error;
    return;
  }
  const float a = CycleAngleRadians(s.angle);
  const int32_t w = EvenWidth(s.width);
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  gCycleApproachHeight = CycleApproachHeight(s.safety);
  // The centre distance from the record's width, not the even one.
  const Pt c1{s.x1, s.y1};
  // The length is measured over the rounded ends, so the centres are one width closer together:
  // length 5000 and width 1000 give 4000.
  const Pt d = AlongAxis(s.length - s.width, a);
  const Pt c2 = c1 + d;
  Pt p1 = c1, p2 = c2, p3, p4;
  if (w != 0) {
    const float b = AddAnglesRad(a, kHalfPiSingle);
    const float h = static_cast<float>(w / 2);
    const float cb = static_cast<float>(std::cos(static_cast<double>(b)));
    const float sb = static_cast<float>(std::sin(static_cast<double>(b)));
    p1 = {s.x1 - RoundEven(h * cb), s.y1 - RoundEven(h * sb)};
    p2 = p1 + d;
    // The full width is rounded in one go, not as twice the rounded half. If the half comes to
    // 10.3 and the whole to 20.6, p1 is moved by 10 and p3 by 21, so p3 can lie a unit away from
    // where OutlinePoints would put it.
    p3 = p2 + Pt{RoundEven(static_cast<double>(w) * cb), RoundEven(static_cast<double>(w) * sb)};
    p4 = p3 - d;
  }
  // The tool rises before the sideways move and comes down only over p1, where the outline begins
  // and ends.
  RapidZ(port, -s.safety, err);
  if (CycleStops(err)) return;
  RapidXY(port, p1.x, p1.y, err);
  if (CycleStops(err)) return;
  RapidZ(port, -gCycleApproachHeight, err);
  if (CycleStops(err)) return;
  BeginCyclePasses(port, 0, s.depth, s.infeed, err);
  if (CycleStops(err)) return;
  const int16_t hd = s.direction != 0 ? int16_t{0} : int16_t{1};
  RunCycleDepthPasses(
      port, s.depth,
      [&](int32_t, int16_t& e) {
        if (w == 0) {
          // Along the centre line, one direction per depth step.
          Feed(port, p2, e);
          // The tool is at p2 now. If depth remains, the next pass is cut on the way back, so
          // there is no idle return.
          if (CycleStops(e) || gCycleCurrentDepth == s.depth) return;
          FeedZ(port, NextCycleDepth(s.depth), e);
          if (CycleStops(e)) return;
          Feed(port, p1, e);
          return;
        }
        // Both orders start at p1 and close there, ready for the next depth. This one begins with
        // the half circle about c1, the other with the side towards p2.
        if (s.direction != 0) {
          StreamZarnHalfCircle(port, hd, c1.x, c1.y, p4.x, p4.y, e);
          if (CycleStops(e)) return;
          Feed(port, p3, e);
          if (CycleStops(e)) return;
          StreamZarnHalfCircle(port, hd, c2.x, c2.y, p2.x, p2.y, e);
          if (CycleStops(e)) return;
          Feed(port, p1, e);
        } else {
          Feed(port, p2, e);
          if (CycleStops(e)) return;
          StreamZarnHalfCircle(port, hd, c2.x, c2.y, p3.x, p3.y, e);
          if (CycleStops(e)) return;
          Feed(port, p4, e);
          if (CycleStops(e)) return;
          StreamZarnHalfCircle(port, hd, c1.x, c1.y, p1.x, p1.y, e);
        }
      },
      err);
  if (CycleStops(err)) return;
  EndCyclePasses(port, s.safety, err);
}

void RunZarnSlotPocket(MotionPort& port, const SlotArgs& s, int16_t& err) {
  err = 0;
  const int32_t tool = s.toolRadius;
  const ZarnCycleCheck check = CheckZarnSlotPocket(s.length, s.width, s.depth, s.infeed, tool, gDosingMode);
  if (check.error != 0) {
    err = check.error;
    return;
  }
  const float a = CycleAngleRadians(s.angle);
  const int32_t w = EvenWidth(s.width);
  const int32_t wt = w - 2 * tool;  // width of the tool-centre outline
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  gCycleApproachHeight = CycleApproachHeight(s.safety);
  // The ring widths are measured across the whole slot, so moving each side out by one stepover
  // widens the ring by two.
  gCycleStepover = 2 * CycleStepover(tool);
  const int32_t c = s.length - s.width;
  // Here the cosine and sine are singles.
  const double ca = static_cast<float>(std::cos(static_cast<double>(a)));
  const double sa = static_cast<float>(std::sin(static_cast<double>(a)));
  const Pt c1{s.x1, s.y1};
  const Pt c2 = c1 + Pt{RoundEven(c * ca), RoundEven(c * sa)};
  const int32_t hr = GetHelixRadius(tool, gCurrentHelixPercent);
  // The helix circle has to fit into the tool-centre width: with wt 400 a helix radius of 200 is
  // accepted, 201 leads to a plunge.
  const bool helix = gDosingMode == 0 && gCurrentHelixOn != 0 && wt - 2 * hr >= 0;
  // The offset is along the machine X axis at both ends, whatever the slot's angle.
  const Pt h1{s.x1 + hr, s.y1}, h2{c2.x + hr, c2.y};
  // The second step of a stepped slot starts at the depth the first left.
  const int32_t from = (s.kind & 1) != 0 ? 0 : port.Position(2) - gWorkZeroZ;
  int32_t previous = from;
  // Bit 1 of kind brings the tool in from the safety height. Without it the tool is still down in
  // the slot from the step before, so it moves to the start in XY only and the passes count on
  // from its present depth.
  if ((s.kind & 1) != 0) {
    RapidZ(port, -s.safety, err);
    if (CycleStops(err)) return;
    RapidXY(port, helix ? h1.x : c1.x, helix ? h1.y : c1.y, err);
    if (CycleStops(err)) return;
    RapidZ(port, -gCycleApproachHeight, err);
    if (CycleStops(err)) return;
    if (helix) {
      FeedZ(port, 0, err);
      if (CycleStops(err)) return;
    }
  } else {
    const Pt to = helix ? h1 : c1;
    CycleReturnXY(port, to.x, to.y, err);
    if (CycleStops(err)) return;
  }
  BeginCyclePasses(port, from, s.depth, s.infeed, err);
  if (CycleStops(err)) return;
  if (wt == 0) {
    // A groove: the tool fills the width.
    RunCycleDepthPasses(
        port, s.depth,
        [&](int32_t, int16_t& e) {
          // With wt 0 there is no room for a helix of any radius above 0, so the tool starts on
          // c1. One call cuts to c2 and, if depth remains, back to c1 one pass deeper.
          Feed(port, c2, e);
          if (CycleStops(e) || gCycleCurrentDepth == s.depth) return;
          FeedZ(port, NextCycleDepth(s.depth), e);
          if (CycleStops(e)) return;
          Feed(port, c1, e);
        },
        err);
  } else {
    const float b = AddAnglesRad(a, kHalfPiSingle);
    const int32_t st = gCycleStepover;
    // The strip kept for the edge, at most one ring step, is taken off before the rings are laid
    // out. With wt 400, edgeWidth 50 and a step of 600 the band is 300; with edgeWidth 0 it is wt
    // itself.
    const int32_t band = std::max<int32_t>(0, wt - std::min(2 * s.edgeWidth, st));
    const std::vector<int32_t> widths = CycleRings(CycleFirstRingBase(band, st), wt, st);
    // From one end to the other: the outlines, and back to where the next
    // pass goes down.
    auto across = [&](Pt to, int16_t kind, Pt back, int16_t& e) {
      // kind has to match the end given as the target, 2 for c2 and 1 for c1, so that the outlines
      // start beside the tool.
      Feed(port, to, e);
      if (CycleStops(e)) return;
      for (int32_t width : widths) {
        StreamZarnSlotPath(port, kind, s.direction, c1.x, c1.y, c, width, a, b, e);
        if (CycleStops(e)) return;
      }
      // back is the point where the next pass goes down at this end: the helix start, or the
      // centre for a plunge.
      if (gDosingMode == 0) CycleReturnXY(port, back.x, back.y, e);
    };
    // Down at one end: the helical circle there, or a plunge.
    auto down = [&](Pt helixStart, Pt centre, int32_t depth, int16_t& e) {
      PassDown(port, helix, helixStart.x, helixStart.y, centre.x, centre.y, depth, s.direction, previous, e);
    };
    // One call can cut two passes: down at c1 and across to c2, then down at c2 and across to c1.
    // The way back ends at the point from which the next call goes down.
    RunCycleDepthPasses(
        port, s.depth, [&](int32_t depth, int16_t& e) { down(h1, c1, depth, e); },
        [&](int32_t, int16_t& e) {
          // While dosing, each pass cuts one way only.
          across(c2, 2, helix ? h2 : c2, e);
          // At full depth the slot ends at the c2 side, without a second way down.
          if (CycleStops(e) || gDosingMode != 0 || gCycleCurrentDepth == s.depth) return;
          down(h2, c2, NextCycleDepth(s.depth), e);
          if (CycleStops(e)) return;
          across(c1, 1, helix ? h1 : c1, e);
        },
        err);
  }
  if (CycleStops(err)) return;
  if (gDosingMode != 0)
    DosingOff(port, err);
  else
    RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  // The first step of a stepped slot leaves the tool down for the second.
  if ((s.kind & 2) != 0) RapidZ(port, -s.safety, err);
}

// Turns about the shared rotation centre, which the calling cycle must have set beforehand; the
// sine and cosine are reduced to singles before use.
void RotatePointAroundCentre(int32_t x, int32_t y, float angle, int32_t& outX, int32_t& outY) {
  const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
  const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
  const float dx = static_cast<float>(gRotationCentreX - x);
  const float dy = static_cast<float>(gRotationCentreY - y);
  // The offset runs from the point to the centre, so the result is turned by the angle plus half a
  // turn. At angle 0 with the centre at 1000, x 1300 becomes 700. A figure symmetric about the
  // centre keeps its shape, but its start point lies on the opposite side.
  outX = gRotationCentreX + RoundEven(static_cast<double>(dx) * c - static_cast<double>(dy) * s);
  outY = gRotationCentreY + RoundEven(static_cast<double>(dx) * s + static_cast<double>(dy) * c);
}

// The turned result is a position, not a distance; the callers here pass relative 0 for that
// reason.
void StreamZarnRotatedMove(MotionPort& port, int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y,
                           float angle, int16_t& err) {
  int32_t tx = 0, ty = 0;
  RotatePointAroundCentre(x, y, angle, tx, ty);
  port.Move(mask, relative, feed, tx, ty, 0, 0, err);
}

// The ellipse is built about (cx, cy) but turned about the shared rotation centre, so the callers
// set both to the same point. Its first point is reached at feed from wherever the tool stands,
// which in a pocket is the step outward to the next ring.
void StreamZarnEllipse(MotionPort& port, int32_t cx, int32_t cy, int32_t a, int32_t b, int16_t reverse,
                       int16_t startAngle, float rotation, int16_t& err) {
  err = 0;
  // 3600 / 50 chords of 5 degrees, the last point closing on the first.
  constexpr int kPoints = 73;
  const double fa = static_cast<float>(a), fb = static_cast<float>(b);
  // In tenths of a degree: from 900 the last point is at 900 + 72 x 50 = 4500, one full turn on
  // and well within 16 bits.
  int16_t angle = startAngle;
  for (int i = 0; i < kPoints; ++i) {
    const double phi = TenthDegreesToRadians(angle);
    // phi is the parameter of the ellipse, not the direction of the point: at 45 degrees half axes
    // of 1000 and 500 give (707, 354). Adding 0.5 before the floor rounds halves upward, also
    // below zero.
    const int32_t x = cx + static_cast<int32_t>(std::floor(std::cos(phi) * fa + 0.5));
    const int32_t y = cy + static_cast<int32_t>(std::floor(std::sin(phi) * fb + 0.5));
    StreamZarnRotatedMove(port, 3, 0, 1, x, y, rotation, err);
    if (CycleStops(err)) return;
    angle = static_cast<int16_t>(reverse != 0 ? angle - 50 : angle + 50);
  }
}
