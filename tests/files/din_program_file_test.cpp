// DIN program files: OEM text (or UTF-8, as the file was written) both ways, the header lines, chunked writing,
// the free-space check and a refused save.
#include <gtest/gtest.h>

#include "core/state.h"
#include "files/din_program_file.h"
#include "files/drawing_load.h"
#include "files/state.h"
#include "files_fixture.h"
#include "platform/codepage.h"
#include "platform/system_figures.h"
#include "startup/state.h"

namespace {

class DinProgramFileTest : public FilesTest {};

// "Öl prüfen: ä ö ü ß Ä Ö Ü" and "Müller" in code page 850.
const std::string kOemProgram =
    "12.03.2024\r\nM\x81ller\r\nN10 G01 X10 (\x99l pr\x81" "fen: \x84 \x94 \x81 \xE1 \x8E \x99 \x9A)\r\nN20 M30\r\n";

TEST_F(DinProgramFileTest, UmlautsSurviveLoadAndSaveByteForByte) {
  const std::string path = folders.WriteFile("prog.znc", kOemProgram);
  EXPECT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  EXPECT_EQ(hooks.CncEditorText(), "N10 G01 X10 (Öl prüfen: ä ö ü ß Ä Ö Ü)\r\nN20 M30\r\n");
  EXPECT_EQ(gInfoCreatedDate, "12.03.2024");
  EXPECT_EQ(gInfoOperator, "Müller");
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_EQ(gRecentFiles[0], path);
  EXPECT_EQ(gRecentFileKinds[0], 1);
  EXPECT_EQ(hooks.calls.back(), "fit editor");
  EXPECT_EQ(ui.progressCaptions, std::vector<std::string>{"Laden CNC"});

  gDrawingModified = -1;
  const std::string copy = Path("kopie.znc");
  SaveCncProgramText(copy);
  EXPECT_EQ(ReadWholeFile(copy), kOemProgram);
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_EQ(gRecentFiles[0], copy);
  EXPECT_EQ(ui.progressCaptions.back(), "Speichern CNC");
  EXPECT_TRUE(ui.boxes.empty());
}

// A program is read in the form its file is written in and saved back in
// it, byte for byte: code-page text (a file of ASCII alone is one), UTF-8
// without a mark as a Linux editor writes it (not "fr\u251C\u00F1sen"), UTF-8
// after a byte-order mark (not "\u00B4\u2557\u2510" before the first word). A
// mark followed by no valid UTF-8 is a code-page file. What is typed into
// the editor afterwards goes into the file in the same form.
TEST_F(DinProgramFileTest, EachFormIsReadAndSavedBackAsItWasWritten) {
  const struct {
    const char* what;
    std::string file, text;  // the editor's text after the two header lines
    std::string typed;       // how a typed "ß" is written
    std::string saved = {};  // what a save writes, if not the file
  } cases[] = {
      {"code page", kOemProgram, "N10 G01 X10 (Öl prüfen: ä ö ü ß Ä Ö Ü)\r\nN20 M30\r\n", "\xE1"},
      {"ASCII", "12.03.2024\r\nHans\r\nG01 X10\r\n", "G01 X10\r\n", "\xE1"},
      {"UTF-8 without a mark",
       "12.03.2024\r\nM\xC3\xBCller\r\n; 2. Kreis mit Vorschubgeschwindigkeit fr\xC3\xA4sen\r\nG02 X10 I5 F200\r\n",
       "; 2. Kreis mit Vorschubgeschwindigkeit fräsen\r\nG02 X10 I5 F200\r\n", "\xC3\x9F"},
      {"UTF-8 after a mark", "\xEF\xBB\xBF" "12.03.2024\r\nHans\r\nG01 X10 (Gr\xC3\xB6\xC3\x9F" "e)\r\n",
       "G01 X10 (Größe)\r\n", "\xC3\x9F"},
      {"a mark before code-page text", "\xEF\xBB\xBFG01 (\x99l)\r\n", "G01 (Öl)\r\n", "\xE1", "G01 (\x99l)\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folders.WriteFile("form.znc", c.file);
    ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
    EXPECT_EQ(hooks.CncEditorText(), c.text);
    const std::string copy = Path("kopie.znc");
    SaveCncProgramText(copy);
    // A file without the program's own header lines gets them.
    const std::string header = c.file.find("12.03.2024") == std::string::npos
                                   ? Utf8ToTextFile(gInfoCreatedDate + "\r\n" + gInfoOperator + "\r\n",
                                                    TextFileForm::kCodePage)
                                   : std::string();
    const std::string saved = header + (c.saved.empty() ? c.file : c.saved);
    EXPECT_EQ(ReadWholeFile(copy), saved);
    hooks.SetCncEditorText(c.text + "ß");
    SaveCncProgramText(copy);
    EXPECT_EQ(ReadWholeFile(copy), saved + c.typed);
  }
}

// A program written elsewhere in UTF-8, without the program's header lines:
// every line read as UTF-8, saved after the two header lines in UTF-8 too.
TEST_F(DinProgramFileTest, AUtf8ProgramWithoutHeaderLinesStaysUtf8) {
  const std::string program = "(Kreis)\n; 2. Kreis mit Vorschubgeschwindigkeit fr\xC3\xA4sen\nG02 X0 Y0 I10\nM2\n";
  ASSERT_TRUE(LoadCncProgramText(folders.WriteFile("linuxcnc.ngc", program), kCncFromOemCodePage));
  EXPECT_EQ(hooks.CncEditorText(), "(Kreis)\n; 2. Kreis mit Vorschubgeschwindigkeit fräsen\nG02 X0 Y0 I10\nM2\n");
  gInfoCreatedDate = "01.02.2026";
  gInfoOperator = "Jörg";
  SaveCncProgramText(Path("linuxcnc.znc"));
  EXPECT_EQ(ReadWholeFile(Path("linuxcnc.znc")), "01.02.2026\r\nJ\xC3\xB6rg\r\n" + program);
}

TEST_F(DinProgramFileTest, HeaderLinesAreTakenByTheirRules) {
  struct Case {
    const char* what;
    std::string file;
    int16_t options;
    std::string text, date, op;  // "" date: today; "" op: the product name
  };
  const Case cases[] = {
      {"no line end at all", "G01 X10", 2, "G01 X10", "", ""},
      {"two lines only, blanks around them", "  01.01.2020  \r\n  Hans  \r\n", 2, "", "01.01.2020", "Hans"},
      {"one header line", "01.01.2020\r\nG01 X1", 2, "G01 X1", "01.01.2020", ""},
      {"blanks inside the program stay", "1.2.23\r\no\r\n  G01  X1  \r\n", 2, "  G01  X1  \r\n", "1.2.23", "o"},
      {"a date by slashes", "3/12/2024\r\nHans\r\nG01", 2, "G01", "3/12/2024", "Hans"},
      {"a date year first", "2024-03-12\r\nHans\r\nG01", 2, "G01", "2024-03-12", "Hans"},
      {"header kept in the text", "1.1.21\r\no\r\nG01", 3, "1.1.21\r\no\r\nG01", "", ""},
      // Programs written elsewhere start with code or a comment: every line
      // stays, and the header values are today's date and the product name.
      {"CamBam", "( Made using CamBam )\r\n( Untitled )\r\nG21 G90\r\nG0 X0\r\n", 2,
       "( Made using CamBam )\r\n( Untitled )\r\nG21 G90\r\nG0 X0\r\n", "", ""},
      {"LinuxCNC", "%\r\nG21\r\nM2\r\n%\r\n", 2, "%\r\nG21\r\nM2\r\n%\r\n", "", ""},
      {"a first line of code", "N10 G01 X1\r\nN20 M30\r\n", 2, "N10 G01 X1\r\nN20 M30\r\n", "", ""},
      {"a number is no date", "1234\r\nG01\r\n", 2, "1234\r\nG01\r\n", "", ""},
      {"mixed separators are no date", "12.03-2024\r\nG01\r\n", 2, "12.03-2024\r\nG01\r\n", "", ""},
      {"an empty first line", "\r\nHans\r\nG01", 2, "\r\nHans\r\nG01", "", ""},
      {"a lone line end", "\r\n", 2, "\r\n", "", ""},
  };
  for (const Case& c : cases) {
    LoadCncProgramText(folders.WriteFile("kopf.znc", c.file), c.options);
    EXPECT_EQ(hooks.CncEditorText(), c.text) << c.what;
    EXPECT_EQ(gInfoCreatedDate, c.date.empty() ? TodayShortDate() : c.date) << c.what;
    EXPECT_EQ(gInfoOperator, c.op.empty() ? std::string("talvo75") : c.op) << c.what;
  }
}

TEST_F(DinProgramFileTest, EmptyFileChangesOnlyTheHeaderValues) {
  hooks.SetCncEditorText("G00 X0");
  gInfoOperator = "Alt";
  gDrawingModified = -1;
  // Nothing to read counts as read whole: the file may keep its name.
  EXPECT_TRUE(LoadCncProgramText(folders.WriteFile("leer.znc", ""), kCncFromOemCodePage));
  EXPECT_EQ(hooks.CncEditorText(), "G00 X0");
  EXPECT_EQ(gInfoOperator, "talvo75");
  EXPECT_EQ(gInfoCreatedDate, TodayShortDate());
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gRecentFiles[0], "");
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ui.progressCaptions.empty());
}

// The part stays to be looked at, but it is not the file.
TEST_F(DinProgramFileTest, FileBeyondTheLimitLoadsItsFirstPartAndWarns) {
  EXPECT_FALSE(LoadCncProgramTextUpTo(folders.WriteFile("gross.znc", "01.01.24\r\no\r\n0123456789"),
                                      kCncFromOemCodePage, 17));
  EXPECT_EQ(hooks.CncEditorText(), "0123");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Datei wurde nicht vollständig geladen,\nsie ist zu groß !");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
}

TEST_F(DinProgramFileTest, SavingAnEmptyEditorWritesTheTwoHeaderLines) {
  gInfoCreatedDate = "01.01.2021";
  gInfoOperator = "Ä";
  hooks.SetCncEditorText("");
  SaveCncProgramText(Path("leer.znc"));
  EXPECT_EQ(ReadWholeFile(Path("leer.znc")), "01.01.2021\r\n\x8E\r\n");
}

TEST_F(DinProgramFileTest, WriterMovesTheTextInChunksOf64536Characters) {
  gInfoCreatedDate = "d";
  gInfoOperator = "o";
  struct Case {
    size_t length;
    std::vector<int16_t> steps;
  };
  // The header lines take 6 of the characters.
  for (const Case& c : {Case{64536, {0, 100}}, Case{64537, {0, 99, 100}}}) {
    ui.progressSteps.clear();
    hooks.SetCncEditorText(std::string(c.length - 6, 'X'));
    SaveCncProgramText(Path("lang.znc"));
    EXPECT_EQ(ReadWholeFile(Path("lang.znc")).size(), c.length);
    EXPECT_EQ(ui.progressSteps, c.steps) << c.length;
  }
}

TEST_F(DinProgramFileTest, RefusedSaveKeepsTheOldFileAndTheRecentList) {
  const std::string path = folders.WriteFile("alt.znc", "alter Inhalt");
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
  hooks.SetCncEditorText(std::string(10000, 'G'));
  gDrawingModified = -1;
  SaveCncProgramText(path);
  EXPECT_EQ(ReadWholeFile(path), "alter Inhalt");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Datei kann nicht gespeichert werden,\nsie ist zu groß !"});
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gRecentFiles[0], "") << "only a written file enters the recent list";
  EXPECT_FALSE(ui.progressVisible);
}

TEST_F(DinProgramFileTest, FailedWriteReportsAndLeavesNoEntry) {
  hooks.SetCncEditorText("G01");
  gDrawingModified = -1;
  SaveCncProgramText(Path("fehlt/prog.znc"));
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Pfad nicht gefunden"});
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_EQ(gRecentFiles[0], "");
}

TEST_F(DinProgramFileTest, FreeSpaceCountsTheClustersOfTheOldFileAsFree) {
  const std::string path = folders.WriteFile("da.znc", std::string(1024, 'x'));  // 2 clusters of 512
  bool readable = true;
  CurrentSystemFigures().diskAllocation = [&](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 512;
    a.freeClusters = 10;
    return readable;
  };
  EXPECT_TRUE(CheckDiskSpaceForFile(path, 5000));    // 10 clusters: 10 > 8
  EXPECT_FALSE(CheckDiskSpaceForFile(path, 6000));   // 12 clusters: 10 > 10 fails
  EXPECT_TRUE(CheckDiskSpaceForFile(Path("neu.znc"), 4608));   // 9 clusters
  EXPECT_FALSE(CheckDiskSpaceForFile(Path("neu.znc"), 5120));  // 10 clusters
  EXPECT_TRUE(ui.boxes.empty());
  readable = false;
  EXPECT_FALSE(CheckDiskSpaceForFile(path, 1));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
}

}  // namespace
