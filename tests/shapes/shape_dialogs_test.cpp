// The gear, hatching and formula-curve dialogs: their rules, and the windows
// offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/services/status_bar.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/controls/whole_number_edit.h"
#include "shapes/formula/formula_dialog.h"
#include "shapes/gears/gear_dialog.h"
#include "shapes/hatch/hatch_dialog.h"
#include "shapes/state.h"
#include "shapes/ui/frm_mathe.h"
#include "shapes/ui/frm_schraffur.h"
#include "shapes/ui/frm_zahn_para.h"
#include "shapes_fixture.h"
#include "support/control_overlaps.h"
#include "test_pictures.h"

namespace {

class ShapeDialogsTest : public ShapesTest {};

TEST_F(ShapeDialogsTest, EachGearKindOpensWithItsBoundsAndCaptions) {
  const struct {
    int16_t kind;
    const char *caption, *module, *teeth, *diameter;
    int32_t storedDiameter, storedPreview;
  } cases[] = {
      {0, "Zahnrad - Außen", "Modul (0.3 - 14) [DIN 780] :", "Zähnezahl (13 - 731) :",
       "Bohrungsdurchmesser (0 - 3) :", 0, 230},
      {1, "Zahnrad - Innen", "Modul (0.3 - 12) [DIN 780] :", "Zähnezahl (15 - 727) :",
       "Außendurchmesser (6 - 220) :", 600, 300},
      {2, "Zahnstange", "Modul (0.3 - 14) [DIN 780] :", "Zähnezahl (3 - 233) :", "Ausrichtung :", 283, 125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const GearDialogModel m = OpenGearDialog(c.kind);
    EXPECT_EQ(m.caption, c.caption);
    EXPECT_EQ(m.moduleLabel, c.module);
    EXPECT_EQ(m.teethLabel, c.teeth);
    EXPECT_EQ(m.diameterLabel, c.diameter);
    EXPECT_EQ(m.resolutionLabel, "Auflösung (10 - 40) :");
    StoreGearDialog(m);
    EXPECT_FLOAT_EQ(gGearModule, 0.3f);
    EXPECT_EQ(gGearResolution, 20);
    EXPECT_EQ(gGearDiameter, c.storedDiameter);
    EXPECT_EQ(gGearPreviewSize, c.storedPreview);
    EXPECT_EQ(GetStatusPanelText(801), "Position wählen");
  }
}

TEST_F(ShapeDialogsTest, TheBoundsFollowTheModuleTeethAndOrientation) {
  GearDialogModel ext = OpenGearDialog(0);
  ext.module.value = 14;
  GearModuleLeft(ext);
  EXPECT_TRUE(ext.teethLocked);
  EXPECT_EQ(ext.teethLabel, "Zähnezahl (13) :");
  EXPECT_EQ(ext.teeth.value, 13);
  ext.module.value = 2;
  GearModuleLeft(ext);
  EXPECT_FALSE(ext.teethLocked);
  EXPECT_EQ(ext.teethLabel, "Zähnezahl (13 - 108) :");
  ext.module.value = 99;  // held within the field's bounds
  GearModuleLeft(ext);
  EXPECT_EQ(ext.module.value, 14);

  GearDialogModel ring = OpenGearDialog(1);
  ring.module.value = 1;
  GearModuleLeft(ring);
  ring.teeth.value = 100;
  ring.diameter.value = 50;
  GearTeethLeft(ring);
  EXPECT_EQ(ring.diameter.minimum, 103);
  EXPECT_EQ(ring.diameter.value, 103) << "a smaller outer diameter is raised";
  EXPECT_EQ(ring.diameterLabel, "Außendurchmesser (103 - 220) :");
  ring.diameter.value = 150;
  GearTeethLeft(ring);
  EXPECT_EQ(ring.diameter.value, 150);

  GearDialogModel rack = OpenGearDialog(2);
  rack.vertical = true;
  GearOrientationLeft(rack);
  EXPECT_EQ(rack.teethLabel, "Zähnezahl (3 - 339) :");
  rack.module.value = 14;
  GearModuleLeft(rack);
  EXPECT_EQ(rack.teeth.maximum, 7);
  rack.vertical = false;
  GearOrientationLeft(rack);
  EXPECT_EQ(rack.teeth.maximum, 5);
}

TEST_F(ShapeDialogsTest, ARackStoresItsBoxForEitherOrientation) {
  GearDialogModel rack = OpenGearDialog(2);
  rack.module.value = 1;
  rack.teeth.value = 10;
  StoreGearDialog(rack);
  EXPECT_EQ(gGearDiameter, 3142);
  EXPECT_EQ(gGearPreviewSize, 417);
  EXPECT_EQ(gRackHorizontal, -1);
  rack.vertical = true;
  StoreGearDialog(rack);
  EXPECT_EQ(gGearDiameter, -417);
  EXPECT_EQ(gGearPreviewSize, 3142);
  EXPECT_EQ(gRackHorizontal, 0);
}

TEST_F(ShapeDialogsTest, HatchSettingsAreShownAndStoredInHundredths) {
  gHatchDirection = 7;  // outside 0 .. 3: shown as vertical
  EXPECT_EQ(LoadHatchDialog().direction, 0);
  EXPECT_DOUBLE_EQ(LoadHatchDialog().spacingMm, 10.0);
  HatchDialogValues v{2, 12.34, 1};
  EXPECT_TRUE(StoreHatchDialog(v));
  EXPECT_EQ(gHatchSpacing, 1234);
  EXPECT_EQ(gHatchDirection, 2);
  EXPECT_EQ(gHatchLayerChoice, 1);
  EXPECT_EQ(GetStatusPanelText(801), "Teil wählen");
  for (const double bad : {0.05, 1000.0, 0.0, -5.0}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(StoreHatchDialog({0, bad, 0}));
    EXPECT_EQ(gHatchSpacing, 1234);
  }
  ResetHatchForNewDrawing();
  EXPECT_EQ(gHatchSpacing, 1000);
  EXPECT_EQ(gHatchLayerChoice, 1) << "the layer choice lasts the run";
}

TEST_F(ShapeDialogsTest, TheFormulaDialogNamesTheFirstFieldItCannotTake) {
  using P = FormulaDialogCheck::Problem;
  const struct {
    FormulaDialogEntry entry;
    P problem;
    int field;
  } cases[] = {
      {{"", {"0", "1", "0", "1"}}, P::kEmpty, 0},
      {{"SIN(X)", {"0", "", "", "1"}}, P::kEmpty, 2},
      {{"SIN(X)", {"0", "1/0", "0", "1"}}, P::kBadFormula, 2},
      {{"SIN(X", {"0", "1", "0", "1"}}, P::kBadFormula, 0},
      {{"SIN(X)", {"0", "2*PI", "-1", "1"}}, P::kNone, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.formula + " " + c.entry.ranges[1]);
    const FormulaDialogCheck check = CheckFormulaDialog(c.entry);
    EXPECT_EQ(check.problem, c.problem);
    EXPECT_EQ(check.field, c.field);
  }
  EXPECT_FLOAT_EQ(CheckFormulaDialog(cases[4].entry).values[1], 6.2831855f);
}

TEST_F(ShapeDialogsTest, TheGearWindowLocksTheTeethAndStoresOnOk) {
  frmZahnPara w(0);
  EXPECT_EQ(w.windowTitle(), "Zahnrad - Außen");
  EXPECT_TRUE(w.Combo1->isHidden());
  w.sidbEdit1->setText("14");
  w.sidbedit1_LostFocus();
  EXPECT_FALSE(w.silgEdit1->isEnabled());
  EXPECT_FALSE(w.Label1[1]->isEnabled()) << "the locked count's label is greyed with it";
  EXPECT_TRUE(w.Label1[2]->isEnabled());
  EXPECT_EQ(w.Label1[1]->text(), "Zähnezahl (13) :");
  w.Command1[0]->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(gGearModule, 14.0f);
  EXPECT_EQ(gGearToothCount, 13);

  frmZahnPara rack(2);
  EXPECT_FALSE(rack.Combo1->isHidden());
  EXPECT_TRUE(rack.sidbEdit2->isHidden());
  rack.Combo1->setCurrentIndex(1);
  rack.Combo1_LostFocus();
  EXPECT_EQ(rack.Label1[1]->text(), "Zähnezahl (3 - 339) :");
  rack.Command1[1]->click();
  EXPECT_EQ(rack.result(), QDialog::Rejected);
}

// Leaving the tooth count shows at once what it changed: an internal gear's
// outer diameter raised to the new least value, and its label's bounds.
TEST_F(ShapeDialogsTest, TheGearWindowShowsTheDiameterTheToothCountRaised) {
  frmZahnPara ring(1);
  ring.sidbEdit1->setText("1");
  ring.sidbedit1_LostFocus();
  ring.silgEdit1->setText("100");
  ring.sidbEdit2->setText("50");
  ring.silgEdit1_LostFocus();
  EXPECT_EQ(ring.sidbEdit2->text(), "103.00");
  EXPECT_EQ(ring.Label1[2]->text(), "Außendurchmesser (103 - 220) :");
  EXPECT_EQ(ring.silgEdit1->text(), "100");
}

TEST_F(ShapeDialogsTest, TheHatchWindowRefusesASpacingOutsideItsRange) {
  frmSchraffur w;
  EXPECT_TRUE(w.Option1[0]->isChecked());
  EXPECT_EQ(w.Combo1->count(), 2);
  EXPECT_EQ(w.Combo1->itemText(0), "Layer 9");
  w.show();
  QApplication::setActiveWindow(&w);
  w.sidbEdit1->setText("0,05");
  w.Combo1->setFocus();
  w.Command1[0]->click();
  EXPECT_NE(w.result(), QDialog::Accepted);
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(gHatchSpacing, 1000);
  // After the message the spacing is to be typed again.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w.sidbEdit1);
  w.sidbEdit1->setText("12,34");
  w.Option1[3]->setChecked(true);
  w.Command1[0]->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(gHatchSpacing, 1234);
  EXPECT_EQ(gHatchDirection, 3);
}

// Leaving the spacing field checks it at once: a spacing within 0.1 to 999.99
// passes quietly, one outside brings the range message and the focus back.
TEST_F(ShapeDialogsTest, TheHatchWindowChecksTheSpacingAsItsFieldIsLeft) {
  frmSchraffur w;
  w.show();
  QApplication::setActiveWindow(&w);
  w.sidbEdit1->setFocus();
  w.sidbEdit1->setText("12,5");
  w.Combo1->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(Prompts().empty()) << "12.5 mm lies within the range";
  EXPECT_EQ(QApplication::focusWidget(), w.Combo1);
  w.sidbEdit1->setFocus();
  w.sidbEdit1->setText("0,05");
  w.Combo1->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(Prompts()[0], "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
  EXPECT_EQ(QApplication::focusWidget(), w.sidbEdit1);
  w.reject();
}

// A gear value is worked out only when its field is left or OK is pressed:
// what is being typed stays as typed, and OK without leaving the tooth count
// holds it within its bounds (13 to 108 at module 2) before storing it.
TEST_F(ShapeDialogsTest, TheGearWindowWorksOutATypedCountOnlyWhenLeftOrOnOk) {
  frmZahnPara w(0);
  w.show();
  QApplication::setActiveWindow(&w);
  w.sidbEdit1->setText("2");
  w.sidbedit1_LostFocus();
  EXPECT_EQ(w.Label1[1]->text(), "Zähnezahl (13 - 108) :");
  w.silgEdit1->setText("200");
  w.sidbEdit1->setText("2,");
  w.update();
  QApplication::processEvents();
  EXPECT_EQ(w.sidbEdit1->text(), "2,") << "nothing is reworked while the user types";
  EXPECT_EQ(w.silgEdit1->text(), "200");
  w.sidbEdit1->setText("2");
  w.Command1[0]->click();  // as the Enter key does: no field is left
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(gGearToothCount, 108);
}

// Closed by its frame or by Abbrechen, the formula window counts as cancelled: its owner
// hears of it (and gives the drawing area back), no curve is asked for.
TEST_F(ShapeDialogsTest, TheFormulaWindowClosedByItsFrameOrAbbrechenIsCancelled) {
  frmMathe w;
  int cancelled = 0, accepted = 0;
  w.cancelled = [&] { ++cancelled; };
  w.accepted = [&](const std::string&, float, float, float, float) { ++accepted; };
  w.Text1->setText("sin(x)");
  w.show();
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(cancelled, 1);
  w.show();
  w.Command1[1]->click();  // Abbrechen: the same
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(accepted, 0);
}

// The first direction is stored like any other: vertical replaces a
// direction kept from before.
TEST_F(ShapeDialogsTest, TheHatchWindowStoresTheVerticalDirection) {
  gHatchDirection = 2;
  frmSchraffur w;
  EXPECT_TRUE(w.Option1[2]->isChecked());
  w.Option1[0]->click();
  w.Command1[0]->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(gHatchDirection, 0);
}

// The formula window laid out clear, and a refused entry gets the focus: a
// range that is no number after its message, the empty formula after the beep.
TEST_F(ShapeDialogsTest, TheFormulaWindowIsLaidOutAndFocusesTheRefusedEntry) {
  frmMathe w;
  w.show();
  QApplication::setActiveWindow(&w);
  const std::vector<std::string> problems = ControlOverlapProblems(w);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
  w.Text1->setText("sin(x)");
  const char* ranges[4] = {"(1", "0", "6", "1"};
  for (size_t i = 0; i < 4; ++i) w.Text2[i]->setText(ranges[i]);
  w.Command1[0]->click();
  QApplication::processEvents();
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), w.Text2[0]);
  w.Text2[0]->setText("0");
  w.Text1->setText("");
  w.Command1[0]->click();
  QApplication::processEvents();
  EXPECT_EQ(Prompts().size(), 1u) << "an empty formula only beeps";
  EXPECT_EQ(QApplication::focusWidget(), w.Text1);
  EXPECT_TRUE(w.isVisible());
  w.hide();
}

TEST_F(ShapeDialogsTest, TheFormulaWindowKeepsItsEntriesAndHandsOnTheRanges) {
  frmMathe w;
  std::vector<float> got;
  w.accepted = [&](const std::string& f, float xmin, float ymin, float xmax, float ymax) {
    EXPECT_EQ(f, "sin(x)");
    got = {xmin, ymin, xmax, ymax};
  };
  w.Text1->setText("sin(x)");
  w.Text2[0]->setText("0");
  w.Command1[0]->click();
  EXPECT_TRUE(got.empty()) << "an empty range keeps the dialog open";
  w.Text2[1]->setText("2*pi");
  w.Text2[2]->setText("(1");
  w.Text2[3]->setText("1");
  w.Command1[0]->click();
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(Prompts().size(), 1u) << "a failing range says so";
  w.Text2[2]->setText("-1");
  w.Command1[0]->click();
  EXPECT_EQ(got, (std::vector<float>{0, -1, 6.2831855f, 1}));
  EXPECT_EQ(w.Text1->text(), "sin(x)") << "the entries stay for the next use";
}

// ZARN_SHAPES_PNG_DIR names a folder for pictures of the three windows.
TEST_F(ShapeDialogsTest, WindowsCanBePictured) {
  const char* dir = std::getenv("ZARN_SHAPES_PNG_DIR");
  if (!dir) GTEST_SKIP() << "pictures only when asked";
  const auto keep = [dir](QWidget& w, const char* name) {
    w.show();
    QApplication::processEvents();
    w.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    w.hide();
  };
  frmZahnPara ext(0), ring(1), rack(2);
  keep(ext, "frmZahnPara_external");
  keep(ring, "frmZahnPara_internal");
  keep(rack, "frmZahnPara_rack");
  frmSchraffur hatch;
  keep(hatch, "frmSchraffur");
  frmMathe mathe;
  mathe.Text1->setText("2*SIN(X)+COS(3*X)");
  keep(mathe, "frmMathe");
}

}  // namespace
