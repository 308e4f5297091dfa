// The run command (Alt+A) with scripted answers: its phases reach a real
// production-server listener on 127.0.0.1; the machining-unit check; and
// leaving manual control with the link lost.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <memory>

#include "core/records/techno_record.h"
#include "core/services/screen_saver.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "din_fixture.h"
#include "link_fixture.h"
#include "manual_host_fixture.h"
#include "machine/link/status_link.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "machine/ui/status_link_socket.h"
#include "status_listener.h"
#include "support/test_ports.h"

namespace {

// The run itself is the program run's (its tests drive it against the
// peer); here it is only counted.
class RunHost final : public AtOnceHost {
 public:
  RunHost() : AtOnceHost(false) {
    // Leaving a paused run for manual control abandons it.
    beforeJob = [this] {
      if (abandon) gPauseAnswer = 2;
    };
  }
  int16_t MainWindowMode() override { return mode; }
  std::string CncProgramText() override { return "G01 X10 F50\n"; }
  void HideManualWindow() override { ++hidden; }
  void ShowNotAvailableYet(const std::string& what) override { notAvailable.push_back(what); }
  int16_t mode = 2;
  bool abandon = false;
  int hidden = 0;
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

// Yes to the question runs the program again from the start check; a run
// that ended with an error, or one abandoned from a pause, does not ask.
TEST_F(ManualRunTest, TheRunsEndAsksToRepeatAndYesRunsAgainFromTheStartCheck) {
  bench.ui.ScriptAnswers({kAnswerYes, kAnswerYes, kAnswerNo, kAnswerNo});
  RunManualProgramCommand();
  EXPECT_EQ(host.jobs, 2);
  ASSERT_EQ(bench.ui.boxes.size(), 4u);
  const char* titles[] = {"Programmlauf", "Wiederholen", "Programmlauf", "Wiederholen"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bench.ui.boxes[i].title, titles[i]) << i;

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
  SuspendScreenSaver(ScreenSaverHold::kManualControl);
  CloseManualControl();
  EXPECT_EQ(host.hidden, 1);
  EXPECT_EQ(gMachiningTime, 3725);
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
