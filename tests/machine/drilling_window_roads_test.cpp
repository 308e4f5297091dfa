// The drilling window as the user works it, on every controller generation
// of the mode's own list, against the controller peer on a pseudo-terminal
// playing the simulator's machine (end switches at the travel, reported at
// once): an arrow key held and let go without a joystick, a jog that meets
// an end switch, and the typed move, Z and Home keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/mode_state.h"
#include "drilling_fixture.h"
#include "machine/link/protocol.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/frm_bohren.h"
#include "startup/state.h"

namespace drilling_window_roads {

template <class F>
bool Until(F done, int boundMs = 5000) {
  QEventLoop loop;
  QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(2);
  loop.exec();
  return done();
}

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

std::string Fixed2(int32_t hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
  return text;
}

class DrillingWindowRoads : public ::testing::TestWithParam<DrillGeneration> {
 protected:
  void SetUp() override {
    ASSERT_NE(GetParam().connecting, 0) << "the tests play no controller of this variant of the mode";
    ASSERT_EQ(BohrenVariantOf(GetParam().connecting), GetParam().variant);
  }
  void TearDown() override {
    if (window) {
      window->Leave();
      Until([&] { return !machine->IsBusy(); });
    }
    window.reset();
    machine.reset();
  }
  bool Steps() const { return GetParam().variant != BohrVariant::kC; }
  int32_t PeerCount(int32_t hundredths) const { return Steps() ? hundredths * 2 : hundredths; }
  int32_t HostOf(int32_t count) const {
    return Steps() ? static_cast<int32_t>(std::floor(count * 0.5 + 0.5)) : count;
  }
  // The window opened over the mode's job, the peer's X switch xSwitch
  // hundredths out from where X stands (100.00 mm).
  void Open(JoystickSource* stick, int32_t xSwitch = 20000) {
    bench.StartVariant(GetParam().connecting);
    // The joystick tick every 100 ms, as the user's machine has it.
    bench.clock.RunInRealTime();
    PeerConfig c = bench.peer.Config();
    c.travelEnd = {PeerCount(10000 + xSwitch), PeerCount(40000), PeerCount(16000), -1};
    c.jogSwitchReportsAtOnce = true;
    bench.peer.SetConfig(c);
    PlaceMachine(bench.peer, {10000, 10000, 2000, 0, 0});
    gUAxisInstalled = 0;
    gMachineIsLathe = 0;
    gZarnConnected = -1;
    machine = std::make_unique<ZarnMachineThread>(*bench.devices);
    window = std::make_unique<frmBohren>(*machine);
    window->UseJoystick(stick);
    window->Activate();
    ASSERT_TRUE(Until([&] { return window->ModeRunning() && gManualBusy == 0; }));
  }
  // A key as the keyboard gives it to the window's focused field.
  void Key(int key, QEvent::Type type, bool autoRepeat = false, const QString& text = {}) {
    QWidget* to = window->focusWidget() ? window->focusWidget() : window->txtXKoor;
    QKeyEvent e(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(to, &e);
  }
  void Tap(int key, const QString& text = {}) {
    Key(key, QEvent::KeyPress, false, text);
    Key(key, QEvent::KeyRelease, false, text);
  }
  // Set-up operation ("Einstellbetrieb", key E), whose arrow keys jog.
  void SetUpOperation() {
    Tap(Qt::Key_E, "e");
    ASSERT_TRUE(Until([&] { return gBohrbetrieb == 0; }));
  }
  // The mode left and its job over: what the job recorded may be read.
  void LeaveMode() {
    window->Leave();
    ASSERT_TRUE(Until([&] { return !window->ModeRunning() && !machine->IsBusy(); }));
  }
  std::string ShownX() const { return window->lblXKoor->text().toStdString(); }

  DrillBench bench;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<frmBohren> window;
};

// Right held for 1.5 s with the keyboard's repeat, then let go, with no
// joystick to read: each tick stops the jog a press started (the stop 39,
// answered by where the axis stands), so the held key gives short jogs
// whose positions the window follows, and the jog is over at the tick after
// the key is let go, far from the switch 200 mm out. No box.
TEST_P(DrillingWindowRoads, AnArrowKeyHeldAndLetGoWithoutAStickStopsAtTheNextTick) {
  const std::unique_ptr<JoystickSource> none = MakeLinuxJoystickSource(bench.folders.root() + "/no-js0");
  Open(none.get());
  if (HasFatalFailure()) return;
  SetUpOperation();
  if (HasFatalFailure()) return;
  std::set<std::string> shown{ShownX()};
  Key(Qt::Key_Right, QEvent::KeyPress);
  for (int repeat = 0; repeat < 50; ++repeat) {
    Pump(30);
    shown.insert(ShownX());
    Key(Qt::Key_Right, QEvent::KeyRelease, true);
    Key(Qt::Key_Right, QEvent::KeyPress, true);
  }
  Key(Qt::Key_Right, QEvent::KeyRelease);
  // The presses still queued are served and their jogs ended: no jog runs
  // and the peer's jogs stay as they are for three ticks.
  size_t jogs = 0;
  auto still = std::chrono::steady_clock::now();
  ASSERT_TRUE(Until([&] {
    const size_t now = bench.peer.JogLog().size();
    if (now != jogs || bench.peer.Jogging() || gZarnJogKey != 0) {
      jogs = now;
      still = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - still > std::chrono::milliseconds(300);
  })) << "the jog runs on: " << ::testing::PrintToString(bench.peer.JogLog());
  const int32_t x = bench.peer.Position()[0];
  ASSERT_TRUE(Until([&] { return ShownX() == Fixed2(HostOf(x) - gWorkZeroX); }))
      << ShownX() << " where the axis stands at " << x;
  EXPECT_GT(shown.size(), 2u) << "the window followed the jogs while the key was held";
  EXPECT_GT(x, PeerCount(10000)) << "the axis jogged";
  EXPECT_LT(x, PeerCount(30000));
  // Every jog the presses started ended with the tick's 39: the window
  // sends nothing when a key is let go.
  const std::vector<std::string> log = bench.peer.JogLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "jog end 39") << ::testing::PrintToString(log);
  for (const std::string& line : log) EXPECT_EQ(line.find("ESC"), std::string::npos) << line;
  LeaveMode();
  EXPECT_TRUE(bench.reporter.reported.empty()) << ::testing::PrintToString(bench.reporter.reported);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// With a stick in its centre an arrow-key jog runs on until something stops
// it; here the X switch 1.00 mm out does: the controller stops the axis
// there and reports it at once, and the window shows where the axis stands
// and tells the switch as the controller's report gives it (the older
// generations' status 0x09, code 13; the newest generation's stop report
// 181 with X's far-end switch code 6 in the status block).
TEST_P(DrillingWindowRoads, AnEndSwitchMetByAJogReachesTheWindow) {
  Open(&bench.stick, 100);
  if (HasFatalFailure()) return;
  SetUpOperation();
  if (HasFatalFailure()) return;
  Tap(Qt::Key_Right);
  ASSERT_TRUE(Until([&] {
    const std::vector<std::string> log = bench.peer.JogLog();
    return !log.empty() && log.back() == "jog end switch" && gZarnJogKey == 0;
  })) << ::testing::PrintToString(bench.peer.JogLog());
  const int32_t x = bench.peer.Position()[0];
  EXPECT_EQ(x, PeerCount(10100));
  ASSERT_TRUE(Until([&] { return ShownX() == Fixed2(HostOf(x) - gWorkZeroX); })) << ShownX();
  EXPECT_EQ(gZarnMachinePos[0], HostOf(x));
  LeaveMode();
  if (GetParam().variant == BohrVariant::kNewest) {
    EXPECT_EQ(bench.reporter.reported, std::vector<int16_t>{kZarnStopReport});
    EXPECT_EQ(gZarnStatusBytes[1], 6);
  } else {
    EXPECT_EQ(bench.reporter.reported, std::vector<int16_t>{13});
  }
  EXPECT_FALSE(bench.peer.Jogging());
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// X 120.00 and Y 80.00 typed with Return, then Z, then Home: each reaches
// the controller, nothing is refused, and the window shows where the axes
// came to stand.
TEST_P(DrillingWindowRoads, TheTypedMoveAndTheReferenceKeysMoveTheMachine) {
  Open(&bench.stick);
  if (HasFatalFailure()) return;
  auto type = [&](QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    for (QChar ch : text) Tap(ch == '.' ? Qt::Key_Period : Qt::Key_0 + (ch.unicode() - '0'), QString(ch));
  };
  type(window->txtXKoor, "120.00");
  type(window->txtYKoor, "80.00");
  Tap(Qt::Key_Return, "\r");
  ASSERT_TRUE(Until([&] { return ShownX() == "120.00" && gManualBusy == 0; })) << ShownX();
  EXPECT_EQ(bench.peer.Position()[0], PeerCount(12000));
  EXPECT_EQ(window->lblYKoor->text().toStdString(), Fixed2(gZarnMachinePos[1]));
  Tap(Qt::Key_Z, "z");
  ASSERT_TRUE(Until([&] { return window->lblZKoor->text() == "0.00" && gManualBusy == 0; }))
      << window->lblZKoor->text().toStdString();
  EXPECT_EQ(bench.peer.Position()[2], 0);
  EXPECT_EQ(bench.peer.Position()[0], PeerCount(12000)) << "Z alone";
  Tap(Qt::Key_Home);
  ASSERT_TRUE(Until([&] { return ShownX() == "0.00" && window->lblYKoor->text() == "0.00" && gManualBusy == 0; }))
      << ShownX();
  EXPECT_EQ(bench.peer.Position()[0], 0);
  EXPECT_EQ(bench.peer.Position()[1], 0);
  EXPECT_TRUE(window->ModeRunning());
  LeaveMode();
  EXPECT_TRUE(bench.reporter.reported.empty()) << ::testing::PrintToString(bench.reporter.reported);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

// A key (the space bar) while the typed move runs, the moves taking the
// time of their rates: the move stops on its way, the mode goes on, the
// window shows where the controller stopped, and no box comes.
TEST_P(DrillingWindowRoads, AKeyDuringTheTypedMoveStopsIt) {
  Open(&bench.stick);
  if (HasFatalFailure()) return;
  PeerConfig c = bench.peer.Config();
  c.feedTimeScale = 1;
  bench.peer.SetConfig(c);
  PlaceMachine(bench.peer, {10000, 10000, 2000, 0, 0});
  window->txtXKoor->setFocus();
  window->txtXKoor->setText("500");
  window->txtYKoor->setText("");
  Tap(Qt::Key_Return, "\r");
  ASSERT_TRUE(Until([&] { return bench.peer.MotionRunning(); }));
  Tap(Qt::Key_Space, " ");
  ASSERT_TRUE(Until([&] { return !bench.peer.MotionRunning() && gManualBusy == 0; }));
  const int32_t x = bench.peer.Position()[0];
  EXPECT_GT(x, PeerCount(10000));
  EXPECT_LT(x, PeerCount(50000)) << "the move stopped on its way";
  ASSERT_TRUE(Until([&] { return ShownX() == Fixed2(HostOf(x) - gWorkZeroX); })) << ShownX() << " at " << x;
  EXPECT_TRUE(window->ModeRunning());
  LeaveMode();
  EXPECT_TRUE(bench.reporter.reported.empty()) << ::testing::PrintToString(bench.reporter.reported);
  EXPECT_TRUE(bench.Violations().empty()) << ::testing::PrintToString(bench.Violations());
}

INSTANTIATE_TEST_SUITE_P(Generations, DrillingWindowRoads, ::testing::ValuesIn(DrillGenerations()),
                         DrillGenerationName);

}  // namespace drilling_window_roads
