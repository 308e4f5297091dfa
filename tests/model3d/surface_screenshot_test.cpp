// Pictures of the surface windows for a person to look at: with
// ZARN_SURFACE_SCREENSHOTS naming a folder, the import's two windows and the
// 3D view of an imported 100 x 100 point surface are written there as PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include <cmath>
#include <cstdlib>

#include "files/state.h"
#include "model3d/ui/frm_surf_import.h"
#include "model3d/ui/frm_surface.h"
#include "model3d/ui/frm_surface_view.h"
#include "model3d/zones/surface_import.h"
#include "model3d/zones/surface_state.h"
#include "surface_fixture.h"

namespace {

class SurfaceScreenshotTest : public SurfaceTest {};

TEST_F(SurfaceScreenshotTest, WritesTheSurfaceWindowsWhenAskedTo) {
  const char* dir = std::getenv("ZARN_SURFACE_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_SURFACE_SCREENSHOTS names no folder";
  const QString folder = QString::fromUtf8(dir) + "/";
  auto save = [&](QWidget* widget, const QString& name) {
    widget->show();
    // Showing only queues layout and paint work; these rounds let it run before the widget is
    // grabbed.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(folder + name + ".png")) << name.toStdString();
  };
  // Set before the window is built, which preselects from them; the import below reads them too,
  // so its contours are optimised polygons.
  gSurfImportElementKind = 1;
  gSurfImportOptimize = -1;
  frmSurface settings;
  save(&settings, "frmSurface");
  settings.hide();
  frmSurfImport size;
  save(&size, "frmSurfImport");
  size.hide();

  std::string text;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      // A wave on a parabolic ridge along x = 50: at x 0, y 0 the sine is 0 and z is -0.002 * 2500
      // = -5 mm.
      const double z = 8 * std::sin(x / 12.0) * std::cos(y / 15.0) - 0.002 * (x - 50) * (x - 50);
      text += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\r\n";
    }
  // Empty answers keep the settings above; with 100 rows the size across is known without asking.
  class Keep final : public SurfaceImportDialogs {
    void ShowFrmSurface() override {}
    void ShowFrmSurfImport() override {}
  } keep;
  // Taken before the import, because the zone is the first element it appends.
  const int32_t zone = gElementCount;
  ImportSurfacePointFile(WriteFile("surface100.txt", text), keep);
  gCurrentZoneElement = ElementAt(zone);

  frmSurfaceView view(nullptr);
  view.Form_Load();
  view.resize(640, 480);
  save(&view, "frmSurfaceView");
  // Sections on, two zoom steps from 100 to 120 percent, then one turn of X from 345 to 340
  // degrees.
  view.SSRibbon1[12]->click();
  view.SSRibbon1[6]->click();
  view.SSRibbon1[6]->click();
  view.SSRibbon1[0]->click();
  save(&view, "frmSurfaceView_sections_zoom");
  view.SSRibbon1[13]->click();
  save(&view, "frmSurfaceView_white");
  view.Form_Unload();
}

}  // namespace
