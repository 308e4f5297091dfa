// Position and status reports, the link check and the manual window's idle
// loop, against the controller peer on the in-process port.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/services/controller_hooks.h"
#include "core/services/error_report.h"
#include "link_fixture.h"
#include "core/state.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "machine/link/protocol.h"
#include "machine/link/connection.h"
#include "machine/link/reports.h"
#include "machine/machine_hooks.h"
#include "machine/machine_thread.h"
#include "machine/link/transport.h"
#include "machine/state.h"
#include "support/test_ports.h"

namespace {

// Each test starts a bench with a controller peer, sets the machine globals, makes the peer send a
// report, status or answer, and checks what the host wrote to those globals and to the recorded
// view, reporter and transcript. Most tests go through the ReportTest fixture: UnaskedReport reads
// one position report directly, while IdleTurns lets the idle loop find and handle the bytes. The
// globals are shared by the whole process, so a test seeds them after StartAs, often with values
// the report must overwrite or must leave alone. Flags follow the convention -1 for set and 0 for
// clear.
constexpr int32_t kNewest = 0x3E83;
constexpr int32_t kIntermediate = 0x0E17;
constexpr int32_t kCode108 = 0x0020;
constexpr int32_t kOldest = 0x0003;
// Differs from kOldest in bit 0 alone; its position report is 11 bytes instead of 14 and carries
// no U value.
constexpr int32_t kOldestNoU = 0x0002;

// Fixture with a running peer on the in-process channel. Besides its own expectations, a test
// fails in TearDown if the bench recorded a protocol violation.
class ReportTest : public ::testing::Test {
 protected:
  ReportTest() : bench(LinkWire::kChannel) {
    // Wide limits in hundredths of a millimetre, so that no position is rejected as beyond the
    // travel unless a test lowers a limit itself.
    gZarnAxisTravel = {100000, 100000, 100000, 100000, 100000};
    bench.WriteControllerErrorFile();
  }
  void TearDown() override {
    if (checkViolations) {
      EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
    }
  }
  // The newest controller of these tests reports version 5.17.
  void StartAs(int32_t flags, PeerConfig c = {}) {
    // Overrides any version the caller put into c, but only for kNewest; other generations keep
    // the version of the passed configuration.
    if (flags == kNewest) c.versionA = 5, c.versionB = 17;
    bench.StartAs(flags, c);
  }
  // The controller sends a position report of its own; the host reads it as
  // the idle loop would.
  int16_t UnaskedReport() {
    // The steps follow the wire order: the leading space is taken first, because
    // ReadZarnPositionReport expects it to be consumed already, and the closing ENQ is read last
    // so that it doesn't stay behind for the next read. The ENQ's own status goes into enq and is
    // not returned; the result covers the space and the report body.
    bench.peer.SendUnasked({PeerFault::kUnsolicitedSpace});
    int16_t status = 0;
    uint8_t b = 0;
    ReceiveZarnByte(b, status, 1);
    EXPECT_EQ(b, kZarnSpace);
    ReadZarnPositionReport(status);
    int16_t enq = 0;
    ExpectZarnByte(kZarnEnq, enq);
    return status;
  }
  // Idle-loop turns until the peer has been quiet a while and nothing waits.
  void IdleTurns() {
    // Bounds the wait at three seconds, so an exchange that never settles fails the test instead
    // of hanging it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until) {
      RunManualControlIdleTurn();
      AwaitZarnInput(5);
      int16_t st = 0;
      // Both conditions are needed: a quiet peer may still have left bytes the host hasn't read,
      // and an empty input may just mean that the peer is about to answer.
      if (bench.peer.IsIdleFor(30) && GetZarnBytesAvailable(st) == 0) return;
    }
    ADD_FAILURE() << "the idle loop did not settle";
  }
  std::string Text(const char* control) { return bench.view.texts[control]; }

  LinkBench bench;
  bool checkViolations = true;
};

TEST_F(ReportTest, NewestGenerationReportUpdatesStepsPositionsAndDisplays) {
  PeerConfig c;
  c.position = {4000, 8000, 1200, 16, -2};
  StartAs(kNewest, c);
  gZarnCAxisAnglePerStep = 50;
  gAxisTravelPerStep[3] = 0.25f;
  gWorkZeroX = 200;
  gWorkZeroZ = 100;
  // X and Z already hold the reported steps while Y and U differ, which separates moved axes from
  // unmoved ones in the check of the previous steps.
  gZarnStepPos = {4000, 1, 1200, 3, 0};
  gZarnPrevStepPos = {7, 7, 7, 7};
  EXPECT_EQ(UnaskedReport(), 0);
  EXPECT_EQ(gZarnStepPos, (std::array<int32_t, 5>{4000, 8000, 1200, 16, -2}));
  // Only the axes that moved remember their previous step.
  EXPECT_EQ(gZarnPrevStepPos, (std::array<int32_t, 4>{7, 1, 7, 3}));
  // Four steps make one hundredth of a millimetre, so 4000 steps become 1000. U and the fifth axis
  // stay in steps.
  EXPECT_EQ(gZarnMachinePos, (std::array<int32_t, 5>{1000, 2000, 300, 16, -2}));
  EXPECT_EQ(gZarnSpoolPos, gZarnMachinePos);
  // Machine position minus work zero: (1000 - 200) / 100 = 8.00.
  EXPECT_EQ(Text("lblXKoord"), "8.00");
  EXPECT_EQ(Text("lblYKoord"), "20.00");
  EXPECT_EQ(Text("lblZKoord"), "-2.00");  // zero Z minus |Z|
  EXPECT_EQ(Text("lblUKoord"), "0.04");   // 16 steps of 0.25
  // -2 steps at 50 hundredths of a degree each give -100, shown as -1.00.
  EXPECT_EQ(Text("lblCKoord"), "-1.00");
  EXPECT_EQ(Text("sidbSpindlePos"), "-1.00");
  EXPECT_EQ(Text("lblAKoord"), "---.--");
}

TEST_F(ReportTest, NewestGenerationSignedFifthAxisAndAbsentGroups) {
  struct Case {
    int32_t wire;  // value the controller sends (24 bits)
    int32_t fifth;
  };
  // The fifth axis is a 24-bit two's complement number: 0xFFFFFE is -2 and 0x800000 is the lowest
  // value. 0xFFFFFF would be -1, but it marks an absent axis and reads as 0.
  for (const Case& k : {Case{0xFFFFFE, -2}, Case{0x800000, -8388608}, Case{0x7FFFFF, 8388607},
                        Case{0xFFFFFF, 0}}) {
    SCOPED_TRACE(k.wire);
    PeerConfig c;
    c.position = {0xFFFFFF, 40, 0, 0xFFFFFF, k.wire};
    StartAs(kNewest, c);
    // Seeded with 5 so that a 0 afterwards proves the absent axes were written, not skipped.
    gZarnStepPos = {5, 5, 5, 5, 5};
    EXPECT_EQ(UnaskedReport(), 0);
    EXPECT_EQ(gZarnStepPos[4], k.fifth);
    EXPECT_EQ(gZarnStepPos[0], 0);  // FF FF FF: axis absent
    EXPECT_EQ(gZarnStepPos[3], 0);
  }
}

TEST_F(ReportTest, OlderLayoutsByGeneration) {
  struct Case {
    const char* name;
    int32_t flags;
    std::array<int32_t, 5> machine;  // expected
    std::array<int32_t, 5> steps;    // expected
  };
  const Case cases[] = {
      {"capability 4: 14 bytes, converted, steps kept", kIntermediate, {100, 200, 300, 44, 0}, {400, 800, 1200, 44, 0}},
      {"code 108: 11 bytes, converted", kCode108, {100, 200, 300, -1, 0}, {0, 0, 0, 0, 0}},
      {"capability 1: 14 bytes as they are", kOldest, {400, 800, 1200, 44, 0}, {0, 0, 0, 0, 0}},
      {"oldest: 11 bytes as they are", kOldestNoU, {400, 800, 1200, -1, 0}, {0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PeerConfig c;
    c.position = {400, 800, 1200, 44, 0};
    StartAs(k.flags, c);
    // U starts at -1, so the 11-byte layouts show that they leave it untouched, while the 14-byte
    // ones replace it with 44.
    gZarnMachinePos = {0, 0, 0, -1, 0};
    gZarnStepPos = {};
    gZarnSpoolPos = {};
    EXPECT_EQ(UnaskedReport(), 0);
    EXPECT_EQ(gZarnMachinePos, k.machine);
    EXPECT_EQ(gZarnStepPos, k.steps);
    // Among these older generations, only the intermediate one copies the machine position to the
    // spool position; for the others it stays at zero.
    EXPECT_EQ(gZarnSpoolPos == gZarnMachinePos, k.flags == kIntermediate);
  }
}

TEST_F(ReportTest, PositionBeyondTheTravelKeepsTheOldValueAndDisplay) {
  PeerConfig c;
  c.position = {4000, 400, 0, 0, 0};
  StartAs(kIntermediate, c);
  // 4000 steps are 1000 hundredths, one more than this limit. Each axis is judged by itself, so Y
  // is still taken over from the same report.
  gZarnAxisTravel[0] = 999;
  gZarnMachinePos[0] = 55;
  bench.view.texts["lblXKoord"] = "0.55";
  EXPECT_EQ(UnaskedReport(), 0);
  EXPECT_EQ(gZarnMachinePos[0], 55);
  EXPECT_EQ(Text("lblXKoord"), "0.55");
  EXPECT_EQ(gZarnMachinePos[1], 100);
}

TEST_F(ReportTest, TurningMachineShowsXAsZAndZAsDiameter) {
  PeerConfig c;
  c.position = {4000, 0, 1000, 0, 0};
  StartAs(kIntermediate, c);
  gMachineIsLathe = -1;
  EXPECT_EQ(UnaskedReport(), 0);
  EXPECT_EQ(Text("lblZKoord"), "10.00");
  EXPECT_EQ(Text("lblXKoord"), "-5.00");  // (0 - 250) x 2 / 100
}

TEST_F(ReportTest, MeasuringSystemReadsTheEncoderCounts) {
  PeerConfig c;
  c.position = {4000, 8000, 1200, 0, 0};
  c.encoderBytes = true;
  // The third count has all bits set, which is read as no value and gives 0.0 for Z.
  c.encoder = {1500, 2500, 0xFFFFFFFF};
  StartAs(kNewest, c);
  gWegmessActive = 1;
  gWegmessResolution = {1, 1, 1};  // micrometres per count
  gZarnServiceCode = 1;
  gZarnStepPos = {3000, 8000, 1000, 0, 0};
  EXPECT_EQ(UnaskedReport(), 0);
  // At one micrometre per count, 1500 counts are 1.5 mm. The measured X, Y and Z appear in the U,
  // A and C fields.
  EXPECT_EQ(gZarnMeasuredPos, (std::array<float, 3>{1.5f, 2.5f, 0.0f}));
  EXPECT_EQ(Text("lblUKoord"), "1.5");
  EXPECT_EQ(Text("lblAKoord"), "2.5");
  EXPECT_EQ(Text("lblCKoord"), "0");
  // Mode 0 and reference mode 0: the counts that belong to the step change.
  EXPECT_EQ(gZarnExpectedCounts[0], 1000.0);
  EXPECT_EQ(gZarnExpectedCounts[2], 200.0);
}

// Calls the conversion directly, without a peer. It isn't a ReportTest, so it resets the machine
// state before, for known defaults, and after, so that its ratios and modes don't reach the next
// test.
TEST(EncoderConversionTest, ReferenceModeOneByRatioMode) {
  ResetMachineState();
  gWegmessReferenceMode = {1, 1, 0};
  gWegmessResolution = {1, 1, 5};
  gZarnMeasureRatio = {2000, 2000, 2000};  // ratio 2, held x 1000
  gZarnMeasureRatioMode = {1, 0, 1};
  gZarnMachinePos = {1000, 1000, 0, 0, 0};
  gZarnPrevStepPos = {0, 0, 100, 0};
  gZarnStepPos = {0, 0, 40, 0, 0};
  float x = 0, y = 0, z = 0;
  ConvertZarnEncoderCounts(800, 800, 300, x, y, z);
  // With the default 0.25 hundredths per step, X gives 800 / 2 x 0.25 / 100 = 1.0 mm and Y, with
  // the ratio the other way round, 2 x 800 x 0.25 / 100 = 4.0 mm.
  EXPECT_FLOAT_EQ(x, 800 / 2.0 * 0.25 / 100);  // E / R x F / 100
  EXPECT_FLOAT_EQ(y, 2 * 800 * 0.25 / 100);    // R x E x F / 100
  EXPECT_FLOAT_EQ(z, 5.0f / 1000 * 300);       // A / 1000 x E
  // In reference mode 1 the expected counts come from the absolute machine position (8000 for X,
  // 2000 for Y). Z, in mode 0, uses the distance between the previous and current step: 2 x |100 -
  // 40| = 120.
  EXPECT_DOUBLE_EQ(gZarnExpectedCounts[0], 1000 / 0.25 * 2);
  EXPECT_DOUBLE_EQ(gZarnExpectedCounts[1], 1000 / 0.25 / 2);
  EXPECT_DOUBLE_EQ(gZarnExpectedCounts[2], 2.0 * 60);  // R x |P - S|
  ResetMachineState();
}

TEST_F(ReportTest, SwitchTextOfErrorOneEightyOne) {
  StartAs(kNewest);
  struct Case {
    const char* name;
    std::array<int16_t, 9> block;
    bool turning;
    int16_t escDuringJog;
    const char* text;
  };
  const Case cases[] = {
      {"no switch states", {2, 5, 0, 0, 0, 0, 0, 0, 0}, false, 0, ""},
      {"limit switch Y on a mill", {1, 0, 5, 0, 0, 0, 0, 0, 0}, false, 0, "E193\r\n"},
      {"limit switches on a lathe", {1, 5, 0, 5, 0, 0, 0, 0, 0}, true, 0, "E199\r\nE197\r\n"},
      {"reference switch on a lathe", {1, 6, 0, 6, 0, 0, 0, 0, 0}, true, 0, "E194\r\nE192\r\n"},
      {"codes 1, 2, 21, 29, 255", {1, 1, 2, 21, 29, 255, 0, 0, 0}, false, 0, "E182\r\nE188\r\nE202\r\nE220\r\n"},
      {"codes 25 to 32", {1, 25, 26, 27, 28, 30, 31, 32, 0}, false, 0,
       "E221\r\nE219\r\nE226\r\nE230\r\nE237\r\nE241\r\nE236\r\n"},
      {"unknown code", {1, 0, 0, 99, 0, 0, 0, 0, 0}, false, 0, "E18199 )!\r\n"},
      {"switches left out during a jog", {1, 5, 6, 1, 0, 0, 0, 0, 0}, false, 2, "E184\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    gZarnStatusBytes = k.block;
    gMachineIsLathe = k.turning ? -1 : 0;
    gZarnEscDuringJog = k.escDuringJog;
    bench.view.events.clear();
    EXPECT_EQ(BuildZarnSwitchStatusText(), k.text);
    // The spindle display is checked only for blocks that carry switch states; a jog in progress
    // must leave it alone.
    if (k.block[0] & 1) {
      EXPECT_EQ(bench.view.Has("ResetZarnSpindleDisplay"), k.escDuringJog == 0);
    }
  }
  // A jog status report (1) still names the switches when no spindle runs.
  gZarnStatusBytes = {1, 5, 0, 0, 0, 0, 0, 0, 0};
  gMachineIsLathe = 0;
  gZarnEscDuringJog = 1;
  EXPECT_EQ(BuildZarnSwitchStatusText(), "E192\r\n");
  // The same block and jog value now give no text, because a manually started spindle is running.
  gZarnManualSpindleOn = -1;
  EXPECT_EQ(BuildZarnSwitchStatusText(), "");
}

TEST_F(ReportTest, LinkCheckAnswers) {
  struct Case {
    const char* name;
    std::vector<PeerFaultCase> faults;
    bool answered;
  };
  const Case cases[] = {
      {"ENQ", {}, true},
      {"CAN", {PeerFaultCase(PeerFault::kCan, 39)}, true},
      {"report first", {PeerFaultCase(PeerFault::kUnsolicitedSpace, 39)}, true},
      {"silence", {PeerFaultCase(PeerFault::kSilence, 39)}, false},
      {"garbage", {PeerFaultCase(PeerFault::kWrongByte, 39)}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StartAs(kIntermediate);
    for (const PeerFaultCase& f : k.faults) bench.peer.Inject(f);
    // Both flags start set, so an answered check must leave them as they are and a failed one must
    // clear both. CAN and a position report arriving first count as answers too.
    gZarnConnected = -1;
    gZarnLinkUp = -1;
    EXPECT_EQ(CheckZarnLink(), k.answered);
    EXPECT_EQ(gZarnConnected, k.answered ? -1 : 0);
    EXPECT_EQ(gZarnLinkUp, k.answered ? -1 : 0);
  }
}

TEST_F(ReportTest, IdleLoopConnectsWhenTheLinkAnswers) {
  StartAs(kIntermediate);
  gZarnFeatureFlags = 0;
  gZarnLinkUp = 0;
  IdleTurns();
  EXPECT_EQ(gZarnLinkUp, -1);
  EXPECT_EQ(gZarnManualActive, -1);
  EXPECT_EQ(gZarnConnected, -1);
  EXPECT_TRUE(bench.view.Has("EnableManualControls(2)"));
  EXPECT_TRUE(bench.view.Has("HideMachineMessage"));
}

TEST_F(ReportTest, IdleLoopReportsOlderStatusNumbers) {
  struct Case {
    int32_t flags;
    std::vector<uint8_t> status;
    int16_t number;  // 0: nothing reported
  };
  const Case cases[] = {
      {kIntermediate, {0x2F}, 2},   {kIntermediate, {0x9F}, 133}, {kIntermediate, {0x0B}, 11},
      {0x001F, {15, 6}, 146},       {kIntermediate, {0x0F}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.status[0]);
    PeerConfig c;
    c.versionA = 2, c.versionB = 10;
    if (k.flags == 0x001F) c.versionA = 1, c.versionB = 7;
    StartAs(k.flags, c);
    gZarnLinkUp = -1;
    // Cleared after StartAs, so that only what this status causes is counted.
    bench.reporter.reported.clear();
    bench.view.events.clear();
    bench.peer.SendUnasked({PeerFault::kEscape, -1, false, k.status});
    IdleTurns();
    if (k.number) {
      EXPECT_EQ(bench.reporter.reported, std::vector<int16_t>{k.number});
      EXPECT_TRUE(bench.view.Has("ReleaseCursorClip"));
      EXPECT_TRUE(bench.view.Has("EnableManualControls(1)"));
      EXPECT_TRUE(bench.view.Has("FocusCommandLine"));
    } else {
      EXPECT_TRUE(bench.reporter.reported.empty());
    }
    // Every status report ends with a version query.
    EXPECT_NE(bench.peer.Transcript().find("H> FE\nC> 06\n"), std::string::npos);
  }
}

TEST_F(ReportTest, IdleLoopResetsTheLinkOnAnEmergencyStopReportOfOlderGenerations) {
  StartAs(kIntermediate);
  gZarnLinkUp = -1;
  // The status byte 0 must lead to a link reset, seen in the abort flag, without an error number
  // being reported.
  bench.peer.SendUnasked({PeerFault::kEscape, -1, false, {0x00}, true});
  IdleTurns();
  EXPECT_TRUE(bench.reporter.reported.empty());
  EXPECT_EQ(gZarnAbortRequested, -1);
}

TEST_F(ReportTest, IdleLoopOnTheNewestGeneration) {
  StartAs(kNewest);
  gZarnLinkUp = -1;
  // A held jog key makes the status count as one during a jog: the key is cleared and
  // gZarnEscDuringJog becomes 1.
  gZarnJogKey = 37;
  bench.peer.SendUnasked({PeerFault::kEscape, -1, false, {1, 0, 5, 0, 0, 0, 0, 0, 0}});
  IdleTurns();
  EXPECT_EQ(bench.reporter.reported, std::vector<int16_t>{181});
  EXPECT_EQ(gZarnEscDuringJog, 1);
  EXPECT_EQ(gZarnJogKey, 0);
  EXPECT_EQ(gZarnCServoPending, -1);
  // A switch code 5 while a jog ran, nothing spinning: still named.
  EXPECT_EQ(bench.reporter.shown, std::vector<std::string>{"E193\r\n"});
}

TEST_F(ReportTest, IdleLoopReadsReportsAndResetsOnAnythingElse) {
  PeerConfig c;
  c.position = {4000, 8000, 400, 0, 0};
  StartAs(kIntermediate, c);
  gZarnLinkUp = -1;
  gZarnUpdatingControls = -1;
  bench.peer.SendUnasked({PeerFault::kUnsolicitedSpace});
  IdleTurns();
  EXPECT_EQ(gZarnMachinePos[2], 100);
  EXPECT_EQ(gZarnUpdatingControls, 0);
  // Must be checked before the stray byte below, since the reset sets this flag and nothing here
  // clears it again.
  EXPECT_EQ(gZarnAbortRequested, 0);

  bench.peer.SendUnasked({PeerFault::kWrongByte, -1, false, {0x41}});
  IdleTurns();
  EXPECT_EQ(gZarnAbortRequested, -1);  // reset: ESC went out
  EXPECT_NE(bench.peer.Transcript().rfind(" 41\nH> 1B\nC> 05\n"), std::string::npos);

  bench.peer.SendUnasked({PeerFault::kCan});
  IdleTurns();
  // CAN (18) is answered with 11 rather than ESC, and the peer replies ACK and ENQ.
  EXPECT_NE(bench.peer.Transcript().rfind(" 18\nH> 11\nC> 06 05\n"), std::string::npos);
}

// The loop runs on the machine thread until the window asks it to end.
TEST_F(ReportTest, IdleLoopEndsOnRequest) {
  StartAs(kIntermediate);
  gZarnLinkUp = -1;
  ZarnMachineThread machine(*bench.devices);
  // Atomic because the machine thread writes it while the test thread reads it.
  std::atomic<bool> ended{false};
  ASSERT_EQ(machine.StartJob([&] {
    RunManualControlIdleLoop();
    ended = true;
    return int16_t{0};
  }), 0);
  // Timing out here is the expected result: the loop must still be running before the stop
  // request.
  EXPECT_FALSE(machine.WaitUntilIdle(100));
  EXPECT_FALSE(ended);
  machine.RequestStop();
  EXPECT_TRUE(machine.WaitUntilIdle(2000));
  EXPECT_TRUE(ended);
}

// The core's reporter with the link's hooks installed: the switch text of 181,
// the C-axis servo reset after code 29 in element 5, and silence for the
// emergency stop whose alert has already been shown.
TEST_F(ReportTest, CoreReporterUsesTheLinkHooks) {
  StartAs(kNewest);
  ZarnControllerLinkHooks hooks;
  ScopedPort<ControllerLinkHooks> linkPort(ControllerLinkPort(), &hooks);
  CoreControllerErrorReporter coreReporter;  // the program's own reporter
  InstallZarnErrorReporter(&coreReporter);
  // Element 2 holds limit code 5 and element 5 holds 29, giving E193 and E220; the 29 also
  // triggers the servo reset.
  gZarnStatusBytes = {1, 0, 5, 0, 0, 29, 0, 0, 0};
  int16_t number = kZarnStopReport;
  ZarnErrorReporter().ReportControllerError(number);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].prompt, "E193\r\nE220\r\n");
  EXPECT_EQ(bench.uploads.calls, std::vector<std::string>{"ResetZarnCAxisServo"});
  ASSERT_FALSE(bench.statusMessages.empty());
  EXPECT_EQ(bench.statusMessages.back().first, kStatusError);

  number = kZarnEmergencyStopped;
  ZarnErrorReporter().ReportControllerError(number);
  number = kZarnStopped;
  ZarnErrorReporter().ReportControllerError(number);
  // Still the one box from the first report: neither the emergency stop nor the stop after it
  // opened another.
  EXPECT_EQ(bench.ui.boxes.size(), 1u);
  number = kZarnTimeout;
  ZarnErrorReporter().ReportControllerError(number);
  ASSERT_EQ(bench.ui.boxes.size(), 2u);
  EXPECT_EQ(bench.ui.boxes[1].prompt, "E35");
  // The hooks are local to this test, so the port is pointed back at the default test link before
  // they go out of scope.
  ControllerLinkPort().Install(&DefaultTestPorts().link);
}

TEST_F(ReportTest, CoordinatesFromTheStoredPositions) {
  StartAs(kIntermediate);
  // Stored positions are already in hundredths: X is (1234 - 34) / 100 = 12.00, and Z is the zero
  // minus the position, (100 - 300) / 100 = -2.00. No report is read for this.
  gZarnMachinePos = {1234, -50, 300, 0, 0};
  gWorkZeroX = 34;
  gWorkZeroZ = 100;
  ShowZarnCoordinates();
  EXPECT_EQ(Text("lblXKoord"), "12.00");
  EXPECT_EQ(Text("lblYKoord"), "-0.50");
  EXPECT_EQ(Text("lblZKoord"), "-2.00");
}

}  // namespace
