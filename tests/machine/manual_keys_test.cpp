// The manual-control dispatcher's key table: key, modifiers and regime
// against the action, and what the idle actions start.
#include <gtest/gtest.h>

#include "core/text/res_text.h"

#include <vector>

#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/params/params_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "link_fixture.h"
#include "manual_host_fixture.h"
#include "support/test_ports.h"

namespace {

using A = ManualAction;

// The machine states a table row can name; ContextOf turns each into the flags that ManualActionOf
// reads. A failing row prints the regime as its position here, so 3 means kTestRun.
enum class Regime { kIdle, kBusy, kJogging, kTestRun, kTestRunTimed, kWaitReturn, kHandwheel, kPaused };

// Starts from a default ManualKeyContext and sets only the flags its regime needs, so kIdle is the
// default context itself. The lathe, measuring, depth-control and capability flags are not set
// here; rows that need them are in the second test.
ManualKeyContext ContextOf(Regime r) {
  ManualKeyContext c;
  switch (r) {
    case Regime::kIdle: break;
    case Regime::kBusy: c.busy = true; break;
    case Regime::kJogging: c.jogging = true; break;
    case Regime::kTestRun: c.busy = c.testModeRun = true; break;
    // A timed step wait is still a busy test-mode run, so all four flags go on together. The last
    // two change the answers: key 116 gives kRunModeAnswer in kTestRun but kLinkAbort here.
    case Regime::kTestRunTimed: c.busy = c.testModeRun = c.stepTimed = c.waitingRunModeKey = true; break;
    case Regime::kWaitReturn: c.busy = c.waitingReturn = true; break;
    case Regime::kHandwheel: c.handwheel = true; break;
    case Regime::kPaused: c.programPaused = true; break;
  }
  return c;
}

// One row of the table. The rows are filled by position, so the order of the fields must match the
// columns, and swapping two of the bools would still compile.
struct KeyCase {
  int16_t key;
  bool shift, alt, ctrl;
  Regime regime;
  A action;
};

// Short names that keep the modifier columns of the table narrow enough to read as shift, alt,
// ctrl.
constexpr bool N = false, Y = true;

// Calls ManualActionOf directly, with no host, peer or global state set up, so a failing row
// points at the key mapping and not at what an action starts. The same key appears with several
// modifiers because the modifiers choose the action: idle key 119 gives five different ones.
TEST(ManualKeyTable, KeyModifiersAndRegimeGiveTheAction) {
  const std::vector<KeyCase> cases = {
      // Unknown keys stop the machine, with Alt they do nothing.
      {66, N, N, N, Regime::kIdle, A::kStop},
      {66, N, Y, N, Regime::kIdle, A::kNothing},
      {27, N, N, N, Regime::kIdle, A::kEscape},
      {9, N, N, N, Regime::kIdle, A::kZeroPointTable},
      {9, Y, N, N, Regime::kIdle, A::kNothing},
      {77, N, N, N, Regime::kIdle, A::kPass},
      {70, N, N, N, Regime::kIdle, A::kPass},
      {70, N, N, Y, Regime::kIdle, A::kContinueRun},
      {35, N, N, Y, Regime::kIdle, A::kSetZeroHere},
      {35, N, N, N, Regime::kIdle, A::kMoveToZero},
      {36, N, N, N, Regime::kIdle, A::kReference},
      {36, N, N, Y, Regime::kIdle, A::kReference},  // without capability 0x20
      {46, N, N, N, Regime::kIdle, A::kUnclamp},
      {65, N, Y, N, Regime::kIdle, A::kRun},
      {65, N, N, N, Regime::kIdle, A::kAbsolute},
      {82, N, N, N, Regime::kIdle, A::kRelative},
      {88, N, N, Y, Regime::kIdle, A::kZeroAxisXY},
      {89, Y, N, Y, Regime::kIdle, A::kZeroAxisXY},
      {90, N, N, Y, Regime::kIdle, A::kZeroAxisZU},
      {85, N, N, N, Regime::kIdle, A::kPass},
      {114, N, N, Y, Regime::kIdle, A::kRelayToggle},
      {114, N, N, N, Regime::kIdle, A::kStop},
      {118, N, N, Y, Regime::kIdle, A::kSpindleRelay},
      {119, N, N, N, Regime::kIdle, A::kShowInputs},
      {119, N, N, Y, Regime::kIdle, A::kRelayToggle},
      {119, Y, N, N, Regime::kIdle, A::kDispenseWindow},
      {119, Y, N, Y, Regime::kIdle, A::kEncoderWindow},
      {119, Y, Y, N, Regime::kIdle, A::kEncoderIdleWindow},
      {120, N, N, N, Regime::kIdle, A::kStop},  // no depth control
      {121, N, Y, N, Regime::kIdle, A::kNothing},
      {122, N, N, N, Regime::kIdle, A::kScribe},
      {300, N, N, N, Regime::kIdle, A::kScribe},
      {191, N, N, N, Regime::kIdle, A::kToolLength},
      {39, N, N, N, Regime::kIdle, A::kJog},
      {107, N, Y, N, Regime::kIdle, A::kJog},
      {39, N, N, N, Regime::kHandwheel, A::kHandwheelStop},
      // Busy: keys ask the job to stop, never start another.
      {66, N, N, N, Regime::kBusy, A::kStopRequest},
      {27, N, N, N, Regime::kBusy, A::kStopRequest},
      {39, N, N, N, Regime::kBusy, A::kStopRequest},
      {65, N, Y, N, Regime::kBusy, A::kStopRequest},
      // A running jog: another jog key ends it, any other key stops the link.
      {37, N, N, N, Regime::kJogging, A::kEndJog},
      {27, N, N, N, Regime::kJogging, A::kLinkAbort},
      {66, N, N, N, Regime::kJogging, A::kLinkAbort},
      // Test-mode runs: F5..F8 answer; with timed steps only F7 and F8, and
      // another key during the wait aborts the link.
      {116, N, N, N, Regime::kTestRun, A::kRunModeAnswer},
      {66, N, N, N, Regime::kTestRun, A::kStopRequest},
      {116, N, N, N, Regime::kTestRunTimed, A::kLinkAbort},
      {118, N, N, N, Regime::kTestRunTimed, A::kRunModeAnswer},
      {13, N, N, N, Regime::kWaitReturn, A::kReturnAnswer},
      {66, N, N, N, Regime::kWaitReturn, A::kStopRequest},
      {27, N, N, N, Regime::kPaused, A::kEscape},
  };
  // EXPECT lets the loop go on after a mismatch, so one run lists each wrong row. The message
  // carries the full input because the assertion's line is the same for all rows.
  for (const KeyCase& c : cases)
    EXPECT_EQ(ManualActionOf(c.key, c.shift, c.alt, c.ctrl, ContextOf(c.regime)), c.action)
        << "key " << c.key << " shift " << c.shift << " alt " << c.alt << " ctrl " << c.ctrl << " regime "
        << static_cast<int>(c.regime);
}

// One context is changed step by step and flags set earlier stay on, so the order of the checks
// matters.
TEST(ManualKeyTable, LatheToolMeasuringAndCapabilityRows) {
  ManualKeyContext c;
  c.lathe = c.toolChangerOrFixed = c.toolMeasureMode = true;
  EXPECT_EQ(ManualActionOf(88, false, true, false, c), A::kToolMeasureWindow);
  EXPECT_EQ(ManualActionOf(90, false, true, false, c), A::kToolMeasureWindow);
  // Without Alt the X key passes through even while measuring mode is on.
  EXPECT_EQ(ManualActionOf(88, false, false, false, c), A::kPass);
  // Only the measuring mode goes off; lathe and tool changer stay set, which shows that those two
  // alone do not open the window.
  c.toolMeasureMode = false;
  EXPECT_EQ(ManualActionOf(90, false, true, false, c), A::kPass);
  // Ctrl with key 36 gave kReference in the table above; this flag alone turns it into
  // kReferenceZXY.
  c.capability20 = true;
  EXPECT_EQ(ManualActionOf(36, false, false, true, c), A::kReferenceZXY);
  c.depthControl = true;
  EXPECT_EQ(ManualActionOf(121, false, false, false, c), A::kDigitiseChoose);
}

// A host that records what the dispatcher asks of it and runs machine jobs
// at once on the test's thread.
class RecordingHost final : public AtOnceHost {
 public:
  // Only counts the request. The test that presses keys while busy reads it to tell a stop request
  // from a job started, which the base class counts in jobs.
  void RequestMachineStop() override { ++stops; }
  void PressOk() override { ++okPresses; }
  void ShowNotAvailableYet(const std::string& what) override { notAvailable.push_back(what); }
  // The second argument is dropped, so tests can check which windows were opened and in what
  // order, but not how.
  void OpenWindow(const std::string& name, bool) override { windows.push_back(name); }
  int stops = 0, okPresses = 0;
  std::vector<std::string> notAvailable, windows;
};

// Runs the real key handler against a simulated controller on a pseudo-terminal, with the
// recording host in place of the application's. Tests set the global machine state, press keys,
// then read the globals, the host's records and the bench.
class ManualDispatchTest : public ::testing::Test {
 protected:
  // The manual-control globals outlive a test, so they are reset first; otherwise a busy or paused
  // flag left by one test would change what the next test's keys do.
  void SetUp() override {
    ResetManualControlState();
    bench.WriteControllerErrorFile();
    PeerConfig c;
    c.flags = 0x0117;
    c.finalPauseMs = 0;
    bench.Start(c);
    // The same flags go to the peer and to the program's side, so both agree on the controller
    // without a connection sequence in the test.
    bench.Assume(0x0117);
    gZarnConnected = -1;
    gZarnManualActive = -1;
  }
  // Turns the bools into the -1 and 0 the handler takes for its modifiers. The key goes in as a
  // local variable, and its value after the call is returned.
  int16_t Press(int16_t key, bool shift = false, bool alt = false, bool ctrl = false) {
    int16_t k = key;
    HandleManualControlCommand(k, shift ? -1 : 0, alt ? -1 : 0, ctrl ? -1 : 0);
    // Bytes sent by the key may still be under way when the handler returns; waiting here lets a
    // test read the transcript straight after Press.
    bench.peer.WaitIdle();
    return k;
  }
  LinkBench bench{LinkWire::kPty};
  RecordingHost host;
  // Declared after host, so it is destroyed before it: the port never outlasts the object it
  // points to.
  ScopedPort<ManualControlHost> port{ManualControlHostPort(), &host};
};

// Alt comes first, on untouched state: no job runs and the outputs stay 0x0F. The same key without
// Alt then runs one job, after which the outputs read 255, the spindle flag is 0 and the byte 1B
// (Esc) has gone out.
TEST_F(ManualDispatchTest, UnknownKeyStopsRelaysSpindleAndSendsEscAltDoesNothing) {
  gZarnOutputFlags = 0x0F;
  gZarnSpindleOn = -1;
  Press(66, false, true, false);
  EXPECT_EQ(host.jobs, 0);
  EXPECT_EQ(gZarnOutputFlags, 0x0F);
  Press(66);
  EXPECT_EQ(host.jobs, 1);
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_EQ(gZarnSpindleOn, 0);
  EXPECT_NE(bench.peer.Transcript().find("H> 1B"), std::string::npos) << bench.peer.Transcript();
  bool relay8Off = false;
  // rfind with position 0 is a prefix test, so the rest of the event text does not matter. Index 7
  // is relay 8, counted from zero.
  for (const std::string& e : bench.view.events) relay8Off = relay8Off || e.rfind("SetRelayCheck(7,0,", 0) == 0;
  EXPECT_TRUE(relay8Off) << ::testing::PrintToString(bench.view.events);
}

// The second Esc must not press OK again, so the count stays at 1 while the pause answer becomes
// 2.
TEST_F(ManualDispatchTest, EscapePressesOkWhenIdleAndAbandonsAPausedRun) {
  Press(27);
  EXPECT_EQ(host.okPresses, 1);
  gProgramPaused = -1;
  Press(27);
  EXPECT_EQ(host.okPresses, 1);
  EXPECT_EQ(gPauseAnswer, 2);
}

// gManualBusy stays on throughout, so each key here goes to the running job. The run-mode answers
// fall by one per key: 116 gives -63 and 119 gives -66.
TEST_F(ManualDispatchTest, BusyKeysRequestAStopAndAnswerWaits) {
  gManualBusy = -1;
  Press(66);
  EXPECT_EQ(host.stops, 1);
  EXPECT_EQ(gZarnUserInterrupt, -1);
  EXPECT_EQ(host.jobs, 0);
  gTestMode = -1;
  Press(116);
  EXPECT_EQ(gRunModeKey, -63);
  Press(119);
  EXPECT_EQ(gRunModeKey, -66);
  // Test mode goes off before the wait for Return goes on, so that Return is checked in that wait
  // alone.
  gTestMode = 0;
  gWaitingForReturn = -1;
  Press(13);
  EXPECT_EQ(gPauseAnswer, -1);
}

TEST_F(ManualDispatchTest, ZeroPointKeysTypeTheirBlocksAndSaveTheSettings) {
  // Each axis has a different value, so a mix-up shows: 2500 must arrive in the X zero and 4000 in
  // the Z of table entry 1.
  gZarnMachinePos = {2500, 3000, 4000, 0, 0};
  gCurrentZeroPointNo = 1;
  Press(35, false, false, true);  // Ctrl+End: G54
  EXPECT_EQ(gMdiCommandText, "G54");
  EXPECT_EQ(gWorkZeroX, 2500);
  EXPECT_EQ(gZeroPointTable[1].z, 4000);
  Press(65);  // A: G90
  EXPECT_EQ(gMdiCommandText, "G90");
  Press(82);
  EXPECT_EQ(gRelativeMode, -1);
  EXPECT_EQ(bench.view.texts["lblAbsRel"], "Relativ");
  // Ctrl+X with the probe on: G1054 X, then half the probe diameter.
  gProbeOn = -1;
  Press(88, true, false, true);
  EXPECT_EQ(gMdiCommandText, "G54 X-0.00");
  // The message calls front() on the list, which is harmless when the list is empty because gtest
  // builds the message only if the check fails.
  EXPECT_TRUE(bench.reporter.reported.empty()) << bench.reporter.reported.front();
}

TEST_F(ManualDispatchTest, WindowKeysOpenTheirWindows) {
  Press(9);
  Press(122);
  EXPECT_EQ(host.windows, (std::vector<std::string>{"frmZarnWNPTab", "frmAnreissen"}));
  EXPECT_EQ(host.jobs, 0);
}

// F12: without the sensor 3777; Ctrl teaches the point (the next measurement
// takes the reference); without a taught point 3778; all titled 3776.
TEST_F(ManualDispatchTest, ToolLengthKeyTeachesOrRefusesWithItsBoxes) {
  // With the changer off, the two presses meet the two refusals in turn: first no sensor, then a
  // sensor but a measuring point still at 0, 0, 0.
  gToolChangerOn = 0;
  gToolLengthSensorMounted = 0;
  gToolMeasurePoint = {0, 0, 0};
  Press(123);
  gToolLengthSensorMounted = -1;
  Press(123);
  // ASSERT stops the test here if a box is absent, since the next lines index into the list.
  ASSERT_EQ(bench.ui.boxes.size(), 2u);
  EXPECT_EQ(bench.ui.boxes[0].prompt, LoadResText(3777));
  EXPECT_EQ(bench.ui.boxes[1].prompt, LoadResText(3778));
  EXPECT_EQ(bench.ui.boxes[1].title, LoadResText(3776));
  gZarnMachinePos = {1200, 3400, 560, 0, 0};
  // A non-zero start value, so that the 0 expected after teaching proves the old reference was
  // cleared.
  gToolReferenceLength = 77;
  Press(191, false, false, true);
  EXPECT_EQ(gToolMeasurePoint, (std::array<int32_t, 3>{1200, 3400, 560}));
  EXPECT_EQ(gToolReferenceLength, 0);
  EXPECT_EQ(gToolReferencePending, -1);
  EXPECT_EQ(host.jobs, 0);
  // With the tool changer: the measuring routine, 164 when there is none.
  gToolChangerOn = -1;
  // Entry 0 is given no routine start. The key still counts as one job, and the error is reported
  // from there.
  gToolTable[0].routineStart = -1;
  Press(123);
  EXPECT_EQ(host.jobs, 1);
  ASSERT_FALSE(bench.reporter.reported.empty());
}

}  // namespace
