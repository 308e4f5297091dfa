// Direct moves as golden traces: every folder under tests/golden/moves/
// holds an "input" (the generation, the machine and a list of calls) and the
// "expected" results of the calls, the commands as the peer decoded them
// with their fields by name, and where the peer's counters ended. The calls
// run over the pseudo-terminal against the peer.
#include <gtest/gtest.h>

#include <sstream>

#include "move_fixture.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kMoveGoldenDir = std::string(TestSourceDir()) + "/tests/golden/moves";

class MoveGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MoveGoldenTest, CommandsMatch) {
  const std::string dir = kMoveGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  std::string generation;
  std::array<int32_t, 5> position{10000, 10000, 2000, 0, 0};
  for (const std::string& line : input)
    if (line.rfind("generation ", 0) == 0) generation = line.substr(11);
  ASSERT_NE(MoveGenerationFlags(generation), 0) << "no generation line";
  MoveBench bench(LinkWire::kPty);
  bench.StartAs(MoveGenerationFlags(generation), position);
  // Settings and calls in the order of the input: a setting holds for the
  // calls after it; a position line puts the machine there on both ends.
  std::string out = "calls:\n";
  for (const std::string& line : input) {
    if (line.rfind("call ", 0) == 0) {
      const std::string result = RunMoveCall(line.substr(5));
      ASSERT_NE(result, "") << line;
      out += result + "\n";
      continue;
    }
    const std::array<int32_t, 5> before = position;
    ASSERT_TRUE(ApplyMoveSetting(line, generation, position)) << "input line not understood: " << line;
    if (position != before) PlaceMachine(bench.peer, position);
  }
  EXPECT_TRUE(bench.peer.WaitIdle());
  out += "peer:\n";
  for (const std::string& l : bench.Decoded()) out += l + "\n";
  std::ostringstream p;
  const auto at = bench.peer.Position();
  p << "peer position: " << at[0] << " " << at[1] << " " << at[2] << " " << at[3] << " " << at[4] << "\n";
  out += p.str();
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveGoldenTest, ::testing::ValuesIn(GoldenCases(kMoveGoldenDir)), GoldenCaseName);

}  // namespace
