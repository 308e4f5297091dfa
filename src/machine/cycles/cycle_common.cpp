// Step-coded arcs, full circles, ring radii and return moves of the cycles.
#include "machine/cycles/cycle_common.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/geometry/angles.h"
#include "machine/link/capabilities.h"
#include "machine/settings_names.h"
#include "platform/int_helpers.h"

namespace {

// The single-precision constants of the arc arithmetic.
constexpr float kQuarterPi = 0.785398f;
constexpr float kSqrt2 = 1.414214f;

int32_t FloorOf(double v) { return static_cast<int32_t>(std::floor(v)); }

}  // namespace

// The quotient is formed in single precision and halves go upward, also below zero: with a factor
// of 2, 3 gives 2 steps but -3 gives -1.
int32_t ZarnLengthInSteps(int32_t v) {
  const float q = static_cast<float>(v) / gAxisTravelPerStep[0];
  return FloorOf(static_cast<double>(q) + 0.5);
}

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// An abort request stops a cycle while err is still 0, so callers must test this and not err
// alone.
bool CycleStops(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }

// Up to 45 degrees an arc from an axis takes r * sin(angle) steps, so an octant takes 0.707 r and
// a quarter q = 1.414 r. The count is the whole quarters plus the rest, less what lies before the
// start. The axis and octant codes are left for the caller to set.
bool FinishZarnStepArc(int32_t i, int32_t j, int32_t r, float sweep, bool counterclockwise, ZarnStepArc& arc) {
  // The quarter circle in steps.
  const int32_t q = RoundEven(static_cast<double>(r) * static_cast<double>(kSqrt2));
  int32_t a = i, b = j;
  // After the swaps b lies along the axis the motion last passed and a across it, so atan(a / b)
  // is the angle already covered in this quadrant, for either direction.
  if ((a > 0 && b <= 0) || (a <= 0 && b > 0)) std::swap(a, b);
  a = std::abs(a);
  b = std::abs(b);
  if (counterclockwise) std::swap(a, b);
  // A start exactly on an axis becomes angle 0 instead of a division by zero. i and j must not
  // both be 0; ComputeZarnStepArc returns before that.
  if (b == 0) std::swap(a, b);
  // Kept before a is turned into a step count below; the start magnitudes and the decision value
  // need the original.
  const int32_t p = a;
  const int32_t qq = r - b;
  // The start's angle inside its octant: past 45 degrees the count starts
  // from the other axis.
  const double t = std::atan(static_cast<double>(a) / static_cast<double>(b));
  if (t > static_cast<double>(kQuarterPi)) a = q - b;
  float s = static_cast<float>(static_cast<double>(sweep) + t);
  int16_t n = static_cast<int16_t>(std::floor(s / kHalfPiSingle));
  s = s - static_cast<float>(n) * kHalfPiSingle;
  // Past 45 degrees the next quarter is counted whole and the negative rest takes the surplus off
  // again.
  if (s > kQuarterPi) {
    n = static_cast<int16_t>(n + 1);
    s = s - kHalfPiSingle;
  }
  // With r = 100 (q = 141), start legs a = 80 and b = 60 and a counterclockwise quarter: a becomes
  // 81, n is 2 and the sine term -60, so 282 - 60 - 81 = 141, one quarter as expected.
  const int64_t steps = static_cast<int64_t>(n) * q + RoundEven(std::sin(static_cast<double>(s)) * r) - a;
  if (steps == 0) return false;
  const double rr = r, pq = qq, pp = p;
  arc.startA = p;
  arc.startB = r - qq;
  arc.radius = r;
  // For a start exactly on the circle this comes to b - 1: legs 80 and 60 with r = 100 give -40 +
  // 100 - 1 = 59. Doubles hold the squares, which can exceed 32 bits.
  arc.decision = RoundEven(std::floor(2.0 * pq * (rr - (pq + 1.0) / 2.0) - pp * pp) + rr - 1.0);
  arc.steps = static_cast<int32_t>(steps);
  arc.direction = counterclockwise ? 1 : 0;
  return true;
}

int16_t ComputeZarnStepArc(int32_t i, int32_t j, int32_t dA, int32_t dB, bool counterclockwise, ZarnStepArc& arc) {
  const float aS = CalcVectorAngle(-i, -j);
  const float aE = CalcVectorAngle(dA, dB);
  float sweep = aE - aS;
  if (sweep < 0) sweep += kTwoPiSingle;
  // The angles give the counterclockwise sweep; clockwise takes the rest of the turn. Equal start
  // and end angles come out as a full circle both ways.
  if (!counterclockwise) sweep = kTwoPiSingle - sweep;
  if (sweep == 0) sweep = kTwoPiSingle;
  const int32_t si = ZarnLengthInSteps(i), sj = ZarnLengthInSteps(j);
  // A centre within half a step of the start has no direction to count from.
  if (si == 0 && sj == 0) return kCycleNoArcSteps;
  // The radius is the end's distance from the centre, each leg rounded to steps first.
  const int32_t r = PythagLong(ZarnLengthInSteps(dA), ZarnLengthInSteps(dB));
  if (!FinishZarnStepArc(si, sj, r, sweep, counterclockwise, arc)) return kCycleNoArcSteps;
  return 0;
}

// Starts on the X axis, so the values are those FinishZarnStepArc's formulas give for a = 0 and b
// = r. The quarter is rounded before it is multiplied: 100 steps of radius give 4 * 141 = 564.
ZarnStepArc ZarnFullCircle(int32_t r, int16_t directionFlag) {
  const int32_t rs = ZarnLengthInSteps(r);
  ZarnStepArc arc;
  arc.direction = directionFlag != 0 ? 0 : 1;
  arc.axisCode = 18;
  arc.octantCode = directionFlag != 0 ? 27 : 26;
  arc.startA = 0;
  arc.startB = rs;
  arc.radius = rs;
  arc.decision = rs - 1;
  arc.steps = 4 * RoundEven(static_cast<double>(rs) * static_cast<double>(kSqrt2));
  return arc;
}

void SendZarnStepArc(MotionPort& port, const ZarnStepArc& arc, int16_t& err) {
  port.StepArc(arc.direction, arc.axisCode, arc.octantCode, arc.startA, arc.startB, arc.radius, arc.decision,
               arc.steps, err);
}

int32_t CycleApproachHeight(int32_t safety) { return std::max<int32_t>(safety / 10, 10 * gStepFactor); }

// Neighbouring rings overlap by 60 * gStepFactor; for tool radii up to that value the stepover is
// the tool radius itself.
int32_t CycleStepover(int32_t toolRadius) {
  return std::max<int32_t>(2 * (toolRadius - 30 * gStepFactor), toolRadius);
}

int32_t CycleFirstRingBase(int32_t band, int32_t stepover) {
  if (stepover <= 0) return 0;
  const int32_t k = band / stepover;  // band >= 0
  if (k == 0) return 0;
  const int32_t rem = band - k * stepover;
  if (rem <= 0) return 0;
  // With gStepFactor 1, band 250 and stepover 100 the rest is 50 and the base -50, so the rings
  // fall at 50, 150 and 250. A rest of 5 is kept as the base and the first ring falls at 105.
  if (rem > 10 * gStepFactor) return rem - stepover;
  return rem;
}

std::vector<int32_t> CycleRings(int32_t base, int32_t span, int32_t stepover) {
  std::vector<int32_t> rings;
  int32_t r = base;
  do {
    // The clamp makes the last ring meet span exactly, which the loop's end test relies on.
    // Without a stepover a single ring is returned.
    r = std::min(span, r + stepover);
    rings.push_back(r);
  } while (r != span && stepover > 0);
  return rings;
}

RoundPocketValues ComputeRoundPocketValues(int32_t safety, int32_t toolRadius, int32_t edgeWidth, int32_t span) {
  RoundPocketValues v;
  v.approach = CycleApproachHeight(safety);
  v.stepover = CycleStepover(toolRadius);
  v.span = span;
  // Holds back the edge width for the last ring: span 300, edge 50 and stepover 100 give band 250
  // and rings 50, 150, 250, 300. The lower limit of 0 is what CycleFirstRingBase requires.
  v.band = std::max<int32_t>(0, span - std::min(edgeWidth, v.stepover));
  v.base = CycleFirstRingBase(v.band, v.stepover);
  return v;
}

void RequestIntervalStop(MotionPort& port, int16_t& err) { port.IntervalRequest(1, err); }
void RequestIntervalStart(MotionPort& port, int16_t& err) { port.IntervalRequest(2, err); }
void DosingOn(MotionPort& port, int16_t& err) { port.DosingSwitch(-1, err); }
void DosingOff(MotionPort& port, int16_t& err) { port.DosingSwitch(0, err); }

void RapidZ(MotionPort& port, int32_t z, int16_t& err) { port.Move(4, 0, 0, 0, 0, z, 0, err); }
void FeedZ(MotionPort& port, int32_t z, int16_t& err) { port.Move(4, 0, 1, 0, 0, z, 0, err); }
void RapidXY(MotionPort& port, int32_t x, int32_t y, int16_t& err) { port.Move(3, 0, 0, x, y, 0, 0, err); }
void FeedXY(MotionPort& port, int32_t x, int32_t y, int16_t& err) { port.Move(3, 0, 1, x, y, 0, 0, err); }

void RingAt(MotionPort& port, int32_t cx, int32_t cy, int32_t r, int16_t directionFlag, int16_t& err) {
  // The full circle is coded from (cx + r, cy), so the tool must stand there first.
  FeedXY(port, cx + r, cy, err);
  if (CycleStops(err)) return;
  SendZarnStepArc(port, ZarnFullCircle(r, directionFlag), err);
}

void PassDown(MotionPort& port, bool helix, int32_t hx, int32_t hy, int32_t cx, int32_t cy, int32_t depth,
              int16_t directionFlag, int32_t& previous, int16_t& err) {
  if (!helix) {
    FeedZ(port, depth, err);
    return;
  }
  port.HelicalCircle(hx, hy, cx, cy, previous, depth, directionFlag, err);
  if (CycleStops(err)) return;
  FeedXY(port, cx, cy, err);
  // The next helix starts from this depth. A plunge leaves previous as it was.
  previous = depth;
}

void BeginCyclePasses(MotionPort& port, int32_t from, int32_t dosingDepth, int32_t infeed, int16_t& err) {
  gCycleCurrentDepth = from;
  if (gDosingMode != 0) {
    // Used as the infeed, the whole depth takes NextCycleDepth to its target in one pass. No
    // interval start is requested while dosing.
    gCyclePassInfeed = dosingDepth;
    return;
  }
  gCyclePassInfeed = infeed;
  RequestIntervalStart(port, err);
}

int32_t NextCycleDepth(int32_t target) {
  // From 0 with infeed 200 and target 500 the depths are 200, 400, 500. RunCycleDepthPasses ends
  // on equality, so the clamp is needed. The depth is shared, so a cut that calls this itself
  // moves the loop on.
  gCycleCurrentDepth = std::min(target, gCycleCurrentDepth + gCyclePassInfeed);
  return gCycleCurrentDepth;
}

void EndCyclePasses(MotionPort& port, int32_t safety, int16_t& err) {
  // Reads the same mode as BeginCyclePasses, so it must not change between the two.
  if (gDosingMode != 0)
    DosingOff(port, err);
  else
    RequestIntervalStop(port, err);
  if (CycleStops(err)) return;
  // Z counts downward, so the safety height is negative.
  RapidZ(port, -safety, err);
}

float CycleRaisedFeed() { return std::min(static_cast<float>(gCutMaxFeed[0]), 4.0f * gZarnFeed); }

bool CycleReturnIsRapid(const MotionPort& port) {
  return port.rapidReturns && gZarnFeed == 1000.0f && !ZarnHas(kCapIntermediate);
}

void CycleReturnXY(MotionPort& port, int32_t x, int32_t y, int16_t& err) {
  CycleReturnMove(port, [&](int16_t feed, int16_t& e) { port.Move(3, 0, feed, x, y, 0, 0, e); }, err);
}

void CycleReturnXYWholeFeed(MotionPort& port, int32_t x, int32_t y, int16_t& err) {
  if (CycleReturnIsRapid(port)) {
    RapidXY(port, x, y, err);
    return;
  }
  const float saved = gZarnFeed;
  const int32_t top = RoundEven(gCutMaxFeed[0]);
  const int32_t raised = RoundEven(4.0 * static_cast<double>(gZarnFeed));
  // Both limits are rounded before the smaller is taken: a feed of 333.4 is raised to 1334 here,
  // to 1333.6 in CycleRaisedFeed.
  gZarnFeed = static_cast<float>(static_cast<int16_t>(std::min(top, raised)));
  FeedXY(port, x, y, err);
  // Restored even when the move failed, so the raised feed never reaches the next cut.
  gZarnFeed = saved;
}
