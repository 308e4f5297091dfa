// Circle-figure digitising.
#include "machine/digitise/circle_figure.h"

#include <algorithm>
#include <cmath>

#include "core/text/text_ids.h"
#include "machine/digitise/digitise_host.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/edge_common.h"
#include "machine/link/link_env.h"
#include "machine/manual/teach_in.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

using namespace digitise;

namespace {

constexpr double kPi = 3.1415929794311523;  // the single-precision pi of every angle here

// Halves go up for both signs: 2.5 gives 3 and -2.5 gives -2.
int32_t Round(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// Outward from the contact (px, py) by r, 2r, ... until the probe is free.
void RetractFromCentre(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t r, int16_t& err) {
  // The contact is recorded first, before the retract moves the probe away from it.
  EmitDigitisedPoint(0, err);
  double d = r;
  do {
    // At the centre there is no outward direction and the length below would be zero.
    // DigitiseCircleFigure turns this -1 into a note.
    if (px == cx && py == cy) {
      err = -1;
      return;
    }
    const double ux = px - cx, uy = py - cy, len = std::hypot(ux, uy);
    // d is measured from the contact, not from the last position. With an offset of (300, 400)
    // from the centre and r 50, the targets lie (30, 40), then (60, 80) beyond the contact.
    // Subtracting the work zero converts machine coordinates for the streamed move.
    const int32_t x = Round(px + ux / len * d) - gWorkZeroX, y = Round(py + uy / len * d) - gWorkZeroY;
    ZarnMoves().StreamZarnMove(3, 0, 0, x, y, 0, 0, err);
    if (Ended(err)) return;
    d += r;
  } while (!IsProbeFree(err) && !Ended(err));
}

// Walks towards the centre in a staircase until the probe is no longer free. The shorter axis
// moves m per round and the longer one m times the rounded ratio: dx 300, dy 100 and m 5 give
// steps of 15 and 5.
void ApproachCentreInSteps(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t m, int16_t& err) {
  const int32_t dx = cx - x, dy = cy - y;
  // With one offset zero the ratio has no use and could divide by zero, so the axes go straight to
  // the centre, X first.
  if (dx == 0 || dy == 0) {
    ProbeToMachine(0, cx, err);
    if (Ended(err) || ZarnStopRequested()) return;
    ProbeToMachine(1, cy, err);
    return;
  }
  const double ax = std::abs(dx), ay = std::abs(dy);
  int32_t sx = 0, sy = 0;
  int order = 0;
  if (dx > 0 && dy > 0) {
    order = 3;
    if (dx > dy) sx = Round(ax / ay), sy = 1;
    else sx = 1, sy = Round(ay / ax);
  } else if (dx > 0) {
    order = 2;
    if (ay < ax) sx = Round(ax / ay), sy = -1;
    else sx = 1, sy = -Round(ay / ax);
  } else if (dy > 0) {
    order = 4;
    if (ax > ay) sx = -Round(ax / ay), sy = 1;
    else sx = -1, sy = Round(ay / ax);
  } else {
    order = 1;
    if (ay < ax) sx = -Round(ax / ay), sy = -1;
    else sx = -1, sy = -Round(ay / ax);
  }
  sx *= m, sy *= m;
  int32_t px = x, py = y;
  do {
    px = std::clamp(px + sx, 0, gZarnAxisTravel[0]);
    py = std::clamp(py + sy, 0, gZarnAxisTravel[1]);
    // Y leads when dx and dy have the same sign, X when they differ.
    const bool yFirst = order == 1 || order == 3;
    for (int k = 0; k < 2; ++k) {
      const int axis = (k == 0) == yFirst ? 1 : 0;
      ProbeToMachine(axis, axis == 0 ? px : py, err);
      if (Ended(err) || ZarnStopRequested()) return;
    }
  } while (IsProbeFree(err) && !Ended(err));
}

}  // namespace

// Each quadrant gives atan a positive quotient and adds its own base angle: dx -100, dy 100 gives
// 45 + 90 = 135 degrees.
void PolarAngleDegrees(double& degrees, double& radians, double cx, double cy, double x, double y) {
  const double dx = x - cx, dy = y - cy;
  if (dx == 0 && dy == 0) return;
  double a = 0;
  if (dy == 0) a = dx > 0 ? 0 : kPi;
  else if (dx == 0) a = dy > 0 ? kPi / 2 : 3 * kPi / 2;
  else if (dx > 0 && dy > 0) a = std::atan(dy / dx);
  else if (dx < 0 && dy > 0) a = std::atan(-dx / dy) + kPi / 2;
  else if (dx < 0) a = std::atan(-dy / -dx) + kPi;
  else a = std::atan(dx / -dy) + 3 * kPi / 2;
  radians = a;
  degrees = a * 180 / kPi;
}

// The radius (dx, dy) is turned to (dy, -dx). From the top of a circle, offset (0, 500), a step of
// 20 leads to (20, 500), which is clockwise.
void TangentStepTarget(int32_t& tx, int32_t& ty, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t step) {
  const double t1 = y - cy, t2 = cx - x, len = std::hypot(t1, t2);
  if (len == 0) return;
  tx = static_cast<int32_t>(std::floor(step * t1 / len + 0.5)) + x;
  ty = static_cast<int32_t>(std::floor(step * t2 / len + 0.5)) + y;
}

// Going from 2 to 358 degrees gives 2 + (360 - 358) = 4, where the plain difference would be -356.
double SweptAngleDelta(double previous, double current) {
  if (previous >= 0 && previous <= 90 && current >= 270 && current <= 360) return previous + (360 - current);
  return previous - current;
}

void DigitiseCircleFigure(int32_t cx, int32_t& cyRef, float feed, int16_t& err) {
  const int32_t cy = cyRef;
  const int64_t t0 = ZarnTickCount();
  err = 0;
  gZarnAbortRequested = 0;
  if (!RequireDrawingMode()) return;
  // Saved only after the drawing check, so that early return has nothing to restore. Later exits
  // must pass the line that puts the feed back.
  const int16_t savedFeed = gMoveStartFeed;
  gMoveStartFeed = static_cast<int16_t>(std::lround(feed));
  DigitiseWindows().SetActiveCadFunction(1028);
  const int32_t sx = gZarnMachinePos[0], sy = gZarnMachinePos[1];
  ApproachEndOfTravel(gDigitiseDirection, err);
  int32_t firstX = gZarnMachinePos[0], firstY = gZarnMachinePos[1];
  if (!Ended(err)) RetractFromCentre(firstX, firstY, cx, cy, gCircleRetract, err);
  if (!Ended(err)) {
    double angle = 0, rad = 0, swept = 0;
    PolarAngleDegrees(angle, rad, cx, cy, gZarnMachinePos[0], gZarnMachinePos[1]);
    do {
      const int32_t x = gZarnMachinePos[0], y = gZarnMachinePos[1];
      int32_t tx = x, ty = y;
      TangentStepTarget(tx, ty, x, y, cx, cy, gDigitiseResolutionX);
      // The outward leg goes first, which keeps the probe off the figure. At offset (300, 400) the
      // target lies right and down: right leads away from the centre, so X moves first.
      const bool xFirst = (tx >= x && ty <= y) ? true : (tx <= x && ty <= y) ? false : (tx <= x && ty >= y);
      ProbeToMachine(xFirst ? 0 : 1, xFirst ? tx : ty, err);
      if (Ended(err)) break;
      if (IsProbeFree(err) && !Ended(err)) ProbeToMachine(xFirst ? 1 : 0, xFirst ? ty : tx, err);
      if (Ended(err)) break;
      const double previous = angle;
      // Taken from the position reached, since the second leg may have been skipped after a
      // contact.
      PolarAngleDegrees(angle, rad, cx, cy, gZarnMachinePos[0], gZarnMachinePos[1]);
      swept += SweptAngleDelta(previous, angle);
      // A full turn ends here, before another contact is sought and recorded.
      if (swept >= 360) break;
      if (IsProbeFree(err) && !Ended(err))
        ApproachCentreInSteps(gZarnMachinePos[0], gZarnMachinePos[1], cx, cy, gCircleMultiplier, err);
      if (Ended(err) || ZarnStopRequested()) break;
      RetractFromCentre(gZarnMachinePos[0], gZarnMachinePos[1], cx, cy, gCircleRetract, err);
      if (Ended(err)) break;
    } while (swept < 359.9);
  }
  if (!Ended(err) && !ZarnStopRequested()) {
    // The first contact closes the polygon, then the probe returns to where the run began.
    TeachClosingPoint(firstX, firstY, err);
    ProbeToMachine(0, sx, err);
    if (!Ended(err)) ProbeToMachine(1, sy, err);
  }
  gMoveStartFeed = savedFeed;
  if (Ended(err) || ZarnStopRequested()) {
    if (err == -1) {
      ShowNote(texts::kOrientationPointOutside, 16);
      ZarnManualView().ClipCursorToManualWindow();
      err = 0;
      gZarnAbortRequested = 0;
    } else {
      EndFailedRun(err);
    }
    return;
  }
  ZarnManualView().ShowMachiningTime(static_cast<int32_t>(std::lround((ZarnTickCount() - t0) / 1000.0)));
}
