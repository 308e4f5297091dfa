// The newest generation's ramp plan (PlanZarnRampSegment) over given level
// lookups and running step sums, inline: the look-ahead's feed segment plans
// every segment of a long chain with it, without a call and without asking
// for the lookups each time.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "machine/link/function_state.h"
#include "machine/link/level_index.h"

// What PlanZarnRampSegment plans over: the lookups of levels 0..last, the
// running step sums (entry k: the steps of levels 0..k-1), sorted false when
// a level has negative steps. Valid as long as the lookups have not been
// built again (ZarnLevelLookups' builds).
struct ZarnRampPlanTables {
  const ZarnLevelIndex* index = nullptr;
  const int64_t* sums = nullptr;
  bool sorted = true;
};

// The tables PlanZarnRampSegment plans over, brought up to date with the
// level table as it brings them (their lookups' Builds() says which build
// they belong to).
ZarnRampPlanTables ZarnRampPlan();

// The speed, in the planners' unit (a tenth of the steps a second), that a
// newest-generation move sent with this top level runs at: the level's own,
// whatever the move asked for (a speed between two levels or below the
// slowest runs at the level it was given). What the shown feed is worked
// out from; -1 for a level the table does not hold.
[[gnu::always_inline]] inline int32_t ZarnSentLevelSpeed(int32_t level) {
  if (gZarnLevelLast <= 0 || level < 0 || static_cast<size_t>(level) >= gZarnLevelSpeeds.size()) return -1;
  // As the planners take a level's speed: a tenth, rounded (the table's
  // speeds are whole tens).
  const int32_t s = gZarnLevelSpeeds.data()[level];
  return s % 10 == 0 ? s / 10 : static_cast<int32_t>(std::nearbyint(s / 10.0));
}

// The speed a newest-generation move sent with this top level runs at: the
// level's own, or asked where the table holds no such level.
[[gnu::always_inline]] inline int32_t ZarnRunSpeed(int32_t level, int32_t asked) {
  const int32_t runs = ZarnSentLevelSpeed(level);
  return runs > 0 ? runs : asked;
}

// PlanZarnRampSegment on the tables t, which the caller keeps up to date
// with the level table (ramps.h). The level table itself is read here.
[[gnu::always_inline]] inline void PlanZarnRampSegmentOn(const ZarnRampPlanTables& t, int32_t& startSpeed,
                                                         int32_t& targetSpeed, int32_t length, int32_t& constantLength,
                                                         int16_t& startLevel, int16_t& topLevel, int16_t& endLevel) {
  if (!(gZarnLevelLast > 0 && !gZarnLevelSpeeds.empty())) {
    constantLength = length;
    topLevel = endLevel = startLevel;
    return;
  }
  const int last = gZarnLevelLast - 1;  // the last entry is never chosen
  const int32_t* speeds = gZarnLevelSpeeds.data();
  // Start level: the last of 0..last not faster than the start speed; kept
  // as passed when even level 0 is faster.
  const int s = t.index->LastNotAbove(startSpeed);
  if (s >= 0) startLevel = static_cast<int16_t>(s);
  if (startSpeed == targetSpeed) {
    topLevel = endLevel = startLevel;
    constantLength = length;
    return;
  }
  startSpeed = speeds[startLevel];
  // The last level from the start level up not faster than the target (the
  // start level when all are): the levels are sorted, so the last of all
  // not faster, unless that lies below the start level.
  topLevel = static_cast<int16_t>(std::max<int>(startLevel, t.index->LastNotAbove(targetSpeed)));
  targetSpeed = speeds[topLevel];
  const int64_t* sums = t.sums;
  const int64_t ramp = sums[topLevel] - sums[startLevel];
  // Half the length against the climb, in whole steps: length / 2 > ramp
  // exactly when length > 2 ramp, and (length / 2 - ramp) x 2 is the whole
  // number length - 2 ramp, which rounding leaves as it is.
  const int64_t twiceRamp = 2 * ramp;
  if (length > twiceRamp) {
    constantLength = static_cast<int32_t>(static_cast<double>(length - twiceRamp));
  } else if (length == twiceRamp) {
    constantLength = 0;
  } else {
    // The last level w whose climb from the start level stays within half
    // (half rounded down: length >> 1).
    const int64_t limit = sums[startLevel] + (length >> 1);
    const int64_t* u = t.sorted ? UpperBoundFromFront(sums + startLevel + 1, sums + last + 2, limit)
                                : std::upper_bound(sums + startLevel + 1, sums + last + 2, limit);
    const int w = static_cast<int>(u - sums) - 2;
    if (w < startLevel || w <= 0) {
      constantLength = length;
      topLevel = startLevel;
    } else {
      constantLength = static_cast<int32_t>(length - 2 * (sums[w + 1] - sums[startLevel]));
      topLevel = static_cast<int16_t>(std::min(w + 1, last));
    }
    targetSpeed = speeds[topLevel];
  }
  endLevel = startLevel;
}
