// The Y-Z member of the arc encoder: the turning plane when the turning axis
// lies along the machine's Y.
#include <gtest/gtest.h>

#include "cam/linker/arc_encoding.h"
#include "cam/linker/state.h"

namespace {

class LatheArcEncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLinkerState();
    saved_ = gAxisTravelPerStep;
    gAxisTravelPerStep = {1.0f, 1.0f, 1.0f, 1.0f};
    gLinkFeedCode = 300;
  }
  void TearDown() override {
    gAxisTravelPerStep = saved_;
    ResetLinkerState();
  }

 private:
  std::remove_reference_t<decltype(gAxisTravelPerStep)> saved_{};
};

TEST_F(LatheArcEncodingTest, QuarterCircleOfTheWorkedExample) {
  float sweep = 1.570796f;
  ArcCodes arc;
  int16_t error = 7;
  EncodeArcOctantsYZ(1, sweep, 0, 1000, arc, error);
  EXPECT_EQ(arc.codes[0], 2);
  EXPECT_EQ(arc.codes[1], 24);  // Y first: 1 x 16 + 2 x 4 + 0
  EXPECT_EQ(arc.codes[2], 300);
  EXPECT_EQ(arc.codes[3], 98);  // 96 + quadrant code 2
  EXPECT_EQ(arc.values, (std::array<int32_t, 6>{0, 1000, 1000, 999, 1414, 0}));
  EXPECT_EQ(error, 7) << "the error word is never set";
}

struct AxisCase {
  const char* name;
  int16_t direction;
  int32_t du, dv;
  int16_t code, axisByte, pattern;
};

TEST_F(LatheArcEncodingTest, AxisByteAndPatternFollowTheStartVector) {
  // 24 keeps Y first, 36 puts Z first; the pattern is 96 + quadrant code.
  const AxisCase cases[] = {
      {"cw, (0, -)", 1, 0, -1000, 2, 24, 97},  {"cw, (0, +)", 1, 0, 1000, 2, 24, 98},
      {"cw, (-, 0)", 1, -1000, 0, 2, 36, 99},  {"cw, (+, 0)", 1, 1000, 0, 2, 36, 96},
      {"ccw, (-, 0)", 0, -1000, 0, 3, 36, 98}, {"ccw, (0, +)", 0, 0, 1000, 3, 24, 96},
      {"ccw, (+, 0)", 0, 1000, 0, 3, 36, 97},  {"ccw, (0, -)", 0, 0, -1000, 3, 24, 99},
  };
  for (const AxisCase& c : cases) {
    float sweep = 3.0f;
    ArcCodes arc;
    int16_t error = 0;
    EncodeArcOctantsYZ(c.direction, sweep, c.du, c.dv, arc, error);
    EXPECT_EQ(arc.codes[0], c.code) << c.name;
    EXPECT_EQ(arc.codes[1], c.axisByte) << c.name;
    EXPECT_EQ(arc.codes[3], c.pattern) << c.name;
  }
}

TEST_F(LatheArcEncodingTest, StepIsTheLargerOfTheYAndZFactors) {
  gAxisTravelPerStep[0] = 4.0f;  // X plays no part
  gAxisTravelPerStep[1] = 0.5f;
  gAxisTravelPerStep[2] = 2.0f;
  float a = 1.570796f, b = 1.570796f;
  ArcCodes yz, ref;
  int16_t error = 0;
  EncodeArcOctantsYZ(1, a, 0, 2000, yz, error);
  gAxisTravelPerStep = {1.0f, 1.0f, 1.0f, 1.0f};
  EncodeArcOctantsYZ(1, b, 0, 1000, ref, error);
  EXPECT_EQ(yz.values, ref.values);
  EXPECT_EQ(ArcPlaneYZ().step, 1.0f);
  gAxisTravelPerStep[1] = 3.0f;
  EXPECT_EQ(ArcPlaneYZ().step, 3.0f);
}

TEST_F(LatheArcEncodingTest, CallerSweepIsWorkingStorage) {
  float sweep = 1.570796f;
  const float given = sweep;
  ArcCodes arc;
  int16_t error = 0;
  EncodeArcOctantsYZ(1, sweep, 0, 1000, arc, error);
  EXPECT_NE(sweep, given);
}

}  // namespace
