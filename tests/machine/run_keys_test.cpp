// The keys of a running program: F5 to F8 through the manual-control key
// handler become the run-mode answers, any other key stops the run; and the
// stop question "Programm abbrechen ?" answered Yes (the run ends with 0) and
// No (manual control pauses the run, which continues at the interrupted
// record once the operator continues).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/stores/store_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"

namespace {

TEST(RunKeysTest, StepModeKeysBecomeRunModeAnswers) {
  struct Row {
    int16_t key;
    bool waiting;
    ManualAction action;
    int16_t answer;
  };
  const Row rows[] = {
      {116, true, ManualAction::kRunModeAnswer, -63},  // F5 with executing
      {117, true, ManualAction::kRunModeAnswer, -64},  // F6 without executing
      {118, true, ManualAction::kRunModeAnswer, -65},  // F7 step by step
      {119, true, ManualAction::kRunModeAnswer, -66},  // F8 run
      {66, true, ManualAction::kLinkAbort, 0},         // another key in the wait stops the link
      {66, false, ManualAction::kStopRequest, 0},      // outside the wait it asks the run to stop
  };
  RunBench bench;  // the manual-control view the key handler writes to
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    gManualBusy = -1;
    gRunActive = -1;
    gStepMode = -1;
    gWaitingForRunModeKey = r.waiting ? -1 : 0;
    gRunModeKey = 0;
    const ManualAction a = ManualActionOf(r.key, false, false, false, CurrentManualKeyContext());
    EXPECT_EQ(a, r.action);
    if (a == ManualAction::kRunModeAnswer) {
      int16_t key = r.key;
      HandleManualControlCommand(key, 0, 0, 0);
      EXPECT_EQ(gRunModeKey, r.answer);
    }
  }
  gManualBusy = 0;
  gRunActive = 0;
  gWaitingForRunModeKey = 0;
}

class RunStopQuestionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.WriteControllerErrorFile();
    ASSERT_TRUE(bench.StartRun("table"));
    // The second move takes long enough for the stop to reach it.
    bench.WriteRecords({"36 line=1", "36 line=1", "1 line=2 mask=1 x=500 feed=100",
                        "1 line=3 mask=1 x=9000 feed=100", "99 line=4"});
    gRunMainWindowMode = 2;
    gProgramFromDinText = -1;
  }
  void TearDown() override { TakeZarnStopRequest(); }
  // A key during the second move: the stop request as the key handler raises it.
  int16_t RunWithStop() {
    PeerConfig c = bench.peer.Config();
    c.motionMs = 400;
    bench.peer.SetConfig(c);
    std::thread stopper([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      gZarnUserInterrupt = -1;
      RequestZarnStop(ZarnStopKind::kStop);
    });
    int16_t err = 0;
    RunProgramListDirect(err);
    stopper.join();
    return err;
  }
  RunBench bench;
};

TEST_F(RunStopQuestionTest, YesEndsTheRunWithZero) {
  bench.question.answers = {kAnswerYes};
  EXPECT_EQ(RunWithStop(), 0);
  ASSERT_EQ(bench.question.asked.size(), 1u);
  EXPECT_EQ(bench.question.asked[0], LoadResText(texts::kEmergencyStop) + ": " + LoadResText(texts::kCancelProgram));
  EXPECT_EQ(gZarnOutputFlags, 255);
  EXPECT_EQ(gRunActive, 0);
}

TEST_F(RunStopQuestionTest, NoPausesAndContinuesAtTheInterruptedRecord) {
  bench.question.answers = {kAnswerNo};
  bench.AnswerPauses({1});
  EXPECT_EQ(RunWithStop(), 0);
  ASSERT_EQ(bench.question.asked.size(), 1u);
  // The interrupted move ran again to its end.
  EXPECT_EQ(gZarnMachinePos[0], gWorkZeroX + 9000);
  EXPECT_EQ(gProgramPaused, 0);
}

}  // namespace

namespace {

// A list that probes (M71, record 171) runs directly even where the
// controller and the settings would stream it.
TEST(RunChoiceTest, ProbeOnKeepsTheRunDirect) {
  struct Row {
    const char* program;
    int32_t flags;
    int16_t spooler;
    bool spooled;
  };
  const Row rows[] = {
      {"G01 X1 F100\r\nG99\r\n", 0x3E83, -1, true},
      {"M71\r\nG01 X1 F100\r\nG99\r\n", 0x3E83, -1, false},
      {"G01 X1 F100\r\nG99\r\n", 0x3E83, 0, false},
      {"G01 X1 F100\r\nG99\r\n", 0x0317, -1, false},  // no program memory
  };
  RunBench bench;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.program);
    gZarnFeatureFlags = r.flags;
    gProbeInstalled = -1;
    ASSERT_EQ(bench.CompileDin(r.program), 0);
    gSpoolerOn = r.spooler;
    EXPECT_EQ(ZarnRunIsSpooled(), r.spooled);
  }
}

}  // namespace
