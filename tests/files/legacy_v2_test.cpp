// The version-2 reader on files of a small test writer of its layout.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "core/records/byte_io.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "files/drawing_load.h"
#include "files/file_commands.h"
#include "files/files_fixture.h"
#include "files/reader_selection.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

// Builds drawing files of layout 2 in memory, writes them to the test folder and checks what the
// loader makes of them. A test fills a V2File with elements, technologies and texts, and Bytes()
// turns it into the byte image. Load() calls the version-2 reader directly, while the tests for
// damaged and oversized files go through OpenFileByExtension to see the message and file name a
// user would get. Results are read from global state such as gElementCount and gTechnoTable.
// Loaded elements start at entry 1, so an empty drawing has a count of 1.
struct V2Element {
  char letter = 'a';
  uint8_t layer = 1, color = 0, style = 1;
  int16_t n = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t s = 0, model = 0, model2 = 0, renumber = 0, newSection = 0;
};

// The counts in the header come from the vectors, so a file is consistent unless a test damages
// its bytes afterwards. The settings are written only when block is set.
struct V2File {
  std::vector<V2Element> elements;
  std::vector<TechnoRecord> technos;
  std::vector<std::string> texts;  // OEM bytes
  bool block = false;
  std::array<uint8_t, 128> settings{};
  std::string Bytes() const {
    // The header is 48 bytes. Bytes that no line below sets stay zero.
    std::string s(48, '\0');
    std::memset(s.data(), 0x1A, 4);
    auto* b = reinterpret_cast<uint8_t*>(s.data());
    PutI16LE(b + 4, 200);
    PutI16LE(b + 6, block ? 1 : 0);
    PutI32LE(b + 8, static_cast<int32_t>(elements.size()));
    PutI16LE(b + 12, static_cast<int16_t>(technos.size()));
    PutI16LE(b + 14, static_cast<int16_t>(texts.size()));
    // Ten characters of date and eighteen of operator name, blanks included, fill bytes 18 to 45.
    // The operator is expected back with its two trailing blanks.
    std::memcpy(b + 18, "01.01.1990Alter Bearbeiter  ", 28);
    for (const V2Element& e : elements) {
      uint8_t r[64] = {};
      r[0] = static_cast<uint8_t>(e.letter);
      r[1] = e.layer;
      r[2] = e.color;
      r[5] = e.style;
      PutI16LE(r + 6, e.n);
      PutI32LE(r + 8, e.x1);
      PutI32LE(r + 12, e.y1);
      PutI32LE(r + 16, e.x2);
      PutI32LE(r + 20, e.y2);
      PutI16LE(r + 36, e.s);
      PutI16LE(r + 38, e.model);
      PutI16LE(r + 40, e.model2);
      PutI16LE(r + 42, e.renumber);
      PutI16LE(r + 46, e.newSection);
      s.append(reinterpret_cast<const char*>(r), 64);
    }
    for (const TechnoRecord& t : technos) {
      uint8_t full[TechnoRecord::kSize];
      EncodeRecord(t, full);
      // Only the first 96 bytes of the encoded record go into the file, whatever
      // TechnoRecord::kSize is.
      s.append(reinterpret_cast<const char*>(full), 96);
    }
    for (const std::string& text : texts) {
      uint8_t r[128] = {};
      PutI16LE(r, static_cast<int16_t>(text.size()));
      // Two bytes of length and at most 126 of text make up the fixed 128-byte record.
      std::memcpy(r + 2, text.data(), std::min<size_t>(126, text.size()));
      s.append(reinterpret_cast<const char*>(r), 128);
    }
    if (block) s.append(reinterpret_cast<const char*>(settings.data()), 128);
    return s;
  }
};

class LegacyV2Test : public FilesTest {
 protected:
  bool Load(const V2File& f) {
    path = folders.WriteFile("v2.cad", f.Bytes());
    EXPECT_EQ(DetectDrawingFileVersion(path), 2);
    return ReadDrawingFileOfVersion(path, 2, false);
  }
  std::string path;
};

// The loaded elements close up when one is dropped: the unknown letter 'x' takes no entry, so five
// of six remain, the count is 6 and later becomes entry 4.
TEST_F(LegacyV2Test, PatternColourAndSectionRules) {
  V2File f;
  V2Element dashed;
  dashed.style = 12;
  V2Element layer9;
  layer9.layer = 9;
  layer9.color = 8;
  V2Element first;
  // Renumbering set by one element carries over to later ones of the same section: first turns
  // section 5 into 13, and later, which has no renumber flag of its own, also ends up in 13.
  // Section 7 has a new number but no flag and becomes 10002.
  first.s = 5;
  first.renumber = 1;
  first.newSection = 3;
  first.model = 1;
  V2Element later;
  later.s = 5;
  V2Element seven;
  seven.s = 7;
  seven.newSection = 2;
  V2Element unknown;
  unknown.letter = 'x';
  f.elements = {dashed, layer9, first, unknown, later, seven};
  ASSERT_TRUE(Load(f));
  ASSERT_EQ(gElementCount, 6);
  EXPECT_EQ(Element(1).linePattern, FileHooks().LineDashPattern(8));
  EXPECT_EQ(Element(2).color, 0);
  EXPECT_EQ(Element(3).section, 13);
  EXPECT_EQ(Element(3).viewCode, -1);
  EXPECT_EQ(Element(4).section, 13);
  EXPECT_EQ(Element(5).section, 10002);
  DrawingDisplaySettings d;
  FileHooks().GetDisplaySettings(d);
  EXPECT_EQ(d.hasModelSections, -1);
  EXPECT_EQ(gInfoOperator, "Alter Bearbeiter  ");
  EXPECT_EQ(gLoadedFileVersion, 200);
}

// Technology number 0 lands in entry 1 and number 97 in entry 98, where the table ends. The count
// of 99 is one past the last entry, so numbers 98 and 99 are lost.
TEST_F(LegacyV2Test, TechnologiesBeyondTheTableAreDroppedAndThePassInherits) {
  V2File f;
  for (int i = 0; i < 100; ++i) {
    TechnoRecord t;
    t.sortKey = static_cast<int16_t>(i);
    t.number = static_cast<int16_t>(i);
    // A value of -1 means not given and is taken over from the technology before. Only record 0
    // has a diameter, so the 600 in entry 50 has passed through every record between.
    t.toolDiameter = -1;
    t.totalDepth = -1;
    t.partialInfeed = -1;
    t.firstStepDepth = -1;
    t.pocketEdge = -1;
    t.slotState = 0;
    t.databaseRecordId = 77;
    if (i == 0) t.toolDiameter = 600;
    f.technos.push_back(t);
  }
  // The literal is in two pieces because \x84 would otherwise swallow the hex digits d and e that
  // follow.
  f.texts = {"M\x84" "de"};  // OEM 850: 0x84 is ä
  ASSERT_TRUE(Load(f));
  EXPECT_EQ(gTextTable[1], "Mäde");
  EXPECT_EQ(gTechnoCount, 99);
  EXPECT_EQ(gTechnoTable[98].number, 97);
  EXPECT_EQ(gTechnoTable[50].toolDiameter, 600);  // carried from the first
  EXPECT_EQ(gTechnoTable[50].feedWhole, 5);
  EXPECT_EQ(gTechnoTable[50].databaseRecordId, 77);  // kept from the conversion
  EXPECT_EQ(gTechnoTable[50].safetyDistance, 500);
}

TEST_F(LegacyV2Test, BrokenFilesLeaveAnEmptyUnnamedDrawing) {
  std::vector<std::pair<const char*, std::string>> cases;
  {
    V2File f;
    V2Element e;
    e.color = 16;
    f.elements = {e};
    cases.push_back({"colour 16", f.Bytes()});
  }
  {
    V2File f;
    V2Element e;
    e.s = 82;
    f.elements = {e};
    cases.push_back({"section 82", f.Bytes()});
  }
  {
    V2File f;
    f.elements.resize(3);
    std::string bytes = f.Bytes();
    // Three elements make 48 + 3 * 64 = 240 bytes. Without the last 10, the third record has only
    // 54 of its 64 bytes, although the header still counts three.
    bytes.resize(bytes.size() - 10);
    cases.push_back({"cut short", bytes});
  }
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    ui.boxes.clear();
    path = folders.WriteFile("kaputt.cad", bytes);
    // A name from before the load shows that a failed load really resets it to "KeinName" and does
    // not just leave it alone.
    gCurrentFileName = "Vorher.cad";
    OpenFileByExtension(path);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Datei kann nicht geladen werden!"}));
    EXPECT_EQ(gElementCount, 1);
    EXPECT_EQ(gCurrentFileName, "KeinName");
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
}

// A dimension's measure is the difference or the distance of its two
// points: points more than 2^31 apart, either way, make a damaged file that
// is refused with the reader's message, and the largest measure that fits
// loads as it is.
TEST_F(LegacyV2Test, PointsTooFarApartForTheirMeasureAreADamagedFile) {
  constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  struct Case {
    char letter;
    int32_t x1, y1, x2, y2;
    // Held in 64 bits next to 32-bit coordinates. A measure is a size without sign, which leaves
    // -1 free as the mark for refusal.
    int64_t measure;  // -1: refused
  };
  // The rows sit on both sides of the limit 2147483647. For 'D', x from -2147483648 to -1 gives
  // exactly that, and to 0 gives one too many. For 'J', 1518500249 * sqrt(2) is about 2147483646.6
  // and rounds to the limit, while 1518500250 gives just over 2147483648 and is refused.
  const Case cases[] = {
      {'D', kMin, 0, -1, 0, kMax},          {'D', kMin, 0, 0, 0, -1},
      {'D', kMax, 0, kMin, 0, -1},          {'D', kMax, 0, 0, 0, kMax},
      {'E', 0, kMin, 0, -1, kMax},          {'E', 0, -1, 0, kMax, -1},
      {'E', 0, kMax, 0, -2, -1},            {'J', 0, 0, kMax, 0, kMax},
      {'J', 0, 0, 1518500249, 1518500249, 2147483647},
      {'J', 0, 0, 1518500250, 1518500250, -1},
      {'J', kMin, kMin, kMax, kMax, -1},    {'Z', -2000000000, 0, 2000000000, 0, -1},
      {'Z', kMax, kMax, 0, kMax, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " " + std::to_string(c.x1) + "," + std::to_string(c.y1) + " " +
                 std::to_string(c.x2) + "," + std::to_string(c.y2));
    V2File f;
    V2Element e;
    e.letter = c.letter;
    e.x1 = c.x1, e.y1 = c.y1, e.x2 = c.x2, e.y2 = c.y2;
    f.elements = {e};
    ui.boxes.clear();
    path = folders.WriteFile("weit.cad", f.Bytes());
    gCurrentFileName = "Vorher.cad";
    OpenFileByExtension(path);
    if (c.measure < 0) {
      EXPECT_EQ(Prompts(), (std::vector<std::string>{"Datei kann nicht geladen werden!"}));
      EXPECT_EQ(gElementCount, 1);
      EXPECT_EQ(gCurrentFileName, "KeinName");
    } else {
      EXPECT_TRUE(Prompts().empty());
      ASSERT_EQ(gElementCount, 2);
      EXPECT_EQ(Element(1).measure, c.measure);
    }
  }
}

TEST_F(LegacyV2Test, SettingsBlock) {
  V2File f;
  f.block = true;
  PutI16LE(f.settings.data() + 60, 250);
  float sides[2] = {0.0f, 4.0f};
  std::memcpy(f.settings.data() + 68, sides, 8);
  PutI16LE(f.settings.data() + 86, 3);
  // Line type 12 in the block becomes 8, the same step as from element style 12 to dash pattern 8
  // in the pattern test.
  PutI16LE(f.settings.data() + 90, 12);
  PutI16LE(f.settings.data() + 92, 4);
  ASSERT_TRUE(Load(f));
  DrawingDisplaySettings d;
  FileHooks().GetDisplaySettings(d);
  EXPECT_EQ(d.gridStepTable, 250);
  EXPECT_FLOAT_EQ(d.drawingScale, 4.0f);  // a side of 0 counts as 1
  EXPECT_EQ(gCurrentLayer, 3);
  EXPECT_EQ(gCurrentLineType, 8);
  EXPECT_EQ(gMachineType, 5);
}

}  // namespace

namespace {

// A full element store ends the records early: the part is shown, but
// without the file's name.
TEST_F(LegacyV2Test, AFullStoreLoadsThePartWithoutAName) {
  V2File f;
  const int32_t block = gElementStore.blockLength;
  // Ten elements more than one block has entries. As entry 0 is not a loaded element, block - 1 of
  // them fit and the count ends at block.
  for (int32_t i = 1; i <= block + 10; ++i) {
    V2Element e;
    e.x2 = i;
    f.elements.push_back(e);
  }
  const std::string bytes = f.Bytes();
  path = folders.WriteFile("gross.cad", bytes);
  CloseAllStores();
  // Without free space the store cannot grow past its first block. The space is given back right
  // after the open, before any check, so a failing check does not leave it at zero.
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
  EXPECT_EQ(gElementCount, block);
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

}  // namespace
