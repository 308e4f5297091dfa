// Pointer tracking against a recording frame: what a move, a typed point and
// a click draw, grid snapping, the jitter filter of a finished hover search,
// whole-hundredth steps when zoomed in, the tangent preview, freehand
// recording and the plot scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/state.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/pointer/state.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "drawing_fixture.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "startup/state.h"

namespace {

class PointerTrackingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // 1000 by 1000 hundredths on 100 by 100 pixels.
    View(0, 0, 100, 0.1f);
  }
  static void View(int32_t x0, int32_t y0, int32_t sizePx, float scale) {
    gFrameWidthPx = gFrameHeightPx = sizePx;
    gViewScale = scale;
    gViewXMin = x0;
    gViewYMin = y0;
    gViewXMax = x0 + static_cast<int32_t>(sizePx / scale);
    gViewYMax = y0 + static_cast<int32_t>(sizePx / scale);
    SetDrawFrame(sizePx, sizePx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, scale);
  }
  static void MoveTo(int32_t px, int32_t py) {
    gCursorPixelX = px;
    gCursorPixelY = py;
    HandleDrawMouseMove();
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(frame.log.calls.begin(), frame.log.calls.end(),
                                          [&](const RecordedCall& c) { return c.name == name; }));
  }
};

TEST_F(PointerTrackingTest, AMoveMovesTheCrossShowsTheCoordinatesAndASamePixelCostsNothing) {
  MoveTo(30, 40);
  EXPECT_EQ(gCursorX, 300);
  EXPECT_EQ(gCursorY, 600);
  EXPECT_EQ(gLastCursorPixelX, 30);
  EXPECT_EQ(gLastCursorPixelY, 40);
  // The old cross removed at (0, 0), the new one drawn at (30, 40).
  EXPECT_EQ(Count("WinLongLineDirect"), 4);
  EXPECT_EQ(frame.coordinateShows, 1);
  EXPECT_EQ(gPickFlags & 2, 2);
  frame.log.calls.clear();
  MoveTo(30, 40);
  EXPECT_TRUE(frame.log.calls.empty());
  EXPECT_EQ(frame.coordinateShows, 1);
}

struct SnapCase {
  int32_t step, viewMin, pointerX, expectX;
};

class GridSnap : public PointerTrackingTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(GridSnap, RoundsToTheStepAndStaysInTheView) {
  const SnapCase c = GetParam();
  View(c.viewMin, 0, 100, 0.1f);
  gGridFlags = 1;
  gSnapStep = c.step;
  // The pixel of the pointer's x.
  MoveTo(static_cast<int32_t>((c.pointerX - c.viewMin) / 10), 50);
  EXPECT_EQ(gCursorX, c.expectX);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridSnap,
                         ::testing::Values(SnapCase{100, 0, 250, 200},   // a tie goes to the even multiple
                                           SnapCase{100, 0, 350, 400},
                                           SnapCase{1000, 0, 20, 0},     // 0 lies on the edge: no pull
                                           SnapCase{300, 100, 130, 300},  // 0 is left of the view: one step in
                                           SnapCase{0, 0, 250, 250}));    // step 0: no snapping

TEST_F(PointerTrackingTest, AViewNarrowerThanOneStepDoesNotSnapAndTheHoverSearchNeverSnaps) {
  // 1000 .. 1050 in both axes: no grid point of step 100 has a neighbour in it.
  View(1000, 1000, 50, 1.0f);
  gGridFlags = 1;
  gSnapStep = 100;
  MoveTo(17, 10);
  EXPECT_EQ(gCursorX, 1017);
  EXPECT_EQ(gCursorY, 1040);

  View(0, 0, 100, 0.1f);
  gPickFlags = 1;
  MoveTo(25, 50);
  EXPECT_EQ(gCursorX, 250);
}

TEST_F(PointerTrackingTest, ZoomedInTheCrossMovesInWholeHundredths) {
  // Four pixels per hundredth: pixel 5 is 1.25 hundredths, the cross jumps to 4.
  View(0, 0, 100, 4.0f);
  MoveTo(5, 100);
  EXPECT_EQ(gCursorX, 1);
  EXPECT_EQ(gCursorPixelX, 4);
  EXPECT_EQ(gLastCursorPixelX, 4);
  // Pixel 3 gives the same hundredth: nothing visible changes.
  const int shows = frame.coordinateShows;
  MoveTo(3, 100);
  EXPECT_EQ(frame.coordinateShows, shows);
}

TEST_F(PointerTrackingTest, AfterAFinishedSearchSmallMovesAreJitterAndEachBecomesTheReference) {
  MoveTo(50, 50);
  gPickFlags = 5;  // search on, a search finished here
  gSelectedElement = 7;
  frame.log.calls.clear();
  MoveTo(59, 50);
  EXPECT_TRUE(frame.log.calls.empty());
  EXPECT_EQ(gSelectedElement, 7);
  EXPECT_EQ(gLastMovePixelX, 59);
  EXPECT_EQ(gPickFlags, 5);
  // Ten more from the new reference: the highlight goes and the cross moves.
  MoveTo(69, 50);
  EXPECT_EQ(gSelectedElement, 0);
  EXPECT_EQ(gPickFlags, 3);
  EXPECT_EQ(gLastCursorPixelX, 69);
}

TEST_F(PointerTrackingTest, GuideLineModesDrawNoCrossAndTheLimitLinesMoveByTheirMode) {
  gCadFunctionRunning = 1;
  gInputMode = InputMode::kHorizontalGuide;
  MoveTo(20, 20);
  // No cross; the guide line removed at the old y and drawn at the new one.
  EXPECT_EQ(Count("WinLongLineDirect"), 0);
  EXPECT_EQ(Count("WinLongLine"), 2);

  gInputMode = InputMode::kLimitLines;
  gModelLowerLineY = 100;
  gModelUpperLineY = 500;
  gModelLineMode = 1;  // the lower line follows, the upper one stays
  MoveTo(20, 70);
  EXPECT_EQ(gModelLowerLineY, 300);
  EXPECT_EQ(gModelUpperLineY, 500);
  gModelLineMode = 2;  // the upper line follows
  MoveTo(20, 30);
  EXPECT_EQ(gModelLowerLineY, 300);
  EXPECT_EQ(gModelUpperLineY, 700);
}

// The lines a limit-line preview drew, each as its label and height, in
// order of height: each line is drawn with its label, the erased ones in the
// background's colour and the new ones in black.
std::vector<std::string> LabelledLines(const RecordingFrame& frame) {
  std::vector<std::string> lines;
  std::string label;
  for (const RecordedCall& c : frame.log.calls) {
    if (c.name == "cTextOut") label = c.Text(4);
    if (c.name != "WinLongLine") continue;
    lines.push_back(label + "@" + std::to_string(c.Int(1)));
    label.clear();
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Input mode 10 by its line mode, from 100 to 300 with the upper line at 500:
// the old lines removed and the new drawn, both with their labels; a line
// that stays is drawn twice, which leaves it as it was.
TEST_F(PointerTrackingTest, EachLimitLineModeRemovesAndDrawsEveryLineWithItsLabel) {
  struct Case {
    int16_t mode;
    std::vector<std::string> lines;
    int32_t lower, upper;
  };
  const Case cases[] = {
      // Symmetric: the upper line moves the other way.
      {0, {"oben@300", "oben@500", "unten@100", "unten@300"}, 300, 300},
      // The lower line follows, the upper stays.
      {1, {"oben@500", "oben@500", "unten@100", "unten@300"}, 300, 500},
      // The upper line follows (it came to 100 with the first move).
      {2, {"oben@100", "oben@300", "unten@100", "unten@100"}, 100, 300},
      // Shifted: the upper line moves the same way.
      {3, {"oben@500", "oben@700", "unten@100", "unten@300"}, 300, 700},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    gCadFunctionRunning = 1;
    gInputMode = InputMode::kLimitLines;
    gModelLineMode = k.mode;
    gModelLowerLineY = 100;
    gModelUpperLineY = 500;
    MoveTo(20, 90);  // y 100: where the preview stands
    frame.log.Clear();
    MoveTo(20, 70);  // y 300
    EXPECT_EQ(LabelledLines(frame), k.lines);
    EXPECT_EQ(gModelLowerLineY, k.lower);
    EXPECT_EQ(gModelUpperLineY, k.upper);
    MoveTo(20, 50);  // away, so the next case starts from a move
  }
}

TEST_F(PointerTrackingTest, InsideTheTangentCircleThePreviewGoesAndTheAnchorStays) {
  gCadFunctionRunning = 1;
  gInputMode = InputMode::kTangentLine;
  gTangentCentreX = gTangentCentreY = 500;
  gTangentRadius = 200;
  gTangentRadiusF = 200;
  gTangentRadiusSq = 40000;
  MoveTo(90, 50);  // (900, 500): outside, the tangent point moves
  const int32_t ax = gAnchorX, ay = gAnchorY;
  EXPECT_NEAR(std::hypot(ax - 500.0, ay - 500.0), 200, 1);
  frame.log.calls.clear();
  MoveTo(52, 50);  // (520, 500): inside
  EXPECT_EQ(gAnchorX, ax);
  EXPECT_EQ(gAnchorY, ay);
  // Only the old line is drawn (removed); no new one.
  EXPECT_EQ(Count("WinLongLine"), 1);
}

TEST_F(PointerTrackingTest, FreehandStoresASegmentPerMoveAndStopsOnceWhenTheStoreIsFull) {
  gCadFunctionRunning = 1;
  gInputMode = InputMode::kFreehand;
  gCurrentLayer = 2;
  gCurrentLineWidth = 3;
  gRunSequence = 1;
  gCurrentElement = Element(11, 0, 1000, 0, 0);
  const int32_t before = gElementCount;
  MoveTo(10, 90);
  ASSERT_EQ(gElementCount, before + 1);
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(before, slot, block, -1, full);
  EXPECT_EQ(gElementStore[slot].x2, 100);
  EXPECT_EQ(gElementStore[slot].runSeq, 1);
  // The next segment starts at the pointer, with the current width at 72 and solid at 74.
  EXPECT_EQ(gCurrentElement.x1, 100);
  EXPECT_EQ(gCurrentElement.layer, 2);
  EXPECT_EQ(gCurrentElement.lineWidth, 3);
  EXPECT_EQ(gCurrentElement.linePattern, -1);
  EXPECT_EQ(gAnchorX, 100);

  gElementStoreHasRoom = 0;
  MoveTo(20, 90);
  EXPECT_EQ(gCadFunctionRunning, 0);
  EXPECT_EQ(gElementCount, before + 1);
  EXPECT_EQ(ui.boxes.size(), 1u);
  MoveTo(30, 90);
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(PointerTrackingTest, ATypedPointIsShownThenTheCrossGoesBackToThePointerSnapped) {
  MoveTo(33, 50);
  gPickFlags = 1;  // the hover search does not keep a typed move from snapping
  gGridFlags = 1;
  gSnapStep = 100;
  gCursorX = 700;
  gCursorY = 200;
  MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  HandleTypedCoordinateMove();
  EXPECT_EQ(gCursorX, 300);  // the pointer's 330, snapped
  EXPECT_EQ(gLastCursorPixelX, 33);
  EXPECT_EQ(gPickFlags, 3);
}

TEST_F(PointerTrackingTest, PlotScaleFitsThePaperInThousandths) {
  gPlotPaperWidth = 19000;
  gPlotPaperHeight = 27700;
  struct Case {
    int32_t w, h;
    float scale;
  };
  // A landscape window turns the paper; the smaller factor wins.
  for (const Case& c : {Case{19000, 27700, 1.0f}, Case{55400, 38000, 0.5f}, Case{1900, 100, 14.579f},
                        Case{0, 1000, 0.0f}, Case{76000, 110800, 0.25f}}) {
    EXPECT_NEAR(ComputePlotScale(c.w, c.h), c.scale, 1e-5) << c.w << " x " << c.h;
  }
}

}  // namespace
