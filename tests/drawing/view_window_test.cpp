// The view window: full view, zoom to a window, the zoom cap, the stored
// views, the pointer snap after a zoom, scroll bars and resizes.
#include <gtest/gtest.h>

#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing_fixture.h"
#include "platform/draw_library.h"

namespace {

// Drives the drawing view through its global state and a recording frame, and checks which part of
// the table is shown, at what scale, and what gets painted. A test first calls FullView, because
// the later zooms start from the scale, window and view stack it sets. It then puts a request in
// the stack or moves the cursor, triggers a zoom, scroll or resize, and compares the globals with
// numbers worked out for the 600 by 500 area. World y grows upwards, and the workpiece zero shifts
// the table's coordinates without changing its size.
class ViewWindowTest : public DrawingTest {
 protected:
  // The recording frame's container gives a usable area of 600 by 500 pixels.
  void FullView() {
    // The work area comes from gMachineType and has to be set before the frame is initialised,
    // since the full view scale is the usable pixels divided by the table size.
    SetWorkAreaByMachineType();
    ResetGridSpacing();
    InitDrawFrameFullView();
  }
  void Request(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    // Slot 2 carries the request, while slots 0 and 1 hold the previous and current views. The
    // record is ordered left, top, right, bottom, so the arguments are rearranged here.
    gViewStack[2] = {left, top, right, bottom};
  }
  void ExpectWindow(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) {
    EXPECT_EQ(gViewXMin, xmin);
    EXPECT_EQ(gViewYMin, ymin);
    EXPECT_EQ(gViewXMax, xmax);
    EXPECT_EQ(gViewYMax, ymax);
  }
};

TEST_F(ViewWindowTest, FullViewOfTheDefaultTable) {
  FullView();
  // The tighter direction decides: 500 / 32000 = 0.015625 against 600 / 20000 = 0.03, so the
  // height fills the area and the width does not.
  EXPECT_FLOAT_EQ(gFullViewScale, 0.015625f);
  EXPECT_EQ(gViewScale, gFullViewScale);
  EXPECT_EQ(gFrameWidthPx, 312);  // 312.5 rounds to the even 312
  EXPECT_EQ(gFrameHeightPx, 500);
  EXPECT_EQ(frame.frameWidth, 312);
  ExpectWindow(0, 0, 20000, 32000);
  const DrawFrameMapping& f = CurrentDrawFrame();
  EXPECT_EQ(f.widthPx, 312);
  EXPECT_EQ(f.heightPx, 500);
  EXPECT_EQ(f.xMax, 20000);
  EXPECT_EQ(gDrawFrame.right, 312);
  EXPECT_EQ(gViewStack[0].top, 32000);
  EXPECT_EQ(gViewStack[0].right, 20000);
  EXPECT_EQ(gViewStack[1].top, 32000);
  EXPECT_EQ(gViewIndex, 0);
  EXPECT_FALSE(frame.hEnabled);
  // 0x7FFF is the middle of the 0 to 65534 scroll range, where the bars rest while the whole table
  // is visible.
  EXPECT_EQ(gScrollPosX, 0x7FFF);
  EXPECT_EQ(gScrollStateX, 0);
  EXPECT_EQ(gSnapStep, 1000);
}

TEST_F(ViewWindowTest, LowWindowsAndTheHelpPageFormat) {
  struct Case {
    double containerHeight;
    int16_t machineType;
    int32_t usableHeight;
  };
  const Case cases[] = {
      {300, 0, 408},   // lower than 411 pixels: computed for 408
      {300, 7, 401},   // type 7 always 401
      {1200, 7, 401},
      {1200, 0, 1140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.containerHeight);
    frame.containerHeight = c.containerHeight;
    gMachineType = c.machineType;
    FullView();
    // Height limits the first three cases. In the last, 1140 / 32000 = 0.0356 exceeds 600 / 20000
    // = 0.03, so the width limits the scale and leaving out either term would break a case.
    EXPECT_FLOAT_EQ(gFullViewScale, std::min(static_cast<float>(c.usableHeight) / gWorkAreaHeight,
                                             600.0f / gWorkAreaWidth));
  }
}

TEST_F(ViewWindowTest, ZoomToARequestCentresItInTheWindow) {
  FullView();
  frame.log.Clear();
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  EXPECT_FLOAT_EQ(gViewScale, 0.25f);
  // The scale is the smaller of 600 / 2000 and 500 / 2000, so y fits exactly and x is widened. 602
  // pixels at 0.25 cover 2408 units, 1204 on each side of the centre 6000.
  ExpectWindow(4796, 10000, 7204, 12000);
  EXPECT_EQ(gFrameWidthPx, 602);
  EXPECT_EQ(gViewIndex, 1);
  EXPECT_EQ(gViewStack[1].left, 4796);
  EXPECT_EQ(gViewStack[1].top, 12000);
  EXPECT_EQ(gViewStack[0].right, 20000);  // the previous view stays
  EXPECT_EQ(gSnapStep, 100);
  EXPECT_EQ(gGridStepActive, 1000);
  // Repainted, and the view tools got their check mark with clicks ignored meanwhile.
  EXPECT_FALSE(frame.log.Named("Cls").empty());
  EXPECT_EQ(frame.toolMarks.back(), true);
  EXPECT_EQ(gToolClicksEnabled, -1);
  // Scroll bars follow the view.
  EXPECT_TRUE(frame.hEnabled);
  // The position is the window's lower edge as a share of the table times 65534: 4796 / 20000
  // gives 15715, and 10000 / 32000 gives 20479 for y. The bar values are centred on zero, with the
  // vertical one reversed because y grows upwards.
  EXPECT_EQ(gScrollPosX, 15715);
  EXPECT_EQ(frame.hValue, 15715 - 32767);
  EXPECT_EQ(gScrollPosY, 20479);
  EXPECT_EQ(frame.vValue, 32767 - 20479);
  EXPECT_EQ(frame.hLarge, 8191);
  EXPECT_EQ(frame.hSmall, 819);
  EXPECT_EQ(frame.vLarge, 4095);
  EXPECT_EQ(frame.vSmall, 409);
  EXPECT_EQ(gScrollStateX, 0);
  EXPECT_EQ(gScrollStateY, 0);
}

TEST_F(ViewWindowTest, CornersInAnyOrderAndZeroSizeRequests) {
  FullView();
  Request(7000, 12000, 5000, 10000);
  ZoomToViewWindow(2);
  ExpectWindow(4796, 10000, 7204, 12000);
  const auto stack = gViewStack;
  const int16_t index = gViewIndex;
  frame.log.Clear();
  // The first record has no width and the second no height. Neither can give a scale, so the call
  // must return before it touches the window, the stack or the screen.
  for (const ViewRecord r : {ViewRecord{100, 5000, 100, 200}, ViewRecord{100, 300, 900, 300}}) {
    gViewStack[2] = r;
    ZoomToViewWindow(1);
    ExpectWindow(4796, 10000, 7204, 12000);
    EXPECT_EQ(gViewIndex, index);
    EXPECT_EQ(gViewStack[0].right, stack[0].right);
    EXPECT_EQ(gViewStack[1].left, stack[1].left);
    EXPECT_TRUE(frame.log.calls.empty());
  }
}

TEST_F(ViewWindowTest, ZoomIsCappedAndShiftedOntoTheTable) {
  FullView();
  gCursorX = 10000;
  gCursorY = 16000;
  ZoomInAtCursor();  // zoom in works at full view
  // One step doubles the scale to 0.03125. The height halves to 16000 around y 16000, and 602
  // pixels cover 19264 units, so the left edge is 10000 - 9632 = 368.
  ExpectWindow(368, 8000, 368 + 19264, 24000);
  for (int i = 0; i < 20; ++i) {
    // A zoom recomputes the cursor from its pixel position, so the target has to be set again
    // before each step. Doubling from 0.03125 passes 20 at the tenth step, so twenty steps also
    // show that the cap holds when zooming goes on.
    gCursorX = 10000;
    gCursorY = 16000;
    ZoomInAtCursor();
  }
  EXPECT_FLOAT_EQ(gViewScale, 20.0f);  // 640000 / 32000
  // Near the left edge the window is shifted to the table's edge, not cut.
  FullView();
  gWorkpieceZeroX = 2000;
  gCursorX = -1900;
  gCursorY = 16000;
  ZoomInAtCursor();
  // With the zero at 2000 the table starts at x = -2000. Centring on -1900 would put the left edge
  // at -11532, so the window moves right and keeps its full width of 19264.
  ExpectWindow(-2000, 8000, -2000 + 19264, 24000);
}

TEST_F(ViewWindowTest, OversizedRequestsShowTheWholeTable) {
  FullView();
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  gWorkpieceZeroX = 1000;
  gWorkpieceZeroY = 500;
  Request(-50000, -50000, 90000, 90000);
  ZoomToViewWindow(1);
  EXPECT_EQ(gViewScale, gFullViewScale);
  // The 20000 by 32000 table seen from a zero at (1000, 500) runs from -1000 to 19000 and from
  // -500 to 31500.
  ExpectWindow(-1000, -500, 19000, 31500);
  EXPECT_EQ(gSnapStep, gSnapStepTable);
  EXPECT_FALSE(frame.hEnabled);
  EXPECT_EQ(frame.toolMarks.back(), false);
}

TEST_F(ViewWindowTest, LastViewTwiceReturnsToTheStartingView) {
  FullView();
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  for (int use = 1; use <= 2; ++use) {
    // The index goes from 1 to 0, the full view, and then back to 1, the zoomed view.
    // ZoomToViewWindow(0) shows the stored view at that index and takes no new request.
    gViewIndex = static_cast<int16_t>((gViewIndex + 1) % 2);
    ZoomToViewWindow(0);
    if (use == 1) {
      EXPECT_EQ(gViewScale, gFullViewScale);
    }
  }
  ExpectWindow(4796, 10000, 7204, 12000);
  EXPECT_FLOAT_EQ(gViewScale, 0.25f);
}

TEST_F(ViewWindowTest, CentreAndZoomOutDoNothingAtFullView) {
  FullView();
  frame.log.Clear();
  // The cursor is placed off the centre so that an unwanted recentring would change the window.
  gCursorX = 3000;
  CenterViewAtCursor();
  ZoomOutAtCursor();
  ExpectWindow(0, 0, 20000, 32000);
  EXPECT_TRUE(frame.log.calls.empty());
  EXPECT_EQ(frame.busyDepth, 0);
  // Zoomed: the centre moves to the pointer, zoom out doubles the window.
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  gCursorX = 10000;
  gCursorY = 20000;
  CenterViewAtCursor();
  ExpectWindow(10000 - 1204, 19000, 10000 + 1204, 21000);
  gCursorX = 10000;
  gCursorY = 20000;
  ZoomOutAtCursor();
  EXPECT_FLOAT_EQ(gViewScale, 0.125f);
  EXPECT_EQ(frame.busyDepth, 0);
}

TEST_F(ViewWindowTest, PointerSnapsAfterAZoom) {
  FullView();
  gGridFlags = 1;
  gCursorPixelX = 101;
  gCursorPixelY = 203;
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  // Pixel x 101 is 4796 + 101 / 0.25 = 5200, already on the 100 grid. Pixel y counts down from the
  // top: 12000 - 203 / 0.25 = 11188, which snaps to 11200, and the pointer moves to pixel (12000 -
  // 11200) * 0.25 = 200 to match.
  EXPECT_EQ(gCursorX, 5200);
  EXPECT_EQ(gCursorY, 11200);
  EXPECT_EQ(gCursorPixelX, 101);
  EXPECT_EQ(gCursorPixelY, 200);
  EXPECT_GT(frame.coordinateShows, 0);
  // With the hover search on there is no snap.
  gPickFlags = 1;
  gCursorPixelY = 203;
  gViewIndex = 0;
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  EXPECT_EQ(gCursorY, 11188);
}

TEST_F(ViewWindowTest, ScrollingFromTheBars) {
  FullView();
  ScrollViewFromBars();  // nothing at full view
  ExpectWindow(0, 0, 20000, 32000);
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  // The bar at its leftmost position: the window's left edge is the table's.
  gWorkpieceZeroX = 1500;
  frame.SetHScrollValue(-32767);
  // Bar value -32767 is position 0, so the left edge lands on the table's edge at -1500 while the
  // width stays 2408.
  ExpectWindow(-1500, 10000, -1500 + 2408, 12000);
  EXPECT_EQ(gScrollPosX, 0);
  EXPECT_EQ(frame.hValue, -32767);  // not moved under the user
  EXPECT_EQ(gScrollStateX, 0);
  // The vertical bar at its top shows the largest y.
  frame.SetVScrollValue(-32767);
  // The reversed vertical bar turns -32767 into position 65534. The window still has to end at the
  // table's upper edge, 32000, and not run past it.
  EXPECT_EQ(gViewYMax, 32000);
  // Values set by the program itself are ignored by the change events.
  const int32_t xmin = gViewXMin;
  ResetScrollBars();
  EXPECT_EQ(gViewXMin, xmin);
  EXPECT_EQ(gScrollStateX, 0);
}

TEST_F(ViewWindowTest, RelayoutShowsTheTableWithTheZeroOffset) {
  FullView();
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  const auto stack = gViewStack;
  gWorkpieceZeroX = 1500;
  gWorkpieceZeroY = 2500;
  frame.log.Clear();
  RelayoutDrawFrame();
  ExpectWindow(-1500, -2500, 18500, 29500);
  EXPECT_EQ(gViewScale, gFullViewScale);
  EXPECT_EQ(gFrameWidthPx, 312);
  EXPECT_EQ(gViewStack[1].left, stack[1].left);  // the stack is not written
  // Auto redraw is switched on before any painting and the refresh comes last. The frame must be
  // left with auto redraw off.
  EXPECT_EQ(frame.log.calls.front().ToString(), "AutoRedraw(-1)");
  EXPECT_EQ(frame.log.calls.back().ToString(), "Refresh()");
  EXPECT_FALSE(frame.autoRedraw);
}

TEST_F(ViewWindowTest, ResizeKeepsTheTopLeftCorner) {
  FullView();
  Request(5000, 10000, 7000, 12000);
  ZoomToViewWindow(1);
  gMainWindowMode = 1;
  frame.containerWidth = 824;
  frame.log.Clear();
  // The width passed in matches the container width set above. 21 and 3 pixels of it are not
  // available to the drawing, which leaves the limit of 800 checked below.
  ResizeDrawFrame(static_cast<int16_t>(560 - 40 - 17), 824);
  EXPECT_EQ(gViewXMin, 4796);
  EXPECT_EQ(gViewYMax, 12000);
  EXPECT_NE(gViewScale, gFullViewScale);
  EXPECT_LE(gFrameWidthPx, 824 - 21 - 3);
  EXPECT_EQ(gViewStack[gViewIndex].left, 4796);
  EXPECT_FALSE(frame.log.Named("Refresh").empty());
  // Outside drawing mode nothing is painted.
  gMainWindowMode = 2;
  frame.log.Clear();
  ResizeDrawFrame(static_cast<int16_t>(560 - 40 - 17), 824);
  EXPECT_TRUE(frame.log.calls.empty());
}

TEST(WorkAreaTest, MachineTypes) {
  // This test does not use the fixture, so it resets the global state itself, before and after, to
  // keep its last machine type from reaching other tests.
  ResetDrawingState();
  const struct {
    int16_t type;
    float height, width;
  } cases[] = {{0, 32000, 20000}, {1, 32000, 26000}, {2, 52000, 32000}, {7, 29700, 21000},
               {8, 300000, 200000}, {12, 45000, 92000}, {13, 32000, 20000}, {-1, 32000, 20000}};
  // Each row gives height before width. Types 13 and -1 expect the same table as type 0, so a type
  // without its own size falls back to 32000 by 20000.
  for (const auto& c : cases) {
    gMachineType = c.type;
    SetWorkAreaByMachineType();
    EXPECT_EQ(gWorkAreaHeight, c.height) << c.type;
    EXPECT_EQ(gWorkAreaWidth, c.width) << c.type;
  }
  ResetDrawingState();
}

TEST(ArcCosSingleTest, EdgeValues) {
  EXPECT_FLOAT_EQ(ArcCosSingle(0.0f), 1.5707964f);
  // Arguments of 1 and beyond, and also -1, return 0 instead of a NaN. A caller therefore gets 0
  // at -1, not pi.
  EXPECT_EQ(ArcCosSingle(1.0f), 0.0f);
  EXPECT_EQ(ArcCosSingle(-1.0f), 0.0f);
  EXPECT_EQ(ArcCosSingle(1.5f), 0.0f);
  EXPECT_NEAR(ArcCosSingle(0.5f), 1.0471976f, 1e-6);
  EXPECT_NEAR(ArcCosSingle(-0.5f), 2.0943951f, 1e-6);
}

}  // namespace
