// Leaving the program on the simulation's road: a simulation running, halted
// or asking, left by a quit signal or the title-bar close button; the
// program ends cleanly and asks only its save question.
#include <gtest/gtest.h>

#include "program_exit_x11.h"

namespace program_exit_x11 {

struct SimExitCase {
  SimStop stop;
  SimLeave leave;
  // The editor's program changed by a typed key first: the exit asks to save it, once.
  bool changed = false;
};

// How the user brings the run to each place it can stand at: the program
// the window holds (an editor program, else the turned part's drawing), the
// Simulation menu's entry, the window that must show (its title), and what
// the user does then. nullptr where this edition's menu cannot reach it.
struct SimReach {
  SimStop stop;
  const char* program;  // the CNC editor's program, nullptr: the drawing
  xcb_keysym_t entry;   // Simulation > Tisch (t), Tisch + CNC-Export (c), Tisch + 3D-Ansicht (d)
  const char* shows;    // a window whose title holds this, once reached
  // After the window shows: the Z question answered Yes (Return) and the
  // run given this long to get there, in ms; -1 leaves the window as it is.
  int afterYesMs;
  const char* unreachable;  // why no row runs, or nullptr
  // The window shown answered Return (the link's box, the operator window)
  // and then each of these in turn (the file dialog): the last is the place.
  // Empty: the window shown is.
  std::vector<const char*> then = {};
};

// An operator stop (M05) after a rapid move, a word the interpreter refuses,
// and a short rapid move whose pass has ended when the repeat question is
// looked at.
constexpr const char* kStopProgram = "G00 X20 Z-3\r\nM05\r\nG01 X30 Z-40 F2\r\n";
constexpr const char* kBadProgram = "G01 X20 Z-3 F10\r\nG77 Q\r\n";
constexpr const char* kShortProgram = "G00 X1\r\n";

const SimReach kSimReaches[] = {
    {SimStop::kLinkBox, nullptr, 't', "binden", -1, nullptr},
    {SimStop::kZAxisQuestion, kSlowProgram, 't', "Programmlauf", -1, nullptr},
    {SimStop::kDinFileDialog, nullptr, 'c', "Speichern unter", -1, nullptr},
    {SimStop::kPassRunning, kSlowProgram, 't', "Programmlauf", 1500, nullptr},
    {SimStop::kContinueWait, kStopProgram, 't', "Programmlauf", 3000, nullptr},
    {SimStop::kRunErrorBox, kBadProgram, 't', "Fehler", -1, nullptr},
    // The turned part's link has notes, which an export holds for its own
    // box at the pass's end: the file dialog taken as proposed (Return).
    {SimStop::kExportNotes, nullptr, 'c', "Speichern unter", -1, nullptr, {"CNC-Programm Speichern", "Tisch + CNC-Export"}},
    {SimStop::kRepeatQuestion, kShortProgram, 't', "Programmlauf", 6000, nullptr},
    {SimStop::kToolPath3DView, nullptr, 'd', "binden", -1, nullptr, {"3D-Ansicht"}},
};

const SimReach* ReachOf(SimStop stop) {
  for (const SimReach& r : kSimReaches)
    if (r.stop == stop) return &r;
  return nullptr;
}

std::string SimCaseName(const ::testing::TestParamInfo<SimExitCase>& info) {
  std::string name = "sim_";
  for (const SimStopRow& row : kSimStops)
    if (row.stop == info.param.stop) name += row.name;
  name += info.param.leave == SimLeave::kSigterm ? "_SIGTERM" : "_title_bar_close";
  if (info.param.changed) name += "_changed";
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// Every place the run can stand at has its row, whether this test can reach
// it or says why not: a new box of the simulation without one fails here.
TEST(ProgramExitRows, EverySimulationStopHasARow) {
  for (const SimStopRow& row : kSimStops)
    EXPECT_NE(ReachOf(row.stop), nullptr) << "no exit row for the simulation's \"" << row.name << "\"";
}

class SimulationExitX11Test : public LeavingX11Test, public ::testing::WithParamInterface<SimExitCase> {};

// The program told to leave (SIGTERM, or the main window's title-bar close)
// while the simulation stands at one of its places: it ends with 0, asks the
// save question once where the editor's program is changed and never where
// nothing is, and says nothing of a fault on its way out.
TEST_P(SimulationExitX11Test, TheProgramEndsCleanlyAndAsksOnlyItsSaveQuestion) {
  const SimExitCase c = GetParam();
  const SimReach* reach = ReachOf(c.stop);
  ASSERT_NE(reach, nullptr);
  if (reach->unreachable) GTEST_SKIP() << reach->unreachable;
  std::vector<std::string> args;
  if (reach->program)
    args.push_back(folders.WriteFile("Lauf.znc", reach->program));
  else
    args.push_back(folders.WriteFile(
        "Drehteil.cad", ReadWholeFile(std::string(TestBuiltProgramDir()) + "/Beispiele/Beispiel Drehteil.cad")));
  // No controller: the simulation needs none.
  StartProgram("", args);
  if (c.changed) {
    xcb_window_t main = 0;
    ASSERT_TRUE(WaitFor([&] { return (main = MainWindow()) != 0; }, 20000)) << "no main window";
    SleepMs(500);
    user.Focus(main);
    user.Type(" ");
    SleepMs(300);
  }
  xcb_window_t shown = 0;
  ChooseFromMainMenu('s', reach->entry, reach->shows, shown);
  if (HasFatalFailure()) return;
  if (!reach->then.empty()) {
    for (const char* next : reach->then) {
      SleepMs(300);
      user.Focus(shown);
      user.Tap(kReturn);
      const bool there = WaitFor([&] { return (shown = user.Window(next)) != 0; }, 60000);
      ASSERT_TRUE(there) << "no window \"" << next << "\"; the windows:\n" << user.Titles();
    }
  } else if (reach->afterYesMs >= 0) {
    SleepMs(300);
    user.Focus(shown);
    user.Tap(kReturn);
    ASSERT_TRUE(WaitFor([&] { return user.Window("Programmlauf") == 0; }, 5000)) << user.Titles();
    SleepMs(reach->afterYesMs);
    ASSERT_NE(user.Window("Simulation"), 0u) << "the simulation ended before it was left:\n" << user.Titles();
  } else {
    SleepMs(500);
  }
  const std::string standing = user.Titles();
  // A modal box of the run blocks the title bar.
  bool modal = false;
  for (const SimStopRow& row : kSimStops) modal = modal || (row.stop == c.stop && row.modal);
  // The box standing: the place's own where the first window led to it.
  const char* box = reach->then.empty() ? reach->shows : reach->then.back();
  const Left left = LeaveAndAnswer(c.leave, {box}, modal ? 1 : 0);
  ExpectCleanEnd(left, SimCaseName({c, 0}), c.leave, c.changed, standing);
  if (HasFatalFailure()) return;
  // The run ends where it stands, at once: an exit that waited for it to
  // end by itself would take the stop's whole bound (7 s) before its
  // question. The program's own steps take about a second; the bound leaves
  // room for a loaded machine.
  if (!c.changed) {
    EXPECT_LT(left.exitMs, 6000) << "the exit waited for the simulation";
  }
}

std::vector<SimExitCase> SimCases() {
  std::vector<SimExitCase> cases;
  for (const SimStopRow& row : kSimStops)
    for (SimLeave l : {SimLeave::kSigterm, SimLeave::kTitleBar}) cases.push_back({row.stop, l});
  cases.push_back({SimStop::kZAxisQuestion, SimLeave::kSigterm, true});
  cases.push_back({SimStop::kPassRunning, SimLeave::kTitleBar, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Exits, SimulationExitX11Test, ::testing::ValuesIn(SimCases()), SimCaseName);

}  // namespace program_exit_x11
