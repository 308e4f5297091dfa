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
// within a hair of a rounding edge. A move along X or Y alone takes what
// depends only on the settings (its speed, and its ramp's start level,
// climb and top) from a rule made once for them.
#include "machine/spool/feed_segment.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#include "core/geometry/vector_angle.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/level_index.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/move_settings.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

using spool_detail::FeedMax;
using spool_detail::InAngleWindow;
using spool_detail::InSteps;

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
[[gnu::always_inline]] inline int16_t ShownFeed(float pathLen, float leadLen, double w, bool oneAxis) {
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

// A feed segment along X or Y alone. Its speed rule reads only settings
// (one moving axis: no angle window, no share of the path, no Z rule) as
// long as leadLen v stays below 2^24, and the ramp plan's start level,
// climb and top depend on the settings and the level table; only the
// comparison of the length with the climb, and a move too short for it,
// depend on the move. So both are worked out once for the settings they
// read, kept per axis, and taken again while every one of those is the same.
struct AxisRule {
  bool valid = false;
  // What the rule read (the floats by their bits, so a NaN setting is seen
  // unchanged and worked out as before).
  uint32_t feedBits = 0, travelBits = 0;
  int16_t cutMax = 0, factorAll = 0, moveStartFeed = 0, levelLast = 0;
  size_t speedCount = 0, stepCount = 0;
  int32_t builds = 0;
  // What it gives.
  int32_t v = 0;          // step speed before the ramp plan
  int32_t lengthCap = 0;  // lengths (1/100 mm) below it keep leadLen v below 2^24
  int32_t rampStart = 0;  // 10 x the start speed, before the plan snaps it
  bool levels = false;    // a level table to plan on
  bool flat = false;      // start speed = top speed: the move runs at its start
  int16_t startLevel = 0, topLevel = 0;
  int64_t twiceClimb = 0;  // steps of the climb from the start to the top level, twice
  const int64_t* sums = nullptr;
  bool sorted = true;
};
std::array<AxisRule, 2> gAxisRules;
const ZarnLevelIndex* gRuleLevels = nullptr;

[[gnu::always_inline]] inline bool RuleHolds(const AxisRule& r, size_t axis) {
  // A valid rule has set gRuleLevels. The level speeds themselves are read
  // by every plan, as PlanZarnRampSegment reads them.
  return r.valid && r.feedBits == std::bit_cast<uint32_t>(gZarnFeed) && r.cutMax == gCutMaxFeed[0] &&
         r.factorAll == gSpeedFactorAll && r.travelBits == std::bit_cast<uint32_t>(gAxisTravelPerStep[axis]) &&
         r.moveStartFeed == gMoveStartFeed && r.levelLast == gZarnLevelLast &&
         r.speedCount == gZarnLevelSpeeds.size() && r.stepCount == gZarnLevelSteps.size() &&
         r.builds == gRuleLevels->Builds();
}

// The general path's speed rule and the first part of PlanZarnRampSegment,
// operation for operation, for one moving axis.
[[gnu::noinline]] void MakeAxisRule(AxisRule& r, size_t axis) {
  r.feedBits = std::bit_cast<uint32_t>(gZarnFeed);
  r.travelBits = std::bit_cast<uint32_t>(gAxisTravelPerStep[axis]);
  r.cutMax = gCutMaxFeed[0];
  r.factorAll = gSpeedFactorAll;
  r.moveStartFeed = gMoveStartFeed;
  int32_t v = std::max<int32_t>(1, FloorToInt(gZarnFeed));
  v = std::min<int32_t>(v, FeedMax(1));
  v = std::max<int32_t>(1, v * gSpeedFactorAll / 100);
  // leadLen v < 2^24 exactly when the length lies below 2^24 / v, rounded up.
  r.lengthCap = static_cast<int32_t>((16777216 + static_cast<int64_t>(v) - 1) / v);
  v = std::max<int32_t>(1, FloorToInt(PerStep(static_cast<float>(v), axis)));
  r.v = std::min<int32_t>(v, 8000);
  r.rampStart = 10 * std::min<int32_t>(r.v, 8 * gMoveStartFeed);
  r.levels = ZarnHasLevelTable();
  if (r.levels) {
    const ZarnLevelIndex& levels = ZarnLevelLookups();
    gRuleLevels = &levels;
    r.sums = ZarnLevelStepSums(r.sorted);
    const int s = levels.LastNotAbove(r.rampStart);
    r.startLevel = static_cast<int16_t>(s >= 0 ? s : 0);
    const int32_t target = 10 * r.v;
    r.flat = r.rampStart == target;
    r.topLevel = static_cast<int16_t>(std::max<int>(r.startLevel, levels.LastNotAbove(target)));
    r.twiceClimb = 2 * (r.sums[r.topLevel] - r.sums[r.startLevel]);
  } else if (!gRuleLevels) {
    gRuleLevels = &ZarnLevelLookups();
  }
  r.levelLast = gZarnLevelLast;
  r.speedCount = gZarnLevelSpeeds.size();
  r.stepCount = gZarnLevelSteps.size();
  r.builds = gRuleLevels->Builds();
  r.valid = true;
}

// The rest of PlanZarnRampSegment for a length of steps: the constant part,
// the levels and the top speed; start is snapped to its level.
[[gnu::always_inline]] inline void PlanAxisRamp(const AxisRule& r, int32_t length, int32_t& start, int32_t& target, int32_t& constantSteps,
                  int16_t& startLevel, int16_t& topLevel, int16_t& endLevel) {
  if (!r.levels) {
    constantSteps = length;
    startLevel = topLevel = endLevel = 0;
    return;
  }
  startLevel = endLevel = r.startLevel;
  if (r.flat) {
    topLevel = r.startLevel;
    constantSteps = length;
    return;
  }
  const int32_t* speeds = gZarnLevelSpeeds.data();
  start = speeds[r.startLevel];
  topLevel = r.topLevel;
  if (length > r.twiceClimb) {
    constantSteps = static_cast<int32_t>(static_cast<double>(length - r.twiceClimb));
  } else if (length == r.twiceClimb) {
    constantSteps = 0;
  } else {
    const int last = gZarnLevelLast - 1;
    const int64_t* sums = r.sums;
    const int64_t limit = sums[r.startLevel] + (length >> 1);
    const int64_t* u = r.sorted ? UpperBoundFromFront(sums + r.startLevel + 1, sums + last + 2, limit)
                                : std::upper_bound(sums + r.startLevel + 1, sums + last + 2, limit);
    const int w = static_cast<int>(u - sums) - 2;
    if (w < r.startLevel || w <= 0) {
      constantSteps = length;
      topLevel = r.startLevel;
    } else {
      constantSteps = static_cast<int32_t>(length - 2 * (sums[w + 1] - sums[r.startLevel]));
      topLevel = static_cast<int16_t>(std::min(w + 1, last));
    }
  }
  target = speeds[topLevel];
}

// The prepared move of a one-axis segment, as the general path writes it.
void WriteAxisSegment(PreparedZarnMove& out, size_t a, bool neg, int32_t steps, int32_t signedSteps,
                      int32_t constantSteps, int16_t startLevel, int16_t topLevel, int16_t endLevel, int32_t start,
                      int32_t top, int32_t v) {
  const int16_t bit = kAxisBit[a];
  out.command = 33;
  out.leadCode = static_cast<int16_t>((a + 3) * 3);
  out.recordMask = static_cast<int16_t>(gZarnWithZAxis ? bit | 16 : bit);
  out.directionBits = neg ? bit : 0;
  out.constantSteps = constantSteps;
  out.startLevel = startLevel;
  out.topLevel = topLevel;
  out.endLevel = endLevel;
  out.startSpeed = start;
  out.topSpeed = top;
  out.cruise = v;
  out.stepCounts[0] = steps;
  out.stepCounts[1] = out.stepCounts[2] = out.stepCounts[3] = out.stepCounts[4] = 0;
  out.otherCount = 2;
  out.signedSteps[0] = a == 0 ? signedSteps : 0;
  out.signedSteps[1] = a == 1 ? signedSteps : 0;
  out.signedSteps[2] = out.signedSteps[3] = out.signedSteps[4] = 0;
  out.hasFourth = false;
  out.feedMove = true;
}

// The same segment as FillZarnSegmentRecord makes its record from that
// prepared move, written at once.
void WriteAxisSegment(MoveSegmentRecord& n, size_t a, bool neg, int32_t steps, int32_t signedSteps,
                      int32_t constantSteps, int16_t startLevel, int16_t topLevel, int16_t endLevel, int32_t start,
                      int32_t top, int32_t v) {
  const int16_t bit = kAxisBit[a];
  n.state = 1;
  n.command = 33;
  n.leadCode = static_cast<int16_t>((a + 3) * 3);
  n.axisMask = static_cast<int16_t>(gZarnWithZAxis ? bit | 16 : bit);
  n.directionBits = neg ? bit : 0;
  n.startSpeed = start;
  n.topSpeed = top;
  n.endSpeed = start;
  n.startLevel = startLevel;
  n.topLevel = topLevel;
  n.endLevel = endLevel;
  n.constantSteps = constantSteps;
  n.leadSteps = steps;
  n.secondSteps = n.thirdSteps = n.fourthSteps = 0;
  const int32_t r8 = gMoveStartFeed * 8;
  n.nominalTop = static_cast<int16_t>(v);
  n.nominalStart = n.nominalEnd = static_cast<int16_t>(r8 < v ? r8 : v);
  n.xSteps = a == 0 ? signedSteps : 0;
  n.ySteps = a == 1 ? signedSteps : 0;
  n.zSteps = 0;
  n.startLimit = n.endLimit = n.nominalStart * 10;
  n.topLimit = n.nominalTop * 10;
}

// The segment of a one-axis move along X or Y (a the axis, d its distance,
// not 0), from the travel check on, as the general path prepares it. False
// when the length is beyond the rule's cap: the general path takes it then.
template <class Out>
[[gnu::always_inline]] inline bool PrepareAxisSegment(size_t a, int32_t d, ManualControlView& view, Out& out, bool& handed, int16_t& err) {
  AxisRule& rule = gAxisRules[a];
  if (!RuleHolds(rule, a)) MakeAxisRule(rule, a);
  const int32_t dist = std::abs(d);
  if (dist >= rule.lengthCap) return false;
  const int64_t target = static_cast<int64_t>(gZarnSpoolPos[a]) + d;
  if (target < 0 || target > gZarnAxisTravel[a]) {
    err = kAxisBit[a];
    return true;
  }
  const bool neg = d < 0;
  const float len = static_cast<float>(dist);
  const int32_t steps = FloorToInt(PerStep(len, a) + 0.5f);
  if (steps == 0) return true;
  gZarnPrevStepPos[a] = gZarnStepPos[a];
  const int32_t signedSteps = neg ? -steps : steps;
  gZarnStepPos[a] += signedSteps;

  int32_t constantSteps = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0;
  int32_t start = rule.rampStart, top = 10 * rule.v;
  PlanAxisRamp(rule, steps, start, top, constantSteps, startLevel, topLevel, endLevel);
  gZarnRampStartSpeed = start;
  const int32_t v = top % 10 == 0 ? top / 10 : static_cast<int32_t>(std::nearbyint(top / 10.0));

  const double w = static_cast<double>(v) * gAxisTravelPerStep[a];
  const bool shown = w > 0 ? w <= std::numeric_limits<double>::max() : w == 0 && !std::signbit(w);
  if (shown) view.ShowRealFeed(ShownFeed(len, len, w, true));

  WriteAxisSegment(out, a, neg, steps, signedSteps, constantSteps, startLevel, topLevel, endLevel, start, top, v);
  handed = true;
  return true;
}

}  // namespace

namespace {

// The general path from the distances on (d and mask as the entry found
// them, mask not 0).
template <class Out>
[[gnu::noinline]] bool PrepareFeedGeneral(int32_t (&d)[3], int mask, bool chord, ManualControlView& view, Out& out,
                                          bool& handed, int16_t& err) {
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

  PreparedZarnMove local;
  PreparedZarnMove& prepared = [&]() -> PreparedZarnMove& {
    if constexpr (std::is_same_v<Out, PreparedZarnMove>)
      return out;
    else
      return local;
  }();
  prepared.command = 33;
  prepared.leadCode = static_cast<int16_t>((lead + 3) * 3);
  prepared.recordMask = static_cast<int16_t>(gZarnWithZAxis ? mask | 16 : mask);
  prepared.directionBits = dirBits;
  prepared.constantSteps = constantSteps;
  prepared.startLevel = startLevel;
  prepared.topLevel = topLevel;
  prepared.endLevel = endLevel;
  prepared.startSpeed = gZarnRampStartSpeed;
  prepared.topSpeed = target;
  prepared.cruise = v;
  prepared.stepCounts[0] = steps[lead];
  prepared.stepCounts[1] = steps[others[0]];
  prepared.stepCounts[2] = steps[others[1]];
  prepared.stepCounts[3] = 0;
  prepared.stepCounts[4] = 0;
  prepared.otherCount = 2;
  for (int i = 0; i < 3; ++i) prepared.signedSteps[i] = neg[i] ? -steps[i] : steps[i];
  prepared.signedSteps[3] = prepared.signedSteps[4] = 0;
  prepared.hasFourth = false;
  prepared.feedMove = true;
  if constexpr (!std::is_same_v<Out, PreparedZarnMove>) FillZarnSegmentRecord(out, prepared);
  handed = true;
  return true;
}

template <class Out>
bool PrepareFeed(const int32_t (&values)[4], int16_t callMask, int16_t relative, int16_t feed, bool chord, Out& out,
                 bool& handed, int16_t& err) {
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
  if (relative) {
    for (int i = 0; i < 3; ++i) d[i] = mask & kAxisBit[i] ? values[i] : 0;
  } else {
    for (int i = 0; i < 3; ++i) {
      const size_t a = static_cast<size_t>(i);
      if (!(mask & kAxisBit[i]))
        d[i] = 0;
      else if (chord)
        d[i] = InSteps(WorkZeroOfAxis(i), i) + values[i] - gZarnStepPos[a];
      else
        d[i] = WorkZeroOfAxis(i) + values[i] - gZarnSpoolPos[a];
    }
  }
  mask = (d[0] != 0 ? 1 : 0) | (d[1] != 0 ? 2 : 0) | (d[2] != 0 ? 4 : 0);
  if (mask == 0) return true;
  if (!chord && (mask == 1 || mask == 2)) {
    const size_t a = mask == 1 ? 0 : 1;
    if (PrepareAxisSegment(a, d[a], view, out, handed, err)) return true;
  }
  return PrepareFeedGeneral(d, mask, chord, view, out, handed, err);
}

}  // namespace

bool PrepareZarnFeedSegment(const int32_t (&values)[4], int16_t callMask, int16_t relative, int16_t feed, bool chord,
                            PreparedZarnMove& out, bool& handed, int16_t& err) {
  return PrepareFeed(values, callMask, relative, feed, chord, out, handed, err);
}

bool PrepareZarnFeedRecord(const int32_t (&values)[4], int16_t callMask, int16_t relative, int16_t feed, bool chord,
                           MoveSegmentRecord& out, bool& handed, int16_t& err) {
  return PrepareFeed(values, callMask, relative, feed, chord, out, handed, err);
}

void FillZarnSegmentRecord(MoveSegmentRecord& n, const PreparedZarnMove& m) {
  const bool chainable = !(m.hasFourth || !m.feedMove);
  n.state = chainable ? 1 : 0;
  n.command = m.command;
  n.leadCode = m.leadCode;
  n.axisMask = m.recordMask;
  n.directionBits = m.directionBits;
  n.startSpeed = m.startSpeed;
  n.topSpeed = m.topSpeed;
  n.endSpeed = m.startSpeed;
  n.startLevel = m.startLevel;
  n.topLevel = m.topLevel;
  n.endLevel = m.endLevel;
  n.constantSteps = m.constantSteps;
  n.leadSteps = m.stepCounts[0];
  n.secondSteps = m.stepCounts[1];
  n.thirdSteps = m.stepCounts[2];
  n.fourthSteps = m.stepCounts[3];
  const int32_t c = m.cruise;
  const int32_t r8 = gMoveStartFeed * 8;
  n.nominalTop = static_cast<int16_t>(c);
  n.nominalStart = n.nominalEnd = static_cast<int16_t>(r8 < c ? r8 : c);
  n.xSteps = chainable ? m.signedSteps[0] : 0;
  n.ySteps = chainable ? m.signedSteps[1] : 0;
  n.zSteps = chainable ? m.signedSteps[2] : 0;
  n.startLimit = n.nominalStart * 10;
  n.topLimit = n.nominalTop * 10;
  n.endLimit = n.nominalEnd * 10;
}

bool ZarnStepsInAngleWindow(int32_t lead, int32_t other) { return StepsInAngleWindow(lead, other); }
