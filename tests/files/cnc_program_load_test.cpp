// Large DIN programs into the CNC editor: the editor filled in pieces of
// whole lines with its progress, the stop keys between two pieces, and the
// programs the editor cannot hold refused with a message, the editor keeping
// what it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstdio>

#include "core/services/user_abort.h"
#include "core/state.h"
#include "core/text/cnc_program_size.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/cnc_editor_fill.h"
#include "files/din_program_file.h"
#include "files/file_commands.h"
#include "files/ports.h"
#include "files/state.h"
#include "files_fixture.h"
#include "startup/state.h"

namespace {

// The editor as the fill sees it: the pieces it got and how the fill ended.
class PieceHooks final : public DrawingFileHooks {
 public:
  void BeginCncEditorFill() override {
    calls.push_back("begin");
    DrawingFileHooks::BeginCncEditorFill();
  }
  void AppendCncEditorFill(std::string_view piece) override {
    pieces.emplace_back(piece);
    DrawingFileHooks::AppendCncEditorFill(piece);
  }
  void EndCncEditorFill(bool complete) override {
    calls.push_back(complete ? "end" : "end stopped");
    DrawingFileHooks::EndCncEditorFill(complete);
  }
  std::vector<std::string> pieces;
  std::vector<std::string> calls;
};

// The window's event turns; on turn `stopAt` the user presses Escape.
class ScriptedEvents final : public EventPump {
 public:
  void ProcessPendingEvents() override {
    if (++turns == stopAt) LatchUserAbortPress();
  }
  int turns = 0;
  int stopAt = 0;
};

// The CNC-editor mode and the caption, as the file commands set them.
class CaptionHooks final : public FileCommandHooks {
 public:
  void EnterCncEditorMode() override { calls.push_back("cnc mode"); }
  void SetMainCaption(const std::string& folder, const std::string& name) override {
    calls.push_back("caption " + folder + "|" + name);
    FileCommandHooks::SetMainCaption(folder, name);
  }
  std::vector<std::string> calls;
};

// About 1.4 MB (five pieces) of program lines with CR LF, each with an umlaut spelled as
// given ("\x99" in the file's code page, "Ö" in the editor).
std::string LongProgram(const std::string& umlaut = "\x99") {
  std::string text;
  for (int i = 0; i < 40000; ++i)
    text += "N" + std::to_string(i * 10) + " G01 X12.34 Y56.78 F500 (" + umlaut + "l)\r\n";
  return text;
}

class CncProgramLoadTest : public FilesTest {
 protected:
  CncProgramLoadTest() : pump_(EventPumpPort(), &events) { ClearUserAbortLatch(); }
  ~CncProgramLoadTest() override { ClearUserAbortLatch(); }
  ScriptedEvents events;

 private:
  ScopedPort<EventPump> pump_;
};

TEST_F(CncProgramLoadTest, TheFillHandsOverWholeLinesWithRisingProgress) {
  PieceHooks editor;
  ScopedPort<DrawingFileHooks> scope(FileHooksPort(), &editor);
  const std::string text = LongProgram();
  ASSERT_TRUE(FillCncEditorInSteps(text, false));
  EXPECT_EQ(editor.CncEditorText(), text);
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"begin", "end"}));
  ASSERT_GE(editor.pieces.size(), 5u);
  for (size_t i = 0; i + 1 < editor.pieces.size(); ++i) {
    EXPECT_GE(editor.pieces[i].size(), kCncFillPieceBytes) << i;
    EXPECT_EQ(editor.pieces[i].back(), '\n') << i;
  }
  // One event turn between two pieces, none after the last.
  EXPECT_EQ(events.turns, static_cast<int>(editor.pieces.size()) - 1);
  ASSERT_EQ(ui.progressSteps.size(), editor.pieces.size());
  EXPECT_TRUE(std::is_sorted(ui.progressSteps.begin(), ui.progressSteps.end()));
  EXPECT_EQ(std::adjacent_find(ui.progressSteps.begin(), ui.progressSteps.end()), ui.progressSteps.end());
  EXPECT_EQ(ui.progressSteps.back(), 100);

  // Minimised: no progress; a text without a line end is one piece.
  ui.progressSteps.clear();
  editor.pieces.clear();
  ASSERT_TRUE(FillCncEditorInSteps(std::string(3 * kCncFillPieceBytes, 'G'), true));
  EXPECT_EQ(editor.pieces.size(), 1u);
  EXPECT_TRUE(ui.progressSteps.empty());
}

TEST_F(CncProgramLoadTest, EscapeBetweenTwoPiecesStopsTheFillAndEmptiesTheEditor) {
  PieceHooks editor;
  ScopedPort<DrawingFileHooks> scope(FileHooksPort(), &editor);
  editor.SetCncEditorText("N10 G00 X0\r\n");
  events.stopAt = 2;
  EXPECT_FALSE(FillCncEditorInSteps(LongProgram(), false));
  EXPECT_EQ(editor.pieces.size(), 2u);
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"begin", "end stopped"}));
  EXPECT_EQ(editor.CncEditorText(), "");

  // A press from before the fill does not stop it.
  editor.pieces.clear();
  events.turns = 0;
  events.stopAt = 0;
  LatchUserAbortPress();
  EXPECT_TRUE(FillCncEditorInSteps(LongProgram(), false));
}

// The progress of the read (by bytes of the file), then the fill's.
TEST_F(CncProgramLoadTest, ALargeProgramLoadsWithTheProgressOfReadAndFill) {
  const std::string path = folders.WriteFile("lang.znc", "01.02.2024\r\nHans\r\n" + LongProgram());
  ASSERT_TRUE(LoadCncProgramText(path, kCncFromOemCodePage));
  EXPECT_EQ(hooks.CncEditorText(), LongProgram("Ö"));
  EXPECT_EQ(ui.progressCaptions, std::vector<std::string>{"Laden CNC"});
  EXPECT_FALSE(ui.progressVisible);
  const auto hundred = std::find(ui.progressSteps.begin(), ui.progressSteps.end(), 100);
  ASSERT_NE(hundred, ui.progressSteps.end());
  const std::vector<int16_t> fill(hundred + 1, ui.progressSteps.end());
  EXPECT_GE(fill.size(), 5u) << "the fill shows its own steps after the read";
  EXPECT_TRUE(std::is_sorted(fill.begin(), fill.end()));
  EXPECT_EQ(fill.back(), 100);
  EXPECT_EQ(gRecentFiles[0], path);
  EXPECT_EQ(gInfoOperator, "Hans");
}

TEST_F(CncProgramLoadTest, AStoppedLoadLeavesNoPartOfTheFile) {
  const std::string path = folders.WriteFile("lang.znc", "01.01.24\r\no\r\n" + LongProgram());
  hooks.SetCncEditorText("alt");
  gDrawingModified = -1;
  events.stopAt = 1;
  EXPECT_FALSE(LoadCncProgramText(path, kCncFromOemCodePage));
  EXPECT_EQ(hooks.CncEditorText(), "");
  EXPECT_EQ(gRecentFiles[0], "");
  EXPECT_EQ(gDrawingModified, -1);
  EXPECT_FALSE(ui.progressVisible);
  EXPECT_TRUE(ui.boxes.empty());
}

// Lines and line lengths are known only once the file is read; the editor
// keeps its text when one of them is beyond the limit.
TEST_F(CncProgramLoadTest, ProgramsBeyondALimitAreRefusedAndTheEditorKeepsItsText) {
  const std::string tooLarge = LoadResText(texts::kFileTooLargeForCncEditor);
  struct Case {
    const char* what;
    std::string program;  // after the two header lines
    bool loaded;
  };
  const Case cases[] = {
      {"as many lines as the editor holds", std::string(kCncEditorMaxLines - 1, '\n'), true},
      {"one line more", std::string(kCncEditorMaxLines, '\n'), false},
      {"a line as long as a line may be", std::string(kCncEditorMaxLineBytes, 'G') + "\r\nG01", true},
      {"a line one character longer", std::string(kCncEditorMaxLineBytes + 1, 'G') + "\r\nG01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hooks.SetCncEditorText("alt");
    ui.boxes.clear();
    gRecentFiles[0].clear();
    const std::string path = folders.WriteFile("p.znc", "01.01.24\r\no\r\n" + c.program);
    EXPECT_EQ(LoadCncProgramText(path, kCncFromOemCodePage), c.loaded);
    EXPECT_FALSE(ui.progressVisible);
    if (c.loaded) {
      EXPECT_EQ(hooks.CncEditorText().size(), c.program.size());
      EXPECT_TRUE(ui.boxes.empty());
      continue;
    }
    EXPECT_EQ(hooks.CncEditorText(), "alt");
    EXPECT_EQ(gRecentFiles[0], "");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt.substr(0, 40), tooLarge.substr(0, 40));
  }
}

// The 500 MB program that hung the window: refused before a byte is read.
TEST_F(CncProgramLoadTest, AHugeProgramIsRefusedUnread) {
  const std::string path = folders.WriteFile("riesig.znc", "");
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fseek(f, 500L * 1000 * 1000 - 1, SEEK_SET), 0);
  ASSERT_NE(std::fputc('\n', f), EOF);
  std::fclose(f);
  hooks.SetCncEditorText("alt");
  EXPECT_FALSE(LoadCncProgramText(path, kCncFromOemCodePage));
  EXPECT_EQ(hooks.CncEditorText(), "alt");
  EXPECT_TRUE(ui.progressCaptions.empty());
  EXPECT_EQ(Prompts().size(), 1u);
}

// Opening a program checks it first: a refused one leaves the editor, its
// mode, folder and caption as they were.
TEST_F(CncProgramLoadTest, OpeningAProgramTheEditorCannotHoldChangesNothing) {
  CaptionHooks commands;
  ScopedPort<FileCommandHooks> scope(FileCommandPort(), &commands);
  const std::string huge = folders.WriteFile("cnc/Riesig.znc", "");
  ASSERT_EQ(truncate(huge.c_str(), kCncEditorMaxBytes + 1), 0);
  const std::string files[] = {
      folders.WriteFile("cnc/Zeilen.znc", "01.01.24\r\no\r\n" + std::string(kCncEditorMaxLines, '\n')),
      folders.WriteFile("cnc/Lang.znc", "01.01.24\r\no\r\n" + std::string(kCncEditorMaxLineBytes + 1, 'X')),
      huge,
  };
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    hooks.SetCncEditorText("N10 G00 X0\r\n");
    gCncFolder = "/vorher/";
    gCurrentFileName = "Vorher.znc";
    ui.boxes.clear();
    OpenFileByExtension(path);
    EXPECT_TRUE(commands.calls.empty()) << ::testing::PrintToString(commands.calls);
    EXPECT_EQ(gCncFolder, "/vorher/");
    EXPECT_EQ(gCurrentFileName, "Vorher.znc");
    EXPECT_EQ(hooks.CncEditorText(), "N10 G00 X0\r\n");
    EXPECT_EQ(gRecentFiles[0], "");
    EXPECT_TRUE(ui.progressCaptions.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt.substr(0, 26), "Datei wurde nicht geladen,");
  }
}

// A load the user stops leaves a new program without a name, so a save
// cannot write the empty editor over the file.
TEST_F(CncProgramLoadTest, AStoppedOpenLeavesAnUnnamedEmptyProgram) {
  CaptionHooks commands;
  ScopedPort<FileCommandHooks> scope(FileCommandPort(), &commands);
  const std::string path = folders.WriteFile("cnc/Teil.znc", "01.01.24\r\no\r\n" + LongProgram());
  const std::string folder = folders.root() + "/cnc/";
  events.stopAt = 1;
  OpenFileByExtension(path);
  EXPECT_EQ(commands.calls,
            (std::vector<std::string>{"cnc mode", "caption " + folder + "|Teil.znc", "caption " + folder + "|"}));
  EXPECT_EQ(gCurrentFileName, LoadResText(texts::kNoNamePlaceholder));
  EXPECT_EQ(hooks.CncEditorText(), "");
  EXPECT_EQ(gRecentFiles[0], "");
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
