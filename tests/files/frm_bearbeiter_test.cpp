// The operator window before a save: which pair it asks for and its checks.
#include "files/ui/frm_bearbeiter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>

#include "files/drawing_load.h"
#include "files/state.h"
#include "support/recording_ui.h"

namespace {

class FrmBearbeiterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gInfoOperator = "BEARBEITER";
    gInfoCreatedDate = "01.01.2000";
    gInfoChangeOperator = "BEARBEITER LETZTE ÄNDERUNG";
    gInfoChangedDate = "01.01.2000";
  }
  RecordingUi ui;
};

TEST_F(FrmBearbeiterTest, WhichPairIsAsked) {
  gInfoOperator = "Meier";
  EXPECT_FALSE(frmBearbeiter::IsNewDocument(1));
  EXPECT_TRUE(frmBearbeiter::IsNewDocument(2));  // a DIN program always counts as new
  gInfoOperator = "  bearbeiter ";
  EXPECT_TRUE(frmBearbeiter::IsNewDocument(1));

  frmBearbeiter program(2);
  EXPECT_TRUE(program.Frame1[0]->isEnabled());
  EXPECT_FALSE(program.Frame1[1]->isEnabled());
  EXPECT_EQ(program.sitxDatum->text().toStdString(), TodayShortDate());
  EXPECT_EQ(program.windowTitle(), "Speichern unter");
}

TEST_F(FrmBearbeiterTest, PlaceholderAndBlanksAreRefused) {
  frmBearbeiter window(1);
  for (const char* bad : {"   ", "bearbeiter", " Bearbeiter "}) {
    window.sitxBearbeiter->setText(bad);
    window.Command1_Click(0);
    EXPECT_EQ(window.result(), 0) << bad;
  }
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[0].prompt, "Dieses Feld muß\nausgefüllt werden !");
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  EXPECT_EQ(gInfoOperator, "BEARBEITER");
  window.sitxBearbeiter->setText("  Meier ");
  window.Command1_Click(0);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(gInfoOperator, "Meier");
}

// A name still at its placeholder does not look filled: the field is empty
// with the placeholder greyed over it, and OK asks for a name.
TEST_F(FrmBearbeiterTest, APlaceholderLooksLikeOne) {
  frmBearbeiter created(1);
  EXPECT_TRUE(created.IsNew());
  EXPECT_EQ(created.sitxBearbeiter->text(), "");
  EXPECT_EQ(created.sitxBearbeiter->placeholderText(), "BEARBEITER");
  EXPECT_EQ(created.sitxDatum->text().toStdString(), TodayShortDate());
  created.Command1_Click(0);
  EXPECT_EQ(created.result(), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  created.sitxBearbeiter->setText("Meier");
  created.Command1_Click(0);
  EXPECT_EQ(created.result(), QDialog::Accepted);
  EXPECT_EQ(gInfoOperator, "Meier");

  // A loaded drawing: its operator as it is, the last change's placeholder
  // greyed.
  frmBearbeiter changed(1);
  EXPECT_EQ(changed.sitxBearbeiter->text(), "Meier");
  EXPECT_EQ(changed.sitx2Bearbeiter->text(), "");
  EXPECT_EQ(changed.sitx2Bearbeiter->placeholderText(), "BEARBEITER LETZTE ÄNDERUNG");
  changed.sitx2Bearbeiter->setText("Schulze");
  changed.Command1_Click(0);
  EXPECT_EQ(changed.result(), QDialog::Accepted);
  EXPECT_EQ(gInfoChangeOperator, "Schulze");
}

TEST_F(FrmBearbeiterTest, LastChangeOfALoadedDrawing) {
  gInfoOperator = "Meier";
  frmBearbeiter window(1);
  EXPECT_FALSE(window.Frame1[0]->isEnabled());
  EXPECT_TRUE(window.Frame1[1]->isEnabled());
  EXPECT_EQ(gInfoChangedDate, TodayShortDate());
  window.sitx2Bearbeiter->setText("bearbeiter letzte änderung");
  window.Command1_Click(0);
  EXPECT_EQ(ui.boxes.size(), 1u);
  window.sitx2Bearbeiter->setText("Schulze");
  window.Command1_Click(0);
  EXPECT_EQ(gInfoChangeOperator, "Schulze");
  EXPECT_EQ(gInfoOperator, "Meier");
}

// A field refused by OK gets the focus, for the user to type it at once.
TEST_F(FrmBearbeiterTest, ARefusedFieldGetsTheFocusAfterItsMessage) {
  frmBearbeiter window(2);  // a DIN program: the creation pair
  window.show();
  QApplication::setActiveWindow(&window);
  window.sitxDatum->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), window.sitxDatum);
  window.Command1[0]->click();  // the operator still at its placeholder
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Dieses Feld muß\nausgefüllt werden !");
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), window.sitxBearbeiter);
  EXPECT_TRUE(window.isVisible());
  window.reject();
}

TEST_F(FrmBearbeiterTest, CancelChangesNothing) {
  frmBearbeiter window(2);
  window.sitxBearbeiter->setText("Meier");
  window.Command1_Click(1);
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(gInfoOperator, "BEARBEITER");
}

}  // namespace
