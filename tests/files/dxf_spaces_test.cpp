// The DXF import of what lies beside the model and in other planes: layouts
// (paper space) left out and counted, blocks inserted with unequal scales
// whose circles and arcs become ellipses, entities in their own plane, a
// repeated ENTITIES section, units neither option reads and a byte-order
// mark.
#include "files/dxf/dxf_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/dxf/dxf_reader.h"
#include "files/import_outcome.h"
#include "files/state.h"
#include "import_fixture.h"
#include "startup/state.h"

namespace {

using Lines = std::vector<std::string>;

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class DxfSpacesTest : public ImportTest {
 protected:
  void SetUp() override {
    gStrokeFontCount = 1;
    gDxfImportInch = 0;
  }
  std::string Prompt() const { return ui.boxes.empty() ? "" : ui.boxes.back().prompt; }
  std::vector<ElementRecord> Live() {
    std::vector<ElementRecord> out;
    for (const ElementRecord& r : Elements())
      if (r.deleted == 0) out.push_back(r);
    return out;
  }
};

// Entities with group 67 = 1 belong to a layout: a title block and its frame
// around the model. The model comes in alone; the box counts the rest.
TEST_F(DxfSpacesTest, ALayoutIsLeftOutAndCounted) {
  ImportDxfLines(Join({
      {"0", "LINE", "8", "0", "10", "20", "20", "30", "11", "40", "21", "30"},
      {"0", "LINE", "5", "2A", "100", "AcDbEntity", "67", "1", "8", "0", "100", "AcDbLine", "10", "0", "20", "0",
       "11", "297", "21", "0"},
      {"0", "CIRCLE", "100", "AcDbEntity", "67", "1", "8", "0", "10", "5", "20", "5", "40", "2"},
      {"0", "LWPOLYLINE", "67", "1", "8", "0", "90", "2", "70", "1", "10", "0", "20", "0", "10", "297", "20", "210"},
      {"0", "TEXT", "67", "1", "8", "0", "10", "200", "20", "10", "40", "3.5", "1", "Zeichnungsnummer"},
      {"0", "INSERT", "67", "1", "8", "0", "2", "FRAME", "10", "0", "20", "0"},
      {"0", "ARC", "67", "0", "8", "0", "10", "30", "20", "30", "40", "5", "50", "0", "51", "90"},
      {"0", "POLYLINE", "67", "1", "8", "0", "66", "1", "70", "0", "0", "VERTEX", "10", "0", "20", "0", "0",
       "VERTEX", "10", "5", "20", "5", "0", "SEQEND"},
      // Kinds the import does not read: the layout's counts with it, the
      // model's is named as before.
      {"0", "HATCH", "100", "AcDbEntity", "67", "1", "8", "0", "100", "AcDbHatch", "10", "0", "20", "0"},
      {"0", "HATCH", "100", "AcDbEntity", "8", "0", "100", "AcDbHatch", "10", "0", "20", "0", "67", "1"},
  }),
                 {"0", "BLOCK", "2", "FRAME", "10", "0", "20", "0", "0", "LINE", "10", "0", "20", "0", "11", "1", "21",
                  "1", "0", "ENDBLK"});
  const std::vector<ElementRecord> made = Live();
  ASSERT_EQ(made.size(), 2u) << "the model's line and arc only";
  EXPECT_EQ(made[0].type, kElLine);
  EXPECT_EQ(made[0].x1, 2000);
  EXPECT_EQ(made[1].type, kElArc);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Prompt(), FormatResText1(texts::kNotTaken, "1 HATCH") + "\n\n" +
                          FormatResText1(texts::kDxfPaperSpace, "7"));
}

// The largest distance of the polygon run's sides (ends and middles) from
// the ellipse with centre (cx, cy) and semi-axes a along x, b along y, as a
// share of the radius: 0 on the curve.
double EllipseError(const std::vector<ElementRecord>& run, double cx, double cy, double a, double b,
                    double& chordError) {
  double worst = 0;
  chordError = 0;
  for (const ElementRecord& r : run) {
    for (const auto& [x, y] : {std::pair<double, double>{r.x1, r.y1}, std::pair<double, double>{r.x2, r.y2}}) {
      const double v = std::hypot((x - cx) / a, (y - cy) / b);
      worst = std::max(worst, std::fabs(v - 1));
    }
    // The middle of a chord lies inside the curve by no more than the
    // tolerance (and the rounding of its ends).
    const double mx = (r.x1 + r.x2) / 2.0, my = (r.y1 + r.y2) / 2.0;
    chordError = std::max(chordError, (1 - std::hypot((mx - cx) / a, (my - cy) / b)) * std::min(a, b));
  }
  return worst;
}

// A block inserted with x scale 1 and y scale 0.5: its circle of r 3.5 is an
// ellipse with semi-axes 3.5 and 1.75, its arc and its polyline's bulge arc
// elliptic arcs, each a run of polygon sides within the chord tolerance. With
// equal scales the circle stays a circle.
TEST_F(DxfSpacesTest, UnequalScalesMakeEllipsesOfCirclesAndArcs) {
  const Lines block = {"0", "BLOCK", "2", "B", "10", "0", "20", "0",
                       "0", "CIRCLE", "10", "0", "20", "0", "40", "3.5",
                       "0", "ENDBLK"};
  ImportDxfLines({"0", "INSERT", "2", "B", "10", "50", "20", "40", "41", "1", "42", "0.5"}, block);
  std::vector<ElementRecord> made = Live();
  ASSERT_GT(made.size(), 8u);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].type, kElPolygon);
    EXPECT_EQ(made[i].runSeq, static_cast<int32_t>(i + 1));
  }
  EXPECT_EQ(made.front().x1, made.back().x2) << "closed";
  EXPECT_EQ(made.front().y1, made.back().y2) << "closed";
  double chord = 0;
  EXPECT_LT(EllipseError(made, 5000, 4000, 350, 175, chord), 0.01);
  EXPECT_LE(chord, kDxfChordTolerance + 1);
  int32_t x0 = INT32_MAX, x1 = INT32_MIN, y0 = INT32_MAX, y1 = INT32_MIN;
  for (const ElementRecord& r : made)
    x0 = std::min(x0, r.x1), x1 = std::max(x1, r.x1), y0 = std::min(y0, r.y1), y1 = std::max(y1, r.y1);
  EXPECT_NEAR(x1 - x0, 700, 2);
  EXPECT_NEAR(y1 - y0, 350, 2);

  // Turned by 90 degrees after the scale: the long axis stands upright. An
  // arc of a quarter turn from 0 to 90 degrees ends at the block's (0, 2)
  // and starts at (4, 0); a bulge of 1 from (0, 0) to (4, 0) is the lower
  // half of a circle about (2, 0).
  FreshDrawing();
  const Lines parts = {"0", "BLOCK", "2", "P", "10", "0", "20", "0",
                       "0", "ARC", "10", "0", "20", "0", "40", "4", "50", "0", "51", "90",
                       "0", "LWPOLYLINE", "90", "2", "70", "0", "10", "0", "20", "0", "42", "1", "10", "4", "20", "0",
                       "0", "ENDBLK"};
  ImportDxfLines({"0", "INSERT", "2", "P", "10", "50", "20", "40", "41", "2", "42", "1", "50", "90"}, parts);
  made = Live();
  ASSERT_GT(made.size(), 4u);
  for (const ElementRecord& r : made) EXPECT_EQ(r.type, kElPolygon);
  // Block (x, y) lands at (50 - y, 40 + 2 x) mm.
  std::vector<ElementRecord> arc, bulge;
  for (const ElementRecord& r : made) (r.x1 + r.x2 > 10000 ? bulge : arc).push_back(r);
  ASSERT_FALSE(arc.empty());
  ASSERT_FALSE(bulge.empty());
  EXPECT_LT(EllipseError(arc, 5000, 4000, 400, 800, chord), 0.01);
  EXPECT_LE(chord, kDxfChordTolerance + 1);
  EXPECT_EQ(arc.front().x1, 5000);
  EXPECT_EQ(arc.front().y1, 4800);
  EXPECT_EQ(arc.back().x2, 4600);
  EXPECT_EQ(arc.back().y2, 4000);
  // The bulge's half circle about block (2, 0), radius 2: on the sheet about
  // (50, 44) with semi-axes 2 across and 4 along; it bulges to the block's
  // -y, which is the sheet's +x.
  EXPECT_LT(EllipseError(bulge, 5000, 4400, 200, 400, chord), 0.01);
  for (const ElementRecord& r : bulge) EXPECT_GE(r.x1, 5000);

  // Equal scales and a mirror keep circles round.
  FreshDrawing();
  ImportDxfLines({"0", "INSERT", "2", "B", "10", "50", "20", "40", "41", "-2", "42", "2"}, block);
  made = Live();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].type, kElCircle);
  EXPECT_EQ(std::hypot(made[0].x1 - made[0].x2, made[0].y1 - made[0].y2), 700);
}

// Scales that differ in their last digits make ellipses whose axes differ by
// less than the chord tolerance (0.01 mm): no drawing tells them from
// circles, so the circle, the arc and the bulge stay round, with the radius
// the scales give them. A difference the drawing shows makes chords, as any
// unequal scale does. Block (x, y) lands at (100 + sx x, 100 + sy y) mm.
TEST_F(DxfSpacesTest, ScalesThatDifferByRoundingKeepCirclesRound) {
  const Lines block = {"0", "BLOCK", "2", "R", "10", "0", "20", "0",
                       "0", "CIRCLE", "10", "0", "20", "0", "40", "50",
                       "0", "ARC", "10", "0", "20", "0", "40", "30", "50", "0", "51", "90",
                       "0", "LWPOLYLINE", "90", "2", "70", "0", "10", "-20", "20", "0", "42", "1", "10", "20", "20", "0",
                       "0", "ENDBLK"};
  // The axes of the ellipses differ by r |sy - 1|: on the circle (r 50 mm),
  // the arc (30) and the bulge (20) by 0.0005, 0.0003, 0.0002 hundredths
  // with 1.0000001, by 1.5, 0.9 and 0.6 with 1.0003.
  const struct {
    const char* sy;
    bool circle, arc, bulge;  // round, not chords
  } cases[] = {
      {"1.0000001", true, true, true}, {"1.0001", true, true, true}, {"0.9999", true, true, true},
      {"1.0003", false, true, true},   {"1.0004", false, false, true}, {"1.1", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sy);
    FreshDrawing();
    ImportDxfLines({"0", "INSERT", "2", "R", "10", "100", "20", "100", "41", "1", "42", c.sy}, block);
    const double sy = std::stod(c.sy);
    // The elements of each curve by their distance from the centre.
    std::vector<ElementRecord> circle, arc, bulge;
    for (const ElementRecord& r : Live()) {
      const double d = r.type == kElPolygon ? std::hypot(r.x1 - 10000, r.y1 - 10000)
                                            : std::hypot(r.x1 - r.x2, r.y1 - r.y2);
      (d > 4000 ? circle : d > 2500 ? arc : bulge).push_back(r);
    }
    const auto chords = [](const std::vector<ElementRecord>& run) {
      if (run.size() < 4) return false;
      for (const ElementRecord& r : run)
        if (r.type != kElPolygon) return false;
      return true;
    };
    if (c.circle) {
      ASSERT_EQ(circle.size(), 1u);
      EXPECT_EQ(circle[0].type, kElCircle);
      EXPECT_EQ(circle[0].x2, 10000);
      EXPECT_EQ(circle[0].y2, 10000);
      const double r = std::hypot(circle[0].x1 - circle[0].x2, circle[0].y1 - circle[0].y2);
      EXPECT_NEAR(r, 5000, 1);
      EXPECT_NEAR(r, 5000 * sy, 1);
    } else {
      EXPECT_TRUE(chords(circle));
    }
    if (c.arc) {
      // The quarter arc of r 30 from (130, 100) to (100, 100 + 30 sy).
      ASSERT_EQ(arc.size(), 1u);
      ASSERT_EQ(arc[0].type, kElArc);
      const ElementRecord& e = arc[0];
      const double ra = std::hypot(e.x1 - e.x2, e.y1 - e.y2);
      EXPECT_NEAR(ra, 3000, 1);
      EXPECT_NEAR(e.x2 + ra * std::cos(e.angle2), 13000, 1);
      EXPECT_NEAR(e.y2 + ra * std::sin(e.angle2), 10000, 1);
      EXPECT_NEAR(e.x2 + ra * std::cos(e.angle1), 10000, 1);
      EXPECT_NEAR(e.y2 + ra * std::sin(e.angle1), 10000 + 3000 * sy, 1);
    } else {
      EXPECT_TRUE(chords(arc));
    }
    if (c.bulge) {
      // The lower half circle from (80, 100) to (120, 100).
      ASSERT_EQ(bulge.size(), 1u);
      ASSERT_EQ(bulge[0].type, kElArc);
      EXPECT_NEAR(bulge[0].x2, 10000, 1);
      EXPECT_NEAR(bulge[0].y2, 10000, 1);
      EXPECT_NEAR(std::hypot(bulge[0].x1 - bulge[0].x2, bulge[0].y1 - bulge[0].y2), 2000, 1);
      EXPECT_NEAR(bulge[0].angle2, 3.141593, 1e-4);
      EXPECT_NEAR(bulge[0].angle1, 0, 1e-4);
    } else {
      EXPECT_TRUE(chords(bulge));
    }
  }
}

// The extrusion direction puts an OCS entity into its own plane. Pointing
// down, the object's x axis is the drawing's -x (the arbitrary axis
// algorithm); the codes 210 and 220 may stand beside 230. A plane that is
// not parallel to the drawing is named, not flattened; LINE lies in world
// coordinates whatever its extrusion.
TEST_F(DxfSpacesTest, EntitiesInTheirOwnPlane) {
  ImportDxfLines(Join({
      {"0", "CIRCLE", "10", "-20", "20", "10", "40", "2", "210", "0", "220", "0", "230", "-1"},
      {"0", "LWPOLYLINE", "90", "2", "70", "0", "10", "10", "20", "5", "10", "30", "20", "5", "210", "0.0", "220",
       "0.0", "230", "1.0"},
      {"0", "CIRCLE", "10", "20", "20", "10", "40", "2", "210", "0", "220", "0.6", "230", "0.8"},
      {"0", "LWPOLYLINE", "90", "2", "70", "0", "10", "10", "20", "5", "10", "30", "20", "5", "210", "1", "220", "0",
       "230", "0"},
      {"0", "ARC", "10", "1", "20", "1", "40", "1", "50", "0", "51", "90", "210", "0.7071", "220", "0", "230",
       "0.7071"},
      {"0", "TEXT", "10", "1", "20", "1", "40", "2", "1", "A", "210", "0", "220", "-1", "230", "0"},
      {"0", "SOLID", "10", "0", "20", "0", "11", "1", "21", "0", "12", "0", "22", "1", "13", "1", "23", "1", "210",
       "0", "220", "0.1", "230", "1"},
      {"0", "INSERT", "2", "B", "10", "0", "20", "0", "210", "0.5", "220", "0.5", "230", "0.7071"},
      {"0", "POLYLINE", "66", "1", "70", "0", "210", "0", "220", "1", "230", "1", "0", "VERTEX", "10", "0", "20",
       "0", "0", "VERTEX", "10", "5", "20", "5", "0", "SEQEND"},
      {"0", "LINE", "10", "1", "20", "2", "11", "3", "21", "2", "210", "0", "220", "1", "230", "0"},
  }),
                 {"0", "BLOCK", "2", "B", "10", "0", "20", "0", "0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1",
                  "0", "ENDBLK"});
  EXPECT_EQ(Dump(), (Lines{
                        "type 2 layer 1 (2200,1000) (2000,1000) dash FFFF",
                        "type 1 layer 1 (1000,500) (3000,500) dash FFFF",
                        "type 1 layer 1 (100,200) (300,200) dash FFFF",
                    }));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Prompt(), FormatResText1(texts::kDxfTiltedPlane,
                                     "1 ARC, 1 CIRCLE, 1 INSERT, 1 LWPOLYLINE, 1 POLYLINE, 1 SOLID, 1 TEXT"));
}

TEST(DxfObjectPlaneTest, TheArbitraryAxisAlgorithmSeenFromAbove) {
  struct Case {
    double nx, ny, nz;
    bool parallel;
    double a, b, c, d;
  };
  const Case cases[] = {
      {0, 0, 1, true, 1, 0, 0, 1},   {0, 0, -1, true, -1, 0, 0, 1}, {0, 0, 5, true, 1, 0, 0, 1},
      {0, 0, 0, true, 1, 0, 0, 1},   {1e-9, 0, 1, true, 1, 0, 0, 1}, {0, 0.01, 1, false, 0, 0, 0, 0},
      {1, 0, 0, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DxfTransform t;
    SCOPED_TRACE(std::to_string(c.nx) + " " + std::to_string(c.ny) + " " + std::to_string(c.nz));
    ASSERT_EQ(DxfObjectPlane(c.nx, c.ny, c.nz, t), c.parallel);
    if (!c.parallel) continue;
    EXPECT_NEAR(t.a, c.a, 1e-9);
    EXPECT_NEAR(t.b, c.b, 1e-9);
    EXPECT_NEAR(t.c, c.c, 1e-9);
    EXPECT_NEAR(t.d, c.d, 1e-9);
  }
}

// A damaged file repeats its ENTITIES section: the first is read, the box
// names what the others hold.
TEST_F(DxfSpacesTest, ARepeatedEntitiesSectionIsNamed) {
  Lines lines = Drawing({"0", "LINE", "10", "0", "20", "0", "11", "5", "21", "0"});
  lines.pop_back();
  lines.pop_back();  // the EOF
  lines.insert(lines.end(), {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "0", "20", "0", "11", "9", "21", "9",
                             "0", "POLYLINE", "66", "1", "0", "VERTEX", "10", "0", "20", "0", "0", "SEQEND", "0",
                             "CIRCLE", "10", "1", "20", "1", "40", "1", "0", "ENDSEC", "0", "EOF"});
  ImportDxfFile(WriteDxf("twice.dxf", lines));
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live()[0].x2, 500);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Prompt(), FormatResText1(texts::kDxfRepeatedEntities, "3"));
}

// Metres, centimetres and feet, which neither option reads, are named as
// inches are, unless the drawing would then be larger than ten metres: many
// writers name metres in every file.
TEST_F(DxfSpacesTest, UnitsNeitherOptionReadsAreNamedUnlessPlainlyWrong) {
  const std::string mm = LoadResText(texts::kMillimetre), inch = LoadResText(texts::kInch);
  const auto note = [&](int32_t unit, const std::string& read) {
    return FormatResTextN(texts::kDxfOtherUnit, {LoadResText(unit), read, LoadResText(unit)});
  };
  struct Case {
    int units;
    double x;  // the line's length in file units
    bool inches;
    std::string box;
  };
  const Case cases[] = {
      {6, 6.3, false, note(texts::kMetre, mm)},  {6, 6.3, true, note(texts::kMetre, inch)},
      {6, 9.9, false, note(texts::kMetre, mm)},  {6, 10.1, false, ""},
      {6, 250, false, ""},                       {5, 63, false, note(texts::kCentimetre, mm)},
      {5, 1200, false, ""},                      {2, 30, false, note(texts::kFoot, mm)},
      {2, 40, false, ""},                        {3, 1, false, ""},
  };
  host.areaWidth = host.areaHeight = 1e9f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.units) + " " + std::to_string(c.x));
    FreshDrawing();
    ui.boxes.clear();
    gDxfImportInch = c.inches ? -1 : 0;
    Lines lines = {"0", "SECTION", "2", "HEADER", "9", "$INSUNITS", "70", std::to_string(c.units), "0", "ENDSEC"};
    const Lines body = Drawing({"0", "LINE", "10", "0", "20", "0", "11", std::to_string(c.x), "21", "1"});
    lines.insert(lines.end(), body.begin(), body.end());
    ImportDxfFile(WriteDxf("unit.dxf", lines));
    ASSERT_EQ(Live().size(), 1u);
    if (c.box.empty()) {
      EXPECT_TRUE(ui.boxes.empty()) << Prompt();
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(Prompt(), c.box);
    }
  }
}

// A byte-order mark is no part of the first line, and says the text is
// UTF-8.
TEST_F(DxfSpacesTest, AByteOrderMarkIsDroppedAndReadsTheTextAsUtf8) {
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& l : Drawing({"0", "TEXT", "8", "0", "10", "1", "20", "1", "40", "2", "1", "Größe"}))
    text += l + "\r\n";
  ImportDxfFile(folders.WriteFile("bom.dxf", text));
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(gTextTable[static_cast<size_t>(Live()[0].refIndex)], "Größe");
  EXPECT_TRUE(ui.boxes.empty()) << Prompt();
}

}  // namespace
