// The surface windows under the offscreen platform: the 3D view of an
// imported zone, the size entry of the import and the grid dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "drawing/mainwindow/state.h"
#include "files/state.h"
#include "model3d/ui/frm_grid3d.h"
#include "model3d/ui/frm_surf_import.h"
#include "model3d/ui/frm_surface.h"
#include "model3d/ui/frm_surface_view.h"
#include "model3d/zones/surface_import.h"
#include "model3d/zones/surface_state.h"
#include "platform_qt/controls/numeric_edit.h"
#include "surface_fixture.h"

namespace {

class SurfaceWindowsTest : public SurfaceTest {
 protected:
  // A 5 x 5 point surface as the current zone.
  void ImportZone() {
    std::string text;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x)
        text += std::to_string(x * 10) + "," + std::to_string(y * 10) + "," + std::to_string(-(x * y) % 7) + "\r\n";
    class Keep final : public SurfaceImportDialogs {
      void ShowFrmSurface() override {}
      void ShowFrmSurfImport() override {}
    } keep;
    const int32_t zone = gElementCount;
    ImportSurfacePointFile(WriteFile("z.txt", text), keep);
    gCurrentZoneElement = ElementAt(zone);
  }
};

int RedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
  return n;
}

TEST_F(SurfaceWindowsTest, TheViewOfAnImportedZoneDrawsItsWireframeAndReadsTheDefaultAngles) {
  ImportZone();
  frmSurfaceView view(nullptr);
  view.Form_Load();
  EXPECT_EQ(gOpen3DView, 1);
  EXPECT_EQ(view.windowTitle(), "3D-Ansicht");
  EXPECT_EQ(view.lblSurfViewKoor[0]->text(), "15");
  EXPECT_EQ(view.lblSurfViewKoor[1]->text(), "0");
  EXPECT_EQ(view.lblSurfViewKoor[2]->text(), "15");
  EXPECT_EQ(view.lblSurfViewKoor[3]->text(), "100");
  ASSERT_GE(gSurfaceSectionLinesLast, 0);
  // The first drawing went into picture 1, which is shown; 0 is next.
  EXPECT_EQ(gSurfaceViewBackBuffer, 0);
  EXPECT_GT(RedPixels(view.picBuff3D[1]->image), 200);
  EXPECT_FALSE(view.HScroll1->isEnabled());
  EXPECT_FALSE(view.SSRibbon1[15]->isVisible());

  view.SSRibbon1[6]->click();
  EXPECT_EQ(view.lblSurfViewKoor[3]->text(), "110");
  EXPECT_TRUE(view.HScroll1->isEnabled());
  view.SSRibbon1[11]->click();
  EXPECT_EQ(view.lblSurfViewKoor[3]->text(), "100");
  EXPECT_EQ(view.HScroll1->value(), 100);
  view.Form_Unload();
  EXPECT_EQ(gOpen3DView, 0);
  EXPECT_EQ(gSurfaceSectionLinesLast, -1);
}

TEST_F(SurfaceWindowsTest, TheSizeEntryIsCutToHundredthsAndOutOfRangeIsRefused) {
  gSurfImportAlongY = -1;
  frmSurfImport dialog;
  EXPECT_EQ(dialog.Label2->text(), "Größe in X-Achse :");
  dialog.sidbEdit1->setText("0");
  dialog.Command1_Click(0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt außerhalb\ndes gültigen Bereichs !");
  EXPECT_EQ(ui.boxes[0].flags, 48);
  EXPECT_EQ(gSurfImportSizeAcross, 0);
  dialog.sidbEdit1->setText("12,349");
  dialog.Command1_Click(0);
  EXPECT_EQ(gSurfImportSizeAcross, 1234);
  dialog.Command1_Click(1);
  EXPECT_EQ(gSurfImportSizeAcross, 0);
}

TEST_F(SurfaceWindowsTest, TheSettingsWindowStoresItsChoicesOnOk) {
  gSurfImportElementKind = 2;
  frmSurface dialog;
  EXPECT_EQ(dialog.Combo1->currentIndex(), 2);
  EXPECT_TRUE(dialog.Option1[0]->isChecked());
  dialog.Combo1->setCurrentIndex(3);
  dialog.Check1->setChecked(true);
  dialog.Option1[1]->setChecked(true);
  dialog.Command1_Click();
  EXPECT_EQ(gSurfImportElementKind, 3);
  EXPECT_EQ(gSurfImportOptimize, -1);
  EXPECT_EQ(gSurfImportNegative, 0);
  EXPECT_EQ(gSurfImportAlongY, -1);
}

TEST_F(SurfaceWindowsTest, TheGridDialogStoresTheResolutionAndRebuilds) {
  ImportZone();
  frmGrid3D dialog;
  dialog.Form_Load();
  EXPECT_EQ(dialog.sidbEdit1->text(), "2.50");
  dialog.sidbEdit1->setText("5");
  dialog.Command1_Click(0);
  EXPECT_EQ(gSurfaceGridResolution, 500);
  EXPECT_EQ(gCurrentZoneElement.word112, 500);
  EXPECT_GE(gSurfaceSectionLinesLast, 0);
}

}  // namespace
