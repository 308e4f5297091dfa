// Typed blocks as golden traces: every folder under tests/golden/mdi/ holds
// an "input" (the machine, its zero points and the blocks typed) and the
// "expected" outcome: the error each block reported, the commands the peer
// decoded, the errors shown, the zero point and table entries afterwards.
// The blocks run through the real move output over the pseudo-terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "machine/manual/manual_state.h"
#include "machine/manual/mdi_executor.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "support/golden.h"

namespace {

const std::string kMdiGoldenDir = std::string(ZARN_SOURCE_DIR) + "/tests/golden/mdi";

// Settings of the manual-control side; false when the line is none of them.
bool ApplyManualSetting(const std::string& line) {
  std::istringstream in(line);
  std::string key;
  in >> key;
  if (key == "lathe") {
    gMachineIsLathe = -1;
    return true;
  }
  if (key == "zero-entry") {
    int n = 0;
    ZeroPointRecord r;
    if (!(in >> n >> r.x >> r.y >> r.z >> r.u) || n < 1 || n > kZeroPointCount) return false;
    gZeroPointTable[static_cast<size_t>(n)] = r;
    return true;
  }
  if (key == "active-zero") return static_cast<bool>(in >> gCurrentZeroPointNo);
  if (key == "feed-max") return static_cast<bool>(in >> gCutMaxFeed[0]);
  if (key == "spindle-max") return static_cast<bool>(in >> gSpindleValueMax);
  if (key == "c-axis") {
    gCAxisPresent = -1;
    return true;
  }
  return false;
}

class MdiGoldenTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MdiGoldenTest, BlocksMatch) {
  const std::string dir = kMdiGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  std::string generation;
  for (const std::string& line : input)
    if (line.rfind("generation ", 0) == 0) generation = line.substr(11);
  ASSERT_NE(MoveGenerationFlags(generation), 0) << "no generation line";
  MoveBench bench(LinkWire::kPty);
  ResetManualControlState();
  bench.WriteControllerErrorFile();
  bench.StartAs(MoveGenerationFlags(generation));
  std::array<int32_t, 5> position = gZarnMachinePos;
  std::string out = "blocks:\n";
  for (const std::string& line : input) {
    if (line.rfind("block ", 0) == 0 || line == "block") {
      const std::string block = line.size() > 6 ? line.substr(6) : "";
      int16_t err = 0;
      ExecuteManualNcBlock(block, err);
      out += block + " -> " + std::to_string(err) + "\n";
      continue;
    }
    if (ApplyManualSetting(line)) continue;
    const std::array<int32_t, 5> before = position;
    ASSERT_TRUE(ApplyMoveSetting(line, generation, position)) << "input line not understood: " << line;
    if (position != before) PlaceMachine(bench.peer, position);
  }
  EXPECT_TRUE(bench.peer.WaitIdle());
  out += "peer:\n";
  for (const std::string& l : bench.Decoded()) out += l + "\n";
  for (const std::string& l : bench.peer.JogLog()) out += l + "\n";
  out += "shown:";
  for (const std::string& s : bench.reporter.shown) out += " [" + s + "]";
  std::ostringstream state;
  state << "\nwork zero: " << gWorkZeroX << " " << gWorkZeroY << " " << gWorkZeroZ << " " << gWorkZeroU
        << " (entry " << gCurrentZeroPointNo << ")\n";
  const ZeroPointRecord& e = gZeroPointTable[static_cast<size_t>(gCurrentZeroPointNo)];
  state << "entry: " << e.x << " " << e.y << " " << e.z << " " << e.u << "\n";
  state << "feed: " << gZarnFeed << " relative: " << gRelativeMode << " S: " << gSpindleValueS << "\n";
  out += state.str();
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, MdiGoldenTest, ::testing::ValuesIn(GoldenCases(kMdiGoldenDir)), GoldenCaseName);

}  // namespace
