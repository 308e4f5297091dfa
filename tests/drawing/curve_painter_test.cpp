// Curve runs on the screen: how many segments a curve gets, the auxiliary
// polygon, 3D curves, store failures and the end of a curve input.
#include <gtest/gtest.h>

#include "core/geometry/curve_points.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing_fixture.h"
#include "platform/system_figures.h"

namespace {

// 0x00FF00 is 65280 in decimal, the form in which the recorded call strings further down show it.
constexpr int32_t kLayer10 = 0x00FF00;
constexpr int32_t kSelection = 0x000080;

// Each test appends a run with AppendRun, calls the painter and reads what it drew from frame.log.
// The log keeps growing across paints, so a test that paints several cases clears it before each
// one.
class CurvePainterTest : public DrawingTest {
 protected:
  // The base SetUp has to run first: it copies the layer colours from the file settings and sets
  // gMarkPointSize to 1, which would overwrite the values chosen here. At scale 0.01 the 1000 x
  // 1000 frame spans 100000 x 100000 units of 1/100 mm.
  void SetUp() override {
    DrawingTest::SetUp();
    gLayerColors[10] = kLayer10;
    gMarkPointSize = 0;
    Frame(1000, 1000, 0, 0, 0.01f);
  }
  // One test replaces the disk figures with a full disk; resetting them after each test keeps that
  // from reaching the next one.
  void TearDown() override {
    ResetSystemFigures();
    DrawingTest::TearDown();
  }
  // Solid curve segments drawn (in any colour).
  size_t Segments() const {
    size_t n = 0;
    // Argument 5 is the dash pattern, and -1 means solid. Auxiliary sides carry 0xCF27 and are
    // left out, but the solid lines that erase an input polygon would be counted.
    for (const RecordedCall& c : frame.log.Named("WinLongLineVE"))
      if (c.Int(5) == -1) ++n;
    return n;
  }
};

// A curve gets one segment per millimetre of polygon, rounded, but at least three per side: 500
// units are 5 mm and give 5, while 20 units are 0.2 mm and still give 3. A polygon that is too
// long paints nothing, yet the error stays 0 and Refresh is still the last call.
TEST_F(CurvePainterTest, SegmentCountFollowsThePolygonLength) {
  struct Case {
    int32_t length;  // of a two-point polygon, 1/100 mm
    size_t segments;
  };
  const Case cases[] = {
      {500, 5}, {20, 3}, {450, 4}, {550, 6},  // 4.5 mm rounds to the even 4
      {1600000, 16000},                       // 16 m is still painted
      {1601000, 0},                           // 16.01 m is not
  };
  for (int16_t type : {kElCurveApproximation, kElCurveInterpolation}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << type << " " << c.length);
      frame.log.Clear();
      const int32_t first = AppendRun(type, {{1000, 1000}, {1000 + c.length, 1000}});
      int16_t error = 0;
      DrawCurveElement(first, kRed, error);
      EXPECT_EQ(error, 0);
      EXPECT_EQ(Segments(), c.segments);
      EXPECT_EQ(frame.log.calls.back().name, "Refresh");
    }
  }
}

TEST_F(CurvePainterTest, ManyShortSidesAreNotPainted) {
  // 5334 sides of 1 mm or less give 3 x 5334 = 16002 points.
  std::vector<std::pair<int32_t, int32_t>> pts;
  // The total length of 533.4 mm is far below the limit; it is the minimum of three segments per
  // side that exceeds it here.
  for (int k = 0; k <= 5334; ++k) pts.push_back({k * 10, 0});
  const int32_t first = AppendRun(kElCurveApproximation, pts);
  int16_t error = 0;
  DrawCurveElement(first, kRed, error);
  EXPECT_EQ(Segments(), 0u);
}

TEST_F(CurvePainterTest, CurveStartsAndEndsAtTheRunsEndsAndIsSolid) {
  std::vector<std::pair<int32_t, int32_t>> pts = {{1000, 1000}, {3000, 5000}, {6000, 1000}, {8000, 4000}};
  for (int16_t type : {kElCurveApproximation, kElCurveInterpolation}) {
    SCOPED_TRACE(type);
    frame.log.Clear();
    const int32_t first = AppendRun(type, pts);
    // The records' dash pattern and pen width: a curve is solid, with the
    // first record's width.
    for (int32_t i = first; i < gElementCount; ++i) {
      int16_t slot = 0, block = 0, full = 0;
      // The store is addressed by slot, not by element index, so each record is sought before it
      // is changed.
      SeekElementRecord(i, slot, block, -1, full);
      gElementStore[slot].linePattern = static_cast<int16_t>(0xF0F0);
      gElementStore[slot].lineWidth = i == first ? 3 : 1;
    }
    int16_t error = 0;
    DrawCurveElement(first + 2, kRed, error);  // any record of the run
    const auto lines = frame.log.Named("WinLongLineVE");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().Int(0), 1000);
    EXPECT_EQ(lines.front().Int(1), 1000);
    EXPECT_EQ(lines.back().Int(2), 8000);
    EXPECT_EQ(lines.back().Int(3), 4000);
    for (const RecordedCall& c : lines) {
      EXPECT_EQ(c.Int(5), -1);
      EXPECT_EQ(c.Int(6), 3);
    }
  }
}

TEST_F(CurvePainterTest, AuxiliaryPolygonTakesTheHighlightAndEraseColours) {
  gShowHelpLines = -1;
  const int32_t first = AppendRun(kElCurveInterpolation, {{1000, 1000}, {2000, 3000}, {4000, 1000}});
  struct Case {
    int32_t paint, aux;
  };
  // Painted in an ordinary colour, the curve has its auxiliary polygon in the colour of layer 10.
  // The selection and background colours apply to both, so erasing the curve takes its polygon
  // away as well.
  for (const Case c : {Case{kRed, kLayer10}, Case{kSelection, kSelection}, Case{frame.backColor, frame.backColor}}) {
    SCOPED_TRACE(c.paint);
    frame.log.Clear();
    int16_t error = 0;
    DrawCurveElement(first, c.paint, error);
    const auto lines = frame.log.Named("WinLongLineVE");
    ASSERT_GT(lines.size(), 2u);
    // Three points have two sides, and these are drawn before the curve: lines[0] and lines[1] are
    // auxiliary, lines[2] is the first curve segment.
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(lines[k].Int(4), c.aux);
      EXPECT_EQ(lines[k].Int(5), static_cast<int16_t>(0xCF27));
      EXPECT_EQ(lines[k].Int(6), 1);
    }
    EXPECT_EQ(lines[2].Int(4), c.paint);
  }
}

// DrawCurveElement accepts any record of a run, but the general painter behind Paint acts on the
// first one only, so a repaint that visits each record draws the curve once.
TEST_F(CurvePainterTest, ContinuationRecordsPaintNothingTheFirstPaintsAll) {
  const int32_t first = AppendRun(kElCurveApproximation, {{1000, 1000}, {2000, 3000}, {4000, 1000}});
  Paint(first + 1);
  EXPECT_TRUE(frame.log.calls.empty());
  Paint(first);
  // The length is rounded once, over the whole polygon: 22.36 + 28.28 = 50.64 mm gives 51, where
  // rounding each side would give 22 + 28 = 50.
  EXPECT_EQ(Segments(), 51u);  // 50.6 mm of polygon
}

TEST_F(CurvePainterTest, ThreeDCurveAlternatesColours) {
  // 400 units are 4 mm and so four segments, which take the passed colour and that of layer 10 in
  // turn.
  const int32_t first = AppendRun(kEl3DInterpolation, {{1000, 1000}, {1400, 1000}});
  int16_t error = 0;
  Draw3DCurveElement(first, kRed, error);
  const auto lines = frame.log.Named("WinLongLineVE");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Int(4), kRed);
  EXPECT_EQ(lines[1].Int(4), kLayer10);
  EXPECT_EQ(lines[2].Int(4), kRed);
  EXPECT_EQ(lines[3].Int(4), kLayer10);
}

TEST_F(CurvePainterTest, UnreadableRunPaintsNothingButRefreshes) {
  // Element 100000 lies far beyond the empty store's records, and with no free clusters reported
  // the seek has to fail.
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
  int16_t error = 0;
  DrawCurveElement(100000, kRed, error);
  EXPECT_NE(error, 0);
  EXPECT_EQ(Calls(), "Refresh()\n");
}

TEST_F(CurvePainterTest, FinishingAOneSideInputMakesALineOrAPoint) {
  struct Case {
    int32_t x2, y2;
    int16_t type;
  };
  // The second case ends where it starts, so the run has no length and becomes a point. Both cases
  // use the same store, which shows that the run finished is the last one appended.
  for (const Case c : {Case{3000, 2000, kElLine}, Case{1000, 1000, kElPoint}}) {
    SCOPED_TRACE(c.type);
    frame.log.Clear();
    const int32_t i = AppendRun(kElCurveInterpolation, {{1000, 1000}, {c.x2, c.y2}});
    FinishPolylineInput();
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    EXPECT_EQ(gElementStore[slot].type, c.type);
    EXPECT_EQ(gElementStore.blockFlags[static_cast<size_t>(gElementStore.currentBlock)], 'D');
    // The input line is erased in the background colour even when it has no length, and only then
    // is the new element painted.
    const std::string erase = "WinLongLineVE(1000, 1000, " + std::to_string(c.x2) + ", " + std::to_string(c.y2) +
                              ", 12632256, -1, 1)\n";
    const std::string painted = c.type == kElLine ? "WinLongLineVE(1000, 1000, 3000, 2000, 255, -1, 1)\n"
                                                  : "DrawVarPointVE(1000, 1000, 255, 3)\n";
    EXPECT_EQ(Calls(), "DrawMode(13)\nAutoRedraw(-1)\n" + erase + painted + "AutoRedraw(0)\nRefresh()\n");
  }
}

TEST_F(CurvePainterTest, FinishingACurveErasesTheInputPolygon) {
  gShowHelpLines = -1;
  const int32_t first = AppendRun(kElCurveApproximation, {{1000, 1000}, {2000, 1000}, {2000, 2000}});
  for (int32_t i = first; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    gElementStore[slot].lineWidth = 2;
  }
  FinishPolylineInput();
  const auto lines = frame.log.Named("WinLongLineVE");
  // Two sides with an erasing and an auxiliary line each fill lines[0] to lines[3]; the curve
  // itself starts at lines[4].
  ASSERT_GT(lines.size(), 4u);
  // Each side: erased in the background colour with the run's width, then the
  // auxiliary side.
  EXPECT_EQ(lines[0].ToString(), "WinLongLineVE(1000, 1000, 2000, 1000, 12632256, -1, 2)");
  // -12505 is the dash pattern 0xCF27 read as a signed 16-bit number.
  EXPECT_EQ(lines[1].ToString(), "WinLongLineVE(1000, 1000, 2000, 1000, 65280, -12505, 1)");
  EXPECT_EQ(lines[2].ToString(), "WinLongLineVE(2000, 1000, 2000, 2000, 12632256, -1, 2)");
  EXPECT_EQ(lines[3].ToString(), "WinLongLineVE(2000, 1000, 2000, 2000, 65280, -12505, 1)");
  EXPECT_EQ(lines[4].Int(4), kRed);
  EXPECT_EQ(lines[4].Int(6), 2);
  EXPECT_EQ(frame.log.calls.front().ToString(), "DrawMode(13)");
  EXPECT_EQ(frame.log.calls.back().ToString(), "Refresh()");
}

TEST(CurveProtocolTest, CoreSeamGivesTheLibraryCurves) {
  ScopedPort<CurveBuilder> library(CurveBuilderPort(), &LibraryCurves());
  const std::vector<CurvePoint> pts = {{0, 0}, {1000, 2000}, {3000, 0}};
  std::vector<CurvePoint> viaSeam(2 * CountCurvePoints(pts) + 1), direct;
  // The count goes in as the highest usable index and comes back as the index of the last curve
  // point, so points 0 to count are valid, one more than the count itself.
  int16_t count = static_cast<int16_t>(viaSeam.size() - 1);
  Curves().ComputeApproximationCurve(pts, viaSeam, count);
  const int16_t n = CurveFromControlPolygon(pts, false, direct);
  ASSERT_EQ(count, n);
  for (int16_t i = 0; i <= n; ++i) {
    EXPECT_EQ(viaSeam[i].x, direct[i].x);
    EXPECT_EQ(viaSeam[i].y, direct[i].y);
  }
}

// With no length at all, the minimum of three segments for each of the two sides still applies,
// giving index 6 as the last of seven equal points.
TEST(CurveProtocolTest, AllPointsEqualCollapseToThePoint) {
  const std::vector<CurvePoint> pts = {{500, 700}, {500, 700}, {500, 700}};
  for (bool interpolation : {false, true}) {
    std::vector<CurvePoint> out;
    const int16_t n = CurveFromControlPolygon(pts, interpolation, out);
    EXPECT_EQ(n, 6);  // 3 n
    for (int16_t i = 0; i <= n; ++i) {
      EXPECT_EQ(out[i].x, 500);
      EXPECT_EQ(out[i].y, 700);
    }
  }
  std::vector<CurvePoint> out;
  EXPECT_EQ(CurveFromControlPolygon({{1, 2}}, true, out), 0);  // a single point is skipped
}

}  // namespace
