// What the manual-control window shows after the zero point is set with
// Ctrl+End ("WNP einstellen") and after "Home" (Pos1, the reference run), on
// a lathe against the controller peer: the position labels take the new
// zero point and the switches' position at once, not at the next jog.
#include <gtest/gtest.h>

#include <string>

#include "core/mode_state.h"
#include "live_manual_window.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/zero_point_table.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "startup/state.h"

namespace {

using live_window::PumpUntil;
using live_window::SendKey;

class ManualZeroDisplayTest : public LiveManualWindowTest {
 protected:
  // A lathe: the labels show the controller's X as Z and its Z as a
  // diameter X, both from the work zero point.
  void SetUpLathe() {
    gMachineIsLathe = -1;
    gWorkZeroX = 2000;
    gWorkZeroY = 0;
    gWorkZeroZ = 3000;
    PlaceMachine(bench->peer, {5000, 0, 1000, 0, 0});
    Open();
    ASSERT_TRUE(PumpUntil([&] { return Z() == "30.00" && X() == "40.00"; })) << Z() << " " << X();
  }
  std::string X() { return window->lblXKoord->text().toStdString(); }
  std::string Z() { return window->lblZKoord->text().toStdString(); }
  void Press(int key, Qt::KeyboardModifiers m) {
    SendKey(window.get(), QEvent::KeyPress, key, m);
    SendKey(window.get(), QEvent::KeyRelease, key, m);
    ASSERT_TRUE(PumpUntil([&] { return gManualBusy == 0 && !window->Jobs().CommandPending(); }));
    live_window::Pump(50);
  }
};

TEST_F(ManualZeroDisplayTest, CtrlEndSetsTheZeroPointAndTheLabelsShowZero) {
  SetUpLathe();
  Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(gWorkZeroX, 5000);
  EXPECT_EQ(gWorkZeroZ, 1000);
  EXPECT_EQ(Z(), "0.00");
  EXPECT_EQ(X(), "0.00");
  gMachineIsLathe = 0;
}

// The reference run drives Z and X to their switches at 0: Z -20.00 from the
// zero point, X a diameter of 60.00.
TEST_F(ManualZeroDisplayTest, HomeShowsThePositionAtTheSwitches) {
  SetUpLathe();
  Press(Qt::Key_Home, Qt::NoModifier);
  EXPECT_EQ(bench->peer.Position()[0], 0);
  EXPECT_EQ(bench->peer.Position()[2], 0);
  EXPECT_EQ(Z(), "-20.00");
  EXPECT_EQ(X(), "60.00");
  gMachineIsLathe = 0;
}

}  // namespace
