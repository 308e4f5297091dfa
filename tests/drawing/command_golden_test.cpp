// The drawing commands as golden traces: every folder of
// tests/golden/commands holds a script of tools, clicks, keys and dialog
// answers ("input") and the trace it must give ("expected").
#include <gtest/gtest.h>

#include "command_script.h"
#include "drawing_fixture.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kGoldenDir = std::string(TestSourceDir()) + "/tests/golden/commands";

class CommandGolden : public DrawingTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CommandGolden, TraceMatches) {
  const std::string dir = kGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  // The controller's error texts, which some commands report.
  folders.CopyProgramDataFile("talvo75.err");
  CommandScript script(ui);
  EXPECT_TRUE(MatchesGolden(dir, script.Run(lines)));
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandGolden, ::testing::ValuesIn(GoldenCases(kGoldenDir)), GoldenCaseName);

}  // namespace
