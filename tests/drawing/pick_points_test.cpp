// The element hit test of pick kinds 13 to 20 (corner search included), the
// construction points of dimensions and the description of a found element.
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/pointer/dimension_points.h"
#include "drawing/pointer/hit_test.h"
#include "drawing/pointer/hover_status.h"
#include "pick_fixture.h"

namespace {

class HitTest : public PickTest {
 protected:
  // The kind travels through gPickKind while resume is read and written back, so a caller sets
  // resume to 0 for a search from the start and keeps it to go on after the last candidate. found
  // comes back as -1 for a hit and 0 for none.
  int32_t Hit(int32_t x, int32_t y, int16_t kind, int32_t& resume, int32_t& hx, int32_t& hy, int16_t& found) {
    gPickKind = kind;
    gPickFlags = 1;
    return HitTestElementAtPoint(x, y, resume, hx, hy, found);
  }
};

TEST_F(HitTest, ACornerNeedsTwoLinesOnOneLayerMeetingUnderThePointer) {
  const int32_t a = Append(Element(kElLine, 100, 100, 500, 500));
  ElementRecord other = Element(kElLine, 500, 500, 900, 100);
  other.layer = 2;
  Append(other);
  int32_t resume = 0, hx = 0, hy = 0;
  int16_t found = 0;
  // The pointer is 2 off (500, 500) in both axes, well inside the tolerance of 5, and both lines
  // end there. Only the differing layer keeps them from forming a corner.
  EXPECT_EQ(Hit(502, 498, 18, resume, hx, hy, found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(gPickedCornerFirst, 0);
  EXPECT_EQ(gPickedCornerSecond, 0);
  EXPECT_EQ(resume, a);  // the next call starts after the first line
  const int32_t c = Append(Element(kElLine, 500, 500, 500, 900));
  // Without this reset the search would go on after line a and could not pair it with the new
  // line.
  resume = 0;
  // The pair is a and c although the line on layer 2 stands between them in the store and ends at
  // the same point. The return value is the second line of the pair.
  EXPECT_EQ(Hit(502, 498, 18, resume, hx, hy, found), c);
  EXPECT_EQ(found, -1);
  EXPECT_EQ(gPickedCornerFirst, a);
  EXPECT_EQ(gPickedCornerSecond, c);
  EXPECT_EQ(hx, 500);
  EXPECT_EQ(hy, 500);
}

TEST_F(HitTest, AnArcIsFoundAtItsStartBeforeItsCentreAndAtItsComputedEnd) {
  // Start (300, 100) about the centre (302, 102)... a tiny arc, its centre
  // within the tolerance of its start, and a larger one for the end point.
  ElementRecord tiny = Element(kElArc, 300, 100, 302, 102);
  // With end angle 0 and a radius of about 2.8 the computed end lies near (305, 102), so start,
  // centre and end are all within 5 of the pointer at (301, 101). The expected (300, 100)
  // therefore fixes the order of the tests.
  tiny.angle2 = 0;
  const int32_t t = Append(tiny);
  ElementRecord arc = Element(kElArc, 700, 500, 500, 500);  // radius 200
  arc.angle2 = 1.570796f;                                   // ends at (500, 700)
  const int32_t a = Append(arc);
  struct Case {
    int32_t x, y, element, hx, hy;
  } cases[] = {{301, 101, t, 300, 100}, {501, 699, a, 500, 700}, {500, 500, a, 500, 500}};
  for (const Case& c : cases) {
    // The search writes all four results back, so each case needs its own set; a resume left over
    // from one case would start the next one further on in the store.
    int32_t resume = 0, hx = 0, hy = 0;
    int16_t found = 0;
    EXPECT_EQ(Hit(c.x, c.y, 14, resume, hx, hy, found), c.element) << c.x << "," << c.y;
    EXPECT_EQ(hx, c.hx);
    EXPECT_EQ(hy, c.hy);
  }
}

TEST_F(HitTest, KindsFilterByContourIslandLayerLockAndType) {
  ElementRecord free = Element(kElLine, 100, 100, 200, 100);
  const int32_t f = Append(free);
  // The copies change only x1, so all the lines share the end (200, 100) and each case probes a
  // start that one line alone has. The island runs from 500 to 200 and so crosses x 300, yet kind
  // 17 finds nothing there: points count, not the body of the line.
  ElementRecord outer = free;
  outer.x1 = 300;
  outer.contourId = 4;
  const int32_t o = Append(outer);
  ElementRecord island = free;
  island.x1 = 500;
  island.contourId = 5;
  island.islandOf = 4;
  const int32_t i = Append(island);
  ElementRecord locked = free;
  locked.x1 = 700;
  locked.layer = 3;
  Append(locked);
  gLayerFlags[3] = 1;  // visible, not selectable
  // Kind 14 takes the line without a contour, 15 the contour and its island, 16 the contour alone
  // and 17 the island alone. The line at 700 has no contour either, so only its layer keeps kind
  // 14 from finding it.
  struct Case {
    int16_t kind;
    int32_t x, element;
  } cases[] = {
      {14, 100, f}, {14, 300, 0}, {15, 300, o}, {15, 500, i}, {16, 300, o}, {16, 500, 0},
      {17, 500, i}, {17, 300, 0}, {14, 700, 0}, {19, 100, 0}, {12, 100, 0},
  };
  for (const Case& c : cases) {
    int32_t resume = 0, hx = 0, hy = 0;
    int16_t found = 0;
    EXPECT_EQ(Hit(c.x, 100, c.kind, resume, hx, hy, found), c.element) << "kind " << c.kind << " x " << c.x;
  }
}

TEST(DimensionPoints, AnObliqueDimensionGivesTheSamePointsEitherWayRound) {
  ElementRecord d;
  d.type = kElDimAligned;
  d.x1 = 100;
  d.y1 = 100;
  d.x2 = 500;
  d.y2 = 400;
  d.angle1 = 160;  // position point (160, 520), off the line
  d.angle2 = 520;
  ElementRecord back = d;
  // Only the ends change places; angle1 and angle2 hold the position point and stay. Equal results
  // index by index then show that the order of the points does not depend on which end was stored
  // first.
  std::swap(back.x1, back.x2);
  std::swap(back.y1, back.y2);
  std::array<PickPoint, 4> p{}, q{};
  ASSERT_EQ(DimensionConstructionPoints(d, p), 4);
  ASSERT_EQ(DimensionConstructionPoints(back, q), 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(p[static_cast<size_t>(k)].x, q[static_cast<size_t>(k)].x);
    EXPECT_EQ(p[static_cast<size_t>(k)].y, q[static_cast<size_t>(k)].y);
  }
  // The ends, and the dimension line through the position point parallel to
  // them: the foot of (160, 520) lies at (340, 280), so the line is moved by
  // (-180, 240).
  EXPECT_EQ(p[1].x, 100);
  EXPECT_EQ(p[1].y, 100);
  EXPECT_EQ(p[3].x, 500);
  EXPECT_EQ(p[3].y, 400);
  // (100, 100) and (500, 400) moved by (-180, 240) give (-80, 340) and (320, 640). The moved
  // points go through floating point, hence the margin of 1, while the ends are exact.
  EXPECT_NEAR(p[0].x, -80, 1);
  EXPECT_NEAR(p[0].y, 340, 1);
  EXPECT_NEAR(p[2].x, 320, 1);
  EXPECT_NEAR(p[2].y, 640, 1);
  // On the line itself the offset is 0 and the first end is found first.
  d.angle1 = 300;
  d.angle2 = 250;
  ASSERT_EQ(DimensionConstructionPoints(d, p), 4);
  EXPECT_EQ(p[0].x, 100);
  EXPECT_EQ(p[0].y, 100);
}

TEST(DimensionPoints, HorizontalAndVerticalLetOneAxisChooseThePair) {
  ElementRecord h;
  h.type = kElDimHorizontal;
  h.x1 = 100;
  h.y1 = 100;
  h.x2 = 103;  // both ends within the tolerance in x
  h.y2 = 400;
  // A result of -1 is a hit and 0 a miss. In the first case x 104 is 4 from P1 and 1 from P2, yet
  // P1.x is taken because it is tested first; y 399 then matches only P2.y.
  struct Case {
    int16_t type;
    int32_t px, py;
    int16_t result;
    int32_t sx, sy;
  } cases[] = {
      {kElDimHorizontal, 104, 399, -1, 100, 400},  // (P1.x, P2.y), though P2.x is nearer
      {kElDimHorizontal, 104, 100, -1, 100, 100},
      {kElDimHorizontal, 300, 100, 0, 7, 7},
      {kElDimVertical, 101, 399, -1, 100, 400},     // y decides: (P1.x, P2.y)
      {kElDimVertical, 102, 101, -1, 100, 100},
      {kElLine, 100, 100, 0, 7, 7},
  };
  for (const Case& c : cases) {
    h.type = c.type;
    // 7 is no coordinate of the dimension, so finding it unchanged after a miss shows that the
    // outputs are left alone.
    int32_t sx = 7, sy = 7;
    EXPECT_EQ(HitTestDimensionPoints(c.px, c.py, 5, sx, sy, h), c.result) << c.type << " " << c.px << "," << c.py;
    EXPECT_EQ(sx, c.sx);
    EXPECT_EQ(sy, c.sy);
  }
}

TEST(DimensionPoints, AngleAndRadiusPointsLieOnTheirLegs) {
  ElementRecord a;
  a.type = kElDimAngle;
  a.x1 = 300;  // first leg from the vertex (100, 100)
  a.y1 = 100;
  a.x2 = 100;
  a.y2 = 100;
  // The first leg is 200 long, so a quarter turn about (100, 100) puts the second point at (100,
  // 300).
  a.angle2 = 1.570796f;
  int32_t sx = 0, sy = 0;
  EXPECT_EQ(HitTestDimensionPoints(101, 299, 5, sx, sy, a), -1);
  EXPECT_EQ(sx, 100);
  EXPECT_EQ(sy, 300);
  ElementRecord r;
  r.type = kElDimRadius;
  r.x1 = 500;
  r.y1 = 500;
  r.x2 = 100;  // the radius
  // Half a turn from the centre (500, 500) with radius 100 gives (400, 500).
  r.angle1 = 3.141593f;
  EXPECT_EQ(HitTestDimensionPoints(402, 501, 5, sx, sy, r), -1);
  EXPECT_EQ(sx, 400);
  EXPECT_EQ(sy, 500);
}

class HoverStatusTest : public PickTest {};

TEST_F(HoverStatusTest, DescriptionsNameTypeMembershipsAndLayer) {
  // The edits are plain function pointers, so the lambdas passed here cannot capture anything.
  auto with = [](int16_t type, int16_t layer, void (*edit)(ElementRecord&)) {
    ElementRecord r;
    r.type = type;
    r.layer = layer;
    if (edit != nullptr) edit(r);
    return DescribeHoverElement(r);
  };
  // Thread measures are in 1/100 mm: x2 1250 and size 150 read 12.5 x 1.5. A set value108 of 6
  // gives M6 in place of the measures. With both at 50 the first reads .5 and the second 0.5, so
  // the two numbers are formatted differently.
  struct Case {
    std::string text, expected;
  } cases[] = {
      {with(kElLine, 1, nullptr), "Gerade  (Layer 1)"},
      {with(kElLine, 3, [](ElementRecord& r) { r.contourId = 2; }), "Kontur Gerade  (Layer 3)"},
      {with(kElLine, 3, [](ElementRecord& r) { r.contourId = 2, r.islandOf = 1, r.groupSeq = 4; }),
       "Kontur Insel Symbol : Gerade  (Layer 3)"},
      {with(kElThread, 2, [](ElementRecord& r) { r.x2 = 1250, r.size = 150; }),
       "Innengewinde RH [12.5 x 1.5]  (Layer 2)"},
      {with(kElThread, 2, [](ElementRecord& r) { r.x2 = 600, r.value108 = 6; }), "Innengewinde RH [M6]  (Layer 2)"},
      {with(kElThread, 2, [](ElementRecord& r) { r.x2 = 50, r.size = 50; }), "Innengewinde RH [.5 x 0.5]  (Layer 2)"},
      {with(kElThread, 2, [](ElementRecord& r) { r.value104 = 3, r.value108 = 19; }), "Aussengewinde LH  (Layer 2)"},
      {with(kElSection, 9, [](ElementRecord& r) { r.section = 15; }), "Schnitt 5  (Layer 9)"},
      {with(kElSection, 9, [](ElementRecord& r) { r.section = 10005; }), "Schnitt Z5  (Layer 9)"},
      {with(kElSection, 9, [](ElementRecord& r) { r.section = 10000; }), "Unbekannt  (Layer 9)"},
      {with(kElSection, 9, [](ElementRecord& r) { r.section = 1; }), "Schnitt A  (Layer 9)"},
      {with(kEl3DPolygon, 1, nullptr), "3D-Polygon  (Layer 1)"},
      {with(kEl3DInterpolation, 1, nullptr), "3D-Interpolation  (Layer 1)"},
      {with(kElType33, 1, nullptr), "Unbekannt  (Layer 1)"},
      {with(60, 1, nullptr), "Unbekannt  (Layer 1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(PlainSingleText, SevenDigitsNoTrailingZerosNoLeadingZero) {
  EXPECT_EQ(PlainSingleText(0.5f), ".5");
  EXPECT_EQ(PlainSingleText(-0.25f), "-.25");
  EXPECT_EQ(PlainSingleText(12.5f), "12.5");
  EXPECT_EQ(PlainSingleText(6.0f), "6");
  // These are exactly seven digits; more would show the rounding error of the float.
  EXPECT_EQ(PlainSingleText(1234.567f), "1234.567");
  EXPECT_EQ(PlainSingleText(0.0f), "0");
}

}  // namespace
