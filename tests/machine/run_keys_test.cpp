// The keys of a running program: in a run in test mode F5 to F8 through the
// manual-control key handler become the run-mode answers and any other key
// stops the run; in a plain run every key stops it, F5 to F8 too; and the
// stop question "Programm abbrechen ?" answered Yes (the run ends with 0) and
// No (manual control pauses the run, which continues at the interrupted
// record once the operator continues).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>

#include "core/stores/store_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/manual/manual_dispatcher.h"
#include "machine/manual/manual_state.h"
#include "machine/params/params_state.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"

namespace {

// The run key rule. During a run in test mode F5 to F8 are the run-mode
// keys: they answer the run (its step wait takes them) and stop nothing;
// while a timed step waits only F7 and F8 answer. Every other key stops the
// run: inside a step wait by aborting the link, else by asking the run to
// stop ("Programm abbrechen ?" follows). A plain run, not in test mode, has
// no run-mode keys: F5 to F8 stop it as any key does ("Abbrechen mit Taste
// oder Mausklick").
TEST(RunKeysTest, InATestModeRunF5ToF8AnswerItAndEveryOtherKeyStopsIt) {
  // kTestMode: a run in test mode between its step waits (a record running).
  enum class Run { kPlain, kTestMode, kStepWait, kTimedStepWait };
  struct Row {
    Run run;
    int16_t key;
    ManualAction action;
    int16_t answer;
  };
  using A = ManualAction;
  const Row rows[] = {
      {Run::kPlain, 116, A::kStopRequest, 0},  // F5: no run-mode key outside test mode
      {Run::kPlain, 117, A::kStopRequest, 0},  // F6
      {Run::kPlain, 118, A::kStopRequest, 0},  // F7
      {Run::kPlain, 119, A::kStopRequest, 0},  // F8
      {Run::kTestMode, 116, A::kRunModeAnswer, -63},  // F5 "mit Ausführen"
      {Run::kTestMode, 117, A::kRunModeAnswer, -64},  // F6 "ohne Ausführen"
      {Run::kTestMode, 118, A::kRunModeAnswer, -65},  // F7 "Schrittweise"
      {Run::kTestMode, 119, A::kRunModeAnswer, -66},  // F8 "Lauf"
      {Run::kTestMode, 66, A::kStopRequest, 0},
      {Run::kPlain, 66, A::kStopRequest, 0},
      {Run::kPlain, 120, A::kStopRequest, 0},  // F9
      {Run::kPlain, 115, A::kStopRequest, 0},  // F4
      {Run::kPlain, 13, A::kStopRequest, 0},   // Return, no run waits for it
      {Run::kStepWait, 116, A::kRunModeAnswer, -63},
      {Run::kStepWait, 117, A::kRunModeAnswer, -64},
      {Run::kStepWait, 118, A::kRunModeAnswer, -65},
      {Run::kStepWait, 119, A::kRunModeAnswer, -66},
      {Run::kStepWait, 66, A::kLinkAbort, 0},   // another key in the wait stops the link
      {Run::kStepWait, 120, A::kLinkAbort, 0},  // F9 too
      {Run::kTimedStepWait, 118, A::kRunModeAnswer, -65},
      {Run::kTimedStepWait, 119, A::kRunModeAnswer, -66},
      {Run::kTimedStepWait, 116, A::kLinkAbort, 0},
      {Run::kTimedStepWait, 117, A::kLinkAbort, 0},
  };
  auto enter = [](Run run) {
    gManualBusy = -1;
    gRunActive = -1;
    gTestMode = run == Run::kPlain ? 0 : -1;
    gStepMode = run == Run::kPlain ? 0 : -1;
    gStepTimed = run == Run::kTimedStepWait ? -1 : 0;
    gWaitingForRunModeKey = run == Run::kPlain || run == Run::kTestMode ? 0 : -1;
    gRunModeKey = 0;
  };
  RunBench bench;  // the manual-control view the key handler writes to
  for (const Row& r : rows) {
    SCOPED_TRACE("key " + std::to_string(r.key) + " run " + std::to_string(static_cast<int>(r.run)));
    enter(r.run);
    const ManualAction a = ManualActionOf(r.key, false, false, false, CurrentManualKeyContext());
    EXPECT_EQ(a, r.action);
    if (a == ManualAction::kRunModeAnswer) {
      int16_t key = r.key;
      HandleManualControlCommand(key, 0, 0, 0);
      EXPECT_EQ(gRunModeKey, r.answer);
    }
  }
  // Every key that does not stop a run has its row: a key added to the
  // run-mode keys without one fails here.
  for (const Run run : {Run::kPlain, Run::kTestMode, Run::kStepWait, Run::kTimedStepWait}) {
    enter(run);
    for (int16_t key = 1; key <= 300; ++key) {
      for (const bool alt : {false, true}) {
        const ManualAction a = ManualActionOf(key, false, alt, false, CurrentManualKeyContext());
        if (a == A::kStopRequest || a == A::kLinkAbort) continue;
        const bool hasRow = std::any_of(std::begin(rows), std::end(rows), [&](const Row& r) {
          return r.run == run && r.key == key && r.action == a;
        });
        EXPECT_TRUE(hasRow) << "key " << key << (alt ? " with Alt" : "") << " does not stop run "
                            << static_cast<int>(run) << " and has no row";
      }
    }
  }
  gManualBusy = 0;
  gRunActive = 0;
  gTestMode = 0;
  gStepMode = 0;
  gStepTimed = 0;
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

// A stop (or the program's exit) while "Programm abbrechen ?" stands ends the
// run as its Yes does: the interrupted move does not go on.
TEST_F(RunStopQuestionTest, AStopWhileItStandsEndsTheRun) {
  bench.question.answers = {kZarnStopped};
  bench.AnswerPauses({1});
  EXPECT_EQ(RunWithStop(), 0);
  ASSERT_EQ(bench.question.asked.size(), 1u);
  // The two moves up to the stop and no other: nothing went on after it.
  size_t moves = 0;
  for (const PeerCommand& c : bench.peer.Commands()) moves += c.command == 33;
  EXPECT_EQ(moves, 2u) << DecodedCommands(bench.peer);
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
