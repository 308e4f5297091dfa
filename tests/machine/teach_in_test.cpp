// Teach-in: the lines it appends to the CNC editor and the points it hands
// to the drawing command, from the machine position and the zero point.
#include <gtest/gtest.h>

#include "core/state.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/teach_in.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// Stands in for the main window and records what teach-in hands over: in mode 2 program lines for
// the editor, in mode 1 points for the drawing command.
class TeachHost final : public ManualControlHost {
 public:
  int16_t MainWindowMode() override { return mode; }
  void AppendCncLine(const std::string& line) override { lines.push_back(line); }
  void TeachDrawingPoint(int32_t x, int32_t y) override { points.emplace_back(x, y); }
  int16_t mode = 2;
  std::vector<std::string> lines;
  std::vector<std::pair<int32_t, int32_t>> points;
};

// Machine position, work zero and last taught position start out equal, so a teach-in before the
// first At() sees no moved axis.
class TeachInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreState();
    ResetStartupState();
    ResetMachineState();
    ResetManualControlState();
    gMachineIsLathe = 0;
    gTeachInRelativeMode = 0;
    ManualControlHostPort().Install(&host);
    gWorkZeroX = 1000, gWorkZeroY = 2000, gWorkZeroZ = 3000, gWorkZeroU = 0;
    At(1000, 2000, 3000);
    gLastPosX = 1000, gLastPosY = 2000, gLastPosZ = 3000, gLastPosU = 0;
  }
  void TearDown() override {
    // The port holds a pointer to the fixture's own host, so it is cleared before that member
    // goes.
    ManualControlHostPort().Install(nullptr);
    ResetManualControlState();
    ResetMachineState();
    ResetStartupState();
    ResetCoreState();
  }
  static void At(int32_t x, int32_t y, int32_t z) { gZarnMachinePos = {x, y, z, 0, 0}; }
  // With next = -1 the text is taught as typed. The error starts at 5, so the check for 0 shows
  // that the call itself cleared it.
  void Teach(const std::string& text, int16_t next = 0) {
    gTeachInRecordNext = next;
    int16_t err = 5;
    TeachInCurrentPosition(text, err);
    EXPECT_EQ(err, 0);
  }
  TeachHost host;
};

TEST_F(TeachInTest, ChangedAxesAreWrittenFromTheZeroPoint) {
  Teach("G01");
  EXPECT_TRUE(host.lines.empty());  // nothing moved
  At(1000 + 1250, 2000 + 25, 3000);
  Teach("G01");
  At(1000 + 1250, 2000 + 25, 3000 + 300);
  Teach("G01");
  // Positions are in 1/100 mm from the work zero: X 1050 - 1000 = 50 gives X0.5, Y 1995 - 2000 =
  // -5 gives Y-0.05. Z runs with the opposite sign, hence Z-3 for +300 above.
  At(1000 + 50, 2000 - 5, 3000);
  Teach("G01");
  At(1000, 2000 - 5, 3000);
  Teach("G01");
  EXPECT_EQ(host.lines, (std::vector<std::string>{"G01 X12.5 Y0.25", "G01 Z-3", "G01 X0.5 Y-0.05 Z0", "G01 X0"}));
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gProgramOutdated, -1);
}

TEST_F(TeachInTest, ACommandTaughtAsTypedKeepsTheReferencePosition) {
  At(1500, 2000, 3000);
  Teach("M10 O7.1", -1);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"M10 O7.1"}));
  EXPECT_EQ(gLastPosX, 1000);
  EXPECT_EQ(gTeachInRecordNext, 0);
  // The next plain teach-in still sees the move.
  Teach("G01");
  // 1500 - 1000 = 500; had M10 moved the reference to 1500, this move would be lost.
  EXPECT_EQ(host.lines.back(), "G01 X5");
}

TEST_F(TeachInTest, AfterG91LinesAreRelativeToTheLastTaughtPosition) {
  gRelativeMode = -1;
  Teach("G91", -1);
  EXPECT_EQ(gTeachInRelativeMode, -1);
  At(1500, 2000, 3000);
  Teach("G01");
  At(1700, 2100, 3000);
  Teach("G01");
  // The second X counts from the taught 1500, not from the zero point: 1700 - 1500 = 200, X2
  // rather than X7.
  EXPECT_EQ(host.lines, (std::vector<std::string>{"G91", "G01 X5", "G01 X2 Y1"}));
}

TEST_F(TeachInTest, AMoveTypedInTheOtherModeIsTaughtInTeachInsOwn) {
  gRelativeMode = -1;  // typed relative, taught absolute
  At(1000 + 200, 2000, 3000);
  Teach("G00 X2 F120", -1);
  EXPECT_EQ(host.lines, (std::vector<std::string>{"G00 X2 F120"}));
  At(1000 + 200, 2000, 3000);
  Teach("G01 X0", -1);  // nothing moved: nothing appended
  EXPECT_EQ(host.lines.size(), 1u);
}

TEST_F(TeachInTest, LatheLinesGiveTheDiameterAndZ) {
  gMachineIsLathe = -1;
  At(1000 + 400, 2000, 3000 - 250);
  Teach("G01");
  // The machine's Z gives the diameter, 2 * 250 = 500 as X5, and its X gives the length, 400 as
  // Z4.
  EXPECT_EQ(host.lines, (std::vector<std::string>{"G01 X5 Z4"}));
}

TEST_F(TeachInTest, DrawingModeClicksAtTheReferencePoint) {
  host.mode = 1;
  gReferencePointX = 500, gReferencePointY = 700;
  At(1000 + 120, 2000 - 30, 3000);
  Teach("G01");
  Teach("M10 O1.1", -1);  // not a move: no click
  Teach("G00 X1", -1);
  ASSERT_EQ(host.points.size(), 2u);
  // Reference point plus offset from the work zero: 500 + 120 and 700 - 30.
  EXPECT_EQ(host.points[0], std::make_pair(620, 670));
  EXPECT_TRUE(host.lines.empty());
}

TEST_F(TeachInTest, DigitisedPointsAreEmittedOnceUnlessForced) {
  host.mode = 1;
  // A last point far from the current one, so the first call isn't taken for a repeat.
  gLastDigitisedX = gLastDigitisedY = -99999;
  int16_t err = 0;
  EmitDigitisedPoint(0, err);
  EmitDigitisedPoint(0, err);
  EXPECT_EQ(host.points.size(), 1u);
  EmitDigitisedPoint(-1, err);
  EXPECT_EQ(host.points.size(), 2u);
}

}  // namespace
