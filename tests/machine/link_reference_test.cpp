// The reference run per generation and configuration: the axis order and the
// commands, read from what the controller peer decoded; the approach moves'
// layouts; and a run whose cable is pulled halfway.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/state.h"
#include "link_fixture.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/reference.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/worker_thread.h"
#include "startup/ramp_table.h"

namespace {

constexpr int32_t kNewest = 0x3E83;
constexpr int32_t kIntermediate = 0x0E17;
constexpr int32_t kCode108 = 0x0020;
constexpr int32_t kOldest = 0x0003;

// The command numbers the peer decoded, in order.
std::string CommandOrder(ControllerPeer& peer) {
  std::string out;
  for (const PeerCommand& c : peer.Commands()) out += (out.empty() ? "" : " ") + std::to_string(c.command);
  return out;
}

struct RunCase {
  const char* name;
  int32_t flags;
  int16_t uAxis;    // gUAxisInstalled
  int16_t uUse;     // first UAxisOptions value
  int16_t lathe;    // gMachineIsLathe
  int16_t mask;
  const char* order;
};

// Approaches (33, on the oldest 32 or 33) come before each X, Y or Z reference.
const RunCase kRuns[] = {
    {"newest milling", kNewest, 0, 0, 0, 0, "33 58 33 64"},
    {"newest milling, mask 0x40 counts as all", kNewest, 0, 0, 0, 0x40, "33 58 33 64"},
    {"newest milling, X only", kNewest, 0, 0, 0, 1, "33 56"},
    {"newest with U", kNewest, 1, 0, 0, 0x2F, "33 58 33 57 33 56 246 62"},
    {"newest with U used as positioning head", kNewest, 1, 1, 0, 3, "33 64"},
    {"newest lathe without U", kNewest, 0, 0, 1, 0x2F, "33 58 33 56"},
    {"intermediate with U", kIntermediate, 1, 0, 0, 0x2F, "33 58 33 57 33 56 240 62"},
    {"intermediate with U, X before Y", kIntermediate, 1, 1, 0, 0x2F, "33 58 33 56 33 57"},
    {"intermediate without U", kIntermediate, 0, 0, 0, 0x2F, "33 58 33 56 33 57"},
    {"code 108: approach and zero move", kCode108, 0, 0, 0, 0x2F, "33 33 33 33 33 33"},
    {"oldest with U", kOldest, 1, 0, 0, 0x2F, "33 58 32 57 32 56 48 62"},
};

class ReferenceRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(ReferenceRunTest, SendsTheAxisOrderOfItsGeneration) {
  const RunCase& k = GetParam();
  LinkBench bench(LinkWire::kChannel);
  PeerConfig c;
  c.flags = k.flags;
  c.motionModel = true;
  c.position = {20000, 16000, 12000, 300, 0};
  c.readData = {0x01};  // 246: U switch there; 240 and 48: bit clear
  bench.Start(c);
  bench.Assume(k.flags);
  gUAxisInstalled = k.uAxis;
  gUAxisUse = k.uUse;
  gUAxisEndSwitch = 0;
  gMachineIsLathe = k.lathe;
  gZarnAxisTravel = {30000, 20000, 8000, 4000, 100000};
  gZarnMachinePos = {5000, 4000, 3000, 0, 0};
  if (k.flags == kOldest) gZarnMachinePos = {20000, 16000, 6000, 0, 0};  // 1/100 mm on the wire
  BuildZarnLevelTable(0);
  int16_t status = -1;
  RunZarnReferenceRun(k.mask, status);
  gMachineIsLathe = 0;
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(CommandOrder(bench.peer), k.order);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
  if (k.flags == kNewest && k.mask == 0) {
    // The controller's counters start from the switches.
    const auto p = bench.peer.Position();
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Configurations, ReferenceRunTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

class ApproachTest : public ::testing::Test {
 protected:
  ApproachTest() : bench(LinkWire::kChannel) { gZarnAxisTravel = {30000, 20000, 8000, 4000, 100000}; }
  std::string Sent() {
    EXPECT_TRUE(bench.peer.WaitIdle());
    const std::string out = DecodedCommands(bench.peer);
    bench.peer.ClearLogs();
    return out;
  }
  LinkBench bench;
};

TEST_F(ApproachTest, TenMillimetresOrCloserStaysAndBeyondTheTravelToo) {
  bench.StartAs(kIntermediate);
  BuildZarnRampTable();
  for (int32_t p : {1000, 500, 30001}) {
    gZarnMachinePos = {p, 0, 0, 0, 0};
    int16_t err = 0;
    ApproachZarnReferenceSwitch(1, err);
    EXPECT_EQ(err, 0);
  }
  EXPECT_EQ(Sent(), "");
  // 10.01 mm: one hundredth, 4 steps; too short to climb above the start
  // level, so it runs at constant speed (kind 3) at level 80.
  gZarnMachinePos = {1001, 0, 0, 0, 0};
  int16_t err = 0;
  ApproachZarnReferenceSwitch(1, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(Sent(), "33: 09 01 03 00 50 00 50 07 00 00 04 00 00 00 00 00 00\n");
}

TEST_F(ApproachTest, FarEndSwitchesMoveWithTheirDirectionBitCleared) {
  bench.StartAs(kNewest);
  BuildZarnLevelTable(0);
  gReferenceDirections = 4;  // Z has its switch at the far end
  gZarnMachinePos = {0, 0, 2000, 0, 0};
  int16_t err = 0;
  ApproachZarnReferenceSwitch(4, err);
  ASSERT_EQ(err, 0);
  std::vector<uint8_t> p;
  ASSERT_TRUE(bench.peer.LastParams(33, p));
  ASSERT_EQ(p.size(), 21u);
  EXPECT_EQ(p[0], 15);    // Z leads
  EXPECT_EQ(p[1], 0x14);  // Z and its flag
  EXPECT_EQ(p[11], 3);    // direction bits: Z positive
  EXPECT_EQ(HexBytes({p.begin() + 12, p.begin() + 15}), "00 4E 20");  // 50 mm: 20,000 steps
  bench.peer.ClearLogs();
  gZarnMachinePos = {0, 0, 7000, 0, 0};  // at travel - 1000: stays
  ApproachZarnReferenceSwitch(4, err);
  EXPECT_EQ(Sent(), "");
}

TEST_F(ApproachTest, NewestGenerationWithoutLevelTableRefuses) {
  bench.StartAs(kNewest);
  gZarnMachinePos = {5000, 0, 0, 0, 0};
  int16_t err = 0;
  ApproachZarnReferenceSwitch(1, err);
  EXPECT_EQ(err, kZarnMissingFunction);
  EXPECT_EQ(Sent(), "");
}

TEST_F(ApproachTest, Code108ShortMoveLowersItsTopLevelToAnOddOne) {
  bench.StartAs(kCode108);
  gMoveStartFeed = 20;
  gRapidMaxFeed[0] = 156;  // 156 x 80 % / 0.25 = 499 -> v = 499
  gZarnMachinePos = {1050, 0, 0, 0, 0};  // 50 hundredths: 200 steps
  int16_t err = 0;
  ApproachZarnReferenceSwitch(1, err);
  ASSERT_EQ(err, 0);
  // start 20, kind 0, v = 100 + 20 - 1 = 119.
  EXPECT_EQ(Sent(), "33: 09 01 00 00 14 00 77 07 00 00 C8 00 00 00 00 00 00\n");
}

// Code 108's slow moves (the approach to the switch and the zero move after
// it) run at constant speed (ramp kind 3) whenever their speed is at or
// below the start feed, which is then their start level too; above it they
// ramp from the start feed, unless the way is too short to climb and the
// lowered top is at or below the start feed again. Speeds in the
// controller's units: the feed over the axis factor.
TEST_F(ApproachTest, Code108RunsAtConstantSpeedAtOrBelowTheStartFeed) {
  struct Row {
    const char* what;
    bool zeroMove;     // MoveZarnAxisToZero, else the approach
    int axis;          // 0 X, 2 Z
    int32_t feed;      // G00Max (approach) or the start feed (zero move)
    float factor;      // AxisFactor of the axis
    int32_t position;  // hundredths of a millimetre
    int16_t startFeed;
    int kind, start, top;
    int32_t steps;
  };
  // Feeds at 100 % (Z at 50 %).
  const Row rows[] = {
      {"approach below the start feed", false, 0, 4, 0.25f, 1050, 20, 3, 16, 16, 200},
      {"approach at the start feed", false, 0, 5, 0.25f, 1050, 20, 3, 20, 20, 200},
      {"approach just above it ramps", false, 0, 6, 0.25f, 1050, 20, 0, 20, 24, 200},
      {"approach of Z at half its feed, at the start feed", false, 2, 10, 0.25f, 1050, 20, 3, 20, 20, 200},
      // Two steps: the top is lowered to 1 + 20 - 1 = 20, and to the odd 19.
      {"approach too short to climb", false, 0, 12, 0.5f, 1001, 20, 3, 19, 19, 2},
      // The same with the start feed 21: lowered to 21 itself, odd, kept.
      {"approach too short to climb, lowered to the start feed", false, 0, 12, 0.5f, 1001, 21, 3, 21, 21, 2},
      {"zero move at the start feed", true, 0, 20, 1.0f, 300, 20, 3, 20, 20, 300},
      {"zero move above it ramps", true, 0, 20, 0.5f, 300, 20, 0, 20, 40, 600},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bench.StartAs(kCode108);
    gMoveStartFeed = r.startFeed;
    gSpeedFactorAll = 100;
    gSpeedFactorZ = 50;
    gAxisTravelPerStep = {r.factor, r.factor, r.factor, 7.5f};
    gRapidMaxFeed[0] = r.zeroMove ? 800 : r.feed;
    gZarnMachinePos = {0, 0, 0, 0, 0};
    gZarnMachinePos[static_cast<size_t>(r.axis)] = r.position;
    int16_t err = 0;
    const int16_t axisBit = static_cast<int16_t>(1 << r.axis);
    if (r.zeroMove)
      MoveZarnAxisToZero(axisBit, err);
    else
      ApproachZarnReferenceSwitch(axisBit, err);
    ASSERT_EQ(err, 0);
    std::vector<uint8_t> p;
    ASSERT_TRUE(bench.peer.LastParams(33, p)) << DecodedCommands(bench.peer);
    ASSERT_GE(p.size(), 11u);
    EXPECT_EQ(p[0], r.axis == 2 ? 15 : 9) << "lead code";
    EXPECT_EQ(p[2], r.kind) << "ramp kind";
    EXPECT_EQ(p[3] * 256 + p[4], r.start) << "start level";
    EXPECT_EQ(p[5] * 256 + p[6], r.top) << "top level";
    EXPECT_EQ(p[7], 7) << "towards the switch at 0";
    EXPECT_EQ((p[8] << 16) | (p[9] << 8) | p[10], r.steps) << "steps";
    bench.peer.ClearLogs();
  }
}

TEST_F(ApproachTest, OldestFastApproachIsCommand32) {
  bench.StartAs(kOldest);
  gSpeedFactorAll = 66;  // 4500 x 66 % = 2970 -> v > 2500
  gZarnMachinePos = {20000, 0, 0, 0, 0};
  int16_t err = 0;
  ApproachZarnReferenceSwitch(1, err);
  ASSERT_EQ(err, 0);
  // top = (2970 - 1000) / 14 = 140; L = 19000, H = 9500.
  EXPECT_EQ(Sent(), "32: 09 01 00 01 8C 8C FF 00 00 00 4A 38 00 25 1C 00 00 00 00 00 00\n");
  EXPECT_TRUE(bench.view.Has("ShowRealFeed(296)"));
}

// Shown is the speed of the level the approach is sent with: a speed asked
// for between two levels (20 x 80 % over 0.25 per step: 640 steps a second,
// at or below eight times the start feed, so start and target stay as they
// are) runs at the level below it, the slowest (490), shown 1.2 mm/s.
TEST_F(ApproachTest, NewestApproachShowsTheSpeedOfTheLevelItIsSentWith) {
  bench.StartAs(kNewest);
  gAxisTravelPerStep = {0.25f, 0.25f, 0.25f, 7.5f};
  gSpeedFactorAll = 80;
  gMoveStartFeed = 80;
  gRapidMaxFeed[0] = 20;
  BuildZarnLevelTable(0);
  gZarnMachinePos = {5000, 0, 0, 0, 0};
  int16_t err = 0;
  ApproachZarnReferenceSwitch(1, err);
  ASSERT_EQ(err, 0);
  std::vector<uint8_t> p;
  ASSERT_TRUE(bench.peer.LastParams(33, p));
  // code, mask, the constant steps (3 bytes), then the start and top levels.
  EXPECT_EQ(HexBytes({p.begin() + 5, p.begin() + 9}), "00 00 00 00");
  EXPECT_TRUE(bench.view.Has("ShowRealFeed(12)")) << ::testing::PrintToString(bench.view.events);
}

TEST_F(ApproachTest, DiagonalWithEqualStepsLeadsWithX) {
  bench.StartAs(kNewest);
  BuildZarnLevelTable(0);
  gZarnMachinePos = {3000, 3000, 0, 0, 0};
  int16_t err = 0;
  ApproachZarnReferenceXY(1, 2, err);
  ASSERT_EQ(err, 0);
  std::vector<uint8_t> p;
  ASSERT_TRUE(bench.peer.LastParams(33, p));
  EXPECT_EQ(p[0], 9);
  EXPECT_EQ(p[1], 3);
  EXPECT_EQ(HexBytes({p.begin() + 12, p.end()}), "00 1F 40 00 1F 40 00 00 00");
}

TEST(ReferenceRunLinkLost, UnpluggedHalfwayLosesTheLink) {
  LinkBench bench(LinkWire::kPty);
  PeerConfig c;
  c.flags = kIntermediate;
  c.motionMs = 400;
  bench.Start(c);
  bench.Assume(kIntermediate);
  gZarnConnected = -1;
  gZarnMachinePos = {500, 500, 500, 0, 0};  // no approaches: straight to the references
  int16_t status = -1;
  const auto run = StartWorkerThread([&] { RunZarnReferenceRun(0, status); });
  // Z runs; the cable goes while it does.
  for (int i = 0; i < 200 && bench.peer.BytesFromHost() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  bench.pty->Unplug();
  run->Join();
  EXPECT_EQ(status, kZarnSendFailed);
  EXPECT_EQ(gZarnConnected, 0);
}

}  // namespace
