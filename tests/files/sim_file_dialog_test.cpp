// The simulation's output-file dialog: proposal per file kind, the operator
// window, cancelling, and the folder kept for the kind.
#include "files/sim_file_dialog.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "files_fixture.h"
#include "startup/settings/settings_hooks.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

// The three things the dialog asks of the main window.
class RecordingStartupHooks final : public SettingsHooks {
 public:
  // The port holds a plain pointer to this object, so the destructor has to put the default hooks
  // back. Otherwise later tests would call into a destroyed object.
  RecordingStartupHooks() { SettingsHooksPort().Install(this); }
  ~RecordingStartupHooks() override { SettingsHooksPort().Install(&DefaultTestPorts().settings); }
  int16_t HelpPageFormatEnabled() override { return helpPageFormat; }
  std::string CurrentFileName() override { return currentFileName; }
  bool ShowOperatorDialog() override {
    // The call is recorded before the answer is given, so a test can tell that the window was
    // shown even when the operator declines.
    calls.push_back("ShowOperatorDialog");
    return operatorConfirms;
  }
  int16_t helpPageFormat = 0;
  std::string currentFileName = "KeinName.cad";
  bool operatorConfirms = true;
  std::vector<std::string> calls;
};

class SimFileDialogTest : public FilesTest {
 protected:
  // As a member of the fixture it is installed before a test body runs and taken out again after
  // it.
  RecordingStartupHooks startup;
};

struct Result {
  std::string path;
  int16_t cancelled;
};

Result Ask(int16_t kind, int16_t save = -1, const std::string& prepared = "vorbereitet.znc") {
  // The 7 is neither of the two answers, 0 for chosen and -1 for cancelled, so a dialog that
  // leaves the flag unset is noticed. The prepared path shows in the same way whether the path was
  // overwritten.
  Result r{prepared, 7};
  ShowFileDialogForPath(kind, save, r.path, r.cancelled);
  return r;
}

// The scripted answer lies in a different folder from the one proposed. This shows that the kept
// folder comes from the chosen file, with its closing slash. The proposed name swaps the .cad of
// the drawing for .znc.
TEST_F(SimFileDialogTest, DinProgramIsProposedInItsFolderAndTheFolderIsKept) {
  startup.currentFileName = "Teil.cad";
  gCncFolder = "/daten/din/";
  ui.ScriptFiles({"/daten/din/neu/Teil.znc"});
  const Result r = Ask(kFileKindCnc);
  EXPECT_EQ(r.cancelled, 0);
  EXPECT_EQ(r.path, "/daten/din/neu/Teil.znc");
  EXPECT_EQ(gCncFolder, "/daten/din/neu/");
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  const FileDialogRequest& q = ui.fileDialogs[0];
  EXPECT_EQ(q.title, "CNC-Programm Speichern");
  EXPECT_EQ(q.initialFolder, "/daten/din/");
  EXPECT_EQ(q.fileName, "Teil.znc");
  EXPECT_EQ(q.defaultExtension, "znc");
  EXPECT_EQ(q.filter, "NC-Programme (*.znc)|*.znc");
  EXPECT_EQ(q.filterIndex, 1);
  EXPECT_TRUE(q.save);
  EXPECT_EQ(startup.calls, std::vector<std::string>{"ShowOperatorDialog"});
}

TEST_F(SimFileDialogTest, CancellingEitherDialogLeavesPathAndFolder) {
  gCncFolder = "/daten/din/";
  startup.operatorConfirms = false;
  Result r = Ask(kFileKindCnc);
  EXPECT_EQ(r.cancelled, -1);
  EXPECT_EQ(r.path, "vorbereitet.znc");
  EXPECT_TRUE(ui.fileDialogs.empty());  // the save dialog is not shown

  startup.operatorConfirms = true;
  // An empty file name stands for a cancelled file dialog. The operator has confirmed this time,
  // so the one recorded request belongs to this second call.
  ui.ScriptFiles({""});
  r = Ask(kFileKindCnc);
  EXPECT_EQ(r.cancelled, -1);
  EXPECT_EQ(r.path, "vorbereitet.znc");
  EXPECT_EQ(gCncFolder, "/daten/din/");
  EXPECT_EQ(ui.fileDialogs.size(), 1u);
}

TEST_F(SimFileDialogTest, EachKindHasItsFolderNameTitleAndFilter) {
  struct Case {
    int16_t kind;
    int16_t machineType;
    int16_t helpPages;
    const char* title;
    const char* proposed;
    const char* filter;
    const char* opensIn;
    bool operatorDialog;
    std::string* keptIn;
  };
  // Rows 6 and 7 differ only in the help page setting: with -1 the dialog opens in the help
  // folder, with 0 in the drawing folder. Both store the chosen folder as the drawing folder. Kind
  // 1000 opens in the help folder too but stores no folder. Kind 0 gives the same result as kind
  // 7.
  const Case kCases[] = {
      {3, 9, 0, "HPGL-Datei Speichern", "KeinName.plt", "HPGL-Dateien (*.plt)|*.plt", "/hpgl/", false, &gHpglFolder},
      {4, 9, 0, "ZARN-Liste Speichern", "KeinName.cnc", "ZARN-Listen (*.cnc)|*.cnc", "/list/", true, &gListFolder},
      {5, 9, 0, "Symbol Speichern", "", "Symbole (*.sym)|*.sym", "/sym/", false, &gSymbolFolder},
      {7, 9, 0, "CAD-/CAM-Zeichnung Speichern", "KeinName.cad", "CAD-/CAM-Zeichnungen (*.cad)|*.cad", "/cad/", true, &gDrawingFolder},
      {0, 9, 0, "CAD-/CAM-Zeichnung Speichern", "KeinName.cad", "CAD-/CAM-Zeichnungen (*.cad)|*.cad", "/cad/", true, &gDrawingFolder},
      {12, 7, 0, "Hilfeseite Speichern", "KeinName.cad", "CAD-/CAM-Zeichnungen (*.cad)|*.cad", "/cad/", true, &gDrawingFolder},
      {12, 7, -1, "Hilfeseite Speichern", "KeinName.cad", "CAD-/CAM-Zeichnungen (*.cad)|*.cad", "/hilfe/", true, &gDrawingFolder},
      {1000, 7, -1, "Hilfeseite Speichern", "KeinName.cad", "CAD-/CAM-Zeichnungen (*.cad)|*.cad", "/hilfe/", true, nullptr},
  };
  // With no extension to swap, the proposal has to add one: "KeinName" becomes "KeinName.plt".
  // Symbols are proposed without any name.
  startup.currentFileName = "KeinName";  // no extension
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", machine type " << c.machineType);
    // Each folder gets its own value again in every round, since the round before has overwritten
    // one, and a mix-up between two of them shows.
    gCncFolder = "/cnc/";
    gHpglFolder = "/hpgl/";
    gListFolder = "/list/";
    gSymbolFolder = "/sym/";
    gDrawingFolder = "/cad/";
    gHelpFolder = "/hilfe/";
    gMachineType = c.machineType;
    startup.helpPageFormat = c.helpPages;
    startup.calls.clear();
    ui.fileDialogs.clear();
    ui.ScriptFiles({"/neu/ort/datei.x"});
    const Result r = Ask(c.kind);
    EXPECT_EQ(r.cancelled, 0);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, c.title);
    EXPECT_EQ(ui.fileDialogs[0].fileName, c.proposed);
    EXPECT_EQ(ui.fileDialogs[0].filter, c.filter);
    EXPECT_EQ(ui.fileDialogs[0].initialFolder, c.opensIn);
    EXPECT_EQ(startup.calls.size(), c.operatorDialog ? 1u : 0u);
    // A null keptIn means that no folder is kept, so the drawing folder must still have its
    // starting value.
    if (c.keptIn) EXPECT_EQ(*c.keptIn, "/neu/ort/");
    else EXPECT_EQ(gDrawingFolder, "/cad/");
    EXPECT_EQ(gHelpFolder, "/hilfe/");
  }
}

TEST_F(SimFileDialogTest, RequestsWithoutSaveSettingsShowNothingAndCountAsCancelled) {
  // Kind 1 is asked for without save, the others with it. The flag changes from 7 to -1, so the
  // request itself reports the cancel although no window appeared.
  for (const auto& [kind, save] : {std::pair<int16_t, int16_t>{1, 0}, {2, -1}, {6, -1}, {8, -1}, {9, -1}}) {
    const Result r = Ask(kind, save);
    EXPECT_EQ(r.cancelled, -1) << kind;
    EXPECT_EQ(r.path, "vorbereitet.znc");
  }
  EXPECT_TRUE(ui.fileDialogs.empty());
  EXPECT_TRUE(startup.calls.empty());
}

TEST_F(SimFileDialogTest, ChosenFileWithoutFolderKeepsAnEmptyFolder) {
  gHpglFolder = "/hpgl/";
  ui.ScriptFiles({"plan.plt"});
  const Result r = Ask(kFileKindHpgl);
  EXPECT_EQ(r.path, "plan.plt");
  // The folder part of "plan.plt" is empty and is stored as such, so the earlier "/hpgl/" is lost.
  EXPECT_EQ(gHpglFolder, "");
}

}  // namespace
