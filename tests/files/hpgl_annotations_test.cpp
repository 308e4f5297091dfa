// The plot's TrueType glyph outlines and strings, and the annotation
// elements drawn with them: bytes of each piece, the dimension layouts at
// their edges, and a dimension plotted through the whole file writer.
#include "core/techno_state.h"
#include "files/hpgl/hpgl_annotations.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "core/geometry/angles.h"
#include "core/state.h"
#include "files/file_commands.h"
#include "files/hpgl/hpgl_export.h"
#include "import_fixture.h"
#include "platform_qt/richtext/qt_text_outlines.h"
#include "startup/state.h"
#include "string_sink.h"
#include "support/test_ports.h"

namespace {

// Every character 500 wide, cells 400 high with the base line 300 below the
// top; each glyph a single dot at its origin, so the text's bytes show where
// each character went. Characters named in `missing` have no glyph.
class DotFont final : public FontOutlines {
 public:
  bool GetTTTextSize(const std::string&, int16_t height, const std::string&, int32_t& advance, int32_t& cellHeight,
                     int32_t& ascent) override {
    heights.push_back(height);
    advance = 500, cellHeight = 400, ascent = 300;
    return measures;
  }
  bool GetTTData(const std::string& font, int16_t, const std::string& ch, float angle, int16_t& contourCount,
                 int16_t& pointCount) override {
    fonts.push_back(font);
    angles.push_back(angle);
    text += ch;
    if (std::find(missing.begin(), missing.end(), ch) != missing.end()) return false;
    contourCount = 1, pointCount = 2;
    return true;
  }
  int16_t GetTTArrays(OutlineContourRecord* contours, OutlinePointRecord* points) override {
    contours[0] = {0, 2};
    points[0] = points[1] = {};
    return 0;
  }
  bool measures = true;
  std::vector<std::string> missing;
  std::string text;  // the characters asked for, in order
  std::vector<std::string> fonts;
  std::vector<float> angles;
  std::vector<int16_t> heights;
};

// Plotter point of drawing units (the view starts at 0, 0).
std::string P(int32_t x, int32_t y) {
  return "PA" + std::to_string(x * 2 / 5) + "," + std::to_string(y * 2 / 5) + ";";
}
std::string Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return "LT;" + P(x1, y1) + "PD;" + P(x2, y2) + "PU;"; }
std::string Arrow(int32_t x, int32_t y, int32_t direction) {
  std::string s;
  WriteHpglArrowHead(s, HpglPlotFrame{}, x, y, direction);
  return s;
}
// The dot glyphs of a text placed along x from its lower-left corner.
std::string TextAt(int32_t x, int32_t y, size_t characters) {
  std::string s = "LT;\r\n";
  for (size_t k = 0; k < characters; ++k) {
    const int32_t cx = x + static_cast<int32_t>(k) * 500;
    s += P(cx, y + 100) + "PD;" + P(cx, y + 100) + "PU;";
  }
  return s;
}

class HpglAnnotationsTest : public ImportTest {
 protected:
  HpglAnnotationsTest() : savedDecimals_(gDimensionDecimals) {
    gDimensionDecimals = 0;
    gViewXMin = gViewYMin = 0;
    gViewXMax = 40000;
    gViewYMax = 30000;
  }
  ~HpglAnnotationsTest() override { gDimensionDecimals = savedDecimals_; }
  static ElementRecord Dim(int16_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value) {
    ElementRecord r;
    r.type = type;
    r.layer = 1;
    r.visible = -1;
    r.linePattern = -1;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.measure = value;
    r.value104 = 350;
    return r;
  }
  std::string Write(const ElementRecord& r) {
    std::string out;
    WriteHpglDimensionElement(out, HpglPlotFrame{}, font, "DejaVu Sans", r);
    return out;
  }
  DotFont font;

 private:
  int16_t savedDecimals_;
};

TEST_F(HpglAnnotationsTest, Pieces) {
  std::string s;
  const HpglPlotFrame frame;
  WriteHpglArrowHead(s, frame, 0, 0, 0);
  EXPECT_EQ(s, "LT;PA99,13;PD;PA0,0;PA99,-13;PA99,13;PU;");
  s.clear();
  WriteHpglArrowHead(s, frame, 250, 250, 18000);
  EXPECT_EQ(s, "LT;PA1,87;PD;PA100,100;PA1,113;PA1,87;PU;");
  s.clear();
  // 57 whole degrees of the one-radian arc, then the step to its exact end.
  WriteHpglArc(s, frame, 0, 0, 250, 0.0f, 1.0f, -1);
  EXPECT_EQ(s, "LT;PA100,0;PD;AA0,0,57;PU;;PA54,84;PD;PA54,84;PU;");
  s.clear();
  WriteHpglMarker(s, frame, 250, 250, 3);
  EXPECT_EQ(s, "LT;PA92,100;PD;PA100,108;PA108,100;PA100,92;PA92,100;PU;");
  s.clear();
  WriteHpglMarker(s, frame, 250, 250, 2);
  EXPECT_EQ(s, "LT;PA96,100;PD;PA100,104;PA104,100;PA100,96;PA96,100;PU;");
  s.clear();
  WriteHpglMarker(s, frame, 250, 250, 0);
  EXPECT_EQ(s, "LT;PA100,100;PD;PU;");
}

TEST(HpglGlyphOutline, StraightContoursAndFlattenedCurves) {
  struct Case {
    const char* what;
    std::vector<OutlineContourRecord> contours;
    std::vector<OutlinePointRecord> points;
    std::string expected;  // empty: count of points below instead
    size_t points_written;
  };
  const std::vector<Case> cases = {
      {"square, one point after another",
       {{0, 5}},
       {{0, 0}, {250, 0}, {250, 250}, {0, 250}, {0, 0}},
       "PA10,20;PD;PA110,20;PA110,120;PA10,120;PA10,20;PU;",
       5},
      {"two contours, each closed by PU",
       {{0, 3}, {3, 3}},
       {{0, 0}, {250, 0}, {0, 0}, {500, 500}, {750, 500}, {500, 500}},
       "PA10,20;PD;PA110,20;PA10,20;PU;PA210,220;PD;PA310,220;PA210,220;PU;",
       6},
      // 1 mm of control polygon: four steps, three points inside the curve.
      {"curve of 1 mm", {{0, 4}}, {{0, 0}, {50, 0, kOutlineControl}, {50, 50, kOutlineCurveEnd}, {0, 0}}, "", 1 + 3 + 1 + 1},
      // 3 mm: six steps, five inside.
      {"curve of 3 mm",
       {{0, 4}},
       {{0, 0}, {150, 0, kOutlineControl}, {150, 150, kOutlineCurveEnd}, {0, 0}},
       "",
       1 + 5 + 1 + 1},
      // 10 mm: one step per half millimetre.
      {"curve of 10 mm",
       {{0, 4}},
       {{0, 0}, {500, 0, kOutlineControl}, {500, 500, kOutlineCurveEnd}, {0, 0}},
       "",
       1 + 19 + 1 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    WriteHpglGlyphOutline(out, HpglPlotFrame{}, 25, 50, static_cast<int16_t>(c.contours.size()),
                          static_cast<int16_t>(c.points.size()),
                          [&](OutlineContourRecord* contours, OutlinePointRecord* points) {
                            std::copy(c.contours.begin(), c.contours.end(), contours);
                            std::copy(c.points.begin(), c.points.end(), points);
                            return int16_t{0};
                          });
    if (!c.expected.empty()) {
      EXPECT_EQ(out, c.expected);
    }
    size_t written = 0;
    for (size_t at = out.find("PA"); at != std::string::npos; at = out.find("PA", at + 1)) ++written;
    EXPECT_EQ(written, c.points_written);
    EXPECT_EQ(out.find("PD;"), out.find(';') + 1) << "the pen goes down after the first point only";
    EXPECT_EQ(out.substr(out.size() - 3), "PU;");
  }
  // The flattened curve stays between its ends and reaches the end point.
  std::string out;
  const OutlinePointRecord curve[4] = {{0, 0}, {500, 0, kOutlineControl}, {500, 500, kOutlineCurveEnd}, {0, 0}};
  WriteHpglGlyphOutline(out, HpglPlotFrame{}, 0, 0, 1, 4, [&](OutlineContourRecord* c, OutlinePointRecord* p) {
    c[0] = {0, 4};
    std::copy(curve, curve + 4, p);
    return int16_t{0};
  });
  EXPECT_NE(out.find("PA200,200;PA0,0;PU;"), std::string::npos) << out;
  EXPECT_EQ(out.find('-'), std::string::npos) << out;
  std::string none;
  WriteHpglGlyphOutline(none, HpglPlotFrame{}, 0, 0, 0, 4, [](OutlineContourRecord*, OutlinePointRecord*) {
    ADD_FAILURE() << "no arrays for an empty outline";
    return int16_t{0};
  });
  EXPECT_EQ(none, "");
}

TEST_F(HpglAnnotationsTest, StringFromItsCellCorner) {
  std::string out;
  WriteHpglTrueTypeString(out, HpglPlotFrame{}, font, "Arial", 1000, 2000, 350, 0, "ab");
  EXPECT_EQ(out, TextAt(1000, 2000, 2));
  EXPECT_EQ(font.text, "ab");
  EXPECT_EQ(font.heights.front(), 350);
  // At 90 degrees the characters go up, the cell lies to the left of the line.
  out.clear();
  WriteHpglTrueTypeString(out, HpglPlotFrame{}, font, "Arial", 1000, 2000, 350, 900, "ab");
  EXPECT_EQ(out, "LT;\r\n" + P(900, 2000) + "PD;" + P(900, 2000) + "PU;" + P(900, 2500) + "PD;" + P(900, 2500) +
                     "PU;");
  EXPECT_NEAR(font.angles.back(), kHalfPiSingle, 1e-6);
  // A character without a glyph takes no room; a multi-byte one is one character.
  font.missing = {"b"};
  font.text.clear();
  out.clear();
  WriteHpglTrueTypeString(out, HpglPlotFrame{}, font, "Arial", 0, 0, 350, 0, "abä");
  EXPECT_EQ(out, TextAt(0, 0, 2));
  EXPECT_EQ(font.text, "abä");
  // Nothing measures: the text is its opening line alone.
  font.measures = false;
  out.clear();
  WriteHpglTrueTypeString(out, HpglPlotFrame{}, font, "Arial", 0, 0, 350, 0, "ab");
  EXPECT_EQ(out, "LT;\r\n");
}

TEST_F(HpglAnnotationsTest, HorizontalAndVerticalLayouts) {
  // "50" is 1000 wide: 1600 between the arrows is not enough.
  struct Case {
    const char* what;
    ElementRecord r;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"inside, measured side below", Dim(kElDimHorizontal, 0, 0, 10000, -1000, 5000),
       Line(0, 0, 10000, 0) + Arrow(0, 0, 0) + Arrow(10000, 0, 18000) + TextAt(4500, 0, 2) + Line(0, -800, 0, 200) +
           Line(10000, -800, 10000, 200)},
      {"given right to left", Dim(kElDimHorizontal, 10000, 0, 0, -1000, 5000),
       Line(0, 0, 10000, 0) + Arrow(0, 0, 0) + Arrow(10000, 0, 18000) + TextAt(4500, 0, 2) + Line(0, -800, 0, 200) +
           Line(10000, -800, 10000, 200)},
      {"exactly text + 6 mm: outside", Dim(kElDimHorizontal, 0, 0, 1600, 1000, 5000),
       Line(-600, 0, 3200, 0) + Arrow(0, 0, 18000) + Arrow(1600, 0, 0) + TextAt(1900, 0, 2) + Line(0, 800, 0, -200) +
           Line(1600, 800, 1600, -200)},
      {"no value: no text width", Dim(kElDimHorizontal, 0, 0, 605, 1000, 0),
       Line(0, 0, 605, 0) + Arrow(0, 0, 0) + Arrow(605, 0, 18000) + TextAt(302, 0, 0) + Line(0, 800, 0, -200) +
           Line(605, 800, 605, -200)},
      {"vertical inside", Dim(kElDimVertical, 0, 0, 1000, 10000, 5000),
       Line(0, 0, 0, 10000) + Arrow(0, 0, 9000) + Arrow(0, 10000, 27000) +
           "LT;\r\n" + P(-100, 4500) + "PD;" + P(-100, 4500) + "PU;" + P(-100, 5000) + "PD;" + P(-100, 5000) + "PU;" +
           Line(-200, 0, 800, 0) + Line(-200, 10000, 800, 10000)},
      {"vertical outside", Dim(kElDimVertical, 0, 1600, -1000, 0, 5000),
       Line(0, -600, 0, 3200) + Arrow(0, 0, 27000) + Arrow(0, 1600, 9000) +
           "LT;\r\n" + P(-100, 1900) + "PD;" + P(-100, 1900) + "PU;" + P(-100, 2400) + "PD;" + P(-100, 2400) + "PU;" +
           Line(200, 0, -800, 0) + Line(200, 1600, -800, 1600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Write(c.r), c.expected);
  }
  EXPECT_EQ(font.fonts.front(), "DejaVu Sans");
  EXPECT_EQ(font.heights.front(), 350);
}

TEST_F(HpglAnnotationsTest, AlignedDimension) {
  ElementRecord r = Dim(kElDimAligned, 0, 0, 10000, 0, 5000);
  r.angle1 = 5000, r.angle2 = 2000;
  EXPECT_EQ(Write(r), Line(0, 2000, 10000, 2000) + TextAt(4500, 2000, 2) + Arrow(0, 2000, 0) +
                          Arrow(10000, 2000, 18000) + Line(0, 2200, 0, 200) + Line(10000, 2200, 10000, 200));
  // Points given from the right, position point below: mirrored side, same ends.
  r = Dim(kElDimAligned, 10000, 0, 0, 0, 5000);
  r.angle1 = 5000, r.angle2 = -2000;
  EXPECT_EQ(Write(r), Line(0, -2000, 10000, -2000) + TextAt(4500, -2000, 2) + Arrow(0, -2000, 0) +
                          Arrow(10000, -2000, 18000) + Line(0, -2200, 0, -200) + Line(10000, -2200, 10000, -200));
  // Position point on the measured line: the dimension line lies on it.
  r = Dim(kElDimAligned, 0, 0, 10000, 0, 5000);
  r.angle1 = 3000, r.angle2 = 0;
  EXPECT_EQ(Write(r).substr(0, Line(0, 0, 10000, 0).size()), Line(0, 0, 10000, 0));
  // Too short: arrows outside, the line runs on past the second point, text beyond it.
  r = Dim(kElDimAligned, 0, 0, 1000, 0, 5000);
  r.angle1 = 500, r.angle2 = 1000;
  EXPECT_EQ(Write(r), Line(-600, 1000, 2300, 1000) + TextAt(1300, 1000, 2) + Arrow(0, 1000, 18000) +
                          Arrow(1000, 1000, 0) + Line(0, 1200, 0, 200) + Line(1000, 1200, 1000, 200));
}

TEST_F(HpglAnnotationsTest, RadiusAndAngleDimensions) {
  // No value, radius 8 mm or less: the radius line, then a leader from 6 mm
  // beyond the circle back to it, its arrow and an empty text.
  ElementRecord r = Dim(kElDimRadius, 0, 0, 800, 0, 0);
  EXPECT_EQ(Write(r), Line(0, 0, 800, 0) + Line(1400, 0, 800, 0) + Arrow(800, 0, 0) + "LT;\r\n");
  // Room inside: the leader from the centre, text along it.
  r = Dim(kElDimRadius, 0, 0, 10000, 0, 10000);
  r.angle1 = kPiSingle;  // pointing left: the text turned upright
  const std::string radius = Write(r);
  EXPECT_EQ(radius.substr(0, Line(0, 0, -10000, 0).size()), Line(0, 0, -10000, 0));
  EXPECT_EQ(font.text, "R100");
  EXPECT_NEAR(font.angles.back(), 0.0f, 1e-6);
  // Angle dimension from 0 to 180 degrees about the origin: the middle is at
  // 90 degrees, so the text is centred above the arc's top.
  font.text.clear();
  r = Dim(kElDimAngle, -5000, 0, 0, 0, 18000);
  r.angle1 = kPiSingle, r.angle2 = 0.0f;
  const std::string angle = Write(r);
  std::string arc;
  WriteHpglArc(arc, HpglPlotFrame{}, 0, 0, 5000, 0.0f, kPiSingle, -1);
  EXPECT_EQ(angle.substr(0, arc.size()), arc);
  EXPECT_EQ(font.text, "180°");
  EXPECT_EQ(angle.substr(angle.find("LT;\r\n")), TextAt(-1000, 5000, 4));
}

TEST_F(HpglAnnotationsTest, MarkersAndInformationTexts) {
  struct Case {
    ElementRecord r;
    std::string text;
    std::string start;  // what comes before the text
  };
  gTechnoCount = 3;
  gTechnoTable[2].number = 7, gTechnoTable[2].layer = 3;
  gAddTechnoCount = 3;
  gAddTechnoTable[1].technoNumber = 12;
  gCurrentFileName = "/tmp/teil.cad";
  ElementRecord techno = Dim(kElTechnology, 0, 0, 1000, 1000, 0);
  techno.refIndex = 2;
  ElementRecord add = Dim(kElAddTechnology, 0, 0, 1000, 1000, 0);
  add.refIndex = 1;
  ElementRecord unknown = Dim(kElTechnology, 0, 0, 1000, 1000, 0);
  unknown.refIndex = 99;
  std::string marker;
  WriteHpglMarker(marker, HpglPlotFrame{}, 500, 500, 3);
  const std::vector<Case> cases = {
      {Dim(kElUnclampPosition, 500, 500, 0, 0, 50), "ZE 0.5", marker},
      {Dim(kElUnclampPosition, 500, 500, 0, 0, 1250), "ZE 12.5", marker},
      {techno, "7/3", Line(0, 0, 1000, 1000)},
      {add, "S12", Line(0, 0, 1000, 1000)},
      {unknown, "?", Line(0, 0, 1000, 1000)},
      {Dim(kElInfoFileName, 500, 500, 0, 0, 0), "/tmp/teil.cad", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    font.text.clear();
    const std::string out = Write(c.r);
    EXPECT_EQ(font.text, c.text);
    EXPECT_EQ(out.substr(0, out.find("LT;\r\n")), c.start);
  }
  // An empty information text is its opening line alone.
  gInfoOperator.clear();
  EXPECT_EQ(Write(Dim(kElInfoOperator, 0, 0, 0, 0, 0)), "LT;\r\n");
}

TEST_F(HpglAnnotationsTest, PlottedWithTheDrawing) {
  std::optional<ScopedPort<FontOutlines>> source(std::in_place, FontOutlinesPort(), &font);
  ElementRecord dim = Dim(kElDimHorizontal, 0, 0, 10000, -1000, 5000);
  AppendElement(dim);
  ElementRecord line = Dim(kElLine, 0, 0, 1000, 0, 0);
  AppendElement(line);
  StringSink sink;
  int16_t error = 7;
  HpglExportContext c = CurrentHpglExportContext();
  c.showProgress = false;
  ASSERT_TRUE(WriteHpglFile(c, sink, error));
  const std::string expected = Write(dim);
  EXPECT_NE(sink.bytes.find(expected + Line(0, 0, 1000, 0)), std::string::npos) << sink.bytes;
  // Line ends only after a text's opening "LT;".
  for (size_t at = sink.bytes.find('\n'); at != std::string::npos; at = sink.bytes.find('\n', at + 1))
    EXPECT_EQ(sink.bytes.substr(at - 4, 5), "LT;\r\n");
  // Without an outline source the text keeps its opening line and nothing else.
  source.reset();
  StringSink bare;
  ASSERT_TRUE(WriteHpglFile(c, bare, error));
  EXPECT_NE(bare.bytes.find(Arrow(10000, 0, 18000) + "LT;\r\n" + Line(0, -800, 0, 200)), std::string::npos);
}

}  // namespace

namespace {

struct PlotPoint {
  int32_t x = 0, y = 0;
};

// The "PA" points of the text that follows the first "LT;" CR LF, and the
// number of its closed contours (a contour ends back on its first point).
std::vector<PlotPoint> TextPoints(const std::string& plot, size_t& contours, size_t& closed) {
  std::vector<PlotPoint> out;
  contours = closed = 0;
  size_t at = plot.find("LT;\r\n");
  if (at == std::string::npos) return out;
  const size_t end = plot.find("LT;", at + 5);
  const std::string text = plot.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
  PlotPoint first;
  bool start = true;
  for (size_t k = 0; k < text.size();) {
    if (text.compare(k, 2, "PA") == 0) {
      PlotPoint p;
      char* next = nullptr;
      p.x = static_cast<int32_t>(std::strtol(text.c_str() + k + 2, &next, 10));
      p.y = static_cast<int32_t>(std::strtol(next + 1, &next, 10));
      k = static_cast<size_t>(next - text.c_str());
      if (start) first = p, ++contours;
      start = false;
      out.push_back(p);
    } else if (text.compare(k, 3, "PU;") == 0) {
      if (!out.empty() && out.back().x == first.x && out.back().y == first.y) ++closed;
      start = true;
      k += 3;
    } else {
      ++k;
    }
  }
  return out;
}

class HpglDejaVuTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    gDimensionDecimals = 0;
    gViewXMin = gViewYMin = 0;
    gViewXMax = 40000;
    gViewYMax = 30000;
    const char* face = "DejaVu Sans";
    std::fill(gDefaultTextFont.faceName.begin(), gDefaultTextFont.faceName.end(), uint8_t{0});
    std::copy(face, face + std::strlen(face), gDefaultTextFont.faceName.begin());
  }
  void TearDown() override {
    gDefaultTextFont.faceName = savedFace_;
    gDimensionDecimals = savedDecimals_;
    ImportTest::TearDown();
  }
  QtTextOutlines outlines;
  ScopedPort<FontOutlines> outlinesScope{FontOutlinesPort(), &outlines};

 private:
  decltype(gDefaultTextFont.faceName) savedFace_ = gDefaultTextFont.faceName;
  int16_t savedDecimals_ = gDimensionDecimals;
};

// A 5 mm horizontal and vertical dimension of 100 mm in DejaVu Sans plotted
// into a file: the glyphs are closed outlines inside the text's cell, on the
// dimension line's side the layout puts them, and the file has line ends
// only after each text's opening "LT;".
TEST_F(HpglDejaVuTest, DimensionTextsAsGlyphOutlines) {
  int32_t w = 0, cell = 0;
  MeasureTrueTypeString(outlines, "DejaVu Sans", 500, "100", w, cell);
  ASSERT_GT(w, 600) << "DejaVu Sans not found";
  EXPECT_GT(cell, 500);
  EXPECT_LT(cell, 700);

  ElementRecord horizontal;
  horizontal.type = kElDimHorizontal;
  horizontal.layer = 1, horizontal.visible = -1, horizontal.linePattern = -1;
  horizontal.x1 = 5000, horizontal.y1 = 5000, horizontal.x2 = 15000, horizontal.y2 = 2000;
  horizontal.measure = 10000, horizontal.value104 = 500;
  ElementRecord vertical = horizontal;
  vertical.type = kElDimVertical;
  vertical.x1 = 20000, vertical.y1 = 5000, vertical.x2 = 25000, vertical.y2 = 15000;
  AppendElement(horizontal);
  const std::string path = Path("masse.plt");
  ASSERT_EQ(SaveDrawingAsHpgl(path), 0);
  std::ifstream in(path, std::ios::binary);
  const std::string plot((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(plot.find("LT;\r\n"), std::string::npos);
  for (size_t at = plot.find('\n'); at != std::string::npos; at = plot.find('\n', at + 1))
    EXPECT_EQ(plot.substr(at - 4, 5), "LT;\r\n");

  size_t contours = 0, closed = 0;
  std::vector<PlotPoint> points = TextPoints(plot, contours, closed);
  ASSERT_FALSE(points.empty());
  // "1", "0", "0": at least one contour each, the zeros two.
  EXPECT_GE(contours, 5u);
  EXPECT_EQ(closed, contours);
  // Lower-left corner of the cell at ((5000 + 15000 - w) / 2, 5000), in plotter units.
  const int32_t left = (20000 - w) / 2 * 2 / 5, right = left + w * 2 / 5 + 1;
  for (const PlotPoint& p : points) {
    EXPECT_GE(p.x, left - 1);
    EXPECT_LE(p.x, right);
    EXPECT_GE(p.y, 2000 - 1);
    EXPECT_LE(p.y, (5000 + cell) * 2 / 5 + 1);
  }
  // The glyphs stand upright: the top of the "1" lies well above the base line.
  const auto top = std::max_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; });
  EXPECT_GT(top->y, 2000 + 120);

  // Vertical: the text reads upwards, to the left of the line at x 20000.
  std::string out;
  WriteHpglDimensionElement(out, HpglPlotFrame{}, outlines, "DejaVu Sans", vertical);
  points = TextPoints(out, contours, closed);
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(closed, contours);
  const int32_t bottom = (20000 - w) / 2 * 2 / 5;
  for (const PlotPoint& p : points) {
    EXPECT_LE(p.x, 8000 + 1);
    EXPECT_GE(p.x, (20000 - cell) * 2 / 5 - 1);
    EXPECT_GE(p.y, bottom - 1);
    EXPECT_LE(p.y, bottom + w * 2 / 5 + 1);
  }
}

// An engraving text "Ab" in 36-point DejaVu Sans laid out by Qt: one text
// line after its "LT;" CR LF, closed glyph contours starting at the frame's
// left edge under its top, mirrored about the vertical line with flags 1.
TEST_F(HpglDejaVuTest, FrameTextThroughTheRealLayout) {
  ScopedPort<TextOutlines> layoutScope{TextOutlinesPort(), &outlines};
  for (const int16_t mirror : {int16_t{0}, int16_t{1}}) {
    SCOPED_TRACE(mirror);
    FreshDrawing();
    gTextTable[1] = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\pard\\f0\\fs72 Ab\\par}";
    ElementRecord r;
    r.type = kElRichEngraving;
    r.layer = 1, r.visible = -1, r.linePattern = -1;
    r.x1 = 10000, r.y1 = 20000, r.x2 = 10000, r.y2 = 5000, r.size = 1500, r.refIndex = 1, r.textAlign = mirror;
    AppendElement(r);
    StringSink sink;
    int16_t error = 0;
    HpglExportContext c = CurrentHpglExportContext();
    c.showProgress = false;
    ASSERT_TRUE(WriteHpglFile(c, sink, error));
    const std::string& plot = sink.bytes;
    EXPECT_EQ(std::count(plot.begin(), plot.end(), '\n'), 1);
    EXPECT_NE(plot.find("LT;\r\n"), std::string::npos);
    size_t contours = 0, closed = 0;
    const std::vector<PlotPoint> points = TextPoints(plot, contours, closed);
    ASSERT_FALSE(points.empty()) << plot;
    EXPECT_GE(contours, 3u);  // "A" two, "b" two
    EXPECT_EQ(closed, contours);
    int32_t xmin = INT32_MAX, xmax = INT32_MIN, ymax = INT32_MIN;
    for (const PlotPoint& p : points) xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymax = std::max(ymax, p.y);
    EXPECT_LE(ymax, 8000);
    EXPECT_GT(ymax, 8000 - 400);  // 9 mm letters under a line top at the frame top
    if (mirror == 0) {
      EXPECT_GE(xmin, 4000 - 5);
      EXPECT_LT(xmin, 4000 + 100);
      EXPECT_GT(xmax, 4000 + 200);
    } else {
      EXPECT_LE(xmax, 4000 + 5);
      EXPECT_GT(xmax, 4000 - 100);
      EXPECT_LT(xmin, 4000 - 200);
    }
  }
}

}  // namespace

namespace {

// A layout of given lines whose characters are dots at their origin: code
// 65 and 300 wide unless `codes` says otherwise; a tab goes to 2000 from the
// box's left end. The box's own text only gives the paragraph alignment.
class DotLayout final : public TextOutlines {
 public:
  struct LineSize {
    int32_t first = 0, count = 0, height = 500, ascent = 400, width = 1000;
  };
  int32_t GetRtfTempLineCount(const RichTextBox&) override { return static_cast<int32_t>(lines.size()); }
  void cRtfGetLineSizeG(const RichTextBox&, int32_t line, int32_t& firstChar, int32_t& charCount,
                        int32_t& lineHeight, int32_t& baselineOffset, int32_t& lineWidth, int16_t& word) override {
    const LineSize& l = lines[static_cast<size_t>(line)];
    firstChar = l.first, charCount = l.count, lineHeight = l.height, baselineOffset = l.ascent, lineWidth = l.width;
    word = 0;
  }
  int16_t cRtfGetTTData(const RichTextBox&, int32_t charIndex, int32_t& advance, int16_t& contourCount,
                        int16_t& pointCount, int16_t mirrorFlags, float) override {
    mirrors.push_back(mirrorFlags);
    const auto it = codes.find(charIndex);
    const int16_t code = it == codes.end() ? int16_t{65} : it->second;
    advance = code >= 0 ? 300 : 0;
    contourCount = 1, pointCount = 2;
    return code;
  }
  int32_t cRtfGetTabPos(const RichTextBox&, int32_t boxX, int32_t& x) override { return x = boxX + 2000; }
  int16_t GetTTArrays(OutlineContourRecord* contours, OutlinePointRecord* points) override {
    contours[0] = {0, 2};
    points[0] = points[1] = {};
    return 1;
  }
  std::vector<LineSize> lines;
  std::map<int32_t, int16_t> codes;
  std::vector<int16_t> mirrors;
};

std::string Dot(int32_t x, int32_t y) { return P(x, y) + "PD;" + P(x, y) + "PU;"; }

TEST(HpglRichText, LinesFromTheirTopInsideTheFrame) {
  struct Case {
    const char* what;
    int32_t frameHeight, blockHeight;
    int16_t vertical, mirror;
    std::map<int32_t, int16_t> codes;
    std::string expected;
  };
  // Frame corner (1000, 5000), 10 mm wide; lines of two characters, an empty
  // paragraph and one character, each 5 mm high with the base line 4 mm down.
  const std::vector<Case> cases = {
      {"top", 2000, 1500, 0, 0, {}, Dot(1000, 4600) + Dot(1300, 4600) + Dot(1000, 3600)},
      {"a line starting inside is written whole", 1200, 1500, 0, 0, {}, Dot(1000, 4600) + Dot(1300, 4600) + Dot(1000, 3600)},
      {"a line starting on the lower edge is not", 1000, 1500, 0, 0, {}, Dot(1000, 4600) + Dot(1300, 4600)},
      {"bottom", 2000, 1500, 1, 0, {}, Dot(1000, 4100) + Dot(1300, 4100) + Dot(1000, 3100)},
      {"centred, block higher than the frame: above its top", 2000, 3000, 2, 0, {},
       Dot(1000, 5100) + Dot(1300, 5100) + Dot(1000, 4100)},
      {"tab, then a character that takes no room", 2000, 1500, 0, 0, {{0, 9}, {1, -1}}, Dot(1000, 3600)},
      {"tab stop code, then a character", 2000, 1500, 0, 0, {{0, -2}}, Dot(3000, 4600) + Dot(1000, 3600)},
      {"mirrored about both lines", 2000, 1500, 0, 3, {}, Dot(1000, 5400) + Dot(700, 5400) + Dot(1000, 6400)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DotLayout layout;
    layout.lines = {{0, 2}, {3, 0}, {4, 1}};
    layout.codes = c.codes;
    std::string out;
    WriteHpglRichText(out, HpglPlotFrame{}, layout, 1000, 5000, 10000, c.frameHeight, 0.0f, "{\\rtf1 x}",
                      c.blockHeight, c.vertical, c.mirror);
    EXPECT_EQ(out, "LT;\r\n" + c.expected);
    for (const int16_t m : layout.mirrors) EXPECT_EQ(m, c.mirror);
  }
  // Centred and right-aligned paragraphs start from the line's width.
  for (const auto& [rtf, x] : std::vector<std::pair<std::string, int32_t>>{{"{\\rtf1\\pard\\qc x\\par}", 5500},
                                                                           {"{\\rtf1\\pard\\qr x\\par}", 10000}}) {
    DotLayout layout;
    layout.lines = {{0, 1}};
    std::string out;
    WriteHpglRichText(out, HpglPlotFrame{}, layout, 1000, 5000, 10000, 2000, 0.0f, rtf, 500, 0, 0);
    EXPECT_EQ(out, "LT;\r\n" + Dot(x, 4600)) << rtf;
  }
  // Turned a quarter: the base line runs upwards, 4 mm right of the corner.
  DotLayout layout;
  layout.lines = {{0, 2}};
  std::string out;
  WriteHpglRichText(out, HpglPlotFrame{}, layout, 1000, 5000, 10000, 2000, kHalfPiSingle, "{\\rtf1 x}", 500, 0, 0);
  EXPECT_EQ(out, "LT;\r\n" + Dot(1400, 5000) + Dot(1400, 5300));
}

TEST_F(HpglAnnotationsTest, LabelsUnmirroredEngravingsMirrored) {
  DotLayout layout;
  layout.lines = {{0, 1}};
  ScopedPort<TextOutlines> scope(TextOutlinesPort(), &layout);
  gTextTable[1] = "{\\rtf1 x}";
  for (const int16_t type : {kElRichLabel, kElRichEngraving}) {
    FreshDrawing();
    ElementRecord r = Dim(type, 1000, 5000, 10000, 2000, 0);
    r.refIndex = 1, r.size = 500, r.textAlign = 3;
    AppendElement(r);
    layout.mirrors.clear();
    StringSink sink;
    int16_t error = 0;
    HpglExportContext c = CurrentHpglExportContext();
    c.showProgress = false;
    ASSERT_TRUE(WriteHpglFile(c, sink, error));
    const int16_t mirror = type == kElRichLabel ? 0 : 3;
    EXPECT_EQ(layout.mirrors, std::vector<int16_t>{mirror});
    EXPECT_NE(sink.bytes.find("LT;\r\n" + Dot(1000, mirror == 0 ? 4600 : 5400)), std::string::npos) << sink.bytes;
  }
}

}  // namespace
