// The key buttons of the manual-control window and their stop-first step;
// the retract block and the zero-point selector.
#include <gtest/gtest.h>

#include "machine/manual/manual_buttons.h"

namespace {

using S = ManualStopFirst;

// Each row goes through ManualButtonKeyOf with its paused flag. cmdZarnRun has two rows because
// its key depends on that flag: 65 with Alt while not paused, 70 with Ctrl while paused. Both
// carry the same stop condition, since the lookup only names the condition and
// ManualStopFirstNeeded decides later whether it holds.
TEST(ManualButtonsTest, EachButtonPressesItsKey) {
  struct Case {
    const char* button;
    bool paused;
    int16_t code;
    bool shift, alt, ctrl;
    S stop;
  };
  const Case cases[] = {
      {"cmdZarnHome", false, 36, false, false, false, S::kSpindleAxis},
      {"cmdZarnAnreissen", false, 300, false, false, false, S::kSpindleAxis},
      {"cmdZarnWZL", false, 191, false, false, false, S::kSpindleAxis},
      {"cmdZarnWSNullTab", false, 9, false, false, false, S::kSpindleAxisOrOutputs},
      {"cmdZarnTeachIn", false, 45, false, false, false, S::kNever},
      {"cmdZarnRun", false, 65, false, true, false, S::kPausedAndSpindleAxis},
      {"cmdZarnRun", true, 70, false, false, true, S::kPausedAndSpindleAxis},
      {"sscmdAntastXMinus", false, 88, true, false, true, S::kNever},
      {"sscmdAntastYPlus", false, 89, false, false, true, S::kNever},
      {"sscmdAntastZ", false, 90, false, false, true, S::kNever},
      {"cmdZarnF7", false, 118, false, false, false, S::kNever},
  };
  for (const Case& c : cases) {
    const auto k = ManualButtonKeyOf(c.button, c.paused);
    // The result is an optional, so this has to be an ASSERT: the lines below dereference it. A
    // missing button ends the test and leaves the remaining rows unchecked.
    ASSERT_TRUE(k.has_value()) << c.button;
    EXPECT_EQ(k->code, c.code) << c.button;
    EXPECT_EQ(k->shift, c.shift) << c.button;
    EXPECT_EQ(k->alt, c.alt) << c.button;
    EXPECT_EQ(k->ctrl, c.ctrl) << c.button;
    EXPECT_EQ(k->stopFirst, c.stop) << c.button;
  }
  // A name without a key gives an empty optional, not a key with code 0.
  EXPECT_FALSE(ManualButtonKeyOf("cmdStop", false).has_value());
}

TEST(ManualButtonsTest, StopFirstOnlyWhenItsConditionHolds) {
  // (when, spindle axis, output flags, paused) -> ESC first
  EXPECT_TRUE(ManualStopFirstNeeded(S::kSpindleAxis, true, 255, false));
  EXPECT_FALSE(ManualStopFirstNeeded(S::kSpindleAxis, false, 0xFB, false));  // a relay alone is no reason
  // The flags count as active when a bit is cleared: 0xFB is 255 with the bit of value 4 cleared,
  // so ESC goes first even without a spindle axis. With 255 no bit is cleared and the same
  // condition fails.
  EXPECT_TRUE(ManualStopFirstNeeded(S::kSpindleAxisOrOutputs, false, 0xFB, false));
  EXPECT_FALSE(ManualStopFirstNeeded(S::kSpindleAxisOrOutputs, false, 255, false));
  // Both halves are needed: a spindle axis without a pause is not enough.
  EXPECT_FALSE(ManualStopFirstNeeded(S::kPausedAndSpindleAxis, true, 255, false));
  EXPECT_TRUE(ManualStopFirstNeeded(S::kPausedAndSpindleAxis, true, 255, true));
  EXPECT_FALSE(ManualStopFirstNeeded(S::kNever, true, 0, true));  // teach-in never sends ESC
}

TEST(ManualButtonsTest, RetractBlockAndZeroPointWrap) {
  // The number is written as short as it goes: a whole value loses its decimal point, 2.5 gets no
  // padding zero, and zero has no sign.
  EXPECT_EQ(ManualRetractBlock(5.0f), "G00 Z5");
  EXPECT_EQ(ManualRetractBlock(2.5f), "G00 Z2.5");
  EXPECT_EQ(ManualRetractBlock(2.25f), "G00 Z2.25");
  EXPECT_EQ(ManualRetractBlock(0.0f), "G00 Z0");
  EXPECT_EQ(ManualRetractBlock(-1.5f), "G00 Z-1.5");
  // Zero points run from 1 to 20 as a ring: one up from 20 is 1, one down from 1 is 20, so 0 and
  // 21 never come out.
  EXPECT_EQ(NextManualZeroPoint(20, 1), 1);
  EXPECT_EQ(NextManualZeroPoint(1, -1), 20);
  EXPECT_EQ(NextManualZeroPoint(7, 1), 8);
}

}  // namespace
