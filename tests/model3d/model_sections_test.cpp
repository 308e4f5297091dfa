// The model's sections: the view switch and its frame elements, the tools by
// view, the section list, the top-view cuts, new sections, profile copies,
// the interpolation in both kinds and the section choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/geometry/curve_points.h"
#include "core/state.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "model3d/sections/model_sections.h"
#include "model3d/sections/section_commands.h"
#include "model3d/sections/section_copy.h"
#include "model3d/sections/section_cuts.h"
#include "sections_fixture.h"

namespace {

// Drives the model section commands through globals, a scripted dialog host and records written as
// text, then checks the live element records and globals that result. The drawing is one shared
// store: a test adds a top view or section lines, runs a command, and finds the outcome by element
// kind and section number. The low-level tests instead read the cut extent, a pair of globals that
// cuts only widen, so it has to be reset before each cut. Linear interpolation stops halfway to
// wait for height limits and has to be resumed, while the free curve finishes in one call.
class ModelSectionsTest : public ModelSectionTest {};

// Starts the extent inside out, so the first crossing replaces both ends whatever its x is. If
// both start values are still there afterwards, the line met nothing, which is how the walk's
// cases recognise a miss.
void StartCut() {
  gSectionCutMinX = 2000000000;
  gSectionCutMaxX = -2000000000;
}

TEST_F(ModelSectionsTest, SwitchingTwiceKeepsOneSetOfFrameElementsAndTheToolsFollowTheView) {
  AddTopViewBox(1000, 0, 9000, 10000);
  ToggleModelSectionalView();
  EXPECT_EQ(gModelSectionalView, -1);
  EXPECT_EQ(gCurrentSection, kSectionA);
  EXPECT_EQ(ModelViewCode(), -2);
  // The same tool states are expected under two number ranges, the plain codes and those 20000
  // higher, so both sets have to be switched together.
  for (int32_t base : {0, 20000}) {
    EXPECT_FALSE(host.enabledTools[base + 1069]);
    EXPECT_FALSE(host.enabledTools[base + 1071]);
    EXPECT_TRUE(host.enabledTools[base + 1129]);
    EXPECT_TRUE(host.enabledTools[base + 1130]);
  }
  ToggleModelSectionalView();
  EXPECT_EQ(gModelSectionalView, 0);
  EXPECT_TRUE(host.enabledTools[1071]);
  EXPECT_FALSE(host.enabledTools[21130]);
  // The third switch turns the view on again while the frame elements of the first are still
  // stored. It has to reuse them, or the counts below would double. The fourth turns it off, and
  // the counts show that the elements outlive the view.
  ToggleModelSectionalView();
  ToggleModelSectionalView();
  EXPECT_EQ(CountFrame(kSectionA), 1);
  EXPECT_EQ(CountFrame(kSectionE), 1);
  EXPECT_EQ(CountFrame(kSectionSideLimit, 9), 2);
  EXPECT_EQ(CountFrame(kSectionSideLimit, 10), 2);
  EXPECT_EQ(CountFrame(kSectionHorizon), 1);
  // A at the smallest Y, E at the largest; the inner limits where A meets the box.
  EXPECT_EQ(Live(kElSection, kSectionA)[0].y1, 0);
  EXPECT_EQ(Live(kElSection, kSectionE)[0].y1, 10000);
  std::vector<int32_t> inner;
  for (const ElementRecord& r : Live(kElSection, kSectionSideLimit))
    if (r.layer == 10) inner.push_back(r.x1);
  // Sorted because only the two positions matter, not the order in which the limits were stored.
  std::sort(inner.begin(), inner.end());
  EXPECT_EQ(inner, (std::vector<int32_t>{1000, 9000}));
  EXPECT_EQ(Live(kElSection, kSectionHorizon)[0].y1, 16000);
  // The dash word holds the pattern itself.
  EXPECT_EQ(Live(kElSection, kSectionA)[0].linePattern, gLineDashPatterns[2]);
}

TEST_F(ModelSectionsTest, AnEmptyTopViewOrAPlainDrawingLeavesTheViewAlone) {
  ToggleModelSectionalView();
  EXPECT_EQ(gModelSectionalView, 0);
  // Record 0 is not a drawn element, so a count of 1 means an empty drawing: the refused switch
  // left no frame elements behind.
  EXPECT_EQ(gElementCount, 1);
  AddTopViewBox(0, 0, 100, 100);
  // With the box present the top view is no longer empty, so this flag alone has to stop the
  // second attempt.
  gHasModelSections = 0;
  ToggleModelSectionalView();
  EXPECT_EQ(gModelSectionalView, 0);
}

TEST_F(ModelSectionsTest, TheSectionListIsSortedByLineWithoutExchangingEqualLines) {
  ASSERT_EQ(AddElements({"element 24 layer=10 y1=5 y2=5 section=10001",
                         "element 24 layer=10 y1=5 y2=5 section=10002",
                         "element 24 layer=10 y1=4 y2=4 section=10003",
                         "element 24 layer=10 y1=1 y2=1 section=10004 deleted=1",
                         "element 24 layer=9 x1=3 x2=3 section=-1000"}),
            "");
  CollectModelSections(gModelSectionList);
  EXPECT_EQ(gModelSectionCount, 3);
  // Entries are record indices from slot 1 on; slot 0 is unused. Record 3 at y=4 comes first, then
  // 2 and 1, both at y=5. Exchanging 1 with 3 yields exactly this and leaves the equal pair alone,
  // whereas a stable sort would give 3, 1, 2. The deleted record 4 and record 5 on layer 9 are not
  // counted.
  EXPECT_EQ(gModelSectionList, (std::vector<int32_t>{0, 3, 2, 1}));
}

// One direct call of a cut routine with the extent it should leave. The lambdas capture nothing,
// which is what lets them convert to the plain function pointer.
struct CutCase {
  const char* name;
  void (*cut)();
  int32_t min, max;
};

TEST_F(ModelSectionsTest, CutsOfEachKindWidenTheExtentWhereTheyMeetTheLine) {
  // For the first circle the radius is 60000 and the line lies 10000 from the centre, so half the
  // chord is sqrt(3600000000 - 100000000) = 59161, giving 100000 - 59161 and 100000 + 59161. The
  // radius squared already exceeds a signed 32-bit integer. The slot acts as a circle of radius
  // 500 about (0, 500), hence -500 to 500.
  const CutCase cases[] = {
      {"circle 600 mm, centre 100 mm below", [] { CutCircleAtSectionLine(160000, 0, 100000, 0, 10000); }, 40839,
       159161},
      {"circle touching the line at its top", [] { CutCircleAtSectionLine(500, 0, 0, 0, 500); }, 0, 0},
      {"horizontal line on the line, either way", [] { CutSegmentAtSectionLine(700, 50, 100, 50, 50); }, 100, 700},
      {"sloped line", [] { CutSegmentAtSectionLine(0, 0, 1000, 1000, 250); }, 250, 250},
      // Start below end: on the arc outside that range; pi/4 is not, 3 pi/4 is.
      {"arc 0 to pi/2", [] { CutArcAtSectionLine(1000, 0, 0, 0, 0.0f, 1.570796f, 707); }, -707, -707},
      {"arc pi/2 to 0", [] { CutArcAtSectionLine(1000, 0, 0, 0, 1.570796f, 0.0f, 707); }, 707, 707},
      {"slot without straight part", [] { CutSlotAtSectionLine(0, 0, 1000, 1000, 0.0f, 1.570796f, 1, 500); }, -500,
       500},
  };
  for (const CutCase& c : cases) {
    // Without this reset a case would inherit the wider extent of the one before it: the single
    // crossing at 250 would vanish inside 100 to 700.
    StartCut();
    c.cut();
    EXPECT_EQ(gSectionCutMinX, c.min) << c.name;
    EXPECT_EQ(gSectionCutMaxX, c.max) << c.name;
  }
}

// A curve builder whose curve is one chord from (1000, 0) up to (x, 1000),
// the interpolation's x and the approximation's apart, so the cut shows which
// one the run took and that the curve's chords are cut after the polygon's.
class OneChordCurves final : public CurveBuilder {
 public:
  void ComputeInterpolationCurve(const std::vector<CurvePoint>&, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    // The chord to x = 1600 meets y = 500 at (1000 + 1600) / 2 = 1300; the control polygon
    // supplies the lower end of 1000.
    Fill(out, count, 1600);
  }
  void ComputeApproximationCurve(const std::vector<CurvePoint>&, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    // Ends at 1400 instead, so the same polygon gives 1200 and a mix-up of the two curve kinds
    // shows in the maximum.
    Fill(out, count, 1400);
  }
  int calls = 0;

 private:
  void Fill(std::vector<CurvePoint>& out, int16_t& count, int32_t x) {
    ++calls;
    // The caller sizes the buffer beforehand. Every point after the first is the same, so the
    // remaining chords have no length, lie at y = 1000 and add no crossing at 500.
    for (size_t k = 0; k < out.size(); ++k) out[k] = k == 0 ? CurvePoint{1000, 0} : CurvePoint{x, 1000};
    // The count handed back is the index of the last point, one less than the buffer's size.
    count = static_cast<int16_t>(out.size() - 1);
  }
};

// The top view's walk by element kind. For the curve runs the control polygon
// (0,0)-(1000,0)-(1000,1000)-(0,1000) meets y = 500 only on its vertical side
// at x = 1000; the curve's chord (1000,0)-(x,1000) meets it at (1000 + x) / 2.
TEST_F(ModelSectionsTest, TheTopViewWalkCutsEachKindAndACurveRunByItsKind) {
  // min and max are the expected extent, with the start values meaning no crossing, and calls is
  // how often the curve builder must have been asked. A run of one and the kinds that are not
  // curves expect 0.
  struct Case {
    const char* name;
    std::vector<std::string> run;
    int32_t min, max;
    int calls;
  };
  const Case cases[] = {
      {"interpolation run of three",
       {"element 9 layer=1 viewCode=-1 x1=0 y1=0 x2=1000 y2=0 runSeq=1",
        "element 9 layer=1 viewCode=-1 x1=1000 y1=0 x2=1000 y2=1000 runSeq=2",
        "element 9 layer=1 viewCode=-1 x1=1000 y1=1000 x2=0 y2=1000 runSeq=3"},
       1000, 1300, 1},
      {"approximation run of three",
       {"element 10 layer=1 viewCode=-1 x1=0 y1=0 x2=1000 y2=0 runSeq=1",
        "element 10 layer=1 viewCode=-1 x1=1000 y1=0 x2=1000 y2=1000 runSeq=2",
        "element 10 layer=1 viewCode=-1 x1=1000 y1=1000 x2=0 y2=1000 runSeq=3"},
       1000, 1200, 1},
      // One record is its own segment: no curve is computed.
      {"run of one", {"element 9 layer=1 viewCode=-1 x1=200 y1=0 x2=600 y2=1000 runSeq=1"}, 400, 400, 0},
      // The other kinds through the same walk, each cut by its own routine:
      // the rectangle's sides x = 100 and x = 900; the arc from pi/2 down to 0
      // about (0, 0) through (1000, 0) meets y = 500 at x = 866 on the right
      // (30 degrees, on the arc) and not on the left (150 degrees); a point
      // on the line, and one beside it; the slot of the neighbouring table.
      {"rectangle", {"element 3 layer=1 viewCode=-1 x1=100 y1=0 x2=800 y2=1000 angle1=0 angle2=1.570796"}, 100, 900,
       0},
      {"arc", {"element 7 layer=1 viewCode=-1 x1=1000 y1=0 x2=0 y2=0 angle1=1.570796 angle2=0"}, 866, 866, 0},
      {"point on the line", {"element 8 layer=1 viewCode=-1 x1=300 y1=500"}, 300, 300, 0},
      {"point beside it", {"element 8 layer=1 viewCode=-1 x1=300 y1=501"}, 2000000000, -2000000000, 0},
      {"slot", {"element 12 layer=1 viewCode=-1 x1=0 y1=0 x2=1000 y2=1000 angle1=0 angle2=1.570796"}, -500, 500, 0},
      // On the frame's layers the run is no part of the top view.
      {"run on layer 9",
       {"element 9 layer=9 viewCode=-1 x1=0 y1=0 x2=1000 y2=0 runSeq=1",
        "element 9 layer=9 viewCode=-1 x1=1000 y1=0 x2=1000 y2=1000 runSeq=2"},
       2000000000, -2000000000, 0},
  };
  for (const Case& c : cases) {
    gElementCount = 1;  // each case draws on an empty drawing
    OneChordCurves curves;
    // Declared after the builder, so this scope ends before the object it points to is destroyed.
    ScopedPort<CurveBuilder> scope{CurveBuilderPort(), &curves};
    ASSERT_EQ(AddElements(c.run), "") << c.name;
    StartCut();
    int16_t error = 0;
    CutTopViewAtSectionLine(500, error);
    EXPECT_EQ(error, 0) << c.name;
    EXPECT_EQ(gSectionCutMinX, c.min) << c.name;
    EXPECT_EQ(gSectionCutMaxX, c.max) << c.name;
    EXPECT_EQ(curves.calls, c.calls) << c.name;
  }
}

TEST_F(ModelSectionsTest, FiveSectionsAreSpreadByOneRoundedStep) {
  AddTopViewBox(0, 0, 5000, 10000);
  dialogs.newSection = 1;
  int16_t error = 0;
  RunNewSectionCommand(error);
  EXPECT_EQ(error, 0);
  std::vector<int32_t> ys;
  for (int32_t s = 10001; s <= 10005; ++s) ys.push_back(Live(kElSection, s).at(0).y1);
  // The step is 10000 / 6 = 1666.67, rounded once to 1667 and then multiplied. The rounding error
  // therefore grows along the row: the third line is at 5001, not 5000, and the fifth at 8335, not
  // 8333.
  EXPECT_EQ(ys, (std::vector<int32_t>{1667, 3334, 5001, 6668, 8335}));
  EXPECT_EQ(gModelSectionCounter, 5);
  EXPECT_EQ(Live(kElSection, 10001)[0].viewCode, -1);
}

TEST_F(ModelSectionsTest, TheCounterLimitCreatesNothingAndSaysSo) {
  AddTopViewBox(0, 0, 5000, 10000);
  // The next section would be 10000 + 991, so the last check looks for 10991. The refusal has to
  // come before anything is stored, with the counter unchanged and a single message box.
  gModelSectionCounter = 990;
  dialogs.newSection = 3;
  int16_t error = 0;
  RunNewSectionCommand(error);
  EXPECT_EQ(error, kErrStoreFull);
  EXPECT_EQ(gModelSectionCounter, 990);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(Live(kElSection, 10991).empty());
}

TEST_F(ModelSectionsTest, AnyNumberOfSectionsIsAskedAndCapped) {
  EXPECT_EQ(SectionCountFromText("7"), 7);
  // Fractions are cut off, text that is no number gives 0, and a number far too large gives -1
  // rather than a capped count.
  EXPECT_EQ(SectionCountFromText("2.5"), 2);
  EXPECT_EQ(SectionCountFromText("abc"), 0);
  EXPECT_EQ(SectionCountFromText("99999"), -1);
  // With 400 and 90 already counted, a request for 20 is cut to the 8 that still fit.
  gModelSectionCounter = 400;
  gInterpolatedSectionCounter = 90;
  EXPECT_EQ(SectionCountFromText("20"), 8);
  // Both counters go back to 0 so the sections created below are numbered from 10001 again.
  gModelSectionCounter = gInterpolatedSectionCounter = 0;

  // A box only 5 high makes the rounding visible: 5 / 3 rounds to 2, so the lines fall at 2 and 4.
  AddTopViewBox(0, 0, 5000, 5);
  dialogs.newSection = 4;
  dialogs.countText = "2";
  dialogs.countConfirmed = true;
  int16_t error = 0;
  RunNewSectionCommand(error);
  EXPECT_EQ(Live(kElSection, 10001).at(0).y1, 2);
  EXPECT_EQ(Live(kElSection, 10002).at(0).y1, 4);
  dialogs.countConfirmed = false;
  // The dialog is declined while its text still says 2, so the text alone must not create
  // sections; the counter stays at 2.
  RunNewSectionCommand(error);
  EXPECT_EQ(gModelSectionCounter, 2);
}

TEST_F(ModelSectionsTest, ByHandTheNextClickInsideTheModelPlacesTheSection) {
  AddTopViewBox(0, 0, 5000, 10000);
  dialogs.newSection = 0;
  int16_t error = 0;
  RunNewSectionCommand(error);
  EXPECT_EQ(gCadFunction, 1070);
  EXPECT_EQ(gCadFunctionRunning, 1);
  // This click is above the box, which ends at 10000. It stores nothing and uses up no number, and
  // the command goes on waiting, so the next click inside still becomes 10001.
  gCursorY = 20000;
  NewModelSectionClick();
  EXPECT_TRUE(Live(kElSection, 10001).empty());
  gCursorY = 4000;
  NewModelSectionClick();
  ASSERT_EQ(Live(kElSection, 10001).size(), 1u);
  EXPECT_EQ(Live(kElSection, 10001)[0].y1, 4000);
}

// A profile in section A (a horizontal line and a circle), copied into a
// section line across the box.
class ProfileCopyTest : public ModelSectionTest {
 protected:
  void SetUp() override {
    ModelSectionTest::SetUp();
    AddTopViewBox(0, 0, 4000, 10000);
    // The profile spans 0 to 1000 both ways: the first line gives the width, and the line without
    // length at y = 1000 gives the height. The circle has its centre at (500, 500) and radius 100,
    // since x1, y1 is a point on it and x2, y2 the centre.
    ASSERT_EQ(AddElements({"element 1 layer=1 x1=0 y1=0 x2=1000 y2=0 section=1 viewCode=-2",
                           "element 2 layer=2 x1=600 y1=500 x2=500 y2=500 section=1 viewCode=-2",
                           "element 1 layer=1 x1=0 y1=1000 x2=0 y2=1000 section=1 viewCode=-2",
                           "element 24 layer=10 y1=5000 y2=5000 section=10001"}),
              "");
    // The options are indexed by layer number, so a test can change one layer's treatment and
    // leave the others scaling.
    options.fill(kLayerScale);
  }
  LayerOptions options{};
};

TEST_F(ProfileCopyTest, ScalingFitsTheWidthAndHeightAndKeepsCirclesRound) {
  ElementRecord line = Live(kElSection, 10001)[0];
  // The limits are passed the wrong way round on purpose. The call exchanges them in the caller's
  // variables, as the two checks below show, and then scales from the lower one.
  int32_t lower = 2000, upper = 1500;
  int16_t error = 0;
  ASSERT_TRUE(CopySectionToTarget(kSectionA, 10001, line, lower, upper, options, error));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(lower, 1500);
  EXPECT_EQ(upper, 2000);
  const std::vector<ElementRecord> lines = Live(kElLine, 10001);
  ASSERT_EQ(lines.size(), 2u);
  // sx = 4000 / 1000, sz = 500 / 1000.
  EXPECT_EQ(lines[0].x1, 0);
  EXPECT_EQ(lines[0].x2, 4000);
  EXPECT_EQ(lines[0].y1, 1500);
  EXPECT_EQ(lines[1].y1, 2000);
  const ElementRecord circle = Live(kElCircle, 10001).at(0);
  // The centre is mapped with both factors, 500 * 4 = 2000 across and 1500 + 500 * 0.5 = 1750 up,
  // while the radius uses one factor so that the circle does not become an ellipse.
  EXPECT_EQ(circle.x2, 2000);
  EXPECT_EQ(circle.y2, 1750);
  EXPECT_EQ(circle.x1 - circle.x2, 50);  // radius 100 times the smaller factor
  EXPECT_EQ(circle.viewCode, ModelViewCode());
}

TEST_F(ProfileCopyTest, TheLayerOptionsMoveTakeOverOrLeaveOut) {
  options[1] = kLayerIgnore;
  options[2] = kLayerOrient;
  ElementRecord line = Live(kElSection, 10001)[0];
  int32_t lower = 0, upper = 500;
  int16_t error = 0;
  CopySectionToTarget(kSectionA, 10001, line, lower, upper, options, error);
  EXPECT_TRUE(Live(kElLine, 10001).empty());
  const ElementRecord circle = Live(kElCircle, 10001).at(0);
  EXPECT_EQ(circle.x1 - circle.x2, 100);  // size kept, moved to the mapped point
  // The point that is mapped is the one on the circle, not the centre: 600 * 4 = 2400. The centre
  // follows at the old distance, at 2300.
  EXPECT_EQ(circle.x1, 2400);
  options[2] = kLayerTakeOver;
  CopySectionToTarget(kSectionA, 10001, line, lower, upper, options, error);
  // Index 1, because the second copy is added to the first instead of replacing it. Taken over,
  // the circle keeps its own x of 600.
  EXPECT_EQ(Live(kElCircle, 10001).at(1).x1, 600);
}

TEST_F(ProfileCopyTest, ATargetLineThatMeetsNoTopViewIsSkipped) {
  // The box ends at 10000, so a line at 50000 has no width to scale to. The copy returns false and
  // draws nothing; LiveOfSection evidently does not count the section line itself.
  ASSERT_EQ(AddElements({"element 24 layer=10 y1=50000 y2=50000 section=10002"}), "");
  ElementRecord line = Live(kElSection, 10002)[0];
  int32_t lower = 0, upper = 500;
  int16_t error = 0;
  EXPECT_FALSE(CopySectionToTarget(kSectionA, 10002, line, lower, upper, options, error));
  EXPECT_TRUE(LiveOfSection(10002).empty());
}

TEST_F(ProfileCopyTest, APolylineThatCollapsesIsDroppedAndOneSegmentLeftBecomesALine) {
  // The polyline runs up and back down at x = 0, so its length depends on the height factor alone.
  // With both limits at 0 each segment shrinks to a point and is dropped; with 0 to 1000 the
  // factor is 1 and both survive.
  ASSERT_EQ(AddElements({"element 4 layer=3 x1=0 y1=0 x2=0 y2=1000 runSeq=1 section=1 viewCode=-2",
                         "element 4 layer=3 x1=0 y1=1000 x2=0 y2=0 runSeq=2 section=1 viewCode=-2"}),
            "");
  ElementRecord line = Live(kElSection, 10001)[0];
  int32_t lower = 0, upper = 0;  // every height collapses
  int16_t error = 0;
  CopySectionToTarget(kSectionA, 10001, line, lower, upper, options, error);
  EXPECT_TRUE(Live(kElPolygon, 10001).empty());
  lower = 0, upper = 1000;
  options[3] = kLayerScale;
  CopySectionToTarget(kSectionA, 10001, line, lower, upper, options, error);
  EXPECT_EQ(Live(kElPolygon, 10001).size(), 2u);
}

// A model with A and E and a profile in A; the interpolation dialog scripted.
class InterpolationTest : public ModelSectionTest {
 protected:
  void SetUp() override {
    ModelSectionTest::SetUp();
    AddTopViewBox(0, 0, 4000, 12000);
    ASSERT_EQ(AddElements({"element 1 layer=1 x1=0 y1=0 x2=1000 y2=1000 section=1 viewCode=-2"}), "");
    // from and to are positions in the list of sections sorted by line, here A and E, not section
    // numbers. Kind 0 is linear and kind 1 the free curve; a count of 1 stands for five new
    // sections and 0 for none.
    dialogs.interpolation.from = 0;
    dialogs.interpolation.to = 1;
    dialogs.interpolation.count = 1;
    dialogs.interpolation.kind = 0;
    dialogs.interpolation.options.fill(kLayerScale);
  }
};

TEST_F(InterpolationTest, LinearWaitsForTheGuideLinesThenFitsEverySectionUpToE) {
  gPreviewY = 0;
  gViewYMin = 0;
  gViewYMax = 4000;  // the upper guide line starts at 4000
  int16_t error = 0;
  RunSectionInterpolation(error);
  // The command returns here with its work half done: the new section lines exist, but the
  // profiles wait for the height limits. The view stays switched to E so the limits are set
  // against that section.
  ASSERT_TRUE(SectionInterpolationWaiting());
  EXPECT_EQ(gCadFunction, 1071);
  EXPECT_EQ(gModelSectionalView, -1);
  EXPECT_EQ(gCurrentSection, kSectionE);
  EXPECT_EQ(dialogs.shownSections, (std::vector<std::string>{"Schnitt A", "Schnitt E"}));
  // Five new lines 2000 apart.
  EXPECT_EQ(Live(kElSection, 11).at(0).y1, 2000);
  EXPECT_EQ(Live(kElSection, 15).at(0).y1, 10000);
  // The limits have to be in place before the click that accepts them, and the resume has to come
  // after it, since only then are the profiles copied.
  gModelLowerLineY = 2000;
  gModelUpperLineY = 4000;
  HeightLimitsClick();
  ResumeSectionInterpolation();
  EXPECT_FALSE(SectionInterpolationWaiting());
  EXPECT_EQ(gModelSectionalView, 0);
  EXPECT_EQ(gCurrentSection, 0);
  // E reaches the guide lines, the sections between lie proportionally.
  const ElementRecord atE = Live(kElLine, kSectionE).at(0);
  EXPECT_EQ(atE.y1, 2000);
  EXPECT_EQ(atE.y2, 4000);
  EXPECT_EQ(atE.x2, 4000);
  const ElementRecord first = Live(kElLine, 11).at(0);
  // Section 11 lies at 2000 of 12000, one sixth of the way. The lower edge goes from 0 to 2000 and
  // gives 333; the upper goes from 1000 to 4000 and gives 1500.
  EXPECT_EQ(first.y1, 333);
  EXPECT_EQ(first.y2, 1500);
  for (int16_t s = 12; s <= 15; ++s) EXPECT_EQ(Live(kElLine, s).size(), 1u) << s;
}

TEST_F(InterpolationTest, GivingUpTheGuideLinesCreatesNothing) {
  int16_t error = 0;
  RunSectionInterpolation(error);
  ASSERT_TRUE(SectionInterpolationWaiting());
  SetActiveCadFunction(1012);  // another function: the wait is given up
  // The resume notices that another function is active and undoes the first half: the section
  // lines stored before the wait are removed, the counter returns to 0 and the view is switched
  // back.
  ResumeSectionInterpolation();
  EXPECT_FALSE(SectionInterpolationWaiting());
  EXPECT_EQ(gModelSectionalView, 0);
  for (int16_t s = 11; s <= 15; ++s) EXPECT_TRUE(Live(kElSection, s).empty()) << s;
  EXPECT_TRUE(LiveOfSection(kSectionE).empty());
  EXPECT_EQ(gInterpolatedSectionCounter, 0);
}

TEST_F(InterpolationTest, AnEmptyStartSectionSaysSoAndCreatesNothing) {
  // Reversed so that the start is E, which has no profile. The check comes before any section line
  // is created and before the wait.
  dialogs.interpolation.from = 1;
  dialogs.interpolation.to = 0;
  int16_t error = 0;
  RunSectionInterpolation(error);
  EXPECT_FALSE(SectionInterpolationWaiting());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Schnitt E enthält keine Zeichnung! [1] talvo75 Fehler");
  EXPECT_TRUE(Live(kElSection, 11).empty());
}

TEST_F(InterpolationTest, CancellingTheDialogChangesNothingButAAndE) {
  dialogs.interpolationConfirmed = false;
  int16_t error = 0;
  RunSectionInterpolation(error);
  // A and E are created before the dialog opens, so cancelling leaves these two lines in the
  // drawing.
  EXPECT_EQ(CountFrame(kSectionA) + CountFrame(kSectionE), 2);
  EXPECT_TRUE(Live(kElSection, 11).empty());
}

TEST_F(InterpolationTest, TheFreeCurveGivesEachSectionItsEditedRange) {
  dialogs.interpolation.kind = 1;
  dialogs.interpolation.count = 0;
  dialogs.editCurve = [](FreeCurveEditor& e) {
    // Rows start at index 1, so row 2 is E. A failed ASSERT_EQ leaves only this lambda, not the
    // test.
    ASSERT_EQ(e.Count(), 2);
    // The editor's rows hold scaled values: 30 times 100 units times the editor's scale. The scale
    // is taken out again on the way back, so E ends up reaching from 1000 to 3000.
    e.Rows()[2].upper = static_cast<int32_t>(std::lround(30.0 * 100 * e.Scale()));
    e.Rows()[2].lower = static_cast<int32_t>(std::lround(10.0 * 100 * e.Scale()));
  };
  int16_t error = 0;
  RunSectionInterpolation(error);
  EXPECT_EQ(dialogs.calls.back(), "frmKurveInter");
  const ElementRecord atE = Live(kElLine, kSectionE).at(0);
  EXPECT_EQ(atE.y1, 1000);
  EXPECT_EQ(atE.y2, 3000);
  EXPECT_EQ(gModelSectionalView, 0);
}

TEST_F(InterpolationTest, TheFreeCurveTableHoldsEverySectionOfALargeModel) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 600; ++k)
    lines.push_back("element 24 layer=10 y1=" + std::to_string(19 * k) + " y2=" + std::to_string(19 * k) +
                    " section=" + std::to_string(10000 + k));
  ASSERT_EQ(AddElements(lines), "");
  dialogs.interpolation.kind = 1;
  dialogs.interpolation.count = 0;
  int32_t rows = 0;
  dialogs.editCurve = [&rows](FreeCurveEditor& e) { rows = e.Count(); };
  int16_t error = 0;
  RunSectionInterpolation(error);
  EXPECT_EQ(rows, 602);  // A, the 600 sections between and E
}

TEST_F(ModelSectionsTest, TheSectionChoicePreviewsAndCancelGoesBackToTheConfirmedSection) {
  AddTopViewBox(0, 0, 4000, 10000);
  ASSERT_EQ(AddElements({"element 24 layer=10 y1=0 y2=0 section=1", "element 24 layer=10 y1=10000 y2=10000 section=2",
                         "element 24 layer=10 y1=5000 y2=5000 section=10001"}),
            "");
  gModelSectionalView = -1;
  dialogs.choicePreviews = {0, 2};
  dialogs.choice = 2;
  int16_t error = 0;
  RunChangeSectionCommand(error);
  // The names follow the position of the lines, not the order of the records: Z1 at 5000 was added
  // last but stands between A and E.
  EXPECT_EQ(dialogs.shownSections, (std::vector<std::string>{"Schnitt A", "Schnitt Z1", "Schnitt E"}));
  EXPECT_EQ(gCurrentSection, kSectionE);
  // Previewing entry 1 moves the view to Z1 for the moment. The cancel, -1, has to restore the
  // section confirmed by the first run, not the one last previewed.
  dialogs.choicePreviews = {1};
  dialogs.choice = -1;
  RunChangeSectionCommand(error);
  EXPECT_EQ(gCurrentSection, kSectionE);
}

}  // namespace
