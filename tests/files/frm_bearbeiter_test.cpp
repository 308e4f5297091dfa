// The operator window before a save: which pair it asks for and its checks.
#include "files/ui/frm_bearbeiter.h"

#include <gtest/gtest.h>

#include <QGroupBox>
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

TEST_F(FrmBearbeiterTest, CancelChangesNothing) {
  frmBearbeiter window(2);
  window.sitxBearbeiter->setText("Meier");
  window.Command1_Click(1);
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(gInfoOperator, "BEARBEITER");
}

}  // namespace
