// Rectangle and slot contours cut at every depth pass. A side length of 0
// leaves a straight line, cut forward in one pass and back in the next.
#include <cmath>

#include "core/geometry/angles.h"
#include "sim/arcs.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {

struct Point {
  int32_t x = 0, y = 0;
};

// The points of a slot from the centre E1 of its first end: the side points
// P1..P4 (right side first) and the second end's centre E2.
struct SlotPoints {
  Point e1, e2, p1, p2, p3, p4;
};

// Both long sides are offset by the same rounded dx and dy, so they stay parallel and equal in
// length. With theta 0, L 5000 and w 1000, E2 lies at x + 4000, P1 and P2 at y - 500, P3 and P4 at
// y + 500.
SlotPoints SlotGeometry(int32_t x, int32_t y, int32_t L, int32_t w, float theta) {
  // An odd width drops one unit so that it halves evenly: 1001 becomes 1000, and a width of 1
  // becomes 0 and is treated as a line.
  const int32_t sides = 2 * SimHalfDown(w);
  const auto a = static_cast<float>(L - w);
  const int32_t dx = SimRound(a * std::cos(theta)), dy = SimRound(a * std::sin(theta));
  const float phi = AddAnglesRad(theta, 1.570796f);
  const float c = std::cos(phi), s = std::sin(phi);
  const float h = static_cast<float>(sides) / 2.0f;
  SlotPoints p;
  p.e1 = {x, y};
  p.e2 = {x + dx, y + dy};
  if (sides == 0) {
    p.p1 = p.e1;
    p.p2 = p.e2;
  } else {
    p.p1 = {x - SimRound(h * c), y - SimRound(h * s)};
    p.p2 = {p.p1.x + dx, p.p1.y + dy};
  }
  p.p3 = {p.p2.x + SimRound(static_cast<float>(sides) * c), p.p2.y + SimRound(static_cast<float>(sides) * s)};
  p.p4 = {p.p3.x - dx, p.p3.y - dy};
  return p;
}

// The arc routine is called directly and not through a SimCycle step, so the test for an error or
// abort has to be made here.
void Half(SimCycle& c, int16_t direction, const Point& m, const Point& t) {
  if (c.ok()) SimulateSemicircleArc(direction, m.x, m.y, t.x, t.y, c.err);
}

}  // namespace

void SimulateRectContour(int32_t cx, int32_t cy, int32_t W, int32_t H, int32_t D, int32_t S, int16_t infeed,
                         int32_t angle, int16_t direction, int16_t& err) {
  const float theta = SimCentiDegToRad(angle);
  // Turned moves rotate about this centre, so it must be set before EnterTurned makes the first of
  // them.
  gSimRotCentreX = cx;
  gSimRotCentreY = cy;
  if ((err = CheckSimRectContour(W, H, D, infeed, SimDispensing())) != 0) return;
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  c.Travel();
  gSimApproachHeight = SimApproachHeight(S);
  // The far edge is derived from the near one, so an odd side keeps its full length: W = 5 about 0
  // runs from -2 to 3.
  const int32_t x0 = cx - SimHalfDown(W), x1 = x0 + W;
  const int32_t y0 = cy - SimHalfDown(H), y1 = y0 + H;
  c.Z(kSimRapid, -S);
  c.EnterTurned(x0, y0, theta);
  c.BeginPasses(D, infeed);
  auto down = [&] {
    c.NextPass(D);
    c.Z(kSimFeed, gSimPassDepth);
  };
  // One round here is up to two passes. Depth 1000 with an infeed of 400 goes forward at 400, back
  // at 800 and forward at 1000, ending at the far point.
  if (W == 0 || H == 0) {
    do {
      down();
      if (dispensing) c.Dispenser(true);
      c.Turned(kSimFeed, x1, y1, theta);
      // When the forward pass reaches the full depth, this exit prevents a second cut back at the
      // same depth. It also keeps dispensing to a single bead.
      if (gSimPassDepth == D) break;
      down();
      c.Turned(kSimFeed, x0, y0, theta);
      c.Yield();
    } while (c.ok() && gSimPassDepth != D);
  } else {
    do {
      down();
      if (dispensing) c.Dispenser(true);
      // For positive sides this order is clockwise, seen with X to the right and Y up, and the
      // other branch is counter-clockwise. Both close at (x0, y0), where the next pass plunges.
      if (direction != 0) {
        c.Turned(kSimFeed, x0, y1, theta);
        c.Turned(kSimFeed, x1, y1, theta);
        c.Turned(kSimFeed, x1, y0, theta);
      } else {
        c.Turned(kSimFeed, x1, y0, theta);
        c.Turned(kSimFeed, x1, y1, theta);
        c.Turned(kSimFeed, x0, y1, theta);
      }
      c.Turned(kSimFeed, x0, y0, theta);
      c.Yield();
    } while (c.ok() && gSimPassDepth != D);
  }
  c.Finish(S);
}

void SimulateSlotContour(int32_t x, int32_t y, int32_t L, int32_t w, int32_t D, int32_t S, int16_t infeed,
                         int32_t angle, int16_t direction, int16_t& err) {
  const float theta = SimCentiDegToRad(angle);
  const int32_t sides = 2 * SimHalfDown(w);
  if ((err = CheckSimSlotContour(L, w, D, infeed, SimDispensing())) != 0) return;
  SimCycle c{err};
  const bool dispensing = SimDispensing();
  c.Travel();
  // EnterAt reads this global for its descent, so it must be set first.
  gSimApproachHeight = SimApproachHeight(S);
  const SlotPoints p = SlotGeometry(x, y, L, w, theta);
  c.Z(kSimRapid, -S);
  c.EnterAt(false, p.p1.x, p.p1.y);
  c.BeginPasses(D, infeed);
  auto down = [&] {
    c.NextPass(D);
    c.Z(kSimFeed, gSimPassDepth);
  };
  do {
    down();
    if (dispensing) c.Dispenser(true);
    if (sides == 0) {
      c.XY(kSimFeed, p.p2.x, p.p2.y);
      if (gSimPassDepth < D) {
        down();
        c.XY(kSimFeed, p.p1.x, p.p1.y);
      }
    } else if (direction != 0) {
      // Either direction leaves P1 and returns to it, so the next pass can plunge without a
      // positioning move.
      Half(c, 0, p.e1, p.p4);
      c.XY(kSimFeed, p.p3.x, p.p3.y);
      Half(c, 0, p.e2, p.p2);
      c.XY(kSimFeed, p.p1.x, p.p1.y);
    } else {
      c.XY(kSimFeed, p.p2.x, p.p2.y);
      Half(c, 1, p.e2, p.p3);
      c.XY(kSimFeed, p.p4.x, p.p4.y);
      Half(c, 1, p.e1, p.p1);
    }
    c.Yield();
  } while (c.ok() && gSimPassDepth != D);
  c.Finish(S);
}
