// The rubber bands and guide lines: each drawn twice with the XOR pen leaves
// the real drawing frame as it was, and the figures they ask the library for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/state.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/state.h"
#include "drawing/display/frame_markers.h"
#include "drawing/pointer/guide_lines.h"
#include "drawing/pointer/input_previews.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "shapes/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/paint_surface.h"
#include "drawing_fixture.h"
#include "platform/draw_library.h"
#include "startup/state.h"

namespace {

void StoredValues() {
  gAnchorX = 800;
  gAnchorY = 900;
  gSecondAnchorX = 200;
  gSecondAnchorY = 1500;
  gGearDiameter = 300;
  gGearPreviewSize = 250;
  gPlaceSrcX1 = -100, gPlaceSrcY1 = -50, gPlaceSrcX2 = 200, gPlaceSrcY2 = 150;
  gPlaceDstX1 = -200, gPlaceDstY1 = -100, gPlaceDstX2 = 400, gPlaceDstY2 = 300;
  gPlaceOffsetX = 1000, gPlaceOffsetY = 1000;
  gThreadDiameter = 601;
  gPlotPaperWidth = 900;
  gPlotPaperHeight = 600;
  gPrintScaleFactor = 1;
  gPrintPortrait = -1;
  gArcStartX = 600, gArcStartY = 1000, gArcCentreX = 1000, gArcCentreY = 1000, gArcEndX = 1400, gArcEndY = 1000;
  gModelLowerLineY = 400;
  gModelUpperLineY = 1600;
}

class RubberBandParity : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDrawingState();
    surface.resize(203, 203);
    surface.SetBackColor(0xFFFFFF);
    gViewXMin = gViewYMin = 0;
    gViewXMax = gViewYMax = 2000;
    gFrameWidthPx = gFrameHeightPx = 200;
    ApplyDrawFrame(200, 200, 0, 2000, 0, 2000, 0.1f);
    // Some of the drawing under the bands.
    surface.SetAutoRedraw(true);
    surface.SetDrawMode(kDrawModeCopyPen);
    WinLongLineVE(surface.hDC(), 0, 1000, 2000, 1000, 0x0000FF, -1, 2);
    surface.SetAutoRedraw(false);
    surface.SetDrawMode(kDrawModeXorPen);
    gRubberBandColor = 0x00FF00;
    StoredValues();
  }
  void TearDown() override { ResetDrawingState(); }
  PaintSurface surface;
  ScopedPort<DrawFrame> scope{DrawFramePort(), &surface};
};

TEST_F(RubberBandParity, EachFigureDrawnTwiceLeavesTheFrameAsItWas) {
  const std::vector<std::pair<const char*, std::function<void()>>> figures = {
      {"XorLineFromAnchor", [] { XorLineFromAnchor(1500, 300); }},
      {"XorRectFromAnchor", [] { XorRectFromAnchor(1500, 300); }},
      {"XorCircleAroundAnchor", [] { XorCircleAroundAnchor(1200, 1100); }},
      {"XorCircleAroundCursor", [] { XorCircleAroundCursor(1200, 1100); }},
      {"XorEllipseFromAnchor", [] { XorEllipseFromAnchor(1500, 1200); }},
      {"XorCircleStoredRadius", [] { XorCircleStoredRadius(1000, 1000); }},
      {"XorBoxAtCursor", [] { XorBoxAtCursor(700, 700); }},
      {"XorOffsetBoxAtCursor", [] { XorOffsetBoxAtCursor(700, 700); }},
      {"XorStoredBoxAtAnchor", [] { XorStoredBoxAtAnchor(); }},
      {"XorTwoLinesToCursor", [] { XorTwoLinesToCursor(1700, 400); }},
      {"XorThreadCircleAtCursor", [] { XorThreadCircleAtCursor(1000, 500); }},
      {"XorPlotFrameAtCursor", [] { XorPlotFrameAtCursor(300, 300); }},
      {"XorPlotFrameFromAnchor", [] { XorPlotFrameFromAnchor(100, 100); }},
      {"XorArcMoveCentre", [] { XorArcMoveCentre(1000, 700); }},
      {"XorArcMoveStart", [] { XorArcMoveStart(700, 1300); }},
      {"XorArcMoveEnd", [] { XorArcMoveEnd(1300, 1300); }},
      {"DrawModelHorizontalGuide", [] { DrawModelHorizontalGuide(1234); }},
      {"DrawModelVerticalGuide", [] { DrawModelVerticalGuide(1234); }},
  };
  for (const auto& [name, draw] : figures) {
    StoredValues();
    const QImage before = surface.ComposedImage();
    draw();
    EXPECT_NE(surface.ComposedImage(), before) << name << " drew nothing";
    draw();
    EXPECT_EQ(surface.ComposedImage(), before) << name;
  }
}

// The figure of every input mode a command row names, as pointer tracking
// finds it: a mode added to the table is held to the XOR rule with no list
// here to extend.
TEST_F(RubberBandParity, TheFigureOfEachInputModeOfTheTableDrawnTwiceLeavesTheFrameAsItWas) {
  std::set<InputMode> modes;
  for (const DrawingCommand& row : DrawingCommands())
    if (row.IsCommand()) modes.insert(row.inputMode);
  ASSERT_GT(modes.size(), 1u);
  for (const InputMode mode : modes) {
    const InputPreview preview = PreviewOf(mode);
    ASSERT_NE(preview.figure, nullptr) << static_cast<int>(mode);
    StoredValues();
    const QImage before = surface.ComposedImage();
    preview.figure(1300, 700);
    EXPECT_NE(surface.ComposedImage(), before) << "input mode " << static_cast<int>(mode) << " drew nothing";
    preview.figure(1300, 700);
    EXPECT_EQ(surface.ComposedImage(), before) << "input mode " << static_cast<int>(mode);
  }
}

// The kinds whose figure is no plain XOR band at the cursor (the guides clear
// the frame at the repaint, the limit lines draw by their line mode, the
// placement box and the freehand stroke are their steps') are drawn by the
// command's steps at a click: the click's tail drawing the repaint's figure
// would wipe the cross or leave a second figure.
TEST(InputPreviews, TheKindsTheRepaintDrawsOtherwiseAreLeftToTheStepsAtAClick) {
  for (int16_t v = static_cast<int16_t>(InputMode::kLineFromAnchor); v < static_cast<int16_t>(InputMode::kModeCount);
       ++v) {
    const InputPreview p = PreviewOf(static_cast<InputMode>(v));
    switch (p.kind) {
      case PreviewKind::kGuide:
      case PreviewKind::kLimitLines:
      case PreviewKind::kPlacement:
      case PreviewKind::kFreehand: EXPECT_TRUE(p.stepsDrawAtClick) << "input mode " << v; break;
      default: break;
    }
  }
}

using RubberBandFigures = DrawingTest;

// What each rubber band draws, kind, points and colour, with the stored values
// above and the pointer at (1300, 700): the anchor is (800, 900), the second
// stored point (200, 1500), and 539 the rounded length from the anchor to the
// pointer. Only the figure's own call: the band draws in the frame's pen, the
// XOR pen its caller set, and leaves the pen alone.
std::string BandCalls(const RecordingFrame& frame) {
  std::string s;
  for (const RecordedCall& c : frame.log.WithoutPixels())
    if (c.name.rfind("WinLong", 0) == 0 || c.name == "DrawMode") s += c.ToString() + "\n";
  return s;
}

const char* const kLineToPointer = "WinLongLine(800, 900, 1300, 700, 65280)\n";
const char* const kRectangleToPointer = "WinLongLineB(800, 900, 1300, 700, 65280)\n";
const char* const kCircleAroundAnchor = "WinLongCircle(800, 900, 539, 65280)\n";
const char* const kCircleAroundPointer = "WinLongCircle(1300, 700, 539, 65280)\n";
const char* const kEllipse = "WinLongEllipse(800, 900, 1300, 700, 65280)\n";
const char* const kGearCircle = "WinLongCircle(1300, 700, 250, 65280)\n";
const char* const kRackBox = "WinLongLineB(1300, 700, 1600, 950, 65280)\n";
const char* const kPlacedBox = "WinLongLineB(1200, 650, 1500, 850, 65280)\n";
const char* const kStoredBox = "WinLongLineB(800, 900, 1400, 1300, 65280)\n";
const char* const kTwoLines =
    "WinLongLine(800, 900, 1300, 700, 65280)\n"
    "WinLongLine(200, 1500, 1300, 700, 65280)\n";
const char* const kThreadCircle = "WinLongCircle(1300, 700, 300, 65280)\n";

TEST_F(RubberBandFigures, EachBandDrawsItsFigureFromTheAnchorOrTheStoredValues) {
  const std::vector<std::tuple<const char*, std::function<void()>, const char*>> bands = {
      {"XorLineFromAnchor", [] { XorLineFromAnchor(1300, 700); }, kLineToPointer},
      {"XorRectFromAnchor", [] { XorRectFromAnchor(1300, 700); }, kRectangleToPointer},
      {"XorCircleAroundAnchor", [] { XorCircleAroundAnchor(1300, 700); }, kCircleAroundAnchor},
      {"XorCircleAroundCursor", [] { XorCircleAroundCursor(1300, 700); }, kCircleAroundPointer},
      {"XorEllipseFromAnchor", [] { XorEllipseFromAnchor(1300, 700); }, kEllipse},
      {"XorCircleStoredRadius", [] { XorCircleStoredRadius(1300, 700); }, kGearCircle},
      {"XorBoxAtCursor", [] { XorBoxAtCursor(1300, 700); }, kRackBox},
      {"XorOffsetBoxAtCursor", [] { XorOffsetBoxAtCursor(1300, 700); }, kPlacedBox},
      {"XorStoredBoxAtAnchor", [] { XorStoredBoxAtAnchor(); }, kStoredBox},
      {"XorTwoLinesToCursor", [] { XorTwoLinesToCursor(1300, 700); }, kTwoLines},
      {"XorThreadCircleAtCursor", [] { XorThreadCircleAtCursor(1300, 700); }, kThreadCircle},
  };
  for (const auto& [name, draw, expected] : bands) {
    StoredValues();
    gRubberBandColor = 0x00FF00;
    frame.SetDrawMode(kDrawModeXorPen);
    frame.log.Clear();
    draw();
    EXPECT_EQ(BandCalls(frame), expected) << name;
    EXPECT_EQ(frame.DrawMode(), kDrawModeXorPen) << name;
  }
}

// The preview of each input mode, as the mouse move and the repaint draw it:
// the figure the mode's row of the input-mode table names.
TEST_F(RubberBandFigures, EachInputModeShowsTheFigureOfItsRow) {
  const std::pair<InputMode, const char*> rows[] = {
      {InputMode::kLineFromAnchor, kLineToPointer},
      {static_cast<InputMode>(3), kLineToPointer},
      {InputMode::kCircleAroundAnchor, kCircleAroundAnchor},
      {InputMode::kRectangleFromAnchor, kRectangleToPointer},
      {InputMode::kCircleAroundCursor, kCircleAroundPointer},
      {InputMode::kEllipseFromAnchor, kEllipse},
      {InputMode::kCircleStoredRadius, kGearCircle},
      {InputMode::kBoxAtCursor, kRackBox},
      {InputMode::kPlotRectangle, kRectangleToPointer},
      {InputMode::kOffsetBox, kPlacedBox},
      {InputMode::kStoredBox, kStoredBox},
      {InputMode::kTwoLinesToCursor, kTwoLines},
      {InputMode::kThreadCircle, kThreadCircle},
      {InputMode::kModeCount, kLineToPointer},  // outside the table: the line
  };
  for (const auto& [mode, expected] : rows) {
    StoredValues();
    gRubberBandColor = 0x00FF00;
    frame.SetDrawMode(kDrawModeXorPen);
    frame.log.Clear();
    PreviewOf(mode).figure(1300, 700);
    EXPECT_EQ(BandCalls(frame), expected) << "input mode " << static_cast<int>(mode);
    EXPECT_EQ(frame.DrawMode(), kDrawModeXorPen) << "input mode " << static_cast<int>(mode);
  }
}

TEST_F(RubberBandFigures, ThreadCircleTakesHalfTheDiameterTruncated) {
  gThreadDiameter = 1001;
  gRubberBandColor = 77;
  XorThreadCircleAtCursor(300, 400);
  EXPECT_EQ(Calls(), "WinLongCircle(300, 400, 500, 77)\n");
}

TEST_F(RubberBandFigures, TheFixedScalePlotFrameNeverExceedsThePaper) {
  gAnchorX = gAnchorY = 10000;
  gPlotPaperWidth = 1000;
  gPlotPaperHeight = 2000;
  gPrintScaleFactor = 0.5f;  // paper sides 2000 by 4000 in the drawing
  gPrintPortrait = -1;       // "Hochformat": the paper upright
  gRubberBandColor = 1;
  XorPlotFrameFromAnchor(1000, 3000);     // far to the lower left: the whole paper
  XorPlotFrameFromAnchor(11000, 10500);   // inside: follows the pointer
  gPrintPortrait = 0;                     // "Querformat": the sides swap
  XorPlotFrameFromAnchor(20000, 20000);
  XorPlotFrameAtCursor(0, 0);
  EXPECT_EQ(Calls(),
            "WinLongLineB(10000, 10000, 8000, 6000, 1)\n"
            "WinLongLineB(10000, 10000, 11000, 10500, 1)\n"
            "WinLongLineB(10000, 10000, 14000, 12000, 1)\n"
            "WinLongLineB(0, 0, 4000, 2000, 1)\n");
}

TEST_F(RubberBandFigures, ArcBandsKeepACentreThatFitsAndMakeAHalfCircleOfALongChord) {
  gArcStartX = 0, gArcStartY = 0, gArcCentreX = 1000, gArcCentreY = 0, gArcEndX = 2000, gArcEndY = 1;
  // Radii 1000 and 1000: the centre stays.
  XorArcMoveEnd(2000, 1);
  EXPECT_EQ(gArcCentreX, 1000);
  EXPECT_EQ(gArcCentreY, 0);
  // The end moved so far that the half chord reaches the radius: a half circle
  // around the chord's midpoint.
  XorArcMoveEnd(4000, 0);
  EXPECT_EQ(gArcCentreX, 2000);
  EXPECT_EQ(gArcCentreY, 0);
  // A short chord: the centre moves onto the bisector at the start's radius.
  gArcCentreX = 0, gArcCentreY = -500;
  gArcStartX = -300, gArcStartY = 0;
  XorArcMoveEnd(500, 0);  // radii 583 and 707
  // Over the chord's midpoint (100, 0), on the side of the old centre, at the
  // distance that keeps radius 583.
  EXPECT_EQ(gArcCentreX, 100);
  EXPECT_EQ(gArcCentreY, -424);
}

TEST_F(RubberBandFigures, LimitLinesKeepTheirSumOrTheirDistance) {
  struct Case {
    void (*draw)(int32_t, int32_t);
    int32_t lower, upper;
  };
  for (const Case& c : {Case{DrawModelLimitLinesSymmetric, 1500, 4500}, Case{DrawModelLimitLinesShifted, 1500, 5500}}) {
    gModelLowerLineY = 1000;
    gModelUpperLineY = 5000;
    c.draw(1500, 0);
    EXPECT_EQ(gModelLowerLineY, c.lower);
    EXPECT_EQ(gModelUpperLineY, c.upper);
  }
}

}  // namespace
