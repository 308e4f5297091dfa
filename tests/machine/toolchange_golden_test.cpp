// The tool-change program as golden cases: every folder under
// tests/golden/toolchange/ holds an "input" (the file "Tools.znc", header
// lines included; its lines are joined with CR LF) and the "expected"
// compile result: the result and line, every record up to the closing one,
// and the routine starts of the tool table.
#include <gtest/gtest.h>

#include <sstream>

#include "core/state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/toolchange/tool_change_program.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kToolGoldenDir = std::string(TestSourceDir()) + "/tests/golden/toolchange";

std::string CompileCase(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 2; i < lines.size(); ++i) text += lines[i] + "\r\n";
  int16_t result = 0;
  CompileToolChangeProgram(text, result);
  std::ostringstream out;
  out << "result: " << result << " line: " << gToolChangeErrorLineNo << "\n";
  if (result != 0) return out.str();
  for (int32_t r = 0; r <= gToolChangeLastRecord; ++r) {
    const ProgramRecord& p = gToolChangeProgram[static_cast<size_t>(r)];
    out << r << ": line " << p.stepNo << " code " << p.code << " mask " << p.axisMask << " param " << p.param1
        << " x " << p.x << " y " << p.y << " z " << p.z << " u " << p.u << " c " << p.value44 << " feed "
        << p.feed << "\n";
  }
  out << "routines:";
  for (size_t t = 0; t < gToolTable.size(); ++t)
    if (gToolTable[t].routineStart != -1) out << " " << (t == 0 ? std::string("TMEASURE") : "T" + std::to_string(t))
                                              << "=" << gToolTable[t].routineStart;
  out << "\n";
  return out.str();
}

class ToolChangeGoldenTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ResetStartupState();
    ResetMachineState();
  }
  void TearDown() override {
    ResetMachineState();
    ResetStartupState();
  }
};

TEST_P(ToolChangeGoldenTest, CompiledRecordsMatch) {
  const std::string dir = kToolGoldenDir + "/" + GetParam();
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", lines));
  EXPECT_TRUE(MatchesGolden(dir, CompileCase(lines)));
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolChangeGoldenTest, ::testing::ValuesIn(GoldenCases(kToolGoldenDir)),
                         GoldenCaseName);

TEST(ToolChangeTextLines, LinesAreCountedAndCutAtCrLf) {
  EXPECT_EQ(CountTextLines(""), 0);
  EXPECT_EQ(CountTextLines("a"), 1);
  EXPECT_EQ(CountTextLines("a\r\n"), 1);
  EXPECT_EQ(CountTextLines("a\r\nb"), 2);
  EXPECT_EQ(CountTextLines("a\r\n\r\nb\r\n"), 3);
  EXPECT_EQ(GetTextLineAt(1, "ab\r\ncd"), "ab");
  EXPECT_EQ(GetTextLineAt(5, "ab\r\ncd"), "cd");
  EXPECT_EQ(GetTextLineAt(1, "\r\ncd"), "");
}

}  // namespace

namespace {

// The program holds 500 lines and the closing record; one line more is 81
// on that line.
TEST(ToolChangeProgramSize, TheFiveHundredFirstLineIsRefused) {
  ResetStartupState();
  std::string text;
  for (int i = 0; i < 500; ++i) text += "G00 X1\r\n";
  int16_t result = 0;
  CompileToolChangeProgram(text, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(gToolChangeLastRecord, 500);
  CompileToolChangeProgram(text + "G00 X2\r\n", result);
  EXPECT_EQ(result, kToolProgramTooLong);
  EXPECT_EQ(gToolChangeErrorLineNo, 501);
  ResetStartupState();
}

}  // namespace
