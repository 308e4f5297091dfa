// The drilling mode's moves, probing moves, limits and reference runs as
// golden traces over the pseudo-terminal: every folder under
// tests/golden/drilling/ holds an "input" (the variant, the machine, the
// calls) and the "expected" results with the commands the peer decoded.
#include <gtest/gtest.h>

#include <sstream>

#include "drilling_fixture.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_moves.h"
#include "machine/drilling/drilling_reference.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kDrillGoldenDir = std::string(TestSourceDir()) + "/tests/golden/drilling";

// Stops at the end of the line or at the first word that is not a 32-bit number. Callers match on
// how many numbers came back.
std::vector<int32_t> Numbers(std::istringstream& in) {
  std::vector<int32_t> v;
  int32_t n = 0;
  while (in >> n) v.push_back(n);
  return v;
}

// One call line; "" when the line is not understood.
std::string RunCall(const std::string& line) {
  std::istringstream in(line);
  std::string what;
  in >> what;
  const std::vector<int32_t> n = Numbers(in);
  int16_t err = 0;
  // The count is part of the match: a move with six numbers reaches the last branch and returns
  // "", which fails the case, rather than running with a value missing.
  if (what == "move" && n.size() == 7) {
    BohrenMoveAxes(static_cast<int16_t>(n[0]), static_cast<int16_t>(n[1]), static_cast<int16_t>(n[2]), n[3],
                   n[4], n[5], n[6], err);
  } else if (what == "limits" && n.empty()) {
    BohrenSendTravelLimits(err);
  } else if (what == "zlimit" && n.size() == 1) {
    BohrenSendZLimit(n[0], err);
  } else if (what == "reference" && n.size() == 1) {
    BohrenReferenceRun(static_cast<int16_t>(n[0]), err);
  } else {
    return "";
  }
  // The line repeats the call, then gives its error and the position the host holds afterwards,
  // such as "limits -> 0 at 10000 10000 2000".
  std::ostringstream out;
  out << line << " -> " << err << " at " << gZarnMachinePos[0] << " " << gZarnMachinePos[1] << " "
      << gZarnMachinePos[2];
  return out.str();
}

// A setting line; false when it is none.
bool ApplySetting(const std::string& line) {
  std::istringstream in(line);
  std::string what;
  in >> what;
  const std::vector<int32_t> n = Numbers(in);
  if (what == "zero" && n.size() == 3) {
    gWorkZeroX = n[0];
    gWorkZeroY = n[1];
    gWorkZeroZ = n[2];
  } else if (what == "feed" && n.size() == 1) {
    gZarnFeed = static_cast<float>(n[0]);
  } else if (what == "speedfactor" && n.size() == 1) {
    gSpeedFactorAll = static_cast<int16_t>(n[0]);
  } else if (what == "zfactor" && n.size() == 1) {
    gSpeedFactorZ = static_cast<int16_t>(n[0]);
  } else if (what == "probe" && n.size() == 1) {
    gProbeOn = static_cast<int16_t>(n[0]);
  } else if (what == "variant-flags") {
    // The capability word changes on the host side only.
    std::string name;
    // Numbers has already left the first stream failed at the name, so the line is read afresh:
    // the first read takes the keyword and the second overwrites it with the name.
    std::istringstream words(line);
    words >> name >> name;
    gZarnFeatureFlags = DrillVariantFlags(name);
  } else if (what == "travel" && n.size() == 4) {
    // Four values are taken; the fifth axis keeps the travel it had.
    for (size_t i = 0; i < 4; ++i) gZarnAxisTravel[i] = n[i];
  } else {
    return false;
  }
  return true;
}

// The parameter is the name of one case's folder below kDrillGoldenDir.
class DrillGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DrillGoldenTest, CommandsMatch) {
  const std::string dir = kDrillGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  int32_t flags = 0;
  std::array<int32_t, 5> position{10000, 10000, 2000, 0, 0};
  // The bench needs variant and position when it starts, so they are collected in a pass of their
  // own and may stand anywhere in the input; a later line replaces an earlier one.
  for (const std::string& line : input) {
    // The blank in the prefix keeps "variant-flags" from matching here; that line is a setting for
    // the second pass.
    if (line.rfind("variant ", 0) == 0) flags = DrillVariantFlags(line.substr(8));
    if (line.rfind("position ", 0) == 0) {
      std::istringstream in(line.substr(9));
      // A short line leaves the remaining defaults: "position 5000 6000" still starts with Z at
      // 2000.
      for (auto& p : position) in >> p;
    }
  }
  ASSERT_NE(flags, 0) << "no variant line";
  DrillBench bench;
  bench.StartVariant(flags, position);
  std::string out = "calls:\n";
  // Settings and calls take effect in file order, so a setting reaches just the calls below it.
  for (const std::string& line : input) {
    if (line.rfind("variant ", 0) == 0 || line.rfind("position ", 0) == 0) continue;
    if (line.rfind("call ", 0) == 0) {
      const std::string result = RunCall(line.substr(5));
      ASSERT_NE(result, "") << line;
      out += result + "\n";
      continue;
    }
    ASSERT_TRUE(ApplySetting(line)) << "input line not understood: " << line;
  }
  // The peer works on its own side of the line, so its log is read after it has come to rest.
  EXPECT_TRUE(bench.peer.WaitIdle());
  out += "peer:\n";
  for (const std::string& l : bench.Decoded()) out += l + "\n";
  // Violations are checked apart from the trace, so a matching golden file cannot hide them.
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrillGoldenTest, ::testing::ValuesIn(GoldenCases(kDrillGoldenDir)), GoldenCaseName);

}  // namespace
