// The tool magazine window and its working copies: rows, selection, loading
// and removing tools, and handing one tab over with or without its file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <filesystem>

#include "core/services/ui_services.h"
#include "files/legacy/state.h"
#include "platform/codepage.h"
#include "tools/ui/frm_tool_magazine.h"
#include "tools_fixture.h"

namespace {

// Counts the paints a widget gets: what the screen shows of it is renewed.
class MagazinePaintCounter : public QObject {
 public:
  int paints = 0;
  // Returning false lets the event go on to the widget; true would swallow the paint and leave the
  // box undrawn.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class ToolMagazineTest : public ToolsTest {
 protected:
  // The blanks around the first name and the pair Length=50, GripLength=20 matter to the load
  // tests: the name must come out trimmed and the clamp length as 50 - 20 = 30.
  ToolMagazineTest() {
    // Tool files are ANSI text.
    f6 = folders.WriteFile("Tools/Milling/F6.tol",
                           Utf8ToAnsi("[Tool]\r\nName= Fräser 6 \r\nDiameter=6\r\nLength=50\r\nGripLength=20\r\n"));
    insert = folders.WriteFile("Tools/Turning/D1.tol",
                               Utf8ToAnsi("[Tool]\r\nName=Drehmeißel\r\nAngleL1=90\r\nHeight=2\r\n"));
  }
  // Places count from 1, list rows from 0. topLevelItem returns null for a place outside the list,
  // so check the row count before asking for a doubtful one.
  static QString Row(const frmToolMagazine& w, int tab, int place, int column) {
    return w.ListView1[static_cast<size_t>(tab)]->topLevelItem(place - 1)->text(column);
  }
  // The preview box shows something besides its background.
  static bool PreviewDrawn(const frmToolMagazine& w, int tab) {
    // grab renders the box on its own, so this proves what would be drawn and not that the screen
    // was repainted; MagazinePaintCounter covers that. Only pure red counts, the colour of the
    // tool's profile.
    const QImage image = w.picTool[static_cast<size_t>(tab)]->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == Qt::red) return true;
    return false;
  }
  std::string f6, insert;
};

TEST_F(ToolMagazineTest, EmptyMagazinesShowTwentyUnusedRowsAndNoButtons) {
  frmToolMagazine w(nullptr);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Werkzeug-Magazine");
  for (int tab = 0; tab < 2; ++tab) {
    // ASSERT, because Row would follow a null item if places were missing.
    ASSERT_EQ(w.ListView1[static_cast<size_t>(tab)]->topLevelItemCount(), 20);
    EXPECT_EQ(w.ListView1[static_cast<size_t>(tab)]->headerItem()->text(0), "Nr");
    EXPECT_EQ(Row(w, tab, 1, 0), "T1");
    EXPECT_EQ(Row(w, tab, 20, 0), "T20");
    EXPECT_EQ(Row(w, tab, 7, 1), "unbenutzt");
    EXPECT_FALSE(w.cmdLoadTool[static_cast<size_t>(tab)]->isEnabled());
    EXPECT_FALSE(w.cmdRemoveTool[static_cast<size_t>(tab)]->isEnabled());
  }
  EXPECT_TRUE(w.Frame1[0]->isVisible());
  EXPECT_FALSE(w.Frame1[1]->isVisible());
  EXPECT_FALSE(PreviewDrawn(w, 0));
}

TEST_F(ToolMagazineTest, SelectingAPlaceEnablesLoadingAndShowsItsTool) {
  // The global tools are filled before the window is made, since it shows its own copies of them.
  gMillingTools[2].name = "  Schaft  ";
  gMillingTools[2].diameter = 4;
  gMillingTools[2].shankDiameter = 4;
  gMillingTools[2].length = 40;
  gMillingTools[2].cuttingLength = 10;
  gMillingTools[2].freeLength = 12;
  frmToolMagazine w(nullptr);
  w.show();
  EXPECT_EQ(Row(w, 0, 2, 1), "Schaft");
  // The handler is called directly with tab and place. An empty place can be loaded but has
  // nothing to remove.
  w.ListView1_ItemClick(0, 5);
  EXPECT_TRUE(w.cmdLoadTool[0]->isEnabled());
  EXPECT_FALSE(w.cmdRemoveTool[0]->isEnabled());
  EXPECT_FALSE(PreviewDrawn(w, 0));
  MagazinePaintCounter painted;
  w.picTool[0]->installEventFilter(&painted);
  // Paints still pending from show and the first click are let through before the count goes back
  // to 0, so only the second click is measured.
  QApplication::processEvents();
  painted.paints = 0;
  w.ListView1_ItemClick(0, 2);
  QApplication::processEvents();
  EXPECT_GT(painted.paints, 0) << "the new preview reaches the screen";
  w.picTool[0]->removeEventFilter(&painted);
  EXPECT_TRUE(w.cmdRemoveTool[0]->isEnabled());
  EXPECT_TRUE(PreviewDrawn(w, 0));
  // The other tab and back: the same preview.
  const QImage shown = w.picTool[0]->grab().toImage();
  w.TabStrip1->setCurrentIndex(1);
  EXPECT_FALSE(w.Frame1[0]->isVisible());
  // Each tab keeps its own selection: place 2 of the milling tab does not enable loading here.
  EXPECT_FALSE(w.cmdLoadTool[1]->isEnabled());
  w.TabStrip1->setCurrentIndex(0);
  EXPECT_EQ(w.picTool[0]->grab().toImage(), shown);
}

TEST_F(ToolMagazineTest, SavingTakesOverTheShownTabAndWritesOnlyItsDefaultFile) {
  const std::string turningFile = TurningFolder() + "/Default.mgz";
  // An existing turning file is the witness that saving from the milling tab leaves it byte for
  // byte alone.
  folders.WriteFile("Tools/Turning/Default.mgz", "[KindOfTool]\r\nToolType=Turning\r\n");
  const std::string turningBefore = ReadWholeFile(turningFile);
  gTurningTools[1].name = "alt";
  frmToolMagazine w(nullptr);
  w.show();
  w.ListView1_ItemClick(0, 3);
  // Answers are queued before the click, as the file dialog takes them while the click is still
  // running.
  ui.ScriptFiles({f6});
  w.cmdLoadTool[0]->click();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_FALSE(ui.fileDialogs[0].save);
  EXPECT_EQ(ui.fileDialogs[0].title, "Werkzeug-Datei Laden");
  EXPECT_EQ(Row(w, 0, 3, 1), "Fräser 6");
  EXPECT_TRUE(w.cmdRemoveTool[0]->isEnabled());
  EXPECT_TRUE(PreviewDrawn(w, 0));
  EXPECT_EQ(gMillingTools[3].name, "");  // not yet taken over
  // Button 0 saves, 1 is OK, 2 is Cancel. Saving copies the shown tab's tools into the globals,
  // writes Default.mgz and closes the window.
  w.Command1[0]->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gMillingTools[3].name, "Fräser 6");
  EXPECT_EQ(gMillingTools[3].diameter, 6);
  EXPECT_EQ(gMillingTools[3].clampLength, 30);
  EXPECT_EQ(gMillingTools[3].file, f6);
  EXPECT_EQ(gTurningTools[1].name, "alt");
  const std::string text = FileText(MillingFolder() + "/Default.mgz");
  EXPECT_NE(text.find("[KindOfTool]\r\nToolType=Milling\r\n"), std::string::npos);
  // The key is the place, and the path is kept relative to the Tools folder with backslashes,
  // while the record in memory holds the full path. Empty places are written too, with nothing
  // after the equals sign.
  EXPECT_NE(text.find("3=\\Milling\\F6.tol\r\n"), std::string::npos);
  EXPECT_NE(text.find("20=\r\n"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(turningFile), turningBefore);
}

TEST_F(ToolMagazineTest, OkTakesOverOnlyTheShownTabAndCancelNothing) {
  struct Case {
    int button;
    bool millingTaken, turningTaken;
  };
  // Both tabs changed, the turning tab shown.
  const Case cases[] = {{1, false, true}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Without this the turning tool taken over by OK in the first pass would still sit in place 4
    // and fail the Cancel pass.
    gMillingTools = {};
    gTurningTools = {};
    frmToolMagazine w(nullptr);
    w.show();
    w.ListView1_ItemClick(0, 1);
    // Used in order: the first file goes to the milling click, the second to the turning click.
    ui.ScriptFiles({f6, insert});
    w.cmdLoadTool[0]->click();
    w.TabStrip1->setCurrentIndex(1);
    w.ListView1_ItemClick(1, 4);
    w.cmdLoadTool[1]->click();
    EXPECT_EQ(Row(w, 1, 4, 1), "Drehmeißel");
    w.Command1[static_cast<size_t>(c.button)]->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(gMillingTools[1].name.empty(), !c.millingTaken);
    EXPECT_EQ(gTurningTools[4].name.empty(), !c.turningTaken);
    // OK and Cancel write no magazine file; that is left to the save button.
    EXPECT_FALSE(std::filesystem::exists(MillingFolder() + "/Default.mgz"));
    EXPECT_FALSE(std::filesystem::exists(TurningFolder() + "/Default.mgz"));
  }
}

TEST_F(ToolMagazineTest, RemovingAsksAndOnYesEmptiesThePlace) {
  gMillingTools[6].name = "F";
  gMillingTools[6].diameter = 2;
  gMillingTools[6].length = 30;
  gMillingTools[6].shankDiameter = 3;
  gMillingTools[6].file = "/x/F.tol";
  frmToolMagazine w(nullptr);
  w.show();
  w.ListView1_ItemClick(0, 6);
  ui.ScriptAnswers({kAnswerNo});
  w.cmdRemoveTool[0]->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Sind Sie sicher, dass Sie dieses Werkzeug entfernen wollen ?");
  EXPECT_EQ(ui.boxes[0].flags, 36);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Warnung");
  EXPECT_EQ(Row(w, 0, 6, 1), "F");
  EXPECT_TRUE(w.cmdRemoveTool[0]->isEnabled());
  ui.ScriptAnswers({kAnswerYes});
  w.cmdRemoveTool[0]->click();
  EXPECT_EQ(Row(w, 0, 6, 1), "unbenutzt");
  EXPECT_FALSE(w.cmdRemoveTool[0]->isEnabled());
  EXPECT_FALSE(PreviewDrawn(w, 0));
  // The whole record goes back to its default, file path included, but in the window's copies
  // only.
  EXPECT_EQ(w.Copies().milling[6], MillingToolRecord{});
  EXPECT_EQ(gMillingTools[6].name, "F");  // until the magazine is taken over
}

// The file's kind is not checked: a turning tool file in a milling place
// gives the place its name and path and leaves its milling numbers.
TEST_F(ToolMagazineTest, AFileOfTheOtherKindGivesNameAndPathAndKeepsTheNumbers) {
  gMillingTools[2].name = "F";
  gMillingTools[2].diameter = 2;
  gMillingTools[2].length = 30;
  frmToolMagazine w(nullptr);
  w.show();
  w.ListView1_ItemClick(0, 2);
  ui.ScriptFiles({insert});
  w.cmdLoadTool[0]->click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(Row(w, 0, 2, 1), "Drehmeißel");
  EXPECT_EQ(w.Copies().milling[2].name, "Drehmeißel");
  EXPECT_EQ(w.Copies().milling[2].file, insert);
  // D1.tol has no Diameter or Length key, and a missing key keeps what the place had.
  EXPECT_EQ(w.Copies().milling[2].diameter, 2);
  EXPECT_EQ(w.Copies().milling[2].length, 30);
  // A milling file into an empty turning place: its name and path only.
  w.TabStrip1->setCurrentIndex(1);
  w.ListView1_ItemClick(1, 1);
  ui.ScriptFiles({f6});
  w.cmdLoadTool[1]->click();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(Row(w, 1, 1, 1), "Fräser 6");
  EXPECT_EQ(w.Copies().turning[1].file, f6);
  // With name and path cleared, the rest must equal a fresh record: Diameter=6 and Length=50 of
  // the file left no trace.
  TurningToolRecord numbers = w.Copies().turning[1];
  numbers.name.clear();
  numbers.file.clear();
  EXPECT_EQ(numbers, TurningToolRecord{});
  EXPECT_TRUE(w.cmdRemoveTool[1]->isEnabled());
}

// A chosen file that cannot be read says so, and the place keeps its tool
// (it does not get the path without the tool).
TEST_F(ToolMagazineTest, AFileThatCannotBeReadIsRefusedAndThePlaceKept) {
  gMillingTools[3].name = "F";
  frmToolMagazine w(nullptr);
  w.show();
  w.ListView1_ItemClick(0, 3);
  // A directory with a tool file's name can be chosen but not read, which needs no change of
  // access rights.
  const std::string folder = MillingFolder() + "/Ordner.tol";
  std::filesystem::create_directory(folder);
  ui.ScriptFiles({folder});
  w.cmdLoadTool[0]->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt.rfind("Die Datei konnte nicht gelesen werden.\n\nDatei : " + folder, 0), 0u)
      << ui.boxes[0].prompt;
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(Row(w, 0, 3, 1), "F");
  EXPECT_EQ(w.Copies().milling[3].file, "");
}

TEST_F(ToolMagazineTest, AMagazineFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
  // Without its folder the magazine file cannot be created. The window stays open, so the user's
  // working copies are not lost.
  std::filesystem::remove_all(MillingFolder());
  frmToolMagazine w(nullptr);
  w.show();
  w.Command1[0]->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].prompt.find(MillingFolder() + "/Default.mgz"), std::string::npos);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
