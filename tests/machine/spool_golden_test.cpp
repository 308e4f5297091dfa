// Spooled runs as golden traces: every folder under tests/golden/spool/
// holds an "input" (the machine, the controller and a list of spool calls)
// and the "expected" results of the calls, the stream as the peer decoded
// it and the step positions at the end, which must also equal the peer's
// counters after it has executed everything.
#include <gtest/gtest.h>

#include <sstream>

#include "machine/state.h"
#include "spool_fixture.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kSpoolGoldenDir = std::string(TestSourceDir()) + "/tests/golden/spool";

std::string Positions(const std::array<int32_t, 5>& p) {
  std::ostringstream out;
  out << p[0] << " " << p[1] << " " << p[2] << " " << p[3] << " " << p[4];
  return out.str();
}

class SpoolGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SpoolGoldenTest, StreamMatches) {
  const std::string dir = kSpoolGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  std::vector<LinkWire> wires{LinkWire::kChannel};
  for (const std::string& l : input)
    if (l == "pty") wires.push_back(LinkWire::kPty);
  for (LinkWire wire : wires) {
    SCOPED_TRACE(LinkWireName(::testing::TestParamInfo<LinkWire>(wire, 0)));
    SpoolBench bench(wire);
    const SpoolCase c = ParseSpoolCase(input);
    ASSERT_EQ(c.error, "") << "input line not understood";
    bench.StartSpoolPeer(c.peer, c.lineRate);
    std::string out = "calls:\n";
    std::array<int32_t, 5> tracked{};
    for (const std::string& call : c.calls) {
      // The positions the host expects once everything ran, taken before the
      // end report overwrites them.
      if (call == "finish") tracked = gZarnStepPos;
      const std::string line = RunSpoolCall(call);
      ASSERT_NE(line, "") << call;
      out += line + "\n";
    }
    EXPECT_TRUE(bench.peer.WaitIdle());
    out += "peer:\n";
    for (const std::string& l : bench.peer.SpoolLog()) out += l + "\n";
    out += "tracked: " + Positions(tracked) + "\n";
    if (c.checkPositions) {
      EXPECT_EQ(Positions(bench.peer.Position()), Positions(tracked)) << "the peer's counters";
    }
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    EXPECT_TRUE(MatchesGolden(dir, out));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoolGoldenTest, ::testing::ValuesIn(GoldenCases(kSpoolGoldenDir)), GoldenCaseName);

}  // namespace
