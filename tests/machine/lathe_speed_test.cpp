// The speeds a lathe's run sends for its cross slide: the Z speed factor
// ("Z-Achse", on a lathe its X) slows a radial move and the radial chords of
// an arc, as the newest controller's speed levels carry it. The levels are
// worked out here from the quarter sine of the level table, apart from the
// program's own table.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "machine/link/function_state.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"
#include "startup/state.h"

namespace {

// The step frequencies of the levels, slowest first: the quarter sine of
// 80,000 steps a second, sampled N times, N = axis factor / 0.125 x 256 (at
// most 1024); a sample whose divider of the 23,961,600 Hz step clock does
// not fit 16 bits is left out; each rounded to tens.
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

// The level a move of stepsPerSecond runs at: the last not faster, at least
// the first.
int LevelFor(const std::vector<double>& speeds, double stepsPerSecond) {
  int level = 0;
  while (level + 2 < static_cast<int>(speeds.size()) && speeds[static_cast<size_t>(level) + 1] <= stepsPerSecond)
    ++level;
  return level;
}

std::map<std::string, long> Fields(const std::string& decoded) {
  std::map<std::string, long> out;
  std::istringstream in(decoded);
  std::string word;
  in >> word;
  out["command"] = std::stol(word);
  while (in >> word) {
    const size_t eq = word.find('=');
    if (eq != std::string::npos) out[word.substr(0, eq)] = std::stol(word.substr(eq + 1), nullptr, 0);
  }
  return out;
}

// F100 along the path, at 0.5 machine units a step: 100 / 0.5 x 10 = 2000
// steps a second; the factor of all axes at 100 %, the Z factor at 50 %. On
// the turning axis (the controller's X) the move runs at 2000 steps a
// second, on the cross slide (the controller's Z) at 1000. An arc's chord
// runs at its lead axis's share of the path speed, halved where the cross
// slide leads.
TEST(LatheSpeedTest, TheCrossSlideRunsAtTheZFactorStraightAndInArcs) {
  RunBench bench;
  ASSERT_TRUE(bench.StartRun("newest"));
  bench.UseLinkUploads();
  gMachineIsLathe = -1;
  gSpeedFactorAll = 100;
  gSpeedFactorZ = 50;
  // The angle window left out: it would slow the diagonal chords as well.
  gAngleWindowPercent = 100;
  ASSERT_FLOAT_EQ(gAxisTravelPerStep[0], 0.5f);
  ASSERT_FLOAT_EQ(gAxisTravelPerStep[2], 0.5f);
  gWorkZeroX = gZarnAxisTravel[0] / 2;
  gWorkZeroZ = gZarnAxisTravel[2];
  ASSERT_EQ(bench.CompileDin("G00 X40 Z-10\r\nG01 X20 F100\r\nG01 Z-30\r\nG03 X30 Z-35 I0 K-5\r\n"), 0)
      << "line " << gRunErrorLine;
  gProgramFromDinText = -1;
  gZarnWithZAxis = -1;
  int16_t err = 0;
  RunProgramListDirect(err);
  ASSERT_EQ(err, 0) << "line " << gRunErrorLine;
  gMachineIsLathe = 0;

  const std::vector<double> levels = LevelSpeeds(0.5);
  std::vector<std::map<std::string, long>> moves;
  for (const std::string& d : bench.Decoded())
    if (d.rfind("33 ", 0) == 0) moves.push_back(Fields(d));
  ASSERT_GE(moves.size(), 5u);
  // X 40 to X 20 along the cross slide alone, the controller's Z (code
  // 3 x (2 + 3)); Z -10 to Z -30 along the turning axis (3 x (0 + 3)).
  bool sawRadial = false, sawAxial = false;
  for (const auto& m : moves) {
    if (m.at("code") == 15 && m.at("other1") == 0 && m.at("other2") == 0) {
      EXPECT_EQ(m.at("topLevel"), LevelFor(levels, 1000));
      sawRadial = true;
    }
    if (m.at("code") == 9 && m.at("other1") == 0 && m.at("other2") == 0) {
      EXPECT_EQ(m.at("topLevel"), LevelFor(levels, 2000));
      sawAxial = true;
    }
  }
  EXPECT_TRUE(sawRadial);
  EXPECT_TRUE(sawAxial);
  // The arc's chords, after the two straight feed moves.
  int chords = 0, slowed = 0;
  for (size_t i = 3; i < moves.size(); ++i) {
    const auto& m = moves[i];
    const double lead = m.at("lead"), other = std::max(m.at("other1"), m.at("other2"));
    const bool crossLeads = m.at("code") == 15;
    const double path = std::hypot(lead, other);
    // Per cent of the lead's way the cross slide takes; above 50 the speed
    // is cut to 50 of it.
    const double share = std::floor((crossLeads ? lead : other) * 100 / lead);
    double rate = 2000 * lead / path;
    if (share > 50) rate = rate * 50 / share;
    const long expected = LevelFor(levels, rate);
    // The program counts in whole speeds: one level below where the
    // rate lies on a level's edge.
    EXPECT_TRUE(m.at("topLevel") == expected || m.at("topLevel") == expected - 1)
        << "chord " << i << ": lead " << lead << " other " << other << " level " << m.at("topLevel")
        << ", expected " << expected;
    ++chords;
    slowed += share > 50;
  }
  EXPECT_GE(chords, 8);
  EXPECT_GE(slowed, chords / 4) << "chords led by the cross slide";
}

}  // namespace
