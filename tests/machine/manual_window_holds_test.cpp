// What the manual-control window holds while it is open, offscreen against
// the controller peer: the pointer (with a recording confiner) in the
// window's rectangle, 25 pixels off its top, while a jog runs, free after
// the jog's end, a stop, a lost link, around a message box, when the window
// loses the focus or is hidden; and the screen saver, off until manual
// control is left. The real X11 hold is tested on a virtual X server
// (tests/machine/x11).
#include <QWidget>
#include <string>
#include <vector>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "live_manual_window.h"
#include "platform/pointer_confiner.h"

namespace {

using live_window::PumpUntil;
using live_window::SendKey;

struct ConfinerLog {
  std::vector<std::string> calls;
  bool held = false;
  ScreenRect rect;
};

class LoggingConfiner final : public ScreenPointerConfiner {
 public:
  explicit LoggingConfiner(ConfinerLog& log) : log_(log) {}
  bool Confine(const ScreenRect& r) override {
    log_.calls.push_back("confine");
    log_.held = true;
    log_.rect = r;
    return true;
  }
  bool Release() override {
    log_.calls.push_back("release");
    log_.held = false;
    return true;
  }

 private:
  ConfinerLog& log_;
};

class ManualWindowHoldTest : public LiveManualWindowTest {
 protected:
  frmZarnHandNeu::Surroundings Around() override {
    frmZarnHandNeu::Surroundings s;
    s.pointerConfiner = [this](QWidget&) { return std::make_unique<LoggingConfiner>(log); };
    return s;
  }
  void OpenActive() {
    window->move(240, 160);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
  }
  // A continuous jog to the right, held until released.
  void StartJog() {
    SendKey(window.get(), QEvent::KeyPress, Qt::Key_Right);
    ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  }
  void EndJog() {
    SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
    ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  }

  ConfinerLog log;
};

TEST_F(ManualWindowHoldTest, AJogHoldsThePointerInTheWindowAndItsEndOrAStopFreesIt) {
  OpenActive();
  // Open and idle: the clip is asked for, nothing moves, nothing is held.
  EXPECT_EQ(gManualCursorClipped, -1);
  EXPECT_FALSE(log.held);

  StartJog();
  EXPECT_TRUE(log.held);
  const QRect f = window->frameGeometry();
  EXPECT_EQ(log.rect, (ScreenRect{f.x(), f.y() + 25, f.x() + f.width(), f.y() + f.height()}));
  EndJog();
  EXPECT_FALSE(log.held);

  // Esc stops a jog: free again.
  SendKey(window.get(), QEvent::KeyPress, Qt::Key_PageUp);
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  EXPECT_TRUE(log.held);
  SendKey(window.get(), QEvent::KeyPress, Qt::Key_Escape);
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging() && Idle(); }));
  EXPECT_FALSE(log.held);
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_PageUp);
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Escape);
}

TEST_F(ManualWindowHoldTest, AMessageBoxAndALostLinkFreeThePointer) {
  OpenActive();
  StartJog();
  ASSERT_TRUE(log.held);
  // Released before the box and held again after it while the jog runs.
  log.calls.clear();
  window->ShowMachineErrorBox(4, 0, "X - Achse");
  EXPECT_EQ(log.calls, (std::vector<std::string>{"release", "confine"}));
  ASSERT_FALSE(bench->ui.boxes.empty());
  EXPECT_EQ(bench->ui.boxes.back().title, "X - Achse");

  // The cable is pulled during the jog: the jog ends with its error and the
  // pointer is free, also while the idle loop tries to reconnect.
  bench->peer.Unplug();
  ASSERT_TRUE(PumpUntil([&] { return Idle() && !log.held; }, 8000)) << ::testing::PrintToString(log.calls);
  live_window::Pump(300);
  EXPECT_FALSE(log.held);
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
}

TEST_F(ManualWindowHoldTest, LosingTheFocusOrHidingTheWindowFreesThePointer) {
  OpenActive();
  StartJog();
  ASSERT_TRUE(log.held);
  // Another window takes the focus: free at once (and the jog ends).
  QWidget other;
  other.setWindowTitle("other");
  other.show();
  other.activateWindow();
  ASSERT_TRUE(PumpUntil([&] { return !window->isActiveWindow(); }));
  EXPECT_FALSE(log.held);
  EXPECT_EQ(gManualCursorClipped, 0);
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));

  // Back in the window the next jog holds it again; hiding frees it.
  window->activateWindow();
  ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
  EXPECT_EQ(gManualCursorClipped, -1);
  StartJog();
  EXPECT_TRUE(log.held);
  window->hide();
  EXPECT_FALSE(log.held);
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_FALSE(log.held);
}

TEST_F(ManualWindowHoldTest, TheScreenSaverStaysOffUntilManualControlIsLeft) {
  const RecordingScreenSaver& saver = DefaultTestPorts().screenSaver;
  EXPECT_FALSE(saver.Held(ScreenSaverHold::kManualControl));
  OpenActive();
  EXPECT_TRUE(saver.Held(ScreenSaverHold::kManualControl));
  EXPECT_EQ(saver.LastReason(), LoadResText(texts::kManualControlMovesByHand));
  window->cmdOK->click();
  ASSERT_TRUE(PumpUntil([&] { return window->isHidden(); }));
  EXPECT_FALSE(saver.Held(ScreenSaverHold::kManualControl));
  EXPECT_FALSE(log.held);
  // A second opening takes the hold again.
  window->OpenSession();
  EXPECT_TRUE(saver.Held(ScreenSaverHold::kManualControl));
}

}  // namespace
