// The entity information pages: element records in, the window's texts out.
// One table of worked cases per family of fillers, the general frame, the
// notice, the frame layout, the run and side tables and the STL extremes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"
#include "drawing/info/entity_info.h"
#include "files/state.h"
#include "drawing_fixture.h"

namespace {

// Six decimals are enough, because the pages show angles with two.
constexpr float kHalfPi = 1.570796f;
constexpr float kPiF = 3.141593f;

// The display fixture's new element, the points left out at 0.
struct NewElements : DrawingTest {
  using DrawingTest::Element;
};
// DrawingTest::Element is protected. The using-declaration in NewElements makes it public, and
// because it is static it can be called without creating a fixture, so the helpers below can build
// records outside a test body.
ElementRecord Element(int16_t type, int32_t x1 = 0, int32_t y1 = 0, int32_t x2 = 0, int32_t y2 = 0) {
  return NewElements::Element(type, x1, y1, x2, y2);
}

using Expected = std::vector<std::pair<LabelRef, std::string>>;

// The last two members have defaults, so a row may end after its values. A titledFrame of -1 skips
// the caption check; frame 0 is a real frame, the thread's.
struct FillerCase {
  const char* name;
  ElementRecord record;
  Expected values;  // value label -> text
  int16_t titledFrame = -1;
  const char* frameTitle = "";
};

// The centre is the origin and the first point stays at (radius, 0) whatever the start angle. It
// therefore fixes the radius but need not lie where the arc starts; the page shows it as stored,
// "10.00 , 0.00" even for a start at 90 degrees.
ElementRecord Arc(int32_t radius, float start, float end) {
  ElementRecord r = Element(kElArc, radius, 0, 0, 0);
  r.angle1 = start;
  r.angle2 = end;
  return r;
}
// The size of 350 is the text height, shown as "3.50".
ElementRecord ArcText(int16_t type, int32_t radius, float start, float end) {
  ElementRecord r = Arc(radius, start, end);
  r.type = type;
  r.size = 350;
  return r;
}
// `u` is the direction of the length and `v` the direction across it. The start lies on a long
// side, half a width in from the frame's corner: for Slot(500, 0, 3000, 1000, 0, 90°) the corner
// is (0, 0), the first half circle's centre is (500, 500) and the second lies length - width =
// 2000 further on.
ElementRecord Slot(int32_t sx, int32_t sy, int32_t length, int32_t width, float u, float v) {
  ElementRecord r = Element(kElSlot, sx, sy, length, width);
  r.angle1 = u;
  r.angle2 = v;
  return r;
}
// Takes the record by value and returns the changed copy, so calls can be nested to set several
// fields inside a table row. It accepts int32_t fields only.
ElementRecord With(ElementRecord r, int32_t ElementRecord::*field, int32_t value) {
  r.*field = value;
  return r;
}
// Bit 1 of the flags stands for an external thread and bit 2 for a left-hand one, so 3 reads
// "Aussengewinde LH" and 0 "Innengewinde RH". `size` is a code and not a diameter: 8 reads "M5"
// and 18 "M42". Pitch, 80, and the diameters, 500 and 402, are lengths in hundredths of a
// millimetre.
ElementRecord Thread(int32_t flags, int32_t size) {
  ElementRecord r = Element(kElThread, 0, 0, 500, 402);
  r.size = 80;
  r.value104 = flags;
  r.value108 = size;
  return r;
}
// The second point holds the width and height of the text frame, not a corner: 4000 and 1000 are
// shown as "40.00" and "10.00".
ElementRecord TextFrame(int16_t type) {
  ElementRecord r = Element(type, 1250, -300, 4000, 1000);
  r.angle1 = kHalfPi;
  r.size = 500;
  return r;
}

// These name the value labels by row from 0, adding the index at which each label array's values
// begin: V3(0) is {3, 22} and V10(0) is {10, 20}. The array number is not always the frame number.
// The labels of array 8 used by arc texts stand in frame 6, and the thread's labels of array 10
// stand in frame 0; FrameOfLabel gives the frame.
LabelRef V3(int16_t n) { return {3, static_cast<int16_t>(22 + n)}; }
LabelRef V8(int16_t n) { return {8, static_cast<int16_t>(22 + n)}; }
LabelRef V10(int16_t n) { return {10, static_cast<int16_t>(20 + n)}; }
const LabelRef kV9{9, 22};

// Most tests follow one path: a record is appended to the real store, BuildInfoPage reads it back
// by its index, and the texts are looked up by label. The static helpers turn a missing row or
// frame into a marker text, so that a failed check names what was absent.
class EntityInfoTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ResetFilesState();
    ResetCommandState();
    // The STL zone's page reads its triangles from this store.
    OpenTriangleStore();
  }
  // Takes down this class's own state first and the base fixture last, the reverse of SetUp.
  void TearDown() override {
    ResetCommandState();
    ResetFilesState();
    DrawingTest::TearDown();
  }
  // Inside the class the inherited DrawingTest::Element hides the free function, and it has no
  // default arguments. This redeclaration brings the short form back for the test bodies.
  static ElementRecord Element(int16_t type, int32_t x1 = 0, int32_t y1 = 0, int32_t x2 = 0, int32_t y2 = 0) {
    return ::Element(type, x1, y1, x2, y2);
  }
  // Each call appends another element, so a test that loops over cases builds every page at a new
  // index with the earlier elements still in the store.
  InfoPage Page(const ElementRecord& r) { return BuildInfoPage(Append(r)); }
  // Seeking yields the slot that holds the element, and the record is returned as a copy, so a
  // later seek or page cannot change what a test has read.
  static ElementRecord Record(int32_t index) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(index, slot, block, -1, full);
    return gElementStore[slot];
  }
  // Returns a marker text instead of following a null row, so a missing label fails the comparison
  // and the test goes on.
  static std::string Value(const InfoPage& page, LabelRef label) {
    const InfoRow* row = page.Row(label);
    return row != nullptr ? row->value : "<no row>";
  }
  static std::string Unit(const InfoPage& page, LabelRef value) {
    const InfoRow* row = page.Row(value);
    return row != nullptr ? row->unit : "<no row>";
  }
  // "<hidden>" differs from an empty caption, so a frame the page leaves out is told apart from
  // one without a title.
  static std::string Caption(const InfoPage& page, int16_t frame) {
    const InfoFrame* f = page.Frame(frame);
    return f != nullptr ? f->caption : "<hidden>";
  }
  // ASSERT_EQ needs a void function and leaves only this helper, not the calling test. A full
  // store would therefore show up as a failure here and a count that did not grow.
  void AppendTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3) {
    int16_t slot = 0, block = 0, full = 0;
    // gTriangleCount is the next free index. Triangles count from 0, unlike elements, whose first
    // index is 1.
    SeekTriangleRecord(gTriangleCount, slot, block, -1, full);
    ASSERT_EQ(full, 0);
    TriangleRecord& t = gTriangleStore[slot];
    t = TriangleRecord{0, 0, 1, x1, y1, z1, x2, y2, z2, x3, y3, z3};
    // The record is written straight into the slot, so the block is marked as changed and the
    // count raised by hand.
    gTriangleStore.MarkCurrentBlockChanged();
    ++gTriangleCount;
  }
  static std::vector<std::string> Row(std::string a, std::string b, std::string c, std::string d) {
    return {a, b, c, d};
  }
};

// Stored lengths are hundredths of a millimetre and the pages show millimetres, so 1000 reads
// "10.00". Stored angles are radians, shown in degrees.
TEST_F(EntityInfoTest, FillersShowTheWorkedExamples) {
  // The line's offsets of 300 and 400 give length 500, "5.00", and atan(400 / 300) = 53.13
  // degrees. The arc from 90 degrees clockwise to 0 is a quarter, 10 * π / 2 = 15.71; swapped
  // angles give 47.12. The slot's perimeter is 2 * 20 + 10π = 71.42 and its area 20 * 10 + 25π =
  // 278.54. The ellipse with half-axes 20 and 10 has the perimeter π * (1.5 * 30 - √200) = 96.94.
  // Its angle is 0 only when it is wider than tall, so a round one shows 90. Four text lines of
  // 500 make "20.00".
  const FillerCase cases[] = {
      {"line", Element(kElLine, 1000, 2000, 1300, 2400),
       {{V3(0), "10.00 , 20.00"}, {V3(1), "13.00 , 24.00"}, {V3(2), "5.00"}, {V3(3), "53.13"}},
       3, "Information zur Gerade"},
      {"horizontal line", Element(kElLine, 0, 0, 10000, 0), {{V3(2), "100.00"}, {V3(3), "0.00"}}},
      {"horizontal line backwards", Element(kElLine, 10000, 0, 0, 0), {{V3(3), "0.00"}}},
      {"vertical line", Element(kElLine, 0, 0, 0, -500), {{V3(3), "90.00"}}},
      {"diagonal line", Element(kElLine, 0, 0, 1000, 1000), {{V3(2), "14.14"}, {V3(3), "45.00"}}},
      {"line of no length", Element(kElLine, 700, 700, 700, 700), {{V3(2), "0.00"}, {V3(3), "0.00"}}},
      {"circle", Element(kElCircle, 6000, 5000, 5000, 5000),
       {{V3(0), "50.00 , 50.00"}, {V3(1), "10.00"}, {V3(2), "62.83"}, {V3(3), "314.16"}},
       3, "Information zum Kreis"},
      {"circle through its centre", Element(kElCircle, 10, 10, 10, 10),
       {{V3(1), "0.00"}, {V3(2), "0.00"}, {V3(3), "0.00"}}},
      {"arc clockwise a quarter", Arc(1000, kHalfPi, 0),
       {{V8(0), "0.00 , 0.00"}, {V8(1), "10.00 , 0.00"}, {V8(2), "10.00 , 0.00"}, {V8(3), "10.00"},
        {V8(4), "15.71"}, {V8(5), "90.00"}},
       8, "Information zum Bogen"},
      {"arc three quarters", Arc(1000, 0, kHalfPi), {{V8(2), "0.00 , 10.00"}, {V8(4), "47.12"}, {V8(5), "270.00"}}},
      {"arc of equal angles", Arc(1000, 1.0f, 1.0f), {{V8(4), "0.00"}, {V8(5), "0.00"}}},
      {"point", Element(kElPoint, -500, 725), {{kV9, "-5.00 , 7.25"}}, 9, "Information zum Punkt"},
      {"label in a frame", TextFrame(kElRichLabel),
       {{kV9, "5.00"}, {V3(0), "12.50 , -3.00"}, {V3(1), "40.00"}, {V3(2), "10.00"}, {V3(3), "90.00"}},
       9, "Information zur Beschriftung"},
      {"engraving in a frame", TextFrame(kElRichEngraving), {{kV9, "5.00"}}, 9, "Information zum Gravurtext"},
      {"slot lying", Slot(500, 0, 3000, 1000, 0, kHalfPi),
       {{V3(0), "5.00 , 5.00"}, {V3(1), "25.00 , 5.00"}, {V3(2), "20.00"}, {V3(3), "10.00"}, {V10(0), "71.42"},
        {V10(1), "278.54"}, {V10(2), "0.00"}},
       10, "Information zum Langloch"},
      {"slot upright", Slot(1000, 500, 3000, 1000, kHalfPi, kPiF),
       {{V3(0), "5.00 , 5.00"}, {V3(1), "5.00 , 25.00"}, {V10(2), "90.00"}}},
      {"slot pointing down", Slot(0, 0, 3000, 1000, 3 * kHalfPi, 0), {{V10(2), "270.00"}}},
      {"slot of no width", Slot(0, 0, 3000, 0, 0, kHalfPi), {{V3(2), "30.00"}, {V3(3), "0.00"}, {V10(1), "0.00"}}},
      {"ellipse wide", Element(kElEllipse, 3000, 2000, 1000, 1000),
       {{V3(0), "10.00 , 10.00"}, {V3(1), "96.94"}, {V3(2), "628.32"}, {V3(3), "0.00"}},
       3, "Information zur Ellipse"},
      {"ellipse tall", Element(kElEllipse, 2000, 3000, 1000, 1000), {{V3(3), "90.00"}}},
      {"ellipse round", Element(kElEllipse, 2000, 2000, 1000, 1000), {{V3(3), "90.00"}}},
      {"ellipse of nothing", Element(kElEllipse, 5, 5, 5, 5), {{V3(1), "0.00"}, {V3(2), "0.00"}, {V3(3), "90.00"}}},
      {"horizontal dimension", With(Element(kElDimHorizontal), &ElementRecord::measure, 12345), {{kV9, "123.45"}},
       9, "Information zur Bemaßung"},
      {"dimension of nothing", Element(kElDimRadius), {{kV9, "0.00"}}},
      {"angle dimension", With(Element(kElDimAngle), &ElementRecord::measure, 4500), {{kV9, "45.00"}}},
      {"workpiece zero point", Element(kElWorkZeroPoint, 4000, 3000, 0, 0), {{kV9, "0.00 , 0.00"}},
       9, "Information zum Werkstück-Nullpunkt"},
      {"reference point", Element(kElReferencePoint, -1050, 2000, 77, 88), {{kV9, "-10.50 , 20.00"}},
       9, "Information zur Bezugspunkt"},
      {"unclamp position", Element(kElUnclampPosition, 100, 200), {{kV9, "1.00 , 2.00"}},
       9, "Information zur Ausspannposition"},
      {"fixture", Element(kElClamp, 300, 400), {{kV9, "3.00 , 4.00"}}, 9, "Information zur Werkstück-Befestigung"},
      {"stroke engraving", Element(kElStrokeEngraving, 0, 0, 350, 0), {{kV9, "3.50"}}, 9,
       "Information zum Gravurtext"},
      {"stroke label", Element(kElStrokeLabel, 0, 0, 1000, 0), {{kV9, "10.00"}}, 9, "Information zur Beschriftung"},
      {"multi-line label of four lines", With(With(Element(kElStrokeLabelMulti), &ElementRecord::size, 4),
                                              &ElementRecord::value104, 500),
       {{kV9, "20.00"}}},
      {"multi-line engraving of one line", With(With(Element(kElStrokeEngravingMulti), &ElementRecord::size, 1),
                                                &ElementRecord::value104, 500),
       {{kV9, "5.00"}}, 9, "Information zum Gravurtext"},
      {"stroke arc text a quarter", ArcText(kElStrokeOnArc, 1000, kHalfPi, 0),
       {{kV9, "3.50"}, {{8, 14}, "0.00 , 0.00"}, {{8, 15}, "10.00 , 0.00"}, {{8, 18}, "10.00 , 0.00"},
        {{8, 10}, "10.00"}, {{8, 19}, "15.71"}, {{8, 1}, "90.00"}},
       9, "Information zum Gravurtext pel/ ez am Bogen"},
      {"TrueType arc text three quarters", ArcText(kElTrueTypeOnArc, 1000, 0, kHalfPi),
       {{{8, 18}, "0.00 , 10.00"}, {{8, 19}, "47.12"}, {{8, 1}, "270.00"}}, 9, "Information zum Gravurtext am Bogen"},
      {"arc text of equal angles", ArcText(kElTrueTypeOnArc, 1000, 2.0f, 2.0f), {{{8, 19}, "0.00"}, {{8, 1}, "0.00"}},
       6, "Information zum Bogen"},
      {"left-hand external thread", Thread(3, 8),
       {{{10, 10}, "Aussengewinde LH"}, {{10, 5}, "M5"}, {{10, 6}, "0.80"}, {{10, 9}, "5.00"}, {{10, 12}, "4.02"}},
       0, "Information zum Gewinde"},
      {"right-hand internal thread of no size", Thread(0, 0), {{{10, 10}, "Innengewinde RH"}, {{10, 5}, "Kein"}}},
      {"thread of the largest size", Thread(1, 18), {{{10, 10}, "Aussengewinde RH"}, {{10, 5}, "M42"}}},
      {"thread codes out of range", Thread(4, 19), {{{10, 10}, "0"}, {{10, 5}, "0"}}},
      {"thread size below range", Thread(-1, -1), {{{10, 10}, "0"}, {{10, 5}, "0"}}},
  };
  for (const FillerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const InfoPage page = Page(c.record);
    // Only the listed labels are compared, so a row of the table can concentrate on the values
    // that its case changes.
    for (const auto& [label, text] : c.values)
      EXPECT_EQ(Value(page, label), text) << "Label" << label.array << "(" << label.index << ")";
    if (c.titledFrame >= 0) {
      EXPECT_EQ(Caption(page, c.titledFrame), c.frameTitle);
    }
  }
}

// The arc's filler keeps the end point it shows in the arc's record (x at
// offset 24, y at 40), whatever the fields held, and leaves the block and the
// drawing marked as they were.
TEST_F(EntityInfoTest, AnArcKeepsTheEndPointShownInItsRecord) {
  // With radius 1000 around the origin the end point follows from the end angle alone: 0 gives
  // (1000, 0), 90 degrees (0, 1000) and 180 degrees (-1000, 0).
  const struct {
    const char* name;
    float start, end;
    int32_t x, y;
    const char* shown;
  } cases[] = {
      {"a quarter clockwise", kHalfPi, 0, 1000, 0, "10.00 , 0.00"},
      {"three quarters", 0, kHalfPi, 0, 1000, "0.00 , 10.00"},
      {"to the far side", 0, kPiF, -1000, 0, "-10.00 , 0.00"},
  };
  for (const auto& c : cases) {
    ElementRecord arc = Arc(1000, c.start, c.end);
    // Values that match no expected end point, so the check fails if the page leaves the fields
    // alone.
    arc.linkY1 = 4711;
    arc.linkY2 = -4711;
    const int32_t index = Append(arc);
    // Copied after the append, so that the comparison below sees only what building the page does.
    const auto flags = gElementStore.blockFlags;
    // Cleared because the append above may have set it; otherwise a mark set by the page could go
    // unnoticed.
    gDrawingModified = 0;
    const InfoPage page = BuildInfoPage(index);
    EXPECT_EQ(Value(page, V8(2)), c.shown) << c.name;
    const ElementRecord stored = Record(index);
    // linkY1 takes the x of the end point and linkY2 the y, in spite of their names.
    EXPECT_EQ(stored.linkY1, c.x) << c.name;
    EXPECT_EQ(stored.linkY2, c.y) << c.name;
    // Stands for the rest of the record: the arc's own points must not move when the end point is
    // stored.
    EXPECT_EQ(stored.y1, arc.y1) << c.name;
    EXPECT_EQ(gElementStore.blockFlags, flags) << c.name;
    EXPECT_EQ(gDrawingModified, 0) << c.name;
  }
}

TEST_F(EntityInfoTest, UnitsFollowTheKindOfValue) {
  // The coordinates hardly matter here, since the unit depends on the element type and the row.
  // Counts and names have an empty unit, which differs from a missing row.
  struct Case {
    const char* name;
    ElementRecord record;
    LabelRef value;
    const char* unit;
  } cases[] = {
      {"circle area", Element(kElCircle, 1, 0, 0, 0), V3(3), "mm²"},
      {"line angle", Element(kElLine, 0, 0, 1, 1), V3(3), "°"},
      {"length dimension", Element(kElDimVertical), kV9, "mm"},
      {"angle dimension", Element(kElDimAngle), kV9, "°"},
      {"arc's central angle", Arc(100, 0, 1), V8(5), "°"},
      {"slot area", Slot(0, 0, 300, 100, 0, kHalfPi), V10(1), "mm²"},
      {"text frame's angle", TextFrame(kElRichLabel), V3(3), "°"},
      {"polygon count", Element(kElPolygon, 0, 0, 10, 0), V3(0), ""},
      {"thread pitch", Thread(0, 1), {10, 6}, "mm"},
      {"thread kind", Thread(0, 1), {10, 10}, ""},
  };
  // Unit returns a copy of the text, so the temporary page may go at the end of the statement.
  for (const Case& c : cases) EXPECT_EQ(Unit(Page(c.record), c.value), c.unit) << c.name;
}

TEST_F(EntityInfoTest, PictureShowsItsFileKindPlaneAndExtents) {
  // Two table entries are enough: one of a kind with a name and one without, which the page shows
  // as "0".
  gPictureInfo[3].kind = kPictureJpg;
  gPictureInfo[4].kind = kPictureOther;
  struct Case {
    int32_t number;
    int16_t plane;
    const char* kind;
    const char* planeText;
  } cases[] = {
      {3, 1, ".jpg", "Im Vordergrund"},
      {3, 0, ".jpg", "Im Hintergrund"},
      {4, 2, "0", "0"},                        // not a picture file, a plane without a name
      {kMaxPictures + 1, 1, "0", "Im Vordergrund"},  // outside the picture table
      {-7, 1, "0", "Im Vordergrund"},
      {0x50003, 1, ".jpg", "Im Vordergrund"},  // only the low word is the number
  };
  for (const Case& c : cases) {
    ElementRecord r = Element(kElPicture, 0, 0, 12000, 8000);
    // The number is cut to its low word before the table is read: 0x50003 becomes 3 and finds the
    // .jpg entry. Numbers beyond the table or below 0 get "0" instead of an entry.
    r.refIndex = c.number;
    r.plane = c.plane;
    const InfoPage page = Page(r);
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Value(page, {10, 23}), c.kind);
    EXPECT_EQ(Value(page, {10, 15}), c.planeText);
    EXPECT_EQ(Value(page, {10, 16}), "120.00");
    EXPECT_EQ(Value(page, {10, 25}), "80.00");
    EXPECT_EQ(Caption(page, kInfoFramePicture), "Information zum Bild");
  }
}

TEST_F(EntityInfoTest, GeneralFrameShowsKindLayerColourAndMemberships) {
  // Membership means a position above 0. A sequence of 1 or 12 reads "Ja", while 0, -4 and -1 read
  // "Nein". Symbol and contour are decided separately, as the last two cases show with opposite
  // answers.
  struct Case {
    int16_t layer;
    int32_t symbolPos, contourPos;
    const char* symbol;
    const char* contour;
  } cases[] = {{3, 0, 0, "Nein", "Nein"}, {9, 1, 0, "Ja", "Nein"}, {1, -4, 7, "Nein", "Ja"}, {10, 12, -1, "Ja", "Nein"}};
  for (const Case& c : cases) {
    ElementRecord r = Element(kElLine, 0, 0, 100, 0);
    r.layer = c.layer;
    r.color = 0x00FF00;
    r.groupSeq = c.symbolPos;
    r.contourSeq = c.contourPos;
    const InfoPage page = Page(r);
    SCOPED_TRACE(c.layer);
    EXPECT_EQ(Caption(page, kInfoFrameGeneral), "Allgemein");
    EXPECT_EQ(Value(page, {1, 20}), "Gerade");
    EXPECT_EQ(Value(page, {1, 21}), std::to_string(c.layer));
    EXPECT_EQ(Value(page, {1, 23}), c.symbol);
    EXPECT_EQ(Value(page, {1, 24}), c.contour);
    // The colour has no text row; the page carries it as a value for the swatch.
    EXPECT_EQ(page.swatchColor, 0x00FF00);
    EXPECT_EQ(page.Row({1, 20})->caption, "Zeichnungsteil :");
    EXPECT_EQ(page.Row({1, 24})->caption, "Kontur :");
  }
}

TEST_F(EntityInfoTest, KindNamesOfTheSharedFillers) {
  const std::pair<int16_t, const char*> kinds[] = {
      {kElDimHorizontal, "Bemassung Horizontal"}, {kElDimVertical, "Bemassung Vertikal"},
      {kElDimAligned, "Bemassung Schräg"},       {kElDimAngle, "Bemassung Winkel"},
      {kElDimRadius, "Bemassung Radius"},        {kElThread, "Gewinde"},
      {kElZoneStl, "Plastische Zone STL"},       {kElStrokeOnArc, "Gravurtext pel/ez am Bogen"}};
  for (const auto& [type, name] : kinds) {
    const InfoPage page = Page(Element(type));
    EXPECT_EQ(Value(page, {1, 20}), name) << type;
    // Works because the dimension types are numbered consecutively from horizontal to radius. The
    // other kinds in the table fall outside that range and are checked by name only.
    if (type >= kElDimHorizontal && type <= kElDimRadius) {
      EXPECT_EQ(InfoKindOf(type).filler, InfoKindOf(kElDimHorizontal).filler);
    }
  }
}

TEST_F(EntityInfoTest, TypesWithoutInformationGetTheNoticeAlone) {
  // Includes numbers no filler can serve, such as 0 and -3, so the lookup by type has to cope with
  // values below its range as well as gaps inside it.
  const int16_t types[] = {0, 22, 24, 27, 28, 31, 32, 33, 34, 35, 36, 40, 42, 43, 45, 48, 49, 52, 53, 54, -3};
  for (int16_t type : types) {
    const InfoPage page = Page(Element(type));
    SCOPED_TRACE(type);
    // ASSERT here and for the two sizes below, because the checks that follow read frames[0] and
    // rows[0].
    ASSERT_TRUE(page.IsNotice());
    ASSERT_EQ(page.frames.size(), 1u);
    EXPECT_EQ(page.frames[0].caption, "Hinweis");
    EXPECT_EQ(page.frames[0].top, 60);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].caption, "Keine Informationen zu diesem Zeichnungsteil vorhanden.");
    // Notice height 840: the button 120 below it, the window 440 below the button.
    EXPECT_EQ(page.okTop, 1020);
    EXPECT_EQ(page.height, 1460);
  }
}

TEST_F(EntityInfoTest, IndexOutsideTheDrawingOrDeletedElementGetsTheNotice) {
  const int32_t line = Append(Element(kElLine, 0, 0, 100, 0));
  ElementRecord gone = Element(kElCircle, 0, 0, 100, 0);
  // A deleted element keeps its index and its record, so the page has to look at this mark; the
  // index alone seems valid.
  gone.deleted = kElementDeletedUndoable;
  const int32_t deleted = Append(gone);
  // The counterexample: the same store does give a page for a live element.
  EXPECT_FALSE(BuildInfoPage(line).IsNotice());
  // Index 0 is outside because elements start at 1, and gElementCount is outside because it is the
  // next free index.
  for (int32_t index : {0, -1, deleted, gElementCount, gElementCount + 500})
    EXPECT_TRUE(BuildInfoPage(index).IsNotice()) << index;
}

TEST_F(EntityInfoTest, FramesStackSixtyTwipsApartUnderTheGeneralFrame) {
  // The general frame is 2460 high, so the next one starts at 60 + 2460 + 60 = 2580. Frame 3 is
  // 2040 high, which puts the polygon's table at 2580 + 2040 + 60 = 4680. The button stands 120
  // below the last frame and the window ends 440 below the button's top. Arc texts are the
  // exception with 480: 6420 + 480 = 6900.
  struct Case {
    const char* name;
    ElementRecord record;
    std::vector<std::pair<int16_t, int32_t>> frames;  // frame, top
    int32_t okTop, height;
  } cases[] = {
      // One kind frame: H1 + Hk + 240 and H1 + Hk + 680.
      {"line", Element(kElLine), {{1, 60}, {3, 2580}}, 4740, 5180},
      {"arc", Arc(10, 0, 1), {{1, 60}, {8, 2580}}, 5580, 6020},
      {"thread", Thread(0, 0), {{1, 60}, {0, 2580}}, 5100, 5540},
      // The text frame below the text height: the window grows by H3 + 60.
      {"label in a frame", TextFrame(kElRichLabel), {{1, 60}, {9, 2580}, {3, 3420}}, 5580, 6020},
      {"polygon", Element(kElPolygon, 0, 0, 5, 5), {{1, 60}, {3, 2580}, {4, 4680}}, 6780, 7220},
      {"rectangle", Element(kElRectangle, 0, 0, 5, 5), {{1, 60}, {10, 2580}, {4, 4260}}, 6360, 6800},
      {"slot", Slot(0, 0, 300, 100, 0, kHalfPi), {{1, 60}, {10, 2580}, {3, 4260}, {4, 6360}}, 8460, 8900},
      {"STL zone", Element(kElZoneStl), {{1, 60}, {3, 2580}, {4, 4680}}, 6780, 7220},
      // The texts on an arc: H1 + H6 + H9 + 300 and + 780.
      {"arc text", ArcText(kElStrokeOnArc, 10, 0, 1), {{1, 60}, {9, 2580}, {6, 3420}}, 6420, 6900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InfoPage page = Page(c.record);
    // ASSERT keeps the loop below from reading past a page with fewer frames than expected.
    ASSERT_EQ(page.frames.size(), c.frames.size());
    for (size_t k = 0; k < c.frames.size(); ++k) {
      EXPECT_EQ(page.frames[k].frame, c.frames[k].first);
      EXPECT_EQ(page.frames[k].top, c.frames[k].second);
    }
    EXPECT_EQ(page.okTop, c.okTop);
    EXPECT_EQ(page.height, c.height);
    EXPECT_EQ(page.width, 4680);
    EXPECT_EQ(page.okLeft, 1860);
    for (const InfoRow& row : page.rows) {
      // Every row stands in a frame the page shows.
      EXPECT_NE(page.Frame(FrameOfLabel(row.captionLabel)), nullptr) << row.caption;
      // A negative array marks a row that has a caption but no value label, so there is no second
      // frame to compare.
      if (row.valueLabel.array >= 0) {
        EXPECT_EQ(FrameOfLabel(row.valueLabel), FrameOfLabel(row.captionLabel));
      }
    }
  }
}

TEST_F(EntityInfoTest, PolygonListsItsSegmentsAndSumsThem) {
  // A triangle with sides 30, 50 and 40, "120.00" in all. The last point repeats the first, which
  // makes it closed.
  const int32_t first = AppendRun(kElPolygon, {{0, 0}, {3000, 0}, {0, 4000}, {0, 0}});
  // Any record of the run shows the whole run.
  const InfoPage page = BuildInfoPage(first + 1);
  EXPECT_EQ(Caption(page, kInfoFrameFourRows), "Information zum Polygon");
  EXPECT_EQ(Caption(page, kInfoFrameTable), "Geraden des Polygonzuges");
  EXPECT_EQ(Value(page, V3(0)), "3");
  EXPECT_EQ(Value(page, V3(1)), "Ja");
  EXPECT_EQ(Value(page, V3(2)), "120.00");
  // The middle of the run's extents, 0 to 30 by 0 to 40, and not the mean of its corners, which
  // would be 10.00 , 13.33.
  EXPECT_EQ(Value(page, V3(3)), "15.00 , 20.00");
  ASSERT_EQ(page.columns.size(), 4u);
  EXPECT_EQ(page.columns[0].header, "Startpunkt (X, Y)");
  EXPECT_EQ(page.columns[3].header, "Winkel");
  EXPECT_EQ(page.columns[0].width, 1320);
  EXPECT_EQ(page.columns[2].width, 600);
  // Slanted sides are measured against the horizontal whichever way they run, so the second side,
  // going up to the left, reads 53.13 and not 126.87. A vertical side does show its direction:
  // downwards is 270, whereas the page of a single line shows 90 for it.
  const std::vector<std::vector<std::string>> rows = {
      Row("0.00 , 0.00 mm", "30.00 , 0.00 mm", "30.00 mm", "0.00 °"),
      Row("30.00 , 0.00 mm", "0.00 , 40.00 mm", "50.00 mm", "53.13 °"),
      Row("0.00 , 40.00 mm", "0.00 , 0.00 mm", "40.00 mm", "270.00 °"),
  };
  EXPECT_EQ(page.listRows, rows);
}

TEST_F(EntityInfoTest, RunsAndTheirEdges) {
  struct Case {
    const char* name;
    int16_t type;
    std::vector<std::pair<int32_t, int32_t>> points;
    // Polygons show these three rows in label array 3 and curves in array 10, so each case names
    // its own labels.
    LabelRef countLabel, closedLabel, lengthLabel;
    const char* count;
    const char* closed;
    const char* length;
    size_t listed;
    const char* frameTitle;
  } cases[] = {
      {"open by a hundredth", kElPolygon, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 1}}, V3(0), V3(1), V3(2),
       "4", "Nein", "39.99", 4, "Information zum Polygon"},
      {"one record", kElPolygon, {{0, 0}, {500, 0}}, V3(0), V3(1), V3(2), "1", "Nein", "5.00", 1, ""},
      {"one record on a point", kElPolygon, {{7, 7}, {7, 7}}, V3(0), V3(1), V3(2), "1", "Ja", "0.00", 1, ""},
      {"interpolation", kElCurveInterpolation, {{0, 0}, {300, 400}, {0, 0}}, V10(0), V10(1), V10(2), "2", "Ja",
       "10.00", 2, "Information zur Interpolation"},
      {"approximation", kElCurveApproximation, {{0, 0}, {300, 400}}, V10(0), V10(1), V10(2), "1", "Nein", "5.00", 1,
       "Information zur Approximation"},
      // A freehand run's last record is not counted or listed, but measured.
      {"freehand", kElFreehand, {{0, 0}, {300, 400}, {600, 0}, {0, 0}}, V10(0), V10(1), V10(2), "2", "Ja", "16.00", 2,
       "Information zur Freihand-Zeichnung"},
      {"freehand of one record", kElFreehand, {{0, 0}, {300, 400}}, V10(0), V10(1), V10(2), "0", "Nein", "5.00", 0,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AppendRun returns the index of the run's first record, which is enough for the page to find
    // the others.
    const InfoPage page = BuildInfoPage(AppendRun(c.type, c.points));
    EXPECT_EQ(Value(page, c.countLabel), c.count);
    EXPECT_EQ(Value(page, c.closedLabel), c.closed);
    EXPECT_EQ(Value(page, c.lengthLabel), c.length);
    EXPECT_EQ(page.listRows.size(), c.listed);
    // An empty title means that another case of the same type already checks the caption.
    if (*c.frameTitle != 0) {
      EXPECT_EQ(Caption(page, FrameOfLabel(c.countLabel)), c.frameTitle);
    }
  }
}

TEST_F(EntityInfoTest, SegmentOfNoLengthGetsItsOwnRowWithoutAngle) {
  // The three sides go down to the right, nowhere, and down to the left. The middle one has no
  // direction, so its angle is "-" instead of a number.
  const int32_t first = AppendRun(kElPolygon, {{0, 0}, {1000, -1000}, {1000, -1000}, {0, -2000}});
  const InfoPage page = BuildInfoPage(first);
  // A side of no length must not be dropped, so three rows are required before they are read by
  // position.
  ASSERT_EQ(page.listRows.size(), 3u);
  EXPECT_EQ(page.listRows[0][3], "-45.00 °");
  EXPECT_EQ(page.listRows[1], Row("10.00 , -10.00 mm", "10.00 , -10.00 mm", "0.00 mm", "-"));
  // Down to the left reads the same as down to the right.
  EXPECT_EQ(page.listRows[2][3], "-45.00 °");
}

TEST_F(EntityInfoTest, LongRunAcrossBlocksIsWalkedWhole) {
  // More records than a block holds, the element of the run picked in the middle.
  std::vector<std::pair<int32_t, int32_t>> points;
  // With three full blocks and 17 records more, the run crosses block borders wherever it begins,
  // and a walk that stayed in the loaded block would end early.
  const int n = 3 * gElementStore.blockLength + 17;
  // One point more than there are records, since each record joins two neighbours. The alternating
  // y keeps every side slanted and of some length.
  for (int k = 0; k <= n; ++k) points.push_back({k * 100, (k % 2) * 100});
  const int32_t first = AppendRun(kElPolygon, points);
  Append(Element(kElLine, 0, 0, 5, 5));  // the run ends before the next element
  // Starting from the middle, the page first has to go back to the run's start and then forward to
  // its end, crossing blocks both ways.
  const InfoPage page = BuildInfoPage(first + n / 2);
  EXPECT_EQ(Value(page, V3(0)), std::to_string(n));
  ASSERT_EQ(page.listRows.size(), static_cast<size_t>(n));
  EXPECT_EQ(page.listRows.front()[0], "0.00 , 0.00 mm");
  // The last point is (n * 100, (n % 2) * 100), which reads as n and n % 2 in millimetres.
  EXPECT_EQ(page.listRows.back()[1], std::to_string(n) + ".00 , " + std::to_string(n % 2) + ".00 mm");
}

TEST_F(EntityInfoTest, RunWithASequenceReachingBeforeTheDrawingStopsAtItsStart) {
  ElementRecord r = Element(kElPolygon, 0, 0, 1000, 0);
  // The start of a run is found as index - runSeq + 1, here 1 - 40 + 1 = -38. It has to be held at
  // 1, where the drawing begins, which leaves a run of one record.
  r.runSeq = 40;  // would start 39 records before index 1
  const InfoPage page = Page(r);
  EXPECT_EQ(Value(page, V3(0)), "1");
  EXPECT_EQ(page.listRows.size(), 1u);
}

TEST_F(EntityInfoTest, RectangleShowsItsFiguresAndSidesInDrawingOrder) {
  // Drawn from (1000, 5000) to (5000, 3000): right and down.
  ElementRecord r = Element(kElRectangle, 1000, 5000, 4000, 2000);
  r.angle1 = 0;
  // 270 degrees: the height runs downwards from the first corner, so the corners are reached in
  // the order right, down, left, up.
  r.angle2 = 4.712389f;
  const InfoPage page = Page(r);
  EXPECT_EQ(Caption(page, kInfoFrameThreeRows), "Information zum Rechteck");
  EXPECT_EQ(Caption(page, kInfoFrameTable), "Seiten des Rechtecks");
  // Perimeter 2 * (40 + 20) and, below it, area 40 * 20.
  EXPECT_EQ(Value(page, V10(0)), "120.00");
  EXPECT_EQ(Value(page, V10(1)), "800.00");
  EXPECT_EQ(Unit(page, V10(1)), "mm²");
  EXPECT_EQ(Value(page, V10(2)), "0.00");
  // Horizontal sides read 0 in both directions, while vertical ones tell down, 270, from up, 90.
  const std::vector<std::vector<std::string>> sides = {
      Row("10.00 , 50.00 mm", "50.00 , 50.00 mm", "40.00 mm", "0.00 °"),
      Row("50.00 , 50.00 mm", "50.00 , 30.00 mm", "20.00 mm", "270.00 °"),
      Row("50.00 , 30.00 mm", "10.00 , 30.00 mm", "40.00 mm", "0.00 °"),
      Row("10.00 , 30.00 mm", "10.00 , 50.00 mm", "20.00 mm", "90.00 °"),
  };
  EXPECT_EQ(page.listRows, sides);

  // Drawn from right to left; a huge one overflows the area's text.
  r.angle1 = kPiF;
  EXPECT_EQ(Value(Page(r), V10(2)), "180.00");
  // 2000 mm by 1000 mm. The area 2000000.00 is too wide for its field, and the text then keeps all
  // its digits behind a leading "%".
  r.x2 = 200000;
  r.y2 = 100000;
  EXPECT_EQ(Value(Page(r), V10(1)), "%2000000.00");
}

TEST_F(EntityInfoTest, SlotListsTheSidesOfItsFrame) {
  // The list describes the rectangle around the slot, round ends included. Its first corner is
  // half a width behind the stored point: 500 - 1000 / 2 = 0, so the long sides measure the full
  // 30.00.
  const InfoPage page = Page(Slot(500, 0, 3000, 1000, 0, kHalfPi));
  EXPECT_EQ(Caption(page, kInfoFrameFourRows), "End-Halbkreise des Langlochs");
  EXPECT_EQ(Caption(page, kInfoFrameTable), "Rahmen des Langlochs");
  ASSERT_EQ(page.listRows.size(), 4u);
  EXPECT_EQ(page.listRows[0], Row("0.00 , 0.00 mm", "30.00 , 0.00 mm", "30.00 mm", "0.00 °"));
  EXPECT_EQ(page.listRows[1], Row("30.00 , 0.00 mm", "30.00 , 10.00 mm", "10.00 mm", "90.00 °"));
  EXPECT_EQ(page.listRows[2][1], "0.00 , 10.00 mm");
  EXPECT_EQ(page.listRows[3][1], "0.00 , 0.00 mm");
}

TEST_F(EntityInfoTest, StlZoneShowsCountDiagonalsAndExtremes) {
  // Takes index 0. If the page ignored triFirst, these coordinates would change the extremes
  // below.
  AppendTriangle(5, 5, 5, 6, 6, 6, 7, 7, 7);  // another zone's triangle before this one
  AppendTriangle(0, 0, 0, 10, 0, 0, 0, 20, 5);
  // The triangle spans 10 by 20 by 5, so the diagonals are √(10² + 5²) = 11.18 for XZ, √(20² + 5²)
  // = 20.62 for YZ and √(10² + 20²) = 22.36 for XY. Turning by 90 about Z maps (x, y) to (y, -x),
  // which moves X to 0..20 and Y to -10..0. Turning about X maps (y, z) to (z, -y). Doubling X
  // gives 20 by 20 and an XY diagonal of 28.28.
  struct Case {
    const char* name;
    float rx, ry, rz, sx;
    int32_t last;
    const char* count;
    const char* xz;
    const char* yz;
    const char* xy;
    std::vector<std::string> x, y, z;
  } cases[] = {
      {"as imported", 0, 0, 0, 1, 1, "1", "11.18", "20.62", "22.36",
       {"X: 0.00 mm", "X:10.00 mm", "X:10.00 mm"}, {"Y:0.00 mm", "Y:20.00 mm", "Y:20.00 mm"},
       {"Z:0.00 mm", "Z:5.00 mm", "Z:5.00 mm"}},
      {"turned about Z", 0, 0, 90, 1, 1, "1", "20.62", "11.18", "22.36",
       {"X: 0.00 mm", "X:20.00 mm", "X:20.00 mm"}, {"Y:-10.00 mm", "Y:0.00 mm", "Y:10.00 mm"},
       {"Z:0.00 mm", "Z:5.00 mm", "Z:5.00 mm"}},
      {"turned about X", 90, 0, 0, 1, 1, "1", "22.36", "20.62", "11.18",
       {"X: 0.00 mm", "X:10.00 mm", "X:10.00 mm"}, {"Y:0.00 mm", "Y:5.00 mm", "Y:5.00 mm"},
       {"Z:-20.00 mm", "Z:0.00 mm", "Z:20.00 mm"}},
      {"stretched along X", 0, 0, 0, 2, 1, "1", "20.62", "20.62", "28.28",
       {"X: 0.00 mm", "X:20.00 mm", "X:20.00 mm"}, {"Y:0.00 mm", "Y:20.00 mm", "Y:20.00 mm"},
       {"Z:0.00 mm", "Z:5.00 mm", "Z:5.00 mm"}},
      // A range that runs backwards counts as stored, extremes of the first triangle.
      {"backwards", 0, 0, 0, 1, -2, "-2", "11.18", "20.62", "22.36",
       {"X: 0.00 mm", "X:10.00 mm", "X:10.00 mm"}, {"Y:0.00 mm", "Y:20.00 mm", "Y:20.00 mm"},
       {"Z:0.00 mm", "Z:5.00 mm", "Z:5.00 mm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementRecord r = Element(kElZoneStl);
    // First and last are both included, so 1 to 1 is one triangle. The count is last - first + 1,
    // which gives -2 - 1 + 1 = -2 for the backwards range.
    r.triFirst = 1;
    r.triLast = c.last;
    r.stlRotX = c.rx;
    r.stlRotY = c.ry;
    r.stlRotZ = c.rz;
    r.stlScaleX = c.sx;
    r.stlScaleY = r.stlScaleZ = 1;
    const InfoPage page = Page(r);
    EXPECT_EQ(Caption(page, kInfoFrameFourRows), "Information zur STL-Datei");
    EXPECT_EQ(Caption(page, kInfoFrameTable), "Extremwerte des STL-Objekts");
    EXPECT_EQ(Value(page, V3(0)), c.count);
    EXPECT_EQ(Value(page, V3(1)), c.xz);
    EXPECT_EQ(Value(page, V3(2)), c.yz);
    EXPECT_EQ(Value(page, V3(3)), c.xy);
    ASSERT_EQ(page.columns.size(), 3u);
    EXPECT_EQ(page.columns[0].header, "Min.");
    EXPECT_EQ(page.columns[2].header, "Länge");
    EXPECT_EQ(page.columns[2].width, 880);
    // One row per axis with minimum, maximum and length, the length being maximum - minimum.
    ASSERT_EQ(page.listRows.size(), 3u);
    EXPECT_EQ(page.listRows[0], c.x);
    EXPECT_EQ(page.listRows[1], c.y);
    EXPECT_EQ(page.listRows[2], c.z);
  }
}

// Apart from an arc's end point, which its page keeps in the record.
TEST_F(EntityInfoTest, BuildingAPageLeavesTheStoreAsItWas) {
  // The arc's stored end point fields differ from the point its end angle gives.
  ElementRecord arc = Arc(1000, 0, kHalfPi);
  // Neither value equals the end point (0, 1000), so the write to the record is bound to show in
  // the comparison.
  arc.linkY1 = 4444;
  arc.linkY2 = -4444;
  const int32_t index = Append(arc);
  AppendRun(kElPolygon, {{0, 0}, {10, 0}, {10, 10}});
  std::vector<ElementRecord> before;
  for (int32_t i = 1; i < gElementCount; ++i) before.push_back(Record(i));
  // The only difference allowed afterwards. `before` counts from 0 and elements from 1, hence
  // index - 1.
  before[static_cast<size_t>(index - 1)].linkY1 = 0;
  before[static_cast<size_t>(index - 1)].linkY2 = 1000;
  // Read after all appends. The arc's end point is written without counting as a change, so the
  // number must stay the same even though a record differs.
  const uint64_t changes = PagedStore<ElementRecord>::changes;
  for (int32_t i = 1; i < gElementCount; ++i) BuildInfoPage(i);
  // Building the arc's page a second time, now from the stored end point, shows the same text.
  EXPECT_EQ(Value(BuildInfoPage(index), V8(2)), "0.00 , 10.00");
  EXPECT_EQ(PagedStore<ElementRecord>::changes, changes);
  for (int32_t i = 1; i < gElementCount; ++i) {
    const ElementRecord now = Record(i);
    // Compares whole records byte by byte, so a change to a field that no other check here names
    // is found too.
    EXPECT_EQ(std::memcmp(&now, &before[static_cast<size_t>(i - 1)], sizeof(ElementRecord)), 0) << i;
  }
}

TEST_F(EntityInfoTest, ZoneInfoFindsTheFirstLiveElementOfTheZone) {
  // The store holds, in this order, a line, a deleted zone 5, a zone 6 and two live zones 5. The
  // search has to pass over the first three and stop at the first of the two equal ones.
  ElementRecord zone = Element(kElZoneStl);
  zone.zoneId = 5;
  ElementRecord deleted = zone;
  deleted.deleted = kElementDeletedFinal;
  ElementRecord other = zone;
  other.zoneId = 6;
  Append(Element(kElLine));
  Append(deleted);
  Append(other);
  const int32_t wanted = Append(zone);
  Append(zone);
  EXPECT_EQ(FindZoneInfoElement(kElZoneStl, 5), wanted);
  EXPECT_EQ(FindZoneInfoElement(kElZoneStl, 7), 0);
  // The zone number alone is not enough; the element type has to match as well.
  EXPECT_EQ(FindZoneInfoElement(kElZoneRectangle, 5), 0);

  // With nothing picked the search runs and stores its result as the selection. The zone 6 element
  // was appended just before `wanted`, hence wanted - 1.
  gSelectedElement = 0;
  EXPECT_EQ(SelectZoneInfoElement(kElZoneStl, 6), wanted - 1);
  EXPECT_EQ(gSelectedElement, wanted - 1);
  // A picked element stays.
  EXPECT_EQ(SelectZoneInfoElement(kElZoneStl, 5), wanted - 1);
  // Nothing found: the window then shows the notice.
  gSelectedElement = 0;
  // A search without a hit gives 0, which no element uses, so the result can go straight to
  // BuildInfoPage.
  EXPECT_EQ(SelectZoneInfoElement(kElZoneStl, 99), 0);
  EXPECT_TRUE(BuildInfoPage(gSelectedElement).IsNotice());
}

}  // namespace
