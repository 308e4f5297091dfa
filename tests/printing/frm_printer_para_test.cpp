// The page set-up window offscreen: loading, the enabled fields, OK,
// Speichern into a real settings file, Abbrechen and the checks.
#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/path_helpers.h"
#include "core/state.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "platform_qt/controls/numeric_edit.h"
#include "print_fixture.h"
#include "printing/ui/frm_printer_para.h"
#include "support/test_folders.h"

namespace {

// Plays the user at the printer selection: answer is what Choose returns, so false acts as a
// cancelled choice. Choose leaves the printer alone, so a test that wants another printer changes
// printer.deviceName itself.
class ScriptedChooser final : public PrinterChooser {
 public:
  bool answer = false;
  int calls = 0;
  bool Choose() override {
    ++calls;
    return answer;
  }
};

class PrinterParaTest : public PrintTest {
 protected:
  // PrintTest::SetUp resets gSettings.printing, the active values. The copy in gFileSettings is
  // reset here because the save test leaves its printPortrait at 0, while the OK test expects the
  // default options 3 in it.
  void SetUp() override {
    PrintTest::SetUp();
    InitSettingsFilePaths();
    gFileSettings.printing = PrintingSettings{};
  }
  // An empty string is how the tests see that nothing has been saved.
  std::string CommonFile() const { return ReadWholeFile(gCommonIniPath); }

  ScriptedChooser chooser;
};

TEST_F(PrinterParaTest, LoadsTheActiveSettings) {
  // The globals are set before the window is built, because building it is what fills the
  // controls.
  gPrintScaleMode = 0;
  gPrintOptions = kPrintFooter | kPrintBlackWhite;
  gPrintMarginTop = 1250;
  gPrintPortrait = 0;
  frmPrinterPara w(printer, chooser);
  EXPECT_EQ(w.windowTitle().toStdString(), "Seite einrichten");
  EXPECT_EQ(w.Label1[0]->text().toStdString(), "Recorder");
  // Margins are held in 1/100 mm and shown in millimetres: 1250 becomes 12.5. Field 2 is the top
  // margin; field 0, the left one, was not set here and shows the default 1800 as 18.
  EXPECT_DOUBLE_EQ(w.sidbMargin[2]->Value(), 12.5);
  EXPECT_DOUBLE_EQ(w.sidbMargin[0]->Value(), 18);
  // The boxes stand in the order header, footer, punch mark, black and white. The mask above holds
  // the second and the fourth, so the first must be clear.
  EXPECT_FALSE(w.Check1[0]->isChecked());
  EXPECT_TRUE(w.Check1[1]->isChecked());
  EXPECT_TRUE(w.Check1[3]->isChecked());
  EXPECT_TRUE(w.optOrientierung[1]->isChecked());
  // Variable scale: the fixed scale and the orientation are disabled until
  // a fixed-scale mode is chosen.
  EXPECT_FALSE(w.sidbZoom[0]->isEnabled());
  EXPECT_FALSE(w.Frame6->isEnabled());
  // Qt reports a child of a disabled widget as disabled too, so the two options depend on Frame6
  // as well as on their own state.
  const std::vector<QWidget*> fixedScale = {w.sidbZoom[0], w.sidbZoom[1], w.Label2, w.lblZeichnung,
                                            w.lblDrucker, w.Frame6, w.optOrientierung[0], w.optOrientierung[1]};
  // click() also emits clicked, as a real press does; setChecked would emit toggled alone.
  w.optMassOption[2]->click();
  for (QWidget* c : fixedScale) EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  // Back to the variable scale: the whole group greys again.
  w.optMassOption[0]->click();
  for (QWidget* c : fixedScale) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(PrinterParaTest, OkAppliesWithoutTouchingTheFile) {
  frmPrinterPara w(printer, chooser);
  w.sidbZoom[0]->setText("1");
  w.sidbZoom[1]->setText("2");
  w.Check1[2]->setChecked(true);
  w.Combo1->setCurrentIndex(1);
  w.Command2[0]->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // The scale is the second field divided by the first: 1 : 2 gives 2 / 1 = 2.0.
  EXPECT_FLOAT_EQ(gPrintScale, 2.0f);
  EXPECT_EQ(gPrintOptions, 3 | kPrintPunchMark);
  EXPECT_EQ(gPrintContent, 1);
  EXPECT_EQ(CommonFile(), "");
  // OK changes the active settings alone: the punch mark is now in gPrintOptions, while the copy
  // that belongs to the file still has the default 3.
  EXPECT_EQ(gFileSettings.printing.printOptions, 3);
}

TEST_F(PrinterParaTest, SaveWritesTheSectionInTheFilesOrder) {
  frmPrinterPara w(printer, chooser);
  // Typed in the window's order left, right, top, bottom. Four different values make a swapped
  // pair show up in the checks below.
  const char* margins[4] = {"18", "10", "12", "15"};
  for (size_t i = 0; i < 4; ++i) w.sidbMargin[i]->setText(margins[i]);
  w.optOrientierung[1]->setChecked(true);
  w.Command2[1]->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Held left, top, right, bottom.
  EXPECT_EQ(gPrintMarginTop, 1200);
  EXPECT_EQ(gPrintMarginBottom, 1500);
  const std::string file = CommonFile();
  EXPECT_NE(file.find("[Printing]"), std::string::npos) << file;
  // The line in the file keeps the window's order, so 18, 10, 12, 15 mm are written as 1800 1000
  // 1200 1500.
  EXPECT_NE(file.find("Page margins= 1800 1000 1200 1500"), std::string::npos) << file;
  EXPECT_NE(file.find("Orientation= 0"), std::string::npos);
  EXPECT_EQ(gFileSettings.printing.printPortrait, 0);
}

TEST_F(PrinterParaTest, CancelAndFailedChecksChangeNothing) {
  const PrintingSettings before = gSettings.printing;
  {
    frmPrinterPara w(printer, chooser);
    w.sidbMargin[0]->setText("5");
    w.Command2[2]->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
  }
  // Compared after the window has gone out of scope, so a change made while closing it would be
  // noticed too.
  EXPECT_EQ(gSettings.printing, before);
  struct Case {
    size_t field;
    bool zoom;
    // Two scale fields with bad values, then two margins too large for A4: right 185 with left 25
    // uses up the full 210 mm of width, and top 290 with the default bottom 10 makes 300 of 297
    // mm.
    const char* text;
  } cases[] = {{0, true, "0"}, {1, true, "100"}, {1, false, "185"}, {2, false, "290"}};
  for (const Case& c : cases) {
    ui.boxes.clear();
    frmPrinterPara w(printer, chooser);
    // This value is valid by itself, yet it must not reach the settings when another field fails
    // its check.
    w.sidbMargin[0]->setText("25");
    (c.zoom ? w.sidbZoom[c.field] : w.sidbMargin[c.field])->setText(c.text);
    w.Command2[0]->click();
    // A dialog that is still open has the result 0, the same as Rejected, so the test can only ask
    // that it was not accepted.
    EXPECT_NE(w.result(), QDialog::Accepted) << c.text;
    ASSERT_EQ(ui.boxes.size(), 1u) << c.text;
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
    EXPECT_EQ(gSettings.printing, before) << c.text;
    // A scale out of its range takes the focus back to its own field.
    if (c.zoom) {
      // focusWidget() names the child that last took the focus inside this window, which works
      // without the window being shown or active.
      EXPECT_EQ(w.focusWidget(), w.sidbZoom[c.field]) << c.text;
    }
  }
  EXPECT_EQ(CommonFile(), "");
}

// Each margin's label stands left of its own field, in the order Links,
// Rechts, Oben, Unten.
TEST_F(PrinterParaTest, EachMarginLabelStandsBesideItsField) {
  frmPrinterPara w(printer, chooser);
  w.show();
  // The controls get their final geometry once the show and layout events have run.
  QApplication::processEvents();
  const char* names[4] = {"Links :", "Rechts :", "Oben :", "Unten :"};
  for (size_t i = 0; i < 4; ++i) {
    // Label1[0] holds the printer's name, so the margin labels start at index 1.
    QLabel* label = w.Label1[i + 1];
    const QRect l = label->geometry(), f = w.sidbMargin[i]->geometry();
    EXPECT_EQ(label->text().simplified().toStdString(), names[i]);
    // geometry() is relative to the parent, so the rectangles can be compared only when both share
    // one.
    EXPECT_EQ(label->parentWidget(), w.sidbMargin[i]->parentWidget()) << names[i];
    EXPECT_LE(l.right(), f.left()) << names[i];
    EXPECT_TRUE(l.center().y() >= f.top() && l.center().y() <= f.bottom()) << names[i];
  }
  w.hide();
}

// "Hochformat" over "Querformat" in their frame, neither over the other.
TEST_F(PrinterParaTest, TheOrientationOptionsStandOneUnderTheOtherInTheirFrame) {
  frmPrinterPara w(printer, chooser);
  w.show();
  QApplication::processEvents();
  const QRect portrait = w.optOrientierung[0]->geometry(), landscape = w.optOrientierung[1]->geometry();
  EXPECT_EQ(w.optOrientierung[0]->parentWidget(), w.Frame6);
  EXPECT_EQ(w.optOrientierung[1]->parentWidget(), w.Frame6);
  EXPECT_FALSE(portrait.intersects(landscape));
  EXPECT_LE(portrait.bottom(), landscape.top());
  EXPECT_TRUE(w.Frame6->contentsRect().contains(portrait));
  EXPECT_TRUE(w.Frame6->contentsRect().contains(landscape));
  // Below the frame's title.
  EXPECT_GE(portrait.top(), w.Frame6->fontMetrics().height() / 2);
  w.hide();
}

TEST_F(PrinterParaTest, ThePrintWindowFollowsTheNewMode) {
  gMainWindowMode = 1;
  gCadFunction = 1999;
  frmPrinterPara w(printer, chooser);
  w.optMassOption[2]->setChecked(true);
  // Accepting a fixed-scale option also moves gCadFunction from 1999 to 2001 while gMainWindowMode
  // is 1.
  w.Command2[0]->click();
  EXPECT_EQ(gCadFunction, 2001);
}

TEST_F(PrinterParaTest, ACancelledPrinterChoiceKeepsTheName) {
  frmPrinterPara w(printer, chooser);
  // The name changes behind the open window. The label keeps what it read at the start until
  // Choose returns true.
  printer.deviceName = "Anderer";
  w.Command1->click();
  EXPECT_EQ(w.Label1[0]->text().toStdString(), "Recorder");
  chooser.answer = true;
  w.Command1->click();
  EXPECT_EQ(w.Label1[0]->text().toStdString(), "Anderer");
  EXPECT_EQ(chooser.calls, 2);
}

}  // namespace
