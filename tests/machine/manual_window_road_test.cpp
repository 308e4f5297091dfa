// Manual control as a user reaches it on the lathe: Maschine >
// "CNC-Drehmaschine" clicked through the main window's dispatcher, the
// connection made over the pseudo-terminal to the controller peer (the line
// speed found, the generation read from its version), the window shown at
// the main window's right edge as the program shows it; what the window
// shows before it is touched, one field group changed, its button pressed,
// and the effect where the user meets it: the move command the controller
// received and the position the labels show afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/mode_state.h"
#include "live_manual_window.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_command_line.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/open_manual.h"
#include "machine/queued_manual_view.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/frm_zarn_hand_neu.h"
#include "move_fixture.h"
#include "startup/state.h"
#include "support/menu_road.h"
#include "support/test_ports.h"

namespace {

using live_window::Pump;
using live_window::PumpUntil;

// The intermediate generation as its version 2.10 announces it: steps on
// the wire, integer rates with the ramp table (capability 4 without 0x40).
constexpr uint8_t kRoadVersionA = 2;
constexpr uint8_t kRoadVersionB = 10;
constexpr int32_t kRoadFlags = 0x0E17;

class ManualRoadTest;

struct ManualRoadRow {
  const char* name;
  // The field group changed and the button pressed, as the user does.
  std::function<void(ManualRoadTest&)> step;
  // The peer's move commands (33) after the step, decoded; a field written
  // "name=?" takes any value (a rate the ramp table decides).
  std::vector<std::string> moves;
  // The position labels afterwards: lathe Z, then the diameter X.
  const char* z;
  const char* x;
  // The window is still open afterwards.
  bool open;
  // Anything more the row's effect shows.
  std::function<void(ManualRoadTest&)> check = {};
};

void PrintTo(const ManualRoadRow& r, std::ostream* os) { *os << r.name; }

// The decoded moves against the expected ones, field by field.
bool RoadMovesMatch(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  if (expected.size() != actual.size()) return false;
  for (size_t i = 0; i < expected.size(); ++i) {
    std::istringstream e(expected[i]), a(actual[i]);
    std::string ew, aw;
    while (true) {
      const bool more = static_cast<bool>(e >> ew);
      if (more != static_cast<bool>(a >> aw)) return false;
      if (!more) break;
      const size_t eq = ew.find('=');
      const bool any = eq != std::string::npos && ew.substr(eq) == "=?";
      if (any ? aw.compare(0, eq + 1, ew, 0, eq + 1) != 0 : ew != aw) return false;
    }
  }
  return true;
}

std::string ManualRoadRowName(const ::testing::TestParamInfo<ManualRoadRow>& info) { return info.param.name; }

class ManualRoadTest : public ::testing::TestWithParam<ManualRoadRow> {
 protected:
  void SetUp() override {
    if (app == nullptr) GTEST_SKIP() << "a non-widget application runs in this process";
    bench = std::make_unique<LinkBench>(LinkWire::kPty);
    ResetManualControlState();
    gLastManualBlock.clear();
    PeerConfig c;
    c.versionA = kRoadVersionA;
    c.versionB = kRoadVersionB;
    c.flags = kRoadFlags;
    c.motionModel = true;
    c.motionMs = 0;
    c.finalPauseMs = 0;
    bench->UseLinkUploads();
    // The protocol's bounds in real time: a busy machine must not lose the
    // link for a reply taken for missing.
    bench->clock.RunInRealTime();
    bench->Start(c);
    // The lathe: machine X is the lathe's Z, machine Z its diameter axis X;
    // hundredths of a millimetre as units, half a unit a step on each.
    SetUpMoveMachine(kRoadFlags);
    gStepFactor = 1;
    // The program's own move output: the typed and stepped moves reach the
    // controller.
    InstallZarnMoveOutput(&moveOutput);
    gMachineIsLathe = -1;
    gSerialPort = 1;
    // Nothing is known of the controller before the connection.
    gZarnFeatureFlags = 0;
    gZarnConnected = 0;
    gZarnManualActive = 0;
    gZarnLinkUp = 0;
    gZarnMemoryState = 0;
    // The work zero point: Z 20.00 from the switch, X (machine Z) 30.00.
    gWorkZeroX = 2000;
    gWorkZeroY = 0;
    gWorkZeroZ = 3000;
    // The carriage at Z 30.00 from the zero point, diameter 40.00.
    PlaceMachine(bench->peer, {5000, 0, 1000, 0, 0});
    setenv("ZARN_SERIAL_DEVICE", bench->pty->SlavePath().c_str(), 1);
    machine = std::make_unique<ZarnMachineThread>(*bench->devices);
    InstallZarnKeyStates(&keys);
    MakeWindow();
    road = std::make_unique<MenuRoad>();
    road->services.open = [this](const std::string& name) {
      if (name == "DetectZarnBaudRate") OpenAsTheProgramDoes();
    };
  }

  void TearDown() override {
    unsetenv("ZARN_SERIAL_DEVICE");
    gMachineIsLathe = 0;
    if (app == nullptr || !window) return;
    window->StopIdleLoop();
    machine->RequestStop();
    machine->WaitUntilIdle(3000);
    PumpUntil([&] { return !window->Jobs().IdleRunning() && !window->Jobs().CommandPending(); }, 3000);
    Pump(20);
    ManualControlHostPort().Install(&DefaultTestPorts().manualHost);
    InstallZarnManualView(&bench->view);
    InstallZarnMoveOutput(&bench->moves);
    InstallZarnKeyStates(nullptr);
    window.reset();
    view.reset();
    main.reset();
    machine.reset();
    road.reset();
    bench.reset();
  }

  // The window, its view and its host made as the program makes them on
  // first use, owned by the main window.
  void MakeWindow() {
    main = std::make_unique<QMainWindow>();
    main->setGeometry(40, 30, 1200, 800);
    main->show();
    frmZarnHandNeu::Surroundings around;
    around.mainWindowMode = [] { return gMainWindowMode; };
    around.cncProgramText = [] { return std::string(); };
    around.returnToMain = [this] {
      view->SetShownState(false, false);
      main->activateWindow();
    };
    window = std::make_unique<frmZarnHandNeu>(*machine, keys, std::move(around), main.get());
    view = std::make_unique<QueuedManualView>(*window);
    InstallZarnManualView(view.get());
    ManualControlHostPort().Install(window.get());
  }

  // The handler of the menu's entry point: the connection on the machine
  // thread, then the window at the main window's right edge, shown for a
  // new session.
  void OpenAsTheProgramDoes() {
    frmZarnHandNeu* w = window.get();
    QueuedManualView* v = view.get();
    QMainWindow* m = main.get();
    started = StartManualControl(*machine, [w, v, m] {
      w->adjustSize();
      const QRect frame = m->frameGeometry();
      w->move(frame.x() + frame.width() - w->width() - 7, frame.y() + (frame.height() - w->height()) / 2);
      v->SetShownState(true, true);
      w->OpenSession();
    });
  }

  // Maschine > "CNC-Drehmaschine", and the wait until the window has the
  // link: shown, its idle loop running, the controller connected.
  void OpenByTheMenu() {
    road->Click({"Maschine", "CNC-Drehmaschine"});
    ASSERT_EQ(road->services.opened, (std::vector<std::string>{"DetectZarnBaudRate"}));
    ASSERT_EQ(started, 0) << "the machine thread took the connection";
    ASSERT_TRUE(PumpUntil([&] { return window->isVisible() && window->Jobs().IdleRunning(); }))
        << "connected " << gZarnConnected << "\n"
        << bench->peer.Transcript();
    ASSERT_TRUE(PumpUntil([] { return gZarnLinkUp == -1 && gZarnManualActive == -1; }))
        << bench->peer.Transcript();
    // The position reports of the connection have reached the labels.
    PumpUntil([&] { return Label(window->lblXKoord) != "---.--"; }, 2000);
    Pump(30);
    bench->peer.ClearLogs();
  }

  static std::string Label(QLabel* l) { return l->text().toStdString(); }
  static const char* Checked(QAbstractButton* b) { return b->isChecked() ? "on" : "off"; }

  // What the window shows before anything is touched.
  std::vector<std::string> Preselected() {
    std::vector<std::string> shown = {
        window->windowTitle().toStdString(),
        "F " + Label(window->lblFeedRate),
        "S " + Label(window->lblTurningFeedRate),
        Label(window->lblAbsRel),
        "WNP " + Label(window->lblRefNum[0]),
        "line '" + window->cboEingaben->currentText().toStdString() + "'",
        "Z " + Label(window->lblZKoord),
        "X " + Label(window->lblXKoord),
        "Y " + std::string(window->lblYKoord->isVisible() ? "shown" : "hidden"),
    };
    // The step options: continuous, as the jog keys start out.
    for (size_t i = 0; i < window->optStepJump.size(); ++i)
      shown.push_back("step " + std::to_string(i) + " " + Checked(window->optStepJump[i]));
    return shown;
  }

 public:
  bool Idle() { return gZarnJogKey == 0 && gManualBusy == 0 && !window->Jobs().CommandPending(); }
  // The commands the peer took since the window opened, the moves decoded.
  std::vector<std::string> Moves() {
    std::vector<std::string> out;
    for (const PeerCommand& c : bench->peer.Commands())
      if (c.command == 33) out.push_back(DecodeMoveCommand(c, kRoadFlags));
    return out;
  }
  std::string Boxes() {
    std::string out;
    for (const RecordedBox& b : bench->ui.boxes) out += "box " + b.title + ": " + b.prompt + "\n";
    return out;
  }
  // Every byte the host sent since the window opened, in hex.
  std::string HostBytes() {
    std::istringstream lines(bench->peer.Transcript());
    std::string line, out;
    while (std::getline(lines, line))
      if (line.rfind("H> ", 0) == 0) out += (out.empty() ? "" : " ") + line.substr(3);
    return out;
  }

  QApplication* app = live_window::App();
  std::unique_ptr<LinkBench> bench;
  CycleMoveOutput moveOutput;
  ZarnKeySnapshot keys;
  std::unique_ptr<ZarnMachineThread> machine;
  std::unique_ptr<QMainWindow> main;
  std::unique_ptr<frmZarnHandNeu> window;
  std::unique_ptr<QueuedManualView> view;
  std::unique_ptr<MenuRoad> road;
  int16_t started = -1;
};

TEST_P(ManualRoadTest, TheMenuConnectsOpensTheWindowAndItsButtonMovesTheCarriage) {
  const ManualRoadRow& row = GetParam();
  OpenByTheMenu();
  if (HasFatalFailure()) return;
  EXPECT_EQ(gZarnFeatureFlags, kRoadFlags) << "the generation of the version the controller gave";
  EXPECT_EQ(Preselected(), (std::vector<std::string>{
                               "Handsteuerung", "F 5", "S 5", "Absolut", "WNP 2", "line ''", "Z 30.00",
                               "X 40.00", "Y hidden", "step 0 off", "step 1 off", "step 2 off",
                               "step 3 on"}));

  row.step(*this);
  ASSERT_TRUE(PumpUntil([&] { return Idle(); }, 8000));
  if (row.open) {
    ASSERT_TRUE(PumpUntil([&] { return Label(window->lblXKoord) == row.x && Label(window->lblZKoord) == row.z; },
                          3000))
        << "Z " << Label(window->lblZKoord) << ", X " << Label(window->lblXKoord) << "\n"
        << Boxes() << bench->peer.Transcript();
  } else {
    ASSERT_TRUE(PumpUntil([&] { return !window->isVisible(); }, 8000)) << "the window closes";
  }
  Pump(50);
  EXPECT_TRUE(RoadMovesMatch(row.moves, Moves()))
      << ::testing::PrintToString(Moves()) << "\n" << bench->peer.Transcript();
  EXPECT_EQ(window->isVisible(), row.open);
  EXPECT_EQ(Label(window->lblZKoord), row.z);
  EXPECT_EQ(Label(window->lblXKoord), row.x);
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
  if (row.check) row.check(*this);
}

// The moves worked out by hand. A lathe diameter D lies on machine Z at the
// zero point's Z minus D/2 (hundredths); a step is half a unit. The code
// byte is 3 x (leading axis + 3), the mask the axis bit plus 16 while Z
// moves are on. A feed move at the F shown (5) on Z alone is cut to the Z
// share of 50 %: max(1, 5 x 50 / 100) = 2, over the step 0.5 a rate of 4,
// below the ramp start 40, so it runs without a ramp (mode 3, start = top).
INSTANTIATE_TEST_SUITE_P(
    Rows, ManualRoadTest,
    ::testing::Values(
        // The command line: a target for X typed and "OK" pressed. Diameter
        // 20 is machine Z 3000 - 1000 = 2000, 1000 units (2000 steps) on from
        // 1000; Z stays where it was.
        ManualRoadRow{"TypedTargetForX",
                      [](ManualRoadTest& t) {
                        t.window->cboEingaben->setFocus();
                        t.window->cboEingaben->setEditText("X20");
                        t.window->cmdOKBefehl->click();
                      },
                      {"33 code=15 mask=20 ramp=3 start=4 top=4 directions=0 lead=2000 other1=0 other2=0"},
                      "30.00",
                      "20.00",
                      true,
                      [](ManualRoadTest& t) {
                        // The line is empty again; Enter on it would bring the
                        // block back.
                        EXPECT_EQ(t.window->cboEingaben->currentText().toStdString(), "");
                        EXPECT_EQ(gLastManualBlock, "X20");
                      }},
        // The jog step: "Achsensprung weit" (10.00 mm) chosen, then the jog
        // button towards +Z clicked once: a rapid step, machine X 5000 + 1000
        // = 6000, 2000 steps; the rapid rate 800 / 0.5 capped at 1000 is
        // above the ramp start, so it ramps up from 40 (mode 0) to a top the
        // ramp table allows over half the steps. The diameter stays.
        ManualRoadRow{"WideStepThenJogButton",
                      [](ManualRoadTest& t) {
                        t.window->optStepJump[2]->click();
                        t.window->sscmdZarnRechts->click();
                      },
                      {"33 code=9 mask=17 ramp=0 start=40 top=? directions=0 lead=2000 other1=0 other2=0"},
                      "40.00",
                      "40.00",
                      true},
        // Leaving: a target typed but never sent, then "Handsteuerung  ENDE":
        // nothing moves, the window goes, the carriage stays where it was.
        ManualRoadRow{"TypedThenLeft",
                      [](ManualRoadTest& t) {
                        t.window->cboEingaben->setEditText("X20");
                        t.window->cmdOK->click();
                      },
                      {},
                      "30.00",
                      "40.00",
                      false,
                      [](ManualRoadTest& t) {
                        // ESC stops the controller, CAN leaves manual control;
                        // the block typed never ran.
                        const std::string sent = t.HostBytes();
                        EXPECT_TRUE(sent.size() >= 5 && sent.compare(sent.size() - 5, 5, "1B 18") == 0) << sent;
                        EXPECT_EQ(gManualControlOpen, 0);
                        EXPECT_EQ(gLastManualBlock, "");
                        EXPECT_EQ(t.bench->peer.Position()[2], 2000) << "machine Z still at 1000 units";
                      }}),
    ManualRoadRowName);

}  // namespace
