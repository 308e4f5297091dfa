// A stop inside a linked program's block, "Nein" and "Start": the resume
// search goes on at the block's first record, and the machine is brought to
// the state it had at the interrupted record, each change of state the
// block made before the stop applied once: a zero shift, the zero point
// taken where the axes stand, a relay, the output word, the operator's halt.
// A typed program stopped right after its zero shift goes on after it, the
// shift made once.
// Against the controller peer on a pseudo-terminal; the expectations are the
// peer's own step counters, its relay switchings and the pauses the
// operator was asked to answer.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/stores/store_state.h"
#include "machine/link/link_env.h"
#include "machine/manual/manual_state.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"
#include "startup/state.h"

namespace {

// Four controller steps a machine unit.
constexpr float kStateTravelPerStep = 0.25f;
constexpr int32_t kStateStepsPerUnit = 4;
// The block's cut ends X here, the next block's move there (machine units
// from the work zero; the run starts with the work zero on machine 0).
constexpr int32_t kStateCutX = 2000;
constexpr int32_t kStateNextX = 3000;

struct ResumeStateRow {
  const char* name;
  std::string change;                // the block's record that changes state, before its cut
  int32_t zeroX;                     // the work zero's X the run ends with (machine units)
  std::vector<std::string> relays;   // the peer's relay switchings over the whole run
  std::vector<int16_t> pauseAnswers;  // the halt's pause (if any), then the stop's; a third ends the run
  size_t pauses;                     // the pauses the operator answered
};

// Relay n is on when bit n-1 of the output byte is clear.
const ResumeStateRow kResumeStateRows[] = {
    {"zero shift", "54 line=2 elem=2 x=500", 500, {}, {1}, 1},
    {"zero point where the axes stand", "54 line=2 elem=2 mask=7", 100, {}, {1}, 1},
    {"relay on", "110 line=2 elem=2 mask=1 p1=254", 0, {"1 on", "1 off"}, {1}, 1},
    {"output word", "315 line=2 elem=2 mask=223", 0, {"6 on", "6 off"}, {1}, 1},
    {"halt for the operator", "105 line=2 elem=2", 0, {}, {1, 1, 2}, 2},
};

void PrintTo(const ResumeStateRow& row, std::ostream* os) { *os << row.name; }

std::string ResumeStateRowName(const ::testing::TestParamInfo<ResumeStateRow>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class RunResumeStateTest : public ::testing::TestWithParam<ResumeStateRow> {
 protected:
  void SetUp() override { bench.WriteControllerErrorFile(); }
  void TearDown() override { TakeZarnStopRequest(); }
  RunBench bench;
};

TEST_P(RunResumeStateTest, TheBlocksChangeOfStateIsAppliedOnce) {
  const ResumeStateRow& row = GetParam();
  ASSERT_TRUE(bench.StartRun("newest"));
  gAxisTravelPerStep = {kStateTravelPerStep, kStateTravelPerStep, kStateTravelPerStep, 7.5f};
  std::mutex traceLock;
  std::vector<std::string> moves;
  PeerConfig c = bench.peer.Config();
  c.feedTimeScale = 1e-9;
  c.motionMs = 200;
  // The cut stops halfway, on a whole machine unit.
  c.cutAfterLeadSteps = (kStateCutX - 100) / 2 * kStateStepsPerUnit;
  c.trace = [&](const std::string& line) {
    std::lock_guard<std::mutex> lock(traceLock);
    if (line.rfind("move ", 0) == 0) moves.push_back(line);
  };
  bench.peer.SetConfig(c);
  PlaceMachine(bench.peer, {0, 0, 0, 0, 0});
  gWorkZeroX = gWorkZeroY = gWorkZeroZ = gWorkZeroU = 0;

  // Record 1 is the program's position, where the resume search goes first;
  // the block starts with a move, makes its change of state and cuts.
  bench.WriteRecords({"36 line=1", "0 line=1 elem=1 mask=7", "0 line=2 elem=2 mask=1 x=100", row.change,
                      "1 line=2 elem=2 mask=1 x=" + std::to_string(kStateCutX) + " feed=100",
                      "0 line=3 elem=3 mask=1 x=" + std::to_string(kStateNextX), "99 line=4"});
  gProgramFromDinText = 0;
  gRunMainWindowMode = 1;
  bench.question.answers = {kAnswerNo};
  bench.AnswerPauses(row.pauseAnswers);

  // The stop meets the cut while it runs (the peer takes a move's target at
  // once).
  const int32_t cutSteps = (row.zeroX + kStateCutX) * kStateStepsPerUnit;
  int16_t err = 0;
  const bool stopped = bench.RunActingAt(0, cutSteps, false, RunBench::StopAsTheUserDoes, err);

  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  ASSERT_TRUE(stopped) << "the stop never met the cut";
  EXPECT_EQ(bench.question.asked.size(), 1u);
  EXPECT_EQ(row.pauseAnswers.size() - bench.PausesLeft(), row.pauses) << "pauses the operator answered";
  EXPECT_EQ(gWorkZeroX, row.zeroX) << "the work zero the block made, once";
  EXPECT_EQ(bench.peer.Position()[0], (row.zeroX + kStateNextX) * kStateStepsPerUnit)
      << "the next block's move in that zero (controller steps)";
  EXPECT_EQ(bench.peer.RelayLog(), row.relays) << "each relay switched once, and off at the end";
  // After the stop the machine goes first to record 1's position in the
  // zero the part started with.
  std::lock_guard<std::mutex> lock(traceLock);
  size_t at = 0;
  while (at < moves.size() && moves[at].find(" stopped") == std::string::npos) ++at;
  ASSERT_LT(at + 1, moves.size()) << ::testing::PrintToString(moves);
  EXPECT_EQ(moves[at + 1].substr(0, 13), "move 33 0 0 0") << ::testing::PrintToString(moves);
}

INSTANTIATE_TEST_SUITE_P(EveryChangeOfState, RunResumeStateTest, ::testing::ValuesIn(kResumeStateRows), ResumeStateRowName);

}  // namespace

namespace {

// A view whose "CNC - Maschine läuft" after a step key is the moment a stop
// request is raised, while the run waits on the given program line: the
// stop is seen when that line's record has run to its end.
class StopAfterLineView final : public ManualControlView {
 public:
  StopAfterLineView(RunBench& bench, int32_t line) : bench_(bench), line_(line) {}
  void SetControlText(const std::string& control, const std::string& text) override {
    if (control != "lblCNC1" || text != "CNC - Maschine läuft" || stopped) return;
    std::lock_guard<std::mutex> lock(bench_.runHost.mutex);
    if (bench_.runHost.lines.empty() || bench_.runHost.lines.back() != std::to_string(line_) + ":5") return;
    gZarnUserInterrupt = -1;
    RequestZarnStop(ZarnStopKind::kStop);
    stopped = true;
    stoppedAt = bench_.peer.Position();
  }
  bool stopped = false;
  std::array<int32_t, 5> stoppedAt{};

 private:
  RunBench& bench_;
  int32_t line_;
};

// A typed program's zero shift, stopped in step mode right after its
// record, "Nein", "Start": the run goes on from where the machine stood, the
// shift in force once, and the next moves are the program's in that zero.
// On each generation whose way back goes in the controller's steps.
class RunResumeDinTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { bench.WriteControllerErrorFile(); }
  void TearDown() override {
    InstallZarnManualView(&bench.view);
    TakeZarnStopRequest();
    gStepMode = 0;
  }
  RunBench bench;
};

TEST_P(RunResumeDinTest, AZeroShiftThatRanBeforeTheStopIsAppliedOnce) {
  ASSERT_TRUE(bench.StartRun(GetParam()));
  gAxisTravelPerStep = {kStateTravelPerStep, kStateTravelPerStep, kStateTravelPerStep, 7.5f};
  std::mutex traceLock;
  std::vector<std::string> moves;
  PeerConfig c = bench.peer.Config();
  c.feedTimeScale = 1e-9;
  c.motionMs = 20;
  c.trace = [&](const std::string& line) {
    std::lock_guard<std::mutex> lock(traceLock);
    if (line.rfind("move ", 0) == 0) moves.push_back(line.substr(0, line.find(" from ")));
  };
  bench.peer.SetConfig(c);
  PlaceMachine(bench.peer, {0, 0, 0, 0, 0});
  gWorkZeroX = gWorkZeroY = gWorkZeroZ = gWorkZeroU = 0;
  ASSERT_EQ(bench.CompileDin("G00 X30 Z-2\r\nG54 Z-15\r\nG00 Z-2\r\nG00 X40\r\n"), 0);
  const std::array<int32_t, 3> target = ProgramListLastTarget();
  gStepMode = -1;
  bench.FeedKeys(std::vector<std::string>(20, "F5"));
  bench.question.answers = {kAnswerNo};
  bench.AnswerPauses({1});
  StopAfterLineView view(bench, 2);
  InstallZarnManualView(&view);
  int16_t err = 0;
  RunProgramListDirect(err);
  InstallZarnManualView(&bench.view);

  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  ASSERT_TRUE(view.stopped) << "the stop never met the shift's line";
  EXPECT_EQ(bench.question.asked.size(), 1u);
  EXPECT_EQ(bench.PausesLeft(), 0u) << "the stop's pause, answered \"Start\"";
  // Z-2 lands 400 units from the zero: 15 mm are 3000.
  EXPECT_EQ(gWorkZeroZ, 3000) << "the zero shift, once";
  EXPECT_EQ(PeerPositionInHundredths(bench.peer), target) << "where the program leads, in the shifted zero";
  // The machine stood still at the stop (the shift has no motion): from
  // there Z-2 in the shifted zero, (3000 + 400) x 4 steps, then X40.
  std::lock_guard<std::mutex> lock(traceLock);
  EXPECT_EQ(view.stoppedAt, (std::array<int32_t, 5>{24000, 0, 1600, 0, 0}));
  EXPECT_EQ(moves, (std::vector<std::string>{"move 33 24000 0 1600 0 0", "move 33 24000 0 13600 0 0",
                                             "move 33 32000 0 13600 0 0"}));
}

INSTANTIATE_TEST_SUITE_P(StepCountingGenerations, RunResumeDinTest, ::testing::Values("newest", "table"));

}  // namespace
