// The extent the redraw culls by holds everything the painters of the zone,
// symbol and groove types draw.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/display/element_extent.h"
#include "drawing_fixture.h"

namespace {

// Paints one element at a time and checks that what was drawn stays inside the box RecordExtent
// gives for the same record. Reach turns the recorded calls into points, and the test holds each
// point against the four edges of the box, a point on an edge being allowed. The record is
// measured before it is painted, so both sides start from the same values.
class PainterExtentTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Frame(1000, 1000, -50000, -50000, 0.01f);
  }
  // Every point the log's strokes reach.
  std::vector<std::pair<double, double>> Reach() const {
    std::vector<std::pair<double, double>> p;
    for (const RecordedCall& c : frame.log.calls) {
      if (c.name == "WinLongLineVE") {
        p.emplace_back(c.Int(0), c.Int(1));
        p.emplace_back(c.Int(2), c.Int(3));
      } else if (c.name == "WinLongCircleVE" || c.name == "WinLongArcVE") {
        // An arc is taken as its whole circle and counted by two opposite corners of the square
        // around it, so the box must hold the full circle even where the arc is short.
        const double r = static_cast<double>(c.Int(2));
        p.emplace_back(c.Int(0) - r, c.Int(1) - r);
        p.emplace_back(c.Int(0) + r, c.Int(1) + r);
      } else if (c.name == "WinLongRectVE") {
        const double x = c.Int(0), y = c.Int(1), a = c.Int(2), b = c.Int(3);
        const double da = c.Float(4), db = c.Float(5);
        // Each side has its own length and direction. With 4000 at angle 0 and 2000 at 1.570796,
        // the corners lie at (0, 0), (4000, 0), (0, 2000) and (4000, 2000) from the start point.
        const double ax = a * std::cos(da), ay = a * std::sin(da), bx = b * std::cos(db), by = b * std::sin(db);
        for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {ax, ay}, {bx, by}, {ax + bx, ay + by}})
          p.emplace_back(x + dx, y + dy);
      }
    }
    return p;
  }
};

TEST_F(PainterExtentTest, ExtentHoldsThePainting) {
  struct Case {
    int16_t type;
    int32_t x1, y1, x2, y2;
    float a1, a2;
  };
  const Case cases[] = {
      {kElClamp, 1000, 2000, 0, 0, 0, 0},
      {kElReferencePoint, -3000, 500, 0, 0, 0, 0},
      {kElThread, 0, 0, 1001, 2400, 0, 0},
      {kElParting, 500, 500, 3000, 800, 0.7f, 2.27f},
      {kElZoneRectangle, 100, 100, 4000, -2000, 0.3f, 1.87f},
      {kElZoneStl, 100, 100, 4000, 2000, 0.0f, 1.570796f},
      {kElZoneCircle, 3000, 0, 0, 0, 0, 0},
      {kElZoneSection, -400, 300, 900, -1200, 0, 0},
      {kEl3DPolygon, 0, 0, 700, 700, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ElementRecord r = Element(c.type, c.x1, c.y1, c.x2, c.y2);
    r.angle1 = c.a1;
    r.angle2 = c.a2;
    r.runSeq = 1;
    r.value104 = 1;
    ExtentBox box;
    ASSERT_TRUE(RecordExtent(r, box));
    frame.log.Clear();
    Paint(Append(r));
    const auto reach = Reach();
    // Without any stroke the loop below would have nothing to compare and the case would pass
    // unseen.
    ASSERT_FALSE(reach.empty());
    for (const auto& [x, y] : reach) {
      EXPECT_GE(x, box.x0);
      EXPECT_LE(x, box.x1);
      EXPECT_GE(y, box.y0);
      EXPECT_LE(y, box.y1);
    }
  }
}

}  // namespace
