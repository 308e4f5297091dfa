// The command line's case rule and its history of the blocks that ran.
#include <gtest/gtest.h>

#include "machine/manual/manual_command_line.h"

namespace {

TEST(ManualCommandLineTest, BlocksShowInUpperCaseExceptAnEngravingText) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"g01 x5", "G01 X5"}, {"g61 xa", "g61 xa"}, {"G61 Hallo", "G61 Hallo"},
                        {"g6", "G6"},         {"m10 o3.1", "M10 O3.1"}, {"g610", "g610"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(ManualBlockCase(c.typed), c.shown) << c.typed;
}

TEST(ManualCommandLineTest, HistoryKeepsTwentyNewestFirstWithoutRepeats) {
  std::vector<std::string> h;
  for (int i = 1; i <= 21; ++i) EXPECT_TRUE(AddManualHistory(h, "F" + std::to_string(i)));
  ASSERT_EQ(h.size(), 20u);
  EXPECT_EQ(h.front(), "F21");
  EXPECT_EQ(h.back(), "F2");  // the oldest went out
  // A block already listed leaves the list as it is, wherever it stands.
  EXPECT_FALSE(AddManualHistory(h, "F10"));
  EXPECT_EQ(h.front(), "F21");
  // Compared character by character: another case is another block.
  EXPECT_TRUE(AddManualHistory(h, "g61 a"));
  EXPECT_TRUE(AddManualHistory(h, "g61 A"));
  EXPECT_FALSE(AddManualHistory(h, ""));
  EXPECT_EQ(h.size(), 20u);
}

}  // namespace
