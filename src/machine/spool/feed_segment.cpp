// The look-ahead's feed segment in X, Y and Z: the preparation the plain
// move gives it, worked out for these three axes only, as every segment of a
// long chain runs it.
//
// The arithmetic is the plain move's, operation for operation, except where
// a cheaper form gives the same bits: a division by a travel per step that
// is a power of two is a multiplication by its reciprocal (both are the one
// exact quotient, rounded once); a move along one axis has its own length as
// path length (the square root of an exact square) and keeps its speed
// through the length share when the product is exact; and the displayed
// path speed is taken from one rounding-safe estimate unless that lies
// within a hair of a rounding edge.
#include "machine/spool/feed_segment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/geometry/vector_angle.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/move_settings.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

using spool_detail::FeedMax;
using spool_detail::InAngleWindow;
using spool_detail::InSteps;
using spool_detail::WorkZero;

namespace {

constexpr int16_t kAxisBit[3] = {1, 2, 4};

// Rounded down to an integer: a value from 0 up to below 2^31 by
// truncation, which is the same and costs a fraction of std::floor; any
// other as std::floor gives it.
int32_t FloorToInt(float x) {
  return x >= 0.0f && x < 2147483648.0f ? static_cast<int32_t>(x) : static_cast<int32_t>(std::floor(x));
}
int32_t FloorToInt(double x) {
  return x >= 0.0 && x < 2147483648.0 ? static_cast<int32_t>(x) : static_cast<int32_t>(std::floor(x));
}

// x / a and x * (1 / a) are the same exact quotient, rounded once, when
// 1 / a is exact, that is when a is a power of two whose reciprocal is a
// finite float; the settings of the axes are looked at whenever they change.
struct StepScale {
  float of = std::numeric_limits<float>::quiet_NaN();
  float reciprocal = 0;
  bool exact = false;
};
std::array<StepScale, 3> gScales;

[[gnu::noinline]] void Rescale(StepScale& s, float a) {
  s.of = a;
  int exponent = 0;
  s.exact = a > 0 && std::isfinite(a) && std::frexp(a, &exponent) == 0.5f && std::isfinite(1.0f / a);
  s.reciprocal = s.exact ? 1.0f / a : 0.0f;
}

inline float PerStep(float x, size_t axis) {
  StepScale& s = gScales[axis];
  const float a = gAxisTravelPerStep[axis];
  if (!(a == s.of)) Rescale(s, a);  // a NaN setting never compares equal: it divides every time
  return s.exact ? x * s.reciprocal : x / a;
}

// The window test of GetVectorAngle36000(lead, other) for step counts above
// 0, whose angle lies in 0..9000. The angle grows with other / lead, so a
// quotient clearly below the tangent of the window's start, or clearly above
// that of its end (a hundredth of a degree beyond, far more than the
// arithmetic's error), decides without the arctangent, and so does one
// clearly inside (a hundredth of a degree within both edges); only
// quotients near the edges take the exact angle.
bool StepsInAngleWindow(int32_t lead, int32_t other) {
  constexpr double kPiOfAngles = 3.1415929794311523;  // the angle routine's pi
  constexpr double kInf = std::numeric_limits<double>::infinity();
  static int32_t from = std::numeric_limits<int32_t>::min(), to = std::numeric_limits<int32_t>::min();
  static double below = -kInf, above = kInf, insideLow = kInf, insideHigh = -kInf;
  if (from != gAngleWindowFrom || to != gAngleWindowTo) {
    from = gAngleWindowFrom;
    to = gAngleWindowTo;
    auto tangent = [&](int64_t hundredths) { return std::tan(static_cast<double>(hundredths) * kPiOfAngles / 18000); };
    const int64_t start = static_cast<int64_t>(from) - 1, end = static_cast<int64_t>(to) + 1;
    below = start >= 0 && start <= 8900 ? tangent(start) : -kInf;
    above = end >= 0 && end <= 8900 ? tangent(end) : kInf;
    const int64_t first = static_cast<int64_t>(from) + 1, final = static_cast<int64_t>(to) - 1;
    const bool inside = first >= 0 && final <= 8900 && first < final;
    insideLow = inside ? tangent(first) : kInf;
    insideHigh = inside ? tangent(final) : -kInf;
  }
  // The quotient as the angle routine forms it.
  const double q = static_cast<double>(static_cast<float>(other)) / static_cast<float>(lead);
  if (q <= below || q >= above) return false;
  if (q > insideLow && q < insideHigh) return true;
  return InAngleWindow(GetVectorAngle36000(lead, other));
}

// The displayed path speed pathLen / (leadLen / w) rounded to the nearest
// whole number. Both that and the estimate pathLen w / leadLen (w itself
// for a move along one axis) are within a few units of 1e-16 of the true
// quotient, relative; so where the estimate plus 0.5 lies further than
// kEdge from a whole number, both round down to the same one.
int16_t ShownFeed(float pathLen, float leadLen, double w, bool oneAxis) {
  constexpr double kEdge = 1e-6;
  const double estimate = oneAxis ? w : static_cast<double>(pathLen) * w / leadLen;
  if (estimate < 1e6) {
    // From 0.5 up to below 1e6 + 0.5: truncation rounds down.
    const double shifted = estimate + 0.5;
    const int32_t below = static_cast<int32_t>(shifted);
    if (shifted - below > kEdge && below + 1 - shifted > kEdge) return static_cast<int16_t>(below);
  }
  const double t = leadLen / w;
  return static_cast<int16_t>(FloorToInt(pathLen / t + 0.5));
}

}  // namespace

bool PrepareZarnFeedSegment(const int32_t (&values)[4], int16_t callMask, int16_t relative, int16_t feed, bool chord,
                            PreparedZarnMove& out, bool& handed, int16_t& err) {
  if (chord && !ZarnHas(kCapIntermediate) && feed && gZarnFeed == 1000) feed = 0;
  if ((callMask & 8) || feed == 0 || (gZarnM71Active && gZarnWithZAxis)) return false;
  handed = false;
  err = 0;
  ManualControlView& view = ZarnManualView();
  view.ShowFeedRate();
  if (chord)
    for (size_t i = 0; i < 4; ++i) gZarnLastTarget[i] = values[i];
  int mask = callMask & 7;
  if (gZarnWithZAxis != -1) mask &= ~4;

  // Distances (none outside the mask), the travel limits, lengths and
  // steps in one pass over the axes; the step counters move only once
  // every axis is within its travel. The axes with a length stay those of
  // the path length even where their steps round to none.
  int32_t d[3];
  for (int i = 0; i < 3; ++i) {
    const size_t a = static_cast<size_t>(i);
    if (!(mask & kAxisBit[i]))
      d[i] = 0;
    else if (relative)
      d[i] = values[i];
    else if (chord)
      d[i] = InSteps(WorkZero(i), i) + values[i] - gZarnStepPos[a];
    else
      d[i] = WorkZero(i) + values[i] - gZarnSpoolPos[a];
  }
  mask = (d[0] != 0 ? 1 : 0) | (d[1] != 0 ? 2 : 0) | (d[2] != 0 ? 4 : 0);
  if (mask == 0) return true;
  const int32_t* base = chord ? gZarnStepPos.data() : gZarnSpoolPos.data();
  bool neg[3] = {};
  float len[3];
  int32_t steps[3];
  for (int i = 0; i < 3; ++i) {
    const size_t a = static_cast<size_t>(i);
    if (d[i] != 0) {
      const int64_t target = static_cast<int64_t>(base[a]) + d[i];
      const int64_t high = chord ? InSteps(gZarnAxisTravel[a], i) : gZarnAxisTravel[a];
      if (target < 0 || target > high) {
        err = static_cast<int16_t>(err | kAxisBit[i]);
      } else {
        neg[i] = d[i] < 0;
        d[i] = std::abs(d[i]);
      }
    }
    len[i] = static_cast<float>(d[i]);
    steps[i] = d[i] == 0 ? 0 : chord ? d[i] : FloorToInt(PerStep(len[i], a) + 0.5f);
  }
  if (err) return true;
  const int lengthMask = mask;
  mask = (steps[0] != 0 ? 1 : 0) | (steps[1] != 0 ? 2 : 0) | (steps[2] != 0 ? 4 : 0);
  if (mask == 0) return true;
  for (size_t i = 0; i < 3; ++i) {
    if (steps[i] == 0) continue;
    if (!chord) gZarnPrevStepPos[i] = gZarnStepPos[i];
    gZarnStepPos[i] += neg[i] ? -steps[i] : steps[i];
  }

  // Leading axis (ties to the earlier one), the two others in axis order.
  const int lead = steps[1] > steps[0] ? (steps[2] > steps[1] ? 2 : 1) : (steps[2] > steps[0] ? 2 : 0);
  const int others[2] = {lead == 0 ? 1 : 0, lead == 2 ? 1 : 2};
  const int16_t dirBits = static_cast<int16_t>((steps[0] != 0 && neg[0] ? 1 : 0) | (steps[1] != 0 && neg[1] ? 2 : 0) |
                                               (steps[2] != 0 && neg[2] ? 4 : 0));
  const float leadLen = len[lead];
  // Along one axis that axis leads (the others have no steps), and the
  // square root of its exact square in double is its length.
  const bool oneAxis = (lengthMask & (lengthMask - 1)) == 0;
  float pathLen = leadLen;
  if (!oneAxis) {
    double sum = 0;
    for (float l : len) sum += static_cast<double>(l) * l;
    pathLen = static_cast<float>(std::sqrt(sum));
  }
  const int n = (mask & 1) + ((mask >> 1) & 1) + ((mask >> 2) & 1);
  auto inWindow = [&](int k) {
    return steps[others[k]] ? StepsInAngleWindow(steps[lead], steps[others[k]]) : InAngleWindow(0);
  };

  // Speed.
  int32_t v = std::max<int32_t>(1, FloorToInt(gZarnFeed));
  v = std::min<int32_t>(v, FeedMax(n));
  if (n >= 2 && v > gAngleWindowStartFeed && (inWindow(0) || (n >= 3 && inWindow(1))))
    v = std::max<int32_t>(1, v * gAngleWindowPercent / 100);
  v = std::max<int32_t>(1, v * gSpeedFactorAll / 100);
  // leadLen v / pathLen: along one axis v itself when leadLen v is exact in
  // single precision (below 2^24).
  if (!oneAxis || static_cast<double>(leadLen) * v >= 16777216.0)
    v = std::max<int32_t>(1, FloorToInt(leadLen * static_cast<float>(v) / pathLen));
  if (mask & 4) {
    const int32_t r = std::max<int32_t>(1, FloorToInt(len[2] * 100 / leadLen));
    if (r > gSpeedFactorZ) v = std::max<int32_t>(1, v * gSpeedFactorZ / r);
  }
  v = std::max<int32_t>(1, FloorToInt(PerStep(static_cast<float>(v), static_cast<size_t>(lead))));
  v = std::min<int32_t>(v, 8000);

  // Ramp plan.
  int32_t constantSteps = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0;
  gZarnRampStartSpeed = 10 * std::min<int32_t>(v, 8 * gMoveStartFeed);
  int32_t target = 10 * v;
  PlanZarnRampSegment(gZarnRampStartSpeed, target, steps[lead], constantSteps, startLevel, topLevel, endLevel);
  // A level speed is a multiple of 10, whose tenth needs no rounding.
  v = target % 10 == 0 ? target / 10 : static_cast<int32_t>(std::nearbyint(target / 10.0));

  // Displayed path speed.
  const float factor = chord ? 1.0f : gAxisTravelPerStep[static_cast<size_t>(lead)];
  const double w = static_cast<double>(v) * factor;
  // leadLen / w > 0: leadLen is at least 1, so exactly when w is positive
  // and finite, or +0 (an infinite quotient).
  const bool shown = w > 0 ? w <= std::numeric_limits<double>::max() : w == 0 && !std::signbit(w);
  if (shown) view.ShowRealFeed(ShownFeed(pathLen, leadLen, w, oneAxis));

  out.command = 33;
  out.leadCode = static_cast<int16_t>((lead + 3) * 3);
  out.recordMask = static_cast<int16_t>(gZarnWithZAxis ? mask | 16 : mask);
  out.directionBits = dirBits;
  out.constantSteps = constantSteps;
  out.startLevel = startLevel;
  out.topLevel = topLevel;
  out.endLevel = endLevel;
  out.startSpeed = gZarnRampStartSpeed;
  out.topSpeed = target;
  out.cruise = v;
  out.stepCounts[0] = steps[lead];
  out.stepCounts[1] = steps[others[0]];
  out.stepCounts[2] = steps[others[1]];
  out.stepCounts[3] = 0;
  out.stepCounts[4] = 0;
  out.otherCount = 2;
  for (int i = 0; i < 3; ++i) out.signedSteps[i] = neg[i] ? -steps[i] : steps[i];
  out.signedSteps[3] = out.signedSteps[4] = 0;
  out.hasFourth = false;
  out.feedMove = true;
  handed = true;
  return true;
}

bool ZarnStepsInAngleWindow(int32_t lead, int32_t other) { return StepsInAngleWindow(lead, other); }
