// Every shipped turned part, and the README's part as its road builds it,
// judged as a turner judges it: the part the tool leaves on the bar (from the
// controller simulator's trace) against the part the user drew, run to its
// end and with a stop inside each of its technologies (Escape, "Nein",
// "Start").
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "first_start.h"
#include "readme_road.h"
#include "support/turned_drawing.h"
#include "support/turned_part.h"

namespace examples {
namespace drawing_rows {

// A row: a shipped example (or "" for the README's part as its road builds
// it), run without a stop (0) or with a stop inside technology stopIn.
struct DrawingCheckCase {
  std::string part;
  int stopIn = 0;
  int technologies = 0;
};

std::string DrawingCheckName(const DrawingCheckCase& c) {
  std::string name = c.part.empty() ? std::string("ReadmeRoad") : c.part;
  name += c.stopIn == 0 ? std::string("_NoStop") : "_StopInTechnology" + std::to_string(c.stopIn);
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}
void PrintTo(const DrawingCheckCase& c, std::ostream* os) { *os << DrawingCheckName(c); }

// Where a technology works on the bar, as its figures lie: the trace's
// motion that ends there is in its cut. A groove's blade stands inside its
// groove, a thread's tool cuts coupled to the spindle, a turning tool cuts
// below the bar's radius.
struct WorkArea {
  int16_t number = 0, kind = 0;
  double zLow = 0, zHigh = 0, rLow = 0, rHigh = 0;
  int firstHit = 0;  // the motions of its cut the stop lets pass
};

std::vector<WorkArea> WorkAreasOfTheStore() {
  std::vector<WorkArea> areas;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    const ElementRecord m = gElementStore[slot];
    if (m.deleted != 0 || m.type != kElTechnology) continue;
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(m.refIndex)];
    WorkArea a{t.number, t.machiningKind, 1e9, -1e9, 1e9, -1e9, t.machiningKind == 128 || t.machiningKind == 16 ? 0 : 1};
    for (int32_t j = 1; j < gElementCount; ++j) {
      SeekElementRecord(j, slot, block, -1, full);
      const ElementRecord r = gElementStore[slot];
      if (r.deleted != 0 || r.layer != t.layer || r.type == kElTechnology) continue;
      if (r.type == kElParting) {
        // Where the blade's middle stands in it.
        a.zLow = std::min(a.zLow, (r.x1 + t.toolDiameter / 2.0) / 100 - 0.05);
        a.zHigh = std::max(a.zHigh, (r.x1 + r.x2 - t.toolDiameter / 2.0) / 100 + 0.05);
        a.rLow = 0;
        a.rHigh = 1e9;
        continue;
      }
      a.zLow = std::min({a.zLow, r.x1 / 100.0, r.x2 / 100.0});
      a.zHigh = std::max({a.zHigh, r.x1 / 100.0, r.x2 / 100.0});
      a.rLow = std::min({a.rLow, r.y1 / 100.0, r.y2 / 100.0});
      a.rHigh = std::max({a.rHigh, r.y1 / 100.0, r.y2 / 100.0});
    }
    areas.push_back(a);
  }
  std::sort(areas.begin(), areas.end(), [](const WorkArea& a, const WorkArea& b) { return a.number < b.number; });
  return areas;
}

// The motion from `from` to `to` is of the technology's cut, and a long one
// follows it: a turning tool's infeed in front of its figure before a pass
// along it (radial, inwards from outside, outwards in the bore), a face
// tool's infeed above the bar before its pass down the face, a blade's stand
// in its groove, a thread's coupled pass.
bool InTheCut(const WorkArea& a, const turned::ToolPoint& from, const turned::ToolPoint& to,
              const turned::Stock& stock) {
  const bool radial = std::fabs(to.z - from.z) < 0.005, axial = std::fabs(to.r - from.r) < 0.005;
  const bool inFront = to.z >= a.zHigh - 0.05;
  switch (a.kind) {
    case 16: return to.line.rfind("move 76 ", 0) == 0;
    case 128: return to.z >= a.zLow && to.z <= a.zHigh;
    case 256:
      return radial && inFront && to.r > from.r && to.r > stock.innerRadius + 0.05 && to.r <= a.rHigh + 0.05;
    case 1024: return axial && to.z < from.z && to.z >= a.zLow - 0.5 && to.z <= a.zHigh + 0.5 && to.r >= a.rHigh - 0.5;
    default:
      // A contour followed in one pass: a corner of it inside the bar.
      return (radial && inFront && to.r < from.r && to.r > a.rLow + 0.5 && to.r < stock.outerRadius - 0.05) ||
             (to.z < stock.faceZ - 0.05 && to.r < stock.outerRadius - 0.05 && to.z >= a.zLow - 0.05 &&
              to.r >= a.rLow - 0.05 && to.r <= a.rHigh + 0.05);
  }
}

// Each shipped example with the number of its technologies: every one is a
// turned part.
struct PartTechnologies {
  const char* part;
  int technologies;
};
constexpr PartTechnologies kTurnedParts[] = {
    {"Beispiel Buchse.cad", 2},       {"Beispiel Drehteil.cad", 3},        {"Beispiel Einstechen und Abstechen.cad", 4},
    {"Dxf_Hpgl/Beispiel Drehkontur.dxf", 1}, {"Dxf_Hpgl/Beispiel Drehkontur.plt", 1}};

std::vector<DrawingCheckCase> DrawingCheckRows() {
  std::vector<DrawingCheckCase> rows;
  for (const PartTechnologies& p : kTurnedParts)
    for (int stop = 0; stop <= p.technologies; ++stop) rows.push_back({p.part, stop, p.technologies});
  return rows;
}

// How near the part must come to its drawing: the trace's steps are 1/400 mm
// and the program's points whole hundredths, so a hundredth and a half in
// the radius; an edge may stand five hundredths from where it is drawn.
constexpr double kRadiusTolerance = 0.015, kEdgeTolerance = 0.05;

// A stop in a bore meets the tool at least this deep inside it (mm from its
// mouth), once the trace has been quiet this long (ms).
constexpr double kDeepInTheBore = 5;
constexpr int kBoreQuietMs = 80;

}  // namespace drawing_rows

namespace {

using drawing_rows::DrawingCheckCase;

// The run of the linked program in the store on the controller simulator,
// judged by the drawing: with a stop inside technology stopIn (0: none) as
// the user makes it (Escape, "Nein" to the question, "Start" in the pause).
template <class Fixture>
class JudgedByTheDrawing : public Fixture {
 protected:
  turned::Difference RunAndJudge(int stopIn, const std::string& name) {
    std::string notJudged;
    const turned::DrawnPart drawing = turned::DrawnPartOfTheStore(notJudged);
    EXPECT_EQ(notJudged, "");
    const std::vector<drawing_rows::WorkArea> areas = drawing_rows::WorkAreasOfTheStore();
    const drawing_rows::WorkArea* area = nullptr;
    for (const drawing_rows::WorkArea& a : areas)
      if (a.number == stopIn) area = &a;
    EXPECT_TRUE(stopIn == 0 || area != nullptr) << "no technology " << stopIn;
    // A stop that meets the run between two motions is tried again, at the
    // technology's first and next motion in turn, and every second time on
    // a machine twice as slow (a busy host may take longer between seeing a
    // motion end and stopping than the next motion lasts): a row counts
    // only a stop in a motion.
    const char* const scales[] = {"0.01", "0.02", "0.04", "0.08", "0.16", "0.16"};
    for (int attempt = 0; attempt < 12; ++attempt) {
      const int hit = (area != nullptr ? area->firstHit : 0) + attempt % 2;
      bool metAMotion = false;
      const turned::Difference d = RunOnce(drawing, area, hit, scales[attempt / 2], name, metAMotion);
      if (::testing::Test::HasFailure() || area == nullptr || metAMotion) return d;
      std::printf("drawing %s: the stop at motion %d of technology %d (time scale %s) met no motion%s; again\n",
                  name.c_str(), hit, stopIn, scales[attempt / 2], area->kind == 256 ? " deep in the bore" : "");
    }
    ADD_FAILURE() << "no stop met a motion of technology " << stopIn;
    return {};
  }

 private:
  turned::Difference RunOnce(const turned::DrawnPart& drawing, const drawing_rows::WorkArea* area, int hit,
                             const char* scale, const std::string& name, bool& metAMotion) {
    RunBench& bench = this->bench;
    const std::string tracePath = bench.folders.root() + "/machine.trace";
    // A stop meets a motion under way at a hundredth of the machine's time
    // (more where it is tried again).
    TracedSimulator sim(tracePath, true, area != nullptr ? scale : "0.002");
    const std::string device = sim.Device();
    EXPECT_FALSE(device.empty()) << "the simulator printed no terminal";
    if (device.empty()) return {};
    UseSimulatorTerminal(bench, device);
    this->ConnectAtTheZeroPoint();
    if (::testing::Test::HasFatalFailure()) return {};
    // The drawing's frame: the workpiece zero point the user set.
    const turned::TraceFrame frame = turned::LatheTraceFrame();
    EXPECT_TRUE(Eventually([&] { return !sim.Lines().empty(); }, 5000));
    const size_t before = sim.Lines().size();

    std::atomic<bool> done{false}, stopSent{false}, stopAnswered{false};
    std::atomic<size_t> stopAfter{0};
    std::thread stopper;
    if (area != nullptr) {
      bench.question.onAsk = [&] {
        if (stopSent && !stopAnswered) {
          bench.question.answers.push_front(kAnswerNo);
          stopAnswered = true;
        }
      };
      bench.AnswerPauses({1});
      stopper = std::thread([&, area, hit] {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int hits = 0;
        size_t seen = before;
        while (!done && std::chrono::steady_clock::now() < limit && hits <= hit) {
          turned::ToolPoint start;
          const std::vector<std::string> lines = sim.Lines();
          const std::vector<turned::ToolPoint> path = turned::ToolPathOfTrace(lines, seen, frame, start);
          turned::ToolPoint from = start;
          for (const turned::ToolPoint& p : path) {
            hits += drawing_rows::InTheCut(*area, from, p, drawing.stock);
            from = p;
          }
          seen = lines.size();
          if (hits <= hit) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (area->kind == 256) {
          // A bore's pass goes once the trace has been quiet a while: the
          // pass along the bore is under way (its infeeds and retracts
          // end in a few milliseconds), and the tool some way inside it.
          const auto quiet = std::chrono::milliseconds(drawing_rows::kBoreQuietMs);
          size_t lines = sim.Lines().size();
          auto quietSince = std::chrono::steady_clock::now();
          while (!done && std::chrono::steady_clock::now() < limit &&
                 std::chrono::steady_clock::now() - quietSince < quiet) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (sim.Lines().size() != lines) {
              lines = sim.Lines().size();
              quietSince = std::chrono::steady_clock::now();
            }
          }
        } else {
          // The host takes a moment between two motions: the stop goes once
          // the next one is under way, a turning pass some way into the bar.
          const int intoThePass = area->kind == 128 || area->kind == 16 ? 10 : 60;
          std::this_thread::sleep_for(std::chrono::milliseconds(intoThePass));
        }
        if (done || hits <= hit) return;
        stopAfter = sim.Lines().size();
        stopSent = true;
        gZarnUserInterrupt = -1;
        RequestZarnStop(ZarnStopKind::kStop);
      });
    }
    const auto started = std::chrono::steady_clock::now();
    int16_t err = CheckProgramListBeforeRun();
    if (err == 0) RunProgramListDirect(err);
    done = true;
    if (stopper.joinable()) stopper.join();
    TakeZarnStopRequest();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    bench.qtPort->Close();
    sim.Stop();
    EXPECT_EQ(err, 0) << "run error " << err << " at line " << gRunErrorLine << ": "
                      << (bench.ui.boxes.empty() ? "" : bench.ui.boxes.back().prompt);
    const std::vector<std::string> trace = sim.Lines();
    if (area != nullptr) {
      EXPECT_TRUE(stopSent) << "the run ended before technology " << area->number << " cut";
      EXPECT_TRUE(stopAnswered) << "no question after the stop";
      for (size_t i = stopAfter; i < trace.size(); ++i) {
        if (trace[i].find(" stopped") == std::string::npos) continue;
        // A stop in a bore counts deep inside it, where the cross slide
        // cannot go out before the tool has left along the turning axis.
        if (area->kind == 256) {
          turned::ToolPoint at;
          const std::vector<turned::ToolPoint> stopped = turned::ToolPathOfTrace(trace, i, frame, at);
          metAMotion |= !stopped.empty() && stopped.front().z < area->zHigh - drawing_rows::kDeepInTheBore;
        } else {
          metAMotion = true;
        }
      }
      if (!metAMotion) return {};
    }
    turned::ToolPoint start;
    const std::vector<turned::ToolPoint> path = turned::ToolPathOfTrace(trace, before, frame, start);
    const turned::Difference d = turned::CompareProfiles(
        turned::SweptProfile(drawing, start, path, drawing_rows::kRadiusTolerance), turned::ExpectedProfile(drawing),
        drawing_rows::kRadiusTolerance, drawing_rows::kEdgeTolerance);
    std::printf("drawing %s: %s (%zu motions, %.1f s)\n", name.c_str(), turned::DifferenceText(d).c_str(), path.size(),
                seconds);
    return d;
  }
};

class ExampleDrawingTest : public JudgedByTheDrawing<FirstStartRow<DrawingCheckCase>> {};

TEST_P(ExampleDrawingTest, ThePartTheMachineLeavesIsTheDrawnPart) {
  const DrawingCheckCase& row = GetParam();
  PartIntoTheDrawing(row.part);
  if (HasFatalFailure()) return;
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  ASSERT_EQ(drawing_rows::WorkAreasOfTheStore().size(), static_cast<size_t>(row.technologies));
  const turned::Difference d = RunAndJudge(row.stopIn, drawing_rows::DrawingCheckName(row));
  EXPECT_TRUE(d.equal) << turned::DifferenceText(d);
}

// The rows hold every example the program ships.
TEST(ExampleDrawingRowsTest, EveryShippedExampleHasItsRows) {
  for (const std::string& name : ExampleNames())
    EXPECT_TRUE(std::any_of(std::begin(drawing_rows::kTurnedParts), std::end(drawing_rows::kTurnedParts),
                            [&](const drawing_rows::PartTechnologies& p) { return name == p.part; }))
        << name;
}

// The README's part built through the real technology window with the
// README's values, run to its end and with a stop inside each of its four
// technologies.
class ReadmeDrawingTest : public JudgedByTheDrawing<ReadmeRoadTest>, public ::testing::WithParamInterface<int> {};

TEST_P(ReadmeDrawingTest, ThePartTheReadmesRoadLeavesIsTheDrawnPart) {
  BuildTheReadmePart();
  if (HasFatalFailure()) return;
  int16_t err = 0;
  LinkDrawingToProgram(err);
  ASSERT_EQ(err, 0);
  bench.ui.boxes.clear();
  gProgramOutdated = 0;
  const turned::Difference d = RunAndJudge(GetParam(), drawing_rows::DrawingCheckName({"", GetParam(), 4}));
  EXPECT_TRUE(d.equal) << turned::DifferenceText(d);
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeDrawingTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return drawing_rows::DrawingCheckName({"", info.param, 4});
                         });

INSTANTIATE_TEST_SUITE_P(Examples, ExampleDrawingTest, ::testing::ValuesIn(drawing_rows::DrawingCheckRows()),
                         [](const ::testing::TestParamInfo<DrawingCheckCase>& info) {
                           return drawing_rows::DrawingCheckName(info.param);
                         });

}  // namespace
}  // namespace examples

