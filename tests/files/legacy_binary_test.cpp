// The readers of the binary drawing versions 3 to 8 on files of the test
// writer, loaded through the detector and the reader selection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_load.h"
#include "files/file_commands.h"
#include "files/files_fixture.h"
#include "files/legacy/old_records.h"
#include "files/legacy/state.h"
#include "files/file_kinds.h"
#include "files/reader_selection.h"
#include "files/state.h"
#include "legacy_old_files.h"
#include "platform/richtext/rich_text.h"
#include "startup/state.h"

namespace {

// Builds old drawing files in memory, loads them and checks the global stores they end up in. Most
// tests go through Load, which calls the detector and the reader directly; the tests of broken,
// full and ordinary files use OpenFileByExtension or the file dialog, which also raise the boxes
// and set the drawing's name. Elements, texts and technologies are numbered from 1, so
// gElementCount is one more than the number loaded, while triangles and program records start at
// 0. Several tests load the same file twice with another version word to pin the limit at which a
// conversion stops.
ElementRecord Line(int32_t x1, int32_t x2, int16_t layer = 1) {
  ElementRecord r;
  r.type = kElLine;
  r.layer = layer;
  r.x1 = x1;
  r.x2 = x2;
  r.lineWidth = 1;
  r.linePattern = -1;
  return r;
}

class LegacyBinaryTest : public FilesTest {
 protected:
  // Returns whether the reader succeeded. The version check is an EXPECT, so a wrong detection is
  // reported and the reader of the detected version still runs.
  bool Load(const OldDrawingFile& f, const std::string& name = "alt.cad") {
    path = folders.WriteFile(name, f.Bytes());
    const int16_t version = DetectDrawingFileVersion(path);
    EXPECT_EQ(version, f.version);
    return ReadDrawingFileOfVersion(path, version, false);
  }
  std::string path;
};

TEST_F(LegacyBinaryTest, DeletedRecordsAreDroppedAndZeroPointsMadePositive) {
  OldDrawingFile f;
  f.version = 3;
  f.word = 470;
  // Records 1, 4 and 7 are written as deleted. Seven lines remain and the zero point follows as
  // element 8, so the count is 9.
  for (int i = 0; i < 10; ++i) f.AddElement(Line(i, 100 + i), i % 3 == 1);
  ElementRecord zero;
  zero.type = kElWorkZeroPoint;
  zero.layer = 10;
  zero.x1 = -1500;
  zero.y1 = 2000;
  f.AddElement(zero);
  ASSERT_TRUE(Load(f));
  ASSERT_EQ(gElementCount, 9);
  const int32_t kept[] = {0, 2, 3, 5, 6, 8, 9};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Element(i + 1).x1, kept[i]);
  // The negative x of the zero point, -1500, is loaded as 1500, both in the element and in
  // gWorkpieceZeroX.
  EXPECT_EQ(Element(8).x1, 1500);
  EXPECT_EQ(gWorkpieceZeroX, 1500);
  EXPECT_EQ(gMarkerFlags & 1, 1);
  EXPECT_EQ(gLoadedFileVersion, 470);
  EXPECT_EQ(Element(1).visible, -1);
}

TEST_F(LegacyBinaryTest, Version4RichTextsBecomeRtfAndOthersStayPlain) {
  OldDrawingFile f;
  f.version = 4;
  f.word = -470;
  f.blocks = 0;
  ElementRecord rich;
  rich.type = kElRichLabel;
  rich.layer = 1;
  rich.refIndex = 1;
  ElementRecord stroke = rich;
  stroke.type = kElStrokeLabel;
  stroke.refIndex = 2;
  f.AddElement(rich);
  f.AddElement(stroke);
  for (int i = 0; i < 2; ++i) {
    // The literal is split because e is a hex digit: without the break, the escape would run on
    // and take in the e. The bytes are single-byte characters, and the loaded text is expected in
    // UTF-8.
    f.texts.push_back("Gr\xFC\xDF" "e");
    // The last argument is the text's length in bytes, 5 here. The height 1200 comes back as 24
    // half points, that is 12 points, and the 1 after it as bold.
    f.textHeads.push_back(V4TextHead("Arial", 1200, 1, 0, 0, 5));
  }
  TechnoRecord t;
  t.number = 1;
  t.millingFlags = 0;
  t.overlapFactor = 3;
  t.uOffset = 0;
  f.AddTechno(t);
  ASSERT_TRUE(Load(f));
  bool ok = false;
  const RichTextDocument doc = ReadRtf(gTextTable[1], &ok);
  ASSERT_TRUE(ok) << gTextTable[1];
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
  const RichTextRun& run = doc.paragraphs[0].runs[0];
  EXPECT_EQ(run.text, "Grüße");
  EXPECT_EQ(run.format.font, "Arial");
  EXPECT_EQ(run.format.halfPoints, 24);
  EXPECT_TRUE(run.format.bold);
  // Both texts were written with the same bold Arial head; only the one used by a rich label
  // becomes RTF, the stroke label's text stays plain.
  EXPECT_EQ(gTextTable[2], "Grüße");
  // Every version-4 technology: direction word 2 from the word at 86, which is cleared.
  EXPECT_EQ(gTechnoTable[1].millingFlags, 2);
  EXPECT_EQ(gTechnoTable[1].overlapFactor, 0);
  EXPECT_EQ(gTechnoTable[1].uOffset, 1);
  EXPECT_EQ(gTechnoTable[1].databaseRecordId, 0);
}

// Text 2 and technology 1 have no element that refers to them. The text is emptied in place and
// the technology's slot state becomes 2, while technology 2, which the marker uses, keeps state 0.
// Neither moves, so the indices in the elements stay valid.
TEST_F(LegacyBinaryTest, Version350DropsUnusedTextsAndFreesUnusedTechnologies) {
  OldDrawingFile f;
  f.version = 3;
  f.word = 350;
  ElementRecord text;
  text.type = kElStrokeLabel;
  text.refIndex = 1;
  text.layer = 1;
  ElementRecord marker;
  marker.type = kElTechnology;
  marker.refIndex = 2;
  marker.layer = 1;
  f.AddElement(text);
  f.AddElement(marker);
  f.texts = {"eins", "zwei"};
  TechnoRecord t;
  f.AddTechno(t);
  f.AddTechno(t);
  ASSERT_TRUE(Load(f));
  EXPECT_EQ(gTextTable[1], "eins");
  EXPECT_EQ(gTextTable[2], "");
  EXPECT_EQ(gTechnoTable[1].slotState, 2);
  EXPECT_EQ(gTechnoTable[2].slotState, 0);
  EXPECT_EQ(gTechnoTable[1].databaseRecordId, -1);  // below 400
}

// A technology of versions 3 and 4 is a 96-byte record: the fields the new
// record has beyond it start as the conversion sets them (the feed from
// its whole feed, no dosing wait-off, no suction time or retract, no U
// axis), whatever the old record held up to its end.
TEST_F(LegacyBinaryTest, Version3And4TechnologiesStartTheNewFieldsAfresh) {
  for (const int16_t version : {int16_t{3}, int16_t{4}}) {
    SCOPED_TRACE(version);
    OldDrawingFile f;
    f.version = version;
    // The version word is negative for version 4 and positive for version 3.
    f.word = version == 3 ? 470 : -470;
    f.blocks = 0;
    TechnoRecord t;
    t.number = 1;
    t.feedWhole = 42;
    f.AddTechno(t);
    std::vector<uint8_t>& old = f.technos.back();
    ASSERT_EQ(old.size(), 96u);
    // The filler is not zero, so a reader that copied these bytes into the new fields would fail
    // the zero checks below.
    for (size_t i = 90; i < 96; ++i) old[i] = 0x5A;  // the last bytes of the old record set
    ASSERT_TRUE(Load(f));
    const TechnoRecord& loaded = gTechnoTable[1];
    EXPECT_EQ(loaded.feed, 42.0f);
    EXPECT_EQ(loaded.further108, 0);
    EXPECT_EQ(loaded.dosingWaitOff, 0);
    EXPECT_EQ(loaded.suctionTime, 0);
    EXPECT_EQ(loaded.suctionRetract, 0);
    EXPECT_EQ(loaded.uAxisFlags, 0);
    // 63, then the old mask layout of a file before 750: 63 div 2 + 32 + 192.
    EXPECT_EQ(loaded.suctionRelays, 255);
  }
}

TEST_F(LegacyBinaryTest, Version5ProgramSectionAndLatheSettings) {
  // 495 and 494 lie on either side of a limit: with 495 the ten records are loaded and the last
  // index is 9, with 494 the program is marked outdated and not included.
  for (int16_t word : {495, 494}) {
    SCOPED_TRACE(word);
    OldDrawingFile f;
    f.version = 5;
    f.word = word;
    f.AddElement(Line(0, 10));
    for (int i = 0; i < 10; ++i) {
      ProgramRecord p;
      p.stepNo = i;
      f.program.push_back(p);
    }
    f.AnnounceProgram();
    ASSERT_TRUE(Load(f));
    if (word == 495) {
      EXPECT_EQ(gProgramLastIndex, 9);
      EXPECT_EQ(gProgramOutdated, 0);
      EXPECT_EQ(gProgramIncluded, -1);
    } else {
      EXPECT_EQ(gProgramOutdated, -1);
      EXPECT_EQ(gProgramIncluded, 0);
    }
  }
  OldDrawingFile lathe;
  lathe.version = 5;
  lathe.word = 595;
  // The lathe values sit in the first block, a 16-bit word at byte 110 and a 32-bit one at 112.
  // They are written little-endian and come back as the lathe flags and the stock radius.
  PutI16LE(lathe.block1.data() + 110, 7);
  PutI32LE(lathe.block1.data() + 112, 4200);
  ASSERT_TRUE(Load(lathe));
  DrawingDisplaySettings d;
  FileHooks().GetDisplaySettings(d);
  EXPECT_EQ(d.latheFlags, 7);
  EXPECT_EQ(gStockOuterRadius, 4200);
}

TEST_F(LegacyBinaryTest, Version7HeaderTextsLayerFlagsAndTechnologyAdjustments) {
  OldDrawingFile f;
  // A date, a name padded with blanks, then the same for the last change. The rest is blank, and
  // the print date then loads as a neutral text.
  f.info = "01.02.2003Meier               04.05.2006Schulz                        ";
  // The first block starts with one word per layer. A word other than zero loads as flag 1, so 5
  // gives 1 for layer 1 and 0 stays 0 for layer 2.
  PutI16LE(f.block1.data() + 0, 5);
  PutI16LE(f.block1.data() + 2, 0);
  TechnoRecord t;
  t.number = 1;
  t.feedWhole = 42;
  t.feed = 7;
  t.machiningKind = 1;
  t.targetKind = 2;
  f.AddTechno(t);
  // The sign of the word decides: with -596 the feed comes from feedWhole (42) and the machining
  // kind from targetKind (2). With 596 the record's own feed 7 and kind 1 stay.
  f.word = -596;
  ASSERT_TRUE(Load(f));
  EXPECT_EQ(gInfoCreatedDate, "01.02.2003");
  EXPECT_EQ(gInfoOperator, "Meier");
  EXPECT_EQ(gInfoChangeOperator, "Schulz");
  EXPECT_EQ(gInfoPrintDate, "DATUM AUSDRUCK");
  EXPECT_EQ(gLayerFlags[1], 1);
  EXPECT_EQ(gLayerFlags[2], 0);
  EXPECT_EQ(gTechnoTable[1].feed, 42.0f);
  EXPECT_EQ(gTechnoTable[1].machiningKind, 2);
  EXPECT_EQ(gTechnoTable[1].suctionRelays, ConvertOldRelayMask(63));  // 63, then the old mask layout
  f.word = 596;
  ASSERT_TRUE(Load(f));
  EXPECT_EQ(gTechnoTable[1].feed, 7.0f);
  EXPECT_EQ(gTechnoTable[1].machiningKind, 1);
}

TEST_F(LegacyBinaryTest, Version8TrianglesZonesAndLabelHeights) {
  OldDrawingFile f;
  f.version = 8;
  f.word = 597;
  for (int i = 0; i < 3; ++i) {
    TriangleRecord t;
    t.nx = 5;  // a stored normal that is wrong
    // The corners are (0,0), (1 + i, 0) and (0,1) in one plane, so the normal must come out as
    // (0,0,1) for each size of triangle.
    t.x2 = 1 + i;
    t.y3 = 1;
    f.triangles.push_back(t);
  }
  ElementRecord zone;
  zone.type = kElZoneStl;
  zone.layer = 1;
  zone.triFirst = 0;
  zone.triLast = 2;
  // A scale of zero or below is replaced by 1 on loading; the positive 0.5 is kept.
  zone.stlScaleX = 0.0f;
  zone.stlScaleY = -2.0f;
  zone.stlScaleZ = 0.5f;
  ElementRecord dim;
  dim.type = kElDimVertical;
  dim.layer = 1;
  dim.value104 = 250;
  f.AddElement(zone);
  f.AddElement(dim);
  ASSERT_TRUE(Load(f));
  ASSERT_EQ(gTriangleCount, 3);
  for (int i = 0; i < 3; ++i) {
    const TriangleRecord t = Triangle(i);
    EXPECT_FLOAT_EQ(t.nx, 0);
    EXPECT_FLOAT_EQ(t.nz, 1);
  }
  EXPECT_EQ(Element(1).stlScaleX, 1.0f);
  EXPECT_EQ(Element(1).stlScaleY, 1.0f);
  EXPECT_EQ(Element(1).stlScaleZ, 0.5f);
  // With word 597 the stored 250 is replaced by 600; from the same file with word 598 it is loaded
  // as it stands.
  EXPECT_EQ(Element(2).value104, 600);
  f.word = 598;
  ASSERT_TRUE(Load(f));
  EXPECT_EQ(Element(2).value104, 250);
}

// The first triangle gives a cross product of 2 * 3 = 6 along z, which is scaled to length 1. In
// the second the three corners lie on one line, so there is no direction to scale and the old nx
// of 9 must be cleared to 0.
TEST_F(LegacyBinaryTest, TriangleNormal) {
  TriangleRecord t;
  t.x2 = 2;
  t.y3 = 3;
  CalcTriangleNormal(t);
  EXPECT_FLOAT_EQ(t.nz, 1);
  TriangleRecord flat;
  flat.x2 = 1;
  flat.x3 = 2;
  flat.nx = 9;
  CalcTriangleNormal(flat);
  EXPECT_EQ(flat.nx, 0);
  EXPECT_EQ(flat.ny, 0);
  EXPECT_EQ(flat.nz, 0);
}

// Each broken file must give the one box kCannotLoad and leave an empty drawing: no elements, the
// neutral name and the current version. The file on disk must keep its bytes.
TEST_F(LegacyBinaryTest, BrokenFilesLeaveAnEmptyUnnamedDrawing) {
  struct Case {
    const char* what;
    OldDrawingFile file;
  };
  std::vector<Case> cases;
  for (int16_t v : {3, 4, 5, 6, 7, 8}) {
    OldDrawingFile f;
    f.version = v;
    f.word = v == 3 ? 470 : v == 4 ? -470 : v == 5 ? 500 : v == 6 ? 592 : v == 7 ? 596 : 600;
    f.AddElement(Line(0, 10));
    // The header claims five elements while the file holds one, so the reader runs out of data.
    f.elementCountOverride = 5;
    cases.push_back({"fewer elements than counted", f});
  }
  {
    OldDrawingFile f;
    f.technoCountOverride = 99;
    for (int i = 0; i < 99; ++i) f.AddTechno(TechnoRecord{});
    cases.push_back({"99 technologies", f});
  }
  {
    OldDrawingFile f;
    ElementRecord text;
    text.type = kElStrokeLabel;
    // The element asks for text 3 and the file has one text.
    text.refIndex = 3;
    f.AddElement(text);
    f.texts = {"a"};
    cases.push_back({"a text that is not in the file", f});
  }
  {
    OldDrawingFile f;
    f.AddElement(Line(0, 10));
    ProgramRecord p;
    f.program.push_back(p);
    f.AnnounceProgram();
    // Written after AnnounceProgram so that the 50 stands, although only one program record
    // follows.
    PutI32LE(f.block1.data() + 100, 50);
    cases.push_back({"program section cut short", f});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.boxes.clear();
    const std::string bytes = c.file.Bytes();
    path = folders.WriteFile("kaputt.cad", bytes);
    // A name from an earlier drawing is set first, so the check shows that a failed load replaces
    // it and does not merely leave it empty.
    gCurrentFileName = "Vorher.cad";
    OpenFileByExtension(path);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kCannotLoad}));
    EXPECT_EQ(gElementCount, 1);
    EXPECT_EQ(gCurrentFileName, "KeinName");
    EXPECT_EQ(gLoadedFileVersion, kCurrentDrawingVersion);
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
}

// The counterpart of the broken files: an intact drawing of each version opens without a box,
// takes the file's name and keeps its line, text, technology and grid step.
TEST_F(LegacyBinaryTest, EveryVersionOpensByExtension) {
  const struct {
    int16_t version, word;
  } versions[] = {{3, 470}, {4, -470}, {5, 500}, {6, 592}, {7, 596}, {8, 600}};
  for (const auto& v : versions) {
    SCOPED_TRACE(v.version);
    OldDrawingFile f;
    f.version = v.version;
    f.word = v.word;
    f.AddElement(Line(100, 900, 2));
    f.texts = {"Text"};
    // Version 4 has a head for each text, whose last argument is the text's length, 4 for this
    // one.
    if (v.version == 4) f.textHeads.push_back(V4TextHead("Arial", 1000, 0, 0, 0, 4));
    TechnoRecord t;
    t.number = 5;
    f.AddTechno(t);
    // Bytes 60 to 63 of the first block come back as the table's grid step.
    PutI32LE(f.block1.data() + 60, 777);
    const std::string name = "Version" + std::to_string(v.version) + ".cad";
    ui.boxes.clear();
    OpenFileByExtension(folders.WriteFile(name, f.Bytes()));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(gCurrentFileName, name);
    ASSERT_EQ(gElementCount, 2);
    EXPECT_EQ(Element(1).x2, 900);
    EXPECT_EQ(gTextTable[1], "Text");
    EXPECT_EQ(gTechnoTable[1].number, 5);
    DrawingDisplaySettings d;
    FileHooks().GetDisplaySettings(d);
    EXPECT_EQ(d.gridStepTable, 777);
  }
}

}  // namespace

namespace {

// The open dialog of drawings and of symbols reaches the older readers too.
TEST_F(LegacyBinaryTest, OpenDialogReadsOlderDrawingsAndSymbols) {
  OldDrawingFile f;
  f.AddElement(Line(5, 50));
  const std::string drawing = folders.WriteFile("Alt7.cad", f.Bytes());
  // The dialog's answer has to be queued before the call that opens the dialog.
  ui.ScriptFiles({drawing});
  std::string chosen;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindDrawing, 0, chosen, result);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gCurrentFileName, "Alt7.cad");
  ASSERT_EQ(gElementCount, 2);
  EXPECT_EQ(Element(1).x2, 50);

  // Built with an explicit length because a literal would end at its first zero byte. The marks at
  // 0 and 64 head the two halves of 64 bytes.
  std::string symbol(128, '\0');
  symbol[0] = 'S';
  symbol[64] = 'a';
  symbol[65] = 1;
  OpenSymbolStore();
  ui.ScriptFiles({folders.WriteFile("Alt.sym", symbol)});
  // Set back to 0 so that the -1 below can only come from the symbol call.
  result = 0;
  ShowFileDialogAndDispatch(kFileKindSymbol, 0, chosen, result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(gSymbolRecordCount, 3);
}

}  // namespace

namespace {

// The second half of the expected prompt. The message of the store that ran full comes before it
// in the same box.
constexpr const char* kLoadedInPart =
    "Datei wurde nicht vollständig geladen!\nDie Zeichnung erhält keinen Namen, damit die Datei beim Speichern "
    "nicht überschrieben wird.";

// A full store ends the records of every version early: the part that came
// in is shown, but without the file's name.
TEST_F(LegacyBinaryTest, AFullStoreLoadsEveryVersionInPartWithoutAName) {
  const struct {
    int16_t version, word;
  } versions[] = {{3, 470}, {4, -470}, {5, 500}, {6, 592}, {7, 596}, {8, 600}};
  // Read while the stores are still open, before the loop closes them.
  const int32_t block = gElementStore.blockLength;
  for (const auto& v : versions) {
    SCOPED_TRACE(v.version);
    OldDrawingFile f;
    f.version = v.version;
    f.word = v.word;
    // Ten elements more than one block can hold, so the reader must stop inside the element
    // records.
    for (int32_t i = 1; i <= block + 10; ++i) f.AddElement(Line(i, 2 * i));
    const std::string name = "Gross" + std::to_string(v.version) + ".cad";
    const std::string bytes = f.Bytes();
    path = folders.WriteFile(name, bytes);
    // Closing the stores and reporting no free clusters leaves the load with the first block
    // alone, since a store cannot grow beyond it.
    CloseAllStores();
    SetFreeClusters(0);
    ui.boxes.clear();
    gCurrentFileName = "Vorher.cad";
    OpenFileByExtension(path);
    // Put back right after the load, so that the next version's setup and later tests can grow
    // their stores again.
    SetFreeClusters(1 << 20);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{std::string("Zeichnungsteilspeicher voll !!\n\n") + kLoadedInPart}));
    EXPECT_EQ(gDrawingLoadedInPart, -1);
    EXPECT_EQ(gCurrentFileName, "KeinName");
    EXPECT_EQ(gElementCount, block);
    // Elements fill the indices 1 to block - 1, as index 0 is not a loaded one. The last has x2
    // twice its index, which shows that the part loaded is whole and in order.
    EXPECT_EQ(Element(block - 1).x2, 2 * (block - 1));
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
  // Version 8 with more triangles than the triangle store's first block.
  OldDrawingFile f;
  f.version = 8;
  f.word = 600;
  ElementRecord zone;
  zone.type = kElZoneStl;
  zone.layer = 1;
  zone.triFirst = 0;
  // The last index is the block length plus 9, which makes ten triangles too many because they
  // count from 0.
  zone.triLast = gTriangleStore.blockLength + 9;
  zone.stlScaleX = zone.stlScaleY = zone.stlScaleZ = 1.0f;
  f.AddElement(zone);
  for (int32_t i = 0; i <= zone.triLast; ++i) {
    TriangleRecord t;
    t.x2 = 1.0f + static_cast<float>(i);
    t.y3 = 1;
    f.triangles.push_back(t);
  }
  path = folders.WriteFile("Dreiecke.cad", f.Bytes());
  CloseAllStores();
  SetFreeClusters(0);
  ui.boxes.clear();
  OpenFileByExtension(path);
  SetFreeClusters(1 << 20);
  EXPECT_EQ(Prompts(), (std::vector<std::string>{std::string("STL-Speicher voll !!\n\n") + kLoadedInPart}));
  EXPECT_EQ(gCurrentFileName, "KeinName");
  // Triangles use index 0 too, so here the count equals the number loaded, a full block.
  EXPECT_EQ(gTriangleCount, gTriangleStore.blockLength);
}

}  // namespace
