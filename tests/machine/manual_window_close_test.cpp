// The manual-control window closed by its title bar while a job it started
// moves the machine (a held key's jog, a held jog button, a typed move): the
// close stops the job first and the window goes only then, the peer's axes
// stand, and the host holds the position the peer reports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "manual_window_fixture.h"
#include "move_fixture.h"

namespace {

class ManualWindowClose;

struct CloseCase {
  const char* name;
  // Starts the job as the user does.
  std::function<void(ManualWindowClose&)> start;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; }

class ManualWindowClose : public ManualWindowTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void SetUp() override {
    ManualWindowTest::SetUp();
    if (IsSkipped()) return;
    // Moves take the time of their feed, as on the machine.
    PeerConfig c = bench->peer.Config();
    c.feedTimeScale = 1;
    c.travelEnd = {60000, 60000, 16000, -1};
    // No keep-alives: a stop's ESC that crossed one would be a race of the
    // test, not of the close.
    c.keepAliveMs = 0;
    bench->peer.SetConfig(c);
    // The typed move goes through the real move output, from the middle of
    // the travel.
    InstallZarnMoveOutput(&output);
    SetUpMoveMachine(0x0117);
    PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
  }
  void TearDown() override {
    if (bench) InstallZarnMoveOutput(&bench->moves);
    ManualWindowTest::TearDown();
  }
  CycleMoveOutput output;
  bool Moving() { return bench->peer.Jogging() || bench->peer.MotionRunning(); }

 public:
  void PressRight() { Key(QEvent::KeyPress, Qt::Key_Right); }
  void PressJogButton() { emit window->sscmdZarnRechts->pressed(); }
  void TypeBlock(const char* block) {
    window->cboEingaben->setEditText(block);
    window->cmdOKBefehl->click();
  }
  bool Idle() { return ManualWindowTest::Idle(); }
};

TEST_P(ManualWindowClose, TheJobStopsTheAxesStandAndThePositionIsKept) {
  GetParam().start(*this);
  ASSERT_TRUE(PumpUntil([&] { return Moving(); })) << ::testing::PrintToString(bench->peer.JogLog());
  Pump(150);
  ASSERT_TRUE(Moving());
  window->close();
  ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }, 8000)) << "the window closes once the job has ended";
  EXPECT_FALSE(Moving()) << "nothing moves once the window has gone";
  Pump(100);
  EXPECT_FALSE(Moving());
  EXPECT_EQ(gManualControlOpen, 0);
  const int32_t steps = bench->peer.Position()[0];
  EXPECT_EQ(gZarnMachinePos[0], static_cast<int32_t>(std::floor(steps * gAxisTravelPerStep[0] + 0.5)))
      << "the host holds where the peer stands (" << steps << " steps)";
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ManualWindowClose,
    ::testing::Values(
        CloseCase{"HeldKey", [](ManualWindowClose& t) { t.PressRight(); }},
        CloseCase{"HeldJogButton", [](ManualWindowClose& t) { t.PressJogButton(); }},
        CloseCase{"TypedMove",
                  [](ManualWindowClose& t) {
                    t.TypeBlock("G91");
                    ASSERT_TRUE(PumpUntil([&] { return t.Idle(); }));
                    // 100 mm at 300 mm a minute.
                    t.TypeBlock("G01 X100 F300");
                  }}),
    CaseName);

}  // namespace
