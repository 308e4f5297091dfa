// The dimension and information-text painter and its shared routines.
#include <gtest/gtest.h>

#include "core/techno_state.h"
#include "core/text/strings.h"
#include "drawing/display/painters/clipboard_picture.h"
#include "drawing/display/painters/dimension_painter.h"
#include "drawing_fixture.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

// The number of decimals is a global that the plain value test also changes, so it is set anew for
// each test that paints a dimension.
class DimensionPainterTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Frame(1000, 1000, 0, 0, 0.01f);
    gDimensionDecimals = 2;
  }
  std::vector<RecordedCall> Texts() const {
    auto t = frame.log.Named("cTextOut");
    for (const auto& c : frame.log.Named("cTextOutFix")) t.push_back(c);
    return t;
  }
};

// Values are in hundredths. A positive setting drops trailing zeros, a negative one keeps them:
// 1200 with -2 gives "12.00", while 1250 with 2 gives "12.5". Digits beyond the setting are
// rounded, so 1250 without decimals gives "13" and 1249 gives "12".
TEST(DimensionValueTest, FormatByTheDecimalsSetting) {
  struct Case {
    int16_t decimals;
    int32_t value;
    const char* text;
  };
  const Case cases[] = {
      {2, 5, "0.05"},    {2, -50, "-.5"},   {2, 100000, "1000"}, {2, 1250, "12.5"}, {2, 1234, "12.34"},
      {-2, 1250, "12.50"}, {-2, 1200, "12.00"}, {-1, 1250, "12.5"}, {-1, 1200, "12.0"}, {0, 1250, "13"},
      {0, 1249, "12"},   {1, 1234, "12.3"}, {1, 1236, "12.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.decimals) + " " + std::to_string(c.value));
    gDimensionDecimals = c.decimals;
    EXPECT_EQ(FormatDimensionValue(c.value), c.text);
  }
}

TEST(DimensionGeometryTest, PerpendicularSectorsAndFeet) {
  const float deg = 3.14159265f / 180;
  struct Angles {
    float a, b;
    int32_t expected;
  };
  // The result is 1 when the second angle lies about 90 degrees ahead of the first, with 30
  // degrees off still accepted and 40 not. The difference wraps at the full circle: from 271 to 1
  // degree is 90 degrees.
  for (const Angles& c : {Angles{0, 90 * deg, 1}, Angles{0, 270 * deg, -1}, Angles{271 * deg, 1 * deg, 1},
                          Angles{0, 120 * deg, 1}, Angles{0, 130 * deg, -1}}) {
    SCOPED_TRACE(c.b);
    EXPECT_EQ(IsAngleNearPerpendicular(c.a, c.b), c.expected);
  }
  struct Foot {
    int32_t ax, ay, bx, by, px, py, x, y;
  };
  // Each case gives a line through a and b, a point p and the foot of the perpendicular from p.
  // With a equal to b there is no direction, and the outputs must keep the values they came in
  // with, hence the odd start values -7 and -9.
  for (const Foot& f : {Foot{0, 0, 100, 0, 37, 50, 37, 0}, Foot{0, 0, 0, 100, 37, 50, 0, 50},
                        Foot{0, 0, 100, 100, 100, 0, 50, 50}, Foot{5, 5, 5, 5, 37, 50, -7, -9}}) {
    int32_t x = -7, y = -9;
    IntersectLines(x, y, f.ax, f.ay, f.bx, f.by, f.px, f.py);
    EXPECT_EQ(x, f.x);
    EXPECT_EQ(y, f.y);
  }
}

TEST_F(DimensionPainterTest, HorizontalFitsOnlyWhenLongerThanTextPlusClearance) {
  // A value text of "10" at height 100 measures 120 in the recorder: t = 720.
  for (const int32_t length : {720, 721}) {
    SCOPED_TRACE(length);
    ElementRecord r = Element(kElDimHorizontal, 1000 + length, 3000, 1000, 2000);
    r.measure = 1000;
    r.value104 = 100;
    frame.log.Clear();
    Paint(Append(r));
    const auto arrows = frame.log.Named("DrawArrow");
    ASSERT_EQ(arrows.size(), 2u);
    const bool inside = length == 721;
    // Inside, the arrow has direction 0; when the text does not fit, the arrow is turned by 180
    // degrees, written in hundredths as 18000.
    EXPECT_EQ(arrows[0].ToString(), std::string("DrawArrow(1000, 3000, 250, 750, ") + (inside ? "0" : "18000") + ", 255)");
    const auto text = frame.log.Named("cTextOut");
    ASSERT_EQ(text.size(), 1u);
    // At 721 the text is centred: (1000 + 1721 - 120) / 2 = 1300. At 720 it stands 300 beyond the
    // right end, at 2020.
    EXPECT_EQ(text[0].Int(0), inside ? (1000 + 1000 + length - 120) / 2 : 1000 + length + 300);
    // Extension lines from 2 mm above the base to 2 mm above the line.
    const auto lines = frame.log.Named("WinLongLineVE");
    EXPECT_EQ(lines[1].ToString(), "WinLongLineVE(1000, 2200, 1000, 3200, 255, -1, 1)");
  }
}

TEST_F(DimensionPainterTest, RadiusAtTheUpperLeftReadsTowardsTheCentre) {
  ElementRecord r = Element(kElDimRadius, 5000, 5000, 5000, 0);
  r.angle1 = 135 * 3.14159265f / 180;
  r.measure = 5000;
  r.value104 = 200;
  Paint(Append(r));
  const auto text = frame.log.Named("cTextOut");
  ASSERT_EQ(text.size(), 1u);
  // Text angles are in tenths of a degree: the radius points to 135 degrees, and the text is
  // turned by 180 to 315, so it does not stand upside down.
  EXPECT_EQ(text[0].Int(3), 3150);
  EXPECT_EQ(text[0].Text(4), "R50");
}

// The label is the number, a slash and the layer, but layer 1 is left out: 12 on layer 3 reads
// "12/3", on layer 1 just "12". An index of 0 or beyond the table gives "?" instead of a table
// entry, and the leader is painted all the same.
TEST_F(DimensionPainterTest, TechnologyLabelsAndMissingEntries) {
  gTechnoTable[1].number = 12;
  gTechnoTable[1].layer = 3;
  gTechnoTable[2].number = 12;
  gTechnoTable[2].layer = 1;
  gTechnoCount = 3;
  gAddTechnoTable[1].technoNumber = 4;
  gAddTechnoCount = 2;
  struct Case {
    int16_t type;
    int32_t index;
    const char* label;
  };
  for (const Case& c : {Case{kElTechnology, 1, "12/3"}, Case{kElTechnology, 2, "12"}, Case{kElTechnology, 9, "?"},
                        Case{kElAddTechnology, 1, "S4"}, Case{kElAddTechnology, 0, "?"}}) {
    SCOPED_TRACE(c.label);
    ElementRecord r = Element(c.type, 100, 100, 900, 900);
    r.refIndex = c.index;
    r.value104 = 300;
    frame.log.Clear();
    Paint(Append(r));
    EXPECT_EQ(frame.log.Named("WinLongLineVE").size(), 1u) << "the leader is always painted";
    const auto t = frame.log.Named("cTextOutFix");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Text(4), c.label);
    EXPECT_EQ(t[0].Int(0), 900);
  }
}

// The records carry no text of their own; the painter takes it from the globals at the moment of
// painting, so a repaint shows their current values.
TEST_F(DimensionPainterTest, InformationTextsAndTheDateOfTheRepaint) {
  gInfoOperator = "Meier";
  gCurrentFileName = "teil.cad";
  // The texts of the operator window: created by and on, changed by and on;
  // and the date of the last print.
  gInfoCreatedDate = "01.02.2026";
  gInfoChangeOperator = "Schulz";
  gInfoChangedDate = "03.04.2026";
  gInfoPrintDate = "05.06.2026";
  struct Case {
    int16_t type;
    std::string text;
  };
  for (const Case& c : {Case{kElInfoOperator, "Meier"}, Case{kElInfoFileName, "teil.cad"},
                        Case{kElInfoCreated, "01.02.2026"}, Case{kElInfoChangeOperator, "Schulz"},
                        Case{kElInfoChanged, "03.04.2026"}, Case{kElInfoPrinted, "05.06.2026"},
                        Case{kElInfoToday, TodayShortDate()}}) {
    frame.log.Clear();
    ElementRecord r = Element(c.type, 500, 500, 0, 0);
    r.value104 = 250;
    Paint(Append(r));
    const auto t = frame.log.Named("cTextOut");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Text(4), c.text) << c.type;
    EXPECT_EQ(frame.log.Named("SetPixel").size(), 9u) << "its point marker";
  }
}

// Two equal points give no direction to align to, so neither lines nor arrows nor text may appear.
TEST_F(DimensionPainterTest, AlignedWithCoincidingPointsPaintsItsMarkerOnly) {
  ElementRecord r = Element(kElDimAligned, 3000, 3000, 3000, 3000);
  r.angle1 = 4000;
  r.angle2 = 5000;
  r.measure = 100;
  Paint(Append(r));
  EXPECT_TRUE(frame.log.WithoutPixels().empty()) << frame.log.Dump();
  EXPECT_EQ(frame.log.Named("SetPixel").size(), 9u);
}

TEST_F(DimensionPainterTest, AlignedStoredEitherWayPaintsTheSame) {
  ElementRecord ab = Element(kElDimAligned, 1000, 1000, 5000, 4000);
  ab.angle1 = 1000;
  ab.angle2 = 3000;
  ab.measure = 5000;
  ab.value104 = 100;
  ElementRecord ba = ab;
  std::swap(ba.x1, ba.x2);
  std::swap(ba.y1, ba.y2);
  Paint(Append(ab));
  // Calls() leaves out the pixels, and with them the marker, so the two strings can be compared
  // directly.
  const std::string first = Calls();
  frame.log.Clear();
  // The marker stands at the first point, which differs: compare the rest.
  Paint(Append(ba));
  EXPECT_EQ(Calls(), first);
  const auto text = frame.log.Named("cTextOut");
  ASSERT_EQ(text.size(), 1u);
  // From (1000, 1000) to (5000, 4000) the slope is 3 to 4, or 36.9 degrees, which is 369 in
  // tenths.
  EXPECT_EQ(text[0].Int(3), 369) << "reads left to right along A-B";
}

TEST_F(DimensionPainterTest, ClipboardTwinLeavesOutThePointMarkerAndOtherTypesPaintNothing) {
  ElementRecord r = Element(kElDimVertical, 1000, 1000, 3000, 5000);
  r.measure = 4000;
  int16_t slot = 0, block = 0, full = 0;
  // The clipboard painter takes the slot, not the index that Append returns, so the record is
  // sought first.
  SeekElementRecord(Append(r), slot, block, -1, full);
  int32_t colour = kRed;
  DrawDimensionElementClipboard(slot, colour);
  EXPECT_TRUE(frame.log.Named("SetPixel").empty());
  EXPECT_FALSE(frame.log.Named("DrawArrow").empty());
  frame.log.Clear();
  // An unusual colour shows that a record of another type is turned away before the frame's
  // drawing colour is touched.
  frame.foreColor = 0x123456;
  DrawDimensionRecord(Element(kElLine, 0, 0, 10, 10), kRed, true);
  EXPECT_TRUE(frame.log.calls.empty());
  EXPECT_EQ(frame.foreColor, 0x123456);
}

}  // namespace
