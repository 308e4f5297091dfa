// Program list files: the header and record lines, the value limits, text
// and font renumbering, the 32,000-record cut, and a list of its end record
// alone, read back by the list reader's rules.
#include <gtest/gtest.h>

#include <sstream>

#include "core/state.h"
#include "files/drawing_load.h"
#include "files/program_list_file.h"
#include "files/state.h"
#include "files_fixture.h"

namespace {

class ProgramListFileTest : public FilesTest {
 protected:
  void SetUp() override {
    gProgramFromDinText = -1;
    gInfoCreatedDate = "05.06.2024";
    gInfoOperator = "Werkstatt";
  }
  // Puts the records 0..n into the store; the last one is the end record.
  void MakeList(const std::vector<ProgramRecord>& records) {
    for (size_t i = 0; i < records.size(); ++i) PutProgramRecord(static_cast<int32_t>(i), records[i]);
    gProgramLastIndex = static_cast<int32_t>(records.size()) - 1;
  }
  // Splits strictly at CR LF and adds no empty line for the end of the file, so the size of the
  // result is the number of lines written.
  std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string bytes = ReadWholeFile(path);
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = bytes.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
      // Going on would add 2 to npos, which wraps round to 1, and the loop would start again near
      // the beginning of the file.
      if (end == std::string::npos) break;
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
};

// Text records reuse these fields: axisMask holds the text slot of an engraving record, and param3
// the font of a text parameter record.
ProgramRecord Rec(int16_t code, int32_t axisMask = 0, int16_t param3 = 0) {
  ProgramRecord r;
  r.code = code;
  r.axisMask = axisMask;
  r.param3 = param3;
  return r;
}

ProgramRecord End() { return Rec(kCmdReturn); }

// The program run's list reader, by its rules: a count of at least 1 behind
// the first blank of line 2, four more lines, count + 1 record lines of 15
// values; font and text records are read but not kept. False when it refuses.
bool ReadLikeTheListReader(const std::vector<std::string>& lines, std::vector<ProgramRecord>& kept) {
  if (lines.size() < 2) return false;
  const size_t blank = lines[1].find(' ');
  if (blank == std::string::npos) return false;
  const long count = std::strtol(lines[1].c_str() + blank + 1, nullptr, 10);
  // Six head lines and count + 1 records must be there. "LISTE 2" therefore needs at least nine
  // lines.
  if (count < 1 || lines.size() < 6 + static_cast<size_t>(count) + 1) return false;
  for (long i = 0; i <= count; ++i) {
    ProgramRecord r;
    if (!ProgramRecordFromText(lines[static_cast<size_t>(6 + i)], 0, r)) return false;
    if (!IsProgramListTextOnlyCode(r.code)) kept.push_back(r);
  }
  return true;
}

// Step number and axis mask are held within 16 bits instead of wrapping: 40000 and 70000 become
// 32767, their negatives -32768. The coordinates and value56 go out in full. Element number,
// param5 and feed have no place in the line.
TEST_F(ProgramListFileTest, HeaderAndRecordLinesWithTheirLimits) {
  ProgramRecord move = Rec(kCmdLinear, 70000);
  move.stepNo = 40000;
  move.elementNo = 55;
  move.param1 = -7;
  move.param4 = 4;
  move.param5 = 99;
  move.x = 100000;
  move.y = -250000;
  move.value56 = 123456;
  move.feed = 17.5f;
  ProgramRecord back = Rec(kCmdRapid, -70000);
  back.stepNo = -40000;
  MakeList({move, back, End()});
  const std::string path = Path("liste.cnc");
  SaveProgramListFile(path);
  const std::vector<std::string> lines = Lines(path);
  const std::vector<std::string> expected = {
      "DOKUMENTATION 2", "LISTE 2", "TEXTE 0", "ENDE", "05.06.2024", "Werkstatt           ",
      "32767,1,32767,-7,0,0,4,100000,-250000,0,0,0,0,0,123456",
      "-32768,0,-32768,0,0,0,0,0,0,0,0,0,0,0,0",
      "0,99,0,0,0,0,0,0,0,0,0,0,0,0,0"};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ui.progressCaptions, std::vector<std::string>{"Speichern ZARN-Liste"});
  EXPECT_FALSE(ui.progressVisible);
}

// The date is trimmed and then brought to 10 characters, the operator to 20. Empty values are
// replaced by today's date and a fixed name. The operator is written in the OEM code page, where ö
// is the single byte 0x94.
TEST_F(ProgramListFileTest, DateAndOperatorArePaddedOrCut) {
  MakeList({Rec(kCmdLinear), End()});
  struct Case {
    std::string date, op, line5, line6;
  };
  const Case cases[] = {
      {"", "", TodayShortDate(), "talvo75             "},
      {"  1.2.24 ", "Ein sehr langer Bearbeiter", "1.2.24    ", "Ein sehr langer Bear"},
      {"01.02.2024 12:00", "Jörg", "01.02.2024", "J\x94rg                "},
  };
  for (const Case& c : cases) {
    gInfoCreatedDate = c.date;
    gInfoOperator = c.op;
    SaveProgramListFile(Path("kopf.cnc"));
    const auto lines = Lines(Path("kopf.cnc"));
    EXPECT_EQ(lines[4], c.line5);
    EXPECT_EQ(lines[5], c.line6);
  }
}

TEST_F(ProgramListFileTest, TextsAndFontsAreRenumbered) {
  gStrokeFontCount = 6;
  gDefaultStrokeFont = 0;
  gTextTable[3] = "drei";
  gTextTable[5] = "fünf";
  gTextTable[7] = "sieben";
  std::vector<ProgramRecord> list;
  auto fonts = [&](int16_t font, int n) {
    for (int i = 0; i < n; ++i) list.push_back(Rec(kCmdTextParams, 0, font));
  };
  // Records 0 to 3 use font 2, 4 to 7 font 5, 8 to 16 font 1 and 17 to 19 the default font 0. The
  // checks below pick the first record of each group.
  fonts(2, 4);
  fonts(5, 4);
  fonts(1, 9);
  fonts(0, 3);
  // Used slots are numbered from 1 in the order of the table, not of the list: 3, 5 and 7 become
  // 1, 2 and 3, so the records 7, 3, 5 are written as 3, 1, 2.
  list.push_back(Rec(kCmdEngraveText, 7));
  list.push_back(Rec(kCmdEngraveText, 3));
  list.push_back(Rec(kCmdEngraveText, 5));
  list.push_back(End());
  MakeList(list);
  SaveProgramListFile(Path("texte.cnc"));
  const auto lines = Lines(Path("texte.cnc"));
  ASSERT_EQ(lines.size(), 6 + list.size() + 3);
  EXPECT_EQ(lines[1], "LISTE 23");
  EXPECT_EQ(lines[2], "TEXTE 3");
  // Returns the value at a position counted from 1; 3 is the text slot and 6 the font.
  auto field = [](const std::string& line, int position) {
    std::stringstream s(line);
    std::string v;
    for (int i = 0; i < position; ++i) std::getline(s, v, ',');
    return v;
  };
  EXPECT_EQ(field(lines[6], 6), "3") << "font 2 is the second most used";
  EXPECT_EQ(field(lines[6 + 4], 6), "4") << "font 5";
  EXPECT_EQ(field(lines[6 + 8], 6), "2") << "font 1, the most used";
  EXPECT_EQ(field(lines[6 + 17], 6), "1") << "the default font";
  EXPECT_EQ(field(lines[6 + 20], 3), "3");
  EXPECT_EQ(field(lines[6 + 21], 3), "1");
  EXPECT_EQ(field(lines[6 + 22], 3), "2");
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"drei", "f\x81nf", "sieben"}));
  EXPECT_EQ(gTextTable[7], "sieben") << "the table itself is unchanged";
  // Renumbering touches only the written lines; the record in the store still names slot 7.
  EXPECT_EQ(ProgramAt(20).axisMask, 7);
}

// Without any font record the slot is written as it stands, here 4, and the texts are left out of
// the file.
TEST_F(ProgramListFileTest, TextRecordsWithoutAFontRecordKeepTheirSlots) {
  gTextTable[4] = "vier";
  MakeList({Rec(kCmdEngraveText, 4), End()});
  SaveProgramListFile(Path("ohne.cnc"));
  const auto lines = Lines(Path("ohne.cnc"));
  EXPECT_EQ(lines[2], "TEXTE 0");
  EXPECT_EQ(lines[6], "0,61,4,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(lines.size(), 8u) << "no texts section";
}

TEST_F(ProgramListFileTest, FontClassesByUsage) {
  gStrokeFontCount = 6;
  struct Case {
    int16_t defaultFont;
    std::vector<int16_t> usage, classes;
  };
  // The vector goes in as uses per font and comes back as classes. The default font is class 1,
  // the three most used others get 2 to 4, and the rest fall back to 1. In the third row fonts 0,
  // 1, 2 and 4 tie with 2 uses, so font 4 is left over.
  const Case cases[] = {
      {0, {0, 9, 4, 0, 0, 4, 0}, {1, 2, 3, 1, 1, 4, 1}},
      {0, {7, 0, 0, 3, 0, 0, 0}, {1, 1, 1, 2, 1, 1, 1}},  // one font besides the default
      {3, {2, 2, 2, 8, 2, 0, 0}, {2, 3, 4, 1, 1, 1, 1}},  // ties go to the lower index
      {0, {0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    gDefaultStrokeFont = c.defaultFont;
    std::vector<int16_t> usage = c.usage;
    RankStrokeFontClasses(usage);
    EXPECT_EQ(usage, c.classes);
  }
}

TEST_F(ProgramListFileTest, ListsBeyond32000RecordsAreCutWithANotice) {
  struct Case {
    int32_t lastIndex;
    bool notice;
  };
  for (const Case c : {Case{32000, false}, Case{32001, true}}) {
    ui.boxes.clear();
    std::vector<ProgramRecord> list(static_cast<size_t>(c.lastIndex), Rec(kCmdLinear, 1));
    // Numbering the records through x lets the last line tell which record it is. After the cut
    // that is record 32000, and the end record behind it is not in the file.
    for (size_t i = 0; i < list.size(); ++i) list[i].x = static_cast<int32_t>(i);
    list.push_back(End());
    MakeList(list);
    SaveProgramListFile(Path("gross.cnc"));
    const auto lines = Lines(Path("gross.cnc"));
    EXPECT_EQ(lines[1], "LISTE 32000");
    ASSERT_EQ(lines.size(), 6u + 32001u);
    EXPECT_EQ(lines.back(), c.notice ? "0,1,1,0,0,0,0,32000,0,0,0,0,0,0,0" : "0,99,0,0,0,0,0,0,0,0,0,0,0,0,0");
    if (c.notice) {
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].prompt, "Liste ist größer als 32000 !!");
      EXPECT_EQ(ui.boxes[0].title, "talvo75 Warnung");
      EXPECT_EQ(ui.boxes[0].flags, kMbIconInformation);
    } else {
      EXPECT_TRUE(ui.boxes.empty());
    }
  }
}

// The reader refuses a count below 1, so even this list needs two record lines. Only one record is
// kept, so the other must have a code that is read but dropped.
TEST_F(ProgramListFileTest, ListOfItsEndRecordAloneIsReadBack) {
  ProgramRecord end = End();
  end.x = 5;
  MakeList({end});
  SaveProgramListFile(Path("ende.cnc"));
  std::vector<ProgramRecord> kept;
  ASSERT_TRUE(ReadLikeTheListReader(Lines(Path("ende.cnc")), kept));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].code, kCmdReturn);
  EXPECT_EQ(kept[0].x, 5);

  // Longer lists come back whole as well.
  MakeList({Rec(kCmdLinear, 3), Rec(kCmdRapid, 1), End()});
  SaveProgramListFile(Path("drei.cnc"));
  kept.clear();
  ASSERT_TRUE(ReadLikeTheListReader(Lines(Path("drei.cnc")), kept));
  EXPECT_EQ(kept.size(), 3u);
}

TEST_F(ProgramListFileTest, LinkedListUsesTheAppendIndexAndFailuresKeepTheOldFile) {
  gProgramFromDinText = 0;
  MakeList({Rec(kCmdLinear), Rec(kCmdLinear), End(), Rec(kCmdLinear)});
  // With gProgramFromDinText at 0 the append index ends the list, not gProgramLastIndex, which is
  // 3 here.
  gProgramAppendIndex = 2;
  SaveProgramListFile(Path("linker.cnc"));
  EXPECT_EQ(Lines(Path("linker.cnc"))[1], "LISTE 2");

  SaveProgramListFile(Path("fehlt/liste.cnc"));
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Pfad nicht gefunden"});
  EXPECT_FALSE(ui.progressVisible);
}

}  // namespace
