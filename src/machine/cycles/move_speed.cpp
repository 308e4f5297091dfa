// Speed and ramp planning of direct moves, per controller generation.
//
// The feed is a path speed; the controllers take the speed of the leading
// axis. So the planner caps the feed by the number of moving axes, slows it
// down inside the angle-blanking window, applies the speed factors, takes
// the leading axis's share of the path, slows moves with a large Z or U share
// and converts to steps. The ramp then climbs from the start feed and must
// fit into half the move (the other half brakes): the newest generation's
// level planner, the host ramp table, or a linear climb on the older ones.
#include "machine/cycles/move_speed.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "machine/cycles/cycle_state.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/ramp_plan.h"
#include "machine/link/ramps.h"
#include "machine/settings_names.h"
#include "machine/state.h"

ZarnGeneration ZarnGenerationOf(int32_t f) {
  if (f & kCapNewest) return ZarnGeneration::kNewest;
  if (f & kCapIntermediate) return (f & kCapFineFeed) ? ZarnGeneration::kDecimal : ZarnGeneration::kTable;
  if (f & kCapGeneration108) return ZarnGeneration::kLinear;
  return ZarnGeneration::kOldest;
}

ZarnGeneration ZarnMoveGeneration() { return ZarnGenerationOf(gZarnFeatureFlags); }

int ZarnAxisCountClass(int16_t mask) {
  const int n = std::popcount(static_cast<unsigned>(mask & 0x2F));
  return std::clamp(n, 1, 4);
}

float RoundZarnTwoDecimals(float v) {
  return static_cast<float>(std::floor(static_cast<double>(v) * 100 + 0.5) / 100);
}

namespace {

int32_t IntOf(double v) { return static_cast<int32_t>(std::floor(v)); }

int16_t FeedCap(int cls) { return gCutMaxFeed[static_cast<size_t>(cls - 1)]; }
int16_t RapidCap(int cls) { return gRapidMaxFeed[static_cast<size_t>(cls - 1)]; }

bool InWindow(int32_t a) { return a >= gAngleWindowFrom && a <= gAngleWindowTo; }

// The first angle of the axis-count class that lies in the blanking window.
bool AngleBlanked(const ZarnSpeedInput& in, int cls) {
  for (int k = 0; k < cls - 1 && k < 3; ++k)
    if (InWindow(in.angle[k])) return true;
  return false;
}

// Machine units (C: 1/100 degree) per step of the leading axis.
float LeadFactor(int lead) {
  if (lead == 4) return gZarnCAxisAnglePerStep / 100;
  return gAxisTravelPerStep[static_cast<size_t>(lead)];
}

// The lead's share of a Z or U length above its speed factor slows the move.
template <class T, class Cut>
void ShareCap(T& v, float part, float lead, int16_t factor, Cut cut) {
  const int32_t r = std::max<int32_t>(1, IntOf(part * 100 / lead));
  if (r > factor) v = cut(v, factor, r);
}

void PlanNewestTableLinear(const ZarnSpeedInput& in, ZarnSpeedPlan& out) {
  const int cls = ZarnAxisCountClass(in.mask);
  const bool linear = in.generation == ZarnGeneration::kLinear;
  int32_t v = 0;
  if (in.feedMove)
    v = std::min<int32_t>(std::max<int32_t>(1, IntOf(in.feed)), FeedCap(cls));
  else
    v = std::max<int32_t>(1, RapidCap(cls));
  if (v > gAngleWindowStartFeed && AngleBlanked(in, cls)) v = std::max<int32_t>(1, v * gAngleWindowPercent / 100);

  const int32_t low = in.feedMove ? 1 : 0;
  auto cut = [low](int32_t value, int16_t factor, int32_t r) { return std::max<int32_t>(low, value * factor / r); };
  v = std::max<int32_t>(low, v * gSpeedFactorAll / 100);
  if (in.feedMove) v = std::max<int32_t>(1, IntOf(in.leadLength * static_cast<float>(v) / in.pathLength));
  if (in.mask & 4) ShareCap(v, in.length[2], in.leadLength, gSpeedFactorZ, cut);
  if ((in.mask & 8) && !linear) ShareCap(v, in.length[3], in.leadLength, gSpeedFactorU, cut);

  // Step rate of the leading axis.
  if (in.lead < 3)
    v = std::max<int32_t>(1, IntOf(static_cast<float>(v) / gAxisTravelPerStep[static_cast<size_t>(in.lead)]));
  else if (in.lead == 3 && in.generation == ZarnGeneration::kNewest)
    v = std::max<int32_t>(1, v * 8);
  v = std::min<int32_t>(v, in.generation == ZarnGeneration::kNewest ? 8000 : 1000);

  if (in.generation == ZarnGeneration::kNewest) {
    const int32_t rampStart = 8 * gMoveStartFeed;
    out.plannedStart = v > rampStart ? rampStart * 10 : v * 10;
    out.plannedTop = v * 10;
    gZarnRampStartSpeed = out.plannedStart;
    int32_t top = out.plannedTop;
    PlanZarnRampSegment(gZarnRampStartSpeed, top, in.leadCount, out.constantSteps, out.startLevel, out.topLevel,
                        out.endLevel);
    out.startRate = gZarnRampStartSpeed;
    out.topRate = top;
    v = static_cast<int32_t>(std::nearbyint(top / 10.0));
  } else if (linear) {
    PlanZarnLinearRamp(v, in.halfCount, out);
  } else {
    PlanZarnTableRamp(v, in.halfCount, out);
  }
  out.speed = v;
  // The shown feed is what the axis runs: on the newest generation the speed
  // of the level sent, not the one asked for. A speed that stays unsnapped
  // (start and target equal) between two levels or below the slowest runs at
  // the level it got.
  const int32_t runs = in.generation == ZarnGeneration::kNewest ? ZarnRunSpeed(out.topLevel, v) : v;
  const double time = in.leadLength / (static_cast<double>(runs) * LeadFactor(in.lead));
  out.realFeed = time > 0 ? static_cast<float>(IntOf(in.pathLength / time + 0.5)) : 0;
  out.runPathSpeed = time > 0 ? in.pathLength / time / 10 : 0;
}

void PlanDecimalFeed(const ZarnSpeedInput& in, ZarnSpeedPlan& out) {
  const int cls = ZarnAxisCountClass(in.mask);
  float f = std::max(0.01f, in.feed);
  f = std::min<float>(f, FeedCap(cls));
  if (f > gAngleWindowStartFeed && AngleBlanked(in, cls))
    f = RoundZarnTwoDecimals(std::max(0.01f, f * gAngleWindowPercent / 100));
  f = std::max(0.01f, f * gSpeedFactorAll / 100);
  f = std::max(0.01f, in.leadLength * f / in.pathLength);
  f = RoundZarnTwoDecimals(f);
  auto cut = [](float value, int16_t factor, int32_t r) {
    return RoundZarnTwoDecimals(std::max(0.01f, value * factor / static_cast<float>(r)));
  };
  if (in.mask & 4) ShareCap(f, in.length[2], in.leadLength, gSpeedFactorZ, cut);
  if (in.mask & 8) ShareCap(f, in.length[3], in.leadLength, gSpeedFactorU, cut);
  if (in.lead < 3) f = std::max(0.01f, f / gAxisTravelPerStep[static_cast<size_t>(in.lead)]);
  f = std::min(RoundZarnTwoDecimals(f), 1000.0f);

  int32_t v = 0;
  if (f <= gMoveStartFeed) {
    int16_t speed = 0, divisor = 1;
    SplitZarnRateFactors(IntOf(f * 100 + 0.5f), speed, divisor);
    v = speed;
    out.divisor = divisor;
    out.startRate = v;
    out.rampMode = 3;
  } else {
    v = IntOf(f + 0.5f);
    out.divisor = 1;
    PlanZarnTableRamp(v, in.halfCount, out);
  }
  out.speed = v;
  out.topRate = v;
  const float effective = out.divisor > 1 ? static_cast<float>(v) / out.divisor : static_cast<float>(v);
  const float time = in.leadLength / (effective * LeadFactor(in.lead));
  out.realFeed = time > 0 ? RoundZarnTwoDecimals(in.pathLength / time) : 0;
  out.realFeedThreeDecimals = true;
}

void PlanOldest(const ZarnSpeedInput& in, ZarnSpeedPlan& out) {
  const int cls = ZarnAxisCountClass(in.mask);
  const double lead = in.leadCount;
  const double path = in.pathLengthOldest;
  auto shares = [&](int32_t& v, bool low1) {
    auto cut = [low1](int32_t value, int16_t factor, int32_t r) {
      return low1 ? std::max<int32_t>(1, value * factor / r) : value * factor / r;
    };
    if (in.mask & 4) ShareCap(v, in.length[2], static_cast<float>(lead), gSpeedFactorZ, cut);
    if (in.mask & 8) ShareCap(v, in.length[3], static_cast<float>(lead), gSpeedFactorU, cut);
  };
  if (in.feedMove) {
    int32_t v = std::min<int32_t>(std::max<int32_t>(1, IntOf(in.feed)), 250);
    if (v > gAngleWindowStartFeed && AngleBlanked(in, cls)) v = std::max<int32_t>(1, v * gAngleWindowPercent / 100);
    v = std::max<int32_t>(1, v * gSpeedFactorAll / 100);
    v = std::max<int32_t>(1, IntOf(lead * v / path));
    shares(v, true);
    v = std::min<int32_t>(v, 250);
    PlanZarnRampFrom100(v, in.halfCount, out);
    out.speed = v;
    out.realFeed = static_cast<float>(IntOf(path / (lead / v) + 0.5));
    return;
  }
  const int32_t r = std::min<int32_t>(std::max<int32_t>(1, gZarnRapidSetting / 2), 250);
  int32_t f = r * 14 + 1000;
  if (AngleBlanked(in, cls)) f = f * gAngleWindowPercent / 100;
  f = f * gSpeedFactorAll / 100;
  shares(f, false);
  switch (in.mask & 0x0F) {
    case 3: case 5: case 6: case 7: case 9: case 10: case 12: f = std::min<int32_t>(f, 3500); break;
    case 15: f = std::min<int32_t>(f, 3000); break;
    default: break;
  }
  out.fastRapidFrequency = f;
  if (f <= 2500) {
    int32_t v = std::min<int32_t>(std::max<int32_t>(1, f / 10), 250);
    PlanZarnRampFrom100(v, in.halfCount, out);
    out.speed = v;
    out.realFeed = static_cast<float>(IntOf(path / (lead / v) + 0.5));
    return;
  }
  int32_t v = std::min<int32_t>(std::max<int32_t>(1, (f - 1000) / 14), 250);
  if (v >= in.halfCount) {
    v = in.halfCount;
    if (v % 2 == 0) --v;
    // A move of one or two steps would get no rate at all.
    v = std::max<int32_t>(1, v);
  }
  out.fastRapid = true;
  out.startRate = 1;
  out.rampSteps = v;
  out.rampMode = 0;
  out.topRate = v;
  out.speed = v;
  out.realFeed = static_cast<float>(IntOf(path / (lead / (static_cast<double>(v) * 14 + 1000)) / 10 + 0.5));
}

}  // namespace

void PlanZarnTableRamp(int32_t& v, int32_t limit, ZarnSpeedPlan& out) {
  const int16_t startFeed = gMoveStartFeed;
  if (v <= startFeed) {
    out.startRate = v;
    out.rampMode = 3;
  } else {
    out.startRate = startFeed;
    out.rampMode = 0;
    int16_t top = static_cast<int16_t>(std::min<int32_t>(v, 32767));
    FindZarnRampIndex(startFeed, top, limit);
    v = top;
    if (v <= startFeed) {
      out.startRate = v;
      out.rampMode = 3;
    }
  }
  out.topRate = v;
}

void PlanZarnLinearRamp(int32_t& v, int32_t limit, ZarnSpeedPlan& out) {
  const int16_t startFeed = gMoveStartFeed;
  if (v <= startFeed) {
    out.startRate = v;
    out.rampMode = 3;
  } else {
    out.startRate = startFeed;
    out.rampSteps = v - startFeed + 1;
    out.rampMode = 0;
    if (out.rampSteps >= limit) {
      v = limit + startFeed - 1;
      if (v % 2 == 0) --v;
      if (v <= startFeed) {
        out.startRate = v;
        out.rampMode = 3;
      }
    }
  }
  out.topRate = v;
}

void PlanZarnRampFrom100(int32_t& v, int32_t limit, ZarnSpeedPlan& out) {
  if (v <= 100) {
    out.startRate = v;
    out.rampSteps = v;
    out.rampMode = 3;
  } else {
    out.startRate = 100;
    out.rampSteps = v - 99;
    out.rampMode = 0;
    if (out.rampSteps >= limit) {
      v = limit + 99;
      if (v % 2 == 0) --v;
      if (v <= 100) {
        out.startRate = v;
        out.rampSteps = v;
        out.rampMode = 3;
      } else {
        out.rampSteps = v - 99;
      }
    }
  }
  out.topRate = v;
}

void PlanZarnMoveSpeed(const ZarnSpeedInput& in, ZarnSpeedPlan& out) {
  out = ZarnSpeedPlan{};
  switch (in.generation) {
    case ZarnGeneration::kOldest:
      PlanOldest(in, out);
      return;
    case ZarnGeneration::kDecimal:
      if (in.feedMove) {
        PlanDecimalFeed(in, out);
        return;
      }
      // Rapid moves of the decimal generation follow the table rules.
      {
        ZarnSpeedInput table = in;
        table.generation = ZarnGeneration::kTable;
        PlanNewestTableLinear(table, out);
        out.divisor = 1;
        const float time = in.leadLength / (static_cast<float>(out.speed) * LeadFactor(in.lead));
        out.realFeed = time > 0 ? RoundZarnTwoDecimals(in.pathLength / time) : 0;
        out.realFeedThreeDecimals = true;
      }
      return;
    default:
      PlanNewestTableLinear(in, out);
      return;
  }
}
