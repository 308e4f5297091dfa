// A stop answered "Nein" and "Start" while a lathe's boring tool stands deep
// in its bore: the way out leaves the bore along the turning axis before the
// cross slide goes out, and the way back comes in so; no motion goes through
// the bore's wall. Outside the bore, and on a milling machine, the way out
// keeps its order: Z (the cross slide) first. Against the controller peer on
// a pseudo-terminal, its own trace of every motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/mode_state.h"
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

// Four controller steps a machine unit (a hundredth of a millimetre).
constexpr float kBoreTravelPerStep = 0.25f;
constexpr int32_t kBoreStepsPerUnit = 4;
// The lathe's work zero in machine units: the face at X 4000, the turning
// axis at Z 7000, so that the cross slide's reference (machine 0) stands at
// radius 70 mm and the radius of a work Z is -Z / 100.
constexpr int32_t kBoreZeroX = 4000, kBoreZeroZ = 7000;

// The part: a bore opening from 7 mm at the face (X 0) to 6 mm at 26 mm deep,
// turned from inside; the tool comes to the face at radius 5, goes out to 7
// and follows the taper in; the stop meets that pass half-way.
const std::vector<std::string> kBoreRecords = {
    "0 line=2 elem=1 mask=4 z=-500",         "0 line=2 elem=1 mask=1 x=0",
    "1 line=3 elem=2 mask=4 z=-700 feed=100", "1 line=3 elem=2 mask=5 x=-2600 z=-600 feed=100",
    "1 line=3 elem=2 mask=4 z=-500 feed=100", "0 line=4 elem=3 mask=1 x=500",
    "0 line=4 elem=3 mask=4 z=-2000",
};
constexpr size_t kBoreStoppedRecord = 3;  // of kBoreRecords

// The bore's radius at a work X inside it, mm.
double BoreRadiusAt(double x) { return 7.0 - std::clamp(-x / 2600.0, 0.0, 1.0); }

// A shoulder turned from outside: the tool comes down to radius 7 in front of
// the face, goes 10 mm along, and faces the shoulder down to radius 4; the
// stop meets the facing half-way.
const std::vector<std::string> kShoulderRecords = {
    "0 line=2 elem=1 mask=4 z=-700",          "1 line=3 elem=2 mask=1 x=-1000 feed=100",
    "1 line=3 elem=2 mask=4 z=-400 feed=100", "0 line=4 elem=3 mask=4 z=-2000",
    "0 line=4 elem=3 mask=1 x=500",
};
constexpr size_t kShoulderStoppedRecord = 2;

// An outside contour that steps out and falls again: a pass at radius 5, a
// shoulder out to 7, 10 mm along at 7 and a taper down to 6; the stop meets
// the taper half-way. Along the axis towards the face the tool would run
// into the collar it has just turned: the cross slide goes out first.
const std::vector<std::string> kCollarRecords = {
    "0 line=2 elem=1 mask=4 z=-500",
    "1 line=3 elem=2 mask=1 x=-1000 feed=100",
    "1 line=3 elem=2 mask=4 z=-700 feed=100",
    "1 line=3 elem=2 mask=1 x=-2000 feed=100",
    "1 line=3 elem=2 mask=5 x=-3000 z=-600 feed=100",
    "0 line=4 elem=3 mask=4 z=-2000",
    "0 line=4 elem=3 mask=1 x=500",
};
constexpr size_t kCollarStoppedRecord = 4;

// The front of a bar turned from outside: the face cut down to the axis,
// the tool back out to radius 9 and along a chamfer out to 10 (going in
// along the axis while it slants outwards), then along the bar at 10; the
// stop meets that pass half-way, the tool on the bar's surface. (A typed
// program's way back from there runs back along the cut, at the radius of
// the record's start, a bore or not: the linked program's alone tells.)
const std::vector<std::string> kChamferRecords = {
    "0 line=2 elem=1 mask=1 x=0",
    "1 line=2 elem=1 mask=4 z=0 feed=100",
    "1 line=2 elem=1 mask=4 z=-900 feed=100",
    "1 line=3 elem=2 mask=5 x=-100 z=-1000 feed=100",
    "1 line=3 elem=2 mask=1 x=-1500 feed=100",
    "0 line=4 elem=3 mask=4 z=-2000",
    "0 line=4 elem=3 mask=1 x=500",
};
constexpr size_t kChamferStoppedRecord = 4;

// The face cut down to the axis and out again to radius 10, the bar turned
// along at 10 (its motions alone could be a bore's), then the tool out at a
// rapid, which no bore's wall lets through, over the bar to a groove and
// the blade plunged to radius 6; the stop meets the plunge half-way.
const std::vector<std::string> kFacedGrooveRecords = {
    "0 line=2 elem=1 mask=1 x=0",
    "1 line=2 elem=1 mask=4 z=0 feed=100",
    "1 line=2 elem=1 mask=4 z=-1000 feed=100",
    "1 line=3 elem=2 mask=1 x=-1500 feed=100",
    "0 line=3 elem=2 mask=4 z=-1500",
    "0 line=4 elem=3 mask=1 x=-800",
    "1 line=4 elem=3 mask=4 z=-600 feed=100",
    "0 line=4 elem=3 mask=4 z=-2000",
    "0 line=4 elem=3 mask=1 x=500",
};
constexpr size_t kFacedGrooveStoppedRecord = 6;

// A groove cut from outside: a pass along the bar at radius 10, the tool out
// to 15 and over the bar to the groove at a rapid, the blade plunged to
// radius 6; the stop meets the plunge half-way, the blade in its groove.
const std::vector<std::string> kGrooveRecords = {
    "0 line=2 elem=1 mask=4 z=-1000",         "1 line=2 elem=1 mask=1 x=-500 feed=100",
    "0 line=2 elem=1 mask=4 z=-1500",         "0 line=3 elem=2 mask=1 x=-1500",
    "1 line=3 elem=2 mask=4 z=-600 feed=100", "0 line=4 elem=3 mask=4 z=-2000",
    "0 line=4 elem=3 mask=1 x=500",
};
constexpr size_t kGrooveStoppedRecord = 4;

// What the first motion after the stop does.
enum class FirstAway { kAlongTheTurningAxis, kCrossSlideOut };

struct BoreRow {
  const char* name;
  bool lathe;
  bool linked;  // a drawing's linked program (record 1 its position), else a DIN program
  const std::vector<std::string>* records;
  size_t stopped;
  FirstAway first;
  bool inBore;  // the wall check applies
  const char* generation;
};

const BoreRow kBoreRows[] = {
    {"lathe bore, DIN program", true, false, &kBoreRecords, kBoreStoppedRecord, FirstAway::kAlongTheTurningAxis, true,
     "newest"},
    {"lathe bore, DIN program, intermediate generation", true, false, &kBoreRecords, kBoreStoppedRecord,
     FirstAway::kAlongTheTurningAxis, true, "table"},
    {"lathe bore, linked program", true, true, &kBoreRecords, kBoreStoppedRecord, FirstAway::kAlongTheTurningAxis,
     true, "newest"},
    {"lathe outside shoulder, DIN program", true, false, &kShoulderRecords, kShoulderStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    {"lathe outside shoulder, linked program", true, true, &kShoulderRecords, kShoulderStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    {"lathe outside collar, DIN program", true, false, &kCollarRecords, kCollarStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    {"lathe outside collar, linked program", true, true, &kCollarRecords, kCollarStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    {"lathe front chamfer, linked program", true, true, &kChamferRecords, kChamferStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    {"lathe faced bar and groove, DIN program", true, false, &kFacedGrooveRecords, kFacedGrooveStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    {"lathe faced bar and groove, linked program", true, true, &kFacedGrooveRecords, kFacedGrooveStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    {"lathe outside groove, DIN program", true, false, &kGrooveRecords, kGrooveStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    {"lathe outside groove, linked program", true, true, &kGrooveRecords, kGrooveStoppedRecord,
     FirstAway::kCrossSlideOut, false, "newest"},
    // The same motions on a milling machine: Z up first, as ever.
    {"milling, DIN program", false, false, &kBoreRecords, kBoreStoppedRecord, FirstAway::kCrossSlideOut, false,
     "newest"},
};

void PrintTo(const BoreRow& row, std::ostream* os) { *os << row.name << " (" << row.generation << ")"; }

std::string BoreRowName(const ::testing::TestParamInfo<BoreRow>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// One motion of the peer's trace: where the axes stood at its end, work
// units (X along the turning axis, Z the cross slide), and whether a stop
// ended it.
struct TracedMotion {
  double x = 0, z = 0;
  bool stopped = false;
  std::string line;
};

std::vector<TracedMotion> MotionsOf(const std::vector<std::string>& trace) {
  std::vector<TracedMotion> motions;
  for (const std::string& t : trace) {
    std::istringstream in(t);
    std::string kind;
    int command = 0;
    int32_t x = 0, y = 0, z = 0;
    in >> kind;
    if (kind != "move" || !(in >> command >> x >> y >> z)) continue;
    motions.push_back({static_cast<double>(x) / kBoreStepsPerUnit - kBoreZeroX,
                       static_cast<double>(z) / kBoreStepsPerUnit - kBoreZeroZ, t.find(" stopped") != std::string::npos,
                       t});
  }
  return motions;
}

// Where a straight motion from a to b first comes into the bore's wall
// (inside the part, beyond the bore's radius by more than a step); "" never.
std::string ThroughTheWall(const TracedMotion& a, const TracedMotion& b) {
  for (int i = 0; i <= 100; ++i) {
    const double x = a.x + (b.x - a.x) * i / 100.0, z = a.z + (b.z - a.z) * i / 100.0;
    const double r = -z / 100.0;
    if (x < -1 && r > BoreRadiusAt(x) + 0.01) {
      char at[96];
      std::snprintf(at, sizeof at, "at X %.2f mm, radius %.2f mm (the bore %.2f mm)", x / 100.0, r, BoreRadiusAt(x));
      return at;
    }
  }
  return "";
}

std::string Path(const std::vector<TracedMotion>& motions, size_t from) {
  std::string s;
  for (size_t i = from; i < motions.size(); ++i) s += motions[i].line + "\n";
  return s;
}

class RunResumeBoreTest : public ::testing::TestWithParam<BoreRow> {
 protected:
  void SetUp() override { bench.WriteControllerErrorFile(); }
  void TearDown() override {
    TakeZarnStopRequest();
    gMachineIsLathe = 0;
    gWorkZeroX = gWorkZeroY = gWorkZeroZ = gWorkZeroU = 0;
  }
  RunBench bench;
};

TEST_P(RunResumeBoreTest, TheWayOutAndBackLeavesTheBoreAlongTheTurningAxis) {
  const BoreRow& row = GetParam();
  ASSERT_TRUE(bench.StartRun(row.generation));
  gMachineIsLathe = row.lathe ? -1 : 0;
  gAxisTravelPerStep = {kBoreTravelPerStep, kBoreTravelPerStep, kBoreTravelPerStep, 7.5f};
  std::mutex traceLock;
  std::vector<std::string> trace;
  PeerConfig c = bench.peer.Config();
  c.feedTimeScale = 1e-9;
  c.motionMs = 150;
  c.cutAfterLeadSteps = -1;
  c.trace = [&](const std::string& line) {
    std::lock_guard<std::mutex> lock(traceLock);
    trace.push_back(line);
  };
  bench.peer.SetConfig(c);
  // In front of the face at radius 20.
  PlaceMachine(bench.peer, {kBoreZeroX + 500, 0, kBoreZeroZ - 2000, 0, 0});
  gWorkZeroX = kBoreZeroX;
  gWorkZeroY = gWorkZeroU = 0;
  gWorkZeroZ = kBoreZeroZ;

  // The stopped record's target and where the stop leaves it: half-way.
  ProgramRecord target;
  ASSERT_TRUE(ParseRecordLine((*row.records)[row.stopped], target));
  const bool alongX = (target.axisMask & 1) != 0;
  std::vector<std::string> records = {"36 line=1"};
  records.push_back(row.linked ? "0 line=1 elem=1 mask=4 z=-2000" : "36 line=1");
  records.insert(records.end(), row.records->begin(), row.records->end());
  records.push_back("99 line=5");
  bench.WriteRecords(records);
  gProgramFromDinText = row.linked ? 0 : -1;
  gRunMainWindowMode = row.linked ? 1 : 2;
  bench.question.answers = {kAnswerNo};
  bench.AnswerPauses({1});
  // The stopped record's lead axis and its steps: it stops half-way.
  const int leadAxis = alongX ? 0 : 2;
  const int32_t targetSteps =
      ((alongX ? kBoreZeroX + target.x : kBoreZeroZ + target.z)) * kBoreStepsPerUnit;
  {
    ProgramRecord prev;
    int32_t fromUnits = leadAxis == 0 ? 0 : -2000;
    for (size_t i = 0; i < row.stopped; ++i)
      if (ParseRecordLine((*row.records)[i], prev) && (prev.axisMask & (leadAxis == 0 ? 1 : 4)))
        fromUnits = leadAxis == 0 ? prev.x : prev.z;
    const int32_t fromSteps = ((leadAxis == 0 ? kBoreZeroX : kBoreZeroZ) + fromUnits) * kBoreStepsPerUnit;
    PeerConfig cut = bench.peer.Config();
    cut.cutAfterLeadSteps = std::abs(targetSteps - fromSteps) / 2;
    bench.peer.SetConfig(cut);
  }

  int16_t err = 0;
  const bool stopped = bench.RunActingAt(static_cast<size_t>(leadAxis), targetSteps, false,
                                         RunBench::StopAsTheUserDoes, err);

  EXPECT_EQ(err, 0) << "line " << gRunErrorLine;
  ASSERT_TRUE(stopped) << "the stop never met the record";
  EXPECT_EQ(bench.question.asked.size(), 1u) << "the stop was answered once and the run went on";
  std::vector<TracedMotion> motions;
  {
    std::lock_guard<std::mutex> lock(traceLock);
    motions = MotionsOf(trace);
  }
  const auto at = std::find_if(motions.begin(), motions.end(), [](const TracedMotion& m) { return m.stopped; });
  ASSERT_NE(at, motions.end()) << "no motion was stopped";
  const size_t stop = static_cast<size_t>(at - motions.begin());
  ASSERT_LT(stop + 1, motions.size()) << "nothing moved after the stop";
  const TracedMotion& here = motions[stop];
  const TracedMotion& away = motions[stop + 1];
  if (row.first == FirstAway::kAlongTheTurningAxis) {
    EXPECT_EQ(away.z, here.z) << "the cross slide stays while the tool leaves the bore\n" << Path(motions, stop);
    EXPECT_GT(away.x, here.x) << "along the turning axis towards the mouth\n" << Path(motions, stop);
  } else {
    EXPECT_EQ(away.x, here.x) << "the turning axis stays while the cross slide goes out\n" << Path(motions, stop);
    EXPECT_LT(away.z, here.z) << "the cross slide (Z) goes out first\n" << Path(motions, stop);
  }
  if (row.inBore) {
    for (size_t i = stop + 1; i < motions.size(); ++i) {
      const std::string wall = ThroughTheWall(motions[i - 1], motions[i]);
      EXPECT_EQ(wall, "") << "motion " << i - stop << " after the stop goes through the bore's wall\n"
                          << Path(motions, stop);
      if (!wall.empty()) break;
    }
  }
  // The stopped record ran again to its end and the program to its end.
  bool ranAgain = false;
  for (size_t i = stop + 1; i < motions.size(); ++i) {
    const double lead = leadAxis == 0 ? motions[i].x : motions[i].z;
    ranAgain |= lead == (leadAxis == 0 ? target.x : target.z);
  }
  EXPECT_TRUE(ranAgain) << "the stopped record runs again to its end\n" << Path(motions, stop);
  // Both programs end in front of the face at radius 20.
  const std::array<int32_t, 5> end = bench.peer.Position();
  EXPECT_EQ(end[0], (kBoreZeroX + 500) * kBoreStepsPerUnit);
  EXPECT_EQ(end[2], (kBoreZeroZ - 2000) * kBoreStepsPerUnit);
}

INSTANTIATE_TEST_SUITE_P(Rows, RunResumeBoreTest, ::testing::ValuesIn(kBoreRows), BoreRowName);

}  // namespace
