// The building blocks the milling cycles share: the step-coded arc between
// two points and the full circle in motor steps, the common values of the
// round pockets (approach height, stepover, ring radii), pass depths and the
// return move after a pass. Machine units; Z positive downward.
#pragma once
#include <cstdint>
#include <vector>

#include "machine/cycles/motion_port.h"

// Error numbers of the cycles.
constexpr int16_t kCycleBadRecord = 19;        // a record the cycle could never finish
constexpr int16_t kCycleNoArcSteps = 29;       // an arc of no steps
constexpr int16_t kCycleArcRadius = 44;        // radius does not fit the end point
constexpr int16_t kCycleNoToolRadius = 77;
constexpr int16_t kCycleFigureTooSmall = 78;
constexpr int16_t kCycleTooNarrow = 130;

// The step-coded arc as the arc output takes it.
struct ZarnStepArc {
  int16_t direction = 0;  // 0 clockwise, 1 counterclockwise
  int16_t axisCode = 0;
  int16_t octantCode = 0;
  int32_t startA = 0, startB = 0;  // start magnitudes in steps
  int32_t radius = 0;
  int32_t decision = 0;
  int32_t steps = 0;
};

// floor(Single(v) / axis factor X + 0.5): every arc's lengths, whatever its plane.
int32_t ZarnLengthInSteps(int32_t v);
// Round to nearest, ties to even.
int32_t RoundEven(double v);
// The first thing a cycle does after a call that can fail.
bool CycleStops(int16_t err);

// Steps 3 to 8 of the arc parameters: start offsets I, J (steps), radius r
// and its quarter count q, the sweep (radians). false on a step count of 0.
bool FinishZarnStepArc(int32_t i, int32_t j, int32_t r, float sweep, bool counterclockwise, ZarnStepArc& arc);
// The arc from S about C to E: (i, j) = C - S and (dA, dB) = E - C in machine
// units. Returns 0, or 29 when it has no steps (or its centre lies on the
// start within half a step).
int16_t ComputeZarnStepArc(int32_t i, int32_t j, int32_t dA, int32_t dB, bool counterclockwise, ZarnStepArc& arc);
// The full circle of radius r from (cx + r, cy); clockwise when flag != 0.
ZarnStepArc ZarnFullCircle(int32_t r, int16_t directionFlag);
void SendZarnStepArc(MotionPort& port, const ZarnStepArc& arc, int16_t& err);

// max(safety div 10, 10 x unit scale).
int32_t CycleApproachHeight(int32_t safety);
// max(2 (T - 30 x unit scale), T).
int32_t CycleStepover(int32_t toolRadius);
// The first ring base from a band and the stepover (a remainder of at most
// 0.1 mm joins the next ring).
int32_t CycleFirstRingBase(int32_t band, int32_t stepover);
// The ring radii from the base out to the span: at least one, the last on
// the span.
std::vector<int32_t> CycleRings(int32_t base, int32_t span, int32_t stepover);

// The round pockets' values from safety, tool radius T, edge width and span.
struct RoundPocketValues {
  int32_t approach = 0;
  int32_t stepover = 0;
  int32_t span = 0;
  int32_t band = 0;
  int32_t base = 0;
};
RoundPocketValues ComputeRoundPocketValues(int32_t safety, int32_t toolRadius, int32_t edgeWidth, int32_t span);

// The interval requests and the dosing switch by their names.
void RequestIntervalStop(MotionPort& port, int16_t& err);
void RequestIntervalStart(MotionPort& port, int16_t& err);
void DosingOn(MotionPort& port, int16_t& err);
void DosingOff(MotionPort& port, int16_t& err);
// Absolute moves of the cycles.
void RapidZ(MotionPort& port, int32_t z, int16_t& err);
void FeedZ(MotionPort& port, int32_t z, int16_t& err);
void RapidXY(MotionPort& port, int32_t x, int32_t y, int16_t& err);
void FeedXY(MotionPort& port, int32_t x, int32_t y, int16_t& err);
// Feed XY to (cx + r, cy), then the full circle of radius r.
void RingAt(MotionPort& port, int32_t cx, int32_t cy, int32_t r, int16_t directionFlag, int16_t& err);
// A pass's way down to depth: with helix, the helical circle from (hx, hy)
// about (cx, cy) from the depth before (previous, then set to depth) and a
// feed back to the centre; otherwise a plunge where the tool stands.
void PassDown(MotionPort& port, bool helix, int32_t hx, int32_t hy, int32_t cx, int32_t cy, int32_t depth,
              int16_t directionFlag, int32_t& previous, int16_t& err);

// The depth passes every milling cycle cuts in. Begin: the passes start at
// from; while dosing one pass goes to dosingDepth, else the passes go down by
// infeed after the interval start.
void BeginCyclePasses(MotionPort& port, int32_t from, int32_t dosingDepth, int32_t infeed, int16_t& err);
// The depth of the next pass towards target, stored as the current depth.
int32_t NextCycleDepth(int32_t target);
// The passes on down to target: each takes the next depth, goes down there
// (down(depth, err)), switches the dosing on in dosing mode and cuts at that
// depth (cut(depth, err)). A cut may take further depths of its own (a
// straight slot cut forward and back). Ends on target or on a stop, which
// CycleStops(err) then tells.
template <class Down, class Cut>
void RunCycleDepthPasses(MotionPort& port, int32_t target, Down down, Cut cut, int16_t& err);
// The same with a plunge (a feed in Z) as the way down.
template <class Cut>
void RunCycleDepthPasses(MotionPort& port, int32_t target, Cut cut, int16_t& err);
// End: the dosing off or the interval stop, then up to the safety height.
void EndCyclePasses(MotionPort& port, int32_t safety, int16_t& err);

// The return move after a pass: a rapid while the feed is 1000 and the
// controller lacks capability bit 4 (where the port allows it), otherwise the
// move at the raised feed min(first cutting maximum, 4 x feed), restored after.
// move(feedFlag, err) makes the move itself.
template <class MoveTo>
void CycleReturnMove(MotionPort& port, MoveTo move, int16_t& err);
void CycleReturnXY(MotionPort& port, int32_t x, int32_t y, int16_t& err);
// The same with the raised feed taken in 16-bit integers (the stepped
// pocket's second stage).
void CycleReturnXYWholeFeed(MotionPort& port, int32_t x, int32_t y, int16_t& err);
// The raised feed of the return moves.
float CycleRaisedFeed();
bool CycleReturnIsRapid(const MotionPort& port);

#include "machine/cycles/cycle_state.h"
#include "machine/state.h"

template <class MoveTo>
void CycleReturnMove(MotionPort& port, MoveTo move, int16_t& err) {
  if (CycleReturnIsRapid(port)) {
    move(int16_t{0}, err);
    return;
  }
  const float saved = gZarnFeed;
  gZarnFeed = CycleRaisedFeed();
  move(int16_t{1}, err);
  gZarnFeed = saved;
}

template <class Down, class Cut>
void RunCycleDepthPasses(MotionPort& port, int32_t target, Down down, Cut cut, int16_t& err) {
  do {
    const int32_t depth = NextCycleDepth(target);
    down(depth, err);
    if (CycleStops(err)) return;
    if (gDosingMode != 0) {
      DosingOn(port, err);
      if (CycleStops(err)) return;
    }
    cut(depth, err);
    if (CycleStops(err)) return;
  } while (gCycleCurrentDepth != target);
}

template <class Cut>
void RunCycleDepthPasses(MotionPort& port, int32_t target, Cut cut, int16_t& err) {
  RunCycleDepthPasses(port, target, [&port](int32_t depth, int16_t& e) { FeedZ(port, depth, e); }, cut, err);
}
