// The turner's check itself: a bar cut as drawn is equal to its drawing, and
// a part wrong in each way the check is there for is refused at the Z where
// it goes wrong, by what it is off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/turned_part.h"

namespace drawing_check {

using turned::DrawnPart;
using turned::ToolPoint;

// A bar of 32 mm, 40 mm long: Ø20 from the face for 20 mm with a groove
// 2 mm wide down to r 8 at 10 mm and a thread on its first 8 mm, 0.92 deep;
// Ø30 to 30 mm, parted off there with a 3 mm blade.
DrawnPart SmallShaft() {
  DrawnPart d;
  d.stock = {16, 0, 0, -40};
  d.outside = {{0, 0, 0, 10}, {0, 10, -20, 10}, {-20, 10, -20, 15}, {-20, 15, -30, 15}};
  d.grooves = {{-12, -10, 8, 2}, {-33, -30, 0, 3}};
  d.threads = {{-8, 0, 10 - 0.92}};
  return d;
}

// The controller's steps as the examples' first start has them: the zero
// point at 190 mm along the turning axis, the axis 70 mm along the cross
// slide, 400 steps a millimetre.
const turned::TraceFrame kFrame{19000, 7000, 0.25, 0.25};

std::string Move(double z, double r) {
  const long x = std::lround((z * 100 + kFrame.zeroZ) / kFrame.perStepZ);
  const long s = std::lround((kFrame.zeroR - r * 100) / kFrame.perStepR);
  return "move 33 " + std::to_string(x) + " 0 " + std::to_string(s) + " 0 0";
}

// The shaft as a turner cuts it; each stage can be cut otherwise.
struct Cuts {
  std::vector<std::pair<double, double>> roughing{{2, 15}, {-30, 15}, {-30, 17}, {2, 17}, {2, 12.5}, {-20, 12.5},
                                                  {-20, 17}, {2, 17}, {2, 10}, {-20, 10}, {-20, 15}, {-20, 17}};
  std::vector<std::pair<double, double>> groove{{-11, 17}, {-11, 8}, {-11, 17}};
  std::vector<double> threadPasses{9.5, 9.08};
  double partingDepth = 0;
};

std::vector<std::string> TraceOf(const Cuts& c) {
  std::vector<std::string> t{"counters 45 0 0 0 0 0", Move(5, 20)};
  for (const auto& [z, r] : c.roughing) t.push_back(Move(z, r));
  for (const auto& [z, r] : c.groove) t.push_back(Move(z, r));
  for (const double r : c.threadPasses) {
    t.push_back(Move(3, r));
    t.push_back("move 76 " + Move(-8, r).substr(8));
    t.push_back(Move(-8, 17));
    t.push_back(Move(3, 17));
  }
  t.push_back("relay 6 on");
  for (const double r : {17.0, c.partingDepth, 17.0}) t.push_back(Move(-31.5, r));
  return t;
}

constexpr double kRadius = 0.02, kAlongZ = 0.05;  // mm

turned::Difference Judge(const DrawnPart& drawing, const std::vector<std::string>& trace) {
  ToolPoint start;
  const std::vector<ToolPoint> path = turned::ToolPathOfTrace(trace, 2, kFrame, start);
  return turned::CompareProfiles(turned::SweptProfile(drawing, start, path, kRadius),
                                 turned::ExpectedProfile(drawing), kRadius, kAlongZ);
}

struct WrongPart {
  const char* name;
  std::function<void(Cuts&)> cut;
  double z, by;  // where it differs first and by how much; by 0: equal
};

void PrintTo(const WrongPart& w, std::ostream* os) { *os << w.name; }

class DrawingCheckTest : public ::testing::TestWithParam<WrongPart> {};

TEST_P(DrawingCheckTest, ThePartIsJudgedByItsDrawing) {
  Cuts cuts;
  GetParam().cut(cuts);
  const turned::Difference d = Judge(SmallShaft(), TraceOf(cuts));
  SCOPED_TRACE(turned::DifferenceText(d));
  if (GetParam().by == 0) {
    EXPECT_TRUE(d.equal);
    return;
  }
  ASSERT_FALSE(d.equal);
  EXPECT_NEAR(d.z, GetParam().z, kAlongZ + 0.011);
  EXPECT_NEAR(d.by, GetParam().by, 0.011);
}

INSTANTIATE_TEST_SUITE_P(
    Shaft, DrawingCheckTest,
    ::testing::Values(
        WrongPart{"AsDrawn", [](Cuts&) {}, 0, 0},
        // The last pass left out: the thread 0.42 too shallow from the face.
        WrongPart{"ThreadTooShallow", [](Cuts& c) { c.threadPasses = {9.5}; }, 0, 0.42},
        // Its radius counted twice: every pass 10 mm above the shoulder.
        WrongPart{"ThreadInTheAir", [](Cuts& c) { c.threadPasses = {19.5, 19.08}; }, 0, 0.92},
        // The blade stops 10 mm from the axis: beyond the part's end a core.
        WrongPart{"CoreLeftByThePartingCut", [](Cuts& c) { c.partingDepth = 10; }, -30 - kAlongZ - 0.01, 10},
        // The Ø20 pass runs 2 mm into the Ø30 shoulder.
        WrongPart{"OutlineCutTooDeep", [](Cuts& c) { c.roughing[9] = {-22, 10}; c.roughing[10] = {-22, 15}; },
                  -20 - kAlongZ, -5},
        // The groove's blade goes 0.5 mm deeper than drawn.
        WrongPart{"GrooveTooDeep", [](Cuts& c) { c.groove[1] = {-11, 7.5}; }, -10 - kAlongZ, -0.5},
        // The blade plunges 1 mm towards the face: the drawn groove's far half
        // stands.
        WrongPart{"GrooveOutOfPlace", [](Cuts& c) { for (auto& p : c.groove) p.first = -10; }, -10 - kAlongZ, 2}),
    [](const ::testing::TestParamInfo<WrongPart>& info) { return std::string(info.param.name); });

// A bush: a tube with a bore of 10 mm, turned inside to Ø20 for 15 mm. A
// motion within the bore's drawn radius cuts from inside it.
TEST(DrawingCheckBoreTest, TheBoreIsJudgedFromInside) {
  DrawnPart d;
  d.stock = {15, 5, 0, -30};
  d.inside = {{0, 10, -15, 10}, {-15, 10, -15, 5}};
  auto trace = [](double depth) {
    return std::vector<std::string>{Move(3, 4),      Move(3, 7.5),  Move(-15, 7.5), Move(-15, 4),  Move(3, 4),
                                    Move(3, depth), Move(-15, depth), Move(-15, 4), Move(3, 4)};
  };
  EXPECT_TRUE(Judge(d, trace(10)).equal) << turned::DifferenceText(Judge(d, trace(10)));
  const turned::Difference wide = Judge(d, trace(10.3));
  ASSERT_FALSE(wide.equal);
  EXPECT_NEAR(wide.z, 0, kAlongZ + 0.011);
  EXPECT_NEAR(wide.by, 0.3, 0.011);
}

// The trace read as the tool's way: the lines before the run give where it
// stood, the counters set a position without a cut, and without the
// operator's spindle only the controller's own spindle turns the bar.
TEST(DrawingCheckTraceTest, OnlyMotionsWhileTheSpindleTurnsCut) {
  const std::vector<std::string> trace{Move(0, 0),          "counters 45 0 0 0 0 0", Move(5, 20), "spindle 59 divider 600",
                                       "relay 6 on",        Move(-10, 20),           "spindle off", Move(-10, 5)};
  ToolPoint start;
  const std::vector<ToolPoint> own = turned::ToolPathOfTrace(trace, 1, kFrame, start, false);
  EXPECT_NEAR(start.z, 0, 1e-9);
  ASSERT_EQ(own.size(), 4u);
  EXPECT_FALSE(own[0].cutting);
  EXPECT_FALSE(own[1].cutting);
  EXPECT_TRUE(own[2].cutting);
  EXPECT_NEAR(own[2].z, -10, 1e-9);
  EXPECT_NEAR(own[2].r, 20, 1e-9);
  EXPECT_FALSE(own[3].cutting);
  const std::vector<ToolPoint> byHand = turned::ToolPathOfTrace(trace, 1, kFrame, start, true);
  EXPECT_TRUE(byHand[3].cutting);
  EXPECT_FALSE(byHand[0].cutting) << "the counters move nothing";
}

}  // namespace drawing_check
