// The DIN interpreter's frame and words: the error of each faulty line, the
// stop by the user, the closing record, the stores running full, includes and
// what the editor is shown.
#include <gtest/gtest.h>

#include "core/services/error_report.h"
#include "core/services/user_abort.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/text/cnc_program_size.h"
#include "din_fixture.h"
#include "machine/run/din_interpreter.h"
#include "machine/run/din_state.h"
#include "machine/run/din_text_loader.h"
#include "platform/system_figures.h"
#include "platform/temp_blocks.h"
#include "startup/state.h"

namespace {

TEST_F(DinTest, EachFaultyLineStopsWithItsNumberOnItsLine) {
  struct Case {
    std::string line;
    int16_t err;
    bool lathe = false;
  };
  const Case cases[] = {
      {"G01 F20 X10", 18},        {"G01 X1 X2", 27},          {"G01 A5", 19},
      {"G01", 18},                {"G01 Xa", 18},             {"G01 X1 F0", 19},
      {"G01 X1 F401", 19},        {"G01 Y1", 19, true},       {"G01 U1", 19, true},
      {"G76 X1", 19},             {"G54 N3 X1", 24},          {"G54 N21", 19},
      {"G74 X1", 24},             {"G20", 25},                {"G20 A B", 24},
      {"G24", 23},                {"G24 N1 N2", 24},          {"G24 X3", 18},
      {"G24 N0", 19},             {"G24 N1000", 19},          {"G98", 40},
      {"G23", 112},               {"G23 x.txt", 110},         {"G23 none.cnc", 168},
      {"G79 X1", 18, true},       {"G81", 18},                {"G81 Z-1", 19},
      {"G81 B0", 19},             {"G85 X1", 18},             {"G85 Z1", 23, true},
      {"G85 X1 Z1", 23, true},    {"G87 X-1", 19},            {"G87 J1", 18},
      {"G87 X1 J2", 19},          {"G89 X1", 18},             {"G60 D1", 33},
      {"G61 Text", 33},           {"G93", 28},                {"G93   ", 28},
      {"G93 Text", 18, true},     {"G95", 18},
      {"G95 Q1", 18},             {"G02 I5 J0", 23},          {"G02 I5 J0 K1 D90", 24},
      {"G02 X10 I5 J0 D90", 43},  {"G02 X10 Z1 I5 J0", 43},   {"G02 Z1 I5 J0", 23},
      {"G02 D400 I5 J0", 19},     {"G02 I5 J0 D0", 29},       {"G02 I0 J0 D90", 29},
      {"G02 J1 K1 J2", 27},       {"G02 I1 J1 D1 Q1", 18},    {"G02 X1 Y1 I1 J1", 0},
      {"G02 I1 J1 D90", 0},       {"G02 J1 I1", 19, true},    {"M02 X1", 18},
      {"M02 U1 C1", 24},          {"M03", 23},                {"M03 S100", 18},
      {"M03 U1 S1 X1", 24},       {"M06", 18},                {"M06 T21", 18},
      {"M06 T1.5", 18},           {"M06 T1 T2", 24},          {"M10", 23},
      {"M10 O3.5", 19},           {"M10 O9.1", 19},           {"M10 P3", 18},
      {"M15 O1", 18},             {"M15 I6", 19},             {"M16 x.znc", 18},
      {"M25 U26", 19},            {"M25 X1", 18},             {"M30 P0", 18},
      {"M30 P1.5", 18},           {"M35 W24", 19},            {"M35 W7.60", 19},
      {"M45 R1", 18},             {"M54", 18},                {"M70", 18},
      {"M76", 18},                {"M80", 18},                {"M80 E0", 19},
      {"M81", 23},                {"M81 O9", 19},             {"M99", 18},
      {"G12", 18},                {"M05 X1", 24},             {"G01 X1 Y1 Z1 U1 F1 A1 B1 C1 D1 E1 H1", 24},
      {"Q1 R2 S3 T4 U5 V6 W7 X8 Y9 Z10", 24},                 {"1234", 18},
      {"M5", 0},                  {"g1 x1", 0},               {"N10 G1 X1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    gMachineIsLathe = c.lathe ? -1 : 0;
    EXPECT_EQ(Compile("G90\n" + c.line + "\nG01 X1"), c.err);
    if (c.err != 0) {
      EXPECT_EQ(gRunErrorLine, 2);
      EXPECT_EQ(gProgramOutdated, -1);
    }
  }
}

TEST_F(DinTest, WithoutItsStoresNothingIsCompiled) {
  CloseDinLabelStores();
  EXPECT_EQ(Compile("G01 X1"), 81);
  EXPECT_EQ(gProgramOutdated, -1);
  OpenDinLabelStores();
}

TEST_F(DinTest, AnAddressLineAfterTenWordsIsRefused) {
  EXPECT_EQ(Compile("G01 X1\nX1 Y1 Z1 U1 F1 A1 B1 C1 D1 E1 H1"), 24);
  EXPECT_EQ(gRunErrorLine, 2);
}

TEST_F(DinTest, TheClosingRecordCountsTheEmptyLineAfterTheLastBreak) {
  std::string program;
  for (int i = 0; i < 200; ++i) program += "G01 X" + std::to_string(i) + "\n";
  ASSERT_EQ(Compile(program), 0);
  EXPECT_EQ(gProgramLastIndex, 200);
  EXPECT_EQ(RecordAt(200).code, kCmdReturn);
  EXPECT_EQ(RecordAt(200).stepNo, 200);
  EXPECT_EQ(RecordAt(199).stepNo, 200);
  EXPECT_EQ(gProgramOutdated, 0);
  // Every 100th line and the end write the prompt; the one before comes back.
  EXPECT_EQ(editor.promptWrites, 2 + 1 + 1);
  EXPECT_EQ(editor.prompt, "before");
  EXPECT_TRUE(editor.infoPanelOn);
  EXPECT_EQ(editor.selected, (std::vector<int32_t>{100, 200, 201}));
}

TEST_F(DinTest, CompilingTwiceWithoutAChangeCompilesOnce) {
  ASSERT_EQ(Compile("G01 X1\nG01 X2"), 0);
  text = "G01 Q1";
  int16_t err = 0;
  InterpretCncProgram(text, err);  // gProgramOutdated is 0: nothing happens
  EXPECT_EQ(err, 0);
  EXPECT_EQ(RecordAt(1).x, 200);
  EXPECT_EQ(gProgramLastIndex, 2);
}

TEST_F(DinTest, EscapeStopsTheCompilationAndLeavesTheListOutdated) {
  LatchUserAbortPress();  // before the start: forgotten
  ASSERT_EQ(Compile("G01 X1\nG01 X2"), 0);
  // A press while compiling: the latch is read before every line.
  class PressOnSelect : public RecordingCncEditor {
   public:
    void SelectCncLine(int32_t line) override {
      RecordingCncEditor::SelectCncLine(line);
      if (line == 100) LatchUserAbortPress();
    }
  } pressing;
  InstallZarnCncEditor(&pressing);
  std::string program;
  for (int i = 0; i < 300; ++i) program += "G01 X1\n";
  gProgramLastIndex = -1;
  EXPECT_EQ(Compile(program), 126);
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_EQ(gProgramLastIndex, -1);
  EXPECT_EQ(pressing.prompt, "before");
  EXPECT_TRUE(pressing.infoPanelOn);
  EXPECT_EQ(pressing.selected.back(), 101);
  InstallZarnCncEditor(&editor);
}

TEST_F(DinTest, TheFirstDefinitionOfALabelWinsAndSixteenLoopsAreTooMany) {
  ASSERT_EQ(Compile("A G01 X1\nA G01 X2\nG22 A\nG99"), 0);
  EXPECT_EQ(RecordAt(2).x, 0);
  std::string loops;
  for (int i = 0; i < 16; ++i) loops += "G24 N2\n";
  EXPECT_EQ(Compile(loops), 26);
  EXPECT_EQ(gRunErrorLine, 16);
}

TEST_F(DinTest, AFullProgramListIs81AndAFullLabelStore176) {
  CurrentSystemFigures().diskAllocation = [](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = 0;
    return true;
  };
  std::string program;
  const int32_t block = gProgramStore.blockLength;
  for (int32_t i = 0; i < block + 5; ++i) program += "G01 X1\n";
  EXPECT_EQ(Compile(program), 81);
  EXPECT_EQ(gRunErrorLine, block + 1);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Listenspeicher voll !!");

  // Room for the program list, none for the labels.
  ui.boxes.clear();
  gProgramStore.hasRoom = -1;
  // Both stores lie in one folder: the program list grows first on line 257
  // (its record comes before the label), the label store second.
  ASSERT_EQ(gDinLabelStore.blockLength, block);
  int growths = 0;
  CurrentSystemFigures().diskAllocation = [&growths](const std::string&, DiskAllocation& a) {
    a.bytesPerCluster = 4096;
    a.freeClusters = ++growths == 1 ? 1000000 : 0;
    return true;
  };
  program.clear();
  const int32_t labels = gDinLabelStore.blockLength;
  for (int32_t i = 0; i < labels + 5; ++i) program += "A" + std::to_string(i) + " G01 X1\n";
  EXPECT_EQ(Compile(program), 176);
  EXPECT_EQ(gRunErrorLine, labels + 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Label-Speicher voll !!");
}

// Every jump goes to the first definition of its label, read back from the
// label stores' files; a definition or a reference the store cannot bring
// back (its file gone before the labels are resolved) ends the list with 176,
// though the block in memory holds another label at the same place.
TEST_F(DinTest, LabelsTheStoreCannotBringBackEndTheListWith176) {
  // The editor shows its selection again when the lines are read, just before
  // the labels are resolved: then the file goes.
  class PullingEditor : public RecordingCncEditor {
   public:
    void ShowCncSelection(bool shown) override {
      RecordingCncEditor::ShowCncSelection(shown);
      if (shown && pull != nullptr) CloseTempFile(pull->tempFileHandle, 0, 0, 0);
    }
    PagedStore<DinLabelRecord>* pull = nullptr;
  };
  PullingEditor pulling;
  InstallZarnCncEditor(&pulling);
  folders.CopyProgramDataFile("RUNTIME.ERR");
  const int32_t block = gDinLabelStore.blockLength;
  ASSERT_EQ(gDinLabelStore.blocksInMemory, 2);
  ASSERT_EQ(gDinLabelRefStore.blocksInMemory, 2);
  // Definitions fill two blocks and start a third with A again (block 2's
  // first place); the references to A fill three blocks. Both stores end with
  // block 2 current, block 1 held and changed, block 0 only in the file.
  std::string program = "G01 X1\nA G01 X2\n";  // A is record 1
  for (int32_t i = 1; i < 2 * block; ++i) program += "LB" + std::to_string(i) + " G01 X1\n";
  program += "A G01 X3";
  const int32_t firstJump = 2 * block + 2;
  for (int32_t i = 0; i < 3 * block; ++i) program += "\nG22 A";

  struct Case {
    const char* what;
    PagedStore<DinLabelRecord>* pull;
    int16_t err;
  };
  const Case cases[] = {
      {"both files there", nullptr, 0},
      {"the definitions' file gone", &gDinLabelStore, 176},
      {"the references' file gone", &gDinLabelRefStore, 176},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseDinLabelStores();
    OpenDinLabelStores();
    ui.boxes.clear();
    pulling.pull = c.pull;
    EXPECT_EQ(Compile(program), c.err);
    if (c.pull == nullptr) {
      EXPECT_EQ(gProgramOutdated, 0);
      EXPECT_TRUE(ui.boxes.empty());
      for (int32_t i : {firstJump, firstJump + block, firstJump + 3 * block - 1}) EXPECT_EQ(RecordAt(i).x, 1);
    } else {
      EXPECT_EQ(gProgramOutdated, -1);
      // The store told the user why, once.
      EXPECT_EQ(ui.boxes.size(), 1u);
      if (!ui.boxes.empty()) { EXPECT_EQ(ui.boxes[0].prompt, "Dateiname oder Dateinummer falsch"); }
      c.pull->tempFileHandle = 0;  // closed already
    }
  }
  InstallZarnCncEditor(&editor);
}

// An included program saved with a UTF-8 byte-order mark: the mark is no
// part of its first header line, and its text reads as UTF-8.
TEST_F(DinTest, AnIncludedProgramWithAByteOrderMarkReadsAsUtf8) {
  folders.WriteFile("cnc/sub.znc", std::string("\xEF\xBB\xBFhead\r\ner\r\nG01 X5\r\nG93 Grüß\r\n"));
  gCncFolder = folders.root() + "/cnc";
  ASSERT_EQ(Compile("G01 X1\nG23 sub.znc\n"), 0);
  EXPECT_EQ(editor.appended, "G01 X5\r\nG93 Grüß\r\n");
  EXPECT_EQ(gTextTable[1], "Grüß");
}

TEST_F(DinTest, AnIncludedProgramIsAppendedToTheEditorAndCompiled) {
  folders.WriteFile("cnc/sub.znc", std::string("head\r\ner\r\nG01 X5\r\nG93 Gr\x81\xE1\r\n"));
  gCncFolder = folders.root() + "/cnc";
  ASSERT_EQ(Compile("G01 X1\nG23 sub.znc\n"), 0);
  EXPECT_EQ(editor.appended, "G01 X5\r\nG93 Grüß\r\n");
  EXPECT_EQ(text, "G01 X1\nG23 sub.znc\nG01 X5\nG93 Grüß\n");
  EXPECT_EQ(RecordAt(1).x, 500);
  EXPECT_EQ(RecordAt(1).stepNo, 3);
  EXPECT_EQ(gTextTable[1], "Grüß");
  EXPECT_EQ(gProgramLastIndex, 3);
  EXPECT_EQ(RecordAt(3).stepNo, 4);
}

TEST_F(DinTest, AnIncludeOnTheLastLineGoesOnAfterTheLineItJoins) {
  folders.WriteFile("cnc/sub.znc", std::string("h\r\nh\r\nX7\r\nG01 X5\r\n"));
  gCncFolder = folders.root() + "/cnc";
  ASSERT_EQ(Compile("G01 X1\nG23 sub.znc"), 0);
  EXPECT_EQ(text, "G01 X1\nG23 sub.znc" "X7\nG01 X5\n");
  EXPECT_EQ(RecordAt(1).x, 500);
  EXPECT_EQ(RecordAt(1).stepNo, 3);
}

// An included program stays in the editor: one that would take the editor
// beyond its limits is not read, and the list takes no more.
TEST_F(DinTest, AnIncludeTheEditorCannotHoldFillsTheList) {
  // Header included, the file ends kCncEditorMaxLines - 2 lines, which go
  // on after the editor's last line.
  folders.WriteFile("cnc/big.znc", "h\r\nh\r\n" + std::string(kCncEditorMaxLines - 4, '\n'));
  gCncFolder = folders.root() + "/cnc";
  EXPECT_EQ(Compile("G01 X1\nG01 X2\nG23 big.znc"), 81);  // list full
  EXPECT_EQ(gRunErrorLine, 3);
  EXPECT_EQ(editor.appended, "");
  EXPECT_EQ(Compile("G23 big.znc"), 0);
  EXPECT_EQ(editor.appended.size(), static_cast<size_t>(kCncEditorMaxLines - 4));
}

TEST_F(DinTest, TheSixteenthIncludeOfOneCompilationIsRefused) {
  folders.WriteFile("cnc/self.znc", std::string("h\r\nh\r\nG23 self.znc\r\n"));
  gCncFolder = folders.root() + "/cnc";
  EXPECT_EQ(Compile("G23 self.znc\n"), kErrTooManyIncludes);
  EXPECT_EQ(gRunErrorLine, 16);
  folders.CopyProgramDataFile("talvo75.err");
  EXPECT_EQ(GetControllerErrorText(kErrTooManyIncludes), "Zu viele Programme eingebunden (G23 mehr als 15 mal).");
}

TEST_F(DinTest, AFileBeyondTheReadLimitIsAppendedUpToItWithAWarning) {
  const std::string path = folders.WriteFile("big.znc", std::string("h\r\nh\r\nG01 X1\r\nG01 X2\r\n"));
  std::string appended;
  ASSERT_TRUE(LoadDinProgramTextUpTo(path, kDinFromOem, 14, appended));
  EXPECT_EQ(appended, "G01 X1\r\n");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Datei wurde nicht vollständig geladen,\nsie ist zu groß !");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  appended = "x";
  EXPECT_FALSE(LoadDinProgramText(folders.root() + "/missing.znc", kDinFromOem, appended));
  EXPECT_EQ(appended, "");
  EXPECT_EQ(CncLinePromptText(1200, 1), "Zeile : 1200    Spalte : 1");
}

// A file of three chunks shows the progress window with each new percentage
// of the whole length, and closes it; a file cut at the read limit still
// counts the whole length.
TEST_F(DinTest, LoadingAFileShowsItsProgress) {
  std::string text = "h\r\nh\r\n";
  while (text.size() < 2 * 65536 + 100) text += "G01 X1 Y2\r\n";
  const std::string path = folders.WriteFile("long.znc", text);
  std::string appended;
  ASSERT_TRUE(LoadDinProgramText(path, kDinFromOem, appended));
  const auto percent = [&](int64_t bytes) { return static_cast<int>(bytes * 100 / static_cast<int64_t>(text.size())); };
  EXPECT_EQ(editor.loadCalls, (std::vector<int>{-1, percent(65536), percent(2 * 65536), 100, -2}));
  editor.loadCalls.clear();
  ASSERT_TRUE(LoadDinProgramTextUpTo(path, kDinFromOem, 1000, appended));
  EXPECT_EQ(editor.loadCalls, (std::vector<int>{-1, percent(1000), -2}));
}

}  // namespace
