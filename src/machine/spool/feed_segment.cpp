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
#include "machine/link/ramp_plan.h"
#include "machine/link/ramps.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/axis_segment.h"
#include "machine/spool/move_settings.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"

namespace spool_detail {

void Rescale(StepScale& s, float a) {
  s.of = a;
  int exponent = 0;
  s.exact = a > 0 && std::isfinite(a) && std::frexp(a, &exponent) == 0.5f && std::isfinite(1.0f / a);
  s.reciprocal = s.exact ? 1.0f / a : 0.0f;
}

void MakeAxisRule(AxisRule& r, size_t axis) {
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
  // PerStep's exact reciprocal, and whether a length below the cap always
  // gives a product that truncation rounds down (the length is at least 1).
  {
    const float a = gAxisTravelPerStep[axis];
    int exponent = 0;
    r.exactStep = a > 0 && std::isfinite(a) && std::frexp(a, &exponent) == 0.5f && std::isfinite(1.0f / a);
    r.reciprocal = r.exactStep ? 1.0f / a : 0.0f;
    r.stepsTruncate = r.exactStep && static_cast<double>(r.lengthCap) * r.reciprocal < 1073741824.0;
  }
  v = std::max<int32_t>(1, FloorToInt(PerStep(static_cast<float>(v), axis)));
  r.v = std::min<int32_t>(v, 8000);
  r.rampStart = 10 * std::min<int32_t>(r.v, 8 * gMoveStartFeed);
  r.shortBelow = 0;
  r.shortKnown = false;
  r.flatKnown = false;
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
    // The climb's search finds no level when the first one past the start
    // already needs more than half the length: then the length's half lies
    // below that level's steps (an empty range finds none either).
    const int last = gZarnLevelLast - 1;
    const int64_t half = r.startLevel + 1 < last + 2 ? r.sums[r.startLevel + 1] - r.sums[r.startLevel]
                                                      : std::numeric_limits<int64_t>::max() / 4;
    r.shortBelow = r.sorted && !r.flat ? std::min(r.twiceClimb, 2 * half) : 0;
    const int32_t top = gZarnLevelSpeeds[static_cast<size_t>(r.startLevel)];
    r.shortTop = top;
    r.shortV = top % 10 == 0 ? top / 10 : static_cast<int32_t>(std::nearbyint(top / 10.0));
    const double w = static_cast<double>(r.shortV) * gAxisTravelPerStep[axis];
    r.shortShown = w > 0 ? w <= std::numeric_limits<double>::max() : w == 0 && !std::signbit(w);
    // Along one axis the estimate is the cruise itself, whatever the length;
    // near a rounding edge the length decides, and the rule keeps nothing.
    r.shortKnown = !r.shortShown || EstimatedFeed(w, r.shortFeed);
    if (last >= 0 && gZarnLevelSpeeds.size() >= static_cast<size_t>(last) + 1) {
      r.flatLevel = static_cast<int16_t>(std::max(0, levels.LastNotAbove(top)));
      r.flatKnown = true;
    }
  } else if (!gRuleLevels) {
    gRuleLevels = &ZarnLevelLookups();
  }
  r.levelLast = gZarnLevelLast;
  r.speedCount = gZarnLevelSpeeds.size();
  r.stepCount = gZarnLevelSteps.size();
  r.builds = gRuleLevels->Builds();
  r.valid = true;
}

}  // namespace spool_detail

using namespace spool_detail;

namespace {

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

}  // namespace

namespace {

// The ramp plan's tables as PlanZarnRampSegment would bring them up to date
// for it: taken again only when the lookups have been built again or the
// level table has another size (what makes the plan build them). No reset:
// they are checked against the lookups on each use.
ZarnRampPlanTables gRampTables;
int32_t gRampTablesBuilds = -1;
size_t gRampTablesSteps = static_cast<size_t>(-1);

[[gnu::noinline]] void RefreshRampTables() {
  gRampTables = ZarnRampPlan();
  gRampTablesBuilds = gRampTables.index->Builds();
  gRampTablesSteps = gZarnLevelSteps.size();
}

// PlanZarnRampSegment, inlined: with a level table, the tables made current
// first as the plan makes them current.
[[gnu::always_inline]] inline void PlanRamp(int32_t& startSpeed, int32_t& targetSpeed, int32_t length,
                                            int32_t& constantLength, int16_t& startLevel, int16_t& topLevel,
                                            int16_t& endLevel) {
  if (gZarnLevelLast > 0 && !gZarnLevelSpeeds.empty() &&
      (!gRampTables.index || gRampTables.index->Builds() != gRampTablesBuilds ||
       gZarnLevelSteps.size() != gRampTablesSteps)) [[unlikely]]
    RefreshRampTables();
  PlanZarnRampSegmentOn(gRampTables, startSpeed, targetSpeed, length, constantLength, startLevel, topLevel, endLevel);
}

// The general path from the distances on (d and mask as the entry found
// them, mask not 0); chord: the distances are steps.
template <bool chord, class Out>
[[gnu::noinline]] bool PrepareFeedGeneral(int32_t (&d)[3], int mask, ManualControlView& view, Out& out,
                                          bool& handed, int16_t& err) {
  const int32_t* base = chord ? gZarnStepPos.data() : gZarnSpoolPos.data();
  bool neg[3] = {};
  float len[3];
  int32_t steps[3];
#pragma GCC unroll 3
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
#pragma GCC unroll 3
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
#pragma GCC unroll 3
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
  int32_t rampStart = 10 * std::min<int32_t>(v, 8 * gMoveStartFeed);
  int32_t target = 10 * v;
  PlanRamp(rampStart, target, steps[lead], constantSteps, startLevel, topLevel, endLevel);
  gZarnRampStartSpeed = rampStart;
  // A level speed is a multiple of 10, whose tenth needs no rounding.
  v = target % 10 == 0 ? target / 10 : static_cast<int32_t>(std::nearbyint(target / 10.0));

  // Displayed path speed: the speed of the level sent, which is what the
  // axis runs (also where the plan left the speed asked for unsnapped).
  // A chord's lengths are steps, a line's hundredths: over the lead's step
  // length both give the path in millimetres a second.
  const float factor = gAxisTravelPerStep[static_cast<size_t>(lead)];
  const double w = static_cast<double>(ZarnRunSpeed(topLevel, v)) * factor;
  // leadLen / w > 0: leadLen is at least 1, so exactly when w is positive
  // and finite, or +0 (an infinite quotient).
  const bool shown = w > 0 ? w <= std::numeric_limits<double>::max() : w == 0 && !std::signbit(w);
  if (shown) view.ShowRealFeed(ShownFeed(pathLen, leadLen, w, oneAxis));

  const int16_t leadCode = static_cast<int16_t>((lead + 3) * 3);
  const int16_t recordMask = static_cast<int16_t>(gZarnWithZAxis ? mask | 16 : mask);
  if constexpr (std::is_same_v<Out, PreparedZarnMove>) {
    out.command = 33;
    out.leadCode = leadCode;
    out.recordMask = recordMask;
    out.directionBits = dirBits;
    out.constantSteps = constantSteps;
    out.startLevel = startLevel;
    out.topLevel = topLevel;
    out.endLevel = endLevel;
    out.startSpeed = rampStart;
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
  } else {
    // The record FillZarnSegmentRecord makes of that prepared move (a feed
    // move without a fourth axis: chainable), written at once.
    out.state = 1;
    out.command = 33;
    out.leadCode = leadCode;
    out.axisMask = recordMask;
    out.directionBits = dirBits;
    out.startSpeed = rampStart;
    out.topSpeed = target;
    out.endSpeed = rampStart;
    out.startLevel = startLevel;
    out.topLevel = topLevel;
    out.endLevel = endLevel;
    out.constantSteps = constantSteps;
    out.leadSteps = steps[lead];
    out.secondSteps = steps[others[0]];
    out.thirdSteps = steps[others[1]];
    out.fourthSteps = 0;
    SetZarnSegmentNominals(out, v);
    out.xSteps = neg[0] ? -steps[0] : steps[0];
    out.ySteps = neg[1] ? -steps[1] : steps[1];
    out.zSteps = neg[2] ? -steps[2] : steps[2];
  }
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
  if (!chord && mask == 1) {
    if (PrepareAxisSegment<0>(d[0], view, out, handed, err)) return true;
  } else if (!chord && mask == 2) {
    if (PrepareAxisSegment<1>(d[1], view, out, handed, err)) return true;
  }
  return chord ? PrepareFeedGeneral<true>(d, mask, view, out, handed, err)
               : PrepareFeedGeneral<false>(d, mask, view, out, handed, err);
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

bool PrepareZarnFeedRecordFrom(int32_t (&d)[3], int mask, ManualControlView& view, MoveSegmentRecord& out,
                               bool& handed, int16_t& err) {
  return PrepareFeedGeneral<false>(d, mask, view, out, handed, err);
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
  SetZarnSegmentNominals(n, m.cruise);
  n.xSteps = chainable ? m.signedSteps[0] : 0;
  n.ySteps = chainable ? m.signedSteps[1] : 0;
  n.zSteps = chainable ? m.signedSteps[2] : 0;
}

bool ZarnStepsInAngleWindow(int32_t lead, int32_t other) { return StepsInAngleWindow(lead, other); }
