// The path check's engine on small paths written by hand: the machine's path
// against the program's, each shape of a stop and its way back that the
// engine lets pass, with a right path passed and a wrong one of the same
// shape refused with what went wrong.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "machine/settings_names.h"
#include "startup/state.h"
#include "support/path_check.h"

namespace path_check_test {
namespace {

// A path as the rows write it: points "x,y,z" in the controller's steps
// (Z 0 at its reference, deeper as it grows), apart by blanks; a point
// ending in "!" is where a stop ended a motion, "^" the end of a Z
// reference run, "~r" the end of an arc whose points lie up to r from its
// start.
std::vector<PathPoint> Path(const std::string& text) {
  std::vector<PathPoint> path;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    PathPoint p;
    p.line = word;
    std::istringstream in(word);
    char comma = 0;
    in >> p.at[0] >> comma >> p.at[1] >> comma >> p.at[2];
    char mark = 0;
    if (in >> mark) {
      p.stopped = mark == '!';
      p.zReference = mark == '^';
      if (mark == '~') in >> p.arcReach;
    }
    path.push_back(p);
  }
  return path;
}

// Where both paths start: the machine stands there before the run.
constexpr std::array<double, 3> kStart{0, 0, 1000};
// The program: along X, a plunge 10 mm deep, along X at that depth (the
// stops come in this third move, at X 2000), and up again.
constexpr const char* kProgram = "1000,0,1000 1000,0,2000 3000,0,2000 3000,0,1000";

constexpr PathRules kNoStop{};
constexpr PathRules kResumed{true, false, false};
constexpr PathRules kResumedLinked{true, false, true};
constexpr PathRules kStreamEnds{false, true, false};
constexpr PathRules kLinked{false, false, true};

struct Shape {
  const char* name;
  const char* machine;
  PathRules rules;
  // nullptr: the paths are equal; else a part of the difference told.
  const char* refused;
  size_t stops = 0;     // the stops counted, where the paths are equal
  size_t runTwice = 0;  // the program's points the resume ran again
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class ComparePathsTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ComparePathsTest, PassesTheRightShapeAndTellsTheWrongOne) {
  const Shape& s = GetParam();
  PathStats stats;
  const std::string difference = ComparePaths(Path(kProgram), Path(s.machine), kStart, s.rules, stats);
  if (s.refused == nullptr) {
    EXPECT_EQ(difference, "");
    EXPECT_EQ(stats.stops, s.stops);
    EXPECT_EQ(stats.runTwice, s.runTwice);
  } else {
    EXPECT_NE(difference.find(s.refused), std::string::npos) << difference;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ComparePathsTest,
    ::testing::Values(
        // Without a stop: the same points, or the same moves in parts.
        Shape{"Equal", kProgram, kNoStop, nullptr},
        Shape{"InParts", "500,0,1000 1000,0,1000 1000,0,1500 1000,0,2000 2000,0,2000 3000,0,2000 3000,0,1000", kNoStop,
              nullptr},
        Shape{"ALostMove", "1000,0,1000 3000,0,2000 3000,0,1000", kNoStop, "point 2 of the program's path"},
        Shape{"AWrongTarget", "1000,0,1000 1000,0,2000 3000,0,2050 3000,0,1000", kNoStop,
              "point 3 of the program's path"},
        Shape{"EndsShort", "1000,0,1000 1000,0,2000 3000,0,2000", kNoStop, "short of point 4 of 4"},
        Shape{"RunsOnBeyondTheEnd", "1000,0,1000 1000,0,2000 3000,0,2000 3000,0,1000 4000,0,1000", kNoStop,
              "ran on beyond the program's end"},
        // A stop, then back to the start of the interrupted move and on.
        Shape{"BackToTheMovesStart", "1000,0,1000 1000,0,2000 2000,0,2000! 1000,0,2000 3000,0,2000 3000,0,1000",
              kResumed, nullptr, 1},
        Shape{"BackBelowThePath", "1000,0,1000 1000,0,2000 2000,0,2000! 1000,0,2500 1000,0,2000 3000,0,2000 3000,0,1000",
              kResumed, "the way back leaves for (1000,0,2500)"},
        Shape{"OnWithoutTheRestOfTheMove", "1000,0,1000 1000,0,2000 2000,0,2000! 3000,0,1000", kResumed,
              "the way back leaves for (3000,0,1000)"},
        Shape{"NeverBack", "1000,0,1000 1000,0,2000 2000,0,2000! 1500,0,1500", kResumed,
              "never came back to (1000,0,2000)"},
        // A stop in the plunge, up, and down along the plunge over the stop.
        Shape{"DownAlongTheInterruptedStretch",
              "1000,0,1000 1000,0,1500! 1000,0,0 1000,0,1800 1000,0,2000 3000,0,2000 3000,0,1000", kResumed, nullptr,
              1},
        Shape{"DownBesideTheInterruptedStretch",
              "1000,0,1000 1000,0,1500! 1000,0,0 1040,0,1800 1040,0,2000 3000,0,2000 3000,0,1000", kResumed,
              "the way back leaves for (1040,0,1800)"},
        // A linked program's resume: up to the reference height, over, and
        // down along the plunge onto the interrupted move's start.
        Shape{"DownFromTheReferenceHeight",
              "1000,0,1000 1000,0,2000 2000,0,2000! 2000,0,0 1000,0,0 1000,0,1500 1000,0,2000 3000,0,2000 3000,0,1000",
              kResumedLinked, nullptr, 1},
        Shape{"DownFromTheReferenceHeightBelowTheStop",
              "1000,0,1000 1000,0,2000 2000,0,2000! 2000,0,0 1000,0,0 1000,0,2500 1000,0,2000 3000,0,2000 3000,0,1000",
              kResumedLinked, "the way back leaves for (1000,0,2500)"},
        // Back into the interrupted stretch short of the stop (a record's
        // start inside it) and on along it.
        Shape{"IntoTheStretchBeforeTheStop",
              "1000,0,1000 1000,0,2000 2000,0,2000! 2000,0,1500 1500,0,1500 1500,0,2000 3000,0,2000 3000,0,1000",
              kResumed, nullptr, 1},
        Shape{"IntoTheStretchBeyondTheStop",
              "1000,0,1000 1000,0,2000 2000,0,2000! 2000,0,1500 2500,0,1500 2500,0,2000 3000,0,2000 3000,0,1000",
              kResumed, "the way back leaves for (2500,0,1500)"},
        // A step of a linked program after the Z reference run: over the
        // path at the reference height, down onto its next point.
        Shape{"OverThePathAtTheReferenceHeight", "1000,0,1000 1000,0,2000 1000,0,0^ 3000,0,0 3000,0,2000 3000,0,1000",
              kLinked, nullptr},
        Shape{"DownOffThePathFromTheReferenceHeight",
              "1000,0,1000 1000,0,2000 1000,0,0^ 3000,0,0 3500,0,2000 3000,0,2000 3000,0,1000", kLinked,
              "from the reference height the machine went down to (3500,0,2000)"},
        // A stream's stop ends the run where it came, in a move or as one ended.
        Shape{"AStreamEndsAtItsStop", "1000,0,1000 1000,0,2000 2000,0,2000!", kStreamEnds, nullptr, 1},
        Shape{"AStreamEndsAsAMoveEnded", "1000,0,1000 1000,0,2000", kStreamEnds, nullptr, 1},
        Shape{"AStreamGoesOnAfterItsStop", "1000,0,1000 1000,0,2000 2000,0,2000! 3000,0,2000", kStreamEnds,
              "after the stop that ends the stream at (2000,0,2000) the machine went on to (3000,0,2000)"}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// The way back after a stop ends where the machine stood before, to the
// step; a point a step off passes the path's comparison, which allows a step.
TEST(ComesBackExactlyTest, TheWayBackEndsToTheStepWhereTheMachineStood) {
  struct Case {
    const char* machine;
    const char* missed;  // nullptr: back exactly
  };
  for (const Case& c : {
           Case{"1000,0,1000 1000,0,2000 2000,0,2000! 1000,0,2000 3000,0,2000", nullptr},
           Case{"1000,0,1000 1000,0,2000 2000,0,2000! 1001,0,2000 3000,0,2000",
                "came to (1001,0,2000) (1001,0,2000), a step off (1000,0,2000)"},
           // Back to the run's start, a step off it.
           Case{"1000,0,1000! 0,0,999 1000,0,1000", "came to (0,0,999) (0,0,999), a step off (0,0,1000)"},
           // The stop a step into a motion: the cross slide back first, at
           // the stop's X a step from the start, then onto the start.
           Case{"1000,0,1000 1000,0,2000 1001,0,2030! 1001,0,2000 1000,0,2000 3000,0,2000", nullptr},
           // Without a stop nothing is a way back.
           Case{"1000,0,1000 1001,0,1000", nullptr},
           // Away from every point it stood at: the comparison of the paths judges that.
           Case{"1000,0,1000 1000,0,2000 2000,0,2000! 1500,0,1500", nullptr},
       }) {
    const std::string missed = ComesBackExactly(Path(c.machine), kStart);
    if (c.missed == nullptr)
      EXPECT_EQ(missed, "") << c.machine;
    else
      EXPECT_NE(missed.find(c.missed), std::string::npos) << c.machine << ": " << missed;
  }
}

// The program's path from the simulation's trace: each move's end from the
// zero the run started on, also after the zero has moved (a zero shift, a
// cycle's level), and the relays as they changed.
TEST(ProgramPathTest, FollowsTheZeroAsItMoves) {
  const auto zero = std::array{gWorkZeroX, gWorkZeroY, gWorkZeroZ};
  const int16_t stepFactor = gStepFactor;
  const auto perStep = gAxisTravelPerStep;
  // A step a table unit; the work zero at X 1000, Z 5000 (Z counts down).
  gWorkZeroX = 1000;
  gWorkZeroY = 0;
  gWorkZeroZ = 5000;
  gStepFactor = 1;
  for (auto& a : gAxisTravelPerStep) a = 1;
  std::vector<int> relays;
  const std::vector<PathPoint> path = ProgramPath(
      {"G00 m=7 (0,0,200)->(0,0,100)", "relays 251", "G01 m=1 (0,0,100)->(500,0,100) F10",
       // The zero moved 1000 along X and 50 up: the tool, standing, is at
       // X -500 and 150 below it.
       "G01 m=1 (-500,0,150)->(0,0,150) F10", "wait time 12:00 -> 12:00", "relays 255",
       "G00 m=4 (0,0,150)->(0,0,250)"},
      relays);
  gWorkZeroX = zero[0];
  gWorkZeroY = zero[1];
  gWorkZeroZ = zero[2];
  gStepFactor = stepFactor;
  gAxisTravelPerStep = perStep;
  std::vector<std::array<double, 3>> at;
  for (const PathPoint& p : path) at.push_back(p.at);
  EXPECT_EQ(at, (std::vector<std::array<double, 3>>{{1000, 0, 4900}, {1500, 0, 4900}, {2000, 0, 4900}, {2000, 0, 4800}}));
  EXPECT_EQ(relays, (std::vector<int>{4, 0}));
}

}  // namespace
}  // namespace path_check_test
