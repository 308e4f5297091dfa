// The dispensing-time test: ticks of 55 ms, the measurement's states, and
// the window against the peer on a pseudo-terminal with real key events
// (space bar held and released on a clock the test moves), the test run, a
// stop during it, and the window losing the keyboard mid-measurement.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "link_fixture.h"
#include "window_wait.h"
#include "machine/diagnostics/dispense_test.h"
#include "machine/link/outputs.h"
#include "machine/machine_thread.h"
#include "machine/state.h"
#include "machine/ui/diagnostic_windows.h"
#include "machine/ui/frm_test_dispense.h"

namespace {

// Given to the peer as its flags and to the bench as the assumed ones, so both ends start out
// agreeing.
constexpr int32_t kNewest = 0x3E83;

using Switches = std::vector<DispenseSwitch>;
using Log = std::vector<std::string>;

// One tick is 55 ms, so the step from 0 to 1 lies between 27 and 28 ms and the next between 82 and
// 83. The largest count is reached at 32767 * 55 = 1802185 ms, which still is not capped; 28 ms
// more would round to 32768 and is.
TEST(DispenseTicks, NearestTickHalvesUpAndCapped) {
  struct Case {
    int64_t ms;
    int16_t ticks;
    bool capped;
  };
  const Case cases[] = {{1000, 18, false},   {1100, 20, false},          {0, 0, false},
                        {27, 0, false},      {28, 1, false},             {82, 1, false},
                        {83, 2, false},      {110000, 2000, false},      {-5, 0, false},
                        {32767LL * 55, 32767, false}, {32767LL * 55 + 28, 32767, true},
                        {24LL * 3600 * 1000, 32767, true}};
  for (const Case& k : cases) {
    // Preset to the wrong answer, so the function has to write the flag in both cases.
    bool capped = !k.capped;
    EXPECT_EQ(DispenseTicksOf(k.ms, capped), k.ticks) << k.ms;
    EXPECT_EQ(capped, k.capped) << k.ms;
  }
}

// Relay n is bit n - 1, and a cleared bit means on: relay 3 takes 4 from 255 and gives 251, relay
// 4 takes 8 from 254 and gives 246. Switching on a relay that is on already changes nothing.
TEST(DispenseTicks, RelaysAreActiveLowBits) {
  EXPECT_EQ(WithZarnRelay(255, 3, true), 251);
  EXPECT_EQ(WithZarnRelay(251, 3, false), 255);
  EXPECT_EQ(WithZarnRelay(254, 4, true), 246);
  EXPECT_EQ(WithZarnRelay(246, 4, true), 246);
}

// The states run 0, 1 (relay 3 on), 2 (relay 4 on), 3 (locked) and back to 0 through LockElapsed.
// The first time runs from press to release, 1000 ms or 18 ticks; the second from that release to
// the next press, 1100 ms or 20 ticks.
TEST(DispenseMeasurementSteps, PressReleasePressThenLocked) {
  DispenseMeasurement m;
  EXPECT_EQ(m.Press(1000), (Switches{{3, true}}));
  EXPECT_EQ(m.busy(), -1);
  // The repeat must not restart the time: counted from 1500 the release would give 500 ms, 9 ticks
  // instead of 18.
  EXPECT_TRUE(m.Press(1500).empty());  // key repeat
  EXPECT_EQ(m.Release(2000), (Switches{{3, false}, {4, true}}));
  EXPECT_EQ(m.dispenseTicks, 18);
  EXPECT_EQ(m.state(), 2);
  EXPECT_TRUE(m.Release(2500).empty());
  EXPECT_EQ(m.Press(3100), (Switches{{4, false}}));
  EXPECT_EQ(m.suctionTicks, 20);
  EXPECT_EQ(m.state(), 3);
  EXPECT_EQ(m.busy(), 0);
  EXPECT_TRUE(m.Release(3200).empty());  // the second press's release
  EXPECT_TRUE(m.Press(4000).empty());    // a third press within the lock
  EXPECT_TRUE(m.KeyboardLost().empty());
  m.LockElapsed();
  EXPECT_EQ(m.state(), 0);
  EXPECT_EQ(m.Press(9000), (Switches{{3, true}}));
}

TEST(DispenseMeasurementSteps, LosingTheKeyboardSwitchesBothOff) {
  for (int releases = 0; releases < 2; ++releases) {
    DispenseMeasurement m;
    m.Press(0);
    if (releases) m.Release(100);
    // Both relays are named in either state, although relay 4 has not been on yet when the key is
    // still held.
    EXPECT_EQ(m.KeyboardLost(), (Switches{{3, false}, {4, false}})) << releases;
    EXPECT_EQ(m.state(), 0);
    EXPECT_EQ(m.busy(), 0);
  }
}

// A request made outside a wait is remembered instead of passed on: the next EnterWait returns
// false, so the run does not begin another wait. Inside a wait the callback runs at once.
TEST(DispenseTestStopping, TheStopReachesTheLinkOnlyInsideAWait) {
  int requests = 0;
  DispenseTestStop before([&] { ++requests; });
  before.Request();
  EXPECT_FALSE(before.EnterWait());
  EXPECT_EQ(requests, 0);

  DispenseTestStop during([&] { ++requests; });
  EXPECT_TRUE(during.EnterWait());
  during.Request();
  EXPECT_EQ(requests, 1);
  during.LeaveWait();
  during.Request();  // between the waits: nothing reaches the link
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(during.EnterWait());
}

// Sets up a peer on a pseudo-terminal, the machine thread and the window, in that order. The
// members are declared in the same order, so they are destroyed the other way round and the bench
// outlives the thread that uses its devices.
class DispenseWindowTest : public ::testing::Test {
 protected:
  DispenseWindowTest() : bench(LinkWire::kPty) {
    PeerConfig c;
    c.flags = kNewest;
    bench.Start(c);
    bench.Assume(kNewest);
    gZarnOutputFlags = 254;  // relay 1 on: the test must leave it alone
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    // The peer learns the outputs as they stand, so its log shows changes only.
    machine->StartJob([]() -> int16_t {
      int16_t err = 0;
      SendZarnOutputState(err);
      return err;
    });
    // Both the job and the peer must be finished before the logs are cleared, otherwise the first
    // output state would turn up in a test's relay log.
    machine->WaitUntilIdle(3000);
    bench.peer.WaitIdle();
    bench.peer.ClearLogs();
    owner = std::make_unique<QWidget>();
    EXPECT_TRUE(OpenDiagnosticWindow("frmTestDispense", *machine, owner.get()));
    w = owner->findChild<frmTestDispense*>("frmTestDispense");
    EXPECT_FALSE(w.isNull());
    // Time moves when a test adds to now, so a press of two hours costs no waiting and the ticks
    // come out exact.
    w->clock = [this] { return now; };
  }
  // Jobs get time to finish first. The window was opened on the thread, so it is deleted here,
  // before the thread goes; Qt then takes it off its owner, which does not delete it again.
  ~DispenseWindowTest() override {
    machine->WaitUntilIdle(5000);
    delete w.data();
  }
  // A key event as the keyboard gives it, to the widget that has the focus.
  void Key(QEvent::Type type, bool repeat = false, Qt::Key key = Qt::Key_Space) {
    // sendEvent delivers at once, so the window has handled the key when this returns. Without a
    // focus widget the event goes to the window itself.
    QWidget* target = focus ? focus : w.data();
    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "", repeat);
    QCoreApplication::sendEvent(target, &e);
  }
  void Press(bool repeat = false) { Key(QEvent::KeyPress, repeat); }
  void Release(bool repeat = false) { Key(QEvent::KeyRelease, repeat); }
  // Until every output switch has gone out.
  void Settle() {
    EXPECT_TRUE(ServeUntil([&] { return !w->Working(); }, 30000));
    bench.peer.WaitIdle();
  }
  // A window that refuses to close stays visible, which is how the refusal is seen.
  bool Closes() {
    w->close();
    return !w->isVisible();
  }
  LinkBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<QWidget> owner;
  QPointer<frmTestDispense> w;
  QWidget* focus = nullptr;
  int64_t now = 500000;
};

TEST_F(DispenseWindowTest, ASecondsPressMeasuresEighteenTicks) {
  EXPECT_EQ(w->windowTitle().toStdString(), "Punkt-/Bahn-Dosierung");
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_FALSE(w->cmdTest->isEnabled());
  EXPECT_FALSE(w->silgEdit1[0]->isEnabled());
  // The space bar reaches the window before the focused option.
  focus = w->Option1[1];
  bench.peer.ClearLogs();
  Press();
  EXPECT_FALSE(w->cmdExit->isEnabled());
  EXPECT_FALSE(w->Option1[1]->isEnabled());
  // A held key sends repeated press and release pairs. The clock has not moved yet, so a repeat
  // taken for the real release would measure 0 ticks.
  Press(true);  // key repeat
  Release(true);
  now += 1000;
  Release();
  Settle();
  EXPECT_EQ(w->silgEdit1[0]->value(), 18);
  EXPECT_EQ(bench.peer.RelayLog(), (Log{"3 on", "3 off", "4 on"}));
  EXPECT_FALSE(Closes()) << "closing between the first and the second press";
  // Counted from the release, not from the first press: 1100 ms are 20 ticks.
  now += 1100;
  Press();
  Release();
  Settle();
  EXPECT_EQ(w->silgEdit1[1]->value(), 20);
  EXPECT_EQ(bench.peer.RelayLog(), (Log{"3 on", "3 off", "4 on", "4 off"}));
  // The focus is on the other option, which a space bar reaching it would have selected.
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_EQ(w->measurement().state(), 3);
  // Testen replays the measured times although the measuring mode stays.
  EXPECT_TRUE(w->cmdTest->isEnabled());
  EXPECT_FALSE(w->silgEdit1[0]->isEnabled());
  EXPECT_TRUE(w->cmdExit->isEnabled());
  // A third press inside the lock does nothing; after it a new measurement.
  Press();
  Release();
  EXPECT_EQ(w->measurement().state(), 3);
  // Called directly in place of waiting for the lock to run out.
  w->Timer1_Timer();
  Press();
  EXPECT_EQ(w->measurement().state(), 1);
  // 20 ms is less than half a tick, so the measured time is 0.
  now += 20;
  Release();
  now += 20;
  Press();
  Settle();
  EXPECT_EQ(w->silgEdit1[0]->value(), 0);
  // Relay 1 was on before the window opened and must still be on.
  EXPECT_EQ(bench.peer.RelaysOn()[0], true);
  EXPECT_EQ(bench.peer.RelaysOn()[2], false);
  EXPECT_EQ(bench.peer.RelaysOn()[3], false);
  std::vector<uint8_t> params;
  ASSERT_TRUE(bench.peer.LastParams(40, params));
  EXPECT_TRUE(bench.Violations().empty());
  EXPECT_TRUE(Closes());
}

TEST_F(DispenseWindowTest, TheTestModeIgnoresTheSpaceBar) {
  w->Option1[1]->click();
  EXPECT_EQ(w->testMode, -1);
  EXPECT_TRUE(w->cmdTest->isEnabled());
  EXPECT_TRUE(w->silgEdit1[1]->isEnabled());
  bench.peer.ClearLogs();
  Press();
  now += 1000;
  Release();
  Settle();
  // Not a single byte may go out, so the key must not even cause a repeated output state.
  EXPECT_EQ(bench.peer.BytesFromHost(), 0u);
  EXPECT_EQ(w->measurement().state(), 0);
  w->Option1[0]->click();
  // Nothing has been measured here, so going back to the measuring mode disables the test button
  // again.
  EXPECT_FALSE(w->cmdTest->isEnabled());
}

// A time of 0 leaves its relay untouched instead of switching it briefly on and off; with both at
// 0 no relay moves.
TEST_F(DispenseWindowTest, TheTestRunSwitchesEachOutputWithATime) {
  struct Case {
    int dispense, suction;
    Log relays;
  };
  const Case cases[] = {{3, 2, {"3 on", "3 off", "4 on", "4 off"}},
                        {0, 2, {"4 on", "4 off"}},
                        {4, 0, {"3 on", "3 off"}},
                        {0, 0, {}}};
  w->Option1[1]->click();
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.dispense) + "/" + std::to_string(k.suction));
    bench.peer.ClearLogs();
    // Cleared for each row, so a text left by an earlier run cannot satisfy the check below.
    bench.view.texts.clear();
    w->silgEdit1[0]->setValue(k.dispense);
    w->silgEdit1[1]->setValue(k.suction);
    w->cmdTest->click();
    EXPECT_FALSE(w->cmdExit->isEnabled());
    EXPECT_FALSE(Closes()) << "closing during a test run";
    Settle();
    EXPECT_EQ(bench.peer.RelayLog(), k.relays);
    EXPECT_TRUE(w->cmdExit->isEnabled());
    EXPECT_TRUE(w->silgEdit1[0]->isEnabled());
    if (!k.relays.empty()) { EXPECT_EQ(bench.view.texts["lblCNC1"], "CNC - Maschine läuft"); }
  }
  EXPECT_EQ(bench.peer.RelaysOn()[0], true);
}

TEST_F(DispenseWindowTest, AKeyStopsTheTestRunAndBothOutputsGoOff) {
  w->Option1[1]->click();
  w->silgEdit1[0]->setValue(2000);  // 110 s each
  w->silgEdit1[1]->setValue(2000);
  bench.peer.ClearLogs();
  w->cmdTest->click();
  // The first relay entry shows that the run has started, so the key arrives during dispensing and
  // not before it.
  ASSERT_TRUE(ServeUntil([&] { return bench.peer.RelayLog().size() == 1; }));
  Key(QEvent::KeyPress, false, Qt::Key_Escape);
  Settle();
  // After the stop relay 4 is still switched on and off, but without its 110 s, or Settle would
  // run into its limit.
  EXPECT_EQ(bench.peer.RelayLog(), (Log{"3 on", "3 off", "4 on", "4 off"}));
  EXPECT_TRUE(w->cmdTest->isEnabled());
  EXPECT_FALSE(bench.peer.RelaysOn()[2]);
  EXPECT_FALSE(bench.peer.RelaysOn()[3]);
}

TEST_F(DispenseWindowTest, LosingTheKeyboardMidMeasurementSwitchesTheOutputsOff) {
  struct Case {
    const char* name;
    bool released;
    Log relays;
  };
  // Losing the keyboard orders both relays off, yet the log holds changes only; relay 4 was never
  // on in the first row and so does not appear.
  const Case cases[] = {{"while dispensing", false, {"3 on", "3 off"}},
                        {"while sucking", true, {"3 on", "3 off", "4 on", "4 off"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    bench.peer.ClearLogs();
    Press();
    now += 500;
    if (k.released) Release();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w.data(), &deactivate);
    Settle();
    EXPECT_EQ(bench.peer.RelayLog(), k.relays);
    EXPECT_EQ(w->measurement().state(), 0);
    EXPECT_TRUE(w->cmdExit->isEnabled());
    EXPECT_TRUE(w->Option1[1]->isEnabled());
    // The release that comes back later starts nothing.
    Release();
    // The key was down when the window lost it, so its release can still arrive; in state 0 it
    // must not be taken as the end of a press.
    EXPECT_EQ(w->measurement().state(), 0);
  }
}

TEST_F(DispenseWindowTest, AnOverlongPressIsCappedWithANote) {
  Press();
  // Two hours are 7200000 ms, about 130909 ticks, far above the 32767 the field can take.
  now += 2LL * 3600 * 1000;
  Release();
  EXPECT_EQ(w->silgEdit1[0]->value(), 32767);
  EXPECT_EQ(w->lblHinweis->text().toStdString(), "Die Zeit ist länger als 32767 × 55 ms; es gilt der größte Wert 32767.");
  now += 100;
  Press();
  Settle();
  EXPECT_EQ(w->silgEdit1[1]->value(), 2);
  // The second time, 100 ms or 2 ticks, is not capped, but the note about the first must stay.
  EXPECT_FALSE(w->lblHinweis->text().isEmpty());
}

}  // namespace
