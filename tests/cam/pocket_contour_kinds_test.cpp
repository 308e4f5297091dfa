// The segments the pocket and contour paths take from a contour, one row per
// element kind a contour can hold, each as the outer contour and as an island
// of it: the records written, in order, with the points the rules of the
// collection give for that kind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cam/toolpaths/pocket_commands.h"
#include "cam/toolpaths/state.h"
#include "core/geometry/curve_points.h"
#include "core/ports.h"
#include "core/stores/record_access.h"
#include "core/records/element_record.h"
#include "core/records/path_segment_record.h"
#include "core/stores/stores.h"
#include "geometry_fixture.h"
#include "support/test_ports.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The fixture's record builder, for the table below.
struct Records : GeometryTest {
  using GeometryTest::Base;
};

// "kind start -> end" and, for the arc kinds, "about centre".
std::string Dump(const std::vector<PathSegmentRecord>& list, int32_t last) {
  std::string s;
  for (int32_t i = 0; i <= last; ++i) {
    const PathSegmentRecord& r = list[static_cast<size_t>(i)];
    s += std::to_string(r.kind) + " " + std::to_string(r.startX) + "," + std::to_string(r.startY) + " -> " +
         std::to_string(r.endX) + "," + std::to_string(r.endY);
    if (r.kind != kSegLine) s += " about " + std::to_string(r.centreX) + "," + std::to_string(r.centreY);
    s += " #" + std::to_string(r.contourNo) + "\n";
  }
  return s;
}

class ContourKindsTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    ResetToolpathState();
  }
  // Appends the records as contour id (an island of islandOf when not 0),
  // numbered in order; the first record's index.
  int32_t Contour(std::vector<ElementRecord> records, int32_t id, int32_t islandOf) {
    int32_t first = 0;
    for (size_t k = 0; k < records.size(); ++k) {
      ElementRecord& r = records[k];
      r.contourId = id;
      r.contourSeq = static_cast<int32_t>(k) + 1;
      r.islandOf = islandOf;
      const int32_t i = AppendElement(r);
      if (k == 0) first = i;
    }
    return first;
  }
  static ElementRecord LineRecord(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ElementRecord r = Base(kElLine);
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    return r;
  }
  // The square round everything the rows draw, as the outer contour.
  static std::vector<ElementRecord> Square() {
    return {LineRecord(0, 0, 10000, 0), LineRecord(10000, 0, 10000, 10000), LineRecord(10000, 10000, 0, 10000),
            LineRecord(0, 10000, 0, 0)};
  }
};

struct KindRow {
  const char* name;
  std::function<std::vector<ElementRecord>()> records;
  const char* segments;  // with contour number N for "#N"
};

ElementRecord Rectangle(int32_t x, int32_t y, int32_t length, int32_t width, float a, float b) {
  ElementRecord r = Records::Base(kElRectangle);
  r.x1 = x, r.y1 = y, r.x2 = length, r.y2 = width, r.angle1 = a, r.angle2 = b;
  return r;
}

std::vector<ElementRecord> RunRecords(int16_t type, const std::vector<std::pair<int32_t, int32_t>>& pts) {
  std::vector<ElementRecord> out;
  for (size_t k = 0; k + 1 < pts.size(); ++k) {
    ElementRecord r = Records::Base(type);
    r.x1 = pts[k].first, r.y1 = pts[k].second, r.x2 = pts[k + 1].first, r.y2 = pts[k + 1].second;
    r.runSeq = static_cast<int32_t>(k) + 1;
    out.push_back(r);
  }
  return out;
}

ElementRecord ArcRecord(int32_t sx, int32_t sy, int32_t cx, int32_t cy, float endAngle) {
  ElementRecord r = Records::Base(kElArc);
  r.x1 = sx, r.y1 = sy, r.x2 = cx, r.y2 = cy, r.angle2 = endAngle;
  return r;
}

const KindRow kRows[] = {
    {"lines",
     [] {
       return std::vector<ElementRecord>{[] {
         ElementRecord r = Records::Base(kElLine);
         r.x1 = 2000, r.y1 = 2000, r.x2 = 6000, r.y2 = 2000;
         return r;
       }()};
     },
     "1 2000,2000 -> 6000,2000 #N\n"},
    // The arc after a segment that does not end at the arc's end runs from
    // its start clockwise (kind 2) ...
    {"line then arc from its start",
     [] {
       ElementRecord l = Records::Base(kElLine);
       l.x1 = 2000, l.y1 = 2000, l.x2 = 6000, l.y2 = 2000;
       return std::vector<ElementRecord>{l, ArcRecord(6000, 2000, 4000, 2000, kPi)};
     },
     "1 2000,2000 -> 6000,2000 #N\n"
     "2 6000,2000 -> 2000,2000 about 4000,2000 #N\n"},
    // ... and after one that ends at the arc's end, from there back (kind 3).
    {"line then arc from its end",
     [] {
       ElementRecord l = Records::Base(kElLine);
       l.x1 = 6000, l.y1 = 2000, l.x2 = 2000, l.y2 = 2000;
       return std::vector<ElementRecord>{l, ArcRecord(6000, 2000, 4000, 2000, kPi)};
     },
     "1 6000,2000 -> 2000,2000 #N\n"
     "3 2000,2000 -> 6000,2000 about 4000,2000 #N\n"},
    {"circle", [] {
       ElementRecord r = Records::Base(kElCircle);
       r.x1 = 6000, r.y1 = 5000, r.x2 = 5000, r.y2 = 5000;
       return std::vector<ElementRecord>{r};
     },
     "42 6000,5000 -> 6000,5000 about 5000,5000 #N\n"},
    // Four sides, the last one closing the rectangle at its first corner.
    {"rectangle", [] { return std::vector<ElementRecord>{Rectangle(2000, 3000, 4000, 2000, 0, kPi / 2)}; },
     "1 2000,3000 -> 6000,3000 #N\n"
     "1 6000,3000 -> 6000,5000 #N\n"
     "1 6000,5000 -> 2000,5000 #N\n"
     "1 2000,5000 -> 2000,3000 #N\n"},
    // Turned by 30 degrees: sides (3464, 2000) and (-1000, 1732), rounded.
    {"turned rectangle",
     [] { return std::vector<ElementRecord>{Rectangle(2000, 3000, 4000, 2000, kPi / 6, 2 * kPi / 3)}; },
     "1 2000,3000 -> 5464,5000 #N\n"
     "1 5464,5000 -> 4464,6732 #N\n"
     "1 4464,6732 -> 1000,4732 #N\n"
     "1 1000,4732 -> 2000,3000 #N\n"},
    {"polyline", [] { return RunRecords(kElPolygon, {{1000, 1000}, {4000, 1000}, {2500, 4000}, {1000, 1000}}); },
     "1 1000,1000 -> 4000,1000 #N\n"
     "1 4000,1000 -> 2500,4000 #N\n"
     "1 2500,4000 -> 1000,1000 #N\n"},
    {"freehand", [] { return RunRecords(kElFreehand, {{1000, 1000}, {1500, 1200}, {1000, 1000}}); },
     "1 1000,1000 -> 1500,1200 #N\n"
     "1 1500,1200 -> 1000,1000 #N\n"},
    // Straight sides of length 5000 - 2000 and the round ends about their
    // middles.
    {"slot",
     [] {
       ElementRecord r = Records::Base(kElSlot);
       r.x1 = 2000, r.y1 = 2000, r.x2 = 5000, r.y2 = 2000, r.angle1 = 0, r.angle2 = kPi / 2;
       return std::vector<ElementRecord>{r};
     },
     "1 2000,2000 -> 5000,2000 #N\n"
     "23 5000,2000 -> 5000,4000 about 5000,3000 #N\n"
     "1 5000,4000 -> 2000,4000 #N\n"
     "23 2000,4000 -> 2000,2000 about 2000,3000 #N\n"},
    // A text in a contour gives no segment.
    {"text", [] {
       ElementRecord r = Records::Base(kElRichLabel);
       r.x1 = 2000, r.y1 = 2000, r.x2 = 3000, r.y2 = 500;
       return std::vector<ElementRecord>{r};
     },
     ""},
};

std::string WithContour(const char* segments, int32_t number) {
  std::string s = segments;
  for (size_t at = s.find("#N"); at != std::string::npos; at = s.find("#N", at))
    s.replace(at, 2, "#" + std::to_string(number));
  return s;
}

TEST_F(ContourKindsTest, EachKindGivesItsSegmentsAsOuterContourAndAsIsland) {
  int32_t id = 0;
  for (const KindRow& row : kRows) {
    SCOPED_TRACE(row.name);
    // Outside: the element's contour alone.
    {
      const int32_t first = Contour(row.records(), ++id, 0);
      std::vector<PathSegmentRecord> list(101);
      int32_t capacity = 100, last = -1;
      int16_t error = 0;
      CollectKonturSegments(first, 0, list, capacity, last, 0, error);
      EXPECT_EQ(error, 0);
      EXPECT_EQ(Dump(list, last), WithContour(row.segments, 0)) << "outer contour";
    }
    // Inside: the same element as island 1 of a square, collected after it.
    const int32_t squareId = ++id;
    const int32_t outer = Contour(Square(), squareId, 0);
    const int32_t island = Contour(row.records(), ++id, squareId);
    std::vector<PathSegmentRecord> list(101);
    int32_t capacity = 100, last = -1;
    int16_t error = 0;
    CollectKonturSegments(outer, 0, list, capacity, last, 0, error);
    ASSERT_EQ(last, 3);
    CollectKonturSegments(island, 1, list, capacity, last, 0, error);
    EXPECT_EQ(error, 0);
    std::vector<PathSegmentRecord> islandOnly(list.begin() + 4, list.end());
    EXPECT_EQ(Dump(islandOnly, last - 4), WithContour(row.segments, 1)) << "island";
    // Every element the collection took is marked, the text is not.
    int16_t err = 0;
    const ElementRecord* r = SeekElement(island, err);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->state, std::string(row.segments).empty() ? 0 : 255);
  }
}

// The ellipse becomes 72 straight segments, five degrees apart, from the end
// of its first semi-axis round and closed there again.
TEST_F(ContourKindsTest, AnEllipseIsSeventyTwoClosedChords) {
  ElementRecord e = Base(kElEllipse);
  e.x1 = 8000, e.y1 = 7000, e.x2 = 5000, e.y2 = 5000;  // semi-axes 3000 and 2000
  const int32_t first = Contour({e}, 1, 0);
  std::vector<PathSegmentRecord> list(101);
  int32_t capacity = 100, last = -1;
  int16_t error = 0;
  CollectKonturSegments(first, 0, list, capacity, last, 0, error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(last, 71);
  EXPECT_EQ(list[0].startX, 8000);
  EXPECT_EQ(list[0].startY, 5000);
  for (int32_t i = 0; i <= last; ++i) {
    EXPECT_EQ(list[static_cast<size_t>(i)].kind, kSegLine);
    const PathSegmentRecord& next = list[static_cast<size_t>((i + 1) % 72)];
    EXPECT_EQ(list[static_cast<size_t>(i)].endX, next.startX) << i;
    EXPECT_EQ(list[static_cast<size_t>(i)].endY, next.startY) << i;
  }
  // At 90, 180 and 270 degrees the ends of the semi-axes.
  EXPECT_EQ(list[17].endX, 5000);
  EXPECT_EQ(list[17].endY, 7000);
  EXPECT_EQ(list[35].endX, 2000);
  EXPECT_EQ(list[35].endY, 5000);
  EXPECT_EQ(list[53].endX, 5000);
  EXPECT_EQ(list[53].endY, 3000);
}

// In lathe mode the second coordinates come from the linker's fields.
TEST_F(ContourKindsTest, ThePlaneFlagTakesTheSecondCoordinatesOfTheLathe) {
  ElementRecord r = Rectangle(2000, 3000, 4000, 9999, 0, kPi / 2);
  r.linkY1 = -3000;
  r.linkY2 = 2000;  // the width, as the lathe's second coordinate
  ElementRecord line = LineRecord(0, 1, 100, 2);
  line.linkY1 = -1;
  line.linkY2 = -2;
  const int32_t first = Contour({r, line}, 1, 0);
  std::vector<PathSegmentRecord> list(101);
  int32_t capacity = 100, last = -1;
  int16_t error = 0;
  CollectKonturSegments(first, 0, list, capacity, last, -1, error);
  EXPECT_EQ(Dump(list, last),
            "1 2000,-3000 -> 6000,-3000 #0\n"
            "1 6000,-3000 -> 6000,-1000 #0\n"
            "1 6000,-1000 -> 2000,-1000 #0\n"
            "1 2000,-1000 -> 2000,-3000 #0\n"
            "1 0,-1 -> 100,-2 #0\n");
}

// A curve run gives the straight chords through the points of its own curve:
// the interpolation's for a run whose last record is an interpolation curve,
// the approximation's otherwise, each point that differs from the one before
// one segment.
// Curve builders that tell their curves apart: each gives the control
// polygon with its own mark on every inner point, so the chords show which
// routine the collection asked.
class MarkedCurves final : public CurveBuilder {
 public:
  void ComputeInterpolationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    Marked(points, out, count, 7);
  }
  void ComputeApproximationCurve(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out,
                                 int16_t& count) override {
    Marked(points, out, count, -7);
  }

 private:
  static void Marked(const std::vector<CurvePoint>& points, std::vector<CurvePoint>& out, int16_t& count,
                     int32_t mark) {
    count = static_cast<int16_t>(points.size() - 1);
    for (size_t k = 0; k < points.size() && k < out.size(); ++k) {
      out[k] = points[k];
      if (k > 0 && k + 1 < points.size()) out[k].y += mark;
    }
  }
};

TEST_F(ContourKindsTest, ACurveRunGivesTheChordsOfItsOwnCurve) {
  MarkedCurves marked;
  ScopedPort<CurveBuilder> curves{CurveBuilderPort(), &marked};
  const std::vector<std::pair<int32_t, int32_t>> pts = {{1000, 1000}, {3000, 2500}, {5000, 1000}, {7000, 3000}};
  std::vector<CurvePoint> control;
  for (const auto& [x, y] : pts) control.push_back({x, y});
  int32_t id = 0;
  for (const int16_t type : {int16_t{kElCurveInterpolation}, int16_t{kElCurveApproximation}}) {
    SCOPED_TRACE(type);
    const int16_t n = CountCurvePoints(control);
    ASSERT_GT(n, 0);
    std::vector<CurvePoint> curve(static_cast<size_t>(2 * n + 1));
    int16_t count = static_cast<int16_t>(2 * n);
    if (type == kElCurveInterpolation)
      Curves().ComputeInterpolationCurve(control, curve, count);
    else
      Curves().ComputeApproximationCurve(control, curve, count);
    std::string expected;
    CurvePoint from = curve[0];
    for (int32_t k = 1; k <= count; ++k) {
      const CurvePoint& to = curve[static_cast<size_t>(k)];
      if (to.x == from.x && to.y == from.y) continue;
      expected += "1 " + std::to_string(from.x) + "," + std::to_string(from.y) + " -> " + std::to_string(to.x) +
                  "," + std::to_string(to.y) + " #0\n";
      from = to;
    }
    ASSERT_FALSE(expected.empty());
    const int32_t first = Contour(RunRecords(type, pts), ++id, 0);
    std::vector<PathSegmentRecord> list(101);
    int32_t capacity = 100, last = -1;
    int16_t error = 0;
    CollectKonturSegments(first, 0, list, capacity, last, 0, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(Dump(list, last), expected);
  }
}

}  // namespace
