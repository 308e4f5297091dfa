// The model commands' windows under the offscreen platform: their lists as
// the commands fill them, and what OK gives back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "model3d/ui/frm_poly3d.h"
#include "model3d/ui/section_forms.h"
#include "sections_fixture.h"

namespace {

class SectionWindowsTest : public ModelSectionTest {
 protected:
  void SetUp() override {
    ModelSectionTest::SetUp();
    if (QApplication::instance() == nullptr) app_ = new QApplication(argc_, argv_);
  }
  static inline int argc_ = 1;
  static inline char arg0_[] = "test";
  static inline char* argv_[] = {arg0_, nullptr};
  static inline QApplication* app_ = nullptr;
};

TEST_F(SectionWindowsTest, TheNewSectionWindowOffersHandAndEvenDistributions) {
  frmNeuerSchnitt form;
  ASSERT_EQ(form.cboSchnittZahl->count(), 5);
  EXPECT_EQ(form.cboSchnittZahl->itemText(0).toStdString(), "1 Schnitt von Hand setzen");
  EXPECT_EQ(form.cboSchnittZahl->itemText(2).toStdString(), "10 Schnitte automatisch verteilen");
  form.cboSchnittZahl->setCurrentIndex(3);
  form.comOK->click();
  EXPECT_EQ(form.answer, 3);
}

TEST_F(SectionWindowsTest, TheInterpolationWindowStartsAtTheFirstTwoSectionsAndReadsTheOptions) {
  InterpolationDialog d;
  d.sections = {"Schnitt A", "Schnitt Z1", "Schnitt E"};
  frmSchnittInter form(d);
  EXPECT_EQ(form.cboInterBis->currentIndex(), 1);
  EXPECT_EQ(form.cboInterAnzahl->count(), 5);
  EXPECT_EQ(form.cboInterOpt[7]->itemText(3).toStdString(), "Ignorieren");
  form.cboInterBis->setCurrentIndex(2);
  form.cboInterArt->setCurrentIndex(1);
  form.cboInterOpt[2]->setCurrentIndex(2);
  form.Read(d);
  EXPECT_EQ(d.to, 2);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.options[3], kLayerTakeOver);
  EXPECT_EQ(d.options[1], kLayerScale);
}

TEST_F(SectionWindowsTest, TheCorrectionWindowRefusesAHeightOutsideItsRange) {
  HeightCorrectionDialog d;
  d.caption = "Korrektur Z-Höhe";
  frmInput3DPoly form(d);
  form.sidbEdit1->setText("320.5");
  EXPECT_FALSE(form.Command1_Click(0));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].flags, 48);
  form.sidbEdit1->setText("-12,5");
  form.Option1[3]->setChecked(true);
  EXPECT_TRUE(form.Command1_Click(0));
  EXPECT_DOUBLE_EQ(d.value, -12.5);
  EXPECT_EQ(d.mode, 3);
}

}  // namespace
