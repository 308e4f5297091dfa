// Gears, racks and formula curves: what the golden cases do not show — the
// element counts the construction promises, the failures and the stops.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ports.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "files/state.h"
#include "platform/recording_backend.h"
#include "shapes/formula/formula_curve.h"
#include "shapes/gears/gear_generators.h"
#include "shapes/state.h"
#include "shapes_fixture.h"

namespace {

// Runs the gear and formula-curve generators and reads back the elements they append. Gears take
// their input from globals, curves from a frame and a formula text. A test notes gElementCount
// before the call, and ElementsFrom returns the records from that index on, so earlier elements do
// not disturb the checks. A status of 0 means success; a full store or a user stop gives another
// value, yet what was written up to then stays in the drawing.
class GeneratorsTest : public ShapesTest {
 protected:
  int Count(int16_t type, int32_t first) {
    const std::vector<ElementRecord> all = ElementsFrom(first);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [type](const ElementRecord& r) { return r.type == type; }));
  }
};

TEST_F(GeneratorsTest, GearsWriteTheirOutlinesAfterThePitchCircleAndCentreLines) {
  // At resolution 20 a tooth takes 38 elements in either kind of gear, two of them arcs: 13 x 38 =
  // 494 and 15 x 38 = 570. A diameter of 5 adds no circle, 6 does.
  const struct {
    bool internal;
    int16_t teeth;
    int32_t diameter;
    int outline;      // flank parts and arcs
    bool rimOrBore;
  } cases[] = {
      {false, 13, 0, 494, false},
      {false, 13, 5, 494, false},
      {false, 13, 6, 494, true},
      {true, 15, 600, 570, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.teeth);
    gGearModule = 1;
    gGearToothCount = c.teeth;
    gGearResolution = 20;
    gGearDiameter = c.diameter;
    const int32_t first = gElementCount;
    const int16_t status =
        c.internal ? GenerateInternalGear(0, 0, ElementRecord{}) : GenerateExternalGear(0, 0, ElementRecord{});
    EXPECT_EQ(status, 0);
    const std::vector<ElementRecord> all = ElementsFrom(first);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0].type, kElCircle);
    // In hundredths of a millimetre: 13 teeth of module 1 give 6.5 mm, so 650, and 15 teeth give
    // 750.
    EXPECT_EQ(all[0].x1, 650 + (c.internal ? 100 : 0));  // pitch radius z m / 2
    EXPECT_EQ(all[1].x2 - all[1].x1, 1000);
    EXPECT_EQ(all[2].y2 - all[2].y1, 1000);
    EXPECT_EQ(static_cast<int>(all.size()), 3 + (c.rimOrBore ? 1 : 0) + c.outline);
    EXPECT_EQ(Count(kElArc, first), 2 * c.teeth);
    if (c.rimOrBore) {
      // The bore or rim circle comes at index 3, after the centre lines and before the outline.
      EXPECT_EQ(all[3].x1, c.diameter / 2);
    }
  }
}

TEST_F(GeneratorsTest, TooFewTeethForTheProfileWriteNothing) {
  gGearModule = 1;
  gGearToothCount = 6;
  gGearResolution = 20;
  const int32_t before = gElementCount;
  EXPECT_EQ(GenerateExternalGear(0, 0, ElementRecord{}), kGearProfileTooShort);
  EXPECT_EQ(gElementCount, before);
}

TEST_F(GeneratorsTest, AFullStoreKeepsThePartWrittenSoFar) {
  gGearModule = 1;
  gGearToothCount = 50;
  gGearResolution = 40;
  RefuseGrowth();
  const int16_t status = GenerateExternalGear(0, 0, ElementRecord{});
  AllowGrowth();
  EXPECT_NE(status, 0);
  // Index 0 holds no element, so a count of 4 would be the pitch circle and centre lines alone.
  // More than 4 means that part of the outline was stored.
  EXPECT_GT(gElementCount, 4);
  EXPECT_FALSE(Prompts().empty()) << "the store says it is full";
}

TEST_F(GeneratorsTest, ACurveSamplesFromXminToExactlyXmax) {
  // Neither 0.1 nor 0.3 is exact as a float, so adding up steps could miss Xmax slightly. The last
  // part must still end on the frame's edge at 10000.
  FormulaFrame f{0, 0, 10000, 5000, 0.1f, -1, 0.3f, 1};
  const int32_t first = gElementCount;
  EXPECT_EQ(DrawFormulaCurve("0", f, ElementRecord{}), 0);
  const std::vector<ElementRecord> parts = ElementsFrom(first);
  ASSERT_EQ(parts.size(), 200u) << "201 samples";
  EXPECT_EQ(parts.front().x1, 0);
  EXPECT_EQ(parts.back().x2, 10000);
  EXPECT_EQ(parts.back().runSeq, 200);
}

TEST_F(GeneratorsTest, ACurveRefusesAnUnbalancedFormulaAndANarrowFrame) {
  const int32_t first = gElementCount;
  // Each call has one fault: this frame is wide enough, and the formula of the next call is
  // balanced.
  EXPECT_EQ(DrawFormulaCurve("SIN(X", {0, 0, 1000, 1000, 0, 0, 1, 1}, ElementRecord{}), kFormulaUnbalanced);
  EXPECT_EQ(DrawFormulaCurve("X", {0, 0, 49, 1000, 0, 0, 1, 1}, ElementRecord{}), kFormulaFrameTooNarrow);
  EXPECT_EQ(gElementCount, first);
}

TEST_F(GeneratorsTest, TheFrameGetsAxesLabelsAndTheCaption) {
  RecordingBackend device;
  const int32_t first = gElementCount;
  // X from -10 to 10 and Y from -1 to 1, typed in reverse order.
  EXPECT_EQ(GenerateFormulaCurve("sin(x)", {0, 0, 20000, 10000, 10, 1, -10, -1}, &device, "Arial", ElementRecord{}),
            0);
  const std::vector<ElementRecord> all = ElementsFrom(first);
  ASSERT_GE(all.size(), 7u);
  // Both ranges are symmetric, so the axes cross in the middle: Y = 0 at 5000 and X = 0 at 10000.
  EXPECT_EQ(std::vector<int32_t>({all[0].x1, all[0].y1, all[0].x2, all[0].y2}),
            std::vector<int32_t>({0, 5000, 20000, 5000}));
  EXPECT_EQ(std::vector<int32_t>({all[1].x1, all[1].y1, all[1].x2, all[1].y2}),
            std::vector<int32_t>({10000, 0, 10000, 10000}));
  for (int i = 2; i < 7; ++i) {
    EXPECT_EQ(all[static_cast<size_t>(i)].type, kElRichLabel);
    EXPECT_EQ(all[static_cast<size_t>(i)].layer, 9);
  }
  EXPECT_NE(gTextTable[static_cast<size_t>(all[2].refIndex)].find("-10"), std::string::npos);
  EXPECT_NE(gTextTable[static_cast<size_t>(all[6].refIndex)].find("Y=sin(x)"), std::string::npos);
  EXPECT_EQ(all[2].x1, 150);
  EXPECT_EQ(all[2].y1, 5000 + 150 + 500);
  // Twice the parts of a frame 10000 wide: both come to one part per 50 units of width.
  EXPECT_EQ(Count(kElPolygon, first), 400);
  EXPECT_TRUE(Prompts().empty());
}

// Escape pressed while the events of the tenth sample are processed.
class PressingPump final : public EventPump {
 public:
  void ProcessPendingEvents() override {
    if (++turns == 10) LatchUserAbortPress();
  }
  int turns = 0;
};

TEST_F(GeneratorsTest, EscapeStopsTheSamplingAndKeepsWhatWasWritten) {
  PressingPump pump;
  ScopedPort<EventPump> pumpScope{EventPumpPort(), &pump};
  // With an interval of 1 the pump's tenth turn falls on the tenth sample.
  SetUserAbortPumpInterval(1);
  const int32_t first = gElementCount;
  EXPECT_EQ(GenerateFormulaCurve("0", {0, 0, 10000, 5000, 0, -1, 1, 1}, nullptr, "Arial", ElementRecord{}), 126);
  // The interval is global and would otherwise carry over into later tests.
  SetUserAbortPumpInterval(4096);
  EXPECT_EQ(Count(kElLine, first), 2) << "the axes";
  EXPECT_EQ(Count(kElRichLabel, first), 5);
  // A part joins two samples, so ten samples give nine parts. Axes and labels are complete because
  // they are written before the sampling.
  EXPECT_EQ(Count(kElPolygon, first), 9) << "the parts up to the tenth sample";
  EXPECT_EQ(Prompts().size(), 1u) << "the stop is reported";
}

}  // namespace
