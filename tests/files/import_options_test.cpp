// The import and export options (frmImportPara) and the two DXF layer
// windows as widgets: what they show, what OK, Speichern and Abbrechen keep.
#include "files/ui/frm_import_para.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QPixmap>
#include <cstdlib>
#include <fstream>

#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/dxf/state.h"
#include "files/files_fixture.h"
#include "files/ui/frm_dxf_windows.h"
#include "startup/state.h"

namespace {

// Drives the option and layer windows through their widgets and click handlers, without showing
// them to a user, and checks the globals they change. A window reads the current values when it is
// built, so each step that depends on an earlier one opens a new window in its own scope. Three
// places can hold an option: the running globals, gFileSettings and the ini file read back with
// FileText.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class ImportOptionsTest : public FilesTest {
 protected:
};

TEST_F(ImportOptionsTest, ShowsTheCurrentValuesAndTheDefaults) {
  frmImportPara w;
  EXPECT_EQ(w.windowTitle().toStdString(), LoadResText(texts::kFileImportExport));
  EXPECT_TRUE(w.Option1[0]->isChecked());  // DXF in millimetres
  EXPECT_TRUE(w.Option2[1]->isChecked());  // HPGL in plotter units
  EXPECT_EQ(w.Option2[1]->text().toStdString(), "Plotter-Einheiten (0.025 mm)");
  EXPECT_FALSE(w.Check1->isChecked());
  EXPECT_FALSE(w.Check2->isChecked());
  EXPECT_FALSE(w.Check3->isChecked());
  EXPECT_EQ(w.silgEdit1->text().toStdString(), "0");
  EXPECT_FALSE(w.Frame3[0]->isHidden());
  EXPECT_TRUE(w.Frame3[1]->isHidden());
  w.TabStrip1->setCurrentIndex(1);
  EXPECT_TRUE(w.Frame3[0]->isHidden());
  EXPECT_FALSE(w.Frame3[1]->isHidden());
}

// Walks the three buttons in turn, each on a new window: index 0 changes only the running values,
// 1 also stores them in gFileSettings and the ini file, 2 drops the changes. The later steps build
// on the values the earlier ones left, so their order matters.
TEST_F(ImportOptionsTest, OkSpeichernAndAbbrechen) {
  gFileSettings.miscellaneous.dxfImportInch = 0;
  gFileSettings.miscellaneous.hpglImportInch = -1;
  {
    frmImportPara w;
    w.Option1[1]->setChecked(true);
    w.Option2[0]->setChecked(true);
    w.Check3->setChecked(true);
    w.silgEdit1->setText("25");
    w.Command1_Click(0);  // OK: this run only
  }
  EXPECT_EQ(gDxfImportInch, -1);
  EXPECT_EQ(gHpglImportInch, 0);
  EXPECT_EQ(gHelixAutoAdd, -1);
  // The window shows the overlap while the global holds the rest to 100: 25 entered gives 100 - 25
  // = 75.
  EXPECT_EQ(gHelixRadiusPercent, 75);
  EXPECT_EQ(gFileSettings.miscellaneous.dxfImportInch, 0);
  EXPECT_EQ(FileText(gCommonIniPath).find("File-Import"), std::string::npos);
  {
    frmImportPara w;  // opens with the current values
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_EQ(w.silgEdit1->text().toStdString(), "25");
    w.Check2->setChecked(true);
    w.Command1_Click(1);  // Speichern
  }
  EXPECT_EQ(gFileSettings.miscellaneous.helixRadiusPercent, 75);
  EXPECT_EQ(gExportCompressed, 1);
  const std::string ini = FileText(gCommonIniPath);
  // The pair is the DXF flag -1 and the HPGL flag 0 that the first window set and the second one
  // kept.
  EXPECT_NE(ini.find("File-Import=-1 0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("FileCompression= 1"), std::string::npos) << ini;
  {
    frmImportPara w;
    w.Option1[0]->setChecked(true);
    w.Command1_Click(2);
  }
  // The millimetre choice made before button 2 is gone: the flag is still -1.
  EXPECT_EQ(gDxfImportInch, -1);
}

// An overlap of 95 raises one box and leaves the radius at 100. The same window then accepts 90,
// which gives 100 - 90 = 10.
TEST_F(ImportOptionsTest, AnOverlapOutOfRangeKeepsTheWindowOpen) {
  frmImportPara w;
  w.silgEdit1->setText("95");
  w.Command1_Click(0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kOutOfRange));
  EXPECT_EQ(gHelixRadiusPercent, 100);
  w.silgEdit1->setText("90");
  w.Command1_Click(0);
  EXPECT_EQ(gHelixRadiusPercent, 10);
}

TEST_F(ImportOptionsTest, DxfLayerWindows) {
  gDxfLayerAssignment = 2;
  DxfImportTypeModel type;
  type.Load(0);
  {
    frmSelDxfImpType w(type);
    EXPECT_TRUE(w.Option1[2]->isChecked());
    EXPECT_FALSE(w.Option2[1]->isEnabled());
    w.Option1[0]->click();
    EXPECT_FALSE(w.Option2[0]->isEnabled());
    w.Command1[0]->click();
    EXPECT_EQ(w.Cancelled(), 0);
  }
  EXPECT_EQ(gDxfLayerAssignment, 0);

  ResetDxfImportState();
  gDxfImportType = 2;
  gDxfLayerTable[0] = {-1, -1, "WALL"};
  gDxfLayerTable[1] = {-2, -2, "DOOR"};
  // gDxfLayerCount holds the last used index here, not the number of names: 1 stands for the
  // entries 0 and 1, and the source list shows two.
  gDxfLayerCount = 1;
  DxfLayerOrderModel order;
  order.Fill();
  frmDxfLayerOrder w(order);
  EXPECT_EQ(w.cboLaySelect->count(), 10);
  EXPECT_EQ(w.cboLaySelect->itemText(0).toStdString(), LoadResText(texts::kDoNotImport));
  ASSERT_EQ(w.lstSourceLayer->count(), 2);
  // Entry 0 is the choice not to import, so entry 2 of the box belongs to layer 2 and to
  // lstDestLayer[2], the one list left visible.
  w.cboLaySelect->setCurrentIndex(2);
  w.cboLaySelect_Click();
  EXPECT_FALSE(w.lstDestLayer[2]->isHidden());
  EXPECT_TRUE(w.lstDestLayer[0]->isHidden());
  w.lstSourceLayer->item(1)->setSelected(true);
  w.cmdAddLayer_Click();
  EXPECT_EQ(w.lstDestLayer[2]->item(0)->text().toStdString(), "DOOR");
  // OK is refused with a box as long as a source name has no target; the double click below moves
  // the last one, and the next OK closes with index 0.
  w.Command1_Click(0);
  EXPECT_EQ(ui.boxes.size(), 1u);  // WALL is left
  w.lstSourceLayer->setCurrentRow(0);
  w.lstSourceLayer_DblClick();
  w.Command1_Click(0);
  EXPECT_EQ(w.GetExitIndex(), 0);
  // The targets checked at the end are read from gDxfLayerTable after Apply has carried the
  // window's assignment over from the model.
  order.Apply();
  // ZARN_IMPORT_SHOTS=<folder> keeps pictures of the windows for a look.
  if (const char* shots = std::getenv("ZARN_IMPORT_SHOTS")) {
    frmSelDxfImpType typeWindow(type);
    frmImportPara options;
    typeWindow.grab().save(QString(shots) + "/frmSelDxfImpType.png");
    w.grab().save(QString(shots) + "/frmDxfLayerOrder.png");
    options.grab().save(QString(shots) + "/frmImportPara.png");
  }
  EXPECT_EQ(gDxfLayerTable[0].target, 2);
  EXPECT_EQ(gDxfLayerTable[1].target, 2);
}

}  // namespace
