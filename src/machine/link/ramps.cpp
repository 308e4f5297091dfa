// Ramp tables, ramp planning and the speed converters.
#include "machine/link/ramps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/mode_state.h"
#include "machine/link/capabilities.h"
#include "machine/link/commands.h"
#include "machine/link/function_state.h"
#include "machine/link/level_index.h"
#include "machine/link/protocol.h"
#include "machine/link/ramp_plan.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Rounded to the nearest integer, halves to even.
double RoundEven(double v) { return std::nearbyint(v); }

// Fastest step frequency of the level table and the timer clock behind it.
constexpr double kTopStepRate = 80000;
constexpr double kLevelTimerClock = 47923200;
// Pi as the controller's firmware tables take it: 3.141593 in single precision.
constexpr float kFirmwarePi = 3.141593f;

int16_t OlderRampFactor(int16_t level) {
  static constexpr int16_t kFactors[] = {255, 254, 252, 248, 240, 224, 192, 128};
  return level >= 0 && level <= 7 ? kFactors[level] : 0;
}

bool LevelTime(int16_t level, int16_t& ms) {
  static constexpr int16_t kTimes[] = {120, 100, 80, 60, 50, 30, 25, 10, 5};
  if (level < 0 || level > 8) return false;
  ms = kTimes[level];
  return true;
}

// Running sums of gZarnLevelSteps (entry k: the steps of levels 0..k-1), so
// that a climb and the short-move search are one lookup each, and the
// speed lookups of the levels a plan may choose. Rebuilt with the table; a
// table of another size rebuilds them on the next plan. No reset: they are
// checked against the table on each use.
std::vector<int64_t> gLevelStepSums;
bool gLevelStepSumsSorted = true;  // no level with negative steps
ZarnLevelIndex gLevelIndex;
int32_t gLevelBuilds = 0;

void BuildLevelStepSums() {
  gLevelStepSums.assign(gZarnLevelSteps.size() + 1, 0);
  for (size_t i = 0; i < gZarnLevelSteps.size(); ++i) gLevelStepSums[i + 1] = gLevelStepSums[i] + gZarnLevelSteps[i];
  gLevelStepSumsSorted = std::is_sorted(gLevelStepSums.begin(), gLevelStepSums.end());
  const int last = std::min<int>(gZarnLevelLast - 1, static_cast<int>(gZarnLevelSpeeds.size()) - 1);
  gLevelIndex.Build(gZarnLevelSpeeds.data(), last);
  ++gLevelBuilds;
}

void EnsureLevelLookups() {
  if (gLevelStepSums.size() != gZarnLevelSteps.size() + 1) BuildLevelStepSums();
}

int32_t SampleCount() {
  auto samples = [](float factor) { return static_cast<int32_t>(RoundEven(factor / 0.125 * 256)); };
  int32_t n = samples(gAxisTravelPerStep[0]);
  if (!gMachineIsLathe) n = std::max(n, samples(gAxisTravelPerStep[1]));
  n = std::max(n, samples(gAxisTravelPerStep[2]));
  return std::min<int32_t>(n, 1024);
}

// The levels of the quarter sine whose timer divider fits 16 bits: their
// step frequencies (rounded to tens) and dividers. They depend only on the
// axis factors, not on the acceleration level.
void SampleLevels(std::vector<int32_t>& speeds, std::vector<int32_t>& dividers) {
  const int32_t n = SampleCount();
  speeds.clear();
  dividers.clear();
  for (int32_t i = 1; i < n; ++i) {
    const double angle = (static_cast<double>(kFirmwarePi) / 2) * i / (n - 1);
    const double d = RoundEven(kTopStepRate * std::sin(angle));
    if (d < 1) continue;  // a sample this slow has no divider
    const double divider = RoundEven(kLevelTimerClock / (2 * d));
    if (divider > 65535) continue;
    speeds.push_back(static_cast<int32_t>(RoundEven(d / 10) * 10));
    dividers.push_back(static_cast<int32_t>(divider));
  }
}

// The level PlanZarnRampSegment gives a move of length steps asked to run at
// stepsPerSecond (its speed in tens, its start at most eight times the start
// feed), over levels 0..last of speeds and their ramp steps: its step rate.
template <class Steps>
double PlannedRate(const int32_t* speeds, Steps steps, int last, double stepsPerSecond, double lengthSteps) {
  const int32_t v = std::clamp<int32_t>(static_cast<int32_t>(std::floor(stepsPerSecond / 10)), 1, 8000);
  const int32_t start = 10 * std::min<int32_t>(v, 8 * gMoveStartFeed), target = 10 * v;
  auto lastNotAbove = [&](int32_t speed) {
    int k = -1;
    while (k < last && speeds[k + 1] <= speed) ++k;
    return k;
  };
  const int startLevel = std::max(0, lastNotAbove(start));
  if (start == target) return speeds[startLevel];
  const int top = std::max(startLevel, lastNotAbove(target));
  int64_t ramp = 0;
  for (int k = startLevel; k < top; ++k) ramp += steps(k);
  if (lengthSteps >= 2.0 * static_cast<double>(ramp)) return speeds[top];
  // A short move climbs as far as half its length allows.
  const int64_t half = static_cast<int64_t>(lengthSteps) / 2;
  int64_t sum = 0;
  int w = -1;
  for (int k = startLevel; k <= last && sum + steps(k) <= half; ++k) {
    sum += steps(k);
    w = k;
  }
  return w <= 0 ? speeds[startLevel] : speeds[std::min(w + 1, last)];
}

}  // namespace

void BuildZarnLevelTable(int16_t level) {
  if (gUserDefinedRamp)
    gZarnLevelTime = gRampWaitTime;
  else
    LevelTime(level, gZarnLevelTime);
  SampleLevels(gZarnLevelSpeeds, gZarnLevelDividers);
  gZarnLevelSteps.assign(gZarnLevelSpeeds.size(), 0);
  gZarnLevelMsPerStep.assign(gZarnLevelSpeeds.size(), 0.0);
  for (size_t k = 0; k < gZarnLevelSpeeds.size(); ++k) {
    gZarnLevelSteps[k] = static_cast<int16_t>(RoundEven(gZarnLevelSpeeds[k] * gZarnLevelTime / 1000.0));
    gZarnLevelMsPerStep[k] = gZarnLevelSpeeds[k] > 0 ? 1000.0 / gZarnLevelSpeeds[k] : 0.0;
  }
  gZarnLevelLast = static_cast<int16_t>(static_cast<int>(gZarnLevelSpeeds.size()) - 1);
  BuildLevelStepSums();
}

double ZarnLevelRunRate(double stepsPerSecond, double lengthSteps) {
  // The table uploaded last, or the one an upload would build from the
  // settings (before any connection).
  static std::vector<int32_t> builtSpeeds, builtDividers, builtSteps;
  static int32_t builtFor = -1, builtTime = -1;
  const int32_t* speeds = gZarnLevelSpeeds.data();
  const int16_t* steps = gZarnLevelSteps.data();
  int last = std::min<int>(gZarnLevelLast - 1, static_cast<int>(gZarnLevelSpeeds.size()) - 1);
  if (!ZarnHasLevelTable()) {
    int16_t time = gZarnLevelTime;
    if (gUserDefinedRamp)
      time = gRampWaitTime;
    else
      LevelTime(gMoveRampIndex, time);
    if (builtFor != SampleCount() || builtTime != time) {
      SampleLevels(builtSpeeds, builtDividers);
      builtSteps.clear();
      for (int32_t speed : builtSpeeds) builtSteps.push_back(static_cast<int32_t>(RoundEven(speed * time / 1000.0)));
      builtFor = SampleCount();
      builtTime = time;
    }
    if (builtSpeeds.size() < 2) return stepsPerSecond;
    last = static_cast<int>(builtSpeeds.size()) - 2;
    const int32_t* s = builtSpeeds.data();
    const int32_t* n = builtSteps.data();
    return PlannedRate(s, [n](int k) { return static_cast<int64_t>(n[k]); }, last, stepsPerSecond, lengthSteps);
  }
  if (last < 0) return stepsPerSecond;
  return PlannedRate(speeds, [steps](int k) { return static_cast<int64_t>(steps[k]); }, last, stepsPerSecond,
                     lengthSteps);
}

void ScaleZarnRampTable(int16_t factor) {
  const int32_t divisor = static_cast<int16_t>(256 - factor);
  if (divisor == 0) return;
  for (size_t i = 0; i < gZarnRampTable.size(); ++i) {
    const int32_t inc = gZarnRampTable[i].step / divisor + 1;
    gZarnRampTable[i].cumulative = i == 0 ? inc : gZarnRampTable[i - 1].cumulative + inc;
  }
}

void FindZarnRampIndex(int16_t startLevel, int16_t& endLevel, int32_t length) {
  const int32_t last = static_cast<int32_t>(gZarnRampTable.size()) - 1;
  if (last < 0 || startLevel < 0 || startLevel > last) return;
  if (endLevel > last) endLevel = static_cast<int16_t>(last);
  const int32_t base = gZarnRampTable[startLevel].cumulative;
  if (endLevel <= startLevel || gZarnRampTable[endLevel].cumulative - base <= length) return;
  while (endLevel > startLevel) {
    --endLevel;
    if (gZarnRampTable[endLevel].cumulative - base <= length) return;
  }
  endLevel = startLevel;
}

void UploadZarnRampTable(int16_t level, int16_t& err) {
  err = 0;
  if (ZarnIsNewest()) {
    BuildZarnLevelTable(level);
    std::vector<double> values{static_cast<double>(gZarnLevelLast)};
    values.reserve(2 + 2 * gZarnLevelSpeeds.size());
    for (size_t i = 0; i < gZarnLevelSpeeds.size(); ++i) {
      values.push_back(gZarnLevelDividers[i]);
      values.push_back(gZarnLevelSteps[i]);
    }
    RunZarnCommand(ZarnCommand::kUploadRampTable, values, err);
    return;
  }
  if (!ZarnHas(kCapIntermediate)) {
    err = kZarnMissingFunction;
    return;
  }
  const int16_t factor = OlderRampFactor(level);
  // The host table changes even when the upload then fails.
  ScaleZarnRampTable(factor);
  RunZarnCommand(ZarnCommand::kUploadRampTable, {static_cast<double>(factor)}, err);
}

bool ZarnHasLevelTable() { return gZarnLevelLast > 0 && !gZarnLevelSpeeds.empty(); }

const ZarnLevelIndex& ZarnLevelLookups(int32_t* builds) {
  EnsureLevelLookups();
  if (builds) *builds = gLevelBuilds;
  return gLevelIndex;
}

const int64_t* ZarnLevelStepSums(bool& sorted) {
  EnsureLevelLookups();
  sorted = gLevelStepSumsSorted;
  return gLevelStepSums.data();
}

// The levels are sorted by speed (a quarter sine), so the scans of the plan
// ("the last level not faster than ...", "the last level whose climb fits")
// are lookups and searches over the speeds and over the running step sums
// (ramp_plan.h).
void PlanZarnRampSegment(int32_t& startSpeed, int32_t& targetSpeed, int32_t length,
                         int32_t& constantLength, int16_t& startLevel, int16_t& topLevel,
                         int16_t& endLevel) {
  if (ZarnHasLevelTable()) EnsureLevelLookups();
  PlanZarnRampSegmentOn(ZarnRampPlanTables{&gLevelIndex, gLevelStepSums.data(), gLevelStepSumsSorted}, startSpeed,
                        targetSpeed, length, constantLength, startLevel, topLevel, endLevel);
}

ZarnRampPlanTables ZarnRampPlan() {
  EnsureLevelLookups();
  return ZarnRampPlanTables{&gLevelIndex, gLevelStepSums.data(), gLevelStepSumsSorted};
}

void SplitZarnRateFactors(int32_t rate, int16_t& hundreds, int16_t& divisor) {
  int32_t b = 0;
  if (rate < 250) {
    b = std::max<int32_t>(rate, 1);
  } else if (rate < 2500) {
    b = static_cast<int32_t>(std::floor(rate / 10.0 + 0.5)) * 10;
  } else if (rate < 12500) {
    const int32_t rest = rate % 100;
    b = rate - rest + (rest >= 75 ? 100 : rest >= 25 ? 50 : 0);
  } else {
    hundreds = static_cast<int16_t>(std::floor(rate / 100.0 + 0.5));
    divisor = 1;
    return;
  }
  int32_t c = 200;
  while (c % b != 0) c += 100;
  hundreds = static_cast<int16_t>(c / 100);
  divisor = static_cast<int16_t>(c / b);
}

void ComputeZarnStepDivider(int16_t speed, int32_t& divider) {
  const int32_t s = std::max<int32_t>(speed, 1) * 80;
  divider = static_cast<int32_t>(std::min(RoundEven(23961600.0 / s), 65535.0));
}

void ComputeZarnPulseDivider(int16_t speed, int32_t& divider) {
  const int32_t s = std::max<int32_t>(speed, 1) * 80;
  divider = static_cast<int32_t>(std::min(RoundEven(374400.0 / s), 65535.0));
}

int32_t ComputeZarnSpindleStepDivider(int32_t rpm) {
  // Below 3 rpm the divider passes 16 bits: the slowest the wire carries.
  const double r = std::max<int32_t>(rpm, 1);
  return static_cast<int32_t>(std::min(RoundEven(12000000.0 / (r / 20 * 1600)), 65535.0));
}

double ZarnSpindleAxisStepRate(int32_t rpm) {
  const int32_t divider = ComputeZarnSpindleStepDivider(rpm);
  return divider > 0 ? 12000000.0 / divider : 0;
}

namespace {

// The highest feed any move may ask for, as the approach moves convert it
// (ten steps a second per unit, on the finest axis), and never beyond the
// fastest rate the host plans (a speed of 8000): steps a second.
double HighestRate() {
  double finest = 0;
  for (int i = 0; i < 3; ++i)
    if (gAxisTravelPerStep[i] > 0 && (finest == 0 || gAxisTravelPerStep[i] < finest)) finest = gAxisTravelPerStep[i];
  if (finest <= 0) finest = 1;
  int32_t highest = 0;
  for (int16_t v : gRapidMaxFeed) highest = std::max<int32_t>(highest, v);
  return std::min(80000.0, 10.0 * highest / finest);
}

}  // namespace

int64_t ZarnBrakingMs(double rate) {
  if (!ZarnIsNewest() || !ZarnHasLevelTable() || rate <= 0) return 0;
  const ZarnLevelIndex& lookups = ZarnLevelLookups();
  const int last = static_cast<int>(std::min(gZarnLevelSpeeds.size(), gZarnLevelSteps.size())) - 1;
  int top = std::min(lookups.LastNotAbove(static_cast<int32_t>(std::ceil(std::min(rate, 80000.0)))) + 1, last);
  // The controller brakes down the levels it climbed, each for its steps.
  double ms = 0;
  for (int k = 0; k <= top; ++k)
    if (gZarnLevelSpeeds[static_cast<size_t>(k)] > 0)
      ms += 1000.0 * gZarnLevelSteps[static_cast<size_t>(k)] / gZarnLevelSpeeds[static_cast<size_t>(k)];
  return static_cast<int64_t>(std::ceil(ms));
}

int64_t ZarnLongestBrakingMs() { return ZarnBrakingMs(HighestRate()); }

int64_t ZarnStopReplyMs() {
  // From the speed of the motion sent, when the host knows it; the highest
  // feed only when it does not.
  const int64_t braking = gZarnMotionRate >= 0 ? ZarnBrakingMs(gZarnMotionRate) : ZarnLongestBrakingMs();
  return kZarnByteReplyMs + braking;
}

void DeclareZarnMotionRate(double rate) {
  gZarnDeclaredMotionRate = static_cast<int32_t>(std::clamp(std::ceil(rate), 1.0, 80000.0));
}

void DeclareZarnMotionLevel(int32_t level) {
  if (level >= 0 && static_cast<size_t>(level) < gZarnLevelSpeeds.size())
    DeclareZarnMotionRate(gZarnLevelSpeeds[static_cast<size_t>(level)]);
  else
    gZarnDeclaredMotionRate = -1;
}
