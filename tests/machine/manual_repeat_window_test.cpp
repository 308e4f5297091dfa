// The end of the run command in the live manual-control window, against the
// controller peer on a pseudo-terminal with the real machine thread and the
// program's own message boxes, which block until the test answers them: the
// repeat question after a good run, its Yes (the controller's stray input
// dropped, the run again from the start check), its No as the default
// button, "/A" asking too and leaving manual control on No, and a run the
// travel check refuses, which ends the command (and "/A" leaves); how a
// spooled run ends decides whether the question comes; and the keys of a
// test-mode run while a record moves: F5 to F8 stop nothing, F9 asks to end
// the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/ports.h"
#include "core/stores/stores.h"
#include "core/ui/qt_ui_services.h"
#include "platform/system_figures.h"
#include "din_fixture.h"
#include "machine/link/link_env.h"
#include "machine/machine_hooks.h"
#include "machine/manual/manual_state.h"
#include "machine/params/params_state.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "box_answerer.h"
#include "manual_window_fixture.h"
#include "move_fixture.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

class RepeatWindowTest : public ManualWindowTest {
 protected:
  void SetUp() override {
    InstallZarnCncEditor(&editor);
    ManualWindowTest::SetUp();
    if (IsSkipped()) return;
    SetUpMoveMachine(PeerFlags());
    PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
    gWorkZeroX = 1000, gWorkZeroY = 1000, gWorkZeroZ = 4000;
    gMainWindowMode = 2;
    ResetSystemFigures();
    SizeRecordStoreBlocks();
    OpenProgramStore();
    OpenDinLabelStores();
    ui = std::make_unique<QtUiServices>(owner.get());
    UiPort().Install(ui.get());
    // A run asks its stop question through the program's own box.
    InstallZarnOperatorQuestion(&question);
  }
  void TearDown() override {
    UiPort().Install(&DefaultTestPorts().ui);
    ManualWindowTest::TearDown();
    InstallZarnOperatorQuestion(nullptr);
    CloseDinLabelStores();
    CloseProgramStore();
    ui.reset();
    InstallZarnCncEditor(nullptr);
    gAutoRunMode = 0;
    gMainWindowMode = 0;
  }
  frmZarnHandNeu::Surroundings Around() override {
    frmZarnHandNeu::Surroundings s;
    s.mainWindowMode = [] { return int16_t{2}; };
    s.cncProgramText = [this] { return program; };
    return s;
  }
  // The run button (Alt+A).
  void PressRun() {
    gProgramOutdated = -1;
    window->show();
    ASSERT_TRUE(window->cmdZarnRun->isEnabled());
    window->cmdZarnRun->click();
  }
  // Waits until every scripted box has been answered and the command is over.
  void WaitForTheEnd(BoxAnswerer& boxes) {
    ASSERT_TRUE(PumpUntil([&] { return boxes.Done() && gManualBusy == 0 && !window->Jobs().CommandPending(); }, 20000))
        << boxes.seen.size() << " boxes seen, busy " << gManualBusy << "\n"
        << bench->peer.Transcript();
    Pump(100);
  }
  // Runs the controller was told to start.
  int Runs() {
    int n = 0;
    for (const PeerCommand& c : bench->peer.Commands()) n += c.command == 245 && c.params == std::vector<uint8_t>{0xFF};
    return n;
  }
  // The bytes of the exchange in order, each with its side ('H' host, 'C'
  // controller), read from the peer's transcript.
  std::vector<std::pair<char, int>> Exchange() {
    std::vector<std::pair<char, int>> out;
    std::istringstream lines(bench->peer.Transcript());
    for (std::string line; std::getline(lines, line);) {
      if (line.size() < 3 || line[1] != '>' || (line[0] != 'H' && line[0] != 'C')) continue;
      std::istringstream hex(line.substr(2));
      for (std::string b; hex >> b;) out.push_back({line[0], std::stoi(b, nullptr, 16)});
    }
    return out;
  }
  bool HostSent(int byte) {
    const auto bytes = Exchange();
    return std::find(bytes.begin(), bytes.end(), std::pair<char, int>{'H', byte}) != bytes.end();
  }
  static std::vector<std::string> Titles(const BoxAnswerer& boxes) {
    std::vector<std::string> t;
    for (const auto& s : boxes.seen) t.push_back(s.title);
    return t;
  }

  std::string program = "G90\nG01 X5 F100\nG01 X9\n";
  RecordingCncEditor editor;
  CoreOperatorQuestion question;
  std::unique_ptr<QtUiServices> ui;
};

// Yes runs the program again from the start check, with what the controller
// sent while the question was open dropped first: the second run's first
// command gets its own echo. Return answers No, the default.
TEST_F(RepeatWindowTest, YesRunsAgainFromTheStartCheckAndReturnAnswersNo) {
  using B = BoxAnswerer;
  BoxAnswerer boxes;
  boxes.Then(B::Click(QMessageBox::Yes));  // start check
  boxes.Then([&](QMessageBox& box) {
    // A byte the controller sends of its own accord while the question waits.
    bench->peer.SendUnasked({PeerFault::kWrongByte, -1, false, {0x41}});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    box.button(QMessageBox::Yes)->click();
  });
  boxes.Then(B::Click(QMessageBox::Yes));  // start check again
  boxes.Then(B::Return());                 // the repeat question: No
  PressRun();
  WaitForTheEnd(boxes);
  EXPECT_EQ(Titles(boxes), (std::vector<std::string>{"Programmlauf", "Wiederholen", "Programmlauf", "Wiederholen"}));
  ASSERT_EQ(boxes.seen.size(), 4u);
  for (size_t i : {size_t{1}, size_t{3}}) {
    EXPECT_EQ(boxes.seen[i].text, "Programm wiederholen?");
    EXPECT_TRUE(boxes.seen[i].noIsDefault);
  }
  // Both runs went to their end: only such a run asks to repeat.
  EXPECT_EQ(Runs(), 2);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(gManualControlOpen, 1);
}

// "/A" answers the start check itself and asks the repeat question as well:
// Yes runs again, No leaves manual control.
TEST_F(RepeatWindowTest, AutoRunAsksToRepeatAndLeavesOnNo) {
  using B = BoxAnswerer;
  BoxAnswerer boxes;
  boxes.Then(B::Click(QMessageBox::Yes));
  boxes.Then(B::Click(QMessageBox::No));
  gAutoRunMode = -1;
  gManualControlOpen = 0;
  gProgramOutdated = -1;
  window->OpenSession();
  WaitForTheEnd(boxes);
  EXPECT_EQ(Titles(boxes), (std::vector<std::string>{"Wiederholen", "Wiederholen"}));
  EXPECT_EQ(Runs(), 2);
  EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }, 3000));
  EXPECT_EQ(gManualControlOpen, 0);
}

// "/A" while the window moves its own focus: the greying and freeing of the
// controls around the run's start (the compile's, and the idle loop's
// reconnection, whose calls reach the window late on a slow machine) takes
// the focus out of the voltage field while the run makes its connection.
// That is no entry of the user's and stops nothing: both runs go and ask.
// The controller answers each command 300 ms late, which holds the run in
// its connection while the focus moves.
TEST_F(RepeatWindowTest, AutoRunGoesOnWhenTheFocusLeavesAFieldDuringItsStart) {
  using B = BoxAnswerer;
  BoxAnswerer boxes;
  boxes.Then(B::Click(QMessageBox::Yes));
  boxes.Then(B::Click(QMessageBox::No));
  gAutoRunMode = -1;
  gManualControlOpen = 0;
  gProgramOutdated = -1;
  PeerConfig c = bench->peer.Config();
  c.finalPauseMs = 300;
  bench->peer.SetConfig(c);
  window->OpenSession();
  // The run's job under way (the idle loop has handed the link over).
  ASSERT_TRUE(PumpUntil([&] { return window->Jobs().CommandPending() && !window->Jobs().IdleRunning(); }, 5000));
  Pump(100);
  window->sidbVoltage[0]->setFocus();
  Pump(50);
  window->cboEingaben->setFocus();
  WaitForTheEnd(boxes);
  EXPECT_EQ(Titles(boxes), (std::vector<std::string>{"Wiederholen", "Wiederholen"}));
  EXPECT_EQ(Runs(), 2);
  EXPECT_TRUE(PumpUntil([&] { return !window->isVisible(); }, 3000));
}

// The run asked for while the window's idle loop still makes its
// connection (a busy machine lets the window's loop begin before the run):
// the loop hands the link over as it ends, and that is no stop, neither of
// the connection under way (an ESC where the controller waits for a
// command's parameters would be read as them) nor of the run. Here the
// controller is slow to echo command 239 of the loop's connection, and the
// run is asked for while the loop waits for that echo: the run goes and asks
// to repeat, and no link error is told.
TEST_F(RepeatWindowTest, ARunAskedForWhileTheIdleLoopConnectsIsNoStopOfEither) {
  using B = BoxAnswerer;
  BoxAnswerer boxes;
  boxes.Then(B::Click(QMessageBox::Yes));  // start check
  boxes.Then(B::Click(QMessageBox::No));   // the repeat question
  bench->peer.Inject({PeerFault::kSilence, 239});
  gManualControlOpen = 0;
  window->OpenSession();
  ASSERT_TRUE(PumpUntil([&] { return HostSent(0xEF); }, 5000)) << bench->peer.Transcript();
  PressRun();
  WaitForTheEnd(boxes);
  EXPECT_EQ(Titles(boxes), (std::vector<std::string>{"Programmlauf", "Wiederholen"})) << bench->peer.Transcript();
  EXPECT_EQ(Runs(), 1) << bench->peer.Transcript();
  // No ESC went where the controller waited for the parameter of 239: the
  // host's next byte after the command is no ESC.
  const std::vector<std::pair<char, int>> bytes = Exchange();
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == std::pair<char, int>{'H', 0xEF}) {
      EXPECT_NE(bytes[i + 1], (std::pair<char, int>{'H', 0x1B})) << bench->peer.Transcript();
    }
  }
  EXPECT_TRUE(window->isVisible());
}

// The user's STOP while the run makes its own connection (here the
// controller is slow to echo command 239 of it): the run ends as stopped,
// before its first move, and that is all: no link error is told, and a run
// that never began asks nothing.
TEST_F(RepeatWindowTest, AStopDuringTheRunsConnectionEndsItAsStopped) {
  using B = BoxAnswerer;
  BoxAnswerer boxes;
  boxes.Then(B::Click(QMessageBox::Yes));  // start check
  gManualControlOpen = 0;
  window->OpenSession();
  // The idle loop's own connection made: the link is up.
  ASSERT_TRUE(PumpUntil([&] { return HostSent(0xEF) && gZarnLinkUp == -1 && gZarnConnected == -1; }, 5000))
      << bench->peer.Transcript();
  const auto commands = [&] {
    const auto bytes = Exchange();
    return std::count(bytes.begin(), bytes.end(), std::pair<char, int>{'H', 0xEF});
  };
  const auto before = commands();
  bench->peer.Inject({PeerFault::kSilence, 239});
  PressRun();
  ASSERT_TRUE(PumpUntil([&] { return commands() > before; }, 5000)) << bench->peer.Transcript();
  window->cmdStop->click();
  WaitForTheEnd(boxes);
  EXPECT_EQ(Titles(boxes), (std::vector<std::string>{"Programmlauf"})) << bench->peer.Transcript();
  EXPECT_EQ(Runs(), 0) << bench->peer.Transcript();
  EXPECT_TRUE(bench->reporter.reported.empty()) << ::testing::PrintToString(bench->reporter.reported);
  EXPECT_TRUE(window->isVisible());
}

// A target beyond the travel: the check's box says where, the command ends
// there (no second start check, no repeat question); "/A" leaves manual
// control after it.
TEST_F(RepeatWindowTest, ARunRefusedForItsTravelEndsTheCommand) {
  using B = BoxAnswerer;
  for (const bool autoRun : {false, true}) {
    SCOPED_TRACE(autoRun ? "/A" : "by hand");
    program = "G90\nG01 X5 F100\nG01 X900\n";  // 900 mm: beyond the travel of 600 mm
    BoxAnswerer boxes;
    if (!autoRun) boxes.Then(B::Click(QMessageBox::Yes));
    boxes.Then(B::Click(QMessageBox::Ok));
    gAutoRunMode = autoRun ? -1 : 0;
    if (autoRun) {
      gManualControlOpen = 0;
      gProgramOutdated = -1;
      window->OpenSession();
    } else {
      PressRun();
    }
    WaitForTheEnd(boxes);
    std::vector<std::string> titles = Titles(boxes);
    EXPECT_EQ(titles.back(), "Programmlauf");
    EXPECT_EQ(titles.size(), autoRun ? 1u : 2u);
    EXPECT_NE(boxes.seen.back().text.find("X-Achse"), std::string::npos) << boxes.seen.back().text;
    EXPECT_EQ(Runs(), 0);
    EXPECT_EQ(window->isVisible(), !autoRun);
  }
}


// A controller with program memory, the run streamed into it: a run that
// reaches its end, one the user stops (the STOP button) and one the
// controller ends with its emergency switch all ask "Programm wiederholen?",
// whether the stop comes while the run still writes the stream or once the
// whole stream is in the controller and only runs there, and so does one
// left from the manual control its M05 block gave; a stop of the program's
// exit (manual control's STOP while the program leaves), a controller error
// reported from the stream and a lost link ask nothing.
class SpooledRunEndTest : public RepeatWindowTest {
 protected:
  int32_t PeerFlags() const override { return 0x0117 | 0x400; }
};

TEST_F(SpooledRunEndTest, TheRepeatQuestionComesAfterTheEndAndTheUsersStopOnly) {
  using B = BoxAnswerer;
  enum class End { kEnd, kUserStop, kExitStop, kEmergencySwitch, kControllerError, kM05PauseLeft, kCablePulled };
  struct Row {
    const char* what;
    End end;
    bool writing;  // the stop while the run still writes the stream, else once all of it is in the controller
    bool asks;
  };
  const Row rows[] = {
      {"to its end", End::kEnd, false, true},
      {"the user's STOP while the stream is written", End::kUserStop, true, true},
      {"the user's STOP once the stream is in", End::kUserStop, false, true},
      {"the exit's STOP while the stream is written", End::kExitStop, true, false},
      {"the exit's STOP once the stream is in", End::kExitStop, false, false},
      {"the emergency switch while the stream is written", End::kEmergencySwitch, true, true},
      {"a controller error while the stream is written", End::kControllerError, true, false},
      // Left with Esc from the manual control an M05 block gave it.
      {"an M05 pause left", End::kM05PauseLeft, false, true},
      // Last: the link is gone after it.
      {"the cable pulled while the stream is written", End::kCablePulled, true, false},
  };
  // A long program is still being written while the controller runs its
  // start: its memory holds 4095 bytes, and the run starts it once that
  // much is in (StartSpoolSize 15). A short one is in the memory whole
  // before anything moves.
  std::string longProgram = "G90\n";
  for (int i = 0; i < 600; ++i) longProgram += i % 2 ? "G01 X5 F100\n" : "G01 X9 F100\n";
  const std::string shortProgram = "G90\nG01 X5 F100\nG01 X40\nG01 X5\n";
  const std::string pausingProgram = "G90\nG01 X5 F100\nM05\nG01 X9\n";
  gSpoolerOn = -1;
  gSpoolRamSetting = 15;
  PeerConfig c = bench->peer.Config();
  c.spoolMemory = 4095;
  c.spoolLineRate = 2880;
  c.feedTimeScale = 0.05;
  bench->peer.SetConfig(c);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    program = r.end == End::kM05PauseLeft ? pausingProgram : r.writing ? longProgram : shortProgram;
    if (r.end == End::kEmergencySwitch) bench->peer.InjectSpool({SpoolFault::kEmergencyStop, 20, 2});
    if (r.end == End::kControllerError) bench->peer.InjectSpool({SpoolFault::kErrorReport, 20, 2});
    if (r.end == End::kCablePulled) bench->peer.InjectSpool({SpoolFault::kUnplug, 2000, 2});
    bench->peer.ClearLogs();
    const std::array<int32_t, 5> start = bench->peer.Position();
    BoxAnswerer boxes;
    boxes.Then(B::Click(QMessageBox::Yes));  // start check
    if (r.asks) boxes.Then(B::Click(QMessageBox::No));
    PressRun();
    if (r.end == End::kUserStop || r.end == End::kExitStop) {
      ASSERT_TRUE(PumpUntil([&] { return bench->peer.Position() != start; }, 20000))
          << "the axes never moved\n" << ::testing::PrintToString(bench->peer.SpoolLog());
      // Which half of the run the stop meets: the stream's end mark in the
      // controller or not yet.
      bool endIn = false;
      for (const std::string& line : bench->peer.SpoolLog()) endIn = endIn || line.rfind("block 0:", 0) == 0;
      ASSERT_EQ(endIn, !r.writing) << ::testing::PrintToString(bench->peer.SpoolLog());
      // The program's exit stops manual control's function by its STOP, the
      // program marked as leaving.
      if (r.end == End::kExitStop) gZarnLeaving = true;
      window->cmdStop_Click();
    }
    if (r.end == End::kM05PauseLeft) {
      ASSERT_TRUE(PumpUntil([] { return gProgramPaused != 0; }, 20000)) << "the run did not stop at M05";
      Key(QEvent::KeyPress, Qt::Key_Escape);
      Key(QEvent::KeyRelease, Qt::Key_Escape);
    }
    // Over: the start check answered, no job, no command, no box open.
    auto over = [&] {
      return !boxes.seen.empty() && gManualBusy == 0 && !window->Jobs().CommandPending() &&
             QApplication::activeModalWidget() == nullptr;
    };
    ASSERT_TRUE(PumpUntil(over, 30000)) << boxes.seen.size() << " boxes seen, busy " << gManualBusy;
    Pump(300);
    ASSERT_TRUE(over());
    std::vector<std::string> expected{"Programmlauf"};
    if (r.asks) expected.push_back("Wiederholen");
    EXPECT_EQ(Titles(boxes), expected) << "errors reported " << ::testing::PrintToString(bench->reporter.reported);
    // The row's end is the one it names.
    EXPECT_EQ(bench->reporter.reported.empty(), r.end != End::kControllerError && r.end != End::kCablePulled);
    EXPECT_EQ(bench->alert.captions.size(), r.end == End::kEmergencySwitch ? 1u : 0u);
    bench->reporter.reported.clear();
    bench->alert.captions.clear();
    gZarnLeaving = false;
    TakeZarnStopRequest();
    gZarnAbortRequested = 0;
    gZarnUserInterrupt = 0;
    if (r.end == End::kCablePulled) break;
    // The next row starts where the controller stands, in manual control.
    ASSERT_TRUE(PumpUntil([&] { return Idle() && window->Jobs().IdleRunning(); }, 10000));
  }
}

// A run in test mode, started as the user starts it (the machine parameters'
// test mode on, Alt+A, Yes to the start check): it stops before every
// record until a run-mode key answers; F5 ("mit Ausführen") runs the record.
// While that record moves, F5 to F8 stop nothing: the run goes on to its next
// stop before a record. F9, beside them, is an ordinary key there: it asks
// the run to stop, "Programm abbrechen ?" under "Nothalt" follows, and Yes
// ends the run before its last move.
TEST_F(RepeatWindowTest, InATestModeRunF9StopsTheMovingRunAndF5ToF8DoNot) {
  using B = BoxAnswerer;
  struct Row {
    int key;
    bool stops;
  };
  const Row rows[] = {{Qt::Key_F5, false}, {Qt::Key_F6, false}, {Qt::Key_F7, false},
                      {Qt::Key_F8, false}, {Qt::Key_F9, true}};
  PeerConfig c = bench->peer.Config();
  c.motionMs = 1500;
  bench->peer.SetConfig(c);
  struct TestModeOff {
    ~TestModeOff() { gTestMode = 0; }
  } testModeOff;
  gTestMode = -1;
  int32_t endX = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE("F" + std::to_string(r.key - Qt::Key_F1 + 1));
    PlaceMachine(bench->peer, {10000, 10000, 2000, 0, 0});
    BoxAnswerer boxes;
    boxes.Then(B::Click(QMessageBox::Yes));  // start check
    if (r.stops)
      boxes.Then(B::Click(QMessageBox::Yes));  // "Programm abbrechen ?": the run ends, asking nothing more
    else
      boxes.Then(B::Click(QMessageBox::No));  // the repeat question after a run to its end
    gProgramOutdated = -1;
    window->show();
    Key(QEvent::KeyPress, Qt::Key_A, false, Qt::AltModifier);
    Key(QEvent::KeyRelease, Qt::Key_A, false, Qt::AltModifier);
    // F5 at every stop before a record until a record moves.
    ASSERT_TRUE(PumpUntil(
        [&] {
          if (bench->peer.MotionRunning()) return true;
          if (gWaitingForRunModeKey != 0) {
            Key(QEvent::KeyPress, Qt::Key_F5);
            Key(QEvent::KeyRelease, Qt::Key_F5);
            Pump(20);
          }
          return false;
        },
        15000))
        << "no record moved; boxes seen " << boxes.seen.size();
    Key(QEvent::KeyPress, r.key);
    Key(QEvent::KeyRelease, r.key);
    if (!r.stops) {
      // The move ends and the run stops before its next record, asking nothing.
      ASSERT_TRUE(PumpUntil([&] { return !bench->peer.MotionRunning() && gWaitingForRunModeKey != 0; }, 10000));
      EXPECT_EQ(Titles(boxes), std::vector<std::string>{"Programmlauf"});
      // F8 ("Lauf") runs the rest.
      Key(QEvent::KeyPress, Qt::Key_F8);
      Key(QEvent::KeyRelease, Qt::Key_F8);
    }
    WaitForTheEnd(boxes);
    if (HasFatalFailure()) return;
    if (r.stops) {
      EXPECT_EQ(Titles(boxes), (std::vector<std::string>{"Programmlauf", "Nothalt"}));
      ASSERT_EQ(boxes.seen.size(), 2u);
      EXPECT_EQ(boxes.seen[1].text, "Programm abbrechen ?");
    } else {
      EXPECT_EQ(Titles(boxes), (std::vector<std::string>{"Programmlauf", "Wiederholen"}));
    }
    // Where the runs to their end leave X, the stopped run did not get to.
    if (!r.stops) {
      if (endX == 0) endX = gZarnMachinePos[0];
      EXPECT_EQ(gZarnMachinePos[0], endX);
    } else {
      EXPECT_NE(gZarnMachinePos[0], endX);
    }
    EXPECT_EQ(Runs(), 1);
    bench->peer.ClearLogs();
  }
}

}  // namespace
