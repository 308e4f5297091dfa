// The milling cycles as golden traces: every folder under
// tests/golden/cycles/ holds an "input" (the machine settings that matter
// and the program records) and the "expected" calls of the direct form,
// then "-- spooled" and the calls of its spooled twin.
#include <gtest/gtest.h>

#include "cycle_fixture.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

const std::string kCycleGoldenDir = std::string(TestSourceDir()) + "/tests/golden/cycles";

class CycleGoldenTest : public CycleTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CycleGoldenTest, CallsMatch) {
  const std::string dir = kCycleGoldenDir + "/" + GetParam();
  std::vector<std::string> input;
  ASSERT_TRUE(ReadGoldenLines(dir + "/input", input));
  const CycleCase c = ParseCycleCase(input);
  ASSERT_EQ(c.error, "") << "input line not understood";
  ASSERT_FALSE(c.records.empty());
  const std::string out = RunCycleCase(c, false) + "-- spooled\n" + RunCycleCase(c, true);
  EXPECT_TRUE(MatchesGolden(dir, out));
}

INSTANTIATE_TEST_SUITE_P(Cases, CycleGoldenTest, ::testing::ValuesIn(GoldenCases(kCycleGoldenDir)), GoldenCaseName);

}  // namespace
