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
#include <iterator>
#include <vector>

#include "machine/cycles/move_output.h"
#include "machine/link/capabilities.h"
#include "machine/link/ramp_plan.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"

namespace {

// The path speed the speed rules ask for, in mm/s and unrounded: the feed
// (a tenth of a mm/s) up to the highest feed of its number of axes, after
// "Alle Achsen", and after the Z and U factors where the axis's share of
// the lead's way is above them. length: the lengths of X, Y, Z and U in one
// unit (a chord's steps, a line's hundredths; 0 for an axis that stays),
// lead the leading axis.
// factors: the kZarnFactor bits of the axis factors that lowered it.
double AskedPathSpeed(const float (&length)[4], int lead, int& factors) {
  factors = 0;
  const int n = static_cast<int>(std::count_if(std::begin(length), std::end(length), [](float l) { return l > 0; }));
  double v = std::min<double>(std::max(0.0f, gZarnFeed.load()), gCutMaxFeed[static_cast<size_t>(std::clamp(n, 1, 4) - 1)]);
  v = v / 10 * gSpeedFactorAll / 100;
  const double leadLength = length[std::clamp(lead, 0, 3)];
  if (leadLength <= 0) return v;
  auto share = [&](int axis, int16_t factor, int bit) {
    if (!(length[axis] > 0)) return;
    const int32_t r = std::max<int32_t>(1, static_cast<int32_t>(std::floor(length[axis] * 100 / leadLength)));
    if (r > factor) {
      v = v * factor / r;
      factors |= bit;
    }
  };
  share(2, gSpeedFactorZ, kZarnFactorZ);
  share(3, gSpeedFactorU, kZarnFactorU);
  return v;
}

bool LevelsDecide() { return ZarnIsNewest() && ZarnHasLevelTable(); }

}  // namespace

ZarnFeedFloor JudgeZarnFeedMove(int16_t mask, const int32_t (&distance)[kZarnMoveAxes]) {
  ZarnFeedFloor out;
  if (!LevelsDecide()) return out;
  ZarnSpeedPlan plan;
  if (!PlanZarnDirectMove(true, mask, distance, plan)) return out;
  out.runFeed = static_cast<int16_t>(std::clamp<float>(plan.realFeed, -32768, 32767));
  out.runSpeed = plan.runPathSpeed;
  // The lengths and the lead as the move output takes them: X, Y and Z in
  // machine units, U its steps' length; the lead has the most steps.
  float length[4] = {};
  int32_t steps[4] = {};
  int lead = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(mask & kZarnAxisBit[i]) || distance[i] == 0) continue;
    const float perStep = gAxisTravelPerStep[static_cast<size_t>(i)];
    length[i] = i == 3 ? distance[i] * perStep : static_cast<float>(distance[i]);
    steps[i] = i == 3 ? distance[i] : static_cast<int32_t>(std::floor(distance[i] / perStep + 0.5f));
    if (steps[i] > steps[lead]) lead = i;
  }
  out.askedSpeed = AskedPathSpeed(length, lead, out.factors);
  // plannedTop is the leading axis's speed as asked (ten times the
  // planners' unit), before the plan snapped or left it. The speed rules
  // round it down, so a level just above it may still run slower than the
  // feed programmed: faster is what runs above both.
  const int32_t runs = ZarnSentLevelSpeed(plan.topLevel);
  out.faster = runs > 0 && 10 * runs > plan.plannedTop && out.runSpeed > out.askedSpeed;
  return out;
}

ZarnFeedFloor JudgeZarnFeedArc(const std::array<int32_t, 3>& start, int16_t direction, int16_t axisCode,
                               int16_t octantCode, int32_t startA, int32_t startB, int32_t radius, int32_t decision,
                               int32_t steps) {
  ZarnFeedFloor out;
  if (!LevelsDecide() || steps <= 0) return out;
  const std::vector<ZarnChordEnd> chords =
      ZarnArcChordEnds(direction, axisCode, octantCode, startA, startB, radius, decision, steps, start);
  std::array<int32_t, 3> at = start;
  for (const ZarnChordEnd& c : chords) {
    int32_t delta[4] = {};
    for (size_t i = 0; i < 3; ++i) {
      if (!(c.mask & (1 << i))) continue;
      delta[i] = c.at[i] - at[i];
      at[i] = c.at[i];
    }
    ZarnChordPlan plan;
    if (!PlanZarnChordMove(c.mask, 1, delta, plan) || !plan.feedMove) continue;
    // Faster as a straight move is: above the lead's speed as asked and
    // above the feed programmed.
    int factors = 0;
    const double asked = AskedPathSpeed(plan.length, plan.lead, factors);
    if (!(ZarnSentLevelSpeed(plan.topLevel) > 0 && plan.runLeadSpeed > plan.askedLeadSpeed && plan.runPathSpeed > asked))
      continue;
    // The fastest; of two as fast (the chords either side of a diagonal)
    // the one asked the least of, which runs the most over its feed.
    if (out.faster && (plan.runPathSpeed < out.runSpeed || (plan.runPathSpeed == out.runSpeed && asked >= out.askedSpeed)))
      continue;
    out.faster = true;
    out.runFeed = plan.shownFeed;
    out.runSpeed = plan.runPathSpeed;
    out.askedSpeed = asked;
    out.factors = factors;
  }
  out.arc = out.faster;
  return out;
}
