// The run command (Alt+A) with scripted answers: its phases reach a real
// production-server listener on 127.0.0.1; the machining-unit check; and
// leaving manual control with the link lost.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "core/drawing_state.h"
#include "core/paths_state.h"
#include "core/records/techno_record.h"
#include "core/services/screen_saver.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "platform/ini_file.h"
#include "platform/system_figures.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "din_fixture.h"
#include "link_fixture.h"
#include "manual_host_fixture.h"
#include "machine/link/link_env.h"
#include "machine/link/status_link.h"
#include "machine/machine_hooks.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/status_link_socket.h"
#include "startup/state.h"
#include "status_listener.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

// The run itself is the program run's (its tests drive it against the
// peer); here it is only counted.
class RunHost final : public AtOnceHost {
 public:
  RunHost() : AtOnceHost(false) {
    beforeJob = [this] {
      log.push_back("job");
      // Leaving a paused run for manual control abandons it.
      if (abandon) gPauseAnswer = 2;
      // A stop asked for just as the run begins.
      if (stopAtStart) RequestZarnStop(ZarnStopKind::kStop);
      stopAtStart = false;
    };
  }
  int16_t MainWindowMode() override { return mode; }
  std::string CncProgramText() override { return program; }
  void HideManualWindow() override {
    ++hidden;
    log.push_back("hide");
  }
  void RepaintManualWindow() override { log.push_back("repaint"); }
  void ShowNotAvailableYet(const std::string& what) override { notAvailable.push_back(what); }
  int16_t mode = 2;
  std::string program = "G01 X10 F50\n";
  bool abandon = false;
  bool stopAtStart = false;
  int hidden = 0;
  std::vector<std::string> log;  // jobs started, repaints, the window hidden
  std::vector<std::string> notAvailable;
};

class CountingLinker final : public LinkerHooks {
 public:
  void LinkDrawingToProgram(int16_t& error) override {
    ++links;
    error = result;
  }
  int links = 0;
  int16_t result = 0;
};

// The command word (second line) of each message.
std::vector<std::string> Words(const std::vector<std::string>& messages) {
  std::vector<std::string> words;
  for (const std::string& m : messages) {
    const size_t a = m.find("\r\n");
    const size_t b = m.find("\r\n", a + 2);
    words.push_back(m.substr(a + 2, b - a - 2));
  }
  return words;
}

class ManualRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetManualControlState();
    bench.WriteControllerErrorFile();
    StatusLinkSettings s;
    s.on = true;
    s.host = "127.0.0.1";
    s.port = server.Port();
    s.computer = "WERKSTATT";
    link = std::make_unique<ProductionStatusLink>(s, MakeQtStatusLinkSocket, [] { return "teil.cad"; });
    InstallZarnCncEditor(&editor);
    SetProductionServerSender([this](int16_t kind, const std::string& text) {
      link->SendProductionServerStatus(kind, text);
    });
  }
  void TearDown() override {
    SetProductionServerSender(nullptr);
    InstallZarnCncEditor(nullptr);
  }
  // The command words the server has heard so far, once the link has
  // delivered everything queued.
  std::vector<std::string> Heard() {
    EXPECT_TRUE(link->WaitIdle(3000));
    EXPECT_TRUE(server.WaitMessages(static_cast<size_t>(link->Delivered()), 3000));
    return Words(server.Messages());
  }

  LinkBench bench{LinkWire::kChannel};
  RecordingCncEditor editor;
  StatusListener server{ListenerMode::kRead};
  std::unique_ptr<ProductionStatusLink> link;
  RunHost host;
  CountingLinker linker;
  ScopedPort<ManualControlHost> hostPort{ManualControlHostPort(), &host};
  ScopedPort<LinkerHooks> linkerPort{LinkerHooksPort(), &linker};
};

TEST_F(ManualRunTest, CompileStartCheckAndTheRunSayWhereTheyAre) {
  bench.ui.ScriptAnswers({kAnswerYes});
  RunManualProgramCommand();
  // The run's end asks whether it runs again; Return answers no.
  ASSERT_TRUE(server.WaitMessages(6, 3000));
  EXPECT_EQ(Words(server.Messages()),
            (std::vector<std::string>{"COMPILE", "MANUAL", "WAIT", "RUN", "WAIT", "MANUAL"}));
  EXPECT_NE(server.Messages()[2].find(LoadResText(texts::kWithZAxis)), std::string::npos);
  EXPECT_NE(server.Messages()[4].find("Programm wiederholen?"), std::string::npos);
  ASSERT_EQ(bench.ui.boxes.size(), 2u);
  EXPECT_EQ(bench.ui.boxes[0].title, LoadResText(texts::kProgramRun));
  EXPECT_EQ(bench.ui.boxes[0].prompt.rfind(LoadResText(texts::kStartCheck), 0), 0u);
  EXPECT_EQ(bench.ui.boxes[1].title, "Wiederholen");
  EXPECT_EQ(bench.ui.boxes[1].prompt, "Programm wiederholen?");
  EXPECT_TRUE(bench.view.Has("ShowMachineMessage(4)"));
  EXPECT_TRUE(host.notAvailable.empty());
  EXPECT_EQ(host.jobs, 1);
  EXPECT_EQ(gProgramFromDinText, -1);
}

// Yes to the question drops the controller's input (a job of its own on the
// machine thread), repaints the window and runs the program again from the
// start check; a run that ended with an error, or one abandoned from a
// pause, does not ask.
TEST_F(ManualRunTest, TheRunsEndAsksToRepeatAndYesRunsAgainFromTheStartCheck) {
  bench.ui.ScriptAnswers({kAnswerYes, kAnswerYes, kAnswerNo, kAnswerNo});
  RunManualProgramCommand();
  EXPECT_EQ(host.log, (std::vector<std::string>{"job", "job", "repaint", "job"}));
  ASSERT_EQ(bench.ui.boxes.size(), 4u);
  const char* titles[] = {"Programmlauf", "Wiederholen", "Programmlauf", "Wiederholen"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bench.ui.boxes[i].title, titles[i]) << i;
  // No is the box's default: a Return pressed by habit starts nothing.
  EXPECT_EQ(bench.ui.boxes[1].flags, kMbYesNo | kMbIconQuestion | kMbDefaultButton2);
  EXPECT_EQ(host.hidden, 0);

  host.jobs = 0;
  bench.ui.boxes.clear();
  host.unrunResult = 117;
  bench.ui.ScriptAnswers({kAnswerYes});
  RunManualProgramCommand();
  EXPECT_EQ(host.jobs, 1);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].title, "Programmlauf");

  bench.ui.boxes.clear();
  host.unrunResult = 0;
  host.abandon = true;
  bench.ui.ScriptAnswers({kAnswerYes});
  RunManualProgramCommand();
  EXPECT_EQ(bench.ui.boxes.size(), 1u) << "a run left from its pause asks nothing";
}

// How the command ends by the run's result, with and without "/A" (which
// answers the start check itself): a good run asks to repeat and "/A" leaves
// manual control on No; an error has been reported and "/A" leaves; a stop
// pending at the run's start goes back to the start check, unless the
// machine thread never ran the job; the travel check's refusal is an error
// of its own, said by its box, and never goes back to the start check.
TEST_F(ManualRunTest, TheRunsEndLeadsOnByItsResult) {
  struct Case {
    const char* what;
    bool autoRun;
    bool runJobs;          // the real run job (else it ends with unrun)
    int16_t unrun;         // result of a job not run
    bool stopAtStart;
    bool beyondTravel;     // the program's X10 beyond a 5 mm travel
    std::vector<int16_t> answers;
    std::vector<std::string> titles;  // the boxes in order
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"good run, No", false, false, 0, false, false, {kAnswerYes, kAnswerNo}, {"Programmlauf", "Wiederholen"}, {"job"}},
      {"/A good run, No", true, false, 0, false, false, {kAnswerNo}, {"Wiederholen"}, {"job", "job", "hide"}},
      {"/A good run, Yes, No", true, false, 0, false, false, {kAnswerYes, kAnswerNo},
       {"Wiederholen", "Wiederholen"}, {"job", "job", "repaint", "job", "job", "hide"}},
      {"failed run", false, false, 117, false, false, {kAnswerYes}, {"Programmlauf"}, {"job"}},
      {"/A failed run", true, false, 117, false, false, {}, {}, {"job", "job", "hide"}},
      {"stop at the start", false, true, 0, true, false, {kAnswerYes, kAnswerCancel},
       {"Programmlauf", "Programmlauf"}, {"job"}},
      {"machine thread gone", false, false, -32768, false, false, {kAnswerYes}, {"Programmlauf"}, {"job"}},
      {"beyond the travel", false, true, 0, false, true, {kAnswerYes}, {"Programmlauf", "Programmlauf"}, {"job"}},
      {"/A beyond the travel", true, true, 0, false, true, {}, {"Programmlauf"}, {"job", "job", "hide"}},
  };
  // The link's devices for the jobs that run; nothing is sent in these.
  bench.Start(PeerConfig{});
  // The compiled program for the travel check to walk.
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenProgramStore();
  OpenDinLabelStores();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bench.ui.boxes.clear();
    host.log.clear();
    host.runJobs = c.runJobs;
    host.unrunResult = c.unrun;
    host.stopAtStart = c.stopAtStart;
    gAutoRunMode = c.autoRun ? -1 : 0;
    gManualControlOpen = 1;
    gZarnAxisTravel = {c.beyondTravel ? 500 : 1000000, 1000000, 1000000};
    for (int16_t a : c.answers) bench.ui.ScriptAnswers({a});
    gProgramOutdated = -1;
    RunManualProgramCommand();
    std::vector<std::string> titles;
    for (const auto& box : bench.ui.boxes) titles.push_back(box.title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(host.log, c.log);
    if (c.beyondTravel) {
      ASSERT_FALSE(bench.ui.boxes.empty());
      EXPECT_NE(bench.ui.boxes.back().prompt.find("X-Achse"), std::string::npos) << bench.ui.boxes.back().prompt;
    }
    TakeZarnStopRequest();
  }
  gAutoRunMode = 0;
  CloseDinLabelStores();
  CloseProgramStore();
}

// A failed translation ends the command after its message; "/A" leaves
// manual control after it too.
TEST_F(ManualRunTest, AFailedLinkEndsTheCommandAndAutoRunLeaves) {
  host.mode = 1;
  linker.result = 59;
  for (const bool autoRun : {false, true}) {
    SCOPED_TRACE(autoRun ? "/A" : "by hand");
    gAutoRunMode = autoRun ? -1 : 0;
    host.log.clear();
    bench.ui.boxes.clear();
    RunManualProgramCommand();
    ASSERT_EQ(bench.ui.boxes.size(), 1u);
    EXPECT_NE(bench.ui.boxes[0].prompt.find("E59"), std::string::npos) << bench.ui.boxes[0].prompt;
    const std::vector<std::string> log = autoRun ? std::vector<std::string>{"job", "hide"} : std::vector<std::string>{};
    EXPECT_EQ(host.log, log);
  }
  gAutoRunMode = 0;
}

// However the command fails (the CNC program does not translate, the drawing
// does not link, the run stops on a controller error), the server hears of
// the error, and after it that the machine is in manual control again.
TEST_F(ManualRunTest, AFailureIsReportedToTheServerAndThenManualControl) {
  struct Case {
    const char* what;
    int16_t mode;
    std::string program;
    int16_t linkResult;
    bool run;  // the run itself, on the peer, which stops at its first motion's end
  };
  const Case cases[] = {
      {"a CNC program that does not translate", 2, "G01 X1\nX1 Y1 Z1 U1 F1 A1 B1 C1 D1 E1 H1\n", 0, false},
      {"a drawing that does not link", 1, "", 59, false},
      {"a run stopped by the controller", 2, "G90\nG01 X5 F100\nG01 X9\n", 0, true},
  };
  StartReadyLink(bench);
  ResetSystemFigures();
  SizeRecordStoreBlocks();
  OpenProgramStore();
  OpenDinLabelStores();
  // The program's own reporter, which tells the server of a run's error.
  CoreControllerErrorReporter reporter;
  InstallZarnErrorReporter(&reporter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = Heard().size();
    bench.ui.boxes.clear();
    host.mode = c.mode;
    host.program = c.program;
    host.runJobs = c.run;
    linker.result = c.linkResult;
    if (c.run) {
      bench.peer.Inject(PeerFaultCase(PeerFault::kCan, -1, true));
      bench.ui.ScriptAnswers({kAnswerYes});  // the start check
    }
    gProgramOutdated = -1;
    RunManualProgramCommand();
    const std::vector<std::string> all = Heard();
    ASSERT_GT(all.size(), before);
    const std::vector<std::string> words(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_FALSE(bench.ui.boxes.empty());
    EXPECT_EQ(bench.ui.boxes.back().title, "talvo75 Fehler");
    ASSERT_TRUE(std::find(words.begin(), words.end(), "ERROR") != words.end()) << ::testing::PrintToString(words);
    EXPECT_EQ(words.back(), "MANUAL") << ::testing::PrintToString(words);
    EXPECT_EQ(host.jobs, c.run ? 1 : 0);
    host.jobs = 0;
  }
  InstallZarnErrorReporter(&bench.reporter);
  CloseDinLabelStores();
  CloseProgramStore();
}

TEST_F(ManualRunTest, LatheAsksAboutXAndCancelRunsNothing) {
  gMachineIsLathe = -1;
  bench.ui.ScriptAnswers({kAnswerCancel});
  RunManualProgramCommand();
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find(LoadResText(texts::kWithXAxis)), std::string::npos);
  EXPECT_EQ(host.jobs, 0);
  ASSERT_TRUE(server.WaitMessages(4, 3000));
  EXPECT_EQ(Words(server.Messages()), (std::vector<std::string>{"COMPILE", "MANUAL", "WAIT", "MANUAL"}));
}

TEST_F(ManualRunTest, DrawingModeChecksTheMachiningUnitBeforeLinking) {
  host.mode = 1;
  gTechnoCount = 3;
  gTechnoTable[1].layer = 1;
  gTechnoTable[1].machiningUnit = 0;
  gTechnoTable[2].layer = 2;
  gTechnoTable[2].machiningUnit = 2;
  gMachiningUnit = 0;
  RunManualProgramCommand();
  EXPECT_EQ(linker.links, 0);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_EQ(bench.ui.boxes[0].prompt.rfind(LoadResText(texts::kWrongMachiningUnit), 0), 0u);
  // With the differing technology's layer hidden the link runs.
  gLayerFlags[2] = 0;
  bench.ui.ScriptAnswers({kAnswerNo});
  RunManualProgramCommand();
  EXPECT_EQ(linker.links, 1);
  EXPECT_TRUE(bench.view.Has("ShowMachineMessage(5)"));
  EXPECT_EQ(host.jobs, 1);
  EXPECT_EQ(gProgramFromDinText, 0);
}

TEST_F(ManualRunTest, EveryTechnologyHiddenPassesTheCheckAndTheLinkerReports59) {
  host.mode = 1;
  gTechnoCount = 2;
  gTechnoTable[1].layer = 1;
  gTechnoTable[1].machiningUnit = 3;
  gLayerFlags[1] = 0;
  int16_t ok = 0;
  CheckMachiningUnitMatch(ok);
  EXPECT_EQ(ok, -1);
  linker.result = 59;
  RunManualProgramCommand();
  EXPECT_EQ(linker.links, 1);
  ASSERT_EQ(bench.ui.boxes.size(), 1u);
  EXPECT_NE(bench.ui.boxes[0].prompt.find("E59"), std::string::npos) << bench.ui.boxes[0].prompt;
}

TEST_F(ManualRunTest, LeavingWithTheLinkLostSavesTheTimeTotalAndHidesTheWindow) {
  // The controller has gone: the last job's bytes find nobody.
  bench.Start(PeerConfig{});
  bench.peer.Stop();
  gZarnConnected = 0;
  gMachiningTimeTotal = 3725;
  TestFolders folders;
  gCommonIniPath = folders.common() + "/talvo75.ini";
  SuspendScreenSaver(ScreenSaverHold::kManualControl);
  CloseManualControl();
  EXPECT_EQ(host.hidden, 1);
  EXPECT_EQ(gMachiningTime, 3725);
  // The saved settings hold it.
  EXPECT_EQ(GetPrivateProfileString("Operating Times", "MachiningTime", "", gCommonIniPath), "3725");
  EXPECT_EQ(gManualControlOpen, 0);
  EXPECT_TRUE(bench.view.Has("EnableManualControls(2)"));
  ASSERT_TRUE(server.WaitMessages(1, 3000));
  EXPECT_EQ(Words(server.Messages()).back(), "HELLO");
  // Leaving gives the screen saver back.
  EXPECT_FALSE(DefaultTestPorts().screenSaver.Held(ScreenSaverHold::kManualControl));
  EXPECT_EQ(DefaultTestPorts().screenSaver.Calls().back(), "Release 0");
  // A jog in progress keeps the window open and is asked to end.
  host.hidden = 0;
  gZarnJogKey = 39;
  CloseManualControl();
  EXPECT_EQ(host.hidden, 0);
  EXPECT_TRUE(gJogEndRequested);
}

}  // namespace

namespace {

// The check value beside the machining-time total: a fixed function of the
// whole seconds as a 32-bit number, so an edited counter no longer matches.
TEST(MachiningTimeVerifyValueTest, FollowsTheWholeSecondsAsA32BitNumber) {
  EXPECT_EQ(ComputeMachiningTimeVerifyValue(3600), 2590561023.0);  // the value files already hold
  const double kWrap = 4294967296.0;
  struct Same {
    double a, b;
  };
  const Same same[] = {{3600.4, 3600}, {kWrap + 3600, 3600}, {-1, kWrap - 1}, {2147483648.0, -2147483648.0}};
  for (const Same& s : same) EXPECT_EQ(ComputeMachiningTimeVerifyValue(s.a), ComputeMachiningTimeVerifyValue(s.b)) << s.a;
  for (double total : {0.0, 1.0, 3600.0, 2147483647.0, kWrap - 1, 1e300}) {
    const double v = ComputeMachiningTimeVerifyValue(total);
    EXPECT_EQ(v, std::floor(v)) << total;
    EXPECT_GE(v, 0) << total;
    EXPECT_LT(v, kWrap) << total;
  }
  // One second more changes more than one byte of the value.
  const auto a = static_cast<uint32_t>(ComputeMachiningTimeVerifyValue(3600));
  const auto b = static_cast<uint32_t>(ComputeMachiningTimeVerifyValue(3601));
  int changed = 0;
  for (int i = 0; i < 4; ++i) changed += ((a >> (8 * i)) & 0xFF) != ((b >> (8 * i)) & 0xFF);
  EXPECT_GE(changed, 2);
}

}  // namespace
