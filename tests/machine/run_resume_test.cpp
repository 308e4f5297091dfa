// A halted run goes on and the record it goes on with ends where that record
// ends when it runs whole: each road of the run's own list (a stop and
// "Nein", in step mode too, the axis fault's "Nein", the M05 halts of the
// direct and the spooled run; a DIN and a linked program each), from Home
// and from elsewhere, with the stop at a step that the host's machine units
// (the steps rounded) would bring back two steps below, a step below, on or
// a step above the record's start. Against the controller peer on a
// pseudo-terminal, four steps a machine unit; the ends are the peer's own
// step counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/stores/store_state.h"
#include "machine/link/link_env.h"
#include "machine/link/status_link.h"
#include "machine/manual/manual_state.h"
#include "machine/run/din_state.h"
#include "machine/run/program_run.h"
#include "machine/run/resume_roads.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "run_fixture.h"
#include "startup/state.h"

namespace {

// Four controller steps a machine unit, as the simulator's 400 steps a
// millimetre: a stop's steps rounded to the unit are up to two steps off.
constexpr float kResumeTravelPerStep = 0.25f;
constexpr int32_t kResumeStepsPerUnit = 4;
// The record moves X to this target (machine units; the work zero is 0).
constexpr int32_t kResumeTargetX = 2000;

struct ResumeRecordStart {
  const char* name;
  std::array<int32_t, 5> at;  // machine units
};
const ResumeRecordStart kResumeStarts[] = {{"from Home", {0, 0, 0, 0, 0}}, {"from elsewhere", {1300, 500, 400, 0, 0}}};

// Where the stop leaves X: the steps past a whole unit, as a way back in
// machine units would land from there (the stop's steps rounded half up).
struct ResumeWayBackLanding {
  const char* name;
  int32_t stepsPastUnit;
};
const ResumeWayBackLanding kResumeLandings[] = {
    {"two steps below", 2}, {"a step below", 3}, {"on", 0}, {"a step above", 1}};

// The generations whose reports the host keeps in steps: the newest (the
// lathe's) and the intermediate one.
const char* const kResumeGenerations[] = {"newest", "table"};

struct ResumeRow {
  const RunResumeRoad* road;
  const ResumeRecordStart* start;
  const ResumeWayBackLanding* landing;
  const char* generation;
};

// An M05 halt has no way back: one landing, on the newest generation. The
// axis fault's question comes on the newest generation only, whose status
// block names the axis.
std::vector<ResumeRow> ResumeRows() {
  std::vector<ResumeRow> rows;
  for (const char* generation : kResumeGenerations)
    for (const RunResumeRoad& road : kRunResumeRoads)
      for (const ResumeRecordStart& start : kResumeStarts)
        for (const ResumeWayBackLanding& landing : kResumeLandings) {
          const bool newest = generation == kResumeGenerations[0];
          const bool wayBack = road.goesOn != RunGoesOn::kFromWhereItStands;
          if (!wayBack && (landing.stepsPastUnit != 0 || !newest)) continue;
          if (road.halt == RunHalt::kAxisFaultAnswered && !newest) continue;
          rows.push_back({&road, &start, &landing, generation});
        }
  return rows;
}

std::string ResumeRowName(const ::testing::TestParamInfo<ResumeRow>& info) {
  std::string name = std::to_string(info.index) + "_" + info.param.generation + "_" + info.param.road->name + "_" + info.param.start->name + "_" +
                     info.param.landing->name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// How a row's halt is made, as a user meets it, and what the window says
// while the run stands there. A halt this table lacks fails its rows: each
// row runs the halt it names.
enum class Making { kStop, kAxisFault, kRecord };
struct HaltMaking {
  RunHalt halt;
  Making how;
  bool stepMode;        // the run is in step mode
  const char* record;   // kRecord: the program's record that halts it
  bool spooled;         // the run is spooled
  const char* caption;  // the manual-control window's while the run stands
};
const HaltMaking kHaltMakings[] = {
    {RunHalt::kStopAnswered, Making::kStop, false, nullptr, false, "Handsteuerung - Programmunterbrechung"},
    {RunHalt::kStopInStepMode, Making::kStop, true, nullptr, false, "Handsteuerung - Programmunterbrechung"},
    {RunHalt::kAxisFaultAnswered, Making::kAxisFault, false, nullptr, false,
     "Handsteuerung - Programmunterbrechung"},
    {RunHalt::kM05Halt, Making::kRecord, false, "105 line=2", false, "Handsteuerung - Programmunterbrechung  M05"},
    {RunHalt::kM05HaltSpooled, Making::kRecord, false, "105 line=2", true,
     "Handsteuerung - Programmunterbrechung  M05"},
};
// Whether a status text is the window's caption at a halt (a row of the
// table above), not the question that comes before it: a halt's caption
// need not begin as manual control's window does.
bool IsHaltCaption(const std::string& text) {
  for (const HaltMaking& m : kHaltMakings)
    if (text == m.caption) return true;
  return false;
}
const HaltMaking* MakingOf(RunHalt halt) {
  for (const HaltMaking& m : kHaltMakings)
    if (m.halt == halt) return &m;
  return nullptr;
}

class RunResumeTest : public ::testing::TestWithParam<ResumeRow> {
 protected:
  void SetUp() override { bench.WriteControllerErrorFile(); }
  void TearDown() override {
    TakeZarnStopRequest();
    gStepMode = 0;
    gStepTimed = 0;
  }
  RunBench bench;
};

TEST_P(RunResumeTest, TheRecordItGoesOnWithEndsAtItsProgrammedEnd) {
  const ResumeRow& row = GetParam();
  const RunResumeRoad& road = *row.road;
  const HaltMaking* making = MakingOf(road.halt);
  ASSERT_NE(making, nullptr) << "no way to make the halt of \"" << road.name << "\" here";
  ASSERT_TRUE(bench.StartRun(row.generation));
  gAxisTravelPerStep = {kResumeTravelPerStep, kResumeTravelPerStep, kResumeTravelPerStep, 7.5f};
  // Each motion lasts 200 ms, long enough for a stop to meet it; a stopped
  // one, or one an axis fault ends, stands where the row puts it.
  const std::array<int32_t, 5> start = row.start->at;
  const int32_t startSteps = start[0] * kResumeStepsPerUnit;
  const int32_t targetSteps = kResumeTargetX * kResumeStepsPerUnit;
  const int32_t half = (targetSteps - startSteps) / 2 / kResumeStepsPerUnit * kResumeStepsPerUnit;
  PeerConfig c = bench.peer.Config();
  c.feedTimeScale = 1e-9;
  c.motionMs = 200;
  c.cutAfterLeadSteps = half + row.landing->stepsPastUnit;
  bench.peer.SetConfig(c);
  PlaceMachine(bench.peer, start);
  gWorkZeroX = gWorkZeroY = gWorkZeroZ = gWorkZeroU = 0;

  const std::string xyz = " x=" + std::to_string(start[0]) + " y=" + std::to_string(start[1]) +
                          " z=" + std::to_string(start[2]);
  const std::string record = "1 line=3 elem=2 mask=1 x=" + std::to_string(kResumeTargetX) + " feed=100";
  std::vector<std::string> records;
  if (road.linked) {
    // Record 1 is the linked program's position: where the way back goes.
    records = {"36 line=1", "0 line=1 elem=1 mask=7" + xyz};
  } else {
    records = {"36 line=1", "36 line=1"};
  }
  if (making->how == Making::kRecord) records.push_back(making->record);
  records.push_back(record);
  records.push_back("99 line=4");
  bench.WriteRecords(records);
  gProgramFromDinText = road.linked ? 0 : -1;
  gRunMainWindowMode = road.linked ? 1 : 2;
  if (making->stepMode) {
    gStepMode = -1;
    bench.FeedKeys(std::vector<std::string>(12, "F5"));
  }
  if (making->how != Making::kRecord) bench.question.answers = {kAnswerNo};
  bench.AnswerPauses({1});

  // The halt meets the record's motion once, while it runs; a record's
  // halt is the program's own.
  int16_t err = 0;
  const auto halt = [&] {
    if (making->how == Making::kStop)
      RunBench::StopAsTheUserDoes();
    else if (making->how == Making::kAxisFault)
      bench.peer.Inject({PeerFault::kEscape, -1, true, {1, 31, 0, 0, 0, 0, 0, 0, 0}});
  };
  const bool halted = bench.RunActingAt(0, targetSteps, making->spooled, halt, err);
  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  if (making->how != Making::kRecord) {
    ASSERT_TRUE(halted) << "the halt never met the record";
    EXPECT_EQ(bench.question.asked.size(), 1u) << "the halt was answered once and the run went on";
  }
  // The run stood once, for the operator, as the halt's window says.
  std::vector<std::string> stood;
  for (const auto& [kind, text] : bench.statusMessages)
    if (kind == kStatusLinkWait && IsHaltCaption(text)) stood.push_back(text);
  EXPECT_EQ(stood, std::vector<std::string>{making->caption}) << "the run stood at the halt it names, once";
  const std::array<int32_t, 5> end = bench.peer.Position();
  EXPECT_EQ(end[0], targetSteps) << "the record run again ends at its programmed end (controller steps)";
  EXPECT_EQ(end[1], start[1] * kResumeStepsPerUnit) << "Y stays at the record's start";
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, RunResumeTest, ::testing::ValuesIn(ResumeRows()), ResumeRowName);

}  // namespace
