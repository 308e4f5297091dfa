// The blocks the spindle, relay, voltage and C-position controls type.
#include <gtest/gtest.h>

#include "machine/manual/manual_switches.h"

namespace {

// The unit alone picks the form of the block: 0 and 1 get a spindle word with a speed, 2 and 5
// switch output 6, and 6 and 7 get empty text for both on and off.
TEST(ManualSwitchesTest, SpindleBlocksByUnit) {
  struct Case {
    int16_t unit;
    bool left;
    float rpm;
    const char* on;
    const char* off;
  };
  // Speed 0 with unit 2 still gives the on block, since the output form carries no speed.
  const Case cases[] = {{0, true, 1200, "M04 C0 S1200.00", "M02 C0"}, {1, false, 21, "M03 C0 S21.00", "M02 C0"},
                        {2, false, 0, "M10 O6.1", "M10 O6.0"},         {5, true, 3000, "M10 O6.1", "M10 O6.0"},
                        {6, false, 100, "", ""},                       {7, false, 100, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(ManualSpindleOnBlock(c.unit, c.left, c.rpm), c.on) << c.unit;
    EXPECT_EQ(ManualSpindleOffBlock(c.unit), c.off) << c.unit;
  }
}

TEST(ManualSwitchesTest, RelayVoltageAndPositionBlocks) {
  // The relay index counts from 0 and the O word from 1, so 2 becomes O3. The flag is the state
  // being left: false gives .1, the on form.
  EXPECT_EQ(ManualRelayBlock(2, false), "M10 O3.1");
  EXPECT_EQ(ManualRelayBlock(2, true), "M10 O3.0");
  EXPECT_EQ(ManualRelayBlock(7, false), "M10 O8.1");
  EXPECT_EQ(ManualVoltageBlock(10), "M25 U10.00");
  EXPECT_EQ(ManualVoltageBlock(0), "M25 U0.00");
  EXPECT_EQ(ManualCPositionBlock(12.5f), "G01 C12.50");
  EXPECT_EQ(ManualCPositionBlock(-3), "G01 C-3.00");
}

// The C-position field's Enter: at most eight characters of sign, digits
// and one point; anything else sends nothing.
TEST(ManualSwitchesTest, PositionEntriesAndScaledVoltages) {
  struct Case {
    const char* text;
    const char* block;  // "" refused
  };
  // 1234.567 has exactly eight characters and passes, its third decimal cut rather than rounded to
  // 1234.57; 12345.678 has nine and is refused. A sign needs digits after it and may only lead.
  const Case cases[] = {{"12.5", "G01 C12.50"},    {"+90", "G01 C90.00"},   {"-.5", "G01 C-0.50"},
                        {"1234.567", "G01 C1234.56"}, {"12345.678", ""},   {"1.2.3", ""},
                        {"", ""},                  {"-", ""},               {"1-2", ""}};
  for (const Case& c : cases) {
    const auto block = ManualCPositionEntry(c.text);
    EXPECT_EQ(block.value_or(""), c.block) << c.text;
  }
  EXPECT_TRUE(ManualPositionCharPasses('7'));
  EXPECT_TRUE(ManualPositionCharPasses('.'));
  EXPECT_FALSE(ManualPositionCharPasses(','));
  EXPECT_FALSE(ManualPositionCharPasses('e'));
  // The scale stands for 25 V; a scale of 0 gives nothing to send.
  EXPECT_FLOAT_EQ(ManualScaledVoltage(10, 10).value_or(-1), 25);
  // 3 / 7.5 * 25 = 10. The fallback of -1 matches no expected voltage, so a missing result fails
  // here.
  EXPECT_FLOAT_EQ(ManualScaledVoltage(3, 7.5f).value_or(-1), 10);
  EXPECT_FALSE(ManualScaledVoltage(5, 0).has_value());
  // A negative scale is refused just like 0.
  EXPECT_FALSE(ManualScaledVoltage(5, -2).has_value());
}

}  // namespace
