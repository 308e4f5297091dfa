// The manual-control window's keys while the machine works, on a real X
// server (Xvfb, through run-under-xvfb) against the controller peer, the
// user's keyboard a second X client (XTest): a key typed into the command
// line that holds a block, or into a number field, or Return in the empty
// command line, during a held jog stops the axis and types nothing; Home held down, which the keyboard repeats,
// lets its own reference run go to its end, and a second press of Home
// stops it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "live_manual_window.h"
#include "program_x11_user.h"

namespace manual_keys_x11 {

using live_window::Pump;
using live_window::PumpUntil;
using program_exit_x11::UserAtX11;
namespace keys = program_exit_x11;

// The user's left button where the pointer is put (a click into a field).
class UserClick {
 public:
  UserClick() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) == 0) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~UserClick() { xcb_disconnect(c_); }
  UserClick(const UserClick&) = delete;
  UserClick& operator=(const UserClick&) = delete;
  void At(QPoint p) {
    xcb_warp_pointer(c_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y()));
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(c_);
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

// Counts the key presses the window's widgets get, and how many of them
// the toolkit marks as auto-repeats.
class PressCounter : public QObject {
 public:
  PressCounter() { qApp->installEventFilter(this); }
  ~PressCounter() override { qApp->removeEventFilter(this); }
  int repeats = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->isAutoRepeat()) ++repeats;
    return false;
  }
};

bool Logged(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

class ManualKeysX11Test : public LiveManualWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs the X11 platform: run through tests/run-under-xvfb";
    ASSERT_TRUE(user.Usable());
    LiveManualWindowTest::SetUp();
    window->move(200, 150);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
    Pump(50);
  }
  // The user's keys reach the window once the toolkit has read them.
  void Tap(xcb_keysym_t sym) {
    user.Tap(sym);
    Pump(30);
  }
  void Type(const std::string& text) {
    user.Type(text);
    Pump(30);
  }
  UserAtX11 user;
};

// The focus and text the user left before the jog, and the key typed during
// it: every key stops the jog but Tab, which the window passes over while
// the machine works (no stop, no zero-point table, no focus moved; the
// jog goes on until its own key is let go). The jog is the Right arrow
// held down in the empty command line, or,
// where the line holds a block (which keeps the arrow) or a field has the
// focus (which takes it), the "kont." button held: a press of the mouse
// would take the focus to the button, its held signal leaves the focus where
// the typing put it.
TEST_F(ManualKeysX11Test, AKeyTypedIntoTheCommandLineOrANumberFieldDuringAHeldJogStopsIt) {
  struct Row {
    const char* name;
    bool intoField;      // sidbAntastRueckzug, else the command line
    const char* before;  // typed before the jog
    xcb_keysym_t key;    // typed during it
    bool stops = true;   // the key ends the jog
  };
  constexpr xcb_keysym_t kTab = 0xff09;
  const Row rows[] = {
      {"a letter into the command line holding a block", false, "g1", 'x'},
      {"a digit into the command line holding a block", false, "g1", '5'},
      {"Backspace in the command line holding a block", false, "g1", keys::kBackSpace},
      {"Return in the empty command line", false, "", keys::kReturn},
      {"a digit into the retract height field", true, "7", '3'},
      {"Tab in the empty command line", false, "", kTab, false},
      {"Tab in the retract height field", true, "7", kTab, false},
  };
  UserClick click;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    window->cboEingaben->setEditText({});
    if (r.intoField) {
      QDoubleSpinBox* field = window->sidbAntastRueckzug;
      click.At(field->mapToGlobal(field->rect().center()));
      ASSERT_TRUE(PumpUntil([&] { return field->hasFocus(); }));
      field->selectAll();
    } else {
      window->cboEingaben->setFocus();
    }
    Type(r.before);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const QString typed = r.intoField ? window->sidbAntastRueckzug->text() : window->cboEingaben->currentText();
    if (r.intoField) {
      ASSERT_TRUE(typed.contains(QLatin1Char(r.before[0]))) << typed.toStdString();
    } else {
      ASSERT_EQ(typed.toStdString(), *r.before ? "G1" : "") << "the block did not reach the command line";
    }

    const bool byKey = !r.intoField && !*r.before;
    if (byKey) user.Key(keys::kRight, true);
    else emit window->sscmdZarnRechts->pressed();
    ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
    Pump(200);
    ASSERT_EQ(QApplication::focusWidget(), focus);
    Tap(r.key);
    if (r.stops) {
      // The arrow or the button is still held: only the key can end the jog.
      EXPECT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }, 3000))
          << "the axis moved on after the key; jogs: " << ::testing::PrintToString(bench->peer.JogLog());
    } else {
      EXPECT_FALSE(PumpUntil([&] { return !bench->peer.Jogging(); }, 1000))
          << "the key stopped the jog; jogs: " << ::testing::PrintToString(bench->peer.JogLog());
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a window opened on the key";
      EXPECT_EQ(QApplication::focusWidget(), focus) << "the key moved the focus";
    }
    // The field may show its number anew (7.00) once the stop has taken the
    // focus back to the command line: its value tells.
    if (r.intoField) {
      EXPECT_EQ(window->sidbAntastRueckzug->value(), typed.toDouble()) << "the key went into the field";
    } else {
      EXPECT_EQ(window->cboEingaben->currentText().toStdString(), typed.toStdString()) << "the key went into the text";
    }
    if (byKey) user.Key(keys::kRight, false);
    else emit window->sscmdZarnRechts->released();
    ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging() && Idle(); }));
    Pump(50);
  }
}

// The key that starts a job, on the peer, where each axis's reference run
// takes a second and a half: Home, and Return on the typed block "G76".
// Held down, the key repeats (the keyboard's own auto-repeat through the X
// server) while its job runs: the job goes to its end, no ESC stops it, and
// every axis reaches its switch. A second press of the same key during the
// job is a stop: the ESC goes out, and the run ends before the last axis.
TEST_F(ManualKeysX11Test, TheKeyThatStartsAJobHeldLetsItEndASecondPressStopsIt) {
  PeerConfig c = bench->peer.Config();
  c.motionMs = 1500;
  bench->peer.SetConfig(c);
  struct Row {
    xcb_keysym_t key;
    const char* block;  // typed first, Return runs it
    bool secondPress;
  };
  const Row rows[] = {
      {keys::kHome, "", false},
      {keys::kHome, "", true},
      {keys::kReturn, "g76", false},
      {keys::kReturn, "g76", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key == keys::kHome ? "Home" : "Return on a block") +
                 (r.secondPress ? " pressed again" : " held"));
    window->cboEingaben->setEditText({});
    window->cboEingaben->setFocus();
    Type(r.block);
    bench->peer.ClearLogs();
    PressCounter counter;
    if (r.secondPress) {
      Tap(r.key);
      ASSERT_TRUE(PumpUntil([&] { return bench->peer.MotionRunning(); }));
      Tap(r.key);
    } else {
      std::thread hand([&] { user.HoldAutoRepeating(r.key, 1200); });
      const bool moved = PumpUntil([&] { return bench->peer.MotionRunning(); }, 1200);
      Pump(1400);
      hand.join();
      ASSERT_TRUE(moved);
      EXPECT_GT(counter.repeats, 3) << "the keyboard did not repeat the key";
    }
    ASSERT_TRUE(PumpUntil([&] { return Idle() && !bench->peer.MotionRunning(); }, 15000));
    EXPECT_EQ(bench->peer.Transcript().find("H> 1B") != std::string::npos, r.secondPress)
        << "ESC, the stop, " << (r.secondPress ? "missing" : "sent") << "\n" << bench->peer.Transcript();
    const std::vector<std::string> log = bench->peer.JogLog();
    EXPECT_EQ(Logged(log, "reference X") && Logged(log, "reference Y") && Logged(log, "reference Z"), !r.secondPress)
        << ::testing::PrintToString(log);
    Pump(50);
  }
}

}  // namespace manual_keys_x11
