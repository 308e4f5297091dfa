// The acceleration ramp table, row by row where it tells.
#include <gtest/gtest.h>

#include "startup/ramp_table.h"
#include "startup/state.h"

namespace {

// Builds the ramp table and checks chosen rows, then the rule linking all 1024: each cumulative
// value is the previous one plus the row's own step, and steps never shrink. Row 8, for example,
// has step 2 and reaches 8 + 2 = 10.
TEST(RampTableTest, TellingRows) {
  ResetStartupState();
  BuildZarnRampTable();
  ASSERT_EQ(gStartup.zarnRampTable.size(), 1024u);
  struct Row {
    int i;
    int32_t step, cumulative;
  };
  // A cumulative of -1 means only the step is compared. The last row adds 23 steps of 250 to row
  // 1000, giving 130847.
  const Row kRows[] = {{0, 1, 1},      {1, 1, 2},         {7, 1, 8},           {8, 2, 10},
                       {12, 3, 19},    {100, 25, 1229},   {500, 125, 31151},   {953, 240, -1},
                       {991, 250, -1}, {1000, 250, 125097}, {1001, 250, 125347}, {1023, 250, 125097 + 250 * 23}};
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.i);
    EXPECT_EQ(gStartup.zarnRampTable[r.i].step, r.step);
    if (r.cumulative >= 0) {
      EXPECT_EQ(gStartup.zarnRampTable[r.i].cumulative, r.cumulative);
    }
  }
  for (int i = 1; i < 1024; ++i) {
    EXPECT_EQ(gStartup.zarnRampTable[i].cumulative,
              gStartup.zarnRampTable[i - 1].cumulative + gStartup.zarnRampTable[i].step);
    EXPECT_GE(gStartup.zarnRampTable[i].step, gStartup.zarnRampTable[i - 1].step);
  }
  ResetStartupState();
}

}  // namespace
