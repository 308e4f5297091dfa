// Leaving the program while the machine moves, as a user does it: the real
// program on this X server against the controller simulator, the user a
// second X client (XTest keys, and the window manager's close request). A
// typed move, program runs (the drawing's program run directly and spooled,
// the CNC editor's DIN program, a spooled run before its motion), a
// reference run and a held jog are running, or a box of a run or of the main
// window is open, when the program is left through Datei > Ende, the
// title-bar close button or one of the quit signals; the simulator's axes
// must stand still within a second, manual control must be left before the
// main window goes, the program must end with 0, nothing of it may report a
// fault or a Qt thread warning on its way out (run it with ZARN_TEST_PROGRAM
// naming the sanitizer build's program too), and its lock and socket must be
// gone. ZARN_EXIT_MATRIX=1 runs every run mode with every way out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "machine/job_kinds.h"
#include "platform/commandbar/command_bar_model.h"
#include "program_exit_x11.h"
#include "program_x11_user.h"
#include "sim/sim_boxes.h"
#include "support/test_folders.h"
#include "ui/bar_layout_file.h"
#include "ui/main_bars.h"
#include "support/build_paths.h"
#include "ui/menu_bar.h"

namespace program_exit_x11 {

enum class Motion {
  kTypedMove,
  kSpooledRun,  // the editor's program spooled, left before its motion
  kReferenceRun,
  kHeldJog,
  kDirectRun,        // the drawing's program run directly, in motion
  kDirectRunStopBox, // the same stopped, "Nothalt / Programm abbrechen ?" open
  kSpooledDrawing,   // the drawing's program spooled, in motion
  kEditorProgram,    // the CNC editor's DIN program run directly, in motion
  kDxfQuestion,      // the main window's box: the DXF import's "Art der Layerzuordnung"
  kHungController,   // a typed move whose controller hangs (SIGSTOP)
  kToolLength,       // the tool-length measurement at the taught point (F12)
  kUploads,          // the connection's uploads of the machine parameters
  kDrilling,         // the drilling mode's typed move ("Bohrbetrieb…" put on the Maschine menu, then X and Return)
  kWizardHoming,     // the commissioning wizard's homing test (Parameter > Inbetriebnahme-Wizard, Next to it)
  kSpooledEditorInMotion,  // the editor's program spooled, left once the axes move
};
enum class Leave {
  kMenu,
  kTitleBar,
  kSigterm,
  kSigint,
  kSighup,
  kSigtermTwice,     // SIGTERM, its save question left standing 10 s, SIGTERM again (the editor's program,
                     // where the run has one, changed by a typed key first, so that the question comes)
  kStopAnsweredNo,   // the manual window's STOP, "Programm abbrechen ?" answered Nein, Datei > Ende
  kJobWindowClosed,  // the job's own window closed by its title bar, then Datei > Ende
  kErrorBox,         // the job's error box standing (the controller's keep-alive crossing its end), SIGTERM
  kLogout,           // SIGTERM, and SIGKILL 3 s into the save question, as a desktop's logout does (the
                     // editor's program changed by a typed key first, so that the question comes)
};

// The job kind each case starts; the DXF box is the main window's, no job.
std::optional<ZarnJobKind> KindOf(Motion m) {
  switch (m) {
    case Motion::kTypedMove:
    case Motion::kHungController: return ZarnJobKind::kTypedMove;
    case Motion::kSpooledRun: return ZarnJobKind::kSpooledRun;
    case Motion::kReferenceRun: return ZarnJobKind::kReferenceRun;
    case Motion::kHeldJog: return ZarnJobKind::kJog;
    case Motion::kDirectRun:
    case Motion::kDirectRunStopBox: return ZarnJobKind::kDirectRun;
    case Motion::kSpooledDrawing: return ZarnJobKind::kSpooledRun;
    case Motion::kEditorProgram: return ZarnJobKind::kEditorProgram;
    case Motion::kDxfQuestion: return std::nullopt;
    case Motion::kToolLength: return ZarnJobKind::kToolLength;
    case Motion::kUploads: return ZarnJobKind::kConnection;
    case Motion::kDrilling: return ZarnJobKind::kDrilling;
    case Motion::kWizardHoming: return ZarnJobKind::kWizardHoming;
    case Motion::kSpooledEditorInMotion: return ZarnJobKind::kSpooledRun;
  }
  return std::nullopt;
}

const char* Name(Motion m) {
  switch (m) {
    case Motion::kTypedMove: return "typed move G01 X60 F30";
    case Motion::kSpooledRun: return "spooled run, before motion";
    case Motion::kReferenceRun: return "reference run (Pos1)";
    case Motion::kHeldJog: return "held jog (right arrow)";
    case Motion::kDirectRun: return "direct run in motion";
    case Motion::kDirectRunStopBox: return "direct run, Nothalt box";
    case Motion::kSpooledDrawing: return "spooled run in motion";
    case Motion::kEditorProgram: return "DIN program of the editor";
    case Motion::kDxfQuestion: return "DXF import's box";
    case Motion::kHungController: return "typed move, hung controller";
    case Motion::kToolLength: return "tool-length measurement";
    case Motion::kUploads: return "parameter upload";
    case Motion::kDrilling: return "drilling mode's typed move";
    case Motion::kWizardHoming: return "wizard's homing test";
    case Motion::kSpooledEditorInMotion: return "spooled editor run, moving";
  }
  return "";
}
const char* Name(Leave l) {
  switch (l) {
    case Leave::kMenu: return "Datei > Ende";
    case Leave::kTitleBar: return "title-bar close";
    case Leave::kSigterm: return "SIGTERM";
    case Leave::kSigint: return "SIGINT";
    case Leave::kSighup: return "SIGHUP";
    case Leave::kSigtermTwice: return "SIGTERM, 10 s, SIGTERM";
    case Leave::kStopAnsweredNo: return "STOP, Nein, Ende";
    case Leave::kJobWindowClosed: return "job window closed";
    case Leave::kErrorBox: return "error box, SIGTERM";
    case Leave::kLogout: return "SIGTERM, SIGKILL 3 s on";
  }
  return "";
}

// The case's program is the CNC editor's (given on the command line).
bool RunsTheEditorsProgram(Motion m) {
  return m == Motion::kEditorProgram || m == Motion::kSpooledRun || m == Motion::kSpooledEditorInMotion;
}

// The title of the window the job runs in, which the case closes.
const char* JobWindow(Motion m) {
  switch (m) {
    case Motion::kDrilling: return "Handsteuerung BOHREN";
    case Motion::kWizardHoming: return "talvo Wizard";
    default: return "Handsteuerung";
  }
}

// The spooled run of the editor's program moves the controller (its first
// block runs at the slowest level for minutes, and the simulator moves along
// a spooled block as it runs): its row fails when no motion comes.
constexpr bool kSpooledEditorRunMoves = true;

// The title of the modal box the case leaves with open, or nullptr.
const char* OpenBox(Motion m) {
  switch (m) {
    case Motion::kDirectRunStopBox: return "Nothalt";
    case Motion::kDxfQuestion: return "Art der Layerzuordnung";
    default: return nullptr;
  }
}

struct ExitCase {
  Motion motion;
  Leave leave;
};

std::string CaseName(const ::testing::TestParamInfo<ExitCase>& info) {
  std::string name = std::string(Name(info.param.motion)) + "_" + Name(info.param.leave);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class ProgramExitX11Test : public ProgramX11Test, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ProgramExitX11Test, TheMachineStandsStillAndTheProgramEndsCleanly) {
  const ExitCase c = GetParam();
  // Far from the reference switches, so that each motion lasts.
  // The simulator's own pace (ZARN_SIM_SCALE changes it).
  const char* scale = std::getenv("ZARN_SIM_SCALE");
  std::vector<std::string> simOptions{"--time-scale", scale ? scale : "1"};
  // The controller's keep-alive crosses the ESC at the end of the next
  // move: the run's box names it, and the controller answers on.
  if (c.leave == Leave::kErrorBox) simOptions.insert(simOptions.end(), {"--fault", "keep-alive-crossing@end"});
  Simulator sim(simOptions);
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  const std::string settingsFile = folders.root() + "/common/zarn/zarn75/FENTRO_Zudida.ini";
  std::vector<std::string> args;
  const std::string drawing = std::string(TestBuiltProgramDir()) + "/Beispiele/Beispiel Drehteil.cad";
  const bool spooled = c.motion == Motion::kSpooledRun || c.motion == Motion::kSpooledDrawing ||
                       c.motion == Motion::kSpooledEditorInMotion;
  // The program through the controller's program memory (the spooler on),
  // or sent record by record (off, as the first start has it).
  std::string settings;
  if (spooled) settings += "[Miscellaneous]\r\nSpooler= -1\r\n";
  // The length sensor mounted (the table's ninth field) and a point taught
  // over it, in machine hundredths.
  if (c.motion == Motion::kToolLength)
    settings += "[Coordinates]\r\nTableSize=False 7 0 21000 23000 7000 1200 1048575 -1 0 0 0\r\n"
                "ToolLength= 15000 15000 -500 0\r\n";
  if (!settings.empty()) folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", settings);
  switch (c.motion) {
    case Motion::kSpooledRun:
    case Motion::kSpooledEditorInMotion:
    case Motion::kEditorProgram:
      // The program in the CNC editor.
      args.push_back(folders.WriteFile("Lauf.znc", "G01 X20 Z-3 F10\r\nG01 X30 Z-40 F2\r\nG00 X0\r\n"));
      break;
    case Motion::kDirectRun:
    case Motion::kDirectRunStopBox:
    case Motion::kSpooledDrawing:
      args.push_back(folders.WriteFile("Drehteil.cad", ReadWholeFile(drawing)));
      break;
    case Motion::kDxfQuestion:
      args.push_back(folders.WriteFile(
          "Drehkontur.dxf", ReadWholeFile(std::string(TestBuiltProgramDir()) + "/Beispiele/Dxf_Hpgl/Beispiel Drehkontur.dxf")));
      break;
    case Motion::kDrilling: {
      const std::string layout = folders.root() + "/Bohren.tlc";
      WriteDrillingBarLayout(layout);
      if (HasFatalFailure()) return;
      args.push_back("/MEN:" + layout);
      break;
    }
    default: break;
  }
  StartProgram(device, args);
  // The exit asks to save only a changed program: the cases that wait for
  // the question change it.
  const bool editorChanged =
      (c.leave == Leave::kLogout || c.leave == Leave::kSigtermTwice) && RunsTheEditorsProgram(c.motion);
  if (editorChanged) {
    // A typed key changes the editor's program: the exit asks to save it.
    xcb_window_t main = 0;
    ASSERT_TRUE(WaitFor([&] { return (main = MainWindow()) != 0; }, 20000)) << "no main window";
    SleepMs(500);
    user.Focus(main);
    user.Type(" ");
    SleepMs(300);
  }
  switch (c.motion) {
    case Motion::kUploads: OpenManualControl(false); break;
    case Motion::kDxfQuestion: break;
    // The drilling mode and the wizard make the connection themselves.
    case Motion::kDrilling: OpenDrillingMode(); break;
    case Motion::kWizardHoming: OpenWizard(); break;
    default: OpenManualControl(); break;
  }
  if (HasFatalFailure()) return;

  const size_t linesBefore = sim.Lines();
  const auto motionAt = Clock::now();
  switch (c.motion) {
    case Motion::kTypedMove:
    case Motion::kHungController:
      // A short move for the error box, which comes at its end.
      user.Type(c.leave == Leave::kErrorBox ? "G01 X12 F300" : "G01 X60 F30");
      user.Tap(kReturn);
      // F30 lies below the newest controller's slowest level for X: the
      // block is asked about first ("Hinweis", No its default), and only
      // Yes moves. F300 runs as asked.
      if (c.leave != Leave::kErrorBox) {
        xcb_window_t question = 0;
        ASSERT_TRUE(WaitFor([&] { return (question = user.Window("Hinweis")) != 0; }, 8000))
            << "no question about the slow feed; the windows:\n" << user.Titles();
        SleepMs(300);
        user.Focus(question);
        user.AltTap('j');
      }
      ASSERT_TRUE(WaitFor([&] { return sim.Lines() > linesBefore; }, 10000))
          << "the typed move did not move:\n" << sim.Trace(motionAt) << user.Titles() << ReadWholeFile(stderrPath);
      break;
    case Motion::kSpooledRun:
    case Motion::kSpooledEditorInMotion:
      // The run command, then Yes to the start check.
      user.AltTap('a');
      ASSERT_TRUE(WaitFor([&] { return user.Window("Programmlauf") != 0; }, 10000))
          << "no start check; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
      SleepMs(300);
      user.Tap(kReturn);
      ASSERT_TRUE(GoOnPastTheFeedQuestion()) << "no question about the F2 line; the windows:\n" << user.Titles();
      break;
    case Motion::kReferenceRun:
      user.Tap(kHome);
      break;
    case Motion::kHeldJog:
      user.Key(kRight, true);
      break;
    case Motion::kDirectRun:
    case Motion::kDirectRunStopBox:
    case Motion::kSpooledDrawing:
    case Motion::kEditorProgram:
      StartRun(sim);
      if (HasFatalFailure()) return;
      break;
    case Motion::kToolLength:
      user.Tap(kF12);
      ASSERT_TRUE(WaitFor([&] { return sim.Lines() > linesBefore; }, 10000))
          << "the measurement did not move:\n" << user.Titles() << ReadWholeFile(stderrPath);
      break;
    case Motion::kDrilling:
      // Relative (R), then 150 mm typed into the X field (its text selected
      // as the window opens) with Return: a rapid move the simulator takes
      // its time over. (Without a joystick an arrow-key jog ends at the
      // mode's next tick.)
      user.Tap('r');
      user.Type("150");
      user.Tap(kReturn);
      // The simulator puts the axes at the target at once (one line) and
      // answers the move's end after its time.
      ASSERT_TRUE(WaitFor([&] { return sim.Lines() > linesBefore; }, 8000))
          << "the drilling move did not move:\n" << sim.Trace(motionAt) << user.Titles() << ReadWholeFile(stderrPath);
      break;
    case Motion::kWizardHoming:
      WalkWizardToHoming(sim);
      if (HasFatalFailure()) return;
      break;
    case Motion::kDxfQuestion:
    case Motion::kUploads: break;
  }
  if (c.motion == Motion::kSpooledEditorInMotion) {
    const bool moved = WaitFor([&] { return sim.Lines() > linesBefore + 1; }, 20000);
    if (!moved && !kSpooledEditorRunMoves) GTEST_SKIP() << "the spooled editor run does not move the controller yet";
    ASSERT_TRUE(moved) << "the spooled editor run did not move:\n" << sim.Trace(motionAt) << ReadWholeFile(stderrPath);
  }
  if (c.motion == Motion::kHeldJog) {
    const bool moved = WaitFor([&] { return sim.Lines() > linesBefore + 1; }, 8000);
    ASSERT_TRUE(moved) << "the jog did not move:\n" << sim.Trace(motionAt) << ReadWholeFile(stderrPath);
  }
  // The simulator's controller puts a typed move's axes at their target at
  // once and answers its end only after the move's time; the jog and the
  // runs move along. Left two seconds later, as the user did, every motion
  // still runs.
  // The uploads run while the connection is made, right after the window
  // has come.
  SleepMs(c.motion == Motion::kUploads ? 200 : 2000);
  if (c.motion == Motion::kDirectRunStopBox) {
    // Any key but the run-mode keys stops a running program; the run asks
    // whether to end.
    if (xcb_window_t manual = user.Window("Handsteuerung")) user.Focus(manual);
    user.Tap('b');
  }
  if (const char* box = OpenBox(c.motion)) {
    ASSERT_TRUE(WaitFor([&] { return user.Window(box) != 0; }, 20000))
        << "no box \"" << box << "\"; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
  }
  // A spooled run is left while an axis moves: right after one of the
  // simulator's position lines (it stands still between some of its records).
  if (c.motion == Motion::kSpooledDrawing) {
    EXPECT_TRUE(WaitFor([&] { return sim.Lines() > 0 && Clock::now() - sim.Last().at < std::chrono::milliseconds(150); },
                        15000))
        << "the run stood still:\n" << sim.Trace(motionAt);
  }
  if (c.motion == Motion::kHungController) sim.Hang(true);
  if (c.leave == Leave::kErrorBox) {
    ASSERT_TRUE(WaitFor([&] { return user.Window("Fehler") != 0; }, 20000))
        << "no error box; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
  }
  const Simulator::Seen before = sim.Last();

  auto menuExit = [&] {
    if (xcb_window_t main = MainWindow()) user.Focus(main);
    user.AltTap('d');
    SleepMs(200);
    user.Tap('e');
  };
  // The way out that follows a stop or a closed window starts here.
  Clock::time_point exitAt{};
  auto leave = [&] {
    exitAt = Clock::now();
    switch (c.leave) {
      case Leave::kMenu: menuExit(); break;
      case Leave::kStopAnsweredNo: {
        if (xcb_window_t manual = user.Window("Handsteuerung")) user.Focus(manual);
        user.Tap('b');
        // A run asks whether to end; Nein interrupts it for manual control.
        if (WaitFor([&] { return user.Window("Nothalt") != 0; }, 10000)) {
          user.Focus(user.Window("Nothalt"));
          user.AltTap('n');
          WaitFor([&] { return user.Window("Nothalt") == 0; }, 10000);
        }
        SleepMs(1000);
        exitAt = Clock::now();
        menuExit();
        break;
      }
      case Leave::kJobWindowClosed:
        if (xcb_window_t job = user.Window(JobWindow(c.motion))) user.CloseByTitleBar(job);
        // The wizard stays open on the page after a stopped test; the
        // other windows go.
        if (c.motion == Motion::kWizardHoming)
          SleepMs(2000);
        else
          WaitFor([&] { return user.Window(JobWindow(c.motion)) == 0; }, 10000);
        exitAt = Clock::now();
        menuExit();
        break;
      case Leave::kSigtermTwice:
      case Leave::kLogout:
      case Leave::kErrorBox: kill(pid, SIGTERM); break;
      case Leave::kTitleBar:
        if (xcb_window_t main = MainWindow()) user.CloseByTitleBar(main);
        break;
      case Leave::kSigterm: kill(pid, SIGTERM); break;
      case Leave::kSigint: kill(pid, SIGINT); break;
      case Leave::kSighup: kill(pid, SIGHUP); break;
    }
  };
  auto leftAt = Clock::now();
  leave();
  // The menu and the title bar belong to the main window, which a modal box
  // blocks: the user answers the box first (its stopping answer: Ja ends the
  // stopped run, Escape gives the import up) and leaves again.
  bool refusedUnderBox = false;
  if (OpenBox(c.motion) != nullptr && (c.leave == Leave::kMenu || c.leave == Leave::kTitleBar)) {
    SleepMs(1500);
    if (waitpid(pid, nullptr, WNOHANG) == 0 && user.Window(OpenBox(c.motion)) != 0) {
      refusedUnderBox = true;
      user.Focus(user.Window(OpenBox(c.motion)));
      user.Tap(c.motion == Motion::kDxfQuestion ? kEscape : kReturn);
      ASSERT_TRUE(WaitFor([&] { return user.Window(OpenBox(c.motion)) == 0; }, 10000)) << "the box stayed";
      SleepMs(1000);
      leftAt = Clock::now();
      leave();
    }
  }
  // The manual window is left before the main window goes: never the
  // main window gone while manual control still stands over the machine.
  bool manualOverGoneMain = false;
  bool answered = false;
  Clock::time_point answeredAt;
  int status = -1;
  // SIGTERM twice: the question left standing 10 s, one question alone
  // meanwhile, then the second request ends the program unasked.
  int questionsSeen = 0;
  bool secondSent = false;
  Clock::time_point askedAt{};
  // A run stopped by the exit asks no repeat question beside the exit's.
  bool repeatAsked = false;
  bool killed = false;
  Simulator::Seen beforeSecond{};
  WaitFor(
      [&] {
        if (waitpid(pid, &status, WNOHANG) == pid) {
          pid = -1;
          return true;
        }
        if (MainWindow() == 0 && user.Window("Handsteuerung") != 0) manualOverGoneMain = true;
        if (xcb_window_t repeat = user.Window("Wiederholen"); repeat != 0 && c.leave != Leave::kStopAnsweredNo &&
                                                              c.leave != Leave::kJobWindowClosed) {
          repeatAsked = true;
          user.Focus(repeat);
          user.AltTap('n');
        }
        if (c.leave == Leave::kLogout) {
          if (!killed && user.Window("Speichern") != 0) {
            if (askedAt == Clock::time_point{}) askedAt = Clock::now();
            if (Clock::now() - askedAt > std::chrono::seconds(3)) {
              killed = true;
              kill(pid, SIGKILL);
            }
          }
          return false;
        }
        if (c.leave == Leave::kSigtermTwice) {
          if (!secondSent && user.Window("Speichern") != 0) {
            if (askedAt == Clock::time_point{}) askedAt = Clock::now();
            questionsSeen = std::max(questionsSeen, user.Count("Speichern"));
            if (Clock::now() - askedAt > std::chrono::seconds(10)) {
              beforeSecond = sim.Last();
              secondSent = true;
              exitAt = Clock::now();
              kill(pid, SIGTERM);
            }
          }
          return false;
        }
        // A program the run has changed is asked about first: not saved.
        // Asked again while the box stands (a window of the stopping
        // machine may have taken the key).
        if (xcb_window_t ask = user.Window("Speichern");
            ask != 0 && (!answered || Clock::now() - answeredAt > std::chrono::milliseconds(700))) {
          answered = true;
          answeredAt = Clock::now();
          user.Focus(ask);
          user.AltTap('n');
        }
        return false;
      },
      c.leave == Leave::kSigtermTwice ? 35000 : 20000);
  const int64_t exitMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - exitAt).count();
  if (pid > 0) {
    status = -1;
    if (std::getenv("ZARN_EXIT_STACKS")) {
      std::printf("windows:\n%s", user.Titles().c_str());
      const std::string cmd = "gdb -p " + std::to_string(pid) + " -batch -ex 'thread apply all bt 25' 2>/dev/null | grep -E '^#|^Thread' | head -150";
      std::fflush(stdout);
      std::system(cmd.c_str());
    }
  }
  if (c.motion == Motion::kHeldJog) user.Key(kRight, false);
  // Two more of the simulator's quarter-second looks at its axes.
  SleepMs(1200);
  const Simulator::Seen after = sim.Last();
  const int64_t lastMoveMs =
      before.position.empty() && after.position.empty()
          ? 0
          : std::chrono::duration_cast<std::chrono::milliseconds>(after.at - leftAt).count();
  const bool lockGone = !std::filesystem::exists(runtime + "/talvo75.lock");
  const bool socketGone = !std::filesystem::exists(runtime + "/talvo75.socket");
  const std::string err = ReadWholeFile(stderrPath);
  const std::string code = status == -1             ? std::string("-")
                           : WIFEXITED(status)      ? std::to_string(WEXITSTATUS(status))
                                                    : std::string("signal ") + std::to_string(WTERMSIG(status));
  // The position kept for the next start is where the controller stands;
  // a hung controller reports nothing more, so its row checks only that the
  // position was written.
  const std::vector<long> kept = TablePos(settingsFile);
  const std::vector<double> stands = SimMillimetres(after.position);
  // Without a connection (the DXF box) the program never learnt where the
  // controller stands: the row checks that the position was written back.
  const bool hung = c.motion == Motion::kHungController || c.motion == Motion::kDxfQuestion;
  bool keptRight = kept.size() >= 3;
  for (size_t i = 0; keptRight && !hung && i < 3; ++i)
    // Both sides round the controller's quarter-hundredth steps to
    // hundredths: they may part by one.
    keptRight = i < stands.size() && std::abs(kept[i] / 100.0 - stands[i]) <= 0.0101;
  std::string keptText;
  for (size_t i = 0; i < kept.size() && i < 3; ++i) keptText += (i ? " " : "") + std::to_string(kept[i]);
  std::printf("| %-28s | %-22s | %8s | %-9s | %7lld ms | %-11s | %-9s | %s\n", Name(c.motion), Name(c.leave),
              status == -1 ? "hangs" : (std::to_string(exitMs) + " ms").c_str(), code.c_str(),
              static_cast<long long>(lastMoveMs), lockGone && socketGone ? "gone" : "left behind",
              kept.empty() ? "missing" : hung ? "written" : keptRight ? "= sim" : "differs",
              c.leave == Leave::kSigtermTwice ? (std::to_string(questionsSeen) + " question(s) for 10 s").c_str()
              : refusedUnderBox               ? "(menu and title bar wait for the box's answer)"
              : answered                      ? "(save question: Nein)"
                                              : "");

  ASSERT_NE(status, -1) << "the program did not end";
  EXPECT_FALSE(repeatAsked) << "the run stopped by the exit asked \"Programm wiederholen?\"";
  if (c.leave == Leave::kLogout) {
    // Killed while its question stood: what it kept for the next start was
    // written before the question came.
    EXPECT_TRUE(killed) << "no save question came";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status << "\n" << err;
    EXPECT_TRUE(keptRight) << "TablePos " << keptText << " where the simulator stands at " << after.position;
    return;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << err;
  // The measurement's approach is a rapid move: its stop goes at once, and
  // the controller brakes from the highest feed along its ramp (about 1.5 s
  // on the simulator's) before it reports the axes still.
  // Room for a loaded machine: the simulator's quarter-second looks and a
  // busy scheduler add up to half a second.
  const int64_t stillBoundMs = c.motion == Motion::kToolLength ? 2500 : 1500;
  EXPECT_LE(lastMoveMs, stillBoundMs) << "the axes moved on after the exit began: " << before.position << " -> "
                              << after.position << "\n" << sim.Trace(leftAt) << err;
  // The exit's own bound, also with a controller that answers nothing.
  EXPECT_LE(exitMs, 10000) << "the exit took " << exitMs << " ms";
  EXPECT_FALSE(manualOverGoneMain) << "the main window went while manual control stayed";
  EXPECT_TRUE(keptRight) << "TablePos " << keptText << " where the simulator stands at " << after.position;
  if (c.leave == Leave::kSigtermTwice && editorChanged) {
    EXPECT_NE(askedAt, Clock::time_point{}) << "no save question came for the changed program";
  }
  if (c.leave == Leave::kSigtermTwice && askedAt != Clock::time_point{}) {
    EXPECT_EQ(questionsSeen, 1) << "a quit signal opened a second question";
    // Nothing moved while the question stood.
    EXPECT_EQ(beforeSecond.position, after.position) << sim.Trace(leftAt);
  }
  for (const char* fault : {"Sanitizer", "runtime error", "used while nothing is installed", "Fehlercode"})
    EXPECT_EQ(err.find(fault), std::string::npos) << err;
  EXPECT_FALSE(HasQtThreadWarning(err)) << err;
  EXPECT_TRUE(lockGone);
  EXPECT_TRUE(socketGone);
}

// On a desktop with a window manager (run-under-xvfb-wm): during a run, the
// manual window made the active window as a desktop makes it takes every
// key as the run's stop, Alt and a letter of the main window's menu bar
// included (the manual window has no menu of its own); no menu of the main
// window opens in front of the run. The direct run's stop asks whether to
// end it ("Nothalt"); the spooled run's axes come to rest. A plain run (not
// in test mode) has no run-mode keys: F5 and F8 stop it, direct or spooled,
// as any key does. The window's activation (the main window made the active
// one, then the manual window again, with no key) stops no run: the direct
// run asks nothing, the spooled run's axes move on, and a key after it stops
// the run, F9 as well.
TEST_F(ProgramX11Test, UnderAWindowManagerAnyKeyInTheActiveManualWindowStopsTheRun) {
  if (!user.WindowManagerRuns()) GTEST_SKIP() << "no window manager on this screen (run-under-xvfb-wm runs it)";
  struct Row {
    bool spooled;
    bool drawing;                    // the turned example linked, else the editor's program
    bool activate;                   // the main window activated, then the manual window
    std::vector<xcb_keysym_t> goOn;  // keys the run goes on after, one after another
    bool alt;                        // the stop key with Alt
    xcb_keysym_t stop;
  };
  const Row rows[] = {
      // Alt and Hilfe and Datei of the main window's menu bar.
      {false, false, false, {}, true, 'p'},
      {true, false, false, {}, true, 'p'},
      {true, true, false, {}, true, 'p'},
      {false, true, false, {}, true, 'd'},
      // The run-mode keys answer only a run in test mode: a plain run stops
      // on them as on any key.
      {false, false, false, {}, false, kF5},
      {true, false, false, {}, false, kF8},
      // The activation alone.
      {false, false, true, {}, false, kF9},
      {true, false, true, {}, false, 'b'},
  };
  auto name = [](xcb_keysym_t k) {
    return k >= kF5 && k <= kF9 ? "F" + std::to_string(k - kF5 + 5) : std::string(1, static_cast<char>(k));
  };
  for (const Row& r : rows) {
    std::string goOn;
    for (const xcb_keysym_t k : r.goOn) goOn += name(k) + " ";
    SCOPED_TRACE(std::string(r.spooled ? "spooled" : "direct") + (r.drawing ? " drawing" : " editor") + " run, " +
                 (r.activate ? "activated again, " : "") + goOn + (r.alt ? "Alt+" : "") + name(r.stop));
    Simulator sim({"--time-scale", "1"});
    const std::string device = sim.Device();
    ASSERT_FALSE(device.empty());
    if (r.spooled) folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", "[Miscellaneous]\r\nSpooler= -1\r\n");
    else folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", "");
    const std::string drawing = std::string(TestBuiltProgramDir()) + "/Beispiele/Beispiel Drehteil.cad";
    StartProgram(device, {r.drawing ? folders.WriteFile("Drehteil.cad", ReadWholeFile(drawing))
                                    : folders.WriteFile("Lauf.znc", "G01 X20 Z-3 F10\r\nG01 X30 Z-40 F2\r\nG00 X0\r\n")});
    OpenManualControl();
    if (HasFatalFailure()) return;
    xcb_window_t manual = user.Window("Handsteuerung");
    ASSERT_NE(manual, 0u);
    StartRun(sim);
    if (HasFatalFailure()) return;
    SleepMs(1500);
    // The run's boxes gone, the window that stops it is the active one.
    EXPECT_EQ(user.ActiveTitle(), "Handsteuerung") << "the run's boxes left the keyboard to another window";
    if (r.activate) {
      const xcb_window_t main = MainWindow();
      ASSERT_NE(main, 0u);
      user.Activate(main);
      user.Activate(manual);
      EXPECT_EQ(user.ActiveTitle(), "Handsteuerung") << "the manual window was not made the active one again";
    }
    for (const xcb_keysym_t k : r.goOn) {
      user.Tap(k);
      SleepMs(300);
    }
    if (r.activate || !r.goOn.empty()) {
      // A stop would have asked or brought the axes to rest by now (the stop
      // key's own does so within a second).
      SleepMs(2000);
      if (r.spooled) {
        const Simulator::Seen now = sim.Last();
        EXPECT_TRUE(WaitFor([&] { return sim.Last().position != now.position; }, 2000))
            << "the run stopped before its stop key; the windows:\n" << user.Titles() << sim.Trace(now.at);
      } else {
        EXPECT_EQ(user.Window("Nothalt"), 0u) << "the run stopped before its stop key";
      }
    }
    if (r.alt) user.AltTap(r.stop);
    else user.Tap(r.stop);
    if (r.spooled) {
      // The spooled run's axes move along: they come to rest.
      SleepMs(2500);
      const Simulator::Seen rest = sim.Last();
      SleepMs(1500);
      EXPECT_EQ(sim.Last().position, rest.position)
          << "the key did not stop the run; the windows:\n" << user.Titles() << sim.Trace(rest.at);
    } else {
      const bool stopped = WaitFor([&] { return user.Window("Nothalt") != 0; }, 8000);
      EXPECT_TRUE(stopped) << "the key did not stop the run; the windows:\n" << user.Titles();
    }
    // Whatever stands is answered with Escape, the program left unasked.
    for (int i = 0; i < 5; ++i) {
      user.Tap(kEscape);
      SleepMs(200);
    }
    kill(pid, SIGKILL);
    WaitExit(5000);
    pid = -1;
  }
}

// A block begun at Home, stopped and resumed, as its user meets it: on a
// first start the carriage stands at its switches (the point Home counts
// from); the typed program's block "G01 Z-195 F2" runs off them, Escape
// stops it ("Nothalt"), "Nein" keeps the run, and Ctrl+F ("Start" in the
// interruption, "Programm fortsetzen [STRG]+[F]") sends the carriage back
// at rapid to the block's start, machine 0, to run the block again. The
// way back ends where the stop's steps, rounded to the hundredth, put it,
// up to a step beyond machine 0 in about half of the stops: no switch may
// end the run there. Stopped and resumed several times; the last stop's
// "Ja" ends the run. On a bare server and under a window manager.
TEST_F(ProgramX11Test, ABlockBegunAtHomeStoppedAndContinuedRunsAgainOnABareServerAndUnderAWindowManager) {
  Simulator sim({"--time-scale", "1"});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", "");
  StartProgram(device, {folders.WriteFile("Lauf.znc", "G01 Z-195 F2\r\n")});
  OpenManualControl();
  if (HasFatalFailure()) return;
  const std::vector<double> home = SimMillimetres(sim.Last().position);
  ASSERT_EQ(home.size(), 3u) << sim.Last().position;
  ASSERT_EQ(home[0], 0.0) << "the carriage was not at its switch";
  StartRun(sim);
  if (HasFatalFailure()) return;
  constexpr xcb_keysym_t kControlL = 0xffe3;
  constexpr int kResumes = 4;
  for (int i = 0; i <= kResumes; ++i) {
    SCOPED_TRACE("stop " + std::to_string(i + 1));
    const auto since = Clock::now();
    // The block under way (the simulator shows a record's target as soon as
    // it comes, so the time tells), each stop at another place.
    SleepMs(1200 + 350 * i);
    ASSERT_EQ(user.Window("Fehler"), 0u) << "the block did not run:\n" << user.Titles() << sim.Trace(since);
    if (xcb_window_t manual = user.Window("Handsteuerung")) user.Focus(manual);
    user.Tap(kEscape);
    xcb_window_t nothalt = 0;
    ASSERT_TRUE(WaitFor([&] { return (nothalt = user.Window("Nothalt")) != 0; }, 8000))
        << "Escape did not stop the run:\n" << user.Titles();
    SleepMs(300);
    user.Focus(nothalt);
    if (i == kResumes) {
      user.AltTap('j');
      break;
    }
    user.AltTap('n');
    xcb_window_t paused = 0;
    ASSERT_TRUE(WaitFor([&] { return (paused = user.Window("Programmunterbrechung")) != 0; }, 8000))
        << "no interruption:\n" << user.Titles();
    SleepMs(300);
    user.Focus(paused);
    user.Key(kControlL, true);
    user.Tap('f');
    user.Key(kControlL, false);
    // Back at the block's start, where the carriage was homed (at rapid, too
    // quick for the simulator's lines), and the block again: the way back
    // met no switch.
    ASSERT_TRUE(WaitFor([&] { return user.Window("Programmunterbrechung") == 0; }, 8000)) << user.Titles();
    SleepMs(500);
    ASSERT_EQ(user.Window("Fehler"), 0u) << "the way back ended the run:\n" << user.Titles() << sim.Trace(since);
  }
  // The run ends at the last "Ja", with no error on the way.
  ASSERT_TRUE(WaitFor([&] { return user.Window("Programmunterbrechung") == 0 && user.Window("Nothalt") == 0; }, 10000))
      << user.Titles();
  SleepMs(1000);
  EXPECT_EQ(user.Window("Fehler"), 0u) << user.Titles();
  for (int i = 0; i < 5; ++i) {
    user.Tap(kEscape);
    SleepMs(200);
  }
  kill(pid, SIGKILL);
  WaitExit(5000);
  pid = -1;
}

// A spooled run of "Beispiel Drehteil" whose controller hangs (the
// simulator stopped by SIGSTOP) 1.5 s into its motion: the run says so in
// a box once the controller has been silent past the blocks in its memory
// or the link's one-minute watchdog, whichever comes first. The drawing's
// first fill of the memory holds about 160 s of turning at the slowest
// speeds of its blocks (200 s with their quarter) (the simulator runs them twenty times faster), so
// here the watchdog ends the wait; the box follows within the abort's
// second and the stop's answer.
TEST_F(ProgramX11Test, ASpooledDrawingRunWhoseControllerHangsIsToldByTheWatchdogAtTheLatest) {
  const char* scale = std::getenv("ZARN_SIM_SCALE");
  Simulator sim({"--time-scale", scale ? scale : "0.05"});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", "[Miscellaneous]\r\nSpooler= -1\r\n");
  const std::string drawing = std::string(TestBuiltProgramDir()) + "/Beispiele/Beispiel Drehteil.cad";
  StartProgram(device, {folders.WriteFile("Drehteil.cad", ReadWholeFile(drawing))});
  OpenManualControl();
  if (HasFatalFailure()) return;
  StartRun(sim);
  if (HasFatalFailure()) return;
  SleepMs(1500);
  sim.Hang(true);
  const auto hungAt = Clock::now();
  const std::string windows = user.Titles();
  const bool told = WaitFor([&] { return user.Titles() != windows; }, 90000);
  const int64_t toldMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - hungAt).count();
  const std::string after = user.Titles();
  sim.Hang(false);
  std::printf("| spooled \"Beispiel Drehteil\", simulator stopped 1.5 s in | box after %lld ms |\n%s",
              static_cast<long long>(toldMs), after.c_str());
  EXPECT_TRUE(told) << "no box; the windows:\n" << after << ReadWholeFile(stderrPath);
  // The program's link watchdog is one minute.
  EXPECT_LT(toldMs, 65000) << "waited past the watchdog\n" << ReadWholeFile(stderrPath);
}

// A turning feed below the newest controller's slowest speed level, on the
// real program against the simulator: the first start's lathe (400 steps a
// millimetre, 80 %, the zero point at the end of the turning axis), the
// program spooled. A typed "G01 Z-176 F2" and the editor's program
// "G01 Z-172 F2" are each asked about before anything moves; Return (No,
// the default) leaves the simulator where it stands, Yes runs them. The
// simulator's "--standard" controller runs them asked nothing. What the
// spooled run's axis ran at is printed from the simulator's position lines
// (a move sent at once jumps to its target there).
class SlowFeedX11Test : public ProgramX11Test, public ::testing::WithParamInterface<bool> {};

TEST_P(SlowFeedX11Test, TheTypedMoveAndTheRunAreAskedAboutOnTheNewestControllerOnly) {
  const bool newest = GetParam();
  // The older controller's 0.1 mm/s ten times faster, so that its 4 mm
  // take four seconds; what it ran is scaled back.
  const double timeScale = newest ? 1 : 0.1;
  std::vector<std::string> options{"--time-scale", newest ? "1" : "0.1"};
  if (!newest) options.push_back("--standard");
  Simulator sim(options);
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", "[Miscellaneous]\r\nSpooler= -1\r\n");
  StartProgram(device, {folders.WriteFile("Langsam.znc", "G01 Z-172 F2\r\n")});
  OpenManualControl();
  if (HasFatalFailure()) return;
  const xcb_window_t manual = user.Window("Handsteuerung");
  auto settle = [&] { WaitFor([&] { return Clock::now() - sim.Last().at > std::chrono::milliseconds(1200); }, 30000); };
  // Answers the question of this title, Return (No) or Alt+J (Ja).
  auto answer = [&](const char* title, bool yes) {
    ASSERT_TRUE(WaitFor([&] { return user.Window(title) != 0; }, 10000))
        << "no question; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
    SleepMs(300);
    user.Focus(user.Window(title));
    if (yes)
      user.AltTap('j');
    else
      user.Tap(kReturn);
    ASSERT_TRUE(WaitFor([&] { return user.Window(title) == 0; }, 5000));
  };
  // Near the target first, at the rapid (X 32.00 of the simulator).
  user.Focus(manual);
  user.Type("G00 Z-178");
  user.Tap(kReturn);
  ASSERT_TRUE(WaitFor([&] { return sim.Last().position.find("X 32.00") != std::string::npos; }, 10000))
      << sim.Trace(Clock::now());
  settle();

  // The typed move.
  for (const bool yes : {false, true}) {
    if (!yes && !newest) continue;
    const size_t before = sim.Lines();
    const auto at = Clock::now();
    user.Focus(manual);
    user.Type("G01 Z-176 F2");
    user.Tap(kReturn);
    if (newest) answer("Hinweis", yes);
    if (HasFatalFailure()) return;
    if (!yes) {
      SleepMs(1500);
      EXPECT_EQ(sim.Lines(), before) << "No moved the carriage:\n" << sim.Trace(at);
      continue;
    }
    ASSERT_TRUE(WaitFor([&] { return sim.Last().position.find("X 34.00") != std::string::npos; }, 10000))
        << sim.Trace(at) << user.Titles();
    // The move's end comes after its time: the window takes keys again.
    SleepMs(newest ? 2500 : 3000);
  }

  // The editor's program, spooled.
  for (const bool yes : {false, true}) {
    if (!yes && !newest) continue;
    const size_t before = sim.Lines();
    const auto at = Clock::now();
    user.Focus(manual);
    user.AltTap('a');
    ASSERT_TRUE(WaitFor([&] { return user.Window("Programmlauf") != 0; }, 10000))
        << "no start check; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
    SleepMs(300);
    user.Tap(kReturn);
    if (newest) {
      WaitFor([&] { return user.Window("Programmlauf") == 0; }, 3000);
      answer("Programmlauf", yes);
      if (HasFatalFailure()) return;
    }
    if (!yes) {
      SleepMs(1500);
      EXPECT_EQ(sim.Lines(), before) << "No moved the carriage:\n" << sim.Trace(at);
      EXPECT_EQ(user.Window("Wiederholen"), 0u) << "a run that did not start is not repeated";
      continue;
    }
    // Its end asks whether to repeat it.
    ASSERT_TRUE(WaitFor([&] { return user.Window("Wiederholen") != 0; }, 30000)) << sim.Trace(at) << user.Titles();
    // From X 34.00 towards X 38.00, a line each quarter second.
    std::vector<std::pair<double, double>> ran;  // ms, X mm
    std::istringstream lines(sim.Trace(at));
    for (std::string line; std::getline(lines, line);) {
      const size_t p = line.find("Position");
      const std::vector<double> mm = p == std::string::npos ? std::vector<double>{} : SimMillimetres(line.substr(p));
      const long ms = std::strtol(line.c_str(), nullptr, 10);
      if (!mm.empty() && ms >= 0) ran.push_back({static_cast<double>(ms), mm[0]});
    }
    EXPECT_GE(ran.size(), 4u) << sim.Trace(at);
    if (ran.size() >= 4) {
      const auto& [t0, x0] = ran[1];
      const auto& [t1, x1] = ran[ran.size() - 2];
      std::printf("| %s | spooled G01 Z-172 F2 | ran %.2f mm/s |\n", newest ? "newest" : "standard",
                  (x1 - x0) / (t1 - t0) * 1000 * timeScale);
    }
    user.Focus(user.Window("Wiederholen"));
    user.Tap(kReturn);
  }
  EXPECT_FALSE(HasQtThreadWarning(ReadWholeFile(stderrPath))) << ReadWholeFile(stderrPath);
}

INSTANTIATE_TEST_SUITE_P(Generations, SlowFeedX11Test, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "newest" : "standard");
                         });

// Arcs at F10 on the first start's lathe, below the newest controller's
// slowest level, run on the real program against the simulator in real
// time as a turner runs them: a DIN program run directly (Alt+A, record by
// record, "Ja" to the slow-feed question) and a block typed into the
// command line ("Ja" to its "Hinweis"). Each chord's lead runs at the
// slowest level, 1.225 mm/s, its path faster by the chord's slant: a
// quarter circle from axis to axis runs at 4/pi ln(1 + sqrt 2) = 1.122 times
// the level, 1.375 mm/s (the chords' own speeds, which the question and
// "Vorschub" name, range from 1.23 to 1.73 mm/s). The simulator's own position lines
// (a chord sent at once stands at its end there until its time is over)
// give the path speed the arc ran at: the way between the lines over their
// time. A gap the program leaves between two chords (a wait that sleeps
// past a chord's end, a poll that holds the next one back) slows the arc
// below that. Short straight moves along Z are the control: 1.225 mm/s.
struct ArcSpeedRow {
  const char* name;
  const char* start;  // where the machine stands (TablePos, machine hundredths X Y Z)
  const char* block;  // the program, or the typed block
  bool typed;
  double runsAt;      // the path speed it runs at, mm/s
};

TEST_F(ProgramX11Test, AnArcRunsAtThePathSpeedOfItsChords) {
  constexpr double kLevel = 1.225, kQuarter = 1.1222 * kLevel;
  const ArcSpeedRow rows[] = {
      // Along Z at a radius of 25 mm, from Z-125 to Z-115 over X 60.
      {"half circle along Z, run", "8500 0 4500", "G02 X50 Z-115 I0 K5 F10", false, kQuarter},
      // The turner's quarter, from X20 Z-15 about X30 Z-15.
      {"turner's quarter, run", "19500 0 6000", "G02 X30 Z-20 I5 K0 F10", false, kQuarter},
      // Ending on the turning axis, typed: from X10 Z-5 to X0 Z-10.
      {"quarter to the axis, typed", "20500 0 6500", "G02 X0 Z-10 I-5 K0 F10", true, kQuarter},
      {"half circle along Z, typed", "6000 0 5000", "G02 X40 Z-140 I0 K5 F10", true, kQuarter},
      {"straight moves along Z, run", "9000 0 4500",
       "G01 Z-120.5 F10\r\nG01 Z-121\r\nG01 Z-121.5\r\nG01 Z-122\r\nG01 Z-122.5\r\nG01 Z-123\r\nG01 Z-123.5\r\n"
       "G01 Z-124\r\nG01 Z-124.5\r\nG01 Z-125",
       false, kLevel},
  };
  for (const ArcSpeedRow& r : rows) {
    SCOPED_TRACE(r.name);
    Simulator sim({"--time-scale", "1"});
    const std::string device = sim.Device();
    ASSERT_FALSE(device.empty());
    folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini",
                      std::string("[Coordinates]\r\nTablePos= ") + r.start + " 0 0\r\n");
    StartProgram(device, {folders.WriteFile("Bogen.znc", std::string(r.block) + "\r\n")});
    OpenManualControl();
    if (HasFatalFailure()) return;
    const xcb_window_t manual = user.Window("Handsteuerung");
    auto sayYes = [&](const char* title) {
      xcb_window_t box = 0;
      ASSERT_TRUE(WaitFor([&] { return (box = user.Window(title)) != 0; }, 10000))
          << "no slow-feed question; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
      SleepMs(300);
      user.Focus(box);
      user.AltTap('j');
    };
    const size_t before = sim.Lines();
    user.Focus(manual);
    if (r.typed) {
      user.Type(r.block);
      user.Tap(kReturn);
      sayYes("Hinweis");
    } else {
      user.AltTap('a');
      ASSERT_TRUE(WaitFor([&] { return user.Window("Programmlauf") != 0; }, 10000)) << user.Titles();
      SleepMs(300);
      user.Tap(kReturn);
      WaitFor([&] { return user.Window("Programmlauf") == 0; }, 3000);
      sayYes("Programmlauf");
    }
    if (HasFatalFailure()) return;
    const auto answeredAt = Clock::now();
    ASSERT_TRUE(WaitFor([&] { return sim.Lines() > before; }, 10000)) << user.Titles();
    // Done once the axes have stood for a second and a half.
    WaitFor([&] { return Clock::now() - sim.Last().at > std::chrono::milliseconds(1500); }, 60000);
    std::vector<std::pair<double, std::vector<double>>> ran;  // ms, X Y Z mm
    std::istringstream lines(sim.Trace(answeredAt));
    for (std::string line; std::getline(lines, line);) {
      const size_t p = line.find("Position");
      const std::vector<double> mm = p == std::string::npos ? std::vector<double>{} : SimMillimetres(line.substr(p));
      // The lines before the answer (negative times) are the start's.
      const long ms = std::strtol(line.c_str(), nullptr, 10);
      if (mm.size() == 3 && ms >= 0) ran.push_back({static_cast<double>(ms), mm});
    }
    ASSERT_GE(ran.size(), 8u) << sim.Trace(answeredAt);
    double way = 0;
    for (size_t i = 1; i < ran.size(); ++i)
      way += std::hypot(ran[i].second[0] - ran[i - 1].second[0], ran[i].second[2] - ran[i - 1].second[2]);
    const double seconds = (ran.back().first - ran.front().first) / 1000;
    std::printf("| %-28s | runs at %.2f mm/s | ran %.2f mm in %.2f s: %.2f mm/s |\n", r.name, r.runsAt, way, seconds,
                way / seconds);
    EXPECT_NEAR(way / seconds, r.runsAt, 0.1 * r.runsAt) << sim.Trace(answeredAt);
    kill(pid, SIGKILL);
    WaitExit(5000);
    pid = -1;
  }
}

// A request to end while the start shows its box about a drawing it could
// not load: the box goes, the program ends in order with 0, and its lock
// and socket go with it.
TEST_F(ProgramX11Test, AQuitSignalDuringTheStartsLoadErrorBoxEndsTheProgramInOrder) {
  const std::string whole = ReadWholeFile(std::string(TestBuiltProgramDir()) + "/Beispiele/Beispiel Buchse.cad");
  ASSERT_GT(whole.size(), 1000u);
  const std::string cut = folders.WriteFile("Buchse.cad", whole.substr(0, whole.size() / 2));
  StartProgram("", {cut});
  ASSERT_TRUE(WaitFor([&] { return user.Window("Fehler") != 0; }, 20000)) << "no load-error box";
  ASSERT_TRUE(std::filesystem::exists(runtime + "/talvo75.lock"));
  kill(pid, SIGTERM);
  const int status = WaitExit(15000);
  ASSERT_NE(status, -1) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_FALSE(std::filesystem::exists(runtime + "/talvo75.lock"));
  EXPECT_FALSE(std::filesystem::exists(runtime + "/talvo75.socket"));
  const std::string err = ReadWholeFile(stderrPath);
  EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
}

// The drilling mode's arrow-key jog as its user meets it, on the program
// with the simulator of either generation and no joystick: Right held for
// 1.5 s with the keyboard's repeat gives only short jogs that the mode's
// tick ends (each shorter than a step takes at their speed, so the axis
// creeps by single steps at most), and after the key is let go the axis
// stands; Up held toward the Y switch 0.01 mm away creeps into it, and the
// program tells the switch in its error box and keeps the position the
// controller reported there.
void ProgramX11Test::HoldDrillingArrowKeys(const char* generation) {
  Simulator sim({"--time-scale", "1", generation});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  // Where the program left the machine last time (the simulator takes it at
  // its first handshake): X 100 mm, Y 229.99 mm of the 230 mm travel.
  const std::string settingsFile =
      folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", "[Coordinates]\r\nTablePos= 10000 22999 300 0 0\r\n");
  StartInDrillingMode(device);
  if (HasFatalFailure()) return;
  // Einstellbetrieb, whose arrow keys jog.
  const xcb_window_t drilling = user.Window("Handsteuerung BOHREN");
  user.Focus(drilling);
  user.Tap('e');
  SleepMs(500);
  user.Focus(drilling);

  // Where the axes stand before a key moves them. The simulator prints a
  // position whenever the controller's steps have changed, at most every
  // quarter second, in hundredths: a creep of single steps shows as new
  // lines that may read the same.
  const std::vector<double> before = SimMillimetres(sim.Last().position);
  ASSERT_EQ(before.size(), 3u) << sim.Last().position;
  ASSERT_EQ(before[0], 100.0) << "the simulator took another start:\n" << sim.Trace(Clock::now());
  // The axes stand from one drilling tick after the key is let go: the last
  // change the simulator shows comes at most one tick and one of its looks
  // after the release (with room for a loaded machine).
  constexpr int64_t kTickMs = 100, kLookMs = 250, kRoomMs = 250;
  auto stoodWithinATick = [&](Clock::time_point since, Clock::time_point released) {
    const Simulator::Seen last = sim.Last();
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(last.at - released).count();
    EXPECT_LE(ms, kTickMs + kLookMs + kRoomMs) << "the axis ran on after the key was let go:\n" << sim.Trace(since);
  };

  const auto heldAt = Clock::now();
  const size_t linesBeforeRight = sim.Lines();
  user.HoldRepeating(kRight, 1500);
  const auto rightReleased = Clock::now();
  // Two of the simulator's looks past the tick after the release.
  SleepMs(700);
  const Simulator::Seen stood = sim.Last();
  SleepMs(1500);
  EXPECT_EQ(sim.Last().position, stood.position) << "the jog ran on after the key was let go:\n" << sim.Trace(heldAt);
  stoodWithinATick(heldAt, rightReleased);
  const std::vector<double> x = SimMillimetres(stood.position);
  ASSERT_EQ(x.size(), 3u) << stood.position;
  EXPECT_GT(sim.Lines(), linesBeforeRight) << "the key moved no axis:\n" << sim.Trace(heldAt);
  EXPECT_GE(x[0], before[0]) << "X jogged the other way";
  EXPECT_EQ(x[1], before[1]) << "Right moved Y";
  // A jog the ticks let run would climb with the repeat to the fifth level
  // and go a good part of a millimetre in that time.
  EXPECT_LT(x[0], before[0] + 0.1) << "in short jogs:\n" << sim.Trace(heldAt);

  const auto upAt = Clock::now();
  auto tellsTheSwitch = [&] { return user.Window("Fehler") != 0; };
  // The creep's pace is the ticks' and the key repeat's: on a loaded
  // machine it takes several times as long, so the key is held until the
  // switch is told, a minute at most.
  user.HoldRepeating(kUp, 60000, tellsTheSwitch);
  const auto upReleased = Clock::now();
  const bool told = WaitFor(tellsTheSwitch, 5000);
  ASSERT_TRUE(told) << "no word of the switch:\n" << sim.Trace(upAt) << user.Titles() << ReadWholeFile(stderrPath);
  SleepMs(700);
  stoodWithinATick(upAt, upReleased);
  const std::vector<double> atSwitch = SimMillimetres(sim.Last().position);
  ASSERT_EQ(atSwitch.size(), 3u);
  EXPECT_GT(atSwitch[1], before[1]) << "Y did not move the key's way:\n" << sim.Trace(upAt);
  EXPECT_DOUBLE_EQ(atSwitch[1], 230.0) << "Y stands at its switch";
  EXPECT_EQ(atSwitch[0], x[0]) << "Up moved X";
  user.Focus(user.Window("Fehler"));
  user.Tap(kReturn);
  ASSERT_TRUE(WaitFor([&] { return user.Window("Fehler") == 0; }, 10000)) << user.Titles();
  // Bohren ENDE, then Datei > Ende; a save question is answered Nein.
  if (xcb_window_t drilling = user.Window("Handsteuerung BOHREN")) user.Focus(drilling);
  user.Tap(kEscape);
  ASSERT_TRUE(WaitFor([&] { return user.Window("Handsteuerung BOHREN") == 0; }, 10000)) << user.Titles();
  if (xcb_window_t main = MainWindow()) user.Focus(main);
  user.AltTap('d');
  SleepMs(200);
  user.Tap('e');
  int status = -1;
  WaitFor(
      [&] {
        if (waitpid(pid, &status, WNOHANG) == pid) {
          pid = -1;
          return true;
        }
        if (xcb_window_t ask = user.Window("Speichern")) {
          user.Focus(ask);
          user.AltTap('n');
          SleepMs(500);
        }
        return false;
      },
      20000);
  ASSERT_EQ(pid, -1) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::vector<long> kept = TablePos(settingsFile);
  ASSERT_GE(kept.size(), 2u);
  EXPECT_NEAR(kept[0] / 100.0, x[0], 0.0101) << "the program keeps where the controller stands";
  EXPECT_EQ(kept[1], 23000);
  const std::string err = ReadWholeFile(stderrPath);
  EXPECT_FALSE(HasQtThreadWarning(err)) << err;
}

// The drilling mode's typed move and reference keys on the program with the
// simulator of a generation: X 20 mm on (relative) with Return, then Z,
// then Home; the simulator's axes go there and no box refuses anything.
void ProgramX11Test::DrillingTypedMoveAndReference(const char* generation) {
  Simulator sim({"--time-scale", "0.05", generation});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", "[Coordinates]\r\nTablePos= 10000 10000 3000 0 0\r\n");
  StartInDrillingMode(device);
  if (HasFatalFailure()) return;
  auto at = [&] { return SimMillimetres(sim.Last().position); };
  auto refused = [&] { return user.Window("Fehler") != 0; };
  const auto since = Clock::now();
  user.Tap('r');
  user.Type("20");
  user.Tap(kReturn);
  EXPECT_TRUE(WaitFor([&] { return refused() || (at().size() == 3 && at()[0] == 120.0); }, 20000))
      << sim.Trace(since) << user.Titles();
  EXPECT_FALSE(refused()) << "the typed move was refused";
  SleepMs(1500);
  user.Tap('z');
  EXPECT_TRUE(WaitFor([&] { return refused() || (at().size() == 3 && at()[2] == 0.0); }, 20000))
      << sim.Trace(since) << user.Titles();
  EXPECT_FALSE(refused()) << "the Z reference run was refused";
  SleepMs(1500);
  user.Tap(kHome);
  EXPECT_TRUE(WaitFor([&] { return refused() || (at().size() == 3 && at()[0] == 0.0); }, 20000))
      << sim.Trace(since) << user.Titles();
  EXPECT_FALSE(refused()) << "the reference run was refused";
}

TEST_F(ProgramX11Test, TheDrillingTypedMoveAndReferenceKeysMoveTheNewestGeneration) {
  DrillingTypedMoveAndReference("--newest");
}

TEST_F(ProgramX11Test, TheDrillingTypedMoveAndReferenceKeysMoveTheStandardGeneration) {
  DrillingTypedMoveAndReference("--standard");
}

TEST_F(ProgramX11Test, ADrillingArrowKeyHeldStopsAtTheNextTickAndAnEndSwitchIsToldOnTheNewestGeneration) {
  HoldDrillingArrowKeys("--newest");
}

TEST_F(ProgramX11Test, ADrillingArrowKeyHeldStopsAtTheNextTickAndAnEndSwitchIsToldOnTheStandardGeneration) {
  HoldDrillingArrowKeys("--standard");
}

// The text without the blanks around it.
std::string TrimmedWord(const std::string& text) {
  const size_t from = text.find_first_not_of(' ');
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(' ') - from + 1);
}

// Manual control with the spooler on, a typed move, and the controller
// switched off 3 s into it (the simulator killed): the lost line is told in
// one box, answered with OK as a user does; no second box names a protocol
// fault of a controller that is gone. Datei > Ende then ends the program at
// the first try, and the position kept for the next start is marked unknown.
TEST_F(ProgramX11Test, ATypedMoveWhoseControllerIsSwitchedOffIsToldOnceAndTheProgramLeavesAtOnce) {
  const char* scale = std::getenv("ZARN_SIM_SCALE");
  Simulator sim({"--time-scale", scale ? scale : "1"});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  const std::string settingsFile = folders.root() + "/common/zarn/zarn75/FENTRO_Zudida.ini";
  folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", "[Miscellaneous]\r\nSpooler= -1\r\n");
  // The program reaches the controller by a name that goes with it: the
  // terminal's number, given up, may soon belong to another program.
  const std::string link = folders.root() + "/controller";
  std::filesystem::create_symlink(device, link);
  StartProgram(link);
  OpenManualControl();
  if (HasFatalFailure()) return;
  const size_t linesBefore = sim.Lines();
  const auto motionAt = Clock::now();
  user.Type("G01 Z-150 F100");
  user.Tap(kReturn);
  // A feed below the controller's slowest level is asked about first.
  WaitFor([&] { return sim.Lines() > linesBefore || user.Window("Hinweis") != 0; }, 8000);
  if (xcb_window_t question = user.Window("Hinweis")) {
    SleepMs(300);
    user.Focus(question);
    user.AltTap('j');
  }
  ASSERT_TRUE(WaitFor([&] { return sim.Lines() > linesBefore; }, 10000))
      << "the typed move did not move:\n" << sim.Trace(motionAt) << user.Titles() << ReadWholeFile(stderrPath);
  SleepMs(3000);
  std::filesystem::remove(link);
  sim.Kill();
  const auto killedAt = Clock::now();
  // Every box that comes is answered after two seconds (the user reads it)
  // with Return, its OK; the windows are kept as each box came.
  std::vector<std::string> boxes;
  std::vector<xcb_window_t> known;
  const auto lookUntil = Clock::now() + std::chrono::seconds(12);
  while (Clock::now() < lookUntil) {
    for (const char* title : {"Kommunikationsfehler", "Fehler", "Warnung", "Hinweis"}) {
      const xcb_window_t box = user.Window(title);
      if (box == 0 || user.Window("Handsteuerung") == box) continue;
      if (std::find(known.begin(), known.end(), box) == known.end()) {
        known.push_back(box);
        boxes.push_back(std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - killedAt).count()) +
                        " ms: " + user.Titles());
      }
      SleepMs(2000);
      user.Focus(box);
      user.Tap(kReturn);
      WaitFor([&] { return user.Window(title) != box; }, 3000);
    }
    SleepMs(50);
  }
  std::string seen;
  for (const std::string& b : boxes) seen += b + "\n";
  EXPECT_EQ(boxes.size(), 1u) << "the boxes after the controller went:\n" << seen << ReadWholeFile(stderrPath);
  EXPECT_EQ(user.Count("Fehler") - user.Count("Kommunikationsfehler"), 0) << user.Titles();
  // Leaving at the first try (a changed program would be asked about:
  // nothing is changed here).
  const auto leftAt = Clock::now();
  if (xcb_window_t main = MainWindow()) user.Focus(main);
  user.AltTap('d');
  SleepMs(200);
  user.Tap('e');
  const int status = WaitExit(10000);
  ASSERT_NE(status, -1) << "the first Datei > Ende did not end the program; the windows:\n" << user.Titles();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_LT(Clock::now() - leftAt, std::chrono::seconds(10));
  const std::string kept = ReadWholeFile(settingsFile);
  std::string unknown;
  if (const size_t at = kept.find("TablePosUnknown="); at != std::string::npos)
    unknown = kept.substr(at + 16, kept.find_first_of("\r\n", at) - at - 16);
  EXPECT_EQ(TrimmedWord(unknown), "-1") << "the position kept is not marked unknown";
}

// The cases of the whole matrix: every run mode with every way out that
// reaches it.
const Motion kAllMotions[] = {Motion::kTypedMove,      Motion::kSpooledRun,    Motion::kReferenceRun,
                              Motion::kHeldJog,        Motion::kDirectRun,     Motion::kDirectRunStopBox,
                              Motion::kSpooledDrawing, Motion::kEditorProgram, Motion::kDxfQuestion,
                              Motion::kHungController, Motion::kToolLength,    Motion::kUploads,
                              Motion::kDrilling,       Motion::kWizardHoming,  Motion::kSpooledEditorInMotion};

bool Reaches(Motion m, Leave l) {
  const bool manual = m != Motion::kDxfQuestion;
  switch (l) {
    case Leave::kStopAnsweredNo:
    case Leave::kJobWindowClosed:
      // The run's box is modal over the manual window; the uploads run
      // before its keys are taken.
      return manual && m != Motion::kDirectRunStopBox && m != Motion::kUploads &&
             (l == Leave::kJobWindowClosed || (m != Motion::kDrilling && m != Motion::kWizardHoming));
    case Leave::kErrorBox: return m == Motion::kTypedMove;
    // The question it is killed under asks for the editor's program.
    case Leave::kLogout: return RunsTheEditorsProgram(m);
    // The homing test takes every key for its stop: the menu's keys stop
    // the test and never reach the menu.
    case Leave::kMenu: return m != Motion::kWizardHoming;
    default: return true;
  }
}

// One row per run mode and one per later way out; ZARN_EXIT_MATRIX=1 runs
// every run mode with every way out that reaches it.
std::vector<ExitCase> Cases() {
  const Leave ways[] = {Leave::kMenu,         Leave::kTitleBar,       Leave::kSigterm,
                        Leave::kSigint,       Leave::kSighup,         Leave::kSigtermTwice,
                        Leave::kStopAnsweredNo, Leave::kJobWindowClosed, Leave::kErrorBox,
                        Leave::kLogout};
  std::vector<ExitCase> cases;
  if (const char* every = std::getenv("ZARN_EXIT_MATRIX"); every && std::string(every) == "1") {
    for (Motion m : kAllMotions)
      for (Leave l : ways)
        if (Reaches(m, l)) cases.push_back({m, l});
    return cases;
  }
  return {{Motion::kTypedMove, Leave::kSigterm},         {Motion::kSpooledRun, Leave::kMenu},
          {Motion::kReferenceRun, Leave::kSigint},       {Motion::kHeldJog, Leave::kSighup},
          {Motion::kDirectRun, Leave::kMenu},            {Motion::kDirectRunStopBox, Leave::kSigterm},
          {Motion::kSpooledDrawing, Leave::kTitleBar},   {Motion::kEditorProgram, Leave::kSighup},
          {Motion::kDxfQuestion, Leave::kSigterm},       {Motion::kHungController, Leave::kMenu},
          {Motion::kToolLength, Leave::kSigint},         {Motion::kUploads, Leave::kTitleBar},
          {Motion::kEditorProgram, Leave::kSigtermTwice}, {Motion::kDirectRun, Leave::kStopAnsweredNo},
          {Motion::kReferenceRun, Leave::kJobWindowClosed},
          {Motion::kWizardHoming, Leave::kSigterm},      {Motion::kWizardHoming, Leave::kJobWindowClosed},
          {Motion::kSpooledEditorInMotion, Leave::kMenu}, {Motion::kTypedMove, Leave::kErrorBox},
          {Motion::kDrilling, Leave::kJobWindowClosed},  {Motion::kEditorProgram, Leave::kLogout},
          {Motion::kSpooledEditorInMotion, Leave::kLogout}, {Motion::kSpooledDrawing, Leave::kSigterm}};
}

// Every kind of machine job the program has is among the rows: a kind
// without a case here is a way the exit is not tried on.
TEST(ProgramExitRows, EveryMachineJobKindHasARow) {
  for (const ZarnJobKindRow& row : kZarnJobKinds) {
    bool covered = false;
    for (Motion m : kAllMotions) covered = covered || KindOf(m) == row.kind;
    EXPECT_TRUE(covered) << "no exit row starts a job of kind \"" << row.name << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Exits, ProgramExitX11Test, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace program_exit_x11
