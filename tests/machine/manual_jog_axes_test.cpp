// The manual-control window's jog buttons against the controller peer on a
// pseudo-terminal, on a lathe and on a mill: a step press of each button
// changes the position the display names by the button's axis letter, in
// the direction of its sign, and no other; and the window shows where the
// machine stands as soon as it opens, before anything moves.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/mode_state.h"
#include "live_manual_window.h"
#include "move_fixture.h"
#include "core/mode_state.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

using live_window::Pump;
using live_window::PumpUntil;

struct JogCase {
  const char* name;
  bool lathe;
  // The buttons in the order they are pressed: each step away from the
  // start first, so that none runs past an end of the travel.
  std::vector<const char*> buttons;
};

class ManualJogAxesTest : public LiveManualWindowTest, public ::testing::WithParamInterface<JogCase> {
 protected:
  // The step jogs go through the real move output to the peer, from the
  // middle of the travel.
  void SetUp() override {
    LiveManualWindowTest::SetUp();
    if (IsSkipped()) return;
    InstallZarnMoveOutput(&output);
    SetUpMoveMachine(0x0117);
    PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
  }
  void TearDown() override {
    if (bench) InstallZarnMoveOutput(&bench->moves);
    LiveManualWindowTest::TearDown();
  }
  CycleMoveOutput output;
  // The axis letter each coordinate label stands beside, as shown.
  std::map<std::string, QLabel*> ShownAxes() {
    std::map<std::string, QLabel*> out;
    QLabel* values[] = {window->lblXKoord, window->lblYKoord, window->lblZKoord,
                        window->lblUKoord, window->lblCKoord};
    for (size_t i = 0; i < 5; ++i)
      if (!window->lblAxis[i]->isHidden() && !values[i]->isHidden())
        out[window->lblAxis[i]->text().toStdString()] = values[i];
    return out;
  }
  static double Value(const QLabel* l) {
    bool ok = false;
    const double v = QLocale::c().toDouble(l->text(), &ok);
    EXPECT_TRUE(ok) << l->objectName().toStdString() << " shows " << l->text().toStdString();
    return v;
  }
};

TEST_P(ManualJogAxesTest, EachButtonMovesTheAxisItsCaptionNamesTheWayItsSignSays) {
  gMachineIsLathe = GetParam().lathe ? -1 : 0;
  Open();
  // Steps of 1.00 mm.
  window->optStepJump[1]->click();
  ASSERT_TRUE(PumpUntil([] { return gJogStepIndex == 2; }));
  const std::map<std::string, QLabel*> axes = ShownAxes();
  if (GetParam().lathe) {
    ASSERT_EQ(axes.size(), 2u) << "a lathe shows X and Z";
  }
  for (const char* name : GetParam().buttons) {
    SCOPED_TRACE(name);
    auto* button = window->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    const std::string caption = button->text().toStdString();
    ASSERT_EQ(caption.size(), 2u) << caption;
    const std::string letter = caption.substr(0, 1);
    ASSERT_EQ(axes.count(letter), 1u) << "the caption " << caption << " names an axis the display shows";
    // The tool tip names the same axis.
    EXPECT_EQ(button->toolTip().toStdString().rfind(letter + "-Richtung", 0), 0u) << button->toolTip().toStdString();
    std::map<std::string, double> before;
    for (const auto& [l, label] : axes) before[l] = Value(label);
    const auto peerBefore = bench->peer.Position();
    emit button->pressed();
    emit button->released();
    ASSERT_TRUE(PumpUntil([&] {
      return Idle() && bench->peer.Position() != peerBefore &&
             std::fabs(Value(axes.at(letter)) - before[letter]) > 0.005;
    })) << "shown " << axes.at(letter)->text().toStdString() << ", message " << window->lblCNC1->text().toStdString();
    Pump(30);
    const double change = Value(axes.at(letter)) - before[letter];
    EXPECT_NEAR(std::fabs(change), 1.0, 0.011) << "one step of 1.00 mm";
    EXPECT_EQ(change > 0, caption[1] == '+') << caption << " changed " << letter << " by " << change;
    for (const auto& [l, label] : axes) {
      if (l == letter) continue;
      EXPECT_NEAR(Value(label), before[l], 0.001) << l << " stays";
    }
  }
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ManualJogAxesTest,
    ::testing::Values(JogCase{"lathe", true, {"sscmdZarnRechts", "sscmdZarnLinks", "sscmdZarnZurueck", "sscmdZarnVor"}},
                      JogCase{"mill",
                              false,
                              {"sscmdZarnRechts", "sscmdZarnLinks", "sscmdZarnZurueck", "sscmdZarnVor",
                               "sscmdZarnRunter", "sscmdZarnHoch"}}),
    [](const ::testing::TestParamInfo<JogCase>& info) { return std::string(info.param.name); });

// The known position on the window at once, in the display's own terms: a
// lathe shows the controller's X as Z and its Z as a diameter X.
TEST_F(LiveManualWindowTest, TheWindowShowsTheKnownPositionWhenItOpens) {
  for (bool lathe : {false, true}) {
    SCOPED_TRACE(lathe ? "lathe" : "mill");
    gMachineIsLathe = lathe ? -1 : 0;
    gZarnMachinePos = {12345, 2000, 1500, 0, 0};
    gWorkZeroX = 345;
    gWorkZeroY = 500;
    gWorkZeroZ = 4000;
    gManualControlOpen = 0;
    window->OpenSession();
    // Before the idle loop has said anything: what the window knew at once.
    if (lathe) {
      EXPECT_EQ(window->lblZKoord->text().toStdString(), "120.00");
      EXPECT_EQ(window->lblXKoord->text().toStdString(), "50.00");
    } else {
      EXPECT_EQ(window->lblXKoord->text().toStdString(), "120.00");
      EXPECT_EQ(window->lblYKoord->text().toStdString(), "15.00");
      EXPECT_EQ(window->lblZKoord->text().toStdString(), "25.00");
    }
    ASSERT_TRUE(PumpUntil([&] { return window->Jobs().IdleRunning() && bench->qtPort->IsOpen(); }));
    window->StopIdleLoop();
    ASSERT_TRUE(PumpUntil([&] { return !window->Jobs().IdleRunning() && !window->Jobs().CommandPending(); }, 3000));
  }
}

}  // namespace
