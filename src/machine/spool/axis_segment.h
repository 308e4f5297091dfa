// The look-ahead's feed segment along X or Y alone, and the arithmetic it
// shares with the general preparation: inline, so that the look-ahead's
// append takes such a segment without a call (internal to the spool files).
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "machine/link/level_index.h"
#include "machine/link/ramp_plan.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/move_segment.h"
#include "machine/spool/move_settings.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "startup/state.h"

namespace spool_detail {

inline constexpr int16_t kAxisBit[3] = {1, 2, 4};

// Rounded down to an integer: a value from 0 up to below 2^31 by
// truncation, which is the same and costs a fraction of std::floor; any
// other as std::floor gives it.
inline int32_t FloorToInt(float x) {
  return x >= 0.0f && x < 2147483648.0f ? static_cast<int32_t>(x) : static_cast<int32_t>(std::floor(x));
}
inline int32_t FloorToInt(double x) {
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
// ResetMachineState (machine/state.h) puts the scales and rules back as at program start.
inline std::array<StepScale, 3> gScales;

// Works out s for the travel per step a (out of line: it runs when the setting changes).
[[gnu::noinline]] void Rescale(StepScale& s, float a);

inline float PerStep(float x, size_t axis) {
  StepScale& s = gScales[axis];
  const float a = gAxisTravelPerStep[axis];
  if (!(a == s.of)) Rescale(s, a);  // a NaN setting never compares equal: it divides every time
  return s.exact ? x * s.reciprocal : x / a;
}

// The displayed path speed pathLen / (leadLen / w) rounded to the nearest
// whole number. Both that and the estimate pathLen w / leadLen (w itself
// for a move along one axis) are within a few units of 1e-16 of the true
// quotient, relative; so where the estimate plus 0.5 lies further than
// kEdge from a whole number, both round down to the same one.
// True with the feed when the estimate decides it.
[[gnu::always_inline]] inline bool EstimatedFeed(double estimate, int16_t& feed) {
  constexpr double kEdge = 1e-6;
  if (estimate < 1e6) {
    // From 0.5 up to below 1e6 + 0.5: truncation rounds down.
    const double shifted = estimate + 0.5;
    const int32_t below = static_cast<int32_t>(shifted);
    if (shifted - below > kEdge && below + 1 - shifted > kEdge) {
      feed = static_cast<int16_t>(below);
      return true;
    }
  }
  return false;
}
[[gnu::always_inline]] inline int16_t ShownFeed(float pathLen, float leadLen, double w, bool oneAxis) {
  int16_t feed = 0;
  if (EstimatedFeed(oneAxis ? w : static_cast<double>(pathLen) * w / leadLen, feed)) return feed;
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
  // The travel per step a power of two with an exact reciprocal (PerStep's
  // multiplication), and steps of lengths below the cap rounded by truncation.
  bool exactStep = false, stepsTruncate = false;
  float reciprocal = 0;
  int32_t rampStart = 0;  // 10 x the start speed, before the plan snaps it
  bool levels = false;    // a level table to plan on
  bool flat = false;      // start speed = top speed: the move runs at its start
  int16_t startLevel = 0, topLevel = 0;
  int64_t twiceClimb = 0;  // steps of the climb from the start to the top level, twice
  const int64_t* sums = nullptr;
  bool sorted = true;
  // Lengths below it are too short to climb even one level: they run at the
  // start level throughout (the top speed that of the start level).
  int64_t shortBelow = 0;
  // The cruise shortV of a move at the top speed shortTop (the start level's
  // when the rule was made), and its displayed feed: whether it is shown,
  // and its value where that does not depend on the length (shortKnown
  // false: none kept).
  bool shortKnown = false;
  int32_t shortTop = 0, shortV = 0;
  bool shortShown = false;
  int16_t shortFeed = 0;
  // The look-ahead's plan of a segment whose start, top and end are all
  // shortTop: every level flatLevel when flatKnown (the level table has
  // levels to plan on, and flatLevel is the last not faster than shortTop).
  bool flatKnown = false;
  int16_t flatLevel = 0;
};
inline std::array<AxisRule, 2> gAxisRules;
inline const ZarnLevelIndex* gRuleLevels = nullptr;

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
[[gnu::noinline]] void MakeAxisRule(AxisRule& r, size_t axis);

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
  if (length < r.shortBelow) {
    start = target = gZarnLevelSpeeds.data()[r.startLevel];
    topLevel = r.startLevel;
    constantSteps = length;
    return;
  }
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
inline void WriteAxisSegment(PreparedZarnMove& out, size_t a, bool neg, int32_t steps, int32_t signedSteps,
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

// A feed segment's nominal speeds from its cruise (start and end at most
// eight times the move start feed) and its speed limits, ten times those:
// the part of a record every writer of one derives the same way.
[[gnu::always_inline]] inline void SetZarnSegmentNominals(MoveSegmentRecord& n, int32_t cruise) {
  const int32_t r8 = gMoveStartFeed * 8;
  n.nominalTop = static_cast<int16_t>(cruise);
  n.nominalStart = n.nominalEnd = static_cast<int16_t>(r8 < cruise ? r8 : cruise);
  n.startLimit = n.nominalStart * 10;
  n.topLimit = n.nominalTop * 10;
  n.endLimit = n.nominalEnd * 10;
}

// The same segment as FillZarnSegmentRecord makes its record from that
// prepared move, written at once.
inline void WriteAxisSegment(MoveSegmentRecord& n, size_t a, bool neg, int32_t steps, int32_t signedSteps,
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
  SetZarnSegmentNominals(n, v);
  n.xSteps = a == 0 ? signedSteps : 0;
  n.ySteps = a == 1 ? signedSteps : 0;
  n.zSteps = 0;
}

// The segment of a one-axis move along X or Y (a the axis, d its distance,
// not 0), from the travel check on, as the general path prepares it. False
// when the length is beyond the rule's cap: the general path takes it then.
// The axis is a template argument, so that its settings and counters are
// fixed places; the displayed feed goes out once the segment is written (the
// view sees nothing of the segment's record).
template <size_t a, class Out>
[[gnu::always_inline]] inline bool PrepareAxisSegment(int32_t d, ManualControlView& view, Out& out, bool& handed, int16_t& err) {
  AxisRule& rule = gAxisRules[a];
  if (!RuleHolds(rule, a)) [[unlikely]]
    MakeAxisRule(rule, a);
  const int32_t dist = std::abs(d);
  if (dist >= rule.lengthCap) [[unlikely]]
    return false;
  const int64_t target = static_cast<int64_t>(gZarnSpoolPos[a]) + d;
  if (target < 0 || target > gZarnAxisTravel[a]) [[unlikely]] {
    err = kAxisBit[a];
    return true;
  }
  const bool neg = d < 0;
  const float len = static_cast<float>(dist);
  const int32_t steps = rule.stepsTruncate ? static_cast<int32_t>(len * rule.reciprocal + 0.5f)
                                           : FloorToInt(PerStep(len, a) + 0.5f);
  if (steps == 0) return true;
  gZarnPrevStepPos[a] = gZarnStepPos[a];
  const int32_t signedSteps = neg ? -steps : steps;
  gZarnStepPos[a] += signedSteps;

  int32_t constantSteps = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0;
  int32_t start = rule.rampStart, top = 10 * rule.v;
  PlanAxisRamp(rule, steps, start, top, constantSteps, startLevel, topLevel, endLevel);
  gZarnRampStartSpeed = start;
  const bool atShortTop = top == rule.shortTop && rule.shortKnown;
  const int32_t v = atShortTop  ? rule.shortV
                    : top % 10 == 0 ? top / 10
                                    : static_cast<int32_t>(std::nearbyint(top / 10.0));

  WriteAxisSegment(out, a, neg, steps, signedSteps, constantSteps, startLevel, topLevel, endLevel, start, top, v);
  handed = true;
  if (atShortTop) [[likely]] {
    if (rule.shortShown) view.ShowRealFeed(rule.shortFeed);
    return true;
  }
  // Shown is the speed of the level sent: what the axis runs.
  const double w = static_cast<double>(ZarnRunSpeed(topLevel, v)) * gAxisTravelPerStep[a];
  const bool shown = w > 0 ? w <= std::numeric_limits<double>::max() : w == 0 && !std::signbit(w);
  if (shown) view.ShowRealFeed(ShownFeed(len, len, w, true));
  return true;
}

}  // namespace spool_detail
