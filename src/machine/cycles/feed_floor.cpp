// Feed moves below the newest generation's slowest speed level.
//
// The level table holds only the speeds whose timer divider fits 16 bits,
// so its slowest level is several times faster than a slow finishing or
// parting feed. The ramp planner leaves a speed it cannot snap as it is,
// but the controller runs every move at the level it is sent with: one
// whose leading axis asks for less than the slowest level's speed runs at
// that level. A move is judged by the plan the move output would make for
// it, so what is said before a run is what the run would send.
#include "machine/cycles/feed_floor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "machine/cycles/move_output.h"
#include "machine/link/capabilities.h"
#include "machine/link/ramp_plan.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"

ZarnFeedFloor JudgeZarnFeedMove(int16_t mask, const int32_t (&distance)[kZarnMoveAxes]) {
  ZarnFeedFloor out;
  if (!ZarnIsNewest() || !ZarnHasLevelTable()) return out;
  ZarnSpeedPlan plan;
  if (!PlanZarnDirectMove(true, mask, distance, plan)) return out;
  const int32_t runs = ZarnSentLevelSpeed(plan.topLevel);
  // plannedTop is the leading axis's speed as asked (ten times the
  // planners' unit), before the plan snapped or left it.
  out.faster = runs > 0 && 10 * runs > plan.plannedTop;
  out.runFeed = static_cast<int16_t>(std::clamp<float>(plan.realFeed, -32768, 32767));
  return out;
}

ZarnFeedFloor JudgeZarnFeedArc(int16_t axisCode, int32_t startA, int32_t startB, int32_t radius, int32_t decision,
                               int32_t steps) {
  if (!ZarnIsNewest() || !ZarnHasLevelTable() || steps <= 0 || radius <= 0) return {};
  // The controller's walk of the arc: (u, v) are the doubled coordinates of
  // the point from the centre in the frame of its quadrant (u along a1, v
  // along a2), and the way goes along a1 at v's pace and along a2 at u's.
  // The leading axis's share of the way is smallest where u = v, so the
  // walk stops once it reaches or passes that diagonal.
  const int ac = axisCode & 0xff;
  int a2 = (ac >> 2) & 3, a1 = (ac >> 4) & 3;
  int64_t u = 2 * int64_t{startA}, v = 2 * int64_t{startB}, e = decision, n = steps;
  double worst = 2;  // the smallest share seen, as max(u, v) / |(u, v)|
  int64_t worstU = 0, worstV = 0;
  int worstA1 = a1, worstA2 = a2;
  bool crossed = false;
  auto look = [&] {
    const double len = std::hypot(static_cast<double>(u), static_cast<double>(v));
    if (len <= 0) return;
    const double share = static_cast<double>(std::max(std::abs(u), std::abs(v))) / len;
    if (share < worst) worst = share, worstU = u, worstV = v, worstA1 = a1, worstA2 = a2;
  };
  look();
  for (bool first = true; !crossed; first = false) {
    if (!first && n == 0) break;
    const bool below = u < v;
    if (v >= u) {
      e = e - u - 1;
      u += 2;
      if (e < 0) {
        v -= 2;
        e += v;
      }
    } else {
      v -= 2;
      e += v;
      if (e >= 0) {
        e = e - u - 1;
        u += 2;
      }
    }
    --n;
    if (u == v || (u < v) != below) {
      crossed = true;
      worstA1 = a1, worstA2 = a2;
      break;
    }
    look();
    if (v == 0) {
      // The next quadrant starts on the axis the last one ended on.
      std::swap(a1, a2);
      u = 0;
      v = 2 * int64_t{radius};
      e = int64_t{radius} - 1;
    }
  }
  if (crossed) worstU = worstV = 1;
  if (worstA1 == worstA2 || worstA1 > 2 || worstA2 > 2 || (worstU == 0 && worstV == 0)) return {};
  // That chord as a straight move, long enough that no ramp shortens it.
  constexpr double kLeadSteps = 100000;
  const double scale = kLeadSteps / static_cast<double>(std::max(std::abs(worstU), std::abs(worstV)));
  int32_t distance[kZarnMoveAxes] = {};
  distance[worstA1] = static_cast<int32_t>(
      std::lround(static_cast<double>(std::abs(worstV)) * scale * gAxisTravelPerStep[static_cast<size_t>(worstA1)]));
  distance[worstA2] = static_cast<int32_t>(
      std::lround(static_cast<double>(std::abs(worstU)) * scale * gAxisTravelPerStep[static_cast<size_t>(worstA2)]));
  return JudgeZarnFeedMove(static_cast<int16_t>(kZarnAxisBit[worstA1] | kZarnAxisBit[worstA2]), distance);
}
