// The HPGL plot writer: the file's frame, pens and line types, each element
// writer's bytes, stroke texts, store and file failures, and a plot read
// back through the HPGL import.
#include "files/hpgl/hpgl_export.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/geometry/angles.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/hpgl/hpgl_import.h"
#include "import_fixture.h"
#include "platform/temp_blocks.h"
#include "startup/state.h"
#include "string_sink.h"
#include "support/unprivileged.h"

#include <sys/stat.h>

namespace {

// The fixed bytes around each plot: initialise, scaling off, pen up and pen speed 35 in front.
// Body() strips exactly these, so a change in the writer's frame shows in nearly every test here.
constexpr char kHeader[] = "IN;SC;PU;VS35;";
// Lifts the pen, moves to the plotter origin and puts the pen away. Code that takes its length
// uses sizeof minus 1, because sizeof counts the terminating null.
constexpr char kTrailer[] = "PU0,0;SP0;";
// pi / 2 as the nearest single (above the 1.570796 of the angle routines).
constexpr float kQuarterTurn = static_cast<float>(3.14159265358979323846 / 2);

// 2.5 drawing units make one plotter unit from the origin of the view.
constexpr int32_t Du(int32_t plotter) { return plotter * 5 / 2; }

// Fixture for byte-exact checks. A test appends records to the global element store, Plot() runs
// the writer into a memory sink, and the result is compared as a whole string. View, layer flags
// and store are globals, so a test that builds several drawings calls FreshDrawing() between them.
class HpglExportTest : public ImportTest {
 protected:
  // With the view's corner at 0,0, Du(n) comes out as plotter coordinate n. Odd values lose half a
  // drawing unit in the integer division, but rounding restores them: Du(3) = 7, 7 / 2.5 = 2.8,
  // written as 3.
  HpglExportTest() {
    gViewXMin = gViewYMin = 0;
    gViewXMax = 40000;
    gViewYMax = 30000;
  }

  // A record that passes the writer's filters: visible must be nonzero, and linePattern -1 gives
  // the plain "LT;". The default layer 1 is drawn with pen 2, which is why Body() expects "SP2;"
  // unless told otherwise.
  static ElementRecord Shown(int16_t type, int16_t layer = 1) {
    ElementRecord r;
    r.type = type;
    r.layer = layer;
    r.visible = -1;
    r.linePattern = -1;
    return r;
  }
  int32_t Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t layer = 1) {
    ElementRecord r = Shown(kElLine, layer);
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    return AppendElement(r);
  }
  // Stores a chain of n points as n - 1 records, each holding one segment, so inner points appear
  // twice: as the end of one record and the start of the next. runSeq counts from 1, and a new 1
  // is what separates two runs lying directly behind each other. Fewer than two points append
  // nothing.
  void Run(int16_t type, const std::vector<std::pair<int32_t, int32_t>>& points, int16_t layer = 1) {
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      ElementRecord r = Shown(type, layer);
      r.x1 = points[k].first, r.y1 = points[k].second;
      r.x2 = points[k + 1].first, r.y2 = points[k + 1].second;
      r.runSeq = static_cast<int32_t>(k + 1);
      AppendElement(r);
    }
  }
  std::string Plot() {
    StringSink sink;
    // A nonzero start value makes the check for 0 below fail unless the writer sets error itself.
    int16_t error = 7;
    // The context is taken at the moment of the call, so a test may change the view or the layer
    // flags after appending its elements.
    HpglExportContext c = CurrentHpglExportContext();
    c.showProgress = false;
    EXPECT_TRUE(WriteHpglFile(c, sink, error));
    EXPECT_EQ(error, 0);
    return sink.bytes;
  }
  // The plot of the drawing's elements between the pen selection and the trailer.
  std::string Body(const std::string& pen = "SP2;") {
    // Suits drawings of a single pen: a second pen selection would stay in the returned text.
    const std::string p = Plot();
    const std::string head = kHeader + pen;
    EXPECT_EQ(p.substr(0, head.size()), head);
    EXPECT_GE(p.size(), head.size() + sizeof kTrailer - 1);
    EXPECT_EQ(p.substr(p.size() - (sizeof kTrailer - 1)), kTrailer);
    return p.substr(head.size(), p.size() - head.size() - (sizeof kTrailer - 1));
  }
  // Seeks the record, which makes its block the current one, and returns a reference into the
  // store's memory. The store does not notice a write through this reference, so
  // MarkCurrentBlockChanged() has to follow before another seek.
  ElementRecord& At(int32_t index) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(index, slot, block, -1, full);
    EXPECT_EQ(full, 0);
    return gElementStore[slot];
  }
  // Read in binary so that line ends would show up unchanged. A file that cannot be opened gives
  // an empty string.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// Each record fails one condition: layer flag, deletion mark, visible mark, section or view code.
// The expected plot has no "SP" at all, so a pen without shown elements must not be selected.
TEST_F(HpglExportTest, NothingShownGivesTheFrameAlone) {
  EXPECT_EQ(Plot(), std::string(kHeader) + kTrailer);
  ElementRecord hidden = Shown(kElLine, 2);
  AppendElement(hidden);
  gLayerFlags[2] = 2;  // layer 2 not visible
  ElementRecord deleted = Shown(kElLine);
  deleted.deleted = kElementDeletedUndoable;
  AppendElement(deleted);
  ElementRecord locked = Shown(kElLine);
  locked.visible = 0;
  AppendElement(locked);
  ElementRecord elsewhere = Shown(kElLine);
  elsewhere.section = 3;
  AppendElement(elsewhere);
  ElementRecord otherView = Shown(kElLine);
  otherView.viewCode = 1;
  AppendElement(otherView);
  EXPECT_EQ(Plot(), std::string(kHeader) + kTrailer);
}

// Pens are drawn in ascending order, and within one pen the elements keep their store order. The
// layers used here fit pen = layer % 8 + 1: layer 3 gives pen 4, layer 8 pen 1, layer 9 pen 2. The
// work zero point ignores its layer and goes to pen 1.
TEST_F(HpglExportTest, PensByLayerInElementOrder) {
  // Layer 3 alone: pen 4.
  Line(0, 0, Du(10), 0, 3);
  EXPECT_EQ(Plot(), std::string(kHeader) + "SP4;LT;PA0,0;PD;PA10,0;PU;" + kTrailer);
  FreshDrawing();
  Line(0, 0, Du(1), 0, 9);  // pen 2 with layer 1
  Line(0, 0, Du(2), 0, 8);  // pen 1
  Line(0, 0, Du(3), 0, 1);  // pen 2, after the layer-9 line
  ElementRecord zero = Shown(kElWorkZeroPoint, 5);
  AppendElement(zero);       // pen 1, not pen 6
  // Only the y axis crosses the window: no x axis, no octagon.
  gViewXMin = -Du(100), gViewYMin = Du(10), gViewXMax = Du(100), gViewYMax = Du(50);
  // The view's corner is at plotter position -100,10, so the drawing's origin is written as
  // 100,-10. The lines lie below the view and still come out unclipped. The zero point's y axis
  // runs over the view's height of 40 units, from 100,40 to 100,0.
  EXPECT_EQ(Plot(), std::string(kHeader) +
                        "SP1;LT;PA100,-10;PD;PA102,-10;PU;LT;PA100,40;PD;PA100,0;PU;"
                        "SP2;LT;PA100,-10;PD;PA101,-10;PU;LT;PA100,-10;PD;PA103,-10;PU;" +
                        kTrailer);
}

// Distances from the view corner are divided by 2.5 and rounded to the nearest unit on both sides
// of zero: 1002 is 0.8 and gives 1, 999 is -0.4 and gives 0, 997 is -1.2 and gives -1.
TEST_F(HpglExportTest, PlotterUnitsFromTheViewCorner) {
  HpglPlotFrame f;
  f.viewXMin = 1000;
  const std::pair<int32_t, int32_t> cases[] = {{1000, 0}, {1001, 0}, {1002, 1}, {1250, 100}, {999, 0}, {997, -1}};
  for (const auto& [x, px] : cases) {
    int32_t ox = 0, oy = 0;
    f.ToPlotterUnits(ox, oy, x, 0);
    EXPECT_EQ(ox, px) << x;
  }
}

// The position of a pattern in dashPatterns selects the command, not the pattern's value. Entries
// 7 and 8 share "LT6,1;", while -1 and a pattern found in no entry (1234) fall back to the plain
// "LT;".
TEST_F(HpglExportTest, LineTypesByDashPattern) {
  HpglPlotFrame f;
  for (int16_t e = 1; e <= 8; ++e) f.dashPatterns[static_cast<size_t>(e)] = static_cast<int16_t>(e * 100);
  f.dashPatterns[1] = -1;
  const std::pair<int16_t, const char*> cases[] = {{-1, "LT;"},      {200, "LT3,1;"}, {300, "LT2,1;"},
                                                   {400, "LT5,1;"},  {500, "LT1,1;"}, {600, "LT4,1;"},
                                                   {700, "LT6,1;"},  {800, "LT6,1;"}, {1234, "LT;"}};
  for (const auto& [pattern, command] : cases) EXPECT_EQ(f.HpglLineTypeCommand(pattern), command) << pattern;
  // The first entry that matches wins.
  f.dashPatterns[5] = 300;
  // Entries 3 and 5 both hold 300 now. Entry 5 would give "LT1,1;", so the result shows that the
  // search stops at entry 3.
  EXPECT_EQ(f.HpglLineTypeCommand(300), "LT2,1;");
}

TEST_F(HpglExportTest, GeometricElements) {
  struct Case {
    const char* name;
    ElementRecord record;
    const char* body;
  };
  const auto make = [](int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float a1 = 0, float a2 = 0) {
    ElementRecord r = Shown(type);
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2, r.angle1 = a1, r.angle2 = a2;
    return r;
  };
  // Same slot as the unflagged case, so the two expected bodies differ only in which end arc gets
  // 179 degrees and which 180.
  ElementRecord slotFlagged = make(kElSlot, 0, 0, Du(400), Du(100), kHalfPiSingle, 0);
  slotFlagged.textAlign = 1;
  ElementRecord dashed = make(kElLine, 0, 0, Du(4), 0);
  dashed.linePattern = FileHooks().LineDashPattern(7);
  // Arcs have their centre in x2,y2 and run from angle2 to angle1, with the sweep cut to whole
  // degrees. kHalfPiSingle lies just under pi / 2, so 89.99... becomes 89. The arc then stops at
  // 100 * cos 89, 100 * sin 89, rounded to 2,100, and a short line closes the gap to 0,100.
  // kQuarterTurn reaches 90 and needs no such line. For slots, x2 is the length over both round
  // ends: 400 less the width 100 leaves straight sides of 300.
  const Case cases[] = {
      {"line", make(kElLine, 0, 0, Du(1000), Du(500)), "LT;PA0,0;PD;PA1000,500;PU;"},
      {"dashed line", dashed, "LT6,1;PA0,0;PD;PA4,0;PU;"},
      {"circle", make(kElCircle, Du(130), Du(100), Du(100), Du(100)), "LT;PA100,100;CI30;PU;"},
      {"circle of radius 0", make(kElCircle, Du(10), Du(10), Du(10), Du(10)), "LT;PA10,10;CI0;PU;"},
      {"quarter arc", make(kElArc, 0, Du(100), 0, 0, kQuarterTurn, 0), "LT;PA100,0;PD;AA0,0,90;PU;"},
      {"quarter arc short of pi / 2", make(kElArc, 0, Du(100), 0, 0, kHalfPiSingle, 0),
       "LT;PA100,0;PD;AA0,0,89;PU;PA2,100;PD;PA0,100;PU;"},
      {"arc with a closing step", make(kElArc, Du(100), 0, 0, 0, 0, kThreeHalfPiSingle),
       "LT;PA0,-100;PD;AA0,0,89;PU;PA100,-2;PD;PA100,0;PU;"},
      {"arc of no sweep", make(kElArc, Du(100), 0, 0, 0, 1.0f, 1.0f), "LT;PA54,84;PD;AA0,0,0;PU;"},
      {"point", make(kElPoint, Du(10), Du(10), 0, 0),
       "LT;PA12,10;PD;PA10,8;PA8,10;PA10,12;PA12,10;PA8,10;PU;PA10,12;PD;PA10,8;PU;"},
      {"clamp", make(kElClamp, Du(1000), Du(1000), 0, 0),
       "LT;PA760,901;PD;PA760,1099;PA901,1240;PA1099,1240;PA1240,1099;PA1240,901;PA1099,760;PA901,760;"
       "PA760,901;PU;LT;PA1000,1000;PD;PU;"},
      {"rectangle", make(kElRectangle, 0, 0, Du(100), Du(50), 0, kHalfPiSingle),
       "LT;PA0,0;PD;PA100,0;PA100,50;PA0,50;PA0,0;PU;"},
      {"slot", make(kElSlot, 0, 0, Du(400), Du(100), kHalfPiSingle, 0),
       "LT;PA0,0;PD;PA0,300;AA50,300,179;PA100,300;PA100,0;AA50,0,180;PU;"},
      {"slot with the flag", slotFlagged, "LT;PA0,0;PD;PA0,300;AA50,300,180;PA100,300;PA100,0;AA50,0,179;PU;"},
  };
  for (const Case& c : cases) {
    FreshDrawing();
    AppendElement(c.record);
    EXPECT_EQ(Body(), c.body) << c.name;
  }
}

// Turns the slot through four quarter positions, with angle1 a quarter turn ahead of angle2. Which
// end arc gets 179 must depend on the flag alone, and any nonzero flag counts the same, hence the
// value 2.
TEST_F(HpglExportTest, SlotSweepsByCrossAngle) {
  for (const float cross : {0.0f, kHalfPiSingle, kPiSingle, kThreeHalfPiSingle}) {
    for (const int16_t flag : {int16_t{0}, int16_t{1}, int16_t{2}}) {
      FreshDrawing();
      ElementRecord r = Shown(kElSlot);
      r.x2 = Du(400), r.y2 = Du(100), r.angle1 = cross + kHalfPiSingle, r.angle2 = cross, r.textAlign = flag;
      AppendElement(r);
      const std::string body = Body();
      const size_t a = body.find("AA"), b = body.find("AA", a + 2);
      // Covers a as well: without any "AA", a + 2 wraps round to 1 and the second search finds
      // nothing either.
      ASSERT_NE(b, std::string::npos);
      // Takes the last number of the AA command at the given position: for "AA50,300,179;" the
      // text between the last comma and the semicolon, "179".
      const auto sweep = [&](size_t at) {
        const size_t end = body.find(';', at);
        return body.substr(body.rfind(',', end) + 1, end - body.rfind(',', end) - 1);
      };
      EXPECT_EQ(sweep(a), flag == 0 ? "179" : "180") << cross << " " << flag;
      EXPECT_EQ(sweep(b), flag == 0 ? "180" : "179") << cross << " " << flag;
    }
  }
}

// The first record of a run decides on pen and visibility and starts the pen path; the following
// records add their end points until runSeq starts again at 1.
TEST_F(HpglExportTest, RunsAreWrittenFromTheirFirstRecord) {
  Run(kElPolygon, {{0, 0}, {Du(10), 0}, {Du(10), Du(10)}});
  Run(kElPolygon, {{Du(20), 0}, {Du(30), 0}});  // a new run right behind
  EXPECT_EQ(Body(), "LT;PA0,0;PD;PA10,0;PA10,10;PU;LT;PA20,0;PD;PA30,0;PU;");
  // The later records of a run count whatever their own marks say.
  FreshDrawing();
  Run(kElFreehand, {{0, 0}, {Du(5), 0}, {Du(5), Du(5)}});
  ElementRecord& second = At(2);
  second.deleted = kElementDeletedUndoable;
  second.layer = 4;
  // Has to come while the block sought by At() is still current, so that the store keeps the
  // changes made through the reference.
  gElementStore.MarkCurrentBlockChanged();
  EXPECT_EQ(Body(), "LT;PA0,0;PD;PA5,0;PA5,5;PU;");
  // The polygon curve builder hands back the control polygon: repeated
  // plotter points go out once.
  FreshDrawing();
  // The second point is 1 drawing unit from the first, 0.4 plotter units, and so rounds to the
  // same 0,0. It must not appear as a second "PA0,0;".
  Run(kElCurveInterpolation, {{0, 0}, {1, 0}, {Du(100), 0}, {Du(100), Du(100)}});
  EXPECT_EQ(Body(), "LT;PA0,0;PD;PA100,0;PA100,100;PU;");
  // A second curve of the same pen right behind, of the same kind or the
  // other: each is drawn through its own control points only.
  for (int16_t second : {kElCurveInterpolation, kElCurveApproximation}) {
    FreshDrawing();
    Run(kElCurveInterpolation, {{0, 0}, {Du(100), 0}, {Du(100), Du(100)}});
    Run(second, {{Du(200), 0}, {Du(300), 0}, {Du(300), Du(50)}});
    EXPECT_EQ(Body(), "LT;PA0,0;PD;PA100,0;PA100,100;PU;LT;PA200,0;PD;PA300,0;PA300,50;PU;") << second;
  }
}

// The 601 points make 600 records of layer 1 between two lines of layer 2. The polygon must come
// out whole in the pen 2 pass, although a pen 3 line is stored before it, and both lines follow in
// the pen 3 pass.
TEST_F(HpglExportTest, RunsAcrossBlocksAndPens) {
  // A run that spans store blocks, written in the pass of its layer's pen,
  // with a line of another pen on both sides.
  Line(0, 0, Du(1), 0, 2);
  std::vector<std::pair<int32_t, int32_t>> points;
  std::string expected = "LT;PA0,0;PD;";
  for (int32_t k = 0; k <= 600; ++k) {
    points.push_back({Du(k), Du(k % 2)});
    if (k > 0) expected += "PA" + std::to_string(k) + "," + std::to_string(k % 2) + ";";
  }
  expected += "PU;";
  Run(kElPolygon, points, 1);
  Line(0, 0, Du(2), 0, 2);
  const std::string plot = Plot();
  EXPECT_EQ(plot, std::string(kHeader) + "SP2;" + expected + "SP3;LT;PA0,0;PD;PA1,0;PU;LT;PA0,0;PD;PA2,0;PU;" +
                      kTrailer);
}

// Adds a tiny stroke font with two glyphs, so that every text coordinate can be worked out by
// hand. A character's glyph number is its code less 32: 'A' is 65 and uses glyph 33, the space
// uses glyph 0.
class HpglStrokeTextTest : public HpglExportTest {
 protected:
  HpglStrokeTextTest() { InstallFont(); }
  // A fresh drawing empties the font tables: each case puts the font back.
  void InstallFont() {
    // Font 0: design height 40, so height 100 is one plotter unit per font unit.
    gStrokeFontCount = 1;
    // Height 100 over design height 40 gives 2.5 drawing units per font unit, which is one plotter
    // unit.
    gStrokeFont.assign(1, StrokeFontRecord{});
    gStrokeFont[0].designHeight = 40;
    gStrokeGlyphs.assign(1, StrokeGlyphTable{});
    gStrokeBytes.assign(1, {});
    std::vector<uint8_t>& bytes = gStrokeBytes[0];
    // 'A' (glyph 33): advance 20, a move to (0, 40), draws to (10, 0) and (20, 40).
    Glyph(33, {20, 0, 128 + 0, 128 + 40, 10, 0, 20, 40, 255, 0});
    // Blank (glyph 0): advance 8, nothing drawn.
    Glyph(0, {8, 0});
    (void)bytes;
  }
  void FreshDrawingWithFont() {
    FreshDrawing();
    InstallFont();
  }
  // Appends the glyph's bytes to font 0 and records where they lie. The start must be taken before
  // the insert, while the size still is the offset of the new bytes. The first byte doubles as the
  // advance.
  void Glyph(size_t g, const std::vector<uint8_t>& b) {
    StrokeGlyphRecord& r = gStrokeGlyphs[0][g];
    r.start = static_cast<uint16_t>(gStrokeBytes[0].size());
    r.count = static_cast<uint16_t>(b.size());
    r.advance = b[0];
    gStrokeBytes[0].insert(gStrokeBytes[0].end(), b.begin(), b.end());
  }
  // Draws one label at plotter position 100,100 with height 100 (in x2) and returns its bytes. The
  // text is entered after the drawing is emptied, and refIndex 1 points to it. The mirror mode
  // travels in textAlign and the extra letter spacing in textFlags.
  std::string Text(const std::string& text, int16_t mirror = 0, float rotation = 0, int16_t spacing = 0) {
    FreshDrawingWithFont();
    gTextTable[1] = text;
    ElementRecord r = Shown(kElStrokeLabel);
    r.x1 = Du(100), r.y1 = Du(100), r.x2 = 100, r.refIndex = 1, r.textAlign = mirror, r.angle1 = rotation;
    r.textFlags = spacing;
    AppendElement(r);
    return Body();
  }
};

// Font y runs downwards and 40 is the base line: font point 10,0 lands at 110,140 and 0,40 at
// 100,100. The next letter starts after advance plus spacing, 100 + 20 + 5 = 125. Mode 1 mirrors x
// and mode 2 mirrors y about the text's origin; a quarter turn takes the offset 10,40 to -40,10,
// hence 60,110. A blank draws nothing but still moves on by its advance of 8.
TEST_F(HpglStrokeTextTest, GlyphsScaledMirroredAndAdvanced) {
  EXPECT_EQ(Text("A"), "LT;PU;PA100,100;PD;PA110,140;PA120,100;PU;");
  EXPECT_EQ(Text("AA", 0, 0, 5), "LT;PU;PA100,100;PD;PA110,140;PA120,100;PU;PA125,100;PD;PA135,140;PA145,100;PU;");
  EXPECT_EQ(Text(" A"), "LT;PU;PA108,100;PD;PA118,140;PA128,100;PU;");
  EXPECT_EQ(Text("A", 1), "LT;PU;PA100,100;PD;PA90,140;PA80,100;PU;");
  EXPECT_EQ(Text("A", 2), "LT;PU;PA100,100;PD;PA110,60;PA120,100;PU;");
  EXPECT_EQ(Text("A", 0, kHalfPiSingle), "LT;PU;PA100,100;PD;PA60,110;PA100,120;PU;");
  EXPECT_EQ(Text(" "), "LT;PU;");
  EXPECT_EQ(Text("\t"), "LT;PU;");  // a control character is the blank
  // Without a loaded font the texts are left out.
  gStrokeFontCount = 0;
  FreshDrawing();
  gTextTable[1] = "A";
  ElementRecord r = Shown(kElStrokeLabel);
  r.refIndex = 1;
  AppendElement(r);
  // The label still counts as a shown element, so its pen is selected although nothing is drawn
  // with it.
  EXPECT_EQ(Plot(), std::string(kHeader) + "SP2;" + kTrailer);
}

// The frame's top is at 1000 plotter units. A letter height of 100 drawing units is 40 plotter
// units, so the first base line is at 960. The line distance of 200 is 80 units, which puts the
// second at 880. The text's own line break only starts a new row; the single line end in the
// output follows "LT;".
TEST_F(HpglStrokeTextTest, FrameTextLineByLineAfterOneLineEnd) {
  gTextTable[1] = "A\r\nA";
  ElementRecord r = Shown(kElStrokeLabelMulti);
  r.x1 = Du(100), r.y1 = Du(1000), r.x2 = 5000, r.y2 = 1000, r.refIndex = 1;
  r.size = 2, r.value108 = 200, r.value104 = 100;  // two lines 2 mm apart, 1 mm high
  AppendElement(r);
  EXPECT_EQ(Body(), "LT;\r\nPU;PA100,960;PD;PA110,1000;PA120,960;PU;PU;PA100,880;PD;PA110,920;PA120,880;PU;");
  // Mirrored in x: every point about the frame's left edge.
  FreshDrawingWithFont();
  gTextTable[1] = "A\r\nA";
  r.textAlign = 1;
  AppendElement(r);
  EXPECT_EQ(Body(), "LT;\r\nPU;PA100,960;PD;PA90,1000;PA80,960;PU;PU;PA100,880;PD;PA90,920;PA80,880;PU;");
}

// Three sides are drawn in one pen path. Flag 0 leaves out the side from 0,0 to 100,0; flag 1
// leaves out the one from 0,0 to 0,50.
TEST_F(HpglExportTest, GroovingOutlineLeavesOneSideOpen) {
  for (const int16_t flag : {int16_t{0}, int16_t{1}}) {
    FreshDrawing();
    ElementRecord r = Shown(kElParting);
    r.x2 = Du(100), r.y2 = Du(50), r.angle1 = 0, r.angle2 = kHalfPiSingle, r.word112 = flag;
    AppendElement(r);
    EXPECT_EQ(Body(), flag == 0 ? "LT;PA0,0;PD;PA0,50;PA100,50;PA100,0;PU;" : "LT;PA0,0;PD;PA100,0;PA100,50;PA0,50;PU;");
  }
}

// Counterpart to the frame text, which does write a line end. The blank in "A A" must not reach
// the file either, since the letters go out as pen moves and not as characters.
TEST_F(HpglStrokeTextTest, FileOfPlainElementsHoldsNoLineEnd) {
  Line(0, 0, 100, 100);
  ElementRecord arc = Shown(kElArc);
  arc.x1 = 100, arc.angle1 = 1;
  AppendElement(arc);
  Run(kElCurveApproximation, {{0, 0}, {300, 0}, {300, 300}});
  ElementRecord slot = Shown(kElSlot);
  slot.x2 = 500, slot.y2 = 100;
  AppendElement(slot);
  gTextTable[1] = "A A";
  ElementRecord text = Shown(kElStrokeEngraving, 4);
  text.refIndex = 1, text.x2 = 300;
  AppendElement(text);
  const std::string plot = Plot();
  EXPECT_EQ(plot.find('\r'), std::string::npos);
  EXPECT_EQ(plot.find('\n'), std::string::npos);
  EXPECT_EQ(plot.find(' '), std::string::npos);
}

// Exporting only reads. 600 records make the walk cover a good part of the store, and each
// possible trace is checked: the change counter, the block flags and the state marks of the
// elements.
TEST_F(HpglExportTest, MarksAndBlocksStayAsTheyWere) {
  for (int32_t k = 0; k < 600; ++k) Line(0, 0, k, k, static_cast<int16_t>(1 + k % 9));
  At(7).state = -1;
  gElementStore.MarkCurrentBlockChanged();
  // Held changes are saved before the flags are cleared, so that no edit is lost and a flag set
  // afterwards can come only from the export.
  ASSERT_TRUE(SaveHeldPagedBlocks(gElementStore));
  for (char& f : gElementStore.blockFlags) f = kBlockClean;
  const auto changes = PagedStore<ElementRecord>::changes;
  const std::string plot = Plot();
  // Layer 7 uses pen 8, so this shows that the passes ran up to the highest pen before the marks
  // are compared.
  EXPECT_NE(plot.find("SP8;"), std::string::npos);
  EXPECT_EQ(PagedStore<ElementRecord>::changes, changes);
  for (char f : gElementStore.blockFlags) EXPECT_EQ(f, kBlockClean);
  EXPECT_EQ(At(7).state, -1);
  EXPECT_EQ(At(8).state, 0);
}

// First a save that works, then one over the same path where the element store cannot deliver its
// records. The failure must reach the caller as -1 and the user as a message box.
TEST_F(HpglExportTest, SavedFileAndAStoreFailure) {
  Line(0, 0, Du(10), 0, 3);
  const std::string path = Path("plot.plt");
  EXPECT_EQ(SaveDrawingAsHpgl(path), 0);
  EXPECT_EQ(ReadFile(path), std::string(kHeader) + "SP4;LT;PA0,0;PD;PA10,0;PU;" + kTrailer);
  EXPECT_TRUE(ui.boxes.empty());
  // Three blocks changed and only two in memory: the walk's first block must
  // come from the file, which has gone.
  for (int32_t k = 0; k < 3 * gElementStore.blockLength; ++k) Line(0, 0, k, 0);
  // Precondition of the failure: if all blocks fitted in memory, the export would never have to
  // read from the closed temporary file.
  ASSERT_LE(gElementStore.blocksInMemory, 2);
  CloseTempFile(gElementStore.tempFileHandle, 0, 0, 0);
  EXPECT_EQ(SaveDrawingAsHpgl(path), -1);
  gElementStore.tempFileHandle = 0;
  // The header is written before the first element is fetched, so a failure in the walk leaves a
  // file with the header alone in place of the earlier plot.
  EXPECT_EQ(ReadFile(path), kHeader);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().prompt, FormatResText1(texts::kUnknownErrorCode, "-1"));
  EXPECT_EQ(ui.boxes.back().title, "talvo75 Fehler");
}

// When the target cannot be written at all, the existing plot must survive byte for byte, unlike
// after a failure in the middle of writing. The message has to name the path and the system's
// reason.
TEST_F(HpglExportTest, UnwritableFileKeepsTheOldOne) {
  Line(0, 0, Du(10), 0, 3);
  const std::string dir = Path("locked");
  const std::string path = folders.WriteFile("locked/plot.plt", "old plot");
  // Root passes over permission bits, so the locked folder has an effect only under an ordinary
  // user. An ASSERT in here leaves just the lambda, not the test.
  const bool ran = RunUnprivileged({folders.root()}, [&] {
    ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
    EXPECT_EQ(SaveDrawingAsHpgl(path), -1);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(ui.boxes.back().prompt.find(path), std::string::npos);
    // The system's reason in the desktop's language ("Keine Berechtigung").
    EXPECT_NE(ui.boxes.back().prompt.find(std::strerror(EACCES)), std::string::npos) << ui.boxes.back().prompt;
    EXPECT_EQ(ReadFile(path), "old plot");
  });
  if (!ran) GTEST_SKIP();
  // A missing folder is not created; the save fails and names the path as well.
  EXPECT_EQ(SaveDrawingAsHpgl(Path("missing/plot.plt")), -1);
  EXPECT_NE(ui.boxes.back().prompt.find(Path("missing/plot.plt")), std::string::npos);
}

// Elements are compared by position, which works because their layers rise from 2 to 5: the pens
// then rise from 3 to 6 and the plot keeps the store order.
TEST_F(HpglExportTest, ReadBackThroughTheImport) {
  // Lines, arcs, circles and polygons in the plotter's grid: the import gives
  // the same geometry within one plotter unit.
  Line(Du(100), Du(100), Du(900), Du(300), 2);
  ElementRecord circle = Shown(kElCircle, 3);
  circle.x1 = Du(700), circle.y1 = Du(500), circle.x2 = Du(500), circle.y2 = Du(500);
  AppendElement(circle);
  ElementRecord arc = Shown(kElArc, 4);
  arc.x2 = Du(1000), arc.y2 = Du(1000), arc.x1 = Du(1000), arc.y1 = Du(1300);
  // A full quarter turn is needed here. With kHalfPiSingle the writer would add a short closing
  // line, and the import would have an additional element to read.
  arc.angle1 = kQuarterTurn, arc.angle2 = 0;
  AppendElement(arc);
  Run(kElPolygon, {{Du(0), Du(2000)}, {Du(400), Du(2000)}, {Du(400), Du(2400)}}, 5);
  // Taken before FreshDrawing() empties the store that the import then fills again.
  std::vector<ElementRecord> before = Elements();
  const std::string path = Path("round.plt");
  ASSERT_EQ(SaveDrawingAsHpgl(path), 0);
  FreshDrawing();
  gHpglImportInch = -1;  // plotter units
  ImportHpglFile(path, 0);
  std::vector<ElementRecord> after = Elements();
  // Stops the test on a differing count, since the loop below indexes both lists with the same k.
  ASSERT_EQ(after.size(), before.size());
  const auto near = [](int32_t a, int32_t b) { return std::abs(a - b) <= 3; };  // one plotter unit: 2.5
  for (size_t k = 0; k < before.size(); ++k) {
    const ElementRecord &b = before[k], &a = after[k];
    EXPECT_EQ(a.type, b.type) << k;
    EXPECT_TRUE(near(a.x1, b.x1) && near(a.y1, b.y1)) << k << ": " << a.x1 << "," << a.y1;
    EXPECT_TRUE(near(a.x2, b.x2) && near(a.y2, b.y2)) << k << ": " << a.x2 << "," << a.y2;
    if (b.type == kElArc) {
      // 0.01 radians is about 0.6 degrees, less than the whole-degree step in which sweeps are
      // written.
      EXPECT_NEAR(a.angle1, b.angle1, 0.01);
      EXPECT_NEAR(a.angle2, b.angle2, 0.01);
    }
  }
}

}  // namespace
