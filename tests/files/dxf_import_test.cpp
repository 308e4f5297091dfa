// The DXF import over files on disk: entities, blocks and inserts, the
// driver's errors, the layer assignment with its windows and ".cxf" files,
// and the fit with its question, zero point and undo.
#include "files/dxf/dxf_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "core/state.h"
#include "core/stores/undo_point.h"
#include "core/text/text_ids.h"
#include "files/dxf/dxf_layers.h"
#include "files/dxf/dxf_reader.h"
#include "files/dxf/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "import_fixture.h"
#include "support/test_stroke_font.h"
#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "startup/state.h"

namespace {

using Lines = std::vector<std::string>;

Lines Line(double x1, double y1, double x2, double y2, const std::string& layer = "0") {
  return {"0", "LINE", "8", layer, "10", std::to_string(x1), "20", std::to_string(y1),
          "11", std::to_string(x2), "21", std::to_string(y2)};
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class DxfImportTest : public ImportTest {
 protected:
  void SetUp() override { gStrokeFontCount = 1; }
  std::string LastPrompt() const { return ui.boxes.empty() ? "" : ui.boxes.back().prompt; }
};

TEST_F(DxfImportTest, BasicEntitiesLandInHundredthsOfAMillimetre) {
  ImportDxfLines(Join({
      {"0", "CIRCLE", "8", "0", "10", "5", "20", "5", "40", "2"},
      {"0", "LINE", "8", "RED", "6", "VERDECKT", "10", "0", "20", "0", "11", "10", "21", "0"},
      {"0", "ARC", "10", "0", "20", "0", "40", "10", "50", "0", "51", "90"},
      {"0", "POINT", "10", "1.25", "20", "2.5", "8", "RED"},
      {"0", "TEXT", "8", "2", "10", "1", "20", "1", "40", "10", "1", "%%c20"},
      {"0", "LINE", "10", "3", "20", "3", "11", "3", "21", "3"},
      {"0", "CIRCLE", "10", "4", "20", "4", "40", "0"},
  }));
  EXPECT_EQ(Dump(), (Lines{
                        "type 2 layer 1 (700,500) (500,500) dash FFFF",
                        "type 1 layer 9 (0,0) (1000,0) dash C3C3",
                        "type 7 layer 1 (0,1000) (0,0) a 1.570796 0.000000 dash FFFF",
                        "type 8 layer 1 (125,250) dash FFFF",
                        "type 26 layer 2 (100,100) dash FFFF height 900 rot 0.000000 text \" 20\"",
                        "type 8 layer 1 (300,300) dash FFFF",
                        "type 8 layer 1 (400,400) dash FFFF",
                    }));
  EXPECT_TRUE(ui.boxes.empty()) << LastPrompt();
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_EQ(gLayerColors[9], Element(2).color);
}

TEST_F(DxfImportTest, IncompleteEntitiesAndEndOfFile) {
  // A LINE without 21 meets the next entity: 53, nothing more is read.
  ImportDxfLines(Join({{"0", "LINE", "10", "0", "20", "0", "11", "5"}, Line(0, 0, 1, 1)}));
  EXPECT_EQ(gElementCount, 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(LastPrompt(), GetControllerErrorText(53));

  // The file ends inside an entity: 54 at once, and what was read is kept.
  ui.boxes.clear();
  ImportDxfFile(WriteDxf("cut.dxf", Join({{"0", "SECTION", "2", "ENTITIES"}, Line(0, 0, 10, 0), {"0", "LINE", "10"}})));
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.front().prompt, GetControllerErrorText(54));
  EXPECT_EQ(Dump().back(), "type 1 layer 1 (0,0) (1000,0) dash FFFF");
}

// A SOLID without one of its corner codes between two lines stops the
// import with 53 and stores nothing of itself; the line before it stays.
TEST_F(DxfImportTest, ASolidLackingACornerCodeStoresNothingAndKeepsWhatCameBefore) {
  ImportDxfLines(Join({Line(0, 0, 10, 0),
                       {"0", "SOLID", "10", "0", "20", "0", "11", "10", "21", "0", "12", "0", "22", "10", "23", "10"},
                       Line(0, 5, 10, 5)}));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(LastPrompt(), GetControllerErrorText(53));
  EXPECT_EQ(Dump(), Lines{"type 1 layer 1 (0,0) (1000,0) dash FFFF"});
}

TEST_F(DxfImportTest, MissingSectionsBinaryFilesAndEmptyFiles) {
  ImportDxfFile(WriteDxf("no_entities.dxf", {"0", "SECTION", "2", "HEADER", "0", "ENDSEC", "0", "EOF"}));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(LastPrompt(), GetControllerErrorText(51));
  EXPECT_EQ(gDrawingModified, -1);

  ui.boxes.clear();
  ImportDxfFile(folders.WriteFile("binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "xyz"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(LastPrompt().find(GetControllerErrorText(51)), std::string::npos);
  EXPECT_NE(LastPrompt().find(LoadResText(texts::kBinaryDxf)), std::string::npos);

  ui.boxes.clear();
  gDrawingModified = 0;
  ImportDxfFile(folders.WriteFile("empty.dxf", ""));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gDrawingModified, 0);
}

TEST_F(DxfImportTest, LineEndsThatChangeAfterTheFirstBlockReadInStep) {
  // 8 KB and more of LF-only lines, then CR LF: every pair keeps its place.
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  int n = 0;
  while (text.size() < 9000) {
    text += "0\nPOINT\n10\n" + std::to_string(n) + "\n20\n1\n";
    ++n;
  }
  text += "0\r\nPOINT\r\n10\r\n77\r\n20\r\n2\r\n0\rPOINT\r10\r78\r20\r3\r0\r\nENDSEC\r\n0\r\nEOF\r\n";
  host.areaWidth = host.areaHeight = 1e9f;
  ImportDxfFile(folders.WriteFile("mixed.dxf", text));
  EXPECT_TRUE(ui.boxes.empty()) << LastPrompt();
  ASSERT_EQ(gElementCount - 1, n + 2);
  EXPECT_EQ(Element(n).x1, (n - 1) * 100);
  EXPECT_EQ(DumpElement(Element(n + 1)), "type 8 layer 1 (7700,200) dash FFFF");
  EXPECT_EQ(DumpElement(Element(n + 2)), "type 8 layer 1 (7800,300) dash FFFF");
}

TEST_F(DxfImportTest, InchesAndCharacterSets) {
  gDxfImportInch = -1;
  ImportDxfLines({"0", "POINT", "10", "1.25", "20", "1", "0", "TEXT", "10", "0", "20", "0", "40", "1", "1", "X"});
  EXPECT_EQ(Dump()[0], "type 8 layer 1 (3175,2540) dash FFFF");
  EXPECT_EQ(Element(2).x2, 2286);
  gDxfImportInch = 0;

  struct Case {
    const char* name;
    Lines header;
    std::string raw;
  };
  const Case cases[] = {
      {"OEM by default", {}, "Gr\x94\xE1" "e"},
      {"ANSI_1252", {"9", "$DWGCODEPAGE", "3", "ANSI_1252"}, "Gr\xF6\xDF" "e"},
      {"AC1021 is UTF-8", {"9", "$ACADVER", "1", "AC1021"}, "Größe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    Lines lines = {"0", "SECTION", "2", "HEADER"};
    lines.insert(lines.end(), c.header.begin(), c.header.end());
    lines.insert(lines.end(), {"0", "ENDSEC"});
    const Lines body = Drawing({"0", "TEXT", "10", "0", "20", "0", "40", "1", "1", c.raw});
    lines.insert(lines.end(), body.begin(), body.end());
    ImportDxfFile(WriteDxf("cs.dxf", lines));
    ASSERT_EQ(gElementCount, 2);
    EXPECT_EQ(gTextTable[static_cast<size_t>(Element(1).refIndex)], "Größe");
  }
}

// The import keeps the unit the user chose; when the header names the other
// one ($INSUNITS, else $MEASUREMENT) the closing box says so and which
// option reads the file as written. A unit neither option reads, none named,
// or the one read, say nothing.
TEST_F(DxfImportTest, AUnitTheHeaderNamesOtherThanTheOneReadIsSaid) {
  const std::string inch = LoadResText(texts::kInch), mm = LoadResText(texts::kMillimetre);
  const std::string readAsMm = FormatResTextN(texts::kDxfFileUnit, {inch, mm, inch});
  const std::string readAsInch = FormatResTextN(texts::kDxfFileUnit, {mm, inch, mm});
  struct Case {
    const char* name;
    Lines header;
    bool inches;       // the import's option
    std::string note;  // empty: no box
  };
  const Case cases[] = {
      {"KiCad: imperial, read in millimetres", {"9", "$MEASUREMENT", "70", "0"}, false, readAsMm},
      {"inches named, read in millimetres", {"9", "$INSUNITS", "70", "1"}, false, readAsMm},
      {"$INSUNITS before $MEASUREMENT", {"9", "$MEASUREMENT", "70", "0", "9", "$INSUNITS", "70", "4"}, false, ""},
      {"millimetres named, read in inches", {"9", "$INSUNITS", "70", "4"}, true, readAsInch},
      {"metric, read in inches", {"9", "$MEASUREMENT", "70", "1"}, true, readAsInch},
      {"imperial, read in inches", {"9", "$MEASUREMENT", "70", "0"}, true, ""},
      {"no unit named: $MEASUREMENT counts", {"9", "$INSUNITS", "70", "0", "9", "$MEASUREMENT", "70", "0"}, false,
       readAsMm},
      {"metres: no option reads them, but they are named",
       {"9", "$INSUNITS", "70", "6", "9", "$MEASUREMENT", "70", "0"}, false,
       FormatResTextN(texts::kDxfOtherUnit, {LoadResText(texts::kMetre), mm, LoadResText(texts::kMetre)})},
      {"no header variables", {}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    ui.boxes.clear();
    gDxfImportInch = c.inches ? -1 : 0;
    Lines lines = {"0", "SECTION", "2", "HEADER"};
    lines.insert(lines.end(), c.header.begin(), c.header.end());
    lines.insert(lines.end(), {"0", "ENDSEC"});
    const Lines body = Drawing({"0", "LINE", "10", "0", "20", "0", "11", "6.3", "21", "3.9"});
    lines.insert(lines.end(), body.begin(), body.end());
    ImportDxfFile(WriteDxf("unit.dxf", lines));
    ASSERT_EQ(gElementCount, 2) << "the unit chosen stays: the line comes in";
    EXPECT_EQ(Element(1).x2, c.inches ? 16002 : 630);
    if (c.note.empty()) {
      EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.back().prompt;
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, c.note);
      EXPECT_EQ(ui.boxes[0].title, LoadResText(texts::kDxfImportTitle));
    }
  }
  // Beside what was not taken, in the same box.
  FreshDrawing();
  ui.boxes.clear();
  gDxfImportInch = 0;
  Lines lines = {"0", "SECTION", "2", "HEADER", "9", "$MEASUREMENT", "70", "0", "0", "ENDSEC"};
  const Lines body = Drawing({"0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1", "0", "HATCH", "8", "0"});
  lines.insert(lines.end(), body.begin(), body.end());
  ImportDxfFile(WriteDxf("unit.dxf", lines));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, FormatResText1(texts::kNotTaken, "1 HATCH") + "\n\n" + readAsMm);
}

TEST_F(DxfImportTest, InsertsPlaceScaleTurnAndNest) {
  const Lines blocks = Join({
      {"0", "BLOCK", "2", "B", "10", "0", "20", "0"},
      Line(0, 0, 10, 0),
      {"0", "ENDBLK"},
      {"0", "BLOCK", "2", "BASE", "10", "5", "20", "5"},
      Line(5, 5, 15, 5),
      {"0", "ENDBLK"},
      {"0", "BLOCK", "2", "OUTER", "10", "0", "20", "0"},
      {"0", "INSERT", "2", "B", "10", "10", "20", "0"},
      {"0", "ENDBLK"},
  });
  struct Case {
    const char* name;
    Lines insert;
    Lines expected;
  };
  const Case cases[] = {
      {"factor 2", {"0", "INSERT", "2", "B", "10", "100", "20", "50", "41", "2", "42", "2"},
       {"type 1 layer 1 (10000,5000) (12000,5000) dash FFFF"}},
      {"no factor", {"0", "INSERT", "2", "B", "10", "100", "20", "50"},
       {"type 1 layer 1 (10000,5000) (11000,5000) dash FFFF"}},
      {"base point", {"0", "INSERT", "2", "BASE", "10", "100", "20", "50"},
       {"type 1 layer 1 (10000,5000) (11000,5000) dash FFFF"}},
      {"rotated", {"0", "INSERT", "2", "B", "10", "100", "20", "50", "50", "90"},
       {"type 1 layer 1 (10000,5000) (10000,6000) dash FFFF"}},
      {"nested factors compose", {"0", "INSERT", "2", "OUTER", "10", "100", "20", "0", "41", "2", "42", "2"},
       {"type 1 layer 1 (12000,0) (14000,0) dash FFFF"}},
      {"array", {"0", "INSERT", "2", "B", "10", "0", "20", "0", "70", "2", "71", "2", "44", "20", "45", "30"},
       {"type 1 layer 1 (0,0) (1000,0) dash FFFF", "type 1 layer 1 (2000,0) (3000,0) dash FFFF",
        "type 1 layer 1 (0,3000) (1000,3000) dash FFFF", "type 1 layer 1 (2000,3000) (3000,3000) dash FFFF"}},
      {"extrusion down mirrors", {"0", "INSERT", "2", "B", "10", "-100", "20", "50", "230", "-1"},
       {"type 1 layer 1 (10000,5000) (9000,5000) dash FFFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    host.areaWidth = host.areaHeight = 1e9f;
    ImportDxfLines(c.insert, blocks);
    EXPECT_EQ(Dump(), c.expected);
    EXPECT_TRUE(ui.boxes.empty()) << LastPrompt();
  }
}

TEST_F(DxfImportTest, ScalesBeyondDoublePrecisionStopTheImportAsADamagedFile) {
  // Each factor is a number; their product, the area factor, or the placed
  // base point may be none, and then no point of the block could be placed.
  // The import stops there; what was read before stays.
  const Lines blocks = Join({
      {"0", "BLOCK", "2", "OUTER", "10", "0", "20", "0"},
      {"0", "INSERT", "2", "INNER", "10", "0", "20", "0", "41", "1e300", "42", "1e300"},
      {"0", "ENDBLK"},
      {"0", "BLOCK", "2", "INNER", "10", "0", "20", "0"},
      Line(0, 0, 1, 1),
      {"0", "ENDBLK"},
      {"0", "BLOCK", "2", "FAR", "10", "1e10", "20", "0"},
      Line(0, 0, 1, 1),
      {"0", "ENDBLK"},
      {"0", "BLOCK", "2", "HUGE", "10", "0", "20", "0"},
      {"0", "LINE", "10", "1e300", "20", "1e300", "11", "0", "21", "0"},
      {"0", "ENDBLK"},
  });
  struct Case {
    const char* what;
    Lines insert;
    int16_t error;  // 0: read through to the fit, whose question is answered no
  };
  const Case cases[] = {
      {"area factor 1e300 still a number", {"0", "INSERT", "2", "INNER", "41", "1e150", "42", "1e150"}, 0},
      {"area factor beyond double precision", {"0", "INSERT", "2", "INNER", "41", "1e300", "42", "1e300"}, 45},
      {"mirrored, area factor beyond", {"0", "INSERT", "2", "INNER", "41", "-1e300", "42", "1e300"}, 45},
      {"nested factors", {"0", "INSERT", "2", "OUTER", "41", "1", "42", "1"}, 45},
      {"nested, one axis beyond", {"0", "INSERT", "2", "OUTER", "41", "1e-300", "42", "1e300"}, 45},
      {"a base point beyond double precision", {"0", "INSERT", "2", "FAR", "41", "1e300", "42", "1e-300"}, 45},
      {"opposite infinities in a turned block", {"0", "INSERT", "2", "HUGE", "41", "1e150", "42", "1e150", "50", "45"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDrawing();
    ui.boxes.clear();
    ui.ScriptAnswers({kAnswerNo});
    ImportDxfLines(Join({Line(0, 0, 5, 5), c.insert}), blocks);
    ASSERT_FALSE(ui.boxes.empty());
    if (c.error == 0) {
      EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kDrawingTooLargeAdjust));
      EXPECT_EQ(ui.boxes.size(), 1u) << LastPrompt();
    } else {
      EXPECT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(LastPrompt(), GetControllerErrorText(c.error));
      EXPECT_EQ(Dump(), Lines{"type 1 layer 1 (0,0) (500,500) dash FFFF"}) << "what was read before stays";
    }
  }
  FreshDrawing();
  ui.ScriptAnswers({kAnswerNo});
  ImportDxfLines({"0", "INSERT", "2", "INNER", "41", "1e150", "42", "1e150"}, blocks);
  EXPECT_EQ(Dump(), Lines{"type 1 layer 1 (0,0) (2147483647,2147483647) dash FFFF"});
}

TEST_F(DxfImportTest, InsertLayersSelfInsertsAndMissingBlocks) {
  const Lines blocks = Join({
      {"0", "BLOCK", "2", "B"},
      Line(0, 0, 10, 0, "3"),
      {"0", "TEXT", "8", "2", "10", "0", "20", "0", "40", "1", "1", "T"},
      {"0", "ENDBLK"},
      {"0", "BLOCK", "2", "SELF"},
      {"0", "POINT", "10", "1", "20", "1"},
      {"0", "INSERT", "2", "SELF"},
      {"0", "ENDBLK"},
  });
  ImportDxfLines({"0", "INSERT", "8", "RED", "2", "B", "10", "0", "20", "0"}, blocks);
  ASSERT_EQ(gElementCount, 3);
  EXPECT_EQ(Element(1).layer, 7);  // the INSERT's layer
  EXPECT_EQ(Element(2).layer, 2);  // texts keep their own

  FreshDrawing();
  ImportDxfLines({"0", "INSERT", "2", "SELF", "10", "0", "20", "0"}, blocks);
  EXPECT_EQ(gElementCount - 1, 11);
  // The eleventh level is not expanded, and the import says so.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(LastPrompt(), FormatResText1(texts::kNotTaken, "1 INSERT"));

  FreshDrawing();
  ImportDxfLines(Join({{"0", "INSERT", "2", "NONE", "10", "0", "20", "0"}, Line(0, 0, 1, 1)}), blocks);
  EXPECT_EQ(gElementCount, 1);
  EXPECT_EQ(LastPrompt(), GetControllerErrorText(54));
}

// The box of the insert work limit: it names the limit, which is no memory's.
void ExpectTheInsertWorkLimit(const std::string& prompt) {
  EXPECT_NE(prompt.find("an seiner Grenze von 4000000 Schritten abgebrochen"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("das ist keine Grenze des Speichers"), std::string::npos) << prompt;
  EXPECT_EQ(prompt.find(GetControllerErrorText(kDxfErrStoreFull)), std::string::npos) << prompt;
}

TEST_F(DxfImportTest, InsertsThatMultiplyBeyondAnyDrawingStopAtTheInsertWorkLimit) {
  // Ten self-inserts of 100 x 100 copies each, nested eleven deep: far more
  // placements than a drawing could hold, none of them drawing anything.
  Lines self = {"0", "BLOCK", "2", "SELF"};
  for (int i = 0; i < 10; ++i)
    self.insert(self.end(), {"0", "INSERT", "2", "SELF", "70", "100", "71", "100", "44", "1", "45", "1"});
  self.insert(self.end(), {"0", "ENDBLK"});
  ImportDxfLines(Join({Line(0, 0, 5, 5), {"0", "INSERT", "2", "SELF", "10", "0", "20", "0"}}), self);
  ASSERT_EQ(ui.boxes.size(), 1u);
  ExpectTheInsertWorkLimit(LastPrompt());
  EXPECT_EQ(gElementCount - 1, 1) << "what was read before the insert stays";
}

// A file of a few hundred bytes whose block inserts itself four times: each
// of the eleven levels four times the one above, some 1.4 million
// placements. The work limit ends it, and its box says so; a block inserting
// itself once ends at the eleventh level without a word of error (above).
TEST_F(DxfImportTest, ABlockThatInsertsItselfSeveralTimesStopsAtTheInsertWorkLimit) {
  Lines self = {"0", "BLOCK", "2", "SELF", "10", "0", "20", "0"};
  for (int i = 0; i < 4; ++i) self.insert(self.end(), {"0", "INSERT", "2", "SELF", "10", std::to_string(i), "20", "0"});
  self.insert(self.end(), {"0", "ENDBLK"});
  ImportDxfLines(Join({Line(0, 0, 5, 5), {"0", "INSERT", "2", "SELF", "10", "0", "20", "0"}, Line(1, 1, 2, 2)}), self);
  ASSERT_EQ(ui.boxes.size(), 1u);
  ExpectTheInsertWorkLimit(LastPrompt());
  // The line before the insert stays; the import ends at the insert.
  EXPECT_EQ(Dump(), Lines{"type 1 layer 1 (0,0) (500,500) dash FFFF"});
}

// A block with a line and three inserts placed eleven levels deep: some
// 88,000 placements and a million steps of work, a quarter of the limit.
// Built from a chain of eleven blocks of that shape it is read whole; a block
// that inserts itself three times repeats the same reading, which counts
// eight times as heavy, and stops at the limit. The line before it stays.
TEST_F(DxfImportTest, ABlockThatInsertsItselfReachesTheWorkLimitSoonerThanTheSameWorkOfDistinctBlocks) {
  auto block = [](const std::string& name, const std::string& inner) {
    Lines b = Join({{"0", "BLOCK", "2", name, "10", "0", "20", "0"}, Line(0, 0, 1, 1)});
    for (int i = 0; i < 3; ++i)
      b.insert(b.end(), {"0", "INSERT", "2", inner, "10", std::to_string(i), "20", "0"});
    b.insert(b.end(), {"0", "ENDBLK"});
    return b;
  };
  const Lines top = {"0", "INSERT", "2", "L1", "10", "0", "20", "0"};
  Lines chain;
  for (int level = 1; level <= 11; ++level) {
    const Lines b = block("L" + std::to_string(level), "L" + std::to_string(level + 1));
    chain.insert(chain.end(), b.begin(), b.end());
  }
  ImportDxfLines(Join({Line(0, 0, 5, 5), top}), chain);
  // (3^11 - 1) / 2 placements of one line each, and the line before them.
  EXPECT_EQ(gElementCount - 1, 1 + 88573);
  for (const auto& box : ui.boxes) EXPECT_EQ(box.prompt.find("Grenze von"), std::string::npos) << box.prompt;

  FreshDrawing();
  ImportDxfLines(Join({Line(0, 0, 5, 5), {"0", "INSERT", "2", "L1", "10", "0", "20", "0"}}), block("L1", "L1"));
  ASSERT_FALSE(ui.boxes.empty());
  ExpectTheInsertWorkLimit(LastPrompt());
  EXPECT_NE(LastPrompt().find("in einem Block, der sich selbst einfügt, 8 Schritte"), std::string::npos) << LastPrompt();
  EXPECT_LT(gElementCount - 1, 1 + 88573) << "stopped before the whole reading";
  EXPECT_EQ(Element(1).x2, 500) << "the line before the insert stays";
}

// A block of one point between long runs of other pairs, placed in a large
// array: every placement reads the whole block, so the work counts its
// bytes and the import stops at the work limit instead of running on.
TEST_F(DxfImportTest, BlocksOfLongPairRunsCountTheirBytesAsWork) {
  Lines block = {"0", "BLOCK", "2", "B", "0", "POINT", "10", "1", "20", "1"};
  for (int i = 0; i < 20000; ++i) block.insert(block.end(), {"999", "x"});
  block.insert(block.end(), {"0", "ENDBLK"});
  ImportDxfLines({"0", "INSERT", "2", "B", "10", "0", "20", "0", "70", "2000", "71", "2000", "44", "1", "45", "1"},
                 block);
  ExpectTheInsertWorkLimit(LastPrompt());
}

TEST_F(DxfImportTest, PolylinesSolidsAndBulges) {
  struct Case {
    const char* name;
    Lines entities;
    Lines expected;
  };
  const Case cases[] = {
      {"solid",
       {"0", "SOLID", "10", "0", "20", "0", "11", "10", "21", "0", "12", "0", "22", "10", "13", "10", "23", "10"},
       {"type 4 layer 1 (0,0) (1000,0) dash FFFF run 1", "type 4 layer 1 (1000,0) (1000,1000) dash FFFF run 2",
        "type 4 layer 1 (1000,1000) (0,1000) dash FFFF run 3", "type 4 layer 1 (0,1000) (0,0) dash FFFF run 4"}},
      {"solid of three corners, the fourth on the third",
       {"0", "SOLID", "10", "0", "20", "0", "11", "10", "21", "0", "12", "5", "22", "10", "13", "5", "23", "10"},
       {"type 4 layer 1 (0,0) (1000,0) dash FFFF run 1", "type 4 layer 1 (1000,0) (500,1000) dash FFFF run 2",
        "type 4 layer 1 (500,1000) (0,0) dash FFFF run 3"}},
      {"closed polyline",
       {"0", "POLYLINE", "70", "1", "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "10", "20", "0",
        "0", "VERTEX", "10", "10", "20", "10", "0", "SEQEND"},
       {"type 4 layer 1 (0,0) (1000,0) dash FFFF run 1", "type 4 layer 1 (1000,0) (1000,1000) dash FFFF run 2",
        "type 4 layer 1 (1000,1000) (0,0) dash FFFF run 3"}},
      {"bulge 1 half circle below the chord",
       {"0", "POLYLINE", "0", "VERTEX", "10", "0", "20", "0", "42", "1", "0", "VERTEX", "10", "10", "20", "0", "0",
        "SEQEND"},
       {"type 7 layer 1 (1000,0) (500,0) a 0.000000 3.141593 dash FFFF"}},
      {"lwpolyline bulges become arcs",
       {"0", "LWPOLYLINE", "90", "3", "70", "0", "10", "0", "20", "0", "42", "-1", "10", "10", "20", "0", "10",
        "10", "20", "10"},
       {"type 7 layer 1 (0,0) (500,0) a 3.141593 0.000000 dash FFFF",
        "type 1 layer 1 (1000,0) (1000,1000) dash FFFF"}},
      {"lwpolyline without 90 leaves the next entity",
       {"0", "LWPOLYLINE", "70", "1", "10", "0", "20", "0", "10", "10", "20", "0", "10", "10", "20", "10", "0",
        "POINT", "10", "7", "20", "7"},
       {"type 4 layer 1 (0,0) (1000,0) dash FFFF run 1", "type 4 layer 1 (1000,0) (1000,1000) dash FFFF run 2",
        "type 4 layer 1 (1000,1000) (0,0) dash FFFF run 3", "type 8 layer 1 (700,700) dash FFFF"}},
      {"a bulge whose centre lies beyond the coordinate range is its chord",
       {"0", "LWPOLYLINE", "90", "2", "70", "0", "10", "0", "20", "0", "42", "1e-12", "10", "5000000", "20", "0"},
       {"type 1 layer 1 (0,0) (500000000,0) dash FFFF"}},
      {"so is one whose centre lies farther from its points than the range reaches",
       {"0", "LWPOLYLINE", "90", "2", "70", "0", "10", "-9000000", "20", "4000000", "42", "-0.0894",
        "10", "0", "20", "4000000"},
       {"type 1 layer 1 (-900000000,400000000) (0,400000000) dash FFFF"}},
      {"extrusion down mirrors an arc",
       {"0", "ARC", "10", "10", "20", "0", "40", "10", "50", "0", "51", "90", "230", "-1"},
       {"type 7 layer 1 (-2000,0) (-1000,0) a 3.141593 1.570796 dash FFFF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    host.areaWidth = host.areaHeight = 1e9f;
    ImportDxfLines(c.entities);
    // The mirrored arc reaches below 0: the zero point comes last.
    Lines got = Dump();
    if (!got.empty() && got.back().rfind("type 19", 0) == 0) got.pop_back();
    EXPECT_EQ(got, c.expected);
  }
}

// Arcs as LibreCAD writes nearly full turns: the ends meet in 32 bits, the
// sweep as read decides whether that is a circle or nothing.
TEST_F(DxfImportTest, NearlyFullArcsKeepTheirTurn) {
  const struct {
    const char* start;
    const char* end;
    const char* expected;
  } cases[] = {
      {"270", "269.99999427", "type 2 layer 1 (1250,1000) (1000,1000) dash FFFF"},
      {"0", "359.99999427", "type 7 layer 1 (1250,1000) (1000,1000) a 6.283185 0.000000 dash FFFF"},
      {"0", "360", "type 2 layer 1 (1250,1000) (1000,1000) dash FFFF"},
      {"269.99999427", "270", "type 8 layer 1 (1000,1000) dash FFFF"},
      {"45", "45", "type 8 layer 1 (1000,1000) dash FFFF"},
      {"90", "180", "type 7 layer 1 (750,1000) (1000,1000) a 3.141593 1.570796 dash FFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.end);
    FreshDrawing();
    ImportDxfLines({"0", "ARC", "10", "10", "20", "10", "40", "2.5", "50", c.start, "51", c.end});
    EXPECT_EQ(Dump(), Lines{c.expected});
  }
}

Lines Vertex(double x, double y, double z, int flags, std::initializer_list<int> face = {}) {
  Lines v = {"0", "VERTEX", "8", "0", "10", std::to_string(x), "20", std::to_string(y), "30", std::to_string(z), "70", std::to_string(flags)};
  int code = 71;
  for (const int i : face) v.insert(v.end(), {std::to_string(code++), std::to_string(i)});
  return v;
}

// Meshes are not polylines: their face edges come in once each; the face
// records (at the origin) never become vertices.
TEST_F(DxfImportTest, MeshesBecomeTheirEdges) {
  // A square of two triangles whose shared diagonal is hidden, the first
  // triangle once more, and an edge straight up (a point from above).
  ImportDxfLines(Join({
      {"0", "POLYLINE", "8", "0", "66", "1", "10", "0", "20", "0", "30", "0", "70", "64", "71", "5", "72", "4"},
      Vertex(0, 0, 0, 192), Vertex(10, 0, 0, 192), Vertex(10, 10, 0, 192), Vertex(0, 10, 0, 192),
      Vertex(10, 0, 5, 192),
      Vertex(0, 0, 0, 128, {1, 2, -3}), Vertex(0, 0, 0, 128, {-1, 3, 4}), Vertex(0, 0, 0, 128, {1, 2, -3}),
      Vertex(0, 0, 0, 128, {2, 5}),
      {"0", "SEQEND"},
  }));
  EXPECT_EQ(Dump(), (Lines{
                        "type 1 layer 1 (0,0) (1000,0) dash FFFF",
                        "type 1 layer 1 (1000,0) (1000,1000) dash FFFF",
                        "type 1 layer 1 (0,1000) (1000,1000) dash FFFF",
                        "type 1 layer 1 (0,0) (0,1000) dash FFFF",
                    }));

  // A 2 x 3 polygon mesh, closed in the N direction: its grid lines.
  FreshDrawing();
  ImportDxfLines(Join({
      {"0", "POLYLINE", "66", "1", "10", "0", "20", "0", "30", "0", "70", "48", "71", "2", "72", "3"},
      Vertex(0, 0, 1, 64), Vertex(10, 0, 2, 64), Vertex(20, 5, 3, 64),
      Vertex(0, 10, 1, 64), Vertex(10, 10, 2, 64), Vertex(20, 15, 3, 64),
      {"0", "SEQEND"},
  }));
  EXPECT_EQ(Dump(), (Lines{
                        "type 1 layer 1 (0,0) (1000,0) dash FFFF",
                        "type 1 layer 1 (0,0) (0,1000) dash FFFF",
                        "type 1 layer 1 (1000,0) (2000,500) dash FFFF",
                        "type 1 layer 1 (1000,0) (1000,1000) dash FFFF",
                        "type 1 layer 1 (0,0) (2000,500) dash FFFF",
                        "type 1 layer 1 (2000,500) (2000,1500) dash FFFF",
                        "type 1 layer 1 (0,1000) (1000,1000) dash FFFF",
                        "type 1 layer 1 (1000,1000) (2000,1500) dash FFFF",
                        "type 1 layer 1 (0,1000) (2000,1500) dash FFFF",
                    }));
  EXPECT_TRUE(ui.boxes.empty()) << LastPrompt();
}

// Centred, right-aligned and middle texts stand where the file says: their
// alignment point 11/21, read also after the six counted codes.
TEST_F(DxfImportTest, AlignedTextsStandAtTheirAlignmentPoint) {
  // Every character 20 font units wide in a font 40 units high; a 10 mm
  // text "AB" is (20 + 20 + 20) x 900 / 40 = 1350 wide.
  const struct {
    const char* name;
    Lines alignment;
    const char* rotation;
    int32_t x, y;
  } cases[] = {
      {"left", {}, "0", 1000, 1000},
      {"centre", {"72", "1", "11", "50", "21", "20"}, "0", 5000 - 675, 2000},
      {"right", {"72", "2", "11", "50", "21", "20"}, "0", 5000 - 1350, 2000},
      {"middle", {"72", "4", "11", "50", "21", "20"}, "0", 5000 - 675, 2000 - 450},
      {"top left", {"73", "3", "11", "50", "21", "20"}, "0", 5000, 2000 - 900},
      {"centre, turned a quarter", {"72", "1", "11", "50", "21", "20"}, "90", 5000, 2000 - 675},
      {"aligned between the points", {"72", "3", "11", "50", "21", "20"}, "0", 1000, 1000},
      {"centred without its point", {"72", "1"}, "0", 1000, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    LoadTestStrokeFont({"font-height 40", "glyph 65 20 end", "glyph 66 20 end"});
    Lines text = {"0", "TEXT", "8", "0", "10", "10", "20", "10", "40", "10", "1", "AB", "50", c.rotation, "51", "0"};
    text.insert(text.end(), c.alignment.begin(), c.alignment.end());
    ImportDxfLines(text);
    const std::vector<ElementRecord> e = Elements();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].x1, c.x);
    EXPECT_EQ(e[0].y1, c.y);
  }
}

// Entities the import does not read are named with their counts; a file of
// nothing else says that it holds nothing this program reads.
TEST_F(DxfImportTest, SkippedEntitiesAreNamedAndAnEmptyResultSaysSo) {
  const Lines ellipse = {"0", "ELLIPSE", "10", "0", "20", "0", "11", "5", "21", "0", "40", "0.5"};
  const Lines face = {"0", "3DFACE", "10", "0", "20", "0", "11", "5", "21", "0", "12", "5", "22", "5"};
  const Lines hatch = {"0", "HATCH", "2", "SOLID"};
  const Lines mtext = {"0", "MTEXT", "1", "x"};
  const Lines attribs = {"0", "ATTDEF", "2", "T", "0", "VIEWPORT", "69", "1", "0", "SEQEND"};
  const std::string nothing = FormatResText1(texts::kNothingRead, "in.dxf");
  const struct {
    const char* name;
    Lines entities;
    int16_t fonts;
    std::string box;  // empty: no box
  } cases[] = {
      {"only ellipses", Join({ellipse, ellipse}), 1, nothing + "\n\n" + FormatResText1(texts::kNotTaken, "2 ELLIPSE")},
      {"only 3D faces", face, 1, nothing + "\n\n" + FormatResText1(texts::kNotTaken, "1 3DFACE")},
      {"an empty section", {}, 1, nothing},
      {"lines beside others, most frequent first",
       Join({Line(0, 0, 1, 1), mtext, hatch, ellipse, hatch, hatch, mtext, attribs}), 1,
       FormatResText1(texts::kNotTaken, "3 HATCH, 2 MTEXT, 1 ELLIPSE")},
      {"texts without a stroke font", Join({Line(0, 0, 1, 1), {"0", "TEXT", "10", "0", "20", "0", "40", "1", "1", "T"}}),
       0, FormatResText1(texts::kNotTaken, "1 TEXT")},
      {"everything read", Line(0, 0, 1, 1), 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    ui.boxes.clear();
    gStrokeFontCount = c.fonts;
    ImportDxfLines(c.entities);
    if (c.box.empty()) {
      EXPECT_TRUE(ui.boxes.empty()) << LastPrompt();
    } else {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(LastPrompt(), c.box);
      EXPECT_EQ(ui.boxes.back().title, LoadResText(texts::kDxfImportTitle));
    }
  }
}

// A file the fuzzing found: a bulge of 6413013 between two vertices whose
// coordinates are read from broken pairs put the centre beyond the range.
TEST_F(DxfImportTest, ABulgeCentreBeyondTheRangeGivesNoArc) {
  host.areaWidth = host.areaHeight = 1e9f;
  ImportDxfFile(folders.WriteFile("bulge.dxf", "2\rENTITIES\r0\nLWPOLYLINE\n20\n20\n42\n6413013\n20\r\r\n\n"));
  for (const std::string& line : Dump()) EXPECT_EQ(line.rfind("type 7", 0), std::string::npos) << line;
}

TEST_F(DxfImportTest, TheFitShrinksMovesAndMarksTheZeroPoint) {
  host.areaWidth = 30000;
  host.areaHeight = 20000;
  struct Case {
    const char* name;
    Lines entities;
    int16_t answer;
    Lines expected;
    float ratio;
  };
  const Case cases[] = {
      {"yes halves", Line(0, 0, 450, 100), kAnswerYes, {"type 1 layer 1 (0,0) (22500,5000) dash FFFF"}, 2},
      {"600 wide is exactly 2", Line(0, 0, 600, 100), kAnswerYes, {"type 1 layer 1 (0,0) (30000,5000) dash FFFF"}, 2},
      {"600.01 wide is 3", Line(0, 0, 600.01, 100), kAnswerYes, {"type 1 layer 1 (0,0) (20000,3333) dash FFFF"}, 3},
      {"no keeps the size, zero point for x",
       Line(-5, 0, 445, 100),
       kAnswerNo,
       {"type 1 layer 1 (-500,0) (44500,10000) dash FFFF", "type 19 layer 9 (500,0) dash FFFF"},
       1},
      {"far edge moves back", Line(250, 0, 350, 100), 0, {"type 1 layer 1 (10000,0) (20000,10000) dash FFFF"}, 1},
      {"wider than 32 bits still asks", Line(-20000000, 0, 20000000, 100), kAnswerNo,
       {"type 1 layer 1 (-2000000000,0) (2000000000,10000) dash FFFF", "type 19 layer 9 (2000000000,0) dash FFFF"},
       1},
      {"fits below zero", Line(-1, -2, 10, 10), 0,
       {"type 1 layer 1 (-100,-200) (1000,1000) dash FFFF", "type 19 layer 9 (100,200) dash FFFF"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshDrawing();
    ui.boxes.clear();
    if (c.answer != 0) ui.ScriptAnswers({c.answer});
    ImportDxfLines(c.entities);
    EXPECT_EQ(Dump(), c.expected);
    EXPECT_EQ(ui.boxes.size(), c.answer != 0 ? 1u : 0u);
    if (c.answer != 0) {
      EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kDrawingTooLargeAdjust));
      EXPECT_EQ(ui.boxes[0].title, LoadResText(texts::kDxfImportTitle));
    }
    EXPECT_FLOAT_EQ(gMillScaleReal / gMillScaleDrawing, c.ratio);
    EXPECT_EQ(gMarkerFlags & 1, c.expected.size() > 1 ? 1 : 0);
    // One undo takes the import back.
    RestoreUndoPoint();
    EXPECT_EQ(Dump(), Lines{});
  }
}

TEST_F(DxfImportTest, ManualAssignmentAsksOnceAndStoresTheChoice) {
  gDxfLayerAssignment = 2;
  host.assign = [](DxfLayerOrderModel& m) {
    // A to layer 3, B not imported.
    m.combo = 3;
    m.Add({0});
    m.combo = 0;
    m.Add({0});
  };
  host.orderButton = 1;  // Speichern
  const std::string cxf = Path("order.cxf");
  ui.ScriptFiles({cxf});
  ImportDxfLines(Join({Line(0, 0, 1, 0, "A"), Line(0, 1, 1, 1, "B"), Line(0, 2, 1, 2, "A")}));
  EXPECT_EQ(host.orderShown, 1);
  EXPECT_EQ(host.lastOrder.source, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Dump(), (Lines{"type 1 layer 3 (0,0) (100,0) dash FFFF", "type 1 layer 3 (0,200) (100,200) dash FFFF"}));
  EXPECT_EQ(Dump(true)[1], "type 1 layer 0 (0,100) (100,100) dash FFFF deleted 2");
  EXPECT_EQ(Element(1).color, gLayerColors[3]);
  std::ifstream in(cxf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, std::string("\x01\x00\xFF\xFF\x03\x00\x01\x00" "A\xFE\xFF\x00\x00\x01\x00" "B", 16));

  // The same names again with the file chosen: no dialog, the stored targets.
  FreshDrawing();
  gDxfLayerAssignment = 2 + 8 * 1;
  ui.ScriptFiles({cxf});
  ImportDxfLines(Join({Line(0, 0, 1, 0, "B"), Line(0, 1, 1, 1, "A")}));
  EXPECT_EQ(host.orderShown, 1);
  EXPECT_EQ(Dump(), Lines{"type 1 layer 3 (0,100) (100,100) dash FFFF"});

  // Abbrechen: an empty drawing without fit.
  FreshDrawing();
  gDxfLayerAssignment = 2;
  host.assign = nullptr;
  host.orderButton = 2;
  ImportDxfLines(Line(0, 0, 1, 0, "C"));
  EXPECT_EQ(gElementCount, 1);

  // An error of the entity loop still resolves every key: nothing keeps a
  // negative layer.
  FreshDrawing();
  ImportDxfLines(Join({Line(0, 0, 1, 0, "D"), {"0", "LINE", "10", "0", "0", "POINT"}}));
  EXPECT_EQ(Dump(true), Lines{"type 1 layer 0 (0,0) (100,0) dash FFFF deleted 2"});
}

TEST_F(DxfImportTest, FromTheFileDialogWithACancelledImportType) {
  const std::string path = WriteDxf("d.dxf", Drawing(Line(0, 0, 1, 1)));
  host.typeButton = 2;
  ui.ScriptFiles({path});
  std::string chosen;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindDxf, 0, chosen, result);
  EXPECT_EQ(gElementCount, 1);
  host.typeButton = 0;
  ui.ScriptFiles({path});
  ShowFileDialogAndDispatch(kFileKindDxf, 0, chosen, result);
  EXPECT_EQ(gElementCount, 2);
  EXPECT_EQ(gRecentFiles[0], path);
}

}  // namespace
