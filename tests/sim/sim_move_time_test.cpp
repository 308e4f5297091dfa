// "Zeitaufwand" of straight moves on a lathe: the time the run takes for
// them on the newest controllers (and before any controller answered),
// whose lead axis moves at a level of their speed table, the slowest level
// the floor; the cross slide (the controller's Z) at the Z speed factor.
// The levels are worked out here from the level table's quarter sine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/mode_state.h"
#include "machine/link/function_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "startup/state.h"

namespace {

// The step frequencies of the levels, slowest first (a divider of the
// 23,961,600 Hz step clock that fits 16 bits), rounded to tens.
std::vector<double> LevelSpeeds(double axisFactor) {
  const int n = std::min(1024, static_cast<int>(std::lround(axisFactor / 0.125 * 256)));
  std::vector<double> speeds;
  for (int i = 1; i < n; ++i) {
    const double d = std::nearbyint(80000 * std::sin(3.141593f / 2.0 * i / (n - 1)));
    if (std::nearbyint(23961600.0 / d) > 65535) continue;
    speeds.push_back(std::nearbyint(d / 10) * 10);
  }
  return speeds;
}

double LevelFor(const std::vector<double>& speeds, double stepsPerSecond) {
  size_t level = 0;
  while (level + 2 < speeds.size() && speeds[level + 1] <= stepsPerSecond) ++level;
  return speeds[level];
}

TEST(SimMoveTimeTest, TheLathesMovesAreTimedAtTheSpeedLevelsTheRunSends) {
  gMachineIsLathe = -1;
  gZarnFeatureFlags = 0;
  gAxisTravelPerStep = {0.5f, 0.5f, 0.5f, 0.5f};
  gSpeedFactorAll = 100;
  gSpeedFactorZ = 50;
  gAngleWindowPercent = 100;
  gCutMaxFeed = {1000, 1000, 1000, 1000};
  const std::vector<double> levels = LevelSpeeds(0.5);
  struct Row {
    const char* name;
    float feed;               // tenths of a millimetre a second
    double axial, radial;     // table units (hundredths of a millimetre)
    double stepsPerSecond;    // the lead axis's speed asked, by hand
  };
  // 10 mm are 2000 steps of 0.5 hundredths; F100 asks 100 / 0.5 x 10 =
  // 2000 steps a second, halved on the cross slide; F5 asks 100, below the
  // slowest level, which it runs at.
  const Row rows[] = {
      {"axial F100", 100, 1000, 0, 2000},
      {"radial F100", 100, 0, 1000, 1000},
      {"radial F5", 5, 0, 1000, 50},
      {"axial F5", 5, 1000, 0, 100},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gSimFeed = r.feed;
    gSimRunSeconds = 0;
    const double lengths[3] = {r.axial, 0, r.radial};
    AddSimMoveTime(1, false, lengths, std::max(r.axial, r.radial));
    EXPECT_NEAR(gSimRunSeconds, 2000 / LevelFor(levels, r.stepsPerSecond), 1e-9);
  }
  EXPECT_EQ(LevelFor(levels, 50), levels[0]);
  gMachineIsLathe = 0;
}

}  // namespace
