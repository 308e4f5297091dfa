// The point count a curve routine reports, as the whole link sees it: a
// curve written in a milling path, as a single part, into the "/BCF=" segment
// list and into a turning chain. A negative count means no point was
// computed, so nothing of the curve is written; a count beyond the room the
// curve was given is held to it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cam/linker/link_driver.h"
#include "cam/linker/state.h"
#include "core/geometry/curve_points.h"
#include "core/ports.h"
#include "core/state.h"
#include "files/state.h"
#include "linker_fixture.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// The curve point k a computing routine gives: off the drawing's points, so
// each one is told apart from the moves around the curve.
CurvePoint Sample(int32_t k) { return {1005 + 10 * k, 1100 + (k % 2) * 30}; }
bool IsSample(CurvePoint p) {
  if (p.x < 1005 || (p.x - 1005) % 10 != 0) return false;
  const CurvePoint s = Sample((p.x - 1005) / 10);
  return p.y == s.y;
}

// A curve routine that fills the room it is given with samples and reports
// a scripted count: -1 leaves the room untouched (the routine computed
// nothing); beyondRoom adds to the room's size.
class ScriptedCurves final : public CurveBuilder {
 public:
  void ComputeInterpolationCurve(const std::vector<CurvePoint>&, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    Fill(out, count);
  }
  void ComputeApproximationCurve(const std::vector<CurvePoint>&, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    Fill(out, count);
  }
  int32_t reported = 0;
  bool relativeToRoom = false;
  int32_t room = 0;

 private:
  void Fill(std::vector<CurvePoint>& out, int16_t& count) {
    room = static_cast<int32_t>(out.size());
    const int32_t n = relativeToRoom ? room + reported : reported;
    if (n >= 0)
      for (size_t k = 0; k < out.size(); ++k) out[k] = Sample(static_cast<int32_t>(k));
    count = static_cast<int16_t>(n);
  }
};

struct CountCase {
  const char* name;
  int32_t reported;
  bool relativeToRoom;
  // The index of the curve's last point written: -1 none, -2 the room's end.
  int32_t last;
};

const CountCase kCounts[] = {
    {"Negative", -1, false, -1},  {"Zero", 0, false, 0},          {"One", 1, false, 1},
    {"TheRoom", 0, true, -2},     {"BeyondTheRoom", 100, true, -2},
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// How the curve is reached: its technology, the "/BCF=" level, lathe or
// milling, and whether a line comes before it.
struct RouteCase {
  const char* name;
  int16_t number, machiningKind;
  int16_t bcfLevel;
  bool lathe;
  bool afterLine;
};

const RouteCase kRoutes[] = {
    {"MillingPath", 1, 3, 0, false, true},
    {"MillingSinglePart", 1, 0, 0, false, false},
    // The curve's pieces go into the segment list.
    {"SegmentList", 0, 1, 1, false, true},
    {"TurningPath", 1, 64, 0, true, true},
};

void PrintTo(const RouteCase& r, std::ostream* os) { *os << r.name; }

class CurveCountTest : public LinkerTest {
 protected:
  void AddCurveRun(int32_t x0, int32_t y0, int16_t type = kElCurveInterpolation) {
    ElementRecord e;
    e.type = type;
    e.layer = 1;
    e.x1 = x0, e.y1 = y0, e.x2 = x0 + 1000, e.y2 = y0 + 500, e.runSeq = 1;
    AppendElement(e);
    e.x1 = e.x2, e.y1 = e.y2, e.x2 = x0 + 2000, e.y2 = y0, e.runSeq = 2;
    AppendElement(e);
  }

  // The drawing and its technology for the route.
  void Build(const RouteCase& route) {
    TechnoRecord t = PlainTechno(route.number, 1);
    t.machiningKind = route.machiningKind;
    t.toolDiameter = 600;
    t.safetyDistance = 200;
    t.totalDepth = 100;
    t.partialInfeed = 50;
    gBcfLevel = route.bcfLevel;
    int32_t y = 0;
    if (route.lathe) {
      gLatheMode = -1;
      gStockOuterRadius = 2000;
      gStockInnerRadius = 0;
      t.safetyDistance = 2500;
      t.totalDepth = 200;
      t.partialInfeed = 20;
      y = 1000;
    }
    AddMarker(AddTechno(t), 0, y);
    if (route.afterLine) AddElement(kElLine, 1, 0, y, 1000, y);
    AddCurveRun(route.afterLine ? 1000 : 0, y);
  }

  ScriptedCurves curves;
  ScopedPort<CurveBuilder> curvesScope{CurveBuilderPort(), &curves};
};

class LinkerCurveCountTest : public CurveCountTest,
                             public ::testing::WithParamInterface<std::tuple<RouteCase, CountCase>> {};

// The moves of the list that go to curve points, in order.
std::vector<CurvePoint> SampledMoves(const std::vector<ProgramRecord>& list, bool turning) {
  std::vector<CurvePoint> out;
  for (const ProgramRecord& r : list) {
    if (r.code != kCmdLinear) continue;
    // A turning move holds the drawing's x in X and its y as -Z.
    const CurvePoint p = turning ? CurvePoint{r.x, -r.z} : CurvePoint{r.x, r.y};
    if (IsSample(p)) out.push_back(p);
  }
  return out;
}

TEST_P(LinkerCurveCountTest, WritesThePointsTheRoutineReportsAndNoneWithoutAny) {
  const auto& [route, count] = GetParam();
  curves.reported = count.reported;
  curves.relativeToRoom = count.relativeToRoom;
  Build(route);

  int16_t error = 0;
  LinkDrawingToProgram(error);
  ASSERT_GT(curves.room, 0) << "the curve routine was not reached";

  std::vector<ProgramRecord> list;
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) list.push_back(RecordAt(i));
  std::ostringstream text;
  for (size_t i = 0; i < list.size(); ++i) text << ProgramRecordLine(static_cast<int32_t>(i), list[i]) << "\n";

  const int32_t last = count.last == -2 ? curves.room - 1 : count.last;
  std::vector<CurvePoint> expected;
  if (last >= 0) {
    // A curve after a line, in a path, begins with a move to its point 0;
    // the segment list's first piece starts there.
    if (route.afterLine && route.bcfLevel == 0) expected.push_back(Sample(0));
    for (int32_t k = 1; k <= last; ++k) expected.push_back(Sample(k));
  }
  // Point 0 of a curve that computed nothing is no point: no move to the
  // untouched room's origin may appear.
  for (const ProgramRecord& r : list)
    if (r.code == kCmdLinear && r.x == 0 && r.y == 0 && r.z == 0 && r.axisMask != 0 && (r.axisMask & 3) == 3)
      ADD_FAILURE() << "a move to the origin\n" << text.str();

  const std::vector<CurvePoint> got = SampledMoves(list, route.lathe);
  ASSERT_EQ(got.size(), expected.size()) << text.str();
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, expected[i].x) << i << "\n" << text.str();
    EXPECT_EQ(got[i].y, expected[i].y) << i << "\n" << text.str();
  }
}

// The heights of a 3D curve are spread over the points computed: with none
// there is no curve to pin its control points to, and no move is written.
TEST_F(CurveCountTest, A3DCurveWhoseRoutineComputedNothingWritesNoMove) {
  curves.reported = -1;
  TechnoRecord t = PlainTechno(1, 1);
  t.toolDiameter = 600;
  t.safetyDistance = 200;
  t.totalDepth = 100;
  t.partialInfeed = 50;
  AddMarker(AddTechno(t), 0, 0);
  AddCurveRun(0, 0, kEl3DInterpolation);
  int16_t error = 0;
  LinkDrawingToProgram(error);
  ASSERT_GT(curves.room, 0) << "the curve routine was not reached";
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    const ProgramRecord r = RecordAt(i);
    EXPECT_FALSE(r.code == kCmdLinear && (r.axisMask & 3) == 3) << ProgramRecordLine(i, r);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, LinkerCurveCountTest, ::testing::Combine(::testing::ValuesIn(kRoutes),
                                                                         ::testing::ValuesIn(kCounts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
