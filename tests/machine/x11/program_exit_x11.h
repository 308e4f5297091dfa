// The exit rows' fixture: the real program on this X server against the
// controller simulator, the user a second X client (XTest keys, and the
// window manager's close request), and the leaving part shared by the rows
// of the simulation's road and of the window thread's jobs.
#pragma once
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
#include "program_x11_user.h"
#include "sim/sim_boxes.h"
#include "support/test_folders.h"
#include "ui/bar_layout_file.h"
#include "ui/main_bars.h"
#include "support/build_paths.h"
#include "ui/menu_bar.h"

extern char** environ;

namespace program_exit_x11 {

// A bar layout as "Anpassen…" leaves it when the user drags "Bohrbetrieb…"
// (command 3410) to the top of the Maschine menu, saved as a layout file the
// program takes with "/MEN:".
inline void WriteDrillingBarLayout(const std::string& path) {
  CommandBarModel bar;
  ApplyMainBarLayout(bar, 0);
  CommandBand* menu = bar.FindBand("bRunMenu");
  ASSERT_NE(menu, nullptr) << "no Maschine menu";
  ASSERT_TRUE(bar.InsertTool(*menu, 3410, 0)) << "no drilling mode among the further functions";
  ASSERT_TRUE(SaveCommandBarConfiguration(bar, path));
}

// What Qt says when a widget or an object is made or used on a thread it
// doesn't belong to.
inline bool HasQtThreadWarning(const std::string& err) {
  for (const char* mark : {"different thread", "another thread", "GUI thread", "threads started with QThread",
                           "moveToThread", "outside the main thread"})
    if (err.find(mark) != std::string::npos) return true;
  return false;
}

// The position the program keeps for the next start ([Coordinates]
// TablePos, in hundredths of a millimetre), empty when the file has none.
inline std::vector<long> TablePos(const std::string& settingsFile) {
  std::istringstream lines(ReadWholeFile(settingsFile));
  std::vector<long> v;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("TablePos=", 0) != 0) continue;
    std::istringstream words(line.substr(9));
    for (long n = 0; words >> n;) v.push_back(n);
  }
  return v;
}

// The simulator's position line "Position X 10.00  Y 20.00  Z 3.00 mm" as
// millimetres.
inline std::vector<double> SimMillimetres(const std::string& line) {
  std::vector<double> v;
  for (const char* axis : {"X ", "Y ", "Z "}) {
    const size_t at = line.find(axis);
    if (at == std::string::npos) return {};
    std::string word = line.substr(at + 2, line.find(' ', at + 2) - at - 2);
    char* end = nullptr;
    // The simulator writes a point whatever the locale: read it so.
    const double whole = static_cast<double>(std::strtol(word.c_str(), &end, 10));
    double frac = 0, scale = 0.1;
    if (end && *end == '.')
      for (const char* d = end + 1; *d >= '0' && *d <= '9'; ++d, scale /= 10) frac += (*d - '0') * scale;
    v.push_back(word[0] == '-' ? whole - frac : whole + frac);
  }
  return v;
}

class ProgramX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs the X11 platform: run through tests/run-under-xvfb";
    ASSERT_TRUE(user.Usable());
    runtime = folders.root() + "/run";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    stderrPath = folders.root() + "/program.err";
  }
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  void StartProgram(const std::string& device, const std::vector<std::string>& args = {}) {
    pid = StartTalvoProgram(TalvoBinary(TestProgramBinary()), device, runtime, stderrPath, args);
    ASSERT_GT(pid, 0);
  }

  // The program's exit status once it has ended, -1 when it runs on.
  int WaitExit(int boundMs) {
    int status = -1;
    const bool ended = WaitFor(
        [&] {
          const pid_t r = waitpid(pid, &status, WNOHANG);
          return r == pid;
        },
        boundMs);
    if (!ended) return -1;
    pid = -1;
    return status;
  }

  // A main-window menu's entry chosen by its keys, as a user chooses it: the
  // menu's key, and the entry's once the menu shows. A key the window did
  // not take (it takes none until its start has ended, and on a loaded
  // machine the menu may show late) is given again; once the entry is
  // chosen (its menu gone) only the window it opens is waited for. shown is
  // the top-level window whose title holds title.
  void ChooseFromMainMenu(xcb_keysym_t menuKey, xcb_keysym_t entryKey, const std::string& title,
                          xcb_window_t& shown) {
    xcb_window_t main = 0;
    ASSERT_TRUE(WaitFor([&] { return (main = MainWindow()) != 0; }, 20000))
        << "no main window; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
    bool chosen = false;
    int tries = 0;
    const bool opened = WaitFor(
        [&] {
          if ((shown = user.Window(title)) != 0) return true;
          if (chosen) return false;
          if (user.ClickAwayStartPicture(main)) return false;
          // Given again only once a person would take it for lost: a
          // second menu key would close a menu a busy machine is slow to show.
          if (!user.MenuShown()) {
            user.FocusForKey(main, tries);
            user.AltTap(menuKey);
            WaitFor([&] { return user.MenuShown(); }, 6000);
            return false;
          }
          user.Tap(entryKey);
          chosen = WaitFor([&] { return !user.MenuShown(); }, 6000);
          return false;
        },
        60000);
    ASSERT_TRUE(opened) << "no window \"" << title << "\" ("
                        << (chosen ? "its menu entry chosen" : "its menu never took the entry's key")
                        << "); the windows:\n" << user.Titles() << user.Desk() << ThreadsOf(pid)
                        << ReadWholeFile(stderrPath);
  }

  // Maschine > CNC-Drehmaschine. settled: the connection made and the idle
  // loop running, else left as soon as the window is there (the
  // connection's uploads under way).
  void OpenManualControl(bool settled = true) {
    xcb_window_t manual = 0;
    ChooseFromMainMenu('m', 'd', "Handsteuerung", manual);
    if (HasFatalFailure() || !settled) return;
    // The connection made and the window's idle loop running.
    SleepMs(1500);
    user.Focus(manual);
  }

  // Maschine > Bohrbetrieb… (the layout puts it first in the menu, where the
  // menu opens), and the mode's connection made.
  void OpenDrillingMode() {
    xcb_window_t drilling = 0;
    ChooseFromMainMenu('m', kReturn, "Handsteuerung BOHREN", drilling);
    if (HasFatalFailure()) return;
    SleepMs(3000);
    user.Focus(drilling);
  }

  // The program on device with the drilling mode's bar layout, and the mode
  // opened from its menu.
  void StartInDrillingMode(const std::string& device) {
    const std::string layout = folders.root() + "/Bohren.tlc";
    WriteDrillingBarLayout(layout);
    if (HasFatalFailure()) return;
    StartProgram(device, {"/MEN:" + layout});
    OpenDrillingMode();
  }

  // Parameter > Inbetriebnahme-Wizard.
  void OpenWizard() {
    xcb_window_t wizard = 0;
    ChooseFromMainMenu('p', 'w', "talvo Wizard", wizard);
  }

  // Next on every page, each with its first answer (the first model, port 1
  // with the simulator behind it), through the connection test to the
  // homing test, whose reference run then moves. Each page gives Next the
  // focus; the homing page takes every key for its stop, so no key goes
  // once the axes move.
  void WalkWizardToHoming(Simulator& sim) {
    const size_t before = sim.Lines();
    const auto at = Clock::now();
    bool moving = false;
    for (int page = 0; page < 30 && !moving; ++page) {
      if (xcb_window_t wizard = user.Window("talvo Wizard")) {
        user.Focus(wizard);
        user.Tap(kSpace);
      }
      moving = WaitFor([&] { return sim.Lines() > before; }, 1500);
    }
    ASSERT_TRUE(moving) << "the homing test did not move:\n" << sim.Trace(at) << user.Titles()
                        << ReadWholeFile(stderrPath);
  }

  // The program run's start check answered Yes, and the run in motion.
  void StartRun(Simulator& sim) {
    const size_t before = sim.Lines();
    const auto at = Clock::now();
    user.AltTap('a');
    // A drawing is linked first; the linker's notes come in a box (OK).
    ASSERT_TRUE(WaitFor(
        [&] {
          if (xcb_window_t notes = user.Window("binden")) {
            user.Focus(notes);
            user.Tap(kReturn);
          }
          return user.Window("Programmlauf") != 0;
        },
        20000))
        << "no start check; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
    SleepMs(300);
    user.Tap(kReturn);
    GoOnPastTheFeedQuestion();
    // The simulator puts a move sent record by record at its target at once
    // (one line) and answers its end after the move's time; a spooled run's
    // axes move along.
    ASSERT_TRUE(WaitFor([&] { return sim.Lines() > before; }, 20000))
        << "the run did not move:\n" << sim.Trace(at) << user.Titles() << ReadWholeFile(stderrPath);
  }

  // After the start check, feeds the newest controller runs faster than
  // programmed (the slow turning feeds of these programs) are asked about
  // in a box of the same title, No its default: "Ja" (Alt+J) goes on.
  // True when the box came and was answered.
  bool GoOnPastTheFeedQuestion() {
    WaitFor([&] { return user.Window("Programmlauf") == 0; }, 3000);
    xcb_window_t question = 0;
    if (!WaitFor([&] { return (question = user.Window("Programmlauf")) != 0; }, 8000)) return false;
    SleepMs(300);
    user.Focus(question);
    user.AltTap('j');
    return true;
  }

  // The main window (800 pixels wide at least; the start window is smaller).
  xcb_window_t MainWindow() { return user.Window("talvo75", 780); }

  // The drilling mode's arrow keys held, on the simulator of a generation
  // (its option).
  void HoldDrillingArrowKeys(const char* generation);
  void DrillingTypedMoveAndReference(const char* generation);

  UserAtX11 user;
  TestFolders folders;
  std::string runtime;
  std::string stderrPath;
  pid_t pid = -1;
};

// How a simulation row leaves the program.
enum class SimLeave { kSigterm, kTitleBar };

// The leaving part of the exit rows of the simulation and of the window
// jobs' boxes: the user tells the program to leave and answers what it asks
// on its way out; the rows judge the end the same way.
class LeavingX11Test : public ProgramX11Test {
 protected:
  // What the program did once told to leave.
  struct Left {
    int status = -1;               // its exit status (pid is -1 once it has ended)
    int questions = 0;             // the save questions it asked, each answered "Nein"
    bool refusedUnderBox = false;  // a box blocked the title bar: its Escape given, then left again
    int64_t exitMs = 0;            // from the last leave to the end
    std::string err;               // its error output
    std::string windows;           // the windows standing while it runs on
  };

  // The program told to leave as leave says (SIGTERM, or the main window's
  // title-bar close). The title bar belongs to the main window, which a
  // modal box blocks: while a box whose title holds one of boxTitles stands
  // (at most boxRounds times; a box whose one answer goes on is followed
  // by the next), the user gives it its closing answer (Escape) and leaves
  // again. Every save question is answered "Nein" (not the export's file
  // dialog, "Speichern unter"), until the program has ended or the bound.
  Left LeaveAndAnswer(SimLeave leave, const std::vector<const char*>& boxTitles, int boxRounds) {
    Left left;
    Clock::time_point leftAt{};
    auto tell = [&] {
      leftAt = Clock::now();
      if (leave == SimLeave::kSigterm) kill(pid, SIGTERM);
      else if (xcb_window_t main = MainWindow()) user.CloseByTitleBar(main);
    };
    // The program's end, its status kept (a second waitpid would find none).
    auto ended = [&] {
      if (pid > 0 && waitpid(pid, &left.status, WNOHANG) == pid) pid = -1;
      return pid == -1;
    };
    tell();
    if (leave == SimLeave::kTitleBar) {
      for (int round = 0; round < boxRounds; ++round) {
        SleepMs(1500);
        xcb_window_t standingBox = 0;
        for (const char* title : boxTitles)
          if (standingBox == 0) standingBox = user.Window(title);
        if (ended() || standingBox == 0) break;
        left.refusedUnderBox = true;
        user.Focus(standingBox);
        user.Tap(kEscape);
        SleepMs(1000);
        tell();
      }
    }
    bool asking = false;
    WaitFor(
        [&] {
          if (ended()) return true;
          if (xcb_window_t ask = user.Window("Speichern", 0, "Speichern unter"); ask != 0) {
            if (!asking) ++left.questions;
            asking = true;
            user.Focus(ask);
            user.AltTap('n');
            SleepMs(300);
          } else {
            asking = false;
          }
          return false;
        },
        25000);
    left.exitMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - leftAt).count();
    left.err = ReadWholeFile(stderrPath);
    if (pid > 0) left.windows = user.Titles();
    return left;
  }

  // The row's line of the exit table, then the end every row asks for: the
  // program has ended, with 0, asked the save question once where the
  // editor's program is changed and never where nothing is, said nothing of
  // a fault on its way out and given its lock back.
  void ExpectCleanEnd(const Left& left, const std::string& caseName, SimLeave leave, bool changed,
                      const std::string& standing) {
    std::printf("| %-34s | %-15s | %s | status %d%s |\n", caseName.c_str(),
                leave == SimLeave::kSigterm ? "SIGTERM" : "title-bar close",
                pid > 0 ? "runs on" : WIFEXITED(left.status) ? "exited" : "signal",
                pid > 0 ? -1 : WIFEXITED(left.status) ? WEXITSTATUS(left.status) : WTERMSIG(left.status) + 128,
                left.refusedUnderBox ? ", under the box after its Escape" : "");
    ASSERT_EQ(pid, -1) << "the program did not end; standing before the exit:\n"
                       << standing << "now:\n" << left.windows << left.err;
    EXPECT_TRUE(WIFEXITED(left.status) && WEXITSTATUS(left.status) == 0)
        << "status " << left.status << (WIFSIGNALED(left.status) ? " (a signal)" : "") << "\n" << left.err;
    EXPECT_EQ(left.questions, changed ? 1 : 0) << "save questions";
    for (const char* mark : {"runtime error", "Unbekannter Fehler", "nothing is installed", "Sanitizer", "Fehlercode",
                             "did not end"})
      EXPECT_EQ(left.err.find(mark), std::string::npos) << left.err;
    EXPECT_FALSE(HasQtThreadWarning(left.err)) << left.err;
    EXPECT_FALSE(std::filesystem::exists(runtime + "/talvo75.lock"));
  }
};

// A feed slow enough that the first move lasts well past the exit (3 mm at
// 10 mm/min).
inline constexpr const char* kSlowProgram = "G01 X20 Z-3 F10\r\nG01 X30 Z-40 F2\r\n";

}  // namespace program_exit_x11
