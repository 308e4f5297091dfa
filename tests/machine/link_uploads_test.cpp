// The drive parameter uploads of the newest generation and their derivations,
// checked against the bytes the controller peer decoded.
#include <gtest/gtest.h>

#include "link_fixture.h"
#include "machine/link/encoders.h"
#include "machine/link/function_state.h"
#include "machine/link/protocol.h"
#include "machine/link/uploads.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

constexpr int32_t kNewest = 0x3E83;

class UploadTest : public ::testing::Test {
 protected:
  // The peer is configured with the same flags the host is told to assume, so both ends encode and
  // decode for one generation.
  UploadTest() : bench(LinkWire::kChannel) {
    PeerConfig c;
    c.flags = kNewest;
    bench.Start(c);
    bench.Assume(kNewest);
  }
  // The parameters of the one command the peer decoded.
  std::string Sent() {
    // Waiting first lets the peer finish decoding, and clearing the logs afterwards makes each
    // call return only what was sent since the previous one.
    EXPECT_TRUE(bench.peer.WaitIdle());
    const std::string out = DecodedCommands(bench.peer);
    bench.peer.ClearLogs();
    return out;
  }
  LinkBench bench;
};

TEST_F(UploadTest, EndSwitchDistancesAreStepsLimitedTo16Bits) {
  // Travel is divided by the step size and multiplied by 100: X is 3 / 0.25 x 100 = 1200 (04 B0).
  // The fourth travel, 1, would give 13 steps, but the fourth value sent is the largest of the
  // first three.
  gAxisTravelPerStep = {0.25f, 0.5f, 0.1f, 7.5f};
  gEndSwitchReleaseTravel = {3, 3, 70, 1, 9};
  gEndSwitchType = {1, 0, 1, 0, 1};
  gZarnCAxisAnglePerStep = 50;  // 1/100 degree per step
  int16_t err = -1;
  UploadZarnEndSwitches(err);
  ASSERT_EQ(err, 0);
  // X 1200, Y 600, Z 70000 -> 65535, the largest of the three, C 18.
  EXPECT_EQ(Sent(), "227: 04 B0 02 58 FF FF FF FF 00 12 01 00 01 00 01\n");
}

TEST_F(UploadTest, EndLevelsAreAtLeastOne) {
  // The entries 5 and 10 pin the rounding: 38 / 4 = 9.5 gives 10, and 98 / 4 = 24.5 gives 25 (19
  // hex), where rounding half to even would give 24.
  gOutputStageMinPulse = {1, 2, 5, 0, 10};
  int16_t err = -1;
  UploadZarnEndLevels(err);
  ASSERT_EQ(err, 0);
  // v = 12 n - 22, then the larger of 1 and v / 4 rounded half up: 1, 1, 10, 1, 25.
  EXPECT_EQ(Sent(), "228: 01 01 0A 01 19\n");
}

TEST_F(UploadTest, MeasureSystemRatiosAndModes) {
  gAxisTravelPerStep = {0.25f, 0.25f, 0.5f, 7.5f};
  // X: the count equals the step (mode 1, ratio 1); Y finer than a step
  // (mode 1, 1.25); Z coarser (mode 0, 2).
  gWegmessResolution = {2.5, 2, 10};
  // A step of 0.25 corresponds to 2.5 in resolution units, so Y is 2.5 / 2 = 1.25. The larger
  // value is divided by the smaller, and the mode records which way round; the ratios are kept in
  // thousandths.
  gWegmessActive = 1;
  gWegmessAxes = 7;
  gZarnServiceCode = 1;
  int16_t err = -1;
  UploadZarnMeasureSystem(err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gZarnMeasureRatioMode, (std::array<int16_t, 3>{1, 1, 0}));
  EXPECT_FLOAT_EQ(gZarnMeasureRatio[0], 1000);
  EXPECT_FLOAT_EQ(gZarnMeasureRatio[1], 1250);
  EXPECT_FLOAT_EQ(gZarnMeasureRatio[2], 2000);
  const std::string sent = Sent();
  // Forty characters cover the command number and twelve parameter bytes, among them 03 E8 (1000)
  // and 04 E2 (1250). The bytes between these and the last one are not compared.
  EXPECT_EQ(sent.substr(0, 40), "231: 01 07 01 01 01 00 03 E8 00 04 E2 00");
  EXPECT_EQ(sent.substr(sent.size() - 4), " 01\n");  // the service code closes it
}

TEST_F(UploadTest, GearPresetThreeKeepsThePreviousTeethAndServoTimingsFollowTheKind) {
  gCAxis.standardFormat = 1;
  gCAxis.ratioIndex = 1;  // 60:20
  gCAxis.stepsPerRevolution = 1600;
  gZarnCAxisType = 1;
  int16_t err = -1;
  UploadZarnCAxisServo(err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(gZarnCAxisGear[0], (std::array<int16_t, 2>{60, 20}));
  // 20 x 1600 / 60 = 533 steps; A = 44 + 100, B = 7 + 10, C = 15 + 7.
  EXPECT_EQ(Sent().substr(0, 25), "226: 0D 02 15 00 90 11 16");
  // Preset 3 brings no teeth of its own, so this step depends on the upload above having stored
  // 60:20.
  gCAxis.ratioIndex = 3;
  ComputeZarnDriveRatios();
  EXPECT_EQ(gZarnCAxisGear[0], (std::array<int16_t, 2>{60, 20}));
}

TEST_F(UploadTest, DriveRatiosFollowTheMachiningUnit) {
  gCAxis.standardFormat = 0;
  gCAxis.motorTeeth = 20;
  gCAxis.spindleTeeth = 40;
  gCAxis.stepsPerRevolution = 1600;
  gHighPowerCAxis.standardFormat = 1;
  gHighPowerCAxis.ratioIndex = 2;  // 16:32
  gHighPowerCAxis.stepsPerRevolution = 2000;
  gMachiningUnit = 0;
  ComputeZarnDriveRatios();
  // Own teeth give 1600 x 40 / 20 = 3200 steps per turn, or 11.25 hundredths of a degree each; the
  // preset below gives 2000 x 32 / 16 = 4000 steps, or 9.
  EXPECT_FLOAT_EQ(gZarnCAxisAnglePerStep, 360.0f / 3200 * 100);
  gMachiningUnit = 1;
  ComputeZarnDriveRatios();
  EXPECT_FLOAT_EQ(gZarnCAxisAnglePerStep, 360.0f / 4000 * 100);
}

TEST_F(UploadTest, CAxisQueryAdjustsTheMachiningUnit) {
  struct Case {
    uint8_t reply;
    int16_t unitBefore, type, unitAfter;
  };
  // Reply 0x02 turns unit 0 into 1 but leaves unit 5 alone, so the same type can end with
  // different units.
  for (const Case& k : {Case{255, 1, 2, 2}, Case{255, 0, 2, 2}, Case{0x01, 1, 1, 0}, Case{0x02, 0, 0, 1},
                        Case{0x02, 5, 0, 5}}) {
    gMachiningUnit = k.unitBefore;
    // Reset on each pass, so that a 0 found below was written by this query and not by an earlier
    // one.
    gCAxis.activated = gHighPowerCAxis.activated = -1;
    bench.peer.SetReadReply(247, {k.reply});
    int16_t err = -1;
    QueryZarnCAxis(err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(gZarnCAxisType, k.type);
    EXPECT_EQ(gMachiningUnit, k.unitAfter);
    if (k.type == 1) {
      EXPECT_EQ(gHighPowerCAxis.activated, 0);
    }
    if (k.type == 0) {
      EXPECT_EQ(gCAxis.activated, 0);
    }
  }
  EXPECT_EQ(bench.view.texts["fraSpindel"], "High Power C-Achse");
}

TEST_F(UploadTest, HandwheelWithoutAckStopsAndSwitchesTheOutputsOff) {
  gHandwheelFineIndex = {0, 3, 9};
  gHandwheelCoarseIndex = {6, 0, 4};
  gHandwheelDirectionChange = {1, 0, 1};
  int16_t err = -1;
  UploadZarnHandwheelSetup(err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(Sent(), "96: 01 A0 08 0A 00 78 01 00 01\n");

  // Both start from values other than the expected ones, so the checks prove that the failed
  // upload changed them.
  gZarnOutputFlags = 0x12;
  gZarnSpindleOn = -1;
  bench.peer.Inject(PeerFaultCase(PeerFault::kNoAck, 96, false, {0x33}));
  UploadZarnHandwheelSetup(err);
  EXPECT_NE(err, 0);
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_EQ(gZarnSpindleOn, 0);
  EXPECT_EQ(ZarnRelayStates(), (std::array<int16_t, 8>{}));
}

TEST_F(UploadTest, EncoderPresetSendsTheCountsOfTheMachinePosition) {
  gAxisTravelPerStep = {0.25f, 0.25f, 0.5f, 7.5f};
  gWegmessResolution = {2.5, 2, 10};
  gZarnMachinePos = {1000, 500, 300, 0, 0};
  int16_t err = -1;
  PresetZarnEncoderCounters(err);
  // Unlike the end switch distances, positions are divided by the step size without the factor
  // 100: 1000 / 0.25 = 4000. Each count takes four bytes, high byte first.
  ASSERT_EQ(err, 0);
  // 4000 steps x 1; 2000 x 1.25; 600 / 2.
  EXPECT_EQ(Sent(), "51: 00 00 0F A0 00 00 09 C4 00 00 01 2C\n");
}

TEST_F(UploadTest, FailedEchoSendsNoParameters) {
  bench.peer.Inject(PeerFaultCase(PeerFault::kSilence, 241));
  int16_t err = 0;
  UploadZarnAxisConfig(err);
  EXPECT_EQ(err, kZarnTimeout);
  ASSERT_TRUE(bench.peer.WaitIdle());
  // The one byte is the command itself; waiting for the peer first means that parameters sent
  // after it would be counted too.
  EXPECT_EQ(bench.peer.BytesFromHost(), 1u);
}

}  // namespace
