// Drawing limits over a real element store: the filters, every kind of
// element that grows the box, the arc, slot, curve and stroke-text rules.
#include <gtest/gtest.h>

#include "support/element_store_fixture.h"

#include <cmath>
#include <vector>

#include "core/geometry/curve_points.h"
#include "core/geometry/drawing_limits.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/geometry/stroke_fonts.h"
#include "platform/system_figures.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

struct Box {
  int32_t minX, minY, maxX, maxY;
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Box& b) {
  return o << "(" << b.minX << ", " << b.minY << ") - (" << b.maxX << ", " << b.maxY << ")";
}
const Box kEmpty = {kLimitsEmptyMin, kLimitsEmptyMin, kLimitsEmptyMax, kLimitsEmptyMax};

ElementRecord Element(int16_t type, int32_t x1, int32_t y1, int32_t x2 = 0, int32_t y2 = 0, int16_t layer = 1) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.visible = -1;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

class DrawingLimitsTest : public ElementStoreTest {
 protected:
  void Append(const ElementRecord& r) { AppendElement(r); }
  Box Limits(int16_t flags) {
    Box b{};
    int16_t error = 7;
    ComputeDrawingLimits(b.minX, b.minY, b.maxX, b.maxY, flags, error);
    EXPECT_EQ(error, 0);
    return b;
  }
  // One font "ZARN" with design height 50; glyph 'A' moves to the base line
  // at x 0 and draws to (20, 0), the top of the grid; advance 30.
  void LoadTestFont() {
    std::string file = {50, 0, 0, 0};
    for (int k = 0; k < 33; ++k) file += std::string("\x02\x00\x0A\x00", 4);  // advance 10
    file += std::string("\x06\x00\x1E\x00\x80\xB2\x14\x00", 8);
    folders.WriteFile("program/ZARN.QFN", file);
    LoadQfnFonts();
    ASSERT_EQ(gStrokeFontCount, 1);
  }
  Box Text(const std::string& text, float rotation, float slant, int16_t spacing, int16_t mirror, int32_t x = 0,
           int32_t y = 0) {
    Box b = kEmpty;
    ExtendLimitsByText(x, y, text, 0, rotation, slant, 1000, spacing, mirror, b.minX, b.minY, b.maxX, b.maxY);
    return b;
  }
};

TEST_F(DrawingLimitsTest, EmptyDrawingHasMinimumAboveMaximum) {
  EXPECT_EQ(Limits(0), kEmpty);
  EXPECT_EQ(Limits(0x14FF), kEmpty);
}

TEST_F(DrawingLimitsTest, ElementsThatNeverCount) {
  ElementRecord deleted = Element(kElLine, -900, -900, 900, 900);
  deleted.deleted = kElementDeletedUndoable;
  Append(deleted);
  for (int16_t type : {kElDimHorizontal, kElDimRadius, kElWorkZeroPoint, kElReferencePoint, kElSection, kElPicture,
                       kElInfoFileName, kElInfoToday, kElSymbolHeader})
    Append(Element(type, -5000, -5000, 5000, 5000));
  Append(Element(kElPoint, 10, 20));
  EXPECT_EQ(Limits(0), (Box{10, 20, 10, 20}));
}

TEST_F(DrawingLimitsTest, LayerAndSectionFilters) {
  Append(Element(kElPoint, 1, 1, 0, 0, 1));
  Append(Element(kElPoint, 9, 9, 0, 0, 9));
  Append(Element(kElPoint, 10, 10, 0, 0, 10));
  ElementRecord inSection = Element(kElPoint, 500, 500, 0, 0, 2);
  inSection.section = 1;
  Append(inSection);
  ElementRecord section1OnLayer9 = Element(kElPoint, 600, 600, 0, 0, 9);
  section1OnLayer9.section = 1;
  Append(section1OnLayer9);

  // Flags 0: all ten layers, section 0 only.
  EXPECT_EQ(Limits(0), (Box{1, 1, 10, 10}));
  // 0x14FF: layers 1-8 of the current section.
  gCurrentSection = 1;
  EXPECT_EQ(Limits(0x14FF), (Box{500, 500, 500, 500}));
  gCurrentSection = 0;
  // Layer bits alone name layers 1 and 9.
  EXPECT_EQ(Limits(0x1000 | 0x001 | 0x100), (Box{1, 1, 9, 9}));
  // The extent flags drop layer 9 and always add layer 10.
  EXPECT_EQ(Limits(0x2000 | 0x1000 | 0x100), (Box{10, 10, 10, 10}));
  EXPECT_EQ(Limits(0x4000 | 0x1000 | 0x001 | 0x100), (Box{1, 1, 10, 10}));
  // Starting from the visible layers.
  gLayerFlags[1] = 2;
  EXPECT_EQ(Limits(0x0800), (Box{9, 9, 10, 10}));
}

TEST_F(DrawingLimitsTest, CirclesArcsAndEllipses) {
  // Full circle about the second point through the first.
  Append(Element(kElCircle, 1300, 1000, 1000, 1000));
  EXPECT_EQ(Limits(0), (Box{700, 700, 1300, 1300}));
}

TEST_F(DrawingLimitsTest, ArcAddsTheAxisPointsItPasses) {
  struct Case {
    float startDeg, endDeg;
    Box box;
  };
  const Case cases[] = {
      // Across 0 degrees: the point (cx + r, cy) between the end points.
      {350, 10, {1492, 913, 1500, 1087}},
      // Inside one quadrant: only the two end points.
      {10, 80, {1087, 1087, 1492, 1492}},
      // Ending below the start wraps: 80 to 10 passes 90, 180 and 270 and 0.
      {80, 10, {500, 500, 1500, 1500}},
      // Half circle from 0 through 90 to 180.
      {0, 180, {500, 1000, 1500, 1500}},
  };
  for (const Case& c : cases) {
    Box b = kEmpty;
    ExtendLimitsByArc(1000, 1000, 500, c.startDeg * kDeg, c.endDeg * kDeg, b.minX, b.minY, b.maxX, b.maxY);
    EXPECT_EQ(b, c.box) << c.startDeg << " to " << c.endDeg;
  }
  // An arc element runs from angle2 counter-clockwise to angle1.
  ElementRecord arc = Element(kElArc, 1500, 1000, 1000, 1000);
  arc.angle2 = 350 * kDeg;
  arc.angle1 = 10 * kDeg;
  Append(arc);
  EXPECT_EQ(Limits(0), (Box{1492, 913, 1500, 1087}));
}

TEST_F(DrawingLimitsTest, SlotAndFramedElements) {
  ElementRecord slot = Element(kElSlot, 0, 0, 1000, 200);
  slot.angle1 = 0;
  slot.angle2 = 90 * kDeg;
  Append(slot);
  EXPECT_EQ(Limits(0), (Box{-100, 0, 900, 200}));

  ResetCoreState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  ElementRecord rect = Element(kElRectangle, 100, 100, 400, 200);
  rect.angle1 = 0;
  rect.angle2 = 90 * kDeg;
  Append(rect);
  ElementRecord parting = Element(kElParting, 0, 0, 100, 100);
  parting.angle1 = 180 * kDeg;
  parting.angle2 = 270 * kDeg;
  Append(parting);
  EXPECT_EQ(Limits(0), (Box{-100, -100, 500, 300}));
}

TEST_F(DrawingLimitsTest, EllipseClampThreadMarkersAndTextsOnArcs) {
  struct Case {
    ElementRecord element;
    int16_t flags;
    Box box;
  };
  ElementRecord onArc = Element(kElStrokeOnArc, 1100, 1000, 1000, 1000);
  onArc.size = 50;
  const Case cases[] = {
      {Element(kElEllipse, 1300, 1100, 1000, 1000), 0, {700, 900, 1300, 1100}},
      {Element(kElClamp, 0, 0), 0, {-600, -600, 600, 600}},
      {Element(kElClamp, 0, 0), 0x2000, kEmpty},
      // A thread: the larger diameter halved, plus 100 outside the extents.
      {Element(kElThread, 1000, 1000, 601, 500), 0, {600, 600, 1400, 1400}},
      {Element(kElThread, 1000, 1000, 601, 500), 0x2000, {700, 700, 1300, 1300}},
      {Element(kElTechnology, 5, 6, 50, 60, 10), 0x2000, {5, 6, 50, 60}},
      {Element(kElAddTechnology, 5, 6, 50, 60, 10), 0x4000, kEmpty},
      {onArc, 0, {850, 850, 1150, 1150}},
      // Without a stroke font the unclamp position is just its point.
      {Element(kElUnclampPosition, 70, 80), 0, {70, 80, 70, 80}},
  };
  for (const Case& c : cases) {
    ResetCoreState();
    SizeRecordStoreBlocks();
    OpenElementStore();
    Append(c.element);
    EXPECT_EQ(Limits(c.flags), c.box) << "type " << c.element.type << " flags " << c.flags;
  }
}

TEST_F(DrawingLimitsTest, StrokeTextGrowsByItsStrokeEndPoints) {
  LoadTestFont();
  struct Case {
    const char* text;
    float rotationDeg, slantDeg;
    int16_t spacing, mirror;
    Box box;
  };
  const Case cases[] = {
      {"A", 0, 0, 0, 0, {0, 0, 400, 1000}},
      // The pen moves by round((30 + spacing) x 20) per character.
      {"AA", 0, 0, 0, 0, {0, 0, 1000, 1000}},
      {"AA", 0, 0, 5, 0, {0, 0, 1100, 1000}},
      // A character without strokes still moves the pen (advance 10).
      {" A", 0, 0, 0, 0, {200, 0, 600, 1000}},
      // Mirrored in x the text grows to the left of its origin, in y below it.
      {"A", 0, 0, 0, 1, {-400, 0, 0, 1000}},
      {"A", 0, 0, 0, 2, {0, -1000, 400, 0}},
      // Slant adds yy x tan(slant) to every x.
      {"A", 0, 45, 0, 0, {0, 0, 1400, 1000}},
      // Rotated a quarter turn: (xx, yy) becomes (-yy, xx).
      {"A", 90, 0, 0, 0, {-1000, 0, 0, 400}},
      {"", 0, 0, 0, 0, kEmpty},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text(c.text, c.rotationDeg * kDeg, c.slantDeg * kDeg, c.spacing, c.mirror), c.box)
        << c.text << " rot " << c.rotationDeg << " slant " << c.slantDeg << " mirror " << c.mirror;
  // The origin shifts the box.
  EXPECT_EQ(Text("A", 0, 0, 0, 0, 5000, 3000), (Box{5000, 3000, 5400, 4000}));
  // An unknown font adds nothing.
  Box b = kEmpty;
  ExtendLimitsByText(0, 0, "A", 1, 0, 0, 1000, 0, 0, b.minX, b.minY, b.maxX, b.maxY);
  EXPECT_EQ(b, kEmpty);
}

TEST_F(DrawingLimitsTest, StrokeTextRecordsNeedALoadedFont) {
  gTextTable[3] = "A";
  ElementRecord text = Element(kElStrokeLabel, 100, 200, 1000, 0);  // x2 is the height
  text.refIndex = 3;
  text.textAlign = 1;
  Append(text);
  EXPECT_EQ(Limits(0), kEmpty);
  LoadTestFont();
  EXPECT_EQ(Limits(0), (Box{-300, 200, 100, 1200}));
}

class RecordingCurves final : public CurveBuilder {
 public:
  RecordingCurves() { CurveBuilderPort().Install(this); }
  ~RecordingCurves() override { CurveBuilderPort().Install(&DefaultTestPorts().curves); }
  void ComputeInterpolationCurve(const std::vector<CurvePoint>& p, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    Record("interpolation", p, out, count);
  }
  void ComputeApproximationCurve(const std::vector<CurvePoint>& p, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    Record("approximation", p, out, count);
  }
  std::vector<std::string> calls;
  std::vector<size_t> controlPoints;
  std::vector<int16_t> countsIn;
  std::vector<size_t> roomOut;

 private:
  void Record(const char* kind, const std::vector<CurvePoint>& p, std::vector<CurvePoint>& out, int16_t& count) {
    calls.push_back(kind);
    controlPoints.push_back(p.size());
    countsIn.push_back(count);
    roomOut.push_back(out.size());
    // A curve that swings out beyond its control polygon.
    out[0] = {-700, 0};
    out[1] = {0, 4000};
    out[2] = {9999, 9999};  // beyond the count: not used
    count = 1;
  }
};

TEST_F(DrawingLimitsTest, CurveRunsGrowByControlAndCurvePoints) {
  RecordingCurves curves;
  // A run of three records: control points (0,0), (1000,0), (1000,1000), (2000,1000).
  const int32_t pts[4][2] = {{0, 0}, {1000, 0}, {1000, 1000}, {2000, 1000}};
  for (int k = 0; k < 3; ++k) {
    ElementRecord r = Element(kElCurveInterpolation, pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
    r.runSeq = k + 1;
    Append(r);
  }
  EXPECT_EQ(Limits(0), (Box{-700, 0, 2000, 4000}));
  ASSERT_EQ(curves.calls, std::vector<std::string>{"interpolation"});
  EXPECT_EQ(curves.controlPoints[0], 4u);
  // 30 mm of polygon: 30 points, doubled on entry, room for 0..60.
  EXPECT_EQ(curves.countsIn[0], 60);
  EXPECT_EQ(curves.roomOut[0], 61u);

  // A run of one approximation record: just its two points, no curve.
  ResetCoreState();
  SizeRecordStoreBlocks();
  OpenElementStore();
  curves.calls.clear();
  ElementRecord single = Element(kElCurveApproximation, 10, 20, 30, 40);
  single.runSeq = 1;
  Append(single);
  EXPECT_EQ(Limits(0), (Box{10, 20, 30, 40}));
  EXPECT_TRUE(curves.calls.empty());

  // Two approximation records use the approximation.
  ElementRecord second = Element(kElCurveApproximation, 30, 40, 50, 60);
  second.runSeq = 2;
  Append(second);
  Limits(0);
  EXPECT_EQ(curves.calls, std::vector<std::string>{"approximation"});
}

TEST(CurvePoints, CountIsOnePointPerMillimetreAndThreePerSide) {
  struct Case {
    std::vector<CurvePoint> points;
    int16_t count;
  };
  const Case cases[] = {
      {{{0, 0}, {500, 0}}, 5},
      {{{0, 0}, {20, 0}}, 3},
      {{{0, 0}, {450, 0}}, 4},  // 4.5 rounds to the even 4
      {{{0, 0}, {550, 0}}, 6},
      {{{0, 0}, {1600000, 0}}, 16000},
      {{{0, 0}, {1601000, 0}}, -1},
      {{{0, 0}}, 0},
      {{{0, 0}, {300, 400}, {300, 400}}, 6},  // 5 mm, but two sides need 6
  };
  for (const Case& c : cases) EXPECT_EQ(CountCurvePoints(c.points), c.count) << c.points.size();
}

}  // namespace
