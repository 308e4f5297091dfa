// A feed below the newest generation's slowest speed level, where the user
// meets it: manual control opened on a lathe of 400 steps a millimetre and
// a speed factor of 80 %, connected over the pseudo-terminal to the
// controller peer (the generation read from its version, the level table
// uploaded to it), a move at F2 typed into the command line or a program
// started with the run button, the program's own message boxes, which block
// until the test answers them. Before the first motion byte one question
// names the place, the feed and the speed the controller runs it at; Return
// answers No and nothing moves; Yes runs it as before, and "Vorschub" shows
// what the axis runs. The older generation asks nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "box_answerer.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/ports.h"
#include "core/stores/stores.h"
#include "core/ui/qt_ui_services.h"
#include "din_fixture.h"
#include "live_manual_window.h"
#include "machine/job_kinds.h"
#include "machine/link/function_state.h"
#include "machine/machine_hooks.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/open_manual.h"
#include "machine/run/din_state.h"
#include "machine/settings_names.h"
#include "machine/ui/qt_window_thread.h"
#include "machine/state.h"
#include "move_fixture.h"
#include "platform/system_figures.h"
#include "feed_floor_lathe.h"
#include "run_fixture.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace feed_floor_window_test {
namespace {

using live_window::Pump;
using live_window::PumpUntil;

// The generations the simulator plays: its default, the newest, and the one
// of "--standard".
struct Generation {
  const char* name;
  uint8_t versionA, versionB;
  int32_t flags;
};
constexpr Generation kNewest{"newest", 5, 17, 0x3E83};
constexpr Generation kStandard{"standard", 2, 10, 0x0E17};

// How the user starts the motion: the kinds of machine job that move at a
// programmed feed. The others carry none (the connection, the reference
// run's speeds, a jog's keys, the tool-length probe, the drilling mode's
// joystick, the wizard's homing) and are not asked about.
struct Start {
  ZarnJobKind kind;
  // The window's mode: 1 a drawing's linked list, 2 the CNC editor's
  // program (0 for a typed block).
  int16_t mode;
  bool spooled;
};
constexpr Start kStarts[] = {
    {ZarnJobKind::kTypedMove, 0, false},
    {ZarnJobKind::kDirectRun, 1, false},
    {ZarnJobKind::kSpooledRun, 1, true},
    {ZarnJobKind::kEditorProgram, 2, false},
};
constexpr ZarnJobKind kWithoutProgrammedFeed[] = {ZarnJobKind::kConnection, ZarnJobKind::kReferenceRun,
                                                  ZarnJobKind::kJog,        ZarnJobKind::kToolLength,
                                                  ZarnJobKind::kDrilling,   ZarnJobKind::kWizardHoming};

constexpr bool EveryJobKindDecided() {
  for (const ZarnJobKindRow& row : kZarnJobKinds) {
    int seen = 0;
    for (const Start& s : kStarts) seen += s.kind == row.kind;
    for (ZarnJobKind k : kWithoutProgrammedFeed) seen += k == row.kind;
    if (seen != 1) return false;
  }
  return true;
}
static_assert(EveryJobKindDecided(), "a kind of machine job needs a row here, or its place among those without feed");

const char* KindName(ZarnJobKind kind) {
  for (const ZarnJobKindRow& row : kZarnJobKinds)
    if (row.kind == kind) return row.name;
  return "?";
}

// The lathe's Z is machine X: a move of Z from 20.00 to 5.00 on the zero
// point's Z, at F2 (the window's unit: a tenth of a millimetre a second).
constexpr const char* kTypedBlock = "G01 Z5 F2";
constexpr const char* kEditorProgram = "G01 Z5 F2\r\n";
const std::vector<std::string> kLinkedList = {"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=2", "99 line=3"};

// The linker of the drawing: the list as it would write it.
class ListLinker final : public LinkerHooks {
 public:
  void LinkDrawingToProgram(int16_t& error) override { Link(error); }
  void LinkLatheDrawingToProgram(int16_t& error) override { Link(error); }

 private:
  void Link(int16_t& error) {
    RunBench::WriteRecordsTo(kLinkedList);
    gProgramFromDinText = 0;
    error = 0;
  }
};

// The peer's commands that move an axis or start a stream: the straight
// moves (33, with U 65, with C 67; the oldest's fast 32 and 64), the arc
// 34, the coupled 72 and 76, the backlash 209, the stream's starts 233 and
// 239.
bool IsMotion(uint8_t command) {
  for (int c : {32, 33, 34, 64, 65, 67, 72, 76, 209, 233, 239})
    if (command == c) return true;
  return false;
}

class FeedFloorWindowTest : public LiveManualWindowTest, public ::testing::WithParamInterface<Start> {
 protected:
  void SetUp() override {
    InstallZarnCncEditor(&editor);
    LiveManualWindowTest::SetUp();
    if (IsSkipped()) return;
    ResetSystemFigures();
    SizeRecordStoreBlocks();
    OpenProgramStore();
    OpenDinLabelStores();
    ui = std::make_unique<QtUiServices>(owner.get());
    UiPort().Install(ui.get());
    InstallZarnOperatorQuestion(&question);
    // The program's window thread: a question given up closes its box.
    InstallZarnWindowThread(&windowThread);
    // The program's own move output: the typed moves reach the controller.
    InstallZarnMoveOutput(&moveOutput);
    linkerPort = std::make_unique<ScopedPort<LinkerHooks>>(LinkerHooksPort(), &linker);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      // The window's jobs end before the bench's own move recorder is back.
      window->StopIdleLoop();
      machine->RequestStop();
      machine->WaitUntilIdle(3000);
      InstallZarnMoveOutput(&bench->moves);
      LiveManualWindowTest::TearDown();
      unsetenv("ZARN_SERIAL_DEVICE");
    }
    linkerPort.reset();
    InstallZarnOperatorQuestion(nullptr);
    UiPort().Install(&DefaultTestPorts().ui);
    CloseDinLabelStores();
    CloseProgramStore();
    ui.reset();
    InstallZarnCncEditor(nullptr);
    gMachineIsLathe = 0;
    gLatheMode = 0;
    gSpoolerOn = 0;
    gMainWindowMode = 0;
    gDrawingModified = 0;
  }
  bool OwnedByMainWindow() const override { return true; }
  frmZarnHandNeu::Surroundings Around() override {
    frmZarnHandNeu::Surroundings s;
    s.mainWindowMode = [this] { return mode; };
    s.cncProgramText = [] { return std::string(kEditorProgram); };
    return s;
  }

  // The lathe of a first start, and manual control opened as the menu's
  // entry opens it: the controller unknown until the connection, which
  // reads its version and uploads the level table.
  void OpenOn(const Generation& g) {
    PeerConfig c = bench->peer.Config();
    c.versionA = g.versionA;
    c.versionB = g.versionB;
    c.flags = g.flags;
    bench->peer.SetConfig(c);
    UseFeedFloorLathe();
    gLatheMode = -1;
    gZarnFeed = 5;
    gZarnWithZAxis = -1;
    // The carriage at Z 20.00 from the zero point, diameter 20.00.
    PlaceMachine(bench->peer, {12000, 0, 3000, 0, 0});
    gSerialPort = 1;
    setenv("ZARN_SERIAL_DEVICE", bench->pty->SlavePath().c_str(), 1);
    gZarnFeatureFlags = 0;
    gZarnConnected = 0;
    gZarnManualActive = 0;
    gZarnLinkUp = 0;
    frmZarnHandNeu* w = window.get();
    ASSERT_EQ(StartManualControl(*machine, [w] { w->OpenSession(); }), 0);
    ASSERT_TRUE(PumpUntil([&] { return window->isVisible() && window->Jobs().IdleRunning(); }))
        << bench->peer.Transcript();
    ASSERT_TRUE(PumpUntil([] { return gZarnLinkUp == -1 && gZarnManualActive == -1; })) << bench->peer.Transcript();
    ASSERT_EQ(gZarnFeatureFlags, g.flags);
    Pump(30);
    bench->peer.ClearLogs();
  }

  // The start as the user makes it: the block typed and OK pressed, or the
  // run button, the drawing or the editor's program (spooled with the
  // spooler on).
  void StartMotion(const Start& s) {
    mode = s.mode == 0 ? 2 : s.mode;
    gSpoolerOn = s.spooled ? -1 : 0;
    if (s.kind == ZarnJobKind::kTypedMove) {
      window->cboEingaben->setFocus();
      window->cboEingaben->setEditText(kTypedBlock);
      window->cmdOKBefehl->click();
      return;
    }
    gProgramOutdated = -1;
    ASSERT_TRUE(window->cmdZarnRun->isEnabled());
    window->cmdZarnRun->click();
  }
  void WaitForTheEnd(BoxAnswerer& boxes) {
    ASSERT_TRUE(PumpUntil([&] { return boxes.Done() && gManualBusy == 0 && !window->Jobs().CommandPending(); }, 20000))
        << boxes.seen.size() << " boxes seen, busy " << gManualBusy << "\n"
        << bench->peer.Transcript();
    Pump(100);
  }
  std::vector<uint8_t> MotionCommands() {
    std::vector<uint8_t> out;
    for (const PeerCommand& c : bench->peer.Commands())
      if (IsMotion(c.command)) out.push_back(c.command);
    return out;
  }
  static std::string Label(QLabel* l) { return l->text().toStdString(); }

  int16_t mode = 2;
  RecordingCncEditor editor;
  CoreOperatorQuestion question;
  QtZarnWindowThread windowThread;
  CycleMoveOutput moveOutput;
  ListLinker linker;
  std::unique_ptr<ScopedPort<LinkerHooks>> linkerPort;
  std::unique_ptr<QtUiServices> ui;
};

// The runs ask their start check first ("mit Z-Achse"), and a run that went
// to its end asks whether to repeat it.
void RunBoxesBefore(const Start& s, BoxAnswerer& boxes) {
  if (s.kind != ZarnJobKind::kTypedMove) boxes.Then(BoxAnswerer::Click(QMessageBox::Yes));
}
void RunBoxesAfter(const Start& s, BoxAnswerer& boxes) {
  if (s.kind != ZarnJobKind::kTypedMove) boxes.Then(BoxAnswerer::Click(QMessageBox::No));
}

// The place the question names, as the user knows it.
std::string PlaceOf(const Start& s) {
  switch (s.mode) {
    case 0: return std::string("Satz „") + kTypedBlock + "“";
    case 1: return "Technologie 2, Satz 2 der Programmliste";
    default: return "Zeile 1 des DIN-Programms";
  }
}

TEST_P(FeedFloorWindowTest, TheNewestGenerationAsksBeforeTheFirstMotionByteAndReturnMovesNothing) {
  const Start& s = GetParam();
  OpenOn(kNewest);
  if (HasFatalFailure()) return;
  const std::array<int32_t, 5> before = bench->peer.Position();
  const std::string shownBefore = Label(window->lblRealFeed);

  BoxAnswerer boxes;
  RunBoxesBefore(s, boxes);
  boxes.Then(BoxAnswerer::Return());
  StartMotion(s);
  WaitForTheEnd(boxes);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(boxes.seen.empty());
  const BoxAnswerer::Seen& asked = boxes.seen.back();
  // F2 at 80 % asks the lead axis for 40 steps a second (its path 0.16 mm/s
  // before the rounding); the slowest level of 80,000 steps a second's
  // quarter sine in 512 samples whose divider fits 16 bits is 490 (its
  // divider 48,702): 1.225 mm/s on 400 steps a mm.
  EXPECT_EQ(asked.text.rfind("Die Steuerung fährt keine Achse langsamer als mit ihrer langsamsten "
                             "Geschwindigkeitsstufe. Diese Vorschübe liegen darunter und laufen deshalb schneller "
                             "als programmiert (Geschwindigkeitsfaktoren unter Parameter > Maschine: „Alle Achsen“ 80 %):\n" +
                                 PlaceOf(s) +
                                 ": F 2 (0.2 mm/s, mit „Alle Achsen“ 0.16 mm/s) läuft mit 1.23 mm/s\n\n",
                             0),
            0u)
      << asked.text;
  EXPECT_TRUE(asked.noIsDefault) << "Enter must not start the machine";
  EXPECT_EQ(boxes.seen.size(), s.kind == ZarnJobKind::kTypedMove ? 1u : 2u) << "nothing more is said";
  EXPECT_TRUE(MotionCommands().empty()) << bench->peer.Transcript();
  EXPECT_EQ(bench->peer.Position(), before);
  EXPECT_EQ(Label(window->lblRealFeed), shownBefore);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

TEST_P(FeedFloorWindowTest, YesRunsItAtTheSlowestLevelAndTheWindowShowsThatSpeed) {
  const Start& s = GetParam();
  OpenOn(kNewest);
  if (HasFatalFailure()) return;
  BoxAnswerer boxes;
  RunBoxesBefore(s, boxes);
  boxes.Then([&](QMessageBox& box) {
    // A byte the controller sends of its own accord while the question
    // stands: the first command after it still gets its own echo.
    bench->peer.SendUnasked({PeerFault::kWrongByte, -1, false, {0x41}});
    PumpUntil([] { return false; }, 150);
    box.button(QMessageBox::Yes)->click();
  });
  RunBoxesAfter(s, boxes);
  StartMotion(s);
  WaitForTheEnd(boxes);
  if (HasFatalFailure()) return;
  // The lathe's Z from 20.00 to 5.00: machine X 1500 hundredths down, 6000
  // steps, at the rate of the level the controller was sent.
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Position()[0] == 12000 * 4 - 6000; }, 5000))
      << bench->peer.Transcript();
  const std::vector<PeerMotionRate> rates = bench->peer.MotionRates();
  ASSERT_FALSE(rates.empty()) << bench->peer.Transcript();
  EXPECT_EQ(rates.back().lead, 6000);
  // 47,923,200 / (2 x 48,702) steps a second: 1.23 mm/s.
  EXPECT_NEAR(rates.back().stepsPerSecond, 492.0, 0.05);
  // The manual window's Vorschub while it ran (a typed block sets it back
  // to 0 at its end, a run keeps it).
  if (s.kind != ZarnJobKind::kTypedMove) {
    EXPECT_EQ(Label(window->lblRealFeed), "1.2");
  }
  EXPECT_TRUE(bench->Violations().empty()) << ::testing::PrintToString(bench->Violations());
}

// The older generation runs every feed as asked: nothing is said, and the
// move goes at the rate it was given (F2 at 80 %: 1 unit, 4 steps per
// tenth of a second).
TEST_P(FeedFloorWindowTest, TheOlderGenerationAsksNothing) {
  const Start& s = GetParam();
  OpenOn(kStandard);
  if (HasFatalFailure()) return;
  BoxAnswerer boxes;
  RunBoxesBefore(s, boxes);
  RunBoxesAfter(s, boxes);
  StartMotion(s);
  WaitForTheEnd(boxes);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return bench->peer.Position()[0] == 12000 * 4 - 6000; }, 5000))
      << bench->peer.Transcript();
  const std::vector<PeerMotionRate> rates = bench->peer.MotionRates();
  ASSERT_FALSE(rates.empty());
  EXPECT_EQ(rates.back().stepsPerSecond, 40.0);
  if (s.kind != ZarnJobKind::kTypedMove) {
    EXPECT_EQ(Label(window->lblRealFeed), "0.1");
  }
}

// The program left while the question stands (the exit's first step sets
// gZarnLeaving and stops the job): the question closes as answered no,
// nothing moves, and the job ends.
TEST_P(FeedFloorWindowTest, LeavingTheProgramWhileTheQuestionStandsMovesNothing) {
  const Start& s = GetParam();
  OpenOn(kNewest);
  if (HasFatalFailure()) return;
  bool closedByTheProgram = false;
  BoxAnswerer boxes;
  RunBoxesBefore(s, boxes);
  boxes.Then([&](QMessageBox& box) {
    gZarnLeaving = true;
    machine->RequestStop();
    closedByTheProgram = PumpUntil([&] { return !box.isVisible(); }, 5000);
  });
  StartMotion(s);
  WaitForTheEnd(boxes);
  gZarnLeaving = false;
  if (HasFatalFailure()) return;
  EXPECT_TRUE(closedByTheProgram) << "the question stayed open";
  EXPECT_TRUE(MotionCommands().empty()) << bench->peer.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Starts, FeedFloorWindowTest, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& info) {
                           std::string name = KindName(info.param.kind);
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace feed_floor_window_test
