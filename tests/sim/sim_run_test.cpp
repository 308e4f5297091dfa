// The run from the menu: what it does before the window, the link of an
// outdated list at the run's own resolution, error lines of the CNC editor,
// and a stop from the window while the simulation thread moves.
#include <chrono>
#include <thread>

#include "cam/linker/state.h"
#include "core/state.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "machine/state.h"
#include "sim/displays.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "sim/translator.h"
#include "sim/state.h"
#include "sim_fixture.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

bool Logged(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST_F(SimTest, AutoZoomOutsideDrawingModeDoesNothing) {
  gMainWindowMode = 2;
  PutRecords({"0: 0 m=1 x=100", "1: 99"});
  Run(1);
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(trace.empty());
}

// The view-section simulation from the CNC editor shows the whole table,
// fitted into the 400 x 300 pixels of the top view (its own scale, not the
// table set-up's width alone). Table 80000 x 80000 units, zero point
// (20000, 10000): the extent is -20000 .. 60000 by -10000 .. 70000, so the
// height limits the scale to 300 / 80000; the Z range is the 10600 below the
// zero point's Z, 110 / 10600 pixels a unit, which gives 96 steps a pixel;
// centred and held at the table edge the offsets are the zero point's.
TEST_F(SimTest, TheViewSectionFromTheEditorFitsTheTableIntoTheTopView) {
  gMainWindowMode = 2;
  gStepFactor = 1;
  gDrawingScale = 1.0f;
  gWorkAreaWidth = 80000.0f;
  gWorkAreaHeight = 80000.0f;
  gSimZeroPoint[0] = 20000;
  gSimZeroPoint[1] = 10000;
  gSimZeroPoint[2] = 0;
  PutRecords({"0: 0 m=1 x=100", "1: 99"});
  Run(2);
  EXPECT_FLOAT_EQ(gSimScaleXY, 300.0f / 80000.0f);
  EXPECT_EQ(gSimStepsPerPixel, 96);
  EXPECT_EQ(gSimOffsetX, 20000);
  EXPECT_EQ(gSimOffsetY, 10000);
  EXPECT_EQ(gSimZeroX, 20000);
  EXPECT_EQ(gSimZeroY, 10000);
}

TEST_F(SimTest, TurningShowsTheLatheWorkingAreaForTheRun) {
  // Table 60000.5 x 32001.5 (rounded to even), zero point (3000, 2000),
  // stock radius 1500: 5 mm beyond it on both sides of the turning axis.
  struct Case {
    const char* name;
    int16_t lathe, flags, windowMode;
    bool shown;
    ViewRecord request;  // left, top, right, bottom
  };
  const ViewRecord untouched{1, 2, 3, 4};
  const Case cases[] = {
      {"axis along X", -1, 0, 1, true, {-3000, 2000, 57000, -2000}},
      {"axis along Y", -1, 1, 1, true, {-2000, 30002, 2000, -2000}},
      {"milling keeps the request", 0, 0, 1, false, untouched},
      {"CNC editor leaves the drawing alone", -1, 0, 2, false, untouched},
  };
  PutRecords({"0: 0 m=1 x=100", "1: 99"});
  for (const Case& c : cases) {
    gWorkAreaWidth = 60000.5f;
    gWorkAreaHeight = 32001.5f;
    gWorkpieceZeroX = 3000;
    gWorkpieceZeroY = 2000;
    gStockOuterRadius = 1500;
    gLatheMode = c.lathe;
    gMachineIsLathe = c.lathe;  // no Z question
    gLatheFlags = c.flags;
    gMainWindowMode = c.windowMode;
    gProgramOutdated = 0;
    gViewStack[2] = untouched;
    const int16_t index = gViewIndex;
    host.log.clear();
    Run(0);
    ASSERT_TRUE(Logged(host.log, "window hidden")) << c.name;
    const ViewRecord& r = gViewStack[2];
    EXPECT_EQ(r.left, c.request.left) << c.name;
    EXPECT_EQ(r.top, c.request.top) << c.name;
    EXPECT_EQ(r.right, c.request.right) << c.name;
    EXPECT_EQ(r.bottom, c.request.bottom) << c.name;
    // Shown as a new view: the one before it stays the previous view.
    EXPECT_EQ(gViewIndex != index, c.shown) << c.name;
  }
}

TEST_F(SimTest, ExportRelinksOnlyWhenAResolutionIsNotOne) {
  PutRecords({"0: 0 m=1 x=100", "1: 99"});
  gSimDinOutput = -1;
  ui.ScriptFiles({DinPath()});
  gAxisTravelPerStep = {1, 1, 1, 7.5f};
  Run(0);
  EXPECT_FALSE(Logged(host.log, "frame off")) << "no link";
  EXPECT_TRUE(Logged(host.log, "window wide"));
  EXPECT_EQ(gProgramOutdated, 0);
  // The screen saver stays off for the run and is the desktop's again after it.
  const RecordingScreenSaver& saver = DefaultTestPorts().screenSaver;
  EXPECT_EQ(saver.Calls(), (std::vector<std::string>{"Inhibit 2", "Release 2"}));

  // At 0.5 the drawing is linked anew (at 1.0); this drawing has nothing to
  // link, so the link fails: no window, the list stays outdated, the
  // resolutions and the link option as they were.
  host.log.clear();
  gSimDinOutput = -1;
  gAxisTravelPerStep = {0.5f, 1, 1, 7.5f};
  Run(0);
  EXPECT_TRUE(Logged(host.log, "frame off"));
  EXPECT_FALSE(Logged(host.log, "window compact"));
  EXPECT_FALSE(Logged(host.log, "window wide"));
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_FALSE(gLinkUnitResolution);
  EXPECT_EQ(gAxisTravelPerStep[0], 0.5f);
  ASSERT_FALSE(ui.boxes.empty());
  // The failed link gives the screen saver back as well.
  EXPECT_EQ(saver.Calls().size(), 4u);
  EXPECT_FALSE(saver.Held(ScreenSaverHold::kSimulation));
}

TEST_F(SimTest, AnEditorRunMarksTheFailingLineWhileItsErrorShows) {
  gMainWindowMode = 2;
  host.editorText = "G00 X1\r\nG00 X2\r\nM98\r\nM30\r\n";
  PutRecords({"0: 0 k=1 m=1 x=100", "1: 0 k=2 m=1 x=200", "2: 98 k=3", "3: 99 k=4"});
  Run(0);
  EXPECT_EQ(gSimErrorLine, 3);
  auto mark = std::find(host.log.begin(), host.log.end(), "mark line 3");
  ASSERT_NE(mark, host.log.end());
  EXPECT_EQ(*(mark + 1), "unmark line 3");
  ASSERT_EQ(ui.boxes.size(), 2u);  // the Z question, then the error
  EXPECT_EQ(host.last.commandLines[1], "M98");
  EXPECT_EQ(host.last.commandLines[0], "G00 X2");
  EXPECT_FALSE(Logged(host.log, "repeat? 2"));
}

TEST_F(SimTest, TheCommandFrameShowsLinesWithoutComments) {
  gMainWindowMode = 2;
  host.editorText = "\tG00 X1 ; first\r\nG00 X2\tjunk\r\nM30\r\n";
  PutRecords({"0: 0 k=1 m=1 x=100", "1: 0 k=2 m=1 x=200", "2: 99 k=3"});
  std::vector<std::array<std::string, 3>> frames;
  Run(0);
  EXPECT_EQ(host.last.commandLines[0], "G00 X2");
  EXPECT_EQ(host.last.commandLines[1], "M30");
  EXPECT_EQ(host.last.commandLines[2], "");
}

TEST_F(SimTest, AResetLetsTheNextDisplayThroughAfterAPostTheWindowNeverTook) {
  // A window that closed before it took the posted display: the next run's
  // displays must still reach the window after the reset.
  const uint64_t before = SimDisplayPosts();
  EditSimDisplay([](SimDisplay& d) { d.speed = "1"; });
  ASSERT_EQ(SimDisplayPosts(), before + 1);
  EditSimDisplay([](SimDisplay& d) { d.speed = "2"; });  // coalesced into the pending one
  EXPECT_EQ(SimDisplayPosts(), before + 1);
  ResetSimState();
  EditSimDisplay([](SimDisplay& d) { d.speed = "3"; });
  EXPECT_EQ(SimDisplayPosts(), before + 2);
  EXPECT_EQ(TakeSimDisplay().speed, "3");
}

TEST_F(SimTest, TheEditorsTextIsSplitIntoItsLines) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"G00 X1", {"G00 X1"}},
      {"G00 X1\r\nM30\r\n", {"G00 X1", "M30"}},
      {"G00 X1\nM30", {"G00 X1", "M30"}},
      {"\r\n\nM30\r\n\r\n", {"", "", "M30", ""}},
      {"G00\rX1\r\n", {"G00\rX1"}},  // only the CR of a line end goes
  };
  for (const Case& c : cases) {
    TakeSimCncLines(c.text);
    EXPECT_EQ(gSimCncLines, c.lines) << ::testing::PrintToString(c.text);
  }
}

// The records of a 1 m move at 10 mm/min: at the real clock with a pacing
// delay its pass plays for minutes.
const std::vector<std::string> kLongMove{"0: 1 m=1 x=100000 f=10", "1: 99"};

// The run of the records put, started at the real clock with a pacing
// delay, once its pass plays.
void StartALongPass(QueuedWindowThread& window) {
  InstallSimClock(nullptr);
  gSimStepDelayMs = 2;
  gTableTravel = {200000, 200000, 20000, 1200, 0};
  RunSimulationMode(0);
  ASSERT_TRUE(window.RunUntil([] { return TheSimThread().IsBusy(); }, 5000));
}

TEST_F(SimTest, AClickDuringARunStopsItAtOnceWithoutTheRepeatQuestion) {
  PutRecords(kLongMove);
  StartALongPass(window);
  if (HasFatalFailure()) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto asked = std::chrono::steady_clock::now();
  RequestSimulationStop();
  ASSERT_TRUE(TheSimThread().WaitUntilIdle(2000));
  const auto took = std::chrono::steady_clock::now() - asked;
  ASSERT_TRUE(window.RunUntil([] { return !SimulationRunning(); }));
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 1000);
  EXPECT_EQ(gSimAbortRequested, -1);
  EXPECT_GT(gSimPosX, 0);
  EXPECT_LT(gSimPosX, 100000);
  for (const std::string& entry : host.log) EXPECT_EQ(entry.rfind("repeat", 0), std::string::npos) << entry;
  EXPECT_TRUE(Logged(host.log, "window hidden"));
}

// The program told to leave while a pass plays: the pass stops at once and
// the run ends saying and asking nothing (no box, no repeat question), so
// that the exit's own question follows alone.
TEST_F(SimTest, LeavingTheProgramDuringAPassEndsTheRunWithoutABoxOrTheRepeatQuestion) {
  PutRecords(kLongMove);
  StartALongPass(window);
  if (HasFatalFailure()) return;
  const size_t boxesBefore = ui.boxes.size();
  EndSimulationForExit();
  ASSERT_TRUE(TheSimThread().WaitUntilIdle(2000));
  ASSERT_TRUE(window.RunUntil([] { return !SimulationRunning(); }));
  EXPECT_TRUE(gZarnLeaving);
  EXPECT_EQ(ui.boxes.size(), boxesBefore);
  for (const std::string& entry : host.log) EXPECT_EQ(entry.rfind("repeat", 0), std::string::npos) << entry;
}

TEST_F(SimTest, CancellingTheZQuestionEndsTheRunUntranslated) {
  PutRecords({"0: 0 m=1 x=100", "1: 99"});
  ui.ScriptAnswers({2});
  Run(0);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(Logged(host.log, "window hidden"));
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(SimTest, AFailedExportWriteEndsTheRunAndKeepsThePreviousFile) {
  PutRecords({"0: 0 m=1 x=100", "1: 99"});
  gSimDinOutput = -1;
  gAxisTravelPerStep = {1, 1, 1, 7.5f};
  // A folder where the file should go cannot be replaced by a file.
  const std::string folder = folders.root() + "/is_a_folder.znc";
  ASSERT_EQ(::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ui.ScriptFiles({folder});
  Run(0);
  // The folder is still what it was, and no temporary file is left beside it.
  EXPECT_EQ(::system(("test -d '" + folder + "'").c_str()), 0);
  EXPECT_EQ(::system(("ls '" + folders.root() + "' | grep -q tmp.*znc").c_str()) != 0, true);
  EXPECT_FALSE(Logged(host.log, "repeat? 2"));
  ASSERT_GE(ui.boxes.size(), 2u);
}

}  // namespace

namespace {

// The displays at once on the thread that shows them, none coalesced.
class ImmediateWindowThread final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override { call(); }
  bool IsCurrent() override { return true; }
};

}  // namespace

// "Zeitaufwand" counts the seconds while the pass plays (three dwells of
// 1.1 s each) and holds the pass's total at its end, rounded up to the
// whole second (3.3 s and the move: 4), never cut short of it.
TEST_F(SimTest, TheRunTimeCountsWhileThePassPlaysAndHoldsItsTotalAtTheEnd) {
  PutRecords({"0: 0 m=1 x=100", "1: 130 m=20", "2: 130 m=20", "3: 130 m=20", "4: 99"});
  ImmediateWindowThread immediate;
  InstallZarnWindowThread(&immediate);
  int16_t result = 0;
  TranslateProgramList(result);
  InstallZarnWindowThread(&window);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(host.runTimes, (std::vector<std::string>{"00:00:00", "00:00:01", "00:00:02", "00:00:03", "00:00:04"}));
  EXPECT_EQ(host.last.runTime, "00:00:04");
}
