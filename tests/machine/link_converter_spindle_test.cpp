// The converter spindle in the manual-control fields: the speed of a voltage
// and its limit, relay 6 with its spindle box and speed field, the speed
// shown after an analogue output, and the spindle position field that the
// spindle display's reset brings back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "link_fixture.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/spindle.h"
#include "machine/manual/spindle_checks.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

constexpr int32_t kNewest = 0x3E83;
constexpr int32_t kIntermediate = 0x0E17;

// A three-phase spindle: 3000 rpm at 0 V, 11500 rpm at 5 V, divider 2.
void ThreePhaseSpindle(float controlVoltage) {
  gMachiningUnit = 5;
  gActiveSpindleCurve = SpindleCurve{3000, 0, 11500, 5};
  gSpindleHardwareDivider = 2;
  gSpindleMaxControlVoltage = controlVoltage;
}

TEST(ManualSpindleVoltage, SpeedOnTheCalibrationLineAndTheLimitOfTheConverter) {
  struct Case {
    float control;  // ControlVoltage
    float v;        // output value 0..25
    float rpm;
    float limitedV;
    bool warned;
  };
  const Case cases[] = {
      {20, 25, 11500, 12.5f, true},   // 10 V asked of a 5 V converter
      {20, 12.5f, 11500, 12.5f, false},
      {20, 5, 6400, 5, false},
      {10, 25, 11500, 25, false},     // 10 / 5 is the divider: no limit checked
      {10, 30, 13200, 30, false},
      {10, 0, 3000, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.control << " V, " << k.v);
    LinkBench bench(LinkWire::kChannel);
    ThreePhaseSpindle(k.control);
    float v = k.v;
    EXPECT_FLOAT_EQ(CheckManualSpindleVoltage(v), k.rpm);
    EXPECT_FLOAT_EQ(v, k.limitedV);
    ASSERT_EQ(bench.ui.boxes.size(), k.warned ? 1u : 0u);
    if (k.warned) {
      EXPECT_EQ(bench.ui.boxes[0].prompt, "Die angegebene Spannung ist zu groß!");
      EXPECT_EQ(bench.ui.boxes[0].title, "talvo75 Fehler");
      EXPECT_EQ(bench.view.texts["sidbVoltage(0)"], "12.50");
      EXPECT_FLOAT_EQ(gZarnVoltageField, 12.5f);
    }
  }
}

// From the machine thread the notice must not open a box there: it goes to
// the window thread, and the check returns without waiting for it.
TEST(ManualSpindleVoltage, NoticeFromAnotherThreadIsPostedToTheWindowThread) {
  LinkBench bench(LinkWire::kChannel);
  ThreePhaseSpindle(20);
  float v = 25, rpm = 0;
  std::thread machine([&] { rpm = CheckManualSpindleVoltage(v); });
  machine.join();
  EXPECT_FLOAT_EQ(rpm, 11500);
  EXPECT_FLOAT_EQ(v, 12.5f);
  EXPECT_TRUE(bench.ui.boxes.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].prompt, "Die angegebene Spannung ist zu groß!");
}

TEST(ManualSpindleVoltage, CalibrationPointsAtOneVoltageGiveTheLowerSpeed) {
  EXPECT_EQ(SpindleRpmFromVoltage(3, 9000, 1000, 5, 5), 1000);
  EXPECT_DOUBLE_EQ(SpindleRpmFromVoltage(2.5f, 11500, 3000, 5, 0), 7250);
}

TEST(ConverterRelay, SpindleBoxFollowsRelaySixAndTheSpeedFieldFollowsTheVoltage) {
  struct Case {
    int16_t unit;
    float voltage;     // sidbVoltage(0)
    int32_t rpmField;  // sidbSpindleRPM before
    bool on;
    const char* box;   // sschkSpindleOn afterwards ("" untouched)
    const char* rpm;   // sidbSpindleRPM afterwards ("" untouched)
  };
  const Case cases[] = {
      {5, 12.5f, 0, true, "1", "7250"},  // 12.5 of 25 at 10 V control, divider 2: 2.5 V
      {3, 12.5f, 0, true, "1", "7250"},
      {5, 12.5f, 4000, true, "1", ""},    // a speed entered stays
      {5, 0, 0, true, "1", ""},           // no voltage, no speed
      {5, 12.5f, 4000, false, "0", "0"},
      {5, 12.5f, 0, false, "0", ""},
      {2, 12.5f, 0, true, "", ""},        // no converter: relay 6 is just a relay
      {6, 12.5f, 4000, false, "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.unit << " " << k.voltage << " " << k.rpmField << " " << k.on);
    LinkBench bench(LinkWire::kChannel);
    ThreePhaseSpindle(10);
    gMachiningUnit = k.unit;
    gZarnVoltageField = k.voltage;
    gZarnSpindleRpmField = k.rpmField;
    SetZarnRelay(6, k.on);
    EXPECT_TRUE(bench.view.Has(std::string("SetRelayCheck(5,") + (k.on ? "1" : "0") + "," +
                               (k.on ? "Relais ausschalten" : "Relais einschalten") + ")"));
    EXPECT_EQ(bench.view.texts.count("sschkSpindleOn") ? bench.view.texts["sschkSpindleOn"] : "", k.box);
    EXPECT_EQ(bench.view.texts.count("sidbSpindleRPM") ? bench.view.texts["sidbSpindleRPM"] : "", k.rpm);
    if (*k.rpm != 0) {
      EXPECT_EQ(gZarnSpindleRpmField, std::stoi(k.rpm));
    }
  }
}

TEST(ConverterRelay, OtherRelaysLeaveTheSpindleControlsAlone) {
  LinkBench bench(LinkWire::kChannel);
  ThreePhaseSpindle(10);
  gZarnVoltageField = 12.5f;
  for (int16_t n : {1, 5, 7, 8}) SetZarnRelay(n, true);
  EXPECT_EQ(bench.view.texts.count("sschkSpindleOn"), 0u);
  EXPECT_EQ(bench.view.texts.count("sidbSpindleRPM"), 0u);
}

class ConverterOutputTest : public ::testing::Test {
 protected:
  ConverterOutputTest() : bench(LinkWire::kChannel) {
    PeerConfig c;
    c.flags = kIntermediate;
    bench.Start(c);
    bench.Assume(kIntermediate);
  }
  LinkBench bench;
};

// After the voltage the speed field shows its speed while relay 6 is on and
// 0 while it is off; the value sent is the inverted one.
TEST_F(ConverterOutputTest, AnalogueOutputShowsTheSpeedOfItsVoltageWhileRelaySixIsOn) {
  ThreePhaseSpindle(10);
  for (bool relayOn : {true, false}) {
    SCOPED_TRACE(relayOn);
    bench.peer.ClearLogs();
    gZarnRelayStates[5] = relayOn ? -1 : 0;
    gZarnSpindleRpmField = 1234;
    int16_t value = 102, status = -1;
    SetZarnAnalogVoltage(value, status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_EQ(DecodedCommands(bench.peer), "49: 99\n");  // 255 - 102
    EXPECT_EQ(bench.view.texts["sidbVoltage(0)"], "10.00");
    EXPECT_EQ(bench.view.texts["sidbSpindleRPM"], relayOn ? "6400" : "0");  // 2 V at the converter
    EXPECT_FLOAT_EQ(gZarnVoltageField, 10.0f);
  }
  EXPECT_TRUE(bench.ui.boxes.empty());
}

TEST_F(ConverterOutputTest, WithoutAConverterTheSpeedFieldIsNotTouched) {
  ThreePhaseSpindle(10);
  gMachiningUnit = 1;
  gZarnRelayStates[5] = -1;
  int16_t value = 102, status = -1;
  SetZarnAnalogVoltage(value, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(bench.view.texts.count("sidbSpindleRPM"), 0u);
}

TEST(SpindleDisplayReset, PositionFieldComesBackForTheCAxisUnitsOfAnEnabledWindow) {
  struct Case {
    int32_t flags;
    int16_t unit;
    bool enabled;
    bool reset, position;
  };
  const Case cases[] = {
      {kNewest, 0, true, true, true},   {kNewest, 1, true, true, true},  {kNewest, 5, true, true, false},
      {kNewest, 0, false, true, false}, {kIntermediate, 0, true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.flags << std::dec << " unit " << k.unit << " " << k.enabled);
    LinkBench bench(LinkWire::kChannel);
    bench.Assume(k.flags);
    gMachiningUnit = k.unit;
    bench.view.enabled = k.enabled;
    gZarnSpindleRpmField = 500;
    gZarnManualSpindleOn = -1;
    ResetZarnSpindleDisplay();
    EXPECT_EQ(bench.view.Has("ResetZarnSpindleDisplay"), k.reset);
    EXPECT_EQ(bench.view.Has("ShowSpindlePositionField"), k.position);
    EXPECT_EQ(bench.view.Has("FocusCommandLine"), k.position);
    EXPECT_EQ(gZarnSpindleRpmField, k.reset ? 0 : 500);
    EXPECT_EQ(gZarnManualSpindleOn, k.reset ? 0 : -1);
    EXPECT_EQ(gZarnUpdatingControls, 0);
  }
}

}  // namespace
