// The manual-control window's jog buttons against the controller peer on a
// pseudo-terminal, on a lathe and on a mill: a step press of each button
// changes the position the display names by the button's axis letter, in
// the direction of its sign, and no other; a quick click in each step mode
// moves by exactly that step, and a step past the travel moves nothing and
// says why; and the window shows where the machine stands as soon as it
// opens, before anything moves.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <array>
#include <cmath>
#include <map>
#include <ostream>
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

class JogWindowTest : public LiveManualWindowTest {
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

class ManualJogAxesTest : public JogWindowTest, public ::testing::WithParamInterface<JogCase> {};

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

// A click in a step mode, pressed and let go at once as a mouse does, moves
// the button's axis by exactly the step the option names, each option and
// each button kind, on a lathe and on a table machine. On a lathe X is shown
// as a diameter: the controller moves half the step.
struct StepCase {
  const char* name;
  bool lathe;
  int option;          // optStepJump(option)
  double millimetres;  // its caption's width
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class ManualJogStepTest : public JogWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ManualJogStepTest, AClickMovesTheAxisByExactlyTheChosenStep) {
  const StepCase& c = GetParam();
  gMachineIsLathe = c.lathe ? -1 : 0;
  {
    // The simulator's controller: the newest generation, moves in real time.
    PeerConfig p = bench->peer.Config();
    p.feedTimeScale = 1;
    p.keepAliveMs = 50;
    p.versionA = 5;
    p.versionB = 17;
    p.info = {3, 5, 2, 0, 3, 0x12, 255, 7, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0};
    p.flags = 0x3E83;
    bench->peer.SetConfig(p);
    SetUpMoveMachine(0x3E83);
    PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
  }
  Open();
  window->optStepJump[c.option]->click();
  ASSERT_TRUE(window->optStepJump[c.option]->isChecked());
  Pump(20);
  const std::map<std::string, QLabel*> axes = ShownAxes();
  const std::vector<const char*> buttons =
      c.lathe ? std::vector<const char*>{"sscmdZarnLinks", "sscmdZarnRechts", "sscmdZarnZurueck", "sscmdZarnVor"}
              : std::vector<const char*>{"sscmdZarnRechts", "sscmdZarnLinks", "sscmdZarnZurueck",
                                         "sscmdZarnVor",    "sscmdZarnRunter", "sscmdZarnHoch"};
  for (const char* name : buttons) {
    auto* button = window->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr);
    const std::string caption = button->text().toStdString();
    SCOPED_TRACE(caption);
    ASSERT_TRUE(button->isVisible());
    const std::string letter = caption.substr(0, 1);
    ASSERT_EQ(axes.count(letter), 1u);
    const double before = Value(axes.at(letter));
    const auto peerBefore = bench->peer.Position();
    // Pressed and let go in one go, as a quick mouse click is.
    const QPointF at = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
    ASSERT_TRUE(PumpUntil([&] { return Idle() && std::fabs(Value(axes.at(letter)) - before) > 0.005; }))
        << "shown " << axes.at(letter)->text().toStdString() << ", peer log "
        << ::testing::PrintToString(bench->peer.JogLog()) << ", message " << window->lblCNC1->text().toStdString();
    Pump(30);
    const double change = Value(axes.at(letter)) - before;
    EXPECT_NEAR(change, caption[1] == '+' ? c.millimetres : -c.millimetres, 0.001);
    // The controller's own count: one axis, by the step (half of it for a
    // lathe's diameter), in motor steps of the travel per step.
    const auto peerAfter = bench->peer.Position();
    int moved = 0;
    for (size_t i = 0; i < 3; ++i) {
      if (peerAfter[i] == peerBefore[i]) continue;
      ++moved;
      const double radius = c.lathe && letter == "X" ? c.millimetres / 2 : c.millimetres;
      EXPECT_NEAR(std::abs(peerAfter[i] - peerBefore[i]), radius * 100 / gAxisTravelPerStep[i], 0.5) << "axis " << i;
    }
    EXPECT_EQ(moved, 1);
  }
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ManualJogStepTest,
    ::testing::Values(StepCase{"lathe_short", true, 0, 0.10}, StepCase{"lathe_medium", true, 1, 1.00},
                      StepCase{"lathe_far", true, 2, 10.00}, StepCase{"mill_short", false, 0, 0.10},
                      StepCase{"mill_medium", false, 1, 1.00}, StepCase{"mill_far", false, 2, 10.00}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// A step past an end of the travel, as the first step after a reference run
// towards the switch it stands at: nothing moves, and the operator reads
// why, under the axis the display names (a lathe's Z is the controller's X,
// its X the controller's Z).
struct EndCase {
  const char* name;
  bool lathe;
  const char* button;
  std::array<int32_t, 5> at;  // where the machine stands, 1/100 mm
  const char* axisLine;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ManualJogEndTest : public JogWindowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ManualJogEndTest, AStepPastTheTravelMovesNothingAndSaysWhy) {
  const EndCase& c = GetParam();
  bench->folders.CopyProgramDataFile("talvo75.err");
  gMachineIsLathe = c.lathe ? -1 : 0;
  PlaceMachine(bench->peer, c.at);
  Open();
  window->optStepJump[2]->click();  // 10.00 mm
  Pump(20);
  auto* button = window->findChild<QPushButton*>(c.button);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  const auto before = bench->peer.Position();
  emit button->pressed();
  emit button->released();
  // The job's end comes after its report.
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }));
  Pump(30);
  ASSERT_EQ(bench->reporter.shown.size(), 1u) << "the refused step says nothing";
  EXPECT_EQ(bench->reporter.shown.front(),
            std::string("Verfahrbereich überschritten oder Endschalter erreicht:\n") + c.axisLine);
  EXPECT_EQ(bench->peer.Position(), before) << "nothing moved";
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ManualJogEndTest,
    ::testing::Values(EndCase{"lathe_z_minus_at_its_switch", true, "sscmdZarnLinks", {0, 10000, 2000, 0, 0}, "Z-Achse"},
                      EndCase{"lathe_z_minus_short_of_a_step", true, "sscmdZarnLinks", {500, 10000, 2000, 0, 0},
                              "Z-Achse"},
                      EndCase{"lathe_x_plus_at_its_switch", true, "sscmdZarnVor", {10000, 10000, 0, 0, 0}, "X-Achse"},
                      EndCase{"mill_x_minus_at_its_switch", false, "sscmdZarnLinks", {0, 10000, 2000, 0, 0},
                              "X-Achse"},
                      EndCase{"mill_z_plus_at_its_switch", false, "sscmdZarnHoch", {10000, 10000, 0, 0, 0},
                              "Z-Achse"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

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
    const size_t heard = bench->peer.BytesFromHost();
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
    ASSERT_TRUE(PumpUntil([&] { return window->Jobs().IdleRunning() && bench->peer.BytesFromHost() > heard; }));
    window->StopIdleLoop();
    ASSERT_TRUE(PumpUntil([&] { return !window->Jobs().IdleRunning() && !window->Jobs().CommandPending(); }, 3000));
  }
}

}  // namespace
