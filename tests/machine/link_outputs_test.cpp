// Outputs: the relay byte of each generation, the relays the controller peer
// decodes after every switch, the feedback read, the input port, the
// analogue output and the spindle-axis mask.
#include <gtest/gtest.h>

#include "link_fixture.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

constexpr int32_t kNewest = 0x3E83;
constexpr int32_t kIntermediate = 0x0E17;
constexpr int32_t kCode108 = 0x0020;
constexpr int32_t kOldest = 0x0003;

TEST(OutputByte, EachGenerationHasItsOwnLayout) {
  struct Case {
    int32_t flags;
    int16_t outputs;
    uint8_t wire;
  };
  const Case cases[] = {{kNewest, 255, 0x00}, {kNewest, 0xDF, 0x01}, {kNewest, 0xFE, 0x02},
                        {kNewest, 0xBF, 0x80}, {kOldest, 255, 0xFF},  {kOldest, 0xFE, 0xFE},
                        {kCode108, 255, 0x7F}, {kCode108, 0xDF, 0x7E}};
  for (const Case& k : cases) {
    gZarnFeatureFlags = k.flags;
    EXPECT_EQ(EncodeZarnOutputByte(k.outputs), k.wire) << std::hex << k.flags << " " << k.outputs;
  }
  gZarnFeatureFlags = 0;
}

class OutputTest : public ::testing::TestWithParam<int32_t> {
 protected:
  OutputTest() : bench(LinkWire::kChannel) { inputs.readData = {0x47}; }
  LinkBench bench;
  // What the controller answers a read with.
  PeerConfig inputs;
};

// Relays 1 to 6 are carried by every generation, 7 and 8 by the newest.
TEST_P(OutputTest, PeerSeesEveryRelaySwitch) {
  bench.StartAs(GetParam(), inputs);
  const int relays = GetParam() == kNewest ? 8 : 6;
  for (int n = 1; n <= relays; ++n) {
    for (bool on : {true, false}) {
      SCOPED_TRACE(std::to_string(n) + (on ? " on" : " off"));
      gZarnOutputFlags = static_cast<int16_t>(on ? 0xFF & ~(1 << (n - 1)) : 0xFF);
      int16_t status = -1;
      SendZarnOutputState(status);
      ASSERT_EQ(status, 0);
      ASSERT_TRUE(bench.peer.WaitIdle(5));
      const std::array<bool, 8> seen = bench.peer.RelaysOn();
      for (int i = 0; i < 8; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], on && i == n - 1) << "relay " << i + 1;
    }
  }
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

INSTANTIATE_TEST_SUITE_P(Generations, OutputTest, ::testing::Values(kNewest, kIntermediate, kCode108, kOldest));

class OlderOutputTest : public OutputTest {};

TEST_F(OlderOutputTest, FeedbackIsReadOnlyWhileRelayOneIsOn) {
  bench.StartAs(kIntermediate, inputs);
  gZarnOutputFeedback = 9;
  gZarnOutputFlags = 0xFF;
  int16_t status = -1;
  SendZarnOutputState(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(gZarnOutputFeedback, 0);
  int16_t value = 0;
  QueryZarnOutputFeedback(value, status);
  EXPECT_EQ(status, 120);
  gZarnOutputFlags = 0xFE;
  SendZarnOutputState(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(gZarnOutputFeedback, 0x47);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(DecodedCommands(bench.peer), "40: FF\n40: FE\n46: \n");
}

TEST_F(OlderOutputTest, InputPortAndSpindleMask) {
  bench.StartAs(kIntermediate, inputs);
  struct Port {
    uint8_t b;
    int16_t value;
  };
  for (const Port& k : {Port{0x00, 128}, Port{0xF8, 0x78}}) {
    bench.peer.SetReadReply(48, {k.b});
    int16_t v = 0, status = -1;
    QueryZarnInputPort(v, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(v, k.value);
  }
  int16_t status = -1;
  SendZarnBitMask239(3, status);
  ASSERT_EQ(status, 0);
  SendZarnBitMask239(9, status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(DecodedCommands(bench.peer), "48: \n48: \n239: F8\n239: 00\n");
}

TEST_F(OlderOutputTest, AnalogueOutputIsInvertedAndShownInVolts) {
  bench.StartAs(kIntermediate, inputs);
  gMachiningUnit = 0;
  gSpindleMaxControlVoltage = 10;
  int16_t value = 200, status = -1;
  SetZarnAnalogVoltage(value, status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(DecodedCommands(bench.peer), "49: 37\n");
  EXPECT_EQ(bench.view.texts["sidbVoltage(0)"], "19.61");
  EXPECT_EQ(gZarnSavedVoltage, 200);
}

TEST_F(OlderOutputTest, SpindleMaskNeedsTheFourthAxis) {
  bench.StartAs(0x0020, inputs);
  int16_t status = 0;
  SendZarnBitMask239(3, status);
  EXPECT_EQ(status, kZarnMissingFunction);
}

// On the newest generation command 239 opens the spool stream (the peer
// answers it with SYN and reads a packet): the spindle mask is refused there,
// nothing reaches the controller and no stream is opened.
TEST_F(OlderOutputTest, NewestGenerationRefusesTheSpindleMask) {
  bench.StartAs(kNewest, inputs);
  gZarnSpindleAxisOn = 0;
  for (int16_t value : {int16_t{3}, int16_t{9}}) {
    int16_t status = 0;
    SendZarnBitMask239(value, status);
    EXPECT_EQ(status, kZarnProtocolError) << value;
  }
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
  EXPECT_EQ(DecodedCommands(bench.peer), "");
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST(RelayDisplay, SwitchingOffAllRelaysTicksNothingAndSetsTheToolTips) {
  LinkBench bench(LinkWire::kChannel);
  for (std::atomic<int16_t>& r : gZarnRelayStates) r = -1;
  SwitchOffAllZarnRelays();
  EXPECT_EQ(ZarnRelayStates(), (std::array<int16_t, 8>{}));
  EXPECT_EQ(gZarnRelayCaptionChanged, 1);
  EXPECT_EQ(gZarnUpdatingControls, 0);
  EXPECT_TRUE(bench.view.Has("SetRelayCheck(7,0,Relais einschalten)"));
}

}  // namespace
