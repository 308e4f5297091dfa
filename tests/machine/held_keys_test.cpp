// The states a press sets and its release clears, each with its release
// landing where the program cannot see it: the window that took the press
// closed on it, the focus given to another program's window or to none, the
// pointer over another program's window. The device (the test's keyboard
// and mouse) says the key is up; no release event comes. Each state then
// lets the key go, a press since the last query counting once; a key the
// device still holds stays held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/services/held_inputs.h"
#include "core/services/user_abort.h"
#include "core/ui/user_abort_filter.h"
#include "machine/manual/manual_poll.h"
#include "machine/manual/manual_state.h"
#include "machine/operator_question.h"
#include "machine/ui/manual_poll_filter.h"
#include "machine/ui/manual_window_keys.h"
#include "support/test_ports.h"

namespace {

constexpr int kVkLeftButton = 1, kVkRightButton = 2, kVkEscape = 27, kVkHome = 36, kVkLeft = 37;

// Where the release goes.
enum class Landing {
  kWindowClosedOnPress,  // the window that took the press closes on it
  kFocusToAnotherWindow, // the window manager gives the focus to another program
  kFocusToNone,          // ... or to no window at all
  kPointerOverAnother,   // the pointer over another program's window at the release
  kStillHeld,            // no release: the key is still down
};
constexpr Landing kLandings[] = {Landing::kWindowClosedOnPress, Landing::kFocusToAnotherWindow, Landing::kFocusToNone,
                                 Landing::kPointerOverAnother, Landing::kStillHeld};
const char* LandingName(Landing l) {
  switch (l) {
    case Landing::kWindowClosedOnPress: return "WindowClosedOnPress";
    case Landing::kFocusToAnotherWindow: return "FocusToAnotherWindow";
    case Landing::kFocusToNone: return "FocusToNone";
    case Landing::kPointerOverAnother: return "PointerOverAnother";
    case Landing::kStillHeld: return "StillHeld";
  }
  return "";
}

// A top-level window as the start picture is: it closes on a key press or a click.
class ClosingWindow final : public QWidget {
 public:
  bool closeOnPress = false;

 protected:
  void keyPressEvent(QKeyEvent*) override {
    if (closeOnPress) close();
  }
  void mousePressEvent(QMouseEvent*) override {
    if (closeOnPress) close();
  }
};

class HeldKeysTest : public ::testing::TestWithParam<std::tuple<PressHeldState, Landing>> {
 protected:
  void SetUp() override {
    window.resize(200, 100);
    window.show();
  }
  void TearDown() override {
    inputs().Set(vk_, DeviceHold::kUnknown);
    SetUserAbortKeyDown(kVkEscape, false);
    SetUserAbortKeyDown(kVkRightButton, false);
    ClearUserAbortLatch();
    gLastKeyDown = 0;
  }
  static SettableInputDevices& inputs() { return DefaultTestPorts().inputs; }

  // The press as the device and the window see it: a key, or a mouse button.
  void Press(int vk) {
    vk_ = vk;
    inputs().Set(vk, DeviceHold::kDown);
    window.closeOnPress = std::get<1>(GetParam()) == Landing::kWindowClosedOnPress;
    if (vk == kVkLeftButton || vk == kVkRightButton) {
      const Qt::MouseButton b = vk == kVkLeftButton ? Qt::LeftButton : Qt::RightButton;
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), b, b, Qt::NoModifier);
      QApplication::sendEvent(&window, &press);
    } else {
      const int key = vk == kVkEscape ? Qt::Key_Escape : vk == kVkHome ? Qt::Key_Home : Qt::Key_Left;
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(&window, &press);
    }
  }
  // What the program sees of the release's landing; the device is let go
  // unless the key stays held.
  void Land() {
    switch (std::get<1>(GetParam())) {
      case Landing::kWindowClosedOnPress:
        EXPECT_FALSE(window.isVisible()) << "the window did not close on the press";
        break;
      case Landing::kFocusToAnotherWindow:
      case Landing::kFocusToNone: {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&window, &out);
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&window, &deactivate);
        break;
      }
      case Landing::kPointerOverAnother: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&window, &leave);
        break;
      }
      case Landing::kStillHeld:
        return;
    }
    inputs().Set(vk_, DeviceHold::kUp);
  }
  bool StillHeld() const { return std::get<1>(GetParam()) == Landing::kStillHeld; }
  // A press on the mouse rows that have the pointer elsewhere, else a key.
  bool MouseRow() const { return std::get<1>(GetParam()) == Landing::kPointerOverAnother; }

  ClosingWindow window;
  int vk_ = 0;
};

// The stop check of long computations: Escape, or the right button.
void UserAbortRow(HeldKeysTest& t, const std::function<void(int)>& press, const std::function<void()>& land,
                  bool mouse, bool stillHeld) {
  UserAbortFilter filter;
  qApp->installEventFilter(&filter);
  press(mouse ? kVkRightButton : kVkEscape);
  land();
  qApp->removeEventFilter(&filter);
  int16_t err = 0;
  // The press since the last query counts once, then only the hold.
  PollUserAbort(err);
  EXPECT_EQ(err, 126) << "the press itself was lost";
  err = 0;
  PollUserAbort(err);
  EXPECT_EQ(err, stillHeld ? 126 : 0);
  // A computation started afterwards forgets the press, not a key held.
  ClearUserAbortLatch();
  err = 0;
  PollUserAbort(err);
  EXPECT_EQ(err, stillHeld ? 126 : 0);
  (void)t;
}

TEST_P(HeldKeysTest, AKeyLetGoWhereTheProgramCannotSeeItIsNoLongerHeld) {
  const PressHeldState state = std::get<0>(GetParam());
  inputs().ForgetAsks();
  auto press = [this](int vk) { Press(vk); };
  auto land = [this] { Land(); };
  switch (state) {
    case PressHeldState::kUserAbortKey:
      UserAbortRow(*this, press, land, MouseRow(), StillHeld());
      break;
    case PressHeldState::kManualKeySnapshot:
    case PressHeldState::kManualMouseJog: {
      // The manual window marks the jog key (an arrow held, or its jog
      // button held with the left button); the running jog reads the mark.
      ZarnKeySnapshot keys;
      const bool mouse = state == PressHeldState::kManualMouseJog;
      Press(mouse ? kVkLeftButton : kVkLeft);
      keys.SetKey(kVkLeft, true, mouse ? ZarnKeySnapshot::By::kMouse : ZarnKeySnapshot::By::kKeyboard);
      Land();
      EXPECT_EQ(keys.IsKeyDown(kVkLeft), StillHeld());
      // The window's tick lets go of the marks and the held button alike.
      int16_t heldCode = mouse ? kVkLeft : 0;
      ForgetKeysLetGo(keys, heldCode);
      EXPECT_EQ(heldCode != 0, mouse && StillHeld());
      break;
    }
    case PressHeldState::kManualRepeatFilter: {
      // Home started a reference run: its repeats are dropped while it is
      // held; once let go, its next press is a new press.
      ZarnKeySnapshot keys;
      Press(kVkHome);
      gLastKeyDown = kVkHome;
      Land();
      int16_t heldCode = 0;
      ForgetKeysLetGo(keys, heldCode);
      EXPECT_EQ(gLastKeyDown == kVkHome, StillHeld());
      break;
    }
    case PressHeldState::kManualPollLatch: {
      // The stop watch's latch: a left click or an arrow, in any window of
      // the program.
      ManualPollLatch latch;
      PollInputFilter filter(latch, nullptr);
      qApp->installEventFilter(&filter);
      const ManualPollInput in = MouseRow() ? ManualPollInput::kLeftButton : ManualPollInput::kLeft;
      Press(MouseRow() ? kVkLeftButton : kVkLeft);
      Land();
      qApp->removeEventFilter(&filter);
      EXPECT_TRUE(latch.Query(in)) << "the press itself was lost";
      EXPECT_EQ(latch.Query(in), StillHeld());
      break;
    }
    case PressHeldState::kView3DRibbon:
    case PressHeldState::kSurfaceViewRibbon:
    case PressHeldState::kOpenGlViewRibbon:
      FAIL() << "its rows are in its window's own tests";
  }
  // The state held the key under its own value: a listed state whose row
  // is missing here (or that asks under another's value) fails.
  EXPECT_GT(inputs().AsksOf(state), 0u) << "the mark never asked the device under its own state";
}

// Each listed state has its rows: here one per landing of the release (a
// state without a case above fails its rows), the 3D views' held buttons in
// their windows' programs, in a test whose name holds the state's name,
// which tests/check-press-held-rows (CTest press_held_rows) looks for.
// The states whose rows are in their windows' own tests.
bool RowsElsewhere(PressHeldState s) {
  return s == PressHeldState::kView3DRibbon || s == PressHeldState::kSurfaceViewRibbon ||
         s == PressHeldState::kOpenGlViewRibbon;
}

std::vector<std::tuple<PressHeldState, Landing>> HeldRows() {
  std::vector<std::tuple<PressHeldState, Landing>> out;
  for (const PressHeldRow& s : kPressHeldStates)
    if (!RowsElsewhere(s.state))
      for (Landing l : kLandings) out.emplace_back(s.state, l);
  return out;
}

INSTANTIATE_TEST_SUITE_P(States, HeldKeysTest, ::testing::ValuesIn(HeldRows()),
                         [](const ::testing::TestParamInfo<std::tuple<PressHeldState, Landing>>& info) {
                           std::string name;
                           for (const PressHeldRow& s : kPressHeldStates)
                             if (s.state == std::get<0>(info.param)) name = s.name;
                           return name + "_" + LandingName(std::get<1>(info.param));
                         });

}  // namespace
