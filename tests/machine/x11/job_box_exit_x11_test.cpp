// Leaving the program while another long job of the window thread stands at
// its box: each box of that list, the program told to leave; it ends
// cleanly and asks only its save question.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "machine/job_boxes.h"
#include "program_exit_x11.h"

namespace program_exit_x11 {

struct JobBoxExitCase {
  ZarnJobBox box;
  SimLeave leave;
  // The editor's program changed by a typed key first: the exit asks to save it, once.
  bool changed = false;
};

// How the user brings manual control or the wizard to each box: the
// program the main window holds (an editor program, else the turned part's
// drawing, or none), then manual control opened and the run started by
// Alt+A (or a block typed, or the run stopped by a key once it moves), or
// the wizard opened, until the window whose title holds shows stands.
enum class JobReachStep { kRun, kRunStopped, kTyped, kWizard };
struct JobBoxReach {
  ZarnJobBox box;
  const char* program;  // the CNC editor's program; nullptr: the drawing
  JobReachStep step;
  // The windows answered Return on the way (the link's notes, the start
  // check), in order, before the one standing.
  std::vector<const char*> passed;
  const char* shows;
  // A line of the common settings the program starts with, in place of the
  // one its first start wrote with the same key ("" none).
  const char* settingsLine = "";
  // Why no user brings the box up against the controller simulator, or nullptr.
  const char* unreachable = nullptr;
};

// A short move whose run has ended when the repeat question is looked at,
// and the slow program whose F2 line is asked about after the start check.
constexpr const char* kShortRunProgram = "G01 X12 F300\r\n";

const JobBoxReach kJobBoxReaches[] = {
    {ZarnJobBox::kLinkNotes, nullptr, JobReachStep::kRun, {}, "binden"},
    {ZarnJobBox::kCopiesWarning, kSlowProgram, JobReachStep::kRun, {}, "ACHTUNG",
     "Copies= 2 0"},
    {ZarnJobBox::kStartCheck, kSlowProgram, JobReachStep::kRun, {}, "Programmlauf"},
    {ZarnJobBox::kFeedQuestion, kSlowProgram, JobReachStep::kRun, {"Programmlauf"}, "Programmlauf"},
    {ZarnJobBox::kTypedFeedNote, kSlowProgram, JobReachStep::kTyped, {}, "Hinweis"},
    {ZarnJobBox::kStopQuestion, nullptr, JobReachStep::kRunStopped, {}, "Nothalt"},
    {ZarnJobBox::kAxisFaultQuestion, nullptr, JobReachStep::kRun, {}, "Hinweis", "",
     "the controller simulator reports no axis fault (its faults are the link's and the spool's)"},
    {ZarnJobBox::kProbeStuck, nullptr, JobReachStep::kRun, {}, "Fehler", "",
     "the simulator's probe is free again as soon as it backs off the workpiece"},
    {ZarnJobBox::kRepeatQuestion, kShortRunProgram, JobReachStep::kRun, {"Programmlauf"}, "Wiederholen"},
    {ZarnJobBox::kWizardPage, kSlowProgram, JobReachStep::kWizard, {}, "talvo Wizard"},
};

// The simulator's trace so far, a line each.
std::vector<std::string> TraceLines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadWholeFile(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const JobBoxReach* ReachOf(ZarnJobBox box) {
  for (const JobBoxReach& r : kJobBoxReaches)
    if (r.box == box) return &r;
  return nullptr;
}

std::string JobBoxCaseName(const ::testing::TestParamInfo<JobBoxExitCase>& info) {
  std::string name = "job_";
  for (const ZarnJobBoxRow& row : ZarnJobBoxRows())
    if (row.box == info.param.box) name += row.name;
  name += info.param.leave == SimLeave::kSigterm ? "_SIGTERM" : "_title_bar_close";
  if (info.param.changed) name += "_changed";
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// Every box of these jobs has its row: a new one without one fails here.
TEST(ProgramExitRows, EveryWindowJobBoxHasARow) {
  for (const ZarnJobBoxRow& row : ZarnJobBoxRows())
    EXPECT_NE(ReachOf(row.box), nullptr) << "no exit row for the box \"" << row.name << "\"";
}

class JobBoxExitX11Test : public LeavingX11Test, public ::testing::WithParamInterface<JobBoxExitCase> {};

// The program told to leave (SIGTERM, or the main window's title-bar close)
// while manual control or the wizard shows one of its boxes: it ends with
// 0, asks the save question once where the editor's program is changed and
// never where nothing is, keeps the controller's position, and says nothing
// of a fault on its way out.
TEST_P(JobBoxExitX11Test, TheProgramEndsCleanlyAndAsksOnlyItsSaveQuestion) {
  const JobBoxExitCase c = GetParam();
  const JobBoxReach* reach = ReachOf(c.box);
  ASSERT_NE(reach, nullptr);
  if (reach->unreachable) GTEST_SKIP() << reach->unreachable;
  if (*reach->settingsLine) {
    // A first start writes the whole file (a file with some of its keys
    // alone is named at the start as cut short); then the line is changed.
    StartProgram("");
    xcb_window_t main = 0;
    ASSERT_TRUE(WaitFor([&] { return (main = MainWindow()) != 0; }, 20000)) << "no main window";
    kill(pid, SIGTERM);
    ASSERT_EQ(WaitExit(20000), 0) << "the first start did not end";
    pid = -1;
    const std::string file = folders.root() + "/common/zarn/zarn75/FENTRO_Zudida.ini";
    const std::string line = reach->settingsLine;
    const std::string key = line.substr(0, line.find('=') + 1);
    std::istringstream in(ReadWholeFile(file));
    std::string written;
    bool replaced = false;
    for (std::string l; std::getline(in, l);) {
      if (l.rfind(key, 0) == 0) {
        l = line + "\r";
        replaced = true;
      }
      written += l + "\n";
    }
    ASSERT_TRUE(replaced) << "the first start wrote no " << key << " line";
    folders.WriteFile("common/zarn/zarn75/FENTRO_Zudida.ini", written);
  }
  // The machine's own record of what it did (each motion's end, put at its
  // target as the move arrives, each spindle switch): what the program
  // sends once it is told to leave shows there, however soon the exit's
  // stop follows it.
  const std::string tracePath = folders.root() + "/machine.trace";
  Simulator sim({"--time-scale", "1", "--trace", tracePath});
  const std::string device = sim.Device();
  ASSERT_FALSE(device.empty()) << "the simulator printed no terminal";
  std::vector<std::string> args;
  if (reach->program)
    args.push_back(folders.WriteFile("Lauf.znc", reach->program));
  else
    args.push_back(folders.WriteFile(
        "Drehteil.cad", ReadWholeFile(std::string(TestBuiltProgramDir()) + "/Beispiele/Beispiel Drehteil.cad")));
  StartProgram(device, args);
  if (c.changed) {
    xcb_window_t main = 0;
    ASSERT_TRUE(WaitFor([&] { return (main = MainWindow()) != 0; }, 20000)) << "no main window";
    SleepMs(500);
    user.Focus(main);
    user.Type(" ");
    SleepMs(300);
  }
  if (reach->step == JobReachStep::kWizard) {
    OpenWizard();
  } else {
    OpenManualControl();
    if (HasFatalFailure()) return;
    if (reach->step == JobReachStep::kTyped) {
      user.Type("G01 X60 F30");
      user.Tap(kReturn);
    } else if (reach->step == JobReachStep::kRunStopped) {
      // Once the run moves, any key but the run-mode keys stops it.
      StartRun(sim);
      if (HasFatalFailure()) return;
      SleepMs(2000);
      if (xcb_window_t manual = user.Window("Handsteuerung")) user.Focus(manual);
      user.Tap('b');
    } else {
      user.AltTap('a');
    }
    for (const char* passed : reach->passed) {
      xcb_window_t w = 0;
      ASSERT_TRUE(WaitFor([&] { return (w = user.Window(passed)) != 0; }, 20000))
          << "no window \"" << passed << "\"; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
      SleepMs(300);
      user.Focus(w);
      user.Tap(kReturn);
      ASSERT_TRUE(WaitFor([&] { return user.Window(passed) == 0 || user.Window(passed) != w; }, 5000))
          << user.Titles();
    }
  }
  if (HasFatalFailure()) return;
  xcb_window_t shown = 0;
  ASSERT_TRUE(WaitFor([&] { return (shown = user.Window(reach->shows)) != 0; }, 30000))
      << "no window \"" << reach->shows << "\"; the windows:\n" << user.Titles() << ReadWholeFile(stderrPath);
  SleepMs(500);
  const std::string standing = user.Titles();
  // No box of these stands while the axes move: the exit must not set them
  // moving (a box it closes answers as stopping, never as going on).
  const std::string standsBefore = sim.Last().position;
  const size_t tracedBefore = TraceLines(tracePath).size();
  // A box whose one answer goes on (the link's notes) is followed by the
  // next one: up to three.
  const Left left = LeaveAndAnswer(c.leave, {reach->shows, "Programmlauf"}, 3);
  ExpectCleanEnd(left, JobBoxCaseName({c, 0}), c.leave, c.changed, standing);
  if (HasFatalFailure()) return;
  // Nothing lost: manual control's connection learnt where the controller
  // stands, and the next start gets it (both sides round the controller's
  // quarter-hundredth steps to hundredths: they may part by one).
  EXPECT_EQ(sim.Last().position, standsBefore) << "the controller moved once the program was told to leave";
  const std::vector<std::string> traced = TraceLines(tracePath);
  std::string goneOn;
  for (size_t i = tracedBefore; i < traced.size(); ++i)
    if (traced[i] != "spindle off" && traced[i].rfind("relay ", 0) != 0) goneOn += traced[i] + "\n";
  EXPECT_EQ(goneOn, "") << "the controller was sent on once the program was told to leave (the box's answer "
                           "taken as going on?); the machine's trace from the box on";
  if (reach->step != JobReachStep::kWizard) {
    const std::vector<long> kept = TablePos(folders.root() + "/common/zarn/zarn75/FENTRO_Zudida.ini");
    const std::vector<double> stands = SimMillimetres(sim.Last().position);
    ASSERT_GE(kept.size(), 3u) << "no position kept";
    ASSERT_EQ(stands.size(), 3u) << "the simulator reported no position";
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(kept[i] / 100.0, stands[i], 0.0101) << "axis " << i << ": the program keeps where the controller stands";
  }
}

std::vector<JobBoxExitCase> JobBoxCases() {
  std::vector<JobBoxExitCase> cases;
  for (const ZarnJobBoxRow& row : ZarnJobBoxRows())
    for (SimLeave l : {SimLeave::kSigterm, SimLeave::kTitleBar}) cases.push_back({row.box, l});
  cases.push_back({ZarnJobBox::kRepeatQuestion, SimLeave::kSigterm, true});
  cases.push_back({ZarnJobBox::kStartCheck, SimLeave::kTitleBar, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Exits, JobBoxExitX11Test, ::testing::ValuesIn(JobBoxCases()), JobBoxCaseName);

}  // namespace program_exit_x11
