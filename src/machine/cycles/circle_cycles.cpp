// Arc records, circular pocket, stepped circular pocket and circle contours.
#include "machine/cycles/circle_cycles.h"

#include <algorithm>

#include "core/geometry/tool_angles.h"
#include "machine/cycles/cycle_checks.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/cycle_state.h"
#include "machine/manual/manual_state.h"  // gRelativeMode
#include "startup/state.h"

namespace {

// Where a helical entry is wanted and fits a span.
bool HelixFits(int32_t span, int32_t helixRadius) {
  return gDosingMode == 0 && gCurrentHelixOn != 0 && span - helixRadius >= 0;
}

// The way into a round pocket: over (x, y), down to the approach height and,
// for a helical entry, on to the surface.
void EnterRoundPocket(MotionPort& port, bool helix, int32_t x, int32_t y, int32_t approach, int16_t& err) {
  RapidXY(port, x, y, err);
  if (CycleStops(err)) return;
  RapidZ(port, -approach, err);
  if (CycleStops(err) || !helix) return;
  FeedZ(port, 0, err);
}

// What the stages of one round pocket share.
struct RoundPocket {
  int32_t cx = 0, cy = 0;
  int32_t hx = 0, hy = 0;  // the helix start
  int16_t direction = 0;
  int32_t previous = 0;    // the depth the last helix ended at
  int32_t ring = 0;        // the ring the last pass ended on
};

// One stage of a round pocket: its passes down to target and their rings.
struct RoundStage {
  int32_t target = 0;
  bool helix = false;      // the passes go down on the helix
  bool nextHelix = false;  // so does the pass after the stage's last one
  int32_t base = 0, span = 0, stepover = 0;
  bool wholeFeedReturn = false;  // the return's raised feed in 16-bit integers
  // While dosing, each pass first goes round the ring the last one ended on
  // and clears on outward from there.
  bool dosingFromLastRing = false;
};

// The depth passes of a stage: down (on the helix or a plunge), the rings
// from the base out to the span and, cutting, back to where the next pass
// goes down.
void RunRoundStage(MotionPort& port, RoundPocket& p, const RoundStage& s, int16_t& err) {
  auto down = [&](int32_t depth, int16_t& e) {
    PassDown(port, s.helix, p.hx, p.hy, p.cx, p.cy, depth, p.direction, p.previous, e);
  };
  auto rings = [&](int32_t depth, int16_t& e) {
    int32_t from = s.base;
    if (gDosingMode != 0 && s.dosingFromLastRing) {
      SendZarnStepArc(port, ZarnFullCircle(p.ring, p.direction), e);
      if (CycleStops(e)) return;
      from = p.ring;
    }
    if (s.span > 0) {
      for (int32_t ring : CycleRings(from, s.span, s.stepover)) {
        RingAt(port, p.cx, p.cy, ring, p.direction, e);
        if (CycleStops(e)) return;
        p.ring = ring;
      }
    }
    if (gDosingMode != 0) return;
    const bool toHelix = depth != s.target ? s.helix : s.nextHelix;
    const int32_t x = toHelix ? p.hx : p.cx, y = toHelix ? p.hy : p.cy;
    if (s.wholeFeedReturn)
      CycleReturnXYWholeFeed(port, x, y, e);
    else
      CycleReturnXY(port, x, y, e);
  };
  RunCycleDepthPasses(port, s.target, down, rings, err);
}

// The second stage of a dosing pocket starts anew: the dosing off, up to the
// safety height, over (x, y), and down to the approach height above depth,
// which one pass then reaches.
void RestartDosingStage(MotionPort& port, int32_t x, int32_t y, int32_t safety, int32_t depth, int16_t& err) {
  DosingOff(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -safety, err);
  if (CycleStops(err)) return;
  RapidXY(port, x, y, err);
  if (CycleStops(err)) return;
  gCyclePassInfeed = depth;
  gCycleCurrentDepth = 0;
  RapidZ(port, depth - gCycleApproachHeight, err);
}

}  // namespace

void RunZarnArcRecord(MotionPort& port, const ProgramRecord& r, int16_t& err) {
  err = 0;
  int first = 1, second = 2;
  if (r.param3 == 3) {
    first = 0;
    second = 1;
  } else if (r.param3 == 5) {
    first = 0;
    second = 2;
  }
  const int32_t a = port.Position(first), b = port.Position(second);
  const int32_t za = WorkZeroOf(first), zb = WorkZeroOf(second);
  int32_t relA, relB, endA, endB;
  if (gRelativeMode == 0) {
    endA = r.z;
    endB = r.u;
    relA = za + r.z - a;
    relB = zb + r.u - b;
  } else {
    relA = r.z;
    relB = r.u;
    endA = a + r.z - za;
    endB = b + r.u - zb;
  }
  const ZarnCycleCheck check = CheckZarnArcRecord(r.x, r.y, relA, relB, r.value44);
  if (check.error != 0) {
    err = check.error;
    return;
  }
  ZarnStepArc arc;
  err = ComputeZarnStepArc(r.x, r.y, relA - r.x, relB - r.y, (r.code & 1) != 0, arc);
  if (err != 0) return;
  arc.direction = static_cast<int16_t>(r.code & 1);
  arc.axisCode = static_cast<int16_t>(r.axisMask & 0xFFFF);
  arc.octantCode = r.param2;
  SendZarnStepArc(port, arc, err);
  if (CycleStops(err)) return;
  // The closing move takes out the rounding of the step-coded arc.
  int32_t v[3] = {0, 0, 0};
  v[first] = endA;
  v[second] = endB;
  port.Move(r.param3, 0, 1, v[0], v[1], v[2], 0, err);
}

void RunZarnCircularPocket(MotionPort& port, const CircularPocketArgs& a, int16_t& err) {
  err = 0;
  const int32_t tool = a.toolRadius;
  const ZarnCycleCheck check = CheckZarnCircularPocket(a.radius, a.depth, a.infeed, tool, gDosingMode);
  if (check.error != 0 && !check.afterRetract) {
    err = check.error;
    return;
  }
  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -a.safety, err);
  if (CycleStops(err)) return;
  if (check.error != 0) {
    err = check.error;
    return;
  }
  const RoundPocketValues v = ComputeRoundPocketValues(a.safety, tool, a.edgeWidth, a.radius - tool);
  const int32_t h = GetHelixRadius(tool, gCurrentHelixPercent);
  const bool helix = HelixFits(v.span, h);
  RoundPocket p{.cx = a.cx, .cy = a.cy, .hx = a.cx - h, .hy = a.cy, .direction = a.direction};
  const bool overCentre = !helix || port.pocketHelixFromCentre;
  EnterRoundPocket(port, helix, overCentre ? p.cx : p.hx, overCentre ? p.cy : p.hy, v.approach, err);
  if (CycleStops(err)) return;
  BeginCyclePasses(port, 0, a.depth, a.infeed, err);
  if (CycleStops(err)) return;
  RunRoundStage(port, p,
                {.target = a.depth, .helix = helix, .nextHelix = helix, .base = v.base, .span = v.span,
                 .stepover = v.stepover},
                err);
  if (CycleStops(err)) return;
  EndCyclePasses(port, a.safety, err);
}

void RunZarnSteppedCircularPocket(MotionPort& port, const SteppedPocketArgs& a, int16_t& err) {
  err = 0;
  const int32_t tool = a.toolRadius;
  const ZarnCycleCheck check = CheckZarnSteppedCircularPocket(a.radius1, a.radius2, a.depth, a.stepDepth, a.infeed,
                                                              tool, gDosingMode);
  if (check.error != 0) {
    err = check.error;
    return;
  }
  const RoundPocketValues outer =
      ComputeRoundPocketValues(a.safety, tool, a.edgeWidth, std::max(a.radius1, a.radius2) - tool);
  const RoundPocketValues inner =
      ComputeRoundPocketValues(a.safety, tool, a.edgeWidth, std::min(a.radius1, a.radius2) - tool);
  gCycleApproachHeight = outer.approach;
  gCycleStepover = outer.stepover;
  const int32_t s = gCycleStepover;
  const int32_t h = GetHelixRadius(tool, gCurrentHelixPercent);
  const bool outerHelix = HelixFits(outer.span, h);
  const bool innerHelix = outerHelix && HelixFits(inner.span, h);
  RoundPocket p{.cx = a.cx, .cy = a.cy, .hx = port.steppedHelixPlusX ? a.cx + h : a.cx - h, .hy = a.cy,
                .direction = a.direction, .ring = outer.base};

  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -a.safety, err);
  if (CycleStops(err)) return;
  EnterRoundPocket(port, outerHelix, outerHelix ? p.hx : p.cx, outerHelix ? p.hy : p.cy, gCycleApproachHeight,
                   err);
  if (CycleStops(err)) return;
  BeginCyclePasses(port, 0, a.stepDepth, a.infeed, err);
  if (CycleStops(err)) return;
  if (gDosingMode != 0) {
    // Dosing starts on the first ring that reaches the inner span.
    while (p.ring < inner.span) p.ring = std::min(outer.span, p.ring + s);
    FeedXY(port, a.cx + p.ring, a.cy, err);
    if (CycleStops(err)) return;
  }

  // First stage: the larger circle down to the step depth.
  RunRoundStage(port, p,
                {.target = a.stepDepth, .helix = outerHelix, .nextHelix = innerHelix, .base = outer.base,
                 .span = outer.span, .stepover = s, .dosingFromLastRing = true},
                err);
  if (CycleStops(err)) return;
  if (gDosingMode != 0) {
    RestartDosingStage(port, a.cx, a.cy, a.safety, a.depth, err);
    if (CycleStops(err)) return;
  }

  // Second stage: the smaller circle on down to the full depth.
  RunRoundStage(port, p,
                {.target = a.depth, .helix = innerHelix, .nextHelix = innerHelix, .base = inner.base,
                 .span = inner.span, .stepover = s, .wholeFeedReturn = true},
                err);
  if (CycleStops(err)) return;
  EndCyclePasses(port, a.safety, err);
}

void RunZarnOffsetCycle(MotionPort& port, const OffsetCycleArgs& a, bool outside, int16_t& err) {
  err = 0;
  const int32_t tool = a.toolRadius;
  const ZarnCycleCheck check =
      CheckZarnOffsetCycle(a.radius, a.depth, a.prePassDepth, a.infeed, tool, gDosingMode);
  if (check.error != 0) {
    err = check.error;
    return;
  }
  gCycleApproachHeight = CycleApproachHeight(a.safety);
  gCycleStepover = CycleStepover(tool);
  const int32_t sign = outside ? 1 : -1;
  const int32_t p = a.radius + sign * tool;
  const int32_t w = a.edgeWidth != 0 ? std::min(a.edgeWidth, gCycleStepover) : gCycleStepover;
  const int32_t c = std::max<int32_t>(p + sign * w, 0);
  const ZarnStepArc pathCircle = ZarnFullCircle(p, a.direction);
  const ZarnStepArc clearCircle = ZarnFullCircle(c, a.direction);
  const bool pathRuns = pathCircle.radius > 0, clearRuns = clearCircle.radius > 0;

  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -a.safety, err);
  if (CycleStops(err)) return;
  RapidXY(port, a.cx + c, a.cy, err);
  if (CycleStops(err)) return;
  RapidZ(port, -gCycleApproachHeight, err);
  if (CycleStops(err)) return;
  BeginCyclePasses(port, 0, a.prePassDepth, a.infeed, err);
  if (CycleStops(err)) return;

  // First stage: clearing circle beside the contour, then the contour.
  RunCycleDepthPasses(
      port, a.prePassDepth,
      [&](int32_t depth, int16_t& e) {
        if (!pathRuns) return;
        if (clearRuns) {
          SendZarnStepArc(port, clearCircle, e);
          if (CycleStops(e)) return;
        }
        if (gDosingMode != 0) return;
        FeedXY(port, a.cx + p, a.cy, e);
        if (CycleStops(e)) return;
        SendZarnStepArc(port, pathCircle, e);
        if (CycleStops(e)) return;
        if (depth < a.prePassDepth) CycleReturnXY(port, a.cx + c, a.cy, e);
      },
      err);
  if (CycleStops(err)) return;

  // Second stage: the contour alone on down to the depth.
  if (gCycleCurrentDepth < a.depth) {
    if (gDosingMode != 0) {
      RestartDosingStage(port, a.cx + p, a.cy, a.safety, a.depth, err);
      if (CycleStops(err)) return;
    }
    RunCycleDepthPasses(
        port, a.depth,
        [&](int32_t, int16_t& e) {
          if (pathRuns) SendZarnStepArc(port, pathCircle, e);
        },
        err);
    if (CycleStops(err)) return;
  }
  EndCyclePasses(port, a.safety, err);
}
