// The pointer hold on a real X server (Xvfb, through run-under-xvfb): a
// second client plays the user, moving the pointer with WarpPointer (which
// an active grab's confinement clamps) and clicking with XTest. First the
// X11 confiner on a plain window, then the manual-control window against the
// controller peer: the pointer cannot leave the window's rectangle during a
// jog, a click still reaches the window and stops the jog, and the pointer is
// free after the stop and after a lost link.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

#include "live_manual_window.h"
#include "platform_qt/x11_pointer_confiner.h"

namespace {

using live_window::PumpUntil;
using live_window::SendKey;

// The user's hand on the X server: a connection of its own.
class UserPointer {
 public:
  UserPointer() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) == 0) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~UserPointer() { xcb_disconnect(c_); }
  UserPointer(const UserPointer&) = delete;
  UserPointer& operator=(const UserPointer&) = delete;
  bool Usable() const { return root_ != 0; }

  // Moves the pointer there (as far as a confinement lets it) and says
  // where it is now.
  QPoint MoveTo(QPoint p) {
    xcb_warp_pointer(c_, XCB_NONE, root_, 0, 0, 0, 0, static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y()));
    return Where();
  }
  QPoint Where() {
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr);
    if (r == nullptr) return {-1, -1};
    const QPoint p(r->root_x, r->root_y);
    std::free(r);
    return p;
  }
  // A left click where the pointer is, as the hardware would give it.
  void Click() {
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(c_);
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

const QPoint kFarOutside[] = {{0, 0}, {1279, 0}, {0, 1023}, {1279, 1023}};

// Every place the user tries lands inside r.
void ExpectHeldIn(UserPointer& user, const QRect& r) {
  for (QPoint p : kFarOutside) EXPECT_TRUE(r.contains(user.MoveTo(p))) << p.x() << "," << p.y();
}

bool Free(UserPointer& user) { return user.MoveTo({5, 5}) == QPoint(5, 5); }

TEST(X11PointerConfiner, HoldsInsideTheRectangleCutToTheWindowAndNeverOutlivesIt) {
  live_window::App();
  if (!OnX11()) GTEST_SKIP() << "needs the X11 platform: run through tests/run-under-xvfb";
  UserPointer user;
  ASSERT_TRUE(user.Usable());
  auto window = std::make_unique<QWidget>();
  window->setGeometry(300, 200, 400, 300);
  window->show();
  ASSERT_TRUE(PumpUntil([&] { return window->isVisible() && window->windowHandle()->isExposed(); }));
  live_window::Pump(50);
  {
    X11PointerConfiner confiner(window.get());
    // The rectangle reaches beyond the window on the left: cut to it.
    ASSERT_TRUE(confiner.Confine({250, 260, 600, 450}));
    ExpectHeldIn(user, QRect(QPoint(300, 260), QPoint(599, 449)));
    EXPECT_EQ(user.MoveTo({450, 300}), QPoint(450, 300));
    ASSERT_TRUE(confiner.Release());
    EXPECT_TRUE(Free(user));
    // Held again, then the confiner goes: free.
    ASSERT_TRUE(confiner.Confine({320, 220, 500, 400}));
    ExpectHeldIn(user, QRect(QPoint(320, 220), QPoint(499, 399)));
  }
  EXPECT_TRUE(Free(user));

  // Hidden while held: the X server lets go by itself.
  X11PointerConfiner confiner(window.get());
  ASSERT_TRUE(confiner.Confine({320, 220, 500, 400}));
  window->hide();
  live_window::Pump(20);
  EXPECT_TRUE(Free(user));
  EXPECT_FALSE(confiner.Confine({320, 220, 500, 400}));
  window->show();
  ASSERT_TRUE(PumpUntil([&] { return window->windowHandle()->isExposed(); }));
  live_window::Pump(50);
  // The window is destroyed while held; the confiner outlives it harmlessly.
  ASSERT_TRUE(confiner.Confine({320, 220, 500, 400}));
  window.reset();
  live_window::Pump(20);
  EXPECT_TRUE(Free(user));
  EXPECT_FALSE(confiner.Confine({320, 220, 500, 400}));
}

class ManualPointerX11Test : public LiveManualWindowTest {
 protected:
  void SetUp() override {
    if (!OnX11()) GTEST_SKIP() << "needs the X11 platform: run through tests/run-under-xvfb";
    ASSERT_TRUE(user.Usable());
    LiveManualWindowTest::SetUp();
    window->move(200, 150);
    Open();
    ASSERT_TRUE(PumpUntil([&] { return window->isActiveWindow(); }));
    live_window::Pump(50);
  }
  // The clip rectangle: the window, 25 pixels off its top.
  QRect HoldRect() const {
    const QRect f = window->frameGeometry();
    return QRect(QPoint(f.left(), f.top() + 25), f.bottomRight());
  }
  void StartJog() {
    SendKey(window.get(), QEvent::KeyPress, Qt::Key_Right);
    ASSERT_TRUE(PumpUntil([&] { return bench->peer.Jogging(); }));
  }

  UserPointer user;
};

TEST_F(ManualPointerX11Test, DuringAJogThePointerStaysInTheWindowUntilTheStop) {
  // Idle: the pointer goes where the user takes it.
  EXPECT_TRUE(Free(user));
  StartJog();
  const QRect r = HoldRect();
  ExpectHeldIn(user, r);
  // Not onto the strip under the window's top either.
  const QRect f = window->frameGeometry();
  EXPECT_EQ(user.MoveTo({f.left() + 60, f.top() + 5}).y(), r.top());
  // Inside the rectangle it moves freely.
  EXPECT_EQ(user.MoveTo(r.center()), r.center());
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_TRUE(PumpUntil([&] { return Free(user); }));
}

TEST_F(ManualPointerX11Test, AClickStillReachesTheWindowAndStopsTheJog) {
  StartJog();
  // A click on the coordinate display (no jog or stop button) during the
  // jog: the window sees it through the grab and its stop watch stops.
  const QPoint label = window->lblXKoord->mapToGlobal(window->lblXKoord->rect().center());
  ASSERT_EQ(user.MoveTo(label), label);
  user.Click();
  ASSERT_TRUE(PumpUntil([&] { return !bench->peer.Jogging(); }, 5000)) << ::testing::PrintToString(bench->peer.JogLog());
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  EXPECT_TRUE(PumpUntil([&] { return Free(user); }));
}

TEST_F(ManualPointerX11Test, ALostLinkFreesThePointer) {
  StartJog();
  ExpectHeldIn(user, HoldRect());
  bench->peer.Unplug();
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }, 8000));
  EXPECT_TRUE(PumpUntil([&] { return Free(user); }));
  // The idle loop's reconnect attempts hold nothing.
  live_window::Pump(300);
  EXPECT_TRUE(Free(user));
  SendKey(window.get(), QEvent::KeyRelease, Qt::Key_Right);
}

}  // namespace
