// The tool geometry editor's window: what it shows, its preview, loading and
// saving through the file dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>

#include "core/services/ui_services.h"
#include "tools/ui/frm_tool_desc.h"
#include "tools_fixture.h"

namespace {

// Fixture that gives each test its own window. The ToolsTest base is built before w and destroyed
// after it, so whatever the base sets up is in place for the window's whole life. The window has
// to be shown here because isVisible() on a child stays false while its top-level window is
// hidden, and many checks below read it.
class FrmToolDescTest : public ToolsTest {
 protected:
  FrmToolDescTest() {
    w.resize(900, 600);
    w.show();
  }
  // The preview image holds pixels of that colour.
  static bool HasColour(ToolProfileBox* box, QColor colour) {
    // Renders the widget as it would paint now and looks for an exact match, so a pixel blended
    // with its neighbours does not count. One matching pixel is enough.
    const QImage image = box->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) return true;
    return false;
  }
  frmToolDesc w{nullptr};
};

TEST_F(FrmToolDescTest, OpensOnTheDefaultMillingToolWithItsPreviewDrawn) {
  EXPECT_EQ(w.windowTitle(), "Werkzeug-Geometrie");
  EXPECT_EQ(w.ShownKind(), ToolDescKind::Milling);
  // Kind, frame and preview go together: Frame1 holds milling at 0, turning insert at 1 and drill
  // at 2, while picTool has one preview per tab, so insert and drill share picTool[1]. The drill
  // check box belongs to the second tab and is hidden on the first.
  EXPECT_FALSE(w.chkDrillTool->isVisible());
  EXPECT_TRUE(w.Frame1[0]->isVisible());
  EXPECT_FALSE(w.Frame1[1]->isVisible());
  EXPECT_TRUE(w.picTool[0]->isVisible());
  EXPECT_FALSE(w.picTool[1]->isVisible());
  EXPECT_EQ(w.sidbDiameter->text(), "0.80");
  EXPECT_EQ(w.sidbLength->text(), "40.00");
  EXPECT_EQ(w.sidbGripLength->text(), "26.50");
  // The turning and drill frames are hidden at this point, yet their fields must already hold
  // their defaults.
  EXPECT_EQ(w.sidbAngle1->text(), "90.00");
  EXPECT_EQ(w.sidbLength2->text(), "1.45");
  EXPECT_EQ(w.sidbDrillAngle->text(), "120.00");
  EXPECT_TRUE(HasColour(w.picTool[0], Qt::red));
}

TEST_F(FrmToolDescTest, TypingDoesNotRedrawUntilAskedTo) {
  const QImage before = w.picTool[0]->grab().toImage();
  w.sidbDiameter->setText("3");
  w.sidbShankDiameter->setText("3");
  // Lets events queued by the typing run first, so that a delayed redraw would also show up as a
  // difference in the next comparison.
  QApplication::processEvents();
  EXPECT_EQ(w.picTool[0]->grab().toImage(), before);
  w.cmdRedraw->click();
  EXPECT_NE(w.picTool[0]->grab().toImage(), before);
}

// The frame shown depends on the tab and the drill check box together. The tick has to survive a
// visit to the milling tab, where the box itself is hidden, so that coming back shows Frame1[2]
// and not Frame1[1].
TEST_F(FrmToolDescTest, TheDrillFrameComesBackAfterTheMillingTab) {
  w.TabStrip1->setCurrentIndex(1);
  EXPECT_TRUE(w.chkDrillTool->isVisible());
  EXPECT_TRUE(w.Frame1[1]->isVisible());
  EXPECT_TRUE(w.picTool[1]->isVisible());
  // Taken with the insert drawn, as the reference for the drill picture: both are painted into the
  // same widget, so a preview that was not redrawn would compare equal.
  const QImage turning = w.picTool[1]->grab().toImage();
  // click() toggles the box and emits its signals as a user's click would; the window reacts
  // without cmdRedraw being pressed.
  w.chkDrillTool->click();
  EXPECT_EQ(w.ShownKind(), ToolDescKind::Drill);
  EXPECT_NE(w.picTool[1]->grab().toImage(), turning) << "the preview shows the drill at once";
  EXPECT_FALSE(w.Frame1[1]->isVisible());
  EXPECT_TRUE(w.Frame1[2]->isVisible());
  EXPECT_TRUE(HasColour(w.picTool[1], Qt::red));
  w.TabStrip1->setCurrentIndex(0);
  EXPECT_FALSE(w.Frame1[2]->isVisible());
  w.TabStrip1->setCurrentIndex(1);
  EXPECT_TRUE(w.Frame1[2]->isVisible());
  EXPECT_EQ(w.ShownKind(), ToolDescKind::Drill);
}

TEST_F(FrmToolDescTest, ABlankNameIsRefusedBeforeAnyFileDialog) {
  // Three spaces are not an empty text, so the refusal depends on blanks not counting as a name.
  w.txtMillToolName->setText("   ");
  // Command1 holds load at 0, save at 1 and OK at 2.
  w.Command1[1]->click();
  // A fatal check, because the lines after it index boxes[0], which must not be touched when the
  // list is empty.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Es wurde kein Name für das Werkzeug eingegeben !");
  EXPECT_EQ(ui.boxes[0].flags, 48);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_TRUE(ui.fileDialogs.empty());
  EXPECT_TRUE(std::filesystem::is_empty(MillingFolder()));
}

TEST_F(FrmToolDescTest, SavesTheShownKindAndOkWritesNothingMore) {
  const std::string path = MillingFolder() + "/V90.tol";
  // Blanks are dropped at the ends and kept inside: " V 90 " is expected in the file as "V 90".
  w.txtMillToolName->setText(" V 90 ");
  // The milling angle is shown in full but stored as half: 90 in the field becomes Angle=45 in the
  // file. The turning angles further down are written as typed.
  w.sidbAngle->setText("90");
  ui.ScriptFiles({path});
  w.Command1[1]->click();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_TRUE(ui.fileDialogs[0].save);
  EXPECT_EQ(ui.fileDialogs[0].title, "Werkzeug-Datei Speichern");
  // rfind with position 0 is a starts-with test, so the dialog's folder may carry a trailing
  // separator or a deeper path.
  EXPECT_EQ(ui.fileDialogs[0].initialFolder.rfind(MillingFolder(), 0), 0u);
  const std::string text = FileText(path);
  EXPECT_NE(text.find("Name=V 90\r\n"), std::string::npos);
  EXPECT_NE(text.find("Angle=45\r\n"), std::string::npos);
  w.Command1[2]->click();
  EXPECT_FALSE(w.isVisible());
  // OK closes the window without saving again. Comparing the text catches a rewrite with other
  // content, and the count of files below catches a second file under another name.
  EXPECT_EQ(FileText(path), text);
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(MillingFolder())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(FrmToolDescTest, LoadingPicksTheTurningOrDrillFrameByTheFile) {
  // A drill reuses the keys of an insert: AngleL1=118 comes back as the drill angle 118.00 and
  // Height=5.5 as the drill diameter 5.50. The Drill key decides which of the two frames is filled
  // and shown.
  const std::string drill = folders.WriteFile(
      "Tools/Turning/B5.tol", "[Tool]\r\nName=Bohrer\r\nAngleL1=118\r\nLengthL1=30\r\nHeight=5.5\r\nDrill=1\r\n");
  const std::string insert =
      folders.WriteFile("Tools/Turning/D.tol", "[Tool]\r\nName=Schlicht\r\nAngleL1=80\r\nHeight=3\r\nDrill=0\r\n");
  w.TabStrip1->setCurrentIndex(1);
  // A marker in the insert's name box: loading the drill must leave it alone, since that file
  // fills the other frame.
  w.txtTurnToolName->setText("bleibt");
  // The two answers are used up in order, one for each click on load.
  ui.ScriptFiles({drill, insert});
  w.Command1[0]->click();
  EXPECT_TRUE(w.chkDrillTool->isChecked());
  EXPECT_TRUE(w.Frame1[2]->isVisible());
  EXPECT_EQ(w.txtTurnToolNameDrill->text(), "Bohrer");
  EXPECT_EQ(w.sidbDrillAngle->text(), "118.00");
  EXPECT_EQ(w.sidbDrillDiameter->text(), "5.50");
  EXPECT_EQ(w.txtTurnToolName->text(), "bleibt");
  w.Command1[0]->click();
  EXPECT_FALSE(w.chkDrillTool->isChecked());
  EXPECT_TRUE(w.Frame1[1]->isVisible());
  EXPECT_EQ(w.txtTurnToolName->text(), "Schlicht");
  EXPECT_EQ(w.sidbAngle1->text(), "80.00");
  // Keys the file lacks come from the working record: the drill read before.
  EXPECT_EQ(w.sidbLength1->text(), "30.00");
  // Loading the insert leaves the drill frame's name as it was, just as the drill left the
  // insert's.
  EXPECT_EQ(w.txtTurnToolNameDrill->text(), "Bohrer");
  ASSERT_EQ(ui.fileDialogs.size(), 2u);
  EXPECT_FALSE(ui.fileDialogs[1].save);
}

// A chosen file that cannot be read or holds no tool of the tab's kind is
// refused with a message and every field stays; a file cut off after its
// first numbers gives those.
TEST_F(FrmToolDescTest, FilesThatHoldNoToolOfTheTabAreRefusedAndTheFieldsStay) {
  // A directory with a tool file's extension: the path exists, so the failure comes from reading
  // it and gives a different message from a file with unusable content.
  const std::string folder = MillingFolder() + "/Ordner.tol";
  std::filesystem::create_directory(folder);
  struct Case {
    const char* what;
    std::string path;
    std::string prompt;  // the start of the one message; "" loaded
  };
  // The garbage text is built with an explicit length of 7 because it begins with a zero byte;
  // without the length the string would end there and be empty. The files are all written while
  // this array is initialised, before the first load.
  const Case cases[] = {
      {"a folder", folder, "Die Datei konnte nicht gelesen werden.\n\nDatei : " + folder},
      {"garbage", folders.WriteFile("Tools/Milling/Müll.tol", std::string("\x00\xFF\x1A\r\n=\x80", 7) + "zz"),
       "Die Datei " + MillingFolder() + "/Müll.tol beschreibt kein Werkzeug dieser Art."},
      {"cut off before any number", folders.WriteFile("Tools/Milling/Kurz.tol", "[Tool]\r\nName=F6\r\nDiam"),
       "Die Datei " + MillingFolder() + "/Kurz.tol beschreibt kein Werkzeug dieser Art."},
      {"a drill on the milling tab", folders.WriteFile("Tools/Milling/B.tol", "[Tool]\r\nName=B\r\nDrill=1\r\n"),
       "Die Datei " + MillingFolder() + "/B.tol beschreibt kein Werkzeug dieser Art."},
      {"cut off after its first number",
       folders.WriteFile("Tools/Milling/Halb.tol", "[Tool]\r\nName=F6\r\nDiameter=6\r\nLeng"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both markers are set again for each case, so a refused file is measured against known values
    // and not against what an earlier case left behind.
    w.txtMillToolName->setText("vorher");
    w.sidbDiameter->SetValue(2.5);
    // Messages pile up in ui.boxes, so the list is emptied to make the count of one below refer to
    // this case alone.
    ui.boxes.clear();
    ui.ScriptFiles({c.path});
    w.Command1[0]->click();
    if (c.prompt.empty()) {
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(w.txtMillToolName->text(), "F6");
      EXPECT_EQ(w.sidbDiameter->text(), "6.00");
      EXPECT_EQ(w.sidbLength->text(), "0.00") << "not in the file: the fresh working record's value";
      continue;
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    // Compares just the beginning, since the message may go on after the expected text; the full
    // prompt is printed on failure.
    EXPECT_EQ(ui.boxes[0].prompt.rfind(c.prompt, 0), 0u) << ui.boxes[0].prompt;
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_EQ(w.txtMillToolName->text(), "vorher");
    EXPECT_EQ(w.sidbDiameter->text(), "2.50");
  }
}

TEST_F(FrmToolDescTest, CancelledDialogsChangeNothing) {
  // A name is needed for the save further down: with a blank one the window would show its message
  // and the check for no boxes would fail.
  w.txtMillToolName->setText("F");
  ui.ScriptFiles({""});
  w.Command1[0]->click();
  EXPECT_EQ(w.sidbDiameter->text(), "0.80");
  ui.ScriptFiles({""});
  w.Command1[1]->click();
  EXPECT_TRUE(std::filesystem::is_empty(MillingFolder()));
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FrmToolDescTest, AFailedWriteShowsTheFileErrorAndTheWindowStays) {
  // The folder "fehlt" is not created here, so the file cannot be opened for writing although the
  // dialog returned a path.
  const std::string path = folders.root() + "/fehlt/F.tol";
  w.txtMillToolName->setText("F");
  ui.ScriptFiles({path});
  w.Command1[1]->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  // The message has to contain the full path; the rest of its wording is left open.
  EXPECT_NE(ui.boxes[0].prompt.find(path), std::string::npos);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

namespace {

// Every field keeps a typed number within its limits when the tool is saved:
// two decimals, at most 999.99, at least 0.01 for the lengths and diameters a
// tool cannot be without and 0 for the rest (an angle of 0 is a ball-nosed
// tool, a tip diameter of 0 a pointed one).
TEST_F(FrmToolDescTest, SavingHoldsEveryFieldWithinItsLimits) {
  struct Limit {
    const char* field;
    const char* least;
  };
  // The names are the object names that findChild looks up. The table covers the fields of all
  // three frames, although the milling tab stays selected, so a save must also correct the fields
  // that are not shown.
  const Limit limits[] = {
      {"sidbShankDiameter", "0.01"}, {"sidbDiameter", "0.01"},    {"sidbTipDiameter", "0.00"},
      {"sidbInnerDiameter", "0.00"}, {"sidbAngle", "0.00"},       {"sidbLength", "0.01"},
      {"sidbGripLength", "0.00"},    {"sidbBevelLength", "0.00"}, {"sidbFreeLength", "0.01"},
      {"sidbCuttingLength", "0.01"}, {"sidbAngle1", "0.00"},      {"sidbAngle2", "0.00"},
      {"sidbAngle3", "0.00"},        {"sidbAngle4", "0.00"},      {"sidbLength1", "0.00"},
      {"sidbLength2", "0.00"},       {"sidbLength3", "0.00"},     {"sidbLength4", "0.00"},
      {"sidbOrientation", "0.00"},   {"sidbFreeAngle", "0.00"},   {"sidbCutAngle", "0.00"},
      {"sidbHeight", "0.01"},        {"sidbDrillDiameter", "0.00"}, {"sidbDrillAngle", "0.00"},
      {"sidbDrillLength", "0.00"},
  };
  w.txtMillToolName->setText("Grenzen");
  // One round for each end of the range. With 0, sidbDiameter is raised to 0.01 while
  // sidbTipDiameter stays at 0.00; with 1000, both drop to 999.99.
  for (const char* typed : {"0", "1000"}) {
    SCOPED_TRACE(typed);
    for (const Limit& l : limits) {
      auto* f = w.findChild<QLineEdit*>(l.field);
      // findChild returns null if no QLineEdit has that name. Stopping here also protects the loop
      // after the save, which uses the same names without checking.
      ASSERT_NE(f, nullptr) << l.field;
      f->setText(typed);
    }
    ui.ScriptFiles({MillingFolder() + "/Grenzen.tol"});
    w.Command1[1]->click();  // Speichern
    for (const Limit& l : limits)
      EXPECT_EQ(w.findChild<QLineEdit*>(l.field)->text(), std::string(typed) == "0" ? l.least : "999.99") << l.field;
  }
}

}  // namespace

namespace {

// Entering a name box that holds a name selects the whole name, so that
// typing replaces it; an empty box has nothing to select.
TEST_F(FrmToolDescTest, EnteringAFilledNameBoxSelectsTheName) {
  // Qt reports a focus widget only within the active window, so without this the focus changes
  // below might not take effect.
  QApplication::setActiveWindow(&w);
  w.txtMillToolName->setText("Fräser 6");
  // Puts the focus elsewhere first, so that the name box really receives it afterwards; a box that
  // already had the focus would get no new focus event.
  w.sidbDiameter->setFocus();
  QApplication::processEvents();
  w.txtMillToolName->setFocus();
  QApplication::processEvents();
  // Separates a focus that never arrived from a name that was not selected.
  ASSERT_EQ(QApplication::focusWidget(), w.txtMillToolName);
  EXPECT_EQ(w.txtMillToolName->selectedText(), "Fräser 6");
}

}  // namespace

namespace {

// A turning tool saved with a different number in each field: every number
// lands under its own key of the tool file.
TEST_F(FrmToolDescTest, SavingATurningToolWritesEachFieldUnderItsKey) {
  struct Field {
    const char* control;
    const char* typed;
    const char* line;
  };
  // The numbered controls run L1, L2, R2, R1, so control 3 belongs to R2 and control 4 to R1. The
  // differing numbers expose two swapped fields, and the line end in each expected text pins the
  // whole value: 5.1 must not be written as 5.10.
  const Field fields[] = {
      {"sidbAngle1", "91", "AngleL1=91\r\n"},      {"sidbLength1", "5.1", "LengthL1=5.1\r\n"},
      {"sidbAngle2", "62", "AngleL2=62\r\n"},      {"sidbLength2", "1.2", "LengthL2=1.2\r\n"},
      {"sidbAngle3", "63", "AngleR2=63\r\n"},      {"sidbLength3", "1.3", "LengthR2=1.3\r\n"},
      {"sidbAngle4", "94", "AngleR1=94\r\n"},      {"sidbLength4", "5.4", "LengthR1=5.4\r\n"},
      {"sidbOrientation", "45", "Orientation=45\r\n"}, {"sidbFreeAngle", "7", "FreeAngle=7\r\n"},
      {"sidbCutAngle", "8", "CutAngle=8\r\n"},     {"sidbHeight", "2.5", "Height=2.5\r\n"},
  };
  // Saving writes the kind that is shown, so the turning tab must be selected first; the drill box
  // is left unticked, which makes it an insert.
  w.TabStrip1->setCurrentIndex(1);
  w.txtTurnToolName->setText("Drehmeißel");
  for (const Field& f : fields) w.findChild<QLineEdit*>(f.control)->setText(f.typed);
  const std::string path = TurningFolder() + "/D.tol";
  ui.ScriptFiles({path});
  w.Command1[1]->click();  // Speichern
  const std::string text = FileText(path);
  for (const Field& f : fields) EXPECT_NE(text.find(f.line), std::string::npos) << f.control << "\n" << text;
}

}  // namespace

namespace {

// Each frame names its fields: the letter and the label of every row.
TEST_F(FrmToolDescTest, EachFrameNamesItsFields) {
  const std::vector<std::vector<std::string>> labels = {
      {"Name :", "[a]", "Schaftdurchmesser :", "[b]", "Werkzeugdurchmesser :", "[c]", "Spitzendurchmesser :", "[d]",
       "Innendurchmesser :", "[e]", "Winkel (0=Radius) :", "[f]", "Gesamtlänge :", "[g]", "Ausspannlänge :", "[h]",
       "Fasenlänge Schaft :", "[i]", "Freie Länge :", "[k]", "Schneidenlänge :"},
      {"Name :", "L1 :", "L2 :", "R2 :", "R1 :", "Richtung :", "Freiwinkel :", "Spanwinkel :", "Höhe :"},
      {"Name :", "[a]", "Werkzeugdurchmesser :", "[b]", "Spitzenwinkel :", "[c]", "Länge :"},
  };
  for (size_t f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    std::vector<std::string> shown;
    // findChildren searches all levels below the frame and also finds labels in hidden frames, so
    // no tab has to be selected.
    for (const QLabel* l : w.Frame1[f]->findChildren<QLabel*>()) shown.push_back(l->text().toStdString());
    // Tests presence only: the order of the labels, extra ones and repeated ones do not matter.
    for (const std::string& label : labels[f])
      EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end()) << label;
  }
}

}  // namespace
