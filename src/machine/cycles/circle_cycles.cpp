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

// The depth of the next pass, stored as the cycle's current depth.
int32_t NextDepth(int32_t target) {
  gCycleCurrentDepth = std::min(target, gCycleCurrentDepth + gCyclePassInfeed);
  return gCycleCurrentDepth;
}

// Where a helical entry is wanted and fits a span.
bool HelixFits(int32_t span, int32_t helixRadius) {
  return gDosingMode == 0 && gCurrentHelixOn != 0 && span - helixRadius >= 0;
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
  const int32_t hx = a.cx - h, hy = a.cy;
  if (helix) {
    if (port.pocketHelixFromCentre)
      RapidXY(port, a.cx, a.cy, err);
    else
      RapidXY(port, hx, hy, err);
    if (CycleStops(err)) return;
    RapidZ(port, -v.approach, err);
    if (CycleStops(err)) return;
    FeedZ(port, 0, err);
  } else {
    RapidXY(port, a.cx, a.cy, err);
    if (CycleStops(err)) return;
    RapidZ(port, -v.approach, err);
  }
  if (CycleStops(err)) return;
  int32_t previous = 0;
  gCycleCurrentDepth = 0;
  if (gDosingMode != 0) {
    gCyclePassInfeed = a.depth;
  } else {
    gCyclePassInfeed = a.infeed;
    RequestIntervalStart(port, err);
    if (CycleStops(err)) return;
  }
  do {
    const int32_t depth = NextDepth(a.depth);
    PassDown(port, helix, hx, hy, a.cx, a.cy, depth, a.direction, previous, err);
    if (CycleStops(err)) return;
    if (gDosingMode != 0) {
      DosingOn(port, err);
      if (CycleStops(err)) return;
    }
    if (v.span > 0) {
      for (int32_t ring : CycleRings(v.base, v.span, v.stepover)) {
        RingAt(port, a.cx, a.cy, ring, a.direction, err);
        if (CycleStops(err)) return;
      }
    }
    if (gDosingMode == 0) {
      if (helix)
        CycleReturnXY(port, hx, hy, err);
      else
        CycleReturnXY(port, a.cx, a.cy, err);
      if (CycleStops(err)) return;
    }
  } while (gCycleCurrentDepth != a.depth);
  if (gDosingMode != 0)
    DosingOff(port, err);
  else
    RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -a.safety, err);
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
  const int32_t hx = port.steppedHelixPlusX ? a.cx + h : a.cx - h, hy = a.cy;

  RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -a.safety, err);
  if (CycleStops(err)) return;
  if (outerHelix) {
    RapidXY(port, hx, hy, err);
    if (CycleStops(err)) return;
    RapidZ(port, -gCycleApproachHeight, err);
    if (CycleStops(err)) return;
    FeedZ(port, 0, err);
  } else {
    RapidXY(port, a.cx, a.cy, err);
    if (CycleStops(err)) return;
    RapidZ(port, -gCycleApproachHeight, err);
  }
  if (CycleStops(err)) return;
  int32_t previous = 0;
  gCycleCurrentDepth = 0;
  int32_t r = outer.base;
  if (gDosingMode != 0) {
    // Dosing starts on the first ring that reaches the inner span.
    gCyclePassInfeed = a.stepDepth;
    while (r < inner.span) r = std::min(outer.span, r + s);
    FeedXY(port, a.cx + r, a.cy, err);
  } else {
    gCyclePassInfeed = a.infeed;
    RequestIntervalStart(port, err);
  }
  if (CycleStops(err)) return;

  // First stage: the larger circle down to the step depth.
  do {
    const int32_t depth = NextDepth(a.stepDepth);
    PassDown(port, outerHelix, hx, hy, a.cx, a.cy, depth, a.direction, previous, err);
    if (CycleStops(err)) return;
    if (gDosingMode != 0) {
      DosingOn(port, err);
      if (CycleStops(err)) return;
      SendZarnStepArc(port, ZarnFullCircle(r, a.direction), err);
      if (CycleStops(err)) return;
    } else {
      r = outer.base;
    }
    if (outer.span > 0) {
      do {
        r = std::min(outer.span, r + s);
        RingAt(port, a.cx, a.cy, r, a.direction, err);
        if (CycleStops(err)) return;
      } while (r != outer.span && s > 0);
    }
    if (gDosingMode == 0) {
      if (outerHelix && (depth < a.stepDepth || innerHelix))
        CycleReturnXY(port, hx, hy, err);
      else
        CycleReturnXY(port, a.cx, a.cy, err);
      if (CycleStops(err)) return;
    }
  } while (gCycleCurrentDepth != a.stepDepth);

  if (gDosingMode != 0) {
    DosingOff(port, err);
    if (CycleStops(err)) return;
    RapidZ(port, -a.safety, err);
    if (CycleStops(err)) return;
    RapidXY(port, a.cx, a.cy, err);
    if (CycleStops(err)) return;
    gCyclePassInfeed = a.depth;
    gCycleCurrentDepth = 0;
    RapidZ(port, a.depth - gCycleApproachHeight, err);
    if (CycleStops(err)) return;
  }

  // Second stage: the smaller circle on down to the full depth.
  do {
    const int32_t depth = NextDepth(a.depth);
    PassDown(port, innerHelix, hx, hy, a.cx, a.cy, depth, a.direction, previous, err);
    if (CycleStops(err)) return;
    if (gDosingMode != 0) {
      DosingOn(port, err);
      if (CycleStops(err)) return;
    }
    if (inner.span > 0) {
      for (int32_t ring : CycleRings(inner.base, inner.span, s)) {
        RingAt(port, a.cx, a.cy, ring, a.direction, err);
        if (CycleStops(err)) return;
      }
    }
    if (gDosingMode == 0) {
      if (innerHelix)
        CycleReturnXYWholeFeed(port, hx, hy, err);
      else
        CycleReturnXYWholeFeed(port, a.cx, a.cy, err);
      if (CycleStops(err)) return;
    }
  } while (gCycleCurrentDepth != a.depth);

  if (gDosingMode != 0)
    DosingOff(port, err);
  else
    RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -a.safety, err);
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
  gCycleCurrentDepth = 0;
  if (gDosingMode != 0) {
    gCyclePassInfeed = a.prePassDepth;
  } else {
    gCyclePassInfeed = a.infeed;
    RequestIntervalStart(port, err);
    if (CycleStops(err)) return;
  }

  // First stage: clearing circle beside the contour, then the contour.
  do {
    const int32_t depth = NextDepth(a.prePassDepth);
    FeedZ(port, depth, err);
    if (CycleStops(err)) return;
    if (gDosingMode != 0) {
      DosingOn(port, err);
      if (CycleStops(err)) return;
    }
    if (pathRuns) {
      if (clearRuns) {
        SendZarnStepArc(port, clearCircle, err);
        if (CycleStops(err)) return;
      }
      if (gDosingMode == 0) {
        FeedXY(port, a.cx + p, a.cy, err);
        if (CycleStops(err)) return;
        SendZarnStepArc(port, pathCircle, err);
        if (CycleStops(err)) return;
        if (depth < a.prePassDepth) {
          CycleReturnXY(port, a.cx + c, a.cy, err);
          if (CycleStops(err)) return;
        }
      }
    }
  } while (gCycleCurrentDepth != a.prePassDepth);

  // Second stage: the contour alone on down to the depth.
  if (gCycleCurrentDepth < a.depth) {
    if (gDosingMode != 0) {
      DosingOff(port, err);
      if (CycleStops(err)) return;
      RapidZ(port, -a.safety, err);
      if (CycleStops(err)) return;
      RapidXY(port, a.cx + p, a.cy, err);
      if (CycleStops(err)) return;
      gCyclePassInfeed = a.depth;
      gCycleCurrentDepth = 0;
      RapidZ(port, a.depth - gCycleApproachHeight, err);
      if (CycleStops(err)) return;
    }
    do {
      const int32_t depth = NextDepth(a.depth);
      FeedZ(port, depth, err);
      if (CycleStops(err)) return;
      if (gDosingMode != 0) {
        DosingOn(port, err);
        if (CycleStops(err)) return;
      }
      if (pathRuns) {
        SendZarnStepArc(port, pathCircle, err);
        if (CycleStops(err)) return;
      }
    } while (gCycleCurrentDepth != a.depth);
  }

  if (gDosingMode != 0)
    DosingOff(port, err);
  else
    RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  RapidZ(port, -a.safety, err);
}
