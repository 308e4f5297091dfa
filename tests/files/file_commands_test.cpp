// The save question, the file dialog's settings and dispatch, opening by
// extension and reopening recent files.
#include "files/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/path_helpers.h"
#include "core/records/byte_io.h"
#include "core/records/element_kinds.h"
#include "core/state.h"
#include "core/services/ui_services.h"
#include "core/ports.h"
#include "core/services/view_hooks.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/din_program_file.h"
#include "files/drawing_file.h"
#include "files/files_fixture.h"
#include "files/state.h"
#include "platform/file_system.h"
#include "platform/system_figures.h"
#include "machine/run/program_list_reader.h"
#include "startup/state.h"
#include "support/small_tmpfs.h"
#include "support/stl_meshes.h"
#include "support/unprivileged.h"
#include "support/test_ports.h"

namespace {

class RecordingCommandHooks final : public FileCommandHooks {
 public:
  RecordingCommandHooks() { FileCommandPort().Install(this); }
  ~RecordingCommandHooks() override { FileCommandPort().Install(&DefaultTestPorts().fileCommands); }
  void EnterCncEditorMode() override {
    calls.push_back("cnc mode");
    if (enterCncMode) enterCncMode();
  }
  void SetMainCaption(const std::string& folder, const std::string& name) override {
    calls.push_back("caption " + folder + "|" + name);
    FileCommandHooks::SetMainCaption(folder, name);
  }
  void RestoreMainWindow() override { calls.push_back("restore"); }
  bool ShowSaveAsOperatorWindow() override {
    calls.push_back("operator window");
    return operatorOk;
  }
  void FunctionNotAvailable(const std::string& routine) override { calls.push_back("n/a " + routine); }
  void ImportSurfacePointFile(const std::string& path) override {
    calls.push_back("surface " + path);
    if (importSurface) importSurface();
  }
  bool operatorOk = true;
  std::vector<std::string> calls;
  // What the main window's CNC-editor mode does besides, where a test needs it.
  std::function<void()> enterCncMode;
  // What the surface area's point-file import does, where a test needs it.
  std::function<void()> importSurface;
};

class FileCommandsTest : public FilesTest {
 protected:
  FileCommandsTest() { ResetFileCommandsState(); }
  ~FileCommandsTest() override { ResetFileCommandsState(); }
  // A changed drawing with one live element, named name in the drawing folder.
  void ChangedDrawing(const std::string& name) {
    ElementRecord r{};
    r.type = 1;
    AppendElement(r);
    gDrawingModified = -1;
    gCurrentFileName = name;
    gDrawingFolder = folders.root();
  }
  int16_t Ask() {
    int16_t go = 99;
    QuerySaveChanges(go);
    return go;
  }
  RecordingCommandHooks commands;
};

TEST_F(FileCommandsTest, RealFileNames) {
  struct Case {
    int16_t mode;
    const char* name;
    int16_t real;
  };
  const Case cases[] = {
      {1, "KeinName.cad", 0}, {1, "KeinName1.cad", -1}, {1, "Teil.CAD", -1}, {1, "Teil.znc", 0},
      {1, ".cad", 0},          {2, "Teil.znc", -1},      {2, "KEINNAME.ZNC", 0}, {0, "Teil.cad", 0},
  };
  for (const Case& c : cases) {
    hooks.mainWindowMode = c.mode;
    gCurrentFileName = c.name;
    EXPECT_EQ(HasRealFileName(), c.real) << c.name << " mode " << c.mode;
  }
}

TEST_F(FileCommandsTest, NothingToAskAbout) {
  gDrawingModified = 0;
  EXPECT_EQ(Ask(), -1);
  // Only deleted elements: not offered for saving.
  ElementRecord r{};
  r.type = 1;
  AppendElement(r);
  gDeletedElementCount = 1;
  gDrawingModified = -1;
  EXPECT_EQ(Ask(), -1);
  hooks.mainWindowMode = 2;
  hooks.SetCncEditorText("");
  EXPECT_EQ(Ask(), -1);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FileCommandsTest, QuestionAndAnswers) {
  ChangedDrawing("Teil.cad");
  hooks.minimized = true;
  ui.ScriptAnswers({kAnswerCancel});
  EXPECT_EQ(Ask(), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "CAD-/CAM-Zeichnung Teil.cad speichern ?");
  EXPECT_EQ(ui.boxes[0].flags, kMbYesNoCancel | kMbIconQuestion);
  EXPECT_EQ(ui.boxes[0].title, "Speichern");
  EXPECT_EQ(commands.calls.front(), "restore");
  ui.ScriptAnswers({kAnswerNo});
  EXPECT_EQ(Ask(), -1);
  EXPECT_EQ(gDrawingModified, -1);
}

TEST_F(FileCommandsTest, YesSavesUnderTheRealName) {
  ChangedDrawing("Teil.cad");
  ui.ScriptAnswers({kAnswerYes});
  EXPECT_EQ(Ask(), -1);
  EXPECT_EQ(gDrawingModified, 0);
  EXPECT_FALSE(ReadWholeFile(folders.root() + "/Teil.cad").empty());
  EXPECT_TRUE(ui.fileDialogs.empty());
}

// After Ja, a save that doesn't happen must stop the caller, or the changes
// the user wanted to keep are lost.
TEST_F(FileCommandsTest, YesThenCancelledOrFailedSaveStopsTheCaller) {
  ChangedDrawing("KeinName.cad");
  ui.ScriptAnswers({kAnswerYes});
  ui.ScriptFiles({""});
  EXPECT_EQ(Ask(), 0);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].fileName, "KeinName.cad");
  EXPECT_TRUE(ui.fileDialogs[0].save);
  EXPECT_EQ(gDrawingModified, -1);

  commands.operatorOk = false;
  ui.ScriptAnswers({kAnswerYes});
  EXPECT_EQ(Ask(), 0);
  EXPECT_EQ(ui.fileDialogs.size(), 1u);  // no dialog after the operator window's Abbrechen

  commands.operatorOk = true;
  gCurrentFileName = "Teil.cad";
  gDrawingFolder = folders.root() + "/missing/folder";
  ui.ScriptAnswers({kAnswerYes});
  EXPECT_EQ(Ask(), 0);  // the write failed
  EXPECT_EQ(gDrawingModified, -1);
}

TEST_F(FileCommandsTest, YesThenSaveDialogSavesAndGoesOn) {
  ChangedDrawing("KeinName.cad");
  const std::string target = folders.root() + "/neu/Platte.cad";
  folders.WriteFile("neu/.keep", "");
  ui.ScriptAnswers({kAnswerYes});
  ui.ScriptFiles({target});
  EXPECT_EQ(Ask(), -1);
  EXPECT_EQ(gCurrentFileName, "Platte.cad");
  EXPECT_EQ(gDrawingFolder, folders.root() + "/neu/");
  EXPECT_FALSE(ReadWholeFile(target).empty());
}

TEST_F(FileCommandsTest, DialogSettingsOfKinds) {
  gCurrentFileName = "Teil.cad";
  gDrawingFolder = "/w/zeich/";
  FileDialogRequest r;
  ASSERT_TRUE(FileDialogSettingsForKind(kFileKindDrawing, true, r));
  EXPECT_EQ(r.title, "CAD-/CAM-Zeichnung Speichern");
  EXPECT_EQ(r.filter, "CAD-/CAM-Zeichnungen (*.cad)|*.cad");
  EXPECT_EQ(r.defaultExtension, "cad");
  EXPECT_EQ(r.initialFolder, "/w/zeich/");
  EXPECT_EQ(r.fileName, "Teil.cad");
  ASSERT_TRUE(FileDialogSettingsForKind(kFileKindModel2D, true, r));
  EXPECT_EQ(r.fileName, "Teil_2D.cad");
  gCurrentFileName = "Teil_2d.cad";
  ASSERT_TRUE(FileDialogSettingsForKind(kFileKindModel2D, true, r));
  EXPECT_EQ(r.fileName, "Teil_2d.cad");
  ASSERT_TRUE(FileDialogSettingsForKind(kFileKindHpgl, false, r));
  EXPECT_EQ(r.filter, "HPGL-Dateien (*.plt;*.hpg)|*.plt;*.hpg|HPGL-Dateien Alle (*.*)|*.*");
  EXPECT_EQ(r.fileName, "");
  EXPECT_FALSE(FileDialogSettingsForKind(kFileKindDxf, true, r));
  EXPECT_FALSE(FileDialogSettingsForKind(kFileKindProgramList, false, r));
  EXPECT_FALSE(FileDialogSettingsForKind(6, false, r));
  EXPECT_FALSE(FileDialogSettingsForKind(19, false, r));
}

// A program list saved through the dialog (kind 4) is what the program
// run's list reader takes back, record for record; the folder is kept and
// the operator window comes first.
TEST_F(FileCommandsTest, ProgramListSavedThroughTheDialogReadsBack) {
  gCurrentFileName = "Platte.cad";
  gListFolder = folders.root() + "/listen/";
  gProgramFromDinText = -1;
  std::vector<ProgramRecord> list(3);
  list[0].code = 1;
  list[0].axisMask = 3;
  list[0].param1 = -7;
  list[0].param4 = 12;
  list[0].x = 100000;
  list[0].y = -250000;
  list[0].value56 = 42;
  list[1].code = 0;
  list[1].axisMask = 4;
  list[1].z = -500;
  list[1].value44 = 9;
  list[2].code = 99;
  for (size_t i = 0; i < list.size(); ++i) PutProgramRecord(static_cast<int32_t>(i), list[i]);
  gProgramLastIndex = 2;

  const std::string target = folders.root() + "/neu/Platte.cnc";
  folders.WriteFile("neu/.keep", "");
  ui.ScriptFiles({target});
  std::string path = "unchanged";
  int16_t result = 7;
  ShowFileDialogAndDispatch(kFileKindProgramList, -1, path, result);
  EXPECT_EQ(commands.calls, std::vector<std::string>{"operator window"});
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const FileDialogRequest& r = ui.fileDialogs[0];
  EXPECT_TRUE(r.save);  // the save dialog asks before it replaces a file
  EXPECT_EQ(r.title, "ZARN-Liste Speichern");
  EXPECT_EQ(r.filter, "ZARN-Listen (*.cnc)|*.cnc");
  EXPECT_EQ(r.defaultExtension, "cnc");
  EXPECT_EQ(r.initialFolder, folders.root() + "/listen/");
  EXPECT_EQ(r.fileName, "Platte.cnc");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(gListFolder, folders.root() + "/neu/");

  int32_t last = 10;
  int16_t err = 0;
  ReadProgramListFile(target, 5, last, err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(last, 11);  // the two records before the end record
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const ProgramRecord& w = list[static_cast<size_t>(i)];
    const ProgramRecord g = ProgramAt(10 + i);
    EXPECT_EQ(g.stepNo, 5);
    EXPECT_EQ(g.code, w.code);
    EXPECT_EQ(g.axisMask, w.axisMask);
    EXPECT_EQ(g.param1, w.param1);
    EXPECT_EQ(g.param2, w.param2);
    EXPECT_EQ(g.param3, w.param3);
    EXPECT_EQ(g.param4, w.param4);
    EXPECT_EQ(g.x, w.x);
    EXPECT_EQ(g.y, w.y);
    EXPECT_EQ(g.z, w.z);
    EXPECT_EQ(g.u, w.u);
    EXPECT_EQ(g.value44, w.value44);
    EXPECT_EQ(g.value48, w.value48);
    EXPECT_EQ(g.value52, w.value52);
    EXPECT_EQ(g.value56, w.value56);
  }
}

TEST_F(FileCommandsTest, CancelResultsOfKinds) {
  std::string path = "unchanged";
  int16_t result = 7;
  ShowFileDialogAndDispatch(kFileKindMillingTool, 0, path, result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(path, "unchanged");
  ShowFileDialogAndDispatch(kFileKindDrawing, 0, path, result);
  EXPECT_EQ(result, 0);
  ShowFileDialogAndDispatch(kFileKindDxf, -1, path, result);  // no save: nothing shown
  EXPECT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_EQ(gFileDialogConfirmed, 0);
}

// A plot through the dialog: in drawing mode it joins the drawing and only
// its elements are painted (no new drawing, no view refresh), from the CNC
// editor it starts a new drawing that is shown whole; neither names the
// window after the plot.
TEST_F(FileCommandsTest, PlotIntoTheDrawingShownOrIntoANewOne) {
  const std::string plot = folders.WriteFile("plots/Platte.plt", "IN;PU0,0;PD400,0;PU;");
  const std::vector<std::string> refresh = {"work area", "full view", "show frame", "layer checks", "line style",
                                            "layer",     "lathe menus", "relayout",  "events",       "cross",
                                            "focus frame", "cad tools"};
  for (const int16_t mode : {int16_t{1}, int16_t{2}}) {
    SCOPED_TRACE(mode);
    ChangedDrawing("Welle.cad");
    gDrawingModified = 0;
    gDrawingToolChangeFlag = -1;
    hooks.mainWindowMode = mode;
    hooks.calls.clear();
    commands.calls.clear();
    const int32_t first = gElementCount;
    ui.ScriptFiles({plot});
    std::string path;
    int16_t result = 0;
    ShowFileDialogAndDispatch(kFileKindHpgl, 0, path, result);
    for (const auto& box : ui.boxes) ADD_FAILURE() << box.title << ": " << box.prompt;
    EXPECT_EQ(gHpglFolder, folders.root() + "/plots/");
    EXPECT_TRUE(commands.calls.empty()) << "no caption: " << commands.calls.front();
    EXPECT_EQ(gCurrentFileName, "Welle.cad");
    if (mode == 1) {
      // After the import's progress window: the main window again, and the
      // plot painted.
      EXPECT_EQ(hooks.calls, (std::vector<std::string>{"focus main", "paint from " + std::to_string(first)}));
      EXPECT_EQ(gElementCount, first + 1) << "the drawing's line and the plot's";
      EXPECT_EQ(gDrawingToolChangeFlag, -1) << "the drawing's own";
    } else {
      std::vector<std::string> expected = {"new drawing", "focus main"};
      expected.insert(expected.end(), refresh.begin(), refresh.end());
      EXPECT_EQ(hooks.calls, expected);
      EXPECT_EQ(gDrawingToolChangeFlag, 0);
    }
  }
}

// A point file or an STL model through the dialog joins the drawing shown:
// only its own elements are painted, from the first new one, and the drawing
// is not drawn again whole.
TEST_F(FileCommandsTest, APointFileOrAnStlModelPaintsOnlyItsOwnElements) {
  struct CountingView final : ViewHooks {
    void RedrawDrawing() override { ++redraws; }
    int redraws = 0;
  } view;
  ViewHooksPort().Install(&view);
  const std::string stl = Path("Quader.stl");
  WriteBinaryStlFile(stl, BoxMesh(0, 0, 0, 10, 20, 5));
  const std::string points = folders.WriteFile("Abtasten/Kuppel.txt", "0 0 1\r\n1 0 1\r\n0 1 1\r\n1 1 1\r\n");
  // The surface area's import sets its undo point and appends its zone.
  commands.importSurface = [this] {
    SetUndoPoint();
    ElementRecord zone{};
    zone.type = 31;
    AppendElement(zone);
  };
  const struct {
    int16_t kind;
    std::string file;
  } cases[] = {{kFileKindStl, stl}, {kFileKindSurface, points}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ChangedDrawing("Welle.cad");
    hooks.calls.clear();
    view.redraws = 0;
    const int32_t first = gElementCount;
    ui.ScriptFiles({c.file});
    std::string path;
    int16_t result = 0;
    ShowFileDialogAndDispatch(c.kind, 0, path, result);
    for (const auto& box : ui.boxes) ADD_FAILURE() << box.title << ": " << box.prompt;
    EXPECT_GT(gElementCount, first);
    EXPECT_EQ(hooks.calls.back(), "paint from " + std::to_string(first));
    EXPECT_EQ(view.redraws, 0) << "the whole drawing drawn again";
    EXPECT_EQ(gCurrentFileName, "Welle.cad");
  }
  ViewHooksPort().Install(&DefaultTestPorts().view);
}

TEST_F(FileCommandsTest, OpenByExtension) {
  const std::string znc = folders.WriteFile("cnc/Teil.ZNC", "01.01.2026\r\nBEARBEITER\r\nN10 G00 X0\r\n");
  OpenFileByExtension(znc);
  EXPECT_EQ(gCncFolder, folders.root() + "/cnc/");
  EXPECT_EQ(commands.calls, (std::vector<std::string>{"cnc mode", "caption " + folders.root() + "/cnc/|Teil.ZNC"}));
  EXPECT_NE(hooks.CncEditorText().find("N10 G00 X0"), std::string::npos);

  commands.calls.clear();
  OpenFileByExtension(folders.WriteFile("Teil.dwg", "x"));
  EXPECT_TRUE(commands.calls.empty());
  EXPECT_TRUE(ui.boxes.empty());
}

// Each kind of the list is found by its extension however long it is, in
// any case, and only by the extension of the file's own name: not by a
// folder's, not by a name's last letters, not by an inner one.
TEST(OpenByExtensionOfTest, EachKindByItsExtensionAlone) {
  ASSERT_FALSE(OpenByExtensionKinds().empty());
  for (const OpenByExtension& row : OpenByExtensionKinds()) {
    const std::string ext = row.extension;
    SCOPED_TRACE(ext);
    std::string lower = ext;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(OpenByExtensionOf("/home/u/Teil" + ext), &row);
    EXPECT_EQ(OpenByExtensionOf("/home/u/Teil" + lower), &row);
    EXPECT_EQ(OpenByExtensionOf("Lauf.x" + lower), &row) << "the last dot's extension";
    EXPECT_EQ(OpenByExtensionOf("T" + lower), &row) << "a name of one letter, in the current folder";
    EXPECT_EQ(OpenByExtensionOf("/home/u/Teil.Q" + ext.substr(1)), nullptr) << "a longer extension ending alike";
    EXPECT_EQ(OpenByExtensionOf("/home/u/Teil" + ext + ".bak"), nullptr);
    EXPECT_EQ(OpenByExtensionOf("/home/u/Ordner" + ext + "/Teil"), nullptr) << "a folder's extension";
    EXPECT_EQ(OpenByExtensionOf("/home/u/Teil" + ext.substr(1)), nullptr) << "the letters without their dot";
  }
}

// A path that names no file (missing, or a folder, as a command line may
// give) says so with the name and leaves an empty drawing without a name.
TEST_F(FileCommandsTest, OpenByExtensionOfNoFileSaysSo) {
  folders.WriteFile("Ordner.cad/.keep", "");
  for (const std::string& path : {folders.root() + "/fehlt.cad", folders.root() + "/Ordner.cad", std::string("a.b")}) {
    SCOPED_TRACE(path);
    ChangedDrawing("Vorher.cad");
    gDrawingModified = 0;
    ui.boxes.clear();
    hooks.calls.clear();
    commands.calls.clear();
    OpenFileByExtension(path);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "Datei\n\n" + path + "\n\nkann nicht geladen werden!");
    EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_EQ(gElementCount, 1);
    EXPECT_EQ(gCurrentFileName, "KeinName");
    ASSERT_FALSE(hooks.calls.empty());
    EXPECT_EQ(hooks.calls.front(), "new drawing");
    EXPECT_EQ(commands.calls, std::vector<std::string>{"caption |"});
  }
}

TEST_F(FileCommandsTest, OpenDrawingInSmallLetters) {
  ChangedDrawing("Quelle.cad");
  gDrawingModified = 0;
  const std::string saved = folders.root() + "/quelle.cad";
  SaveCadDrawingFile(saved, 0);
  hooks.calls.clear();
  OpenFileByExtension(saved);
  EXPECT_EQ(hooks.calls.front(), "new drawing");
  EXPECT_EQ(gCurrentFileName, "quelle.cad");
  EXPECT_EQ(gDrawingFolder, folders.root() + "/");
  EXPECT_TRUE(ui.boxes.empty());
}

// A save killed before its rename leaves its file beside the drawing: the
// next open of that drawing removes it, whether the killed process was
// waited for or not yet; a running process's file, another drawing's and
// files not of this program stay.
TEST_F(FileCommandsTest, OpeningADrawingRemovesWhatAKilledSaveOfItLeft) {
  ChangedDrawing("Teil.cad");
  gDrawingModified = 0;
  const std::string drawing = folders.root() + "/Teil.cad";
  SaveCadDrawingFile(drawing, 0);
  // The files of the folder whose names start so.
  auto named = [&](const std::string& start) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folders.root()))
      if (e.path().filename().string().rfind(start, 0) == 0) out.push_back(e.path().string());
    return out;
  };
  for (bool waitedFor : {true, false}) {
    SCOPED_TRACE(waitedFor ? "the killed process waited for" : "the killed process not yet waited for");
    // A save of the drawing in another process, killed while it writes.
    const pid_t child = ::fork();
    if (child == 0) {
      SafeFileWriter w;
      if (w.Open(drawing)) w.Write("halb", 4);
      ::kill(::getpid(), SIGKILL);
      ::_exit(1);
    }
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | (waitedFor ? 0 : WNOWAIT)), 0);
    const std::string left = ".Teil.cad.talvo75-" + std::to_string(child) + "-";
    ASSERT_EQ(named(left).size(), 1u);
    const std::vector<std::string> kept = {
        folders.WriteFile(".Teil.cad.talvo75-1-1.tmp", "x"),  // pid 1 always runs
        folders.WriteFile(".Anderes.cad.talvo75-" + std::to_string(child) + "-1.tmp", "x"),
        folders.WriteFile(".Teil.cad.fremd-" + std::to_string(child) + "-1.tmp", "x"),
    };

    ui.boxes.clear();
    OpenFileByExtension(drawing);
    EXPECT_EQ(gCurrentFileName, "Teil.cad");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(named(left).empty());
    for (const std::string& path : kept) EXPECT_TRUE(IsRegularFile(path)) << path;
    if (!waitedFor) ::waitpid(child, nullptr, 0);
  }
}

TEST_F(FileCommandsTest, OpenByExtensionStopsOnCancel) {
  ChangedDrawing("Teil.cad");
  ui.ScriptAnswers({kAnswerCancel});
  OpenFileByExtension(folders.WriteFile("x/Neu.znc", "a\r\nb\r\n"));
  EXPECT_TRUE(commands.calls.empty());
}

TEST_F(FileCommandsTest, RecentFileMissing) {
  OpenRecentFile(folders.root() + "/weg.cad", kFileKindDrawing);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Datei\n\n" + folders.root() + "/weg.cad\n\nnicht gefunden !");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
}

}  // namespace

namespace {

TEST_F(FileCommandsTest, ParameterFileIsImportedAndSaved) {
  InitSettingsFilePaths();
  const std::string param =
      folders.WriteFile("program/param.ini", "[Coordinates]\r\nTablePara= 3 70 40 20\r\n");
  ui.ScriptFiles({param});
  std::string path;
  int16_t result = 0;
  ShowFileDialogAndDispatch(kFileKindParameters, 0, path, result);
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Parameter laden aus Datei...");
  EXPECT_EQ(ui.fileDialogs[0].filter, "Parameter-Dateien (*.ini)|*.ini");
  EXPECT_EQ(gFileSettings.coordinates.serialPort, 3);
  EXPECT_EQ(gFileSettings.coordinates.speedFactorAll, 70);
  // Imported with its save flag: the common settings file now holds the values.
  EXPECT_NE(ReadWholeFile(gCommonIniPath).find("TablePara= 3 70 40 20"), std::string::npos);
}

}  // namespace

namespace {

std::string CurrentHeader(int16_t version, int32_t elements = 0) {
  std::string s(128, '\0');
  std::memcpy(s.data(), "\x1A\x46\x4F\x45", 4);
  PutI16LE(reinterpret_cast<uint8_t*>(&s[6]), version);
  PutI32LE(reinterpret_cast<uint8_t*>(&s[12]), elements);
  return s;
}

// The first 50 bytes of a version 3 to 8 file: 1A 1A, the version word at 2
// and the drawing kind at 6.
std::string OldHeader(int16_t word, int16_t kind) {
  std::string s(50, '\0');
  s[0] = s[1] = 0x1A;
  PutI16LE(reinterpret_cast<uint8_t*>(&s[2]), word);
  PutI16LE(reinterpret_cast<uint8_t*>(&s[6]), kind);
  return s;
}

// The header with an element count the file does not hold.
std::string AnnouncingElements(std::string header, int32_t elements) {
  PutI32LE(reinterpret_cast<uint8_t*>(&header[8]), elements);
  return header;
}

constexpr const char* kNewer = "Datei wurde mit einer neueren Version erstellt.\nLaden nicht möglich!!!";

class RefusedFileTest : public FileCommandsTest {
 protected:
  // Opens path with a named drawing open before, and checks that the refusal
  // leaves an empty drawing without a name and the file as it was, and that
  // saving the next drawing asks for a name instead of writing over it.
  void ExpectRefused(const std::string& path, const std::string& bytes, const std::string& message) {
    SCOPED_TRACE(path);
    gCurrentFileName = "Vorher.cad";
    gDrawingModified = 0;
    ui.boxes.clear();
    ui.fileDialogs.clear();
    OpenFileByExtension(path);
    ASSERT_EQ(Prompts(), (std::vector<std::string>{message}));
    EXPECT_EQ(gCurrentFileName, "KeinName");
    EXPECT_EQ(HasRealFileName(), 0);
    EXPECT_EQ(gElementCount, 1);
    EXPECT_EQ(gDrawingIsTemplate, 0);
    EXPECT_EQ(gLoadedFileVersion, kCurrentDrawingVersion);
    // Neutral information texts: the operator window treats it as new.
    EXPECT_EQ(gInfoOperator, "BEARBEITER");

    ElementRecord r{};
    r.type = 1;
    AppendElement(r);
    gDrawingModified = -1;
    ui.boxes.clear();
    ui.ScriptAnswers({kAnswerYes});
    ui.ScriptFiles({""});
    int16_t go = 99;
    QuerySaveChanges(go);
    EXPECT_EQ(go, 0);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].fileName, "KeinName.cad");
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
};

TEST_F(RefusedFileTest, RefusedOrDamagedFilesLeaveAnUnnamedEmptyDrawing) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"neuer.cad", CurrentHeader(751), kNewer},
      {"version7.cad", OldHeader(596, 0), kCannotLoad},
      {"version4.cad", AnnouncingElements(OldHeader(-489, 0), 1), kCannotLoad},
      {"version3art.cad", OldHeader(0, -1), kCannotLoad},
      {"schluessel.cad", "VERSION 200\r\nLINIE 0 0 100 100\r\n", kCannotLoad},
      {"leer.cad", "", kCannotLoad},
      // The current format names the file and what it lacks: five elements
      // announced, none there.
      {"kaputt.cad", CurrentHeader(750, 5), nullptr},
      {"neuer.cdt", CurrentHeader(751), kNewer},
      {"version7.cdt", OldHeader(596, 0), kNewer},
  };
  for (const Case& c : cases) {
    const std::string path = folders.WriteFile(c.name, c.bytes);
    const std::string message =
        c.message ? c.message
                  : "Datei\n\n" + path +
                        "\n\nkann nicht geladen werden: sie endet schon nach 128 Bytes, ihre eigenen Angaben "
                        "verlangen mindestens 1128 Bytes.";
    ExpectRefused(path, c.bytes, message);
  }
}

TEST_F(RefusedFileTest, UnreadableFileLeavesAnUnnamedEmptyDrawing) {
  const std::string bytes = CurrentHeader(750);
  const std::string path = folders.WriteFile("gesperrt.cad", bytes);
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
        gCurrentFileName = "Vorher.cad";
        OpenFileByExtension(path);
        EXPECT_EQ(Prompts(), (std::vector<std::string>{kCannotLoad}));
        EXPECT_EQ(gCurrentFileName, "KeinName");
        EXPECT_EQ(HasRealFileName(), 0);
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
      }))
    return;
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

}  // namespace

namespace {

constexpr const char* kLoadedInPart =
    "Datei wurde nicht vollständig geladen!\nDie Zeichnung erhält keinen Namen, damit die Datei beim Speichern "
    "nicht überschrieben wird.";

// A drawing the stores cannot hold whole: what was read may be looked at,
// but it is not the file, so it gets no name a save could write over.
class PartlyLoadedDrawingTest : public FileCommandsTest {
 protected:
  static constexpr int32_t kLines = 2000;  // eight element blocks

  // Saves a drawing of kLines lines (line i starts at x = i) as name and
  // empties the stores as the main window's new drawing does, so that the
  // reader opens fresh ones; returns the file's bytes.
  std::string SaveLines(const std::string& name) {
    for (int32_t i = 1; i <= kLines; ++i) {
      ElementRecord r{};
      r.type = kElLine;
      r.layer = 1;
      r.x1 = i;
      r.y2 = -i;
      AppendElement(r);
    }
    SaveCadDrawingFile(Path(name), 0);
    CloseAllStores();
    return ReadWholeFile(Path(name));
  }

  // Opens path over a named drawing and checks that the part that fitted is
  // there without a name, and that saving it asks for a name and leaves the
  // file as it was.
  void ExpectLoadedInPart(const std::string& path, const std::string& bytes) {
    gCurrentFileName = "Vorher.cad";
    gDrawingModified = 0;
    ui.boxes.clear();
    ui.fileDialogs.clear();
    OpenFileByExtension(path);
    // One cause, one box: the full store and what became of the drawing.
    EXPECT_EQ(Prompts(), std::vector<std::string>{std::string("Zeichnungsteilspeicher voll !!") + "\n\n" + kLoadedInPart});
    EXPECT_EQ(gDrawingLoadedInPart, -1);
    EXPECT_EQ(gCurrentFileName, "KeinName");
    EXPECT_EQ(HasRealFileName(), 0);
    EXPECT_EQ(gDrawingModified, 0);
    // The records that fitted are there as the file holds them.
    EXPECT_GT(gElementCount, 2);
    EXPECT_LT(gElementCount, kLines + 1);
    EXPECT_EQ(Element(gElementCount - 1).x1, gElementCount - 1);

    // After an edit, the save question's Ja asks for a name; cancelled, the
    // file is untouched.
    gDrawingModified = -1;
    ui.boxes.clear();
    ui.ScriptAnswers({kAnswerYes});
    ui.ScriptFiles({""});
    int16_t go = 99;
    QuerySaveChanges(go);
    EXPECT_EQ(go, 0);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    EXPECT_EQ(ui.fileDialogs[0].fileName, "KeinName.cad");
    EXPECT_EQ(ReadWholeFile(path), bytes);
  }
};

TEST_F(PartlyLoadedDrawingTest, AStoreThatCannotGrowLeavesWhatFittedWithoutAName) {
  const std::string bytes = SaveLines("gross.cad");
  // The temporary folder's drive takes no further block: the element store
  // keeps its first one.
  SetFreeClusters(0);
  ExpectLoadedInPart(Path("gross.cad"), bytes);
  EXPECT_EQ(gElementCount, gElementStore.blockLength);

  // With room again the same file loads whole and keeps its name.
  SetFreeClusters(1 << 20);
  CloseAllStores();
  gDrawingModified = 0;
  ui.boxes.clear();
  OpenFileByExtension(Path("gross.cad"));
  EXPECT_EQ(Prompts(), std::vector<std::string>{});
  EXPECT_EQ(gDrawingLoadedInPart, 0);
  EXPECT_EQ(gCurrentFileName, "gross.cad");
  EXPECT_EQ(gElementCount, kLines + 1);
}

// The same on a real file system that fills up: the temporary folder on a
// tmpfs with room for the stores' first blocks and one more element block.
TEST_F(PartlyLoadedDrawingTest, ANearlyFullTemporaryFolderLeavesWhatFittedWithoutAName) {
  const std::string bytes = SaveLines("gross.cad");
  const int64_t elementBlock = static_cast<int64_t>(gElementStore.blockLength) * ElementRecord::kSize;
  if (!RunWithSmallTmpfs(folders.temp(), 3 * elementBlock, [&] { ExpectLoadedInPart(Path("gross.cad"), bytes); }))
    return;
  EXPECT_EQ(ReadWholeFile(Path("gross.cad")), bytes);
}

// A CNC program that could not be read whole is never the current file: the
// editor holds none of it (or, beyond the size limit, only its first part),
// the window has no name, and a save asks for one.
class CncProgramOpenTest : public FileCommandsTest {
 protected:
  CncProgramOpenTest() {
    // The main window's CNC-editor mode empties the editor.
    commands.enterCncMode = [this] {
      hooks.mainWindowMode = 2;
      hooks.SetCncEditorText("");
    };
  }

  enum class Entry { Dialog, ByExtension, Recent };
  struct Case {
    const char* what;
    std::string bytes;
    bool read;            // the program comes into the editor
    std::string message;  // the one box when it does not
    std::string body;     // what a save under its name must keep, at its end
  };

  void Open(Entry how, const std::string& path) {
    switch (how) {
      case Entry::Dialog: {
        ui.ScriptFiles({path});
        std::string chosen;
        int16_t result = 0;
        ShowFileDialogAndDispatch(kFileKindCnc, 0, chosen, result);
        break;
      }
      case Entry::ByExtension: OpenFileByExtension(path); break;
      case Entry::Recent: OpenRecentFile(path, kFileKindCnc); break;
    }
  }

  // A.znc is open and named; then B.znc (path) is opened the way how says.
  void ExpectOpen(const Case& c, Entry how, const std::string& path) {
    SCOPED_TRACE(std::string(c.what) + ", entry " + std::to_string(static_cast<int>(how)));
    const std::string a = folders.WriteFile("A.znc", "12.03.2024\r\nHans\r\nN10 G00 X0\r\nN20 M30\r\n");
    gDrawingModified = 0;
    Open(Entry::ByExtension, a);
    ASSERT_EQ(gCurrentFileName, "A.znc");
    ui.boxes.clear();
    ui.fileDialogs.clear();
    Open(how, path);
    if (c.read) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(gCurrentFileName, "B.znc");
      EXPECT_EQ(HasRealFileName(), -1);
      // "Speichern" under the name writes every byte of the program back.
      SaveCncProgramText(AddTrailingBackslash(gCncFolder) + gCurrentFileName);
      const std::string saved = ReadWholeFile(path);
      ASSERT_GE(saved.size(), c.body.size());
      EXPECT_EQ(saved.substr(saved.size() - c.body.size()), c.body);
      return;
    }
    EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
    EXPECT_EQ(gCurrentFileName, "KeinName");
    EXPECT_EQ(HasRealFileName(), 0);
    EXPECT_EQ(hooks.CncEditorText(), "");
    EXPECT_EQ(gRecentFiles[0], a) << "a file that was not read is no recent file";
    // Something typed in, then the save question: Ja asks for a name.
    hooks.SetCncEditorText("N10 G01 X5\r\n");
    gDrawingModified = -1;
    ui.fileDialogs.clear();
    ui.ScriptAnswers({kAnswerYes});
    ui.ScriptFiles({""});
    int16_t go = 99;
    QuerySaveChanges(go);
    EXPECT_EQ(go, 0);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(ui.fileDialogs[0].save);
    EXPECT_EQ(ui.fileDialogs[0].fileName, "KeinName.znc");
  }
};

std::string AllBytes() {
  std::string s;
  for (int round = 0; round < 2; ++round)
    for (int b = 0; b < 256; ++b) s += static_cast<char>(round == 0 ? b : 255 - b);
  return s;
}

TEST_F(CncProgramOpenTest, TruncatedAndGarbageProgramsAreReadWholeAndSavedBackWhole) {
  const std::string cut = "12.03.2024\r\nHans\r\nN10 G01 X10\r\nN20 G01 Y2";
  const Case cases[] = {
      {"cut off inside a line", cut, true, "", "N10 G01 X10\r\nN20 G01 Y2"},
      {"bytes of every value", AllBytes(), true, "", AllBytes()},
  };
  for (const Case& c : cases)
    for (Entry how : {Entry::Dialog, Entry::ByExtension, Entry::Recent})
      ExpectOpen(c, how, folders.WriteFile("B.znc", c.bytes));
}

TEST_F(CncProgramOpenTest, AProgramGoneSinceItWasChosenIsNotTheCurrentFile) {
  const Case c{"gone", "", false, "Datei nicht gefunden", ""};
  ExpectOpen(c, Entry::Dialog, Path("B.znc"));
}

TEST_F(CncProgramOpenTest, AnUnreadableProgramIsNotTheCurrentFileAndStaysAsItWas) {
  const std::string bytes = "12.03.2024\r\nHans\r\nN10 G00 X0\r\nN20 G01 X10\r\nN30 M30\r\n";
  const std::string path = folders.WriteFile("B.znc", bytes);
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(chmod(path.c_str(), 0), 0);
        const Case c{"unreadable", bytes, false, "Zugriff verweigert", ""};
        for (Entry how : {Entry::Dialog, Entry::ByExtension, Entry::Recent}) ExpectOpen(c, how, path);
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
      }))
    return;
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

}  // namespace
