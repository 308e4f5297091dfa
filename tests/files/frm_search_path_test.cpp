// The search-path window: browsing a row and saving every folder.
#include "files/ui/frm_search_path2.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/path_helpers.h"
#include "core/state.h"
#include "startup/state.h"
#include "support/control_overlaps.h"
#include "support/menu_road.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace {

class FrmSearchPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStartupState();
    InitSettingsFilePaths();
    gDefaultPathCad = "/alt/cad";
    gDrawingFolder = "/alt/cad/";
    gMillingToolFolder = "/alt/tools/Milling/";
  }
  void TearDown() override { ResetStartupState(); }
  TestFolders folders;
  RecordingUi ui;
};

TEST_F(FrmSearchPathTest, BrowseThenSaveSetsDefaultAndCurrentFolders) {
  frmSearchPath2 window;
  window.show();
  // Each row's folder beside its button, every control clear of the others.
  const std::vector<std::string> problems = ControlOverlapProblems(window);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  EXPECT_EQ(window.windowTitle(), "Ordner wählen");
  EXPECT_EQ(window.Frame1[11]->title(), "CAD-/CAM-Vorlagen");
  EXPECT_EQ(window.Label1[0]->text(), "/alt/cad");
  std::vector<QString> prompts;
  std::vector<std::string> answers = {"", "/neu/cad"};
  window.browseFolder = [&](const QString& prompt, const QString&) {
    prompts.push_back(prompt);
    std::string a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  window.Command1[0]->click();  // nothing chosen: the row stays
  EXPECT_EQ(window.Label1[0]->text(), "/alt/cad");
  window.Command1[0]->click();
  ASSERT_EQ(prompts.size(), 2u) << "each \"Ändern\" button asks for a folder";
  EXPECT_EQ(prompts[0], "CAD-/CAM-Zeichnungen :\n/alt/cad");
  window.Command2[0]->click();
  EXPECT_FALSE(window.isVisible()) << "Speichern closes the window";
  EXPECT_EQ(gDefaultPathCad, "/neu/cad");
  EXPECT_EQ(gDrawingFolder, "/neu/cad");
  EXPECT_EQ(gMillingToolFolder, "/alt/tools/Milling/");  // until the next start
  EXPECT_NE(ReadWholeFile(gCommonIniPath).find("/neu/cad"), std::string::npos);
}

TEST_F(FrmSearchPathTest, CancelChangesNothing) {
  frmSearchPath2 window;
  window.browseFolder = [](const QString&, const QString&) { return std::string("/neu"); };
  window.Command1[0]->click();
  window.Command2[1]->click();
  EXPECT_EQ(gDefaultPathCad, "/alt/cad");
  EXPECT_EQ(gDrawingFolder, "/alt/cad/");
}

// The program's own folder dialog, cancelled: the row keeps its folder, even
// though a folder dialog always has a current folder to offer.
TEST_F(FrmSearchPathTest, ACancelledFolderDialogKeepsTheRow) {
  frmSearchPath2 window;
  window.show();
  bool asked = false;
  {
    WhenModal dialog([&](QWidget* w) { asked = qobject_cast<QFileDialog*>(w) != nullptr; });
    window.Command1[0]->click();
    ASSERT_TRUE(dialog.Ran());
  }
  EXPECT_TRUE(asked) << "no folder dialog";
  EXPECT_EQ(window.Label1[0]->text(), "/alt/cad");
  window.Command2[1]->click();
}

}  // namespace
