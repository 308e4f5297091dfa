// The manual-control window on a real X server (Xvfb, through
// run-under-xvfb) against the controller peer, the user's hand a second X
// client (XTest): a jog button held with the mouse and let go shows where
// the controller says the axis stopped; the stop key against a controller
// that has gone silent shows the link lost within the reply time of its ESC.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cmath>
#include <cstdio>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "live_manual_window.h"
#include "machine/link/link_env.h"
#include "startup/state.h"

namespace manual_jog_x11 {

using live_window::Pump;
using live_window::PumpUntil;

// The user's mouse: presses and releases the left button where it puts
// the pointer.
class UserMouse {
 public:
  UserMouse() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) == 0) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~UserMouse() { xcb_disconnect(c_); }
  UserMouse(const UserMouse&) = delete;
  UserMouse& operator=(const UserMouse&) = delete;
  bool Usable() const { return root_ != 0; }
  void MoveTo(QPoint p) {
    xcb_warp_pointer(c_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y()));
    xcb_flush(c_);
  }
  void Button(bool down) {
    xcb_test_fake_input(c_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(c_);
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

class ManualJogX11Test : public LiveManualWindowTest {
 protected:
  void SetUp() override {
    if (!OnX11()) GTEST_SKIP() << "needs the X11 platform: run through tests/run-under-xvfb";
    ASSERT_TRUE(mouse.Usable());
    LiveManualWindowTest::SetUp();
    window->move(200, 150);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
    Pump(50);
  }
  UserMouse mouse;
};

TEST_F(ManualJogX11Test, AJogButtonHeldAndLetGoShowsWhereTheAxisStopped) {
  QPushButton* button = window->sscmdZarnRechts;
  const int32_t before = bench->peer.Position()[0];
  mouse.MoveTo(button->mapToGlobal(button->rect().center()));
  Pump(30);
  mouse.Button(true);
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  Pump(300);
  mouse.Button(false);
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging() && Idle(); }));
  Pump(30);
  const int32_t steps = bench->peer.Position()[0];
  ASSERT_GT(steps, before) << "the axis moved";
  const double hundredths = std::floor(steps * gAxisTravelPerStep[0] + 0.5);
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", (hundredths - gWorkZeroX) / 100.0);
  EXPECT_EQ(window->lblXKoord->text().toStdString(), shown);
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

TEST_F(ManualJogX11Test, TheStopKeyAgainstASilentControllerShowsTheLinkLostWithinItsReplyTime) {
  bench->peer.Hang();
  const std::string notReady = LoadResText(texts::kMachineNotReady);
  const int64_t pressedAt = ZarnTickCount();
  live_window::SendKey(window.get(), QEvent::KeyPress, Qt::Key_B);
  live_window::SendKey(window.get(), QEvent::KeyRelease, Qt::Key_B);
  ASSERT_TRUE(PumpUntil([&] { return window->fraMeldung->isVisible() && window->lblCNC1->text().toStdString() == notReady; }));
  const int64_t took = ZarnTickCount() - pressedAt;
  // The ESC's second and what a busy machine adds; never the watchdog's minute.
  EXPECT_GE(took, 1000);
  EXPECT_LE(took, 4000);
  EXPECT_FALSE(window->sscmdZarnRechts->isEnabled());
  std::printf("| %-50s | %5d ms | %5lld ms |\n", "stop key in the window (Xvfb)", 1000, static_cast<long long>(took));
}

}  // namespace manual_jog_x11
