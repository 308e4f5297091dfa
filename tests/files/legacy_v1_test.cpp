// The keyword-text drawing reader: files written by a small test writer of
// the format, loaded through the reader selection, and the technology items.
#include <gtest/gtest.h>

#include <map>

#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "files/drawing_load.h"
#include "files/file_commands.h"
#include "files/files_fixture.h"
#include "files/legacy/drawing_v1.h"
#include "files/reader_selection.h"
#include "files/state.h"
#include "startup/state.h"
#include "startup/techno_state.h"

namespace {

// A test writer of keyword-text files: header counts come from what was
// added, sections in file order, lines ended by CR LF.
struct V1File {
  // version decides both the VERSION line and the shape of the lines Element writes, so set it
  // before the first Element call; lines already added are not rebuilt.
  int version = 210;
  bool withVersion = true, withEnde = true;
  // An entry is one line, except in technologies, where TechnoLine puts two lines into one entry
  // and the header still counts it once.
  std::vector<std::string> docs, fonts, elements, technologies, texts, grid, snap, colors, layers, scale,
      current, lineStyle, format;
  // Replaces the count of a keyword in the header without touching the lines; 0 leaves the keyword
  // out.
  std::map<std::string, int> overrideCounts;

  // A one-character text field, quoted as the old program wrote its texts
  // (so blanks, tabs and line ends inside stay characters).
  static std::string Chr(int code) { return "\"" + std::string(1, static_cast<char>(code)) + "\""; }
  // One element line: letter, layer, colour and style as characters, then
  // the numbers; w and p as characters for versions from 210.
  void Element(char k, int layer, int color, int style, const std::string& numbers, int g = 0, int w = 0,
               int p = 0) {
    // Of the seven values in numbers, the second to fifth are x1, y1, x2 and y2; the first is the
    // run number of an f line.
    std::string line = std::string(1, k) + "," + Chr(layer) + "," + Chr(color) + "," + Chr(style) + "," + numbers;
    if (version >= 210) line += "," + std::to_string(g) + "," + Chr(w) + "," + Chr(p);
    elements.push_back(line);
  }
  std::string Bytes() const {
    std::string s;
    auto count = [&](const std::string& key, size_t n) {
      auto it = overrideCounts.find(key);
      const int c = it != overrideCounts.end() ? it->second : static_cast<int>(n);
      if (c != 0) s += key + " " + std::to_string(c) + "\r\n";
    };
    if (withVersion) s += "VERSION " + std::to_string(version) + "\r\n";
    count("DOKUMENTATION", docs.size());
    // The count leaves out the first font line, so two fonts give 1. That line is in the file in
    // any case: without fonts an empty text is written for it below.
    count("ZEICHENSATZ", fonts.empty() ? 0 : fonts.size() - 1);
    count("ZEICHNUNG", elements.size());
    count("TECHNOLOGIE", technologies.size());
    count("TEXTE", texts.size());
    count("RASTER", grid.size());
    count("FANG", snap.size());
    count("FARBE", colors.size());
    count("LAYER", layers.size());
    count("MASSTAB", scale.size());
    count("AKTUELL", current.size());
    count("STRICH", lineStyle.size());
    count("FORMAT", format.size());
    // The sections below carry no names. Only the counts and the order tell them apart, so they
    // have to follow in the order of the count calls.
    if (withEnde) s += "ENDE\r\n";
    auto fields = [&](const std::vector<std::string>& v) {
      for (const std::string& f : v) s += f + "\r\n";
    };
    fields(docs);
    if (fonts.empty()) s += "\"\"\r\n";
    fields(fonts);
    fields(elements);
    fields(technologies);
    fields(texts);
    for (const auto* v : {&grid, &snap, &colors, &layers, &scale, &current, &lineStyle, &format}) fields(*v);
    return s;
  }
};

// 20 technology items as the file holds them: two lines of ten fields.
std::string TechnoLine(std::vector<std::string> items) {
  // Missing items become empty fields and those beyond 20 are dropped.
  items.resize(20);
  std::string s;
  // Item 9 ends the first line, and item 19 gets no separator because fields adds the line end.
  for (size_t i = 0; i < 20; ++i) s += items[i] + (i == 9 ? "\r\n" : (i == 19 ? "" : ","));
  return s;
}

class LegacyV1Test : public FilesTest {
 protected:
  bool Load(const V1File& f, const std::string& name = "alt.cad") {
    path = folders.WriteFile(name, f.Bytes());
    // The version found here, 1, selects the reader. The version written inside the file, such as
    // 210, is a different number and ends up in gLoadedFileVersion.
    const int16_t version = DetectDrawingFileVersion(path);
    EXPECT_EQ(version, 1);
    return ReadDrawingFileOfVersion(path, version, false);
  }
  DrawingDisplaySettings Display() {
    DrawingDisplaySettings d;
    FileHooks().GetDisplaySettings(d);
    return d;
  }
  std::string path;
};

TEST_F(LegacyV1Test, OneLineElementTakesLayerColourSizeAndPattern) {
  V1File f;
  f.Element('a', 1, 15, 1, "0,0,0,1000,0,0,0");
  // The two character fields of code 0 at the end.
  f.elements.back() = "a," + V1File::Chr(1) + "," + V1File::Chr(15) + "," + V1File::Chr(1) +
                      ",0,0,0,1000,0,0,0,0," + V1File::Chr(0) + "," + V1File::Chr(0);
  ASSERT_TRUE(Load(f));
  // Records start at 1 and the count is one past the last, so a single element gives 2.
  ASSERT_EQ(gElementCount, 2);
  const ElementRecord r = Element(1);
  EXPECT_EQ(r.type, kElLine);
  EXPECT_EQ(r.layer, 1);
  EXPECT_EQ(r.color, 0xFFFFFF);
  EXPECT_EQ(r.x2, 1000);
  EXPECT_EQ(r.lineWidth, 1);
  EXPECT_EQ(r.linePattern, FileHooks().LineDashPattern(1));
  EXPECT_EQ(r.groupSeq, 0);
  EXPECT_EQ(gLoadedFileVersion, 210);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(LegacyV1Test, FormatAndScaleSettings) {
  struct Case {
    std::vector<std::string> format;
    std::string scale;
    int16_t machineType;
    float drawingScale;
  };
  // A format of 5 gives machine type 6; 6, -1 and a missing section give 1. The scale is the right
  // number divided by the left one: 1:2 gives 2.0 and 4:1 gives 0.25. A 0 on the left counts as 1,
  // and no scale gives 1.0.
  const Case cases[] = {
      {{"5"}, "1:2", 6, 2.0f}, {{"6"}, "0:2", 1, 2.0f}, {{"-1"}, "4:1", 1, 0.25f}, {{}, "", 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    V1File f;
    f.format = c.format;
    if (!c.scale.empty()) f.scale = {c.scale};
    // Each case starts from neutral settings and a machine type that no case expects, so a value
    // left by the load before cannot pass for a result.
    DrawingDisplaySettings neutral;
    FileHooks().SetDisplaySettings(neutral);
    gMachineType = 9;
    ASSERT_TRUE(Load(f));
    EXPECT_EQ(gMachineType, c.machineType);
    EXPECT_FLOAT_EQ(Display().drawingScale, c.drawingScale);
  }
}

TEST_F(LegacyV1Test, DrawingSettingsSections) {
  V1File f;
  f.grid = {"500", "250", "7"};
  f.snap = {"100"};
  f.colors = {"12", "0"};
  // The flags come out as 3 for 1 and 2 for 0, so here the file decides only the lowest bit.
  f.layers = {"1", "0"};
  f.current = {"0", "4"};
  // The first value gives the width, the second the line type, where 12 is limited to 8.
  f.lineStyle = {"6", "12"};
  ASSERT_TRUE(Load(f));
  const DrawingDisplaySettings d = Display();
  EXPECT_EQ(d.gridStepTable, 500);
  EXPECT_EQ(d.gridStepSection, 250);
  EXPECT_EQ(d.snapStepTable, 100);
  EXPECT_EQ(gLayerColors[1], 0x0000FF);
  EXPECT_EQ(gLayerColors[2], 0);
  EXPECT_EQ(gLayerFlags[1], 3);
  EXPECT_EQ(gLayerFlags[2], 2);
  EXPECT_EQ(gCurrentLayer, 4);
  EXPECT_EQ(gCurrentLineWidth, 3);  // (6 and 3) + 1
  EXPECT_EQ(gCurrentLineType, 8);
}

TEST_F(LegacyV1Test, TechnologiesConvertInKeyOrderAndInheritFromTheOneBefore) {
  V1File f;
  // Number 20 stands first and stays first in gTechnoTable, but 10 is converted before it. 10
  // takes its missing depth from gTechnoDefaultMill; 20 then takes diameter 300 and feed 50 from
  // 10 and brings its own depth, 5 * 100 = 500.
  f.technologies = {TechnoLine({"NR20", "ZN5"}), TechnoLine({"NR10", "WD3", "VG50", "SVO2.1"})};
  ASSERT_TRUE(Load(f));
  ASSERT_EQ(gTechnoCount, 3);
  const TechnoRecord& t20 = gTechnoTable[1];
  const TechnoRecord& t10 = gTechnoTable[2];
  EXPECT_EQ(t20.number, 20);
  EXPECT_EQ(t10.number, 10);
  EXPECT_EQ(t10.toolDiameter, 300);
  EXPECT_EQ(t10.totalDepth, gTechnoDefaultMill.totalDepth);
  EXPECT_EQ(t20.toolDiameter, 300);  // set by 10, not by 20
  EXPECT_EQ(t20.feedWhole, 50);
  EXPECT_EQ(t20.totalDepth, 500);
  // 20 has no relay items: it takes 10's relays for both sides.
  EXPECT_EQ(t20.relaysBefore, t10.relaysAfter);
  EXPECT_EQ(t20.relaysAfter, t10.relaysAfter);
}

TEST_F(LegacyV1Test, TechnologyItems) {
  struct Case {
    std::vector<std::string> items;
    int16_t V1TechnoFields::*field;
    int32_t expected;
  };
  // The part of NR after the slash is the layer: NR0/3 gives layer 3 and key 3000, while NR1200
  // gives layer 1 and key 10200. Relay 3 is bit 3, so SVO3 gives 8, and .1 moves it to the off
  // mask. Relay 6 in SNO6 gives 1 instead, and DNO6 after DNO1 leaves 0. The blank in DKO4 P2 sets
  // a bit in itemFlags.
  const Case cases[] = {
      {{"NR0/3"}, &V1TechnoFields::number, 0},        {{"NR0/3"}, &V1TechnoFields::layer, 3},
      {{"NR0/3"}, &V1TechnoFields::orderKey, 3000},   {{"NR1200"}, &V1TechnoFields::orderKey, 10200},
      {{"NR1200"}, &V1TechnoFields::layer, 1},        {{"NR5"}, &V1TechnoFields::orderKey, 5},
      {{"SVO3"}, &V1TechnoFields::relaysOnBefore, 8}, {{"SVO3.1"}, &V1TechnoFields::relaysOffBefore, 8},
      {{"SNO6"}, &V1TechnoFields::relaysOnAfter, 1},  {{"DNO1", "DNO6"}, &V1TechnoFields::intervalOnAfter, 0},
      {{"SNI5.1"}, &V1TechnoFields::inputsAfterClosed, 16}, {{"SNI6"}, &V1TechnoFields::inputsAfterOpen, 0},
      {{"SNI6"}, &V1TechnoFields::itemFlags, 0},      {{"DKP5O3"}, &V1TechnoFields::dosingRelays, 8},
      {{"DKO4P2"}, &V1TechnoFields::dosingWait, 2},   {{"DKO4 P2"}, &V1TechnoFields::itemFlags, 0x0800},
      {{"VGTURBOZARN"}, &V1TechnoFields::feed, 999},  {{"DZ7"}, &V1TechnoFields::intervalOffTime, 7},
      {{"XX5", ""}, &V1TechnoFields::number, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items[0]);
    std::array<std::string, 20> items;
    for (size_t i = 0; i < c.items.size(); ++i) items[i] = c.items[i];
    // Fresh fields for each case, so the unknown item XX5 has to leave number at -1.
    V1TechnoFields t;
    ParseV1TechnoKeywords(items, t);
    EXPECT_EQ(t.*c.field, c.expected);
  }
  // The parts of ZN are total, infeed and first step, each times 100. Both later parts are cut to
  // the total, so 8 and 9 in ZN5/8/9 end as 500. An infeed of 0 or none takes the total, and a
  // missing first step stays 0.
  const struct {
    const char* item;
    int32_t total, infeed, first;
  } depths[] = {{"ZN5/8/9", 500, 500, 500}, {"ZN5/0", 500, 500, 0}, {"ZN5", 500, 500, 0}, {"ZN6/2", 600, 200, 0}};
  for (const auto& d : depths) {
    SCOPED_TRACE(d.item);
    std::array<std::string, 20> items;
    items[0] = d.item;
    V1TechnoFields t;
    ParseV1TechnoKeywords(items, t);
    EXPECT_EQ(t.totalDepth, d.total);
    EXPECT_EQ(t.partialInfeed, d.infeed);
    EXPECT_EQ(t.firstStepDepth, d.first);
  }
}

TEST_F(LegacyV1Test, OldRunLinesBecomeSegmentsAndRectanglesTheirSides) {
  V1File f;
  // In this version the f lines are points: point 1 at x 100 and point 2 at x 300 make one
  // segment. With the rectangle that is two records and a count of 3.
  f.version = 100;
  f.Element('f', 1, 0, 1, "1,100,100,0,0,0,0");
  f.Element('f', 1, 0, 1, "2,300,100,0,0,0,0");
  f.Element('k', 2, 0, 1, "0,500,500,200,100,0,0");
  ASSERT_TRUE(Load(f));
  ASSERT_EQ(gElementCount, 3);
  const ElementRecord seg = Element(1);
  EXPECT_EQ(seg.type, kElPolygon);
  EXPECT_EQ(seg.runSeq, 1);
  EXPECT_EQ(seg.x1, 100);
  EXPECT_EQ(seg.x2, 300);
  const ElementRecord rect = Element(2);
  EXPECT_EQ(rect.type, kElRectangle);
  // From the first corner (500, 500) the sides run to smaller x and smaller y, 500 - 200 and 500 -
  // 100 long, hence the angles of pi and three halves of pi.
  EXPECT_EQ(rect.x2, 300);
  EXPECT_EQ(rect.y2, 400);
  EXPECT_FLOAT_EQ(rect.angle1, 3.1415929794311523f);
  EXPECT_FLOAT_EQ(rect.angle2, 4.71238899230957f);
}

TEST_F(LegacyV1Test, MarkersAndDimensions) {
  V1File f;
  // The workpiece zero point comes back with the sign of x turned, 700 for -700, on layer 10
  // instead of 1, and with x2 cleared.
  f.Element('A', 1, 0, 1, "0,-700,800,5,5,0,0");
  f.Element('I', 3, 0, 1, "0,10,20,0,0,0,0");
  f.Element('D', 2, 8, 1, "0,100,0,400,50,0,0");
  f.Element('l', 9, 8, 3, "0,0,0,100,0,0,0", 0, 2);
  f.Element('Z', 1, 0, 1, "0,0,0,0,0,0,0");  // unknown letter: nothing
  ASSERT_TRUE(Load(f));
  // Four of the five lines become records, so the unknown letter must not use up a number.
  ASSERT_EQ(gElementCount, 5);
  const ElementRecord zero = Element(1);
  EXPECT_EQ(zero.type, kElWorkZeroPoint);
  EXPECT_EQ(zero.layer, 10);
  EXPECT_EQ(zero.x1, 700);
  EXPECT_EQ(zero.x2, 0);
  EXPECT_EQ(gWorkpieceZeroX, 700);
  EXPECT_EQ(gReferencePointY, 20);
  EXPECT_EQ(gMarkerFlags & 3, 3);
  // 400 - 100 = 300, the distance in x alone; the slanted distance would be about 304.
  EXPECT_EQ(Element(3).measure, 300);
  EXPECT_EQ(Element(3).value104, 600);
  const ElementRecord slot = Element(4);
  EXPECT_EQ(slot.color, 0);  // layer 9 with colour 8 takes colour 0
  EXPECT_EQ(slot.lineWidth, 3);
  EXPECT_EQ(slot.linePattern, FileHooks().LineDashPattern(3));
}

TEST_F(LegacyV1Test, TextsTakeTheirFontSlotWhenStrokeFontsAreLoaded) {
  gStrokeFont.resize(2);
  // The table name is padded with blanks to 120 characters; the plain SCRIPT of the file has to
  // find entry 1 all the same.
  gStrokeFont[1].name = "SCRIPT" + std::string(114, ' ');
  gStrokeFont[1].designHeight = 40;
  gStrokeFontCount = 2;
  V1File f;
  f.version = 300;
  f.fonts = {"\"ZARN\"", "\"SCRIPT\""};
  f.Element('b', 9, 0, 2, "1,0,0,10,9000,0,0", 0, 0, 255);
  f.texts = {"  Hallo \x84  "};  // OEM 850: 0x84 is ä
  f.docs = {"01.02.1999 extra", "Meier"};
  ASSERT_TRUE(Load(f));
  const ElementRecord t = Element(1);
  EXPECT_EQ(t.type, kElStrokeLabel);
  EXPECT_EQ(t.plane, 1);
  EXPECT_EQ(t.textFlags, 26);
  EXPECT_EQ(t.refIndex, 1);
  EXPECT_EQ(t.x2, 10);  // versions from 250 keep the height
  EXPECT_EQ(gTextTable[1], "Hallo ä");
  // Only the first ten characters of the line reach the date.
  EXPECT_EQ(gInfoCreatedDate, "01.02.1999");
  EXPECT_EQ(gInfoOperator, "Meier");
}

// Broken files load nothing: the message, an empty drawing without a name,
// and the file as it was.
TEST_F(LegacyV1Test, BrokenFilesLeaveAnEmptyUnnamedDrawing) {
  struct Case {
    const char* what;
    V1File file;
  };
  std::vector<Case> cases;
  {
    V1File f;
    f.Element('a', 1, 0, 1, "0,0,0,10,0,0,0");
    f.withEnde = false;
    cases.push_back({"no ENDE", f});
  }
  {
    V1File f;
    f.Element('a', 1, 0, 1, "0,0,0,10,0,0,0");
    f.overrideCounts["ZEICHNUNG"] = 2;
    cases.push_back({"fewer lines than counted", f});
  }
  {
    V1File f;
    f.Element('a', 1, 16, 1, "0,0,0,10,0,0,0");
    cases.push_back({"colour 16", f});
  }
  {
    V1File f;
    f.Element('a', 1, 0, 1, "0,0,zehn,10,0,0,0");
    cases.push_back({"field that does not convert", f});
  }
  {
    V1File f;
    f.Element('a', 1, 0, 1, "0,0,0,99999999999,0,0,0");
    cases.push_back({"long beyond 32 bits", f});
  }
  {
    V1File f;
    // 0 - (-2147483648) is 2147483648, one more than a signed 32-bit number can hold.
    f.Element('D', 1, 0, 1, "0,-2147483648,0,0,0,0,0");
    cases.push_back({"dimension points 2^31 apart", f});
  }
  {
    V1File f;
    // Each coordinate fits by itself, but both differences are 4294967295 and the diagonal is
    // longer still.
    f.Element('J', 1, 0, 1, "0,-2147483648,-2147483648,2147483647,2147483647,0,0");
    cases.push_back({"aligned dimension longer than 32 bits", f});
  }
  {
    V1File f;
    f.version = 100;
    f.Element('k', 2, 0, 1, "0,2147483647,0,-2147483648,0,0,0");
    cases.push_back({"rectangle corners 2^32 - 1 apart", f});
  }
  {
    V1File f;
    f.scale = {"12"};
    cases.push_back({"scale without colon", f});
  }
  {
    V1File f;
    f.colors = {"3"};
    // No section follows the colours, so the reader meets the end of the file where the second
    // line should be.
    f.overrideCounts["FARBE"] = 2;
    cases.push_back({"settings cut short", f});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.boxes.clear();
    const std::string bytes = c.file.Bytes();
    path = folders.WriteFile("kaputt.cad", bytes);
    // A name is set beforehand, so KeinName below proves that the failed load took it away.
    gCurrentFileName = "Vorher.cad";
    OpenFileByExtension(path);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kCannotLoad}));
    EXPECT_EQ(gElementCount, 1);
    EXPECT_EQ(gCurrentFileName, "KeinName");
    EXPECT_EQ(gLoadedFileVersion, kCurrentDrawingVersion);
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
}

// Before version 250 a text's height is kept in font units and the reader
// scales it by the font's design height; a height that then leaves 32 bits
// makes a damaged file, not a text.
TEST_F(LegacyV1Test, ATextTooTallForItsRecordIsADamagedFile) {
  gStrokeFont.resize(2);
  gStrokeFont[1].name = "SCRIPT" + std::string(114, ' ');
  gStrokeFont[1].designHeight = 40;
  gStrokeFontCount = 2;
  // 53687091 * 40 = 2147483640 still fits below 2147483647; one unit more gives 2147483680.
  for (const auto& [height, loads] : {std::pair{"53687091", true}, std::pair{"53687092", false}}) {
    SCOPED_TRACE(height);
    ui.boxes.clear();
    V1File f;
    f.version = 210;
    f.fonts = {"\"ZARN\"", "\"SCRIPT\""};
    f.Element('b', 9, 0, 2, std::string("1,0,0,") + height + ",0,0,0", 0, 0, 255);
    f.texts = {"Hallo"};
    EXPECT_EQ(Load(f), loads);
    if (loads) {
      EXPECT_EQ(Element(1).x2, 2147483640);
    } else {
      EXPECT_EQ(Prompts(), (std::vector<std::string>{kCannotLoad}));
      EXPECT_EQ(gElementCount, 1);
    }
  }
}

TEST_F(LegacyV1Test, OpensByExtensionUnderItsName) {
  V1File f;
  f.Element('e', 2, 4, 1, "0,1000,1000,1500,1000,0,0");
  path = folders.WriteFile("Kreis.cad", f.Bytes());
  OpenFileByExtension(path);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gCurrentFileName, "Kreis.cad");
  EXPECT_EQ(gElementCount, 2);
  EXPECT_EQ(Element(1).color, 0x000080);
}

}  // namespace

namespace {

// A full element store ends the records early: the part is shown, but
// without the file's name.
TEST_F(LegacyV1Test, AFullStoreLoadsThePartWithoutAName) {
  V1File f;
  const int32_t block = gElementStore.blockLength;
  // Ten lines more than the length of a block, so one block cannot take them all.
  for (int32_t i = 1; i <= block + 10; ++i) f.Element('e', 2, 4, 1, std::to_string(i) + ",1000,1000,1500,1000,0,0");
  const std::string bytes = f.Bytes();
  path = folders.WriteFile("Gross.cad", bytes);
  // The stores are closed and the free space is set to zero before the load, so that it cannot get
  // beyond the first block.
  CloseAllStores();
  SetFreeClusters(0);
  gCurrentFileName = "Vorher.cad";
  OpenFileByExtension(path);
  SetFreeClusters(1 << 20);
  // One cause, one box: the full store and what became of the drawing.
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"Zeichnungsteilspeicher voll !!\n\n"
                                                 "Datei wurde nicht vollständig geladen!\nDie Zeichnung erhält keinen "
                                                 "Namen, damit die Datei beim Speichern nicht überschrieben wird."}));
  EXPECT_EQ(gDrawingLoadedInPart, -1);
  EXPECT_EQ(gCurrentFileName, "KeinName");
  // The count is one past the last record, so block - 1 elements were loaded.
  EXPECT_EQ(gElementCount, block);
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

}  // namespace
