// G02 and G03 of typed blocks: one arc command of the controller's circle
// walk (radius, start relative to the centre, octant, decision value and
// step count, all in motor steps), then a straight move onto the exact end
// point when one was given. Letters are kept by machine axis: bit 2 X,
// 4 Y, 8 Z in the centre and end sets, 1, 2, 4 in the plane mask.
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/geometry/angles.h"
#include "machine/cycles/arc_output.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_block.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/int_helpers.h"

namespace mdi {
namespace {

constexpr float kQuarterPi = 0.785398f;

int16_t BitCount(int16_t v) {
  // Each pass clears the lowest set bit, so the passes equal the bits: 14 becomes 12, 8, then 0,
  // which counts 3.
  int16_t n = 0;
  for (; v; v = static_cast<int16_t>(v & (v - 1))) ++n;
  return n;
}

int32_t StepsOf(int32_t v) {
  // The step of axis 0 serves both plane axes, so that radius, centre and distances share one
  // scale. A travel that is not above 0 counts as 1 to keep the division valid. Halves round up:
  // 25 at step 10 gives 3.
  const float step = gAxisTravelPerStep[0] > 0 ? gAxisTravelPerStep[0] : 1.0f;
  return static_cast<int32_t>(std::floor(static_cast<float>(v) / step + 0.5f));
}

// 43, 23 or 24 when an end point was given and does not fit the centre
// letters; 0 when it fits (the end point then fixes the angle).
int16_t EndPointConsistency(int16_t& centreSet, int16_t endSet) {
  // Bit 1 means that D was typed; an angle and an end point together would fix the arc twice.
  if (centreSet & 1) return 43;
  if (centreSet == endSet) {
    // Marks the angle as known, because the end point supplies it: I, J with X, Y turns 6 into 7,
    // which passes the set check in CircularMove.
    centreSet = static_cast<int16_t>(centreSet | 1);
    return 0;
  }
  const int16_t nc = BitCount(static_cast<int16_t>(centreSet & ~1));
  if (nc <= 1) return 23;
  if (nc == 3) return 24;
  const int16_t ne = BitCount(endSet);
  if (ne <= 1) return 23;
  if (ne == 3) return 24;
  return 43;
}

}  // namespace

// Reads the words, settles the plane, folds the start point into one quadrant and counts the motor
// steps of the walk. The arc is rehearsed before it is streamed. Errors found up to that point
// return before any motion.
void CircularMove(Block& b, bool clockwise, int16_t& err) {
  if (b.tokens.count < 1) {
    err = kMdiNotAllowed;
    return;
  }
  int16_t centreSet = 0, endSet = 0, plane = 0;
  std::array<int32_t, 3> centre{}, end{};
  float sweep = 0;
  for (int i = 1; i <= b.tokens.count && err == 0; ++i) {
    const std::string& w = b.tokens.words[static_cast<size_t>(i)];
    const char letter = LetterOf(w);
    if (!TakeLetter(b, letter, err)) break;
    float n = 0;
    if (!NumberOf(w, n, kMdiNotAllowed, err)) break;
    switch (letter) {
      case 'D':
        if (n < 0 || n > 360) { err = kMdiOutOfRange; break; }
        centreSet |= 1;
        // Kept in radians: D90 gives about 1.5708. It is replaced below when an end point was
        // typed.
        sweep = n / 180.0f * kPiSingle;
        break;
      case 'X':
        // On a lathe X is a diameter on machine axis 2, so it is halved and negated: X20 stands
        // for -10 mm there.
        if (Lathe()) end[2] = -Round(static_cast<double>(n) / 2 * Scale()), endSet |= 8;
        else end[0] = Length(n), endSet |= 2;
        break;
      case 'Y':
        if (Lathe()) { err = kMdiOutOfRange; break; }
        end[1] = Length(n), endSet |= 4;
        break;
      case 'Z':
        if (Lathe()) end[0] = Length(n), endSet |= 2;
        else end[2] = -Length(n), endSet |= 8;
        break;
      case 'I':
        if (Lathe()) centre[2] = -Length(n), centreSet |= 8, plane |= 4;
        else centre[0] = Length(n), centreSet |= 2, plane |= 1;
        break;
      case 'J':
        if (Lathe()) { err = kMdiOutOfRange; break; }
        centre[1] = Length(n), centreSet |= 4, plane |= 2;
        break;
      case 'K':
        if (Lathe()) centre[0] = Length(n), centreSet |= 2, plane |= 1;
        else centre[2] = -Length(n), centreSet |= 8, plane |= 4;
        break;
      case 'F':
        if (i == 1) { err = kMdiNotAllowed; break; }
        FeedValue(n, b.feedLimit, b.pendingFeed, err);
        break;
      default:
        err = kMdiOutOfRange;
        break;
    }
  }
  // These checks replace the code of the token loop when they find one.
  if (endSet != 0)
    if (int16_t e = EndPointConsistency(centreSet, endSet)) err = e;
  if (err) return;
  if (centreSet != 7 && centreSet != 11 && centreSet != 13) {
    err = centreSet <= 13 ? 23 : 24;
    return;
  }
  // p and q span the circle's plane and r is the axis left over. Planes 5 and 6 invert the turning
  // sense, and everything below, the direction sent included, uses the inverted value.
  int p = 0, q = 1, r = 2;
  if (plane == 5) {
    q = 2, r = 1, clockwise = !clockwise;
  } else if (plane == 6) {
    p = 1, q = 2, r = 0, clockwise = !clockwise;
  } else if (plane != 3) {
    err = 23;
    return;
  }
  const bool hasEnd = endSet != 0;
  std::array<int32_t, 3> target{}, distance{};
  for (int axis : {p, q}) {
    const int32_t pos = gZarnMachinePos[static_cast<size_t>(axis)];
    const int32_t zero = WorkZeroOf(axis);
    // distance runs from the present position, while target is relative to the work zero because
    // the closing move is absolute. With zero 1000, position 1200 and an absolute end of 500,
    // distance is 300 and target 500.
    if (gRelativeMode == 0) {
      target[axis] = end[axis];
      distance[axis] = zero + end[axis] - pos;
    } else {
      distance[axis] = end[axis];
      target[axis] = pos + end[axis] - zero;
    }
  }
  int32_t a = StepsOf(centre[p]), bb = StepsOf(centre[q]);
  const int32_t d1 = StepsOf(distance[p]), d2 = StepsOf(distance[q]);
  const int32_t a0 = a, b0 = bb;
  const int32_t radius = PythagLong(a, bb);
  if (radius == 0) {
    err = 29;  // no circle to walk
    return;
  }
  // The walk counts steps of the faster axis, which covers radius times the root of 2 in each
  // quarter turn centred on an axis: 1414 steps for radius 1000.
  const auto d45 = static_cast<int32_t>(std::nearbyint(radius * 1.414214));
  if (hasEnd) {
    // Start and end must lie equally far from the centre, within 3 steps: radius 1000 accepts an
    // end at 1003 and refuses one at 1004 with error 44.
    const int32_t u = d1 - a, w = d2 - bb;
    const int32_t r2 = PythagLong(u, w);
    if (radius < r2 - 3 || radius > r2 + 3) {
      err = 44;
      return;
    }
    // The start seen from the centre is (-a, -bb). The difference is brought into 0 to a full
    // turn, reversed for clockwise, and a result of 0 means the full circle.
    sweep = CalcVectorAngle(u, w) - CalcVectorAngle(-a, -bb);
    if (sweep < 0) sweep += kTwoPiSingle;
    if (clockwise) sweep = kTwoPiSingle - sweep;
    if (sweep == 0) sweep = kTwoPiSingle;
  }
  if ((a > 0 && bb <= 0) || (a <= 0 && bb > 0)) std::swap(a, bb);
  a = std::abs(a), bb = std::abs(bb);
  if (!clockwise) std::swap(a, bb);
  // Keeps the divisor of the arctangent below from being 0; the radius check has already ruled out
  // both being 0.
  if (bb == 0) std::swap(a, bb);
  const int32_t x0 = a;
  const int32_t e = radius - bb;
  const auto phi = static_cast<float>(std::atan(static_cast<double>(a) / bb));
  // From here a is no longer a coordinate but the steps of the quarter that lie before the start;
  // x0 keeps the coordinate. Beyond 45 degrees the other axis is counted: radius 1000 with a 800
  // and bb 600 gives 1414 - 600 = 814.
  if (phi > kQuarterPi) a = d45 - bb;
  sweep += phi;
  auto quarters = static_cast<int32_t>(std::floor(sweep / kHalfPiSingle));
  sweep -= static_cast<float>(quarters) * kHalfPiSingle;
  // Leaves a rest between -45 and 45 degrees, where the sine gives the steps to add or take off.
  // From phi 0, 60 degrees becomes one quarter less 30 degrees: 1414 - 500 = 914 steps.
  if (sweep > kQuarterPi) ++quarters, sweep -= kHalfPiSingle;
  const int32_t steps =
      quarters * d45 + static_cast<int32_t>(std::nearbyint(std::sin(sweep) * static_cast<float>(radius))) - a;
  if (steps == 0) {
    err = 29;
    return;
  }
  int16_t k = 0;
  bool exchange = false;
  // The quadrant comes from the signed centre offsets a0 and b0, since a and bb have been folded
  // by now. exchange tells which plane axis leads in axisCode.
  if (clockwise) {
    if (a0 <= 0 && b0 < 0) k = 1;
    else if (a0 < 0 && b0 >= 0) k = 3, exchange = true;
    else if (a0 >= 0 && b0 > 0) k = 2;
    else k = 0, exchange = true;
  } else {
    if (a0 < 0 && b0 <= 0) k = 2, exchange = true;
    else if (a0 <= 0 && b0 > 0) k = 0;
    else if (a0 > 0 && b0 >= 0) k = 1, exchange = true;
    else k = 3;
  }
  const auto octant = static_cast<int16_t>(p * 64 + q * 16 + r * 4 + k);
  const int pa = exchange ? q : p, qa = exchange ? p : q;
  const auto axisCode = static_cast<int16_t>(pa * 16 + qa * 4 + r);
  // Doubles hold the squares and products, which pass the 32-bit range for large radii: 100000
  // squared is already 10,000,000,000.
  const double x0d = x0, ed = e, rd = radius;
  const auto decision = static_cast<int32_t>(std::nearbyint(rd + 2 * ed * (rd - (ed + 1) / 2) - x0d * x0d - 1));
  if (b.pendingFeed > 0) gZarnFeed = b.pendingFeed;
  const int16_t direction = clockwise ? 0 : 1;
  // Inside this routine e is the error code and hides the outer e, the radius less bb. The calls
  // after the feed question send the same arc and closing move, so both places must change
  // together.
  const auto motion = [&](MotionPort& port, int16_t& e) {
    port.StepArc(direction, axisCode, octant, x0, bb, radius, decision, steps, e);
    if (hasEnd && e == 0) port.Move(plane, 0, 1, target[0], target[1], target[2], 0, e);
  };
  if (!TypedFeedsMayRun(b, motion, err)) return;
  StreamZarnPathBuffered(direction, axisCode, octant, x0, bb, radius, decision, steps, err);
  // After an abort the closing straight move must not go out, even though the arc reported no
  // error.
  if (!hasEnd || err != 0 || gZarnAbortRequested != 0) return;
  ZarnMoves().StreamZarnMove(plane, 0, 1, target[0], target[1], target[2], 0, err);
}

}  // namespace mdi
