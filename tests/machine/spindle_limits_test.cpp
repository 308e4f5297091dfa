// The output value of a technology's spindle speed and the speed of its
// control voltage, with their limits: the calibration line 1000 rpm at 1 V to
// 10000 rpm at 10 V (1000 rpm per volt) unless a case says otherwise.
#include <gtest/gtest.h>

#include "link_fixture.h"
#include "machine/settings_names.h"
#include "support/recording_ui.h"
#include "machine/manual/spindle_checks.h"
#include "machine/params/spindle_limits.h"
#include "machine/state.h"

namespace {

constexpr int32_t kMax = 10000, kMin = 1000;
constexpr float kUMax = 10, kUMin = 1;

void Output(float controlVoltage, float divider) {
  gSpindleMaxControlVoltage = controlVoltage;
  gSpindleHardwareDivider = divider;
}

TEST(SpindleLimits, OutputValueOfASpeedAndTheSpeedAtFullOutput) {
  struct Case {
    float control, divider;
    int32_t rpm;
    float value;
    int32_t limitedRpm;
    bool warned;
  };
  const Case cases[] = {
      {10, 1, 5000, 12.5f, 5000, false},
      {10, 1, 10000, 25, 10000, false},
      {10, 1, 12000, 25, 10000, true},
      {10, 2, 5000, 25, 5000, false},  // 5 V at the converter is 10 V at the output
      {10, 2, 6000, 25, 5000, true},
      {20, 2, 4000, 10, 4000, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.control << " V / " << k.divider << ", " << k.rpm);
    RecordingUi ui;
    Output(k.control, k.divider);
    int32_t n = k.rpm;
    EXPECT_FLOAT_EQ(CheckSpindleRpmReachable(n, kMax, kMin, kUMax, kUMin), k.value);
    EXPECT_EQ(n, k.limitedRpm);
    ASSERT_EQ(ui.boxes.size(), k.warned ? 1u : 0u);
    if (k.warned) {
      EXPECT_EQ(ui.boxes[0].prompt, "Die angegebene Drehzahl kann nicht erreicht werden!\n");
      EXPECT_EQ(ui.boxes[0].flags, 48);
      EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    }
  }
}

TEST(SpindleLimits, TheSpeedAtFullOutputIsRoundedHalfToEven) {
  RecordingUi ui;
  Output(10, 1);
  // Half an rpm per volt: 0 rpm at 1 V to 1 rpm at 3 V gives 4.5 rpm at
  // 10 V, 1 rpm at 1 V to 2 rpm at 3 V gives 5.5.
  int32_t n = 90000;
  CheckSpindleRpmReachable(n, 1, 0, 3, 1);
  EXPECT_EQ(n, 4);
  n = 90000;
  CheckSpindleRpmReachable(n, 2, 1, 3, 1);
  EXPECT_EQ(n, 6);
}

TEST(SpindleLimits, SpeedOfAnOutputValueAndTheConvertersMaximum) {
  struct Case {
    float control, divider, umax;
    float value;
    float rpm;
    float limitedValue;
    bool warned;
  };
  const Case cases[] = {
      {10, 1, 10, 20, 8000, 20, false},
      {10, 1, 10, 30, 12000, 30, false},  // 10 / 10 is the divider: no limit checked
      {10, 2, 10, 25, 5000, 25, false},
      {10, 2, 10, 30, 6000, 30, false},   // 6 V is below the converter's 10 V
      {20, 2, 5, 25, 5000, 12.5f, true},  // 10 V asked of a 5 V converter
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.control << " V / " << k.divider << ", " << k.value);
    RecordingUi ui;
    Output(k.control, k.divider);
    float v = k.value;
    // The line through (1 V, 1000) with 1000 rpm per volt up to umax.
    const int32_t nmax = static_cast<int32_t>(k.umax * 1000);
    EXPECT_FLOAT_EQ(CheckSpindleVoltageLimit(v, nmax, kMin, k.umax, kUMin), k.rpm);
    EXPECT_FLOAT_EQ(v, k.limitedValue);
    ASSERT_EQ(ui.boxes.size(), k.warned ? 1u : 0u);
    if (k.warned) {
      EXPECT_EQ(ui.boxes[0].prompt, "Die angegebene Spannung ist zu groß!");
    }
  }
}

TEST(SpindleLimits, SettingsWithoutALineOrOutputConvertNothing) {
  struct Case {
    float control, divider, umax;
    int32_t nmax;
  };
  for (const Case& k : {Case{10, 1, 1, kMax}, Case{10, 1, kUMax, kMin}, Case{0, 1, kUMax, kMax},
                        Case{10, 0, kUMax, kMax}}) {
    RecordingUi ui;
    Output(k.control, k.divider);
    int32_t n = 50000;
    float v = 30;
    EXPECT_EQ(CheckSpindleRpmReachable(n, k.nmax, kMin, k.umax, kUMin), 0);
    EXPECT_EQ(CheckSpindleVoltageLimit(v, k.nmax, kMin, k.umax, kUMin), 0);
    EXPECT_EQ(n, 50000);
    EXPECT_EQ(v, 30);
    EXPECT_TRUE(ui.boxes.empty());
  }
}

TEST(SpindleLimits, TheManualSpeedFieldGetsTheSpeedAtFullOutput) {
  LinkBench bench(LinkWire::kChannel);
  Output(10, 1);
  EXPECT_FLOAT_EQ(CheckManualSpindleRpm(5000, kMax, kMin, kUMax, kUMin), 12.5f);
  EXPECT_TRUE(bench.ui.boxes.empty());
  EXPECT_FLOAT_EQ(CheckManualSpindleRpm(12000, kMax, kMin, kUMax, kUMin), 25);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].prompt, "Die angegebene Drehzahl kann nicht erreicht werden!\n");
  EXPECT_EQ(bench.view.texts["sidbSpindleRPM"], "10000.00");
  EXPECT_EQ(gZarnSpindleRpmField, 10000);
}

}  // namespace
