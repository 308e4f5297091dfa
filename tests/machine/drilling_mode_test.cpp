// The drilling mode against the controller peer on a pseudo-terminal: the
// wire layouts the mode owns, the joystick zones and step, the arrow-key
// jog, status decoding and the depth state, lost links and the mode's job.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drilling_fixture.h"
#include "machine/drilling/drilling_idle.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_moves.h"
#include "machine/drilling/drilling_reference.h"
#include "machine/link/protocol.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/worker_thread.h"
#include "support/test_ports.h"

namespace {

std::vector<PeerCommand> CommandsOf(ControllerPeer& peer, uint8_t number) {
  std::vector<PeerCommand> out;
  for (const PeerCommand& c : peer.Commands())
    if (c.command == number) out.push_back(c);
  return out;
}

TEST(DrillingValues, JoystickZonesAndTypedHundredths) {
  BohrenBuildJoyZones(0, 65535);
  const std::vector<std::pair<int32_t, int16_t>> zones{
      {29784, 4}, {29785, 5}, {35750, 5}, {35751, 6}, {0, 0}, {65535, 10}, {5956, 0}, {59579, 10}};
  for (const auto& [reading, zone] : zones) EXPECT_EQ(BohrenZoneOf(reading), zone) << reading;
  EXPECT_EQ(TypedHundredths(0.125), 13);
  EXPECT_EQ(TypedHundredths(-0.125), -12);
  EXPECT_EQ(TypedHundredths(2.5), 250);
}

TEST(DrillingValues, VersionFlagsAndRampMasks) {
  EXPECT_EQ(BohrenFlagsOfVersion(220), 7703);
  EXPECT_EQ(BohrenFlagsOfVersion(113), 0);
  EXPECT_EQ(BohrenFlagsOfVersion(150), 0);
  EXPECT_EQ(BohrenRampMask(0), 255);
  EXPECT_EQ(BohrenRampMask(7), 128);
  EXPECT_EQ(BohrenRampMask(8), 0);
  EXPECT_EQ(BohrenRampMask(9), 0);
}

TEST(DrillingValues, StatusCodes) {
  struct Case {
    int32_t flags, s1, s2;
    bool idle;
    int16_t code;
    bool emergency;
  };
  const std::vector<Case> cases{
      {0, 0x4F, 0, true, 4, false},  {0, 0x0F, 0, true, 0, false}, {0, 0x8F, 0, true, 132, false},
      {0, 0x8F, 0, false, 8, false}, {0, 0x0E, 0, true, 8, false}, {0, 0x08, 0, true, 14, false},
      {0, 0x0D, 0, false, 9, false}, {0, 0x2F, 0, false, 2, false}, {0, 0x07, 0, true, 0, true},
      {0, 0x25, 0, false, 0, true},  {8, 15, 3, true, 143, false},  {8, 15, 3, false, 143, false}};
  for (const Case& c : cases) {
    gZarnFeatureFlags = c.flags;
    bool emergency = false;
    EXPECT_EQ(BohrenDecodeStatus(c.s1, c.s2, c.idle, emergency), c.code) << c.s1 << " idle " << c.idle;
    EXPECT_EQ(emergency, c.emergency) << c.s1;
  }
  gZarnFeatureFlags = 0;
}

class DrillingPeerTest : public ::testing::Test {
 protected:
  DrillBench bench;
};

TEST_F(DrillingPeerTest, FullTravelLimitsWithoutCapabilities) {
  bench.StartVariant(0x10000);
  gZarnAxisTravel = {30000, 20000, 7000, 0, 0};
  int16_t err = -1;
  BohrenSendTravelLimits(err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  std::vector<uint8_t> p;
  ASSERT_TRUE(bench.peer.LastParams(52, p));
  EXPECT_EQ(HexBytes(p), "00 00 00 00 75 30 00 00 00 00 4E 20 00 00 00 00 1B 58");
}

// The command with its echo and the reply check against the controller's
// answers: NAK and an unasked report make the command go out again, CAN is
// 118 and ends the jog; ESC statuses give their codes or the alert.
TEST_F(DrillingPeerTest, EchoAndReplyRules) {
  struct Case {
    const char* name;
    PeerFaultCase fault;
    bool replyCheck;  // 39 through the reply check, else command 40
    int16_t err;
    size_t outputCommands;
    size_t alerts;
    bool clearsJog;
  };
  const std::vector<Case> cases{
      {"nak", PeerFaultCase(PeerFault::kNak, 40), false, 0, 1, 0, true},
      {"space", PeerFaultCase(PeerFault::kUnsolicitedSpace, 40), false, 0, 1, 0, true},
      {"can", PeerFaultCase(PeerFault::kCan, 40), false, kZarnProtocolError, 0, 0, true},
      {"status 8", PeerFaultCase(PeerFault::kEscape, 39, false, {0x08}), true, 14, 0, 0, false},
      {"status 15", PeerFaultCase(PeerFault::kEscape, 39, false, {0x0F}), true, 7, 0, 0, false},
      {"status 7", PeerFaultCase(PeerFault::kEmergencyStop, 39, false, {0x07, 0}), true, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    bench.StartVariant(kDrillC);
    bench.alert.captions.clear();
    gZarnJogKey = 39;
    bench.peer.Inject(c.fault);
    int16_t err = -1;
    if (c.replyCheck)
      BohrenSendByteCheckReply(39, err);
    else
      BohrenSendOutputState(err);
    EXPECT_EQ(err, c.err) << c.name;
    ASSERT_TRUE(bench.peer.WaitIdle()) << c.name;
    EXPECT_EQ(CommandsOf(bench.peer, 40).size(), c.outputCommands) << c.name;
    EXPECT_EQ(bench.alert.captions.size(), c.alerts) << c.name;
    EXPECT_EQ(gZarnJogKey == 0, c.clearsJog) << c.name;
    if (c.alerts) { EXPECT_EQ(gZarnAbortRequested, 0) << c.name; }
  }
}

TEST_F(DrillingPeerTest, ShortReportIsAnErrorAndKeepsThePositions) {
  bench.StartVariant(kDrillC);
  gZarnMachinePos = {1, 2, 3, 0, 0};
  bench.peer.SendUnasked(PeerFaultCase(PeerFault::kShortReport, -1, false, {10}));
  bench.peer.SendUnasked(PeerFaultCase(PeerFault::kUnsolicitedSpace));
  for (int i = 0; i < 200 && !BohrenIdlePass(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(gZarnMachinePos[0], 1);
  EXPECT_EQ(gZarnMachinePos[2], 3);
  EXPECT_EQ(gZarnOutputFlags, 255);  // a failed report stops the machine
}

TEST_F(DrillingPeerTest, PositionReportTakesOnlyPositionsWithinTravel) {
  bench.StartVariant(kDrillC);
  gWorkZeroZ = 1000;
  PeerConfig c = bench.peer.Config();
  c.position = {0x900000, 3000, 1500, 0, 0};  // X a negative 24-bit number
  bench.peer.SetConfig(c);
  gZarnMachinePos = {111, 222, 333, 0, 0};
  bench.peer.SendUnasked(PeerFaultCase(PeerFault::kUnsolicitedSpace));
  for (int i = 0; i < 200 && !BohrenIdlePass(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(gZarnMachinePos[0], 111);
  EXPECT_EQ(gZarnMachinePos[1], 3000);
  EXPECT_EQ(gZarnMachinePos[2], 1500);
  EXPECT_EQ(bench.drillView.shown[2], "-5.00");
}

// Unsolicited status 0x4F (code 4) during a joystick Z-down jog with a depth
// in force is the depth being reached; during an up jog it is an error.
TEST_F(DrillingPeerTest, DepthReachedOnlyDuringDownJog) {
  struct Case {
    int16_t jog;
    int16_t state;
    std::vector<int16_t> reported;
  };
  for (const Case& k : {Case{34, 1, {}}, Case{33, 0, {4}}}) {
    bench.StartVariant(kDrillC);
    bench.drillView.reported.clear();
    gBohrTiefeActive = -1;
    gBohrState = 0;
    gZarnJogKey = k.jog;
    bench.peer.SendUnasked(PeerFaultCase(PeerFault::kEscape, -1, false, {0x4F}));
    for (int i = 0; i < 200 && !BohrenIdlePass(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(gBohrState, k.state) << k.jog;
    EXPECT_EQ(bench.drillView.reported, k.reported) << k.jog;
    EXPECT_EQ(gZarnJogKey, k.jog == 34 ? 34 : 0);
  }
}

// The stick leaves the centre with a depth typed: the depth limit goes out
// before the jog; a down zone is refused once Z stands at the depth.
TEST_F(DrillingPeerTest, JoystickTakesDepthAndRefusesDownAtDepth) {
  bench.StartVariant(kDrillC, {10000, 10000, 2000, 0, 0});
  gWorkZeroZ = 1500;
  bench.drillView.depth = "2.5";
  BohrenJoystickStep();  // centred, no button: free
  EXPECT_EQ(gBohrState, 0);
  bench.stick.reading.y = 45000;  // zone 7: down, step 2
  BohrenJoystickStep();
  EXPECT_EQ(bench.drillView.depth, "2.50");
  EXPECT_EQ(gBohrZLimit, 1750);
  EXPECT_EQ(gBohrState, 2);  // Z at 2000 already below 1750: no down jog
  ASSERT_TRUE(bench.peer.WaitIdle());
  std::vector<uint8_t> p;
  ASSERT_TRUE(bench.peer.LastParams(52, p));
  EXPECT_EQ(HexBytes(std::vector<uint8_t>(p.begin() + 6, p.begin() + 9)), "00 06 D6");  // X Y Z U
  EXPECT_TRUE(CommandsOf(bench.peer, 38).empty());
  bench.stick.reading.y = 10000;  // zone 1: up, step 4
  BohrenJoystickStep();
  ASSERT_TRUE(bench.peer.WaitIdle());
  const auto jogs = CommandsOf(bench.peer, 38);
  ASSERT_EQ(jogs.size(), 1u);
  EXPECT_EQ(jogs[0].params[1], 255);
  EXPECT_EQ(gZarnJogKey, 33);
  EXPECT_TRUE(bench.drillView.reported.empty());
}

// A hole: the stick down, the controller stops Z at the depth and says so
// unasked; the mode takes that as the depth reached (state 1, no message),
// refuses further down zones and lets the stick move Z up again.
TEST_F(DrillingPeerTest, JoystickDrillsToTheDepthTheControllerEnforces) {
  bench.StartVariant(kDrillC, {10000, 10000, 1000, 0, 0});
  gWorkZeroZ = 1000;
  bench.drillView.depth = "2";
  BohrenJoystickStep();
  bench.stick.reading.y = 65535;  // zone 10: down, step 5
  BohrenJoystickStep();
  EXPECT_EQ(gZarnJogKey, 34);
  for (int i = 0; i < 400 && gBohrState != 1; ++i) {
    if (!BohrenIdlePass()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(gBohrState, 1);
  EXPECT_EQ(gZarnJogKey, 34);
  EXPECT_EQ(gZarnMachinePos[2], 1200);
  EXPECT_TRUE(bench.drillView.reported.empty());
  bench.stick.reading.y = 60000;  // zone 10 still
  BohrenJoystickStep();
  bench.stick.reading.y = 55000;  // zone 9: refused at the depth
  BohrenJoystickStep();
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(CommandsOf(bench.peer, 38).size(), 1u);
  EXPECT_LE(bench.peer.Position()[2], 1200);
  bench.stick.reading.y = 0;  // zone 0: up, step 5
  BohrenJoystickStep();
  EXPECT_EQ(gBohrState, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  const auto jogs = CommandsOf(bench.peer, 38);
  ASSERT_EQ(jogs.size(), 2u);
  EXPECT_EQ(jogs[1].params[1], 255);
}

// A tick that gets no reading of the stick (none configured, or one that
// cannot be read) stops what a stick would stop and starts nothing: an
// arrow-key jog (its step back to 0, the step last sent kept), a joystick
// jog, relay 1 held by button 1. A stick that comes back deflected moves
// nothing until it has been centred and free again.
TEST_F(DrillingPeerTest, ATickWithoutAStickStopsWhatTheStickWouldStopAndStartsNothing) {
  struct Case {
    const char* name;
    bool configured;  // a source that fails to read, else none installed
    void (*before)(DrillBench& b);
    const char* jogEnd;  // the peer's last jog line after the tick ("" none ran)
    bool relayOn;        // relay 1 still on after the tick
  };
  const Case cases[] = {
      {"an arrow-key jog, no stick configured", false,
       [](DrillBench&) {
         int16_t err = 0;
         BohrenArrowJog(39, err);
       },
       "jog end 39", false},
      {"an arrow-key jog, the stick unreadable", true,
       [](DrillBench&) {
         int16_t err = 0;
         BohrenArrowJog(37, err);
       },
       "jog end 39", false},
      {"a joystick jog up", true,
       [](DrillBench& b) {
         BohrenJoystickStep();           // centred and free
         b.stick.reading.y = 10000;      // zone 1: up
         BohrenJoystickStep();
       },
       "jog end 39", false},
      {"centred, relay 1 held by button 1", true,
       [](DrillBench& b) {
         BohrenJoystickStep();
         b.stick.reading.buttons = 1;
         BohrenJoystickStep();
       },
       "", false},
      {"centred and free", true, [](DrillBench& b) { BohrenJoystickStep(); (void)b; }, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bench.StartVariant(kDrillC);
    bench.stick = FakeJoystick{};
    InstallJoystickSource(&bench.stick);
    gZarnOutputFlags = 255;
    gBohrbetrieb = 0;
    // As the mode's activation leaves the jog state.
    gZarnJogKey = 0;
    gZarnJogSpeedLevel = 0;
    gJogSpeedLevelSent = 0;
    c.before(bench);
    ASSERT_TRUE(bench.peer.WaitIdle());
    const int16_t sentStep = gJogSpeedLevelSent;
    const size_t jogsBefore = CommandsOf(bench.peer, 36).size() + CommandsOf(bench.peer, 38).size();
    if (c.configured)
      bench.stick.fail = true;
    else
      InstallJoystickSource(nullptr);
    for (int tick = 0; tick < 3; ++tick) BohrenJoystickStep();
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_FALSE(bench.peer.Jogging());
    const std::vector<std::string> log = bench.peer.JogLog();
    EXPECT_EQ(log.empty() ? std::string() : log.back(), c.jogEnd) << ::testing::PrintToString(log);
    EXPECT_EQ(CommandsOf(bench.peer, 36).size() + CommandsOf(bench.peer, 38).size(), jogsBefore) << "nothing started";
    EXPECT_EQ(gZarnJogKey, 0);
    EXPECT_EQ(gZarnJogSpeedLevel, 0);
    EXPECT_EQ(gJogSpeedLevelSent, sentStep);
    EXPECT_EQ(bench.peer.RelaysOn()[0], c.relayOn);
    EXPECT_TRUE(bench.drillView.reported.empty()) << ::testing::PrintToString(bench.drillView.reported);
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());

    // Back, deflected down: nothing until it was centred and free.
    InstallJoystickSource(&bench.stick);
    bench.stick = FakeJoystick{};
    bench.stick.reading.y = 65535;
    BohrenJoystickStep();
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_FALSE(bench.peer.Jogging());
    bench.stick.reading.y = 32767;
    BohrenJoystickStep();
    bench.stick.reading.y = 65535;
    BohrenJoystickStep();
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_TRUE(bench.peer.Jogging()) << "the stick drives Z again";
    bench.stick.reading.y = 32767;
    BohrenJoystickStep();
    ASSERT_TRUE(bench.peer.WaitIdle());
  }
}

// Without a stick a held arrow key gives short jogs: the keyboard repeats
// it faster than the 100 ms tick, every tick stops the jog the presses
// started, and the presses count the step from 0 again against the step
// last sent. Two presses a tick: steps 1 and 2, stopped, 1 and 2 again.
TEST_F(DrillingPeerTest, AHeldArrowKeyWithoutAStickGivesShortJogs) {
  bench.StartVariant(kDrillC);
  InstallJoystickSource(nullptr);
  gZarnJogKey = 0;
  gZarnJogSpeedLevel = 0;
  gJogSpeedLevelSent = 0;
  std::vector<std::string> expected;
  for (int tick = 0; tick < 3; ++tick) {
    for (int press = 0; press < 2; ++press) {
      int16_t err = 0;
      BohrenArrowJog(39, err);
      EXPECT_EQ(err, 0);
    }
    BohrenJoystickStep();
    ASSERT_TRUE(bench.peer.WaitIdle());
    EXPECT_FALSE(bench.peer.Jogging());
    expected.insert(expected.end(), {"jog 36 speed=2 dir=0", "jog 36 faster speed=4 dir=0", "jog end 39"});
  }
  EXPECT_EQ(bench.peer.JogLog(), expected);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

TEST_F(DrillingPeerTest, ArrowKeyRaisesSpeedFiveTimesThenAnotherKeyStops) {
  bench.StartVariant(kDrillC);
  gSpeedFactorAll = 10;
  int16_t err = 0;
  for (int i = 0; i < 6; ++i) BohrenArrowJog(39, err);
  EXPECT_EQ(err, 0);
  ASSERT_TRUE(bench.peer.WaitIdle());
  const auto jogs = CommandsOf(bench.peer, 36);
  ASSERT_EQ(jogs.size(), 5u);
  EXPECT_EQ(jogs[0].params[0], 1);  // 2 x 10 / 100 still goes out as 1
  EXPECT_EQ(jogs[0].params[1], 0);
  BohrenArrowJog(37, err);
  EXPECT_EQ(gZarnJogKey, 0);
  BohrenArrowJog(37, err);
  ASSERT_TRUE(bench.peer.WaitIdle());
  const auto after = CommandsOf(bench.peer, 36);
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(after.back().params[1], 255);
  EXPECT_EQ(gZarnJogSpeedLevel, 1);
}

TEST_F(DrillingPeerTest, EmergencyStopDuringMoveShowsAlertAndEndsWithZero) {
  bench.StartVariant(kDrillC);
  bench.peer.Inject(PeerFaultCase(PeerFault::kEscape, -1, true, {0x07}));
  int16_t err = -1;
  BohrenMoveAxes(1, -1, 0, 1000, 0, 0, 0, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(bench.alert.captions.size(), 1u);
  EXPECT_EQ(gZarnAbortRequested, 0);
  EXPECT_EQ(gZarnOutputFlags, 255);
}

// A key during the Z approach stops the machine: neither the Z reference
// command nor another axis follows.
TEST_F(DrillingPeerTest, KeyDuringReferenceApproachEndsTheRun) {
  bench.StartVariant(kDrillC, {10000, 8000, 3000, 0, 0});
  gManualBusy = -1;
  gBohrKeyStop = true;
  int16_t err = -1;
  BohrenReferenceRun(15, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(gZarnAbortRequested, -1);
  ASSERT_TRUE(bench.peer.WaitIdle());
  std::vector<int> sent;
  for (const PeerCommand& c : bench.peer.Commands()) sent.push_back(c.command);
  EXPECT_EQ(sent, (std::vector<int>{33, 40})) << "the approach, then the outputs off of the stop";
}

TEST_F(DrillingPeerTest, LostLinkDuringMoveEndsNotConnected) {
  bench.StartVariant(kDrillC);
  gZarnConnected = -1;
  bench.peer.Inject(PeerFaultCase(PeerFault::kUnplug, -1, true));
  int16_t err = 0;
  BohrenMoveAxes(1, -1, 0, 1000, 0, 0, 0, err);
  EXPECT_EQ(err, kZarnSendFailed);
  EXPECT_EQ(gZarnConnected, 0);
}

// A line that has gone: every exchange after it fails at its first byte,
// and the window gets one box for the loss, not one per failed send; a
// handshake that completes lets the next loss be told again.
TEST_F(DrillingPeerTest, ALostLineGivesOneBoxUntilTheControllerAnswersAgain) {
  bench.StartVariant(kDrillC);
  gZarnConnected = -1;
  gBohrActive = 1;
  gZarnLinkLossShown = true;  // an earlier loss, told already
  ConnectBohrenController();
  ASSERT_EQ(gZarnConnected, -1);
  EXPECT_FALSE(gZarnLinkLossShown) << "the controller answers again: the next loss is new";
  ASSERT_TRUE(bench.peer.WaitIdle());
  bench.peer.Unplug();
  const std::string lost = LoadResText(texts::kCommunicationError);
  for (int i = 0; i < 4; ++i) {
    int16_t err = 0;
    BohrenMoveAxes(1, -1, 0, 1000, 0, 0, 0, err);
    EXPECT_NE(err, 0);
  }
  const long boxes = std::count_if(bench.drillView.boxes.begin(), bench.drillView.boxes.end(),
                                   [&](const std::string& b) { return b.rfind(lost + ":", 0) == 0; });
  EXPECT_EQ(boxes, 1) << ::testing::PrintToString(bench.drillView.boxes);
}

// A byte out of place in the middle of a move ends the wait with 118, and
// the move, which the controller still runs, is stopped before the error
// goes back to the window for its box: the axis stands when the call
// returns, where the host says it does.
TEST_F(DrillingPeerTest, AStrayByteDuringAMoveStopsTheMoveBeforeTheError) {
  for (const int32_t flags : {kDrillA, kDrillC}) {
    SCOPED_TRACE(flags);
    bench.StartVariant(flags);
    PeerConfig c = bench.peer.Config();
    c.motionMs = 3000;
    bench.peer.SetConfig(c);
    PeerFaultCase stray(PeerFault::kStrayByte, -1, false, {0x41});
    stray.atMs = 300;
    bench.peer.Inject(stray);
    const auto start = std::chrono::steady_clock::now();
    int16_t err = 0;
    BohrenMoveAxes(1, -1, 0, 1000, 0, 0, 0, err);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(err, kZarnProtocolError);
    EXPECT_FALSE(bench.peer.MotionRunning()) << "the move still ran when the error came back";
    EXPECT_LT(took, std::chrono::milliseconds(2500)) << "ended by the stop, not by the move's end";
    ASSERT_TRUE(bench.peer.WaitIdle());
    const std::string t = bench.peer.Transcript();
    EXPECT_NE(t.find(" 41\nH> 1B\n"), std::string::npos) << "the stray byte, then the stop\n" << t;
    // Variant A counts steps of half a hundredth, C hundredths.
    const int32_t x = bench.peer.Position()[0];
    EXPECT_EQ(gZarnMachinePos[0], flags == kDrillA ? (x + 1) / 2 : x) << "the host holds where the axis stopped";
    EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    bench.peer.ClearLogs();
  }
}

TEST_F(DrillingPeerTest, WrongEchoAbortsTheMoveInsteadOfSendingOn) {
  bench.StartVariant(kDrillC);
  bench.peer.Inject(PeerFaultCase(PeerFault::kWrongByte, 32, false, {0x41}));
  int16_t err = 0;
  BohrenMoveAxes(1, -1, 0, 1000, 0, 0, 0, err);
  EXPECT_EQ(err, kZarnProtocolError);
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_TRUE(CommandsOf(bench.peer, 32).empty());
}

// The mode's job: a typed move from the queue, then leaving restores the
// full travel and switches the outputs off.
TEST_F(DrillingPeerTest, SessionServesAMoveAndLeavesWithFullLimitsAndOutputsOff) {
  bench.StartVariant(kDrillC);
  gBohrTiefe = 300;
  gZarnOutputFlags = 254;
  DrillingSession session;
  std::atomic<int> done{-1};
  session.onCommandDone = [&](int16_t e) { done = e; };
  const auto job = StartWorkerThread([&] { session.Run(100); });
  session.Post({DrillingRequest::kMove, 3, 0, 12000, 11000});
  for (int i = 0; i < 400 && done < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(done, 0);
  session.Leave();
  job->Join();
  ASSERT_TRUE(bench.peer.WaitIdle());
  EXPECT_EQ(gZarnMachinePos[0], 12000);
  EXPECT_EQ(gZarnMachinePos[1], 11000);
  std::vector<uint8_t> p;
  ASSERT_TRUE(bench.peer.LastParams(52, p));
  EXPECT_EQ(HexBytes(std::vector<uint8_t>(p.begin() + 6, p.begin() + 9)), "00 3E 80");  // Z travel 16000
  const auto relays = bench.peer.RelaysOn();
  for (bool on : relays) EXPECT_FALSE(on);
  // The mode kept the screen saver off and gave it back on leaving.
  const RecordingScreenSaver& saver = DefaultTestPorts().screenSaver;
  ASSERT_FALSE(saver.Calls().empty());
  EXPECT_EQ(saver.Calls().front(), "Inhibit 1");
  EXPECT_EQ(saver.Calls().back(), "Release 1");
  EXPECT_FALSE(saver.Held(ScreenSaverHold::kDrilling));
}

// The handshake queries the version on every transport and sends the
// travel and, on controllers with capability 4, both ramp masks.
TEST_F(DrillingPeerTest, HandshakeQueriesVersionAndRestoresSettings) {
  bench.StartVariant(791);
  PeerConfig c = bench.peer.Config();
  c.versionA = 1;
  c.versionB = 12;
  bench.peer.SetConfig(c);
  gZarnFeatureFlags = 0;
  gMoveRampIndex = 2;
  gTurnRampIndex = 9;
  gBohrActive = 1;
  ConnectBohrenController();
  EXPECT_EQ(gZarnConnected, -1);
  EXPECT_EQ(gZarnVersionCode, 112);
  EXPECT_EQ(gZarnFeatureFlags, 791);
  ASSERT_TRUE(bench.peer.WaitIdle());
  std::vector<uint8_t> p;
  EXPECT_TRUE(bench.peer.LastParams(52, p));
  ASSERT_TRUE(bench.peer.LastParams(239, p));
  EXPECT_EQ(p, std::vector<uint8_t>{0});  // index 9: mask 0
  ASSERT_TRUE(bench.peer.LastParams(237, p));
  EXPECT_EQ(p, std::vector<uint8_t>{252});
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// The line goes in the idle loop: the job says "not connected" and keeps
// checking the link, and leaving still ends it.
TEST_F(DrillingPeerTest, LostLinkInTheIdleLoopEndsNotConnected) {
  bench.StartVariant(kDrillC);
  gZarnConnected = -1;
  DrillingSession session;
  const auto job = StartWorkerThread([&] { session.Run(100); });
  for (int i = 0; i < 400 && !session.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  bench.peer.Unplug();
  for (int i = 0; i < 600 && gZarnConnected != 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(gZarnConnected, 0);
  EXPECT_TRUE(session.Running());
  session.Leave();
  job->Join();
  EXPECT_FALSE(session.Running());
}

}  // namespace
