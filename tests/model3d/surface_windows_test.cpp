// The surface windows under the offscreen platform: the 3D view of an
// imported zone, the size entry of the import and the grid dialog. And the
// 3D view as the program shows it over the main window: unloaded when a new
// drawing is started from the File menu, left alone by an unload when it is
// not loaded, and laid out at its opening size and after a resize.
#include <gtest/gtest.h>

#include <QRect>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>
#include <QToolButton>
#include <QWidget>
#include <QApplication>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <functional>

#include "drawing/mainwindow/state.h"
#include "files/state.h"
#include "model3d/ui/frm_grid3d.h"
#include "model3d/ui/frm_surf_import.h"
#include "model3d/ui/frm_surface.h"
#include "model3d/ui/frm_surface_view.h"
#include "model3d/ui/surface_windows_qt.h"
#include "model3d/zones/surface_import.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/zone_views.h"
#include "platform_qt/controls/numeric_edit.h"
#include "support/control_overlaps.h"
#include "support/menu_road.h"
#include "support/test_ports.h"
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
    zoneIndex = zone;
  }
  int32_t zoneIndex = 0;
};

// The surface windows as the program has them over the main window; the
// view opened by a pick on the imported zone, as the drawing's 3D-view
// command opens it.
class SurfaceViewShownTest : public SurfaceWindowsTest {
 protected:
  // Over the recorder the surface fixture installs; its tear-down takes
  // the port back.
  void SetUp() override {
    SurfaceWindowsTest::SetUp();
    SurfaceWindowsPort().Install(&qtWindows);
  }
  frmSurfaceView* ShowPickedZone() {
    ImportZone();
    ShowPlasticZone3DView(zoneIndex);
    QApplication::processEvents();
    return qtWindows.surfaceView();
  }
  QtSurfaceWindows qtWindows{nullptr};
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
  // W and S pressed on the view: white, then black background.
  for (const auto& [key, text, colour] : {std::tuple{Qt::Key_W, "w", QColor(Qt::white)},
                                          std::tuple{Qt::Key_S, "s", QColor(Qt::black)}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(view.picBuff3D[0]->background, colour) << text;
    EXPECT_EQ(view.picBuff3D[1]->background, colour) << text;
  }
  // Both bars stand in their middle, so the first zoom in is not panned.
  EXPECT_EQ(view.HScroll1->value(), 100);
  EXPECT_EQ(view.VScroll1->value(), 100);

  view.SSRibbon1[6]->click();
  EXPECT_EQ(view.lblSurfViewKoor[3]->text(), "110");
  EXPECT_TRUE(view.HScroll1->isEnabled());
  EXPECT_TRUE(view.VScroll1->isEnabled());
  EXPECT_TRUE(view.Command1->isEnabled()) << "the corner button stays greyed while the bars pan";
  // Each bar pans the zoomed picture along its own axis, at once.
  const auto shownRedBox = [&] {
    const QImage& image = view.picBuff3D[1 - gSurfaceViewBackBuffer]->image;
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(255, 0, 0)) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect zoomed = shownRedBox();
  view.VScroll1->setValue(150);
  const QRect down = shownRedBox();
  EXPECT_NE(down.top(), zoomed.top()) << "the vertical bar pans up or down";
  EXPECT_EQ(down.left(), zoomed.left());
  view.HScroll1->setValue(150);
  const QRect across = shownRedBox();
  EXPECT_NE(across.left(), down.left()) << "the horizontal bar pans sideways";
  EXPECT_EQ(across.top(), down.top());
  // Panned by the user, then zoom 1:1: both bars back to the middle.
  view.HScroll1->setValue(40);
  view.VScroll1->setValue(170);
  view.SSRibbon1[11]->click();
  EXPECT_EQ(view.lblSurfViewKoor[3]->text(), "100");
  EXPECT_EQ(view.HScroll1->value(), 100);
  EXPECT_EQ(view.VScroll1->value(), 100);
  EXPECT_FALSE(view.VScroll1->isEnabled());
  EXPECT_FALSE(view.Command1->isEnabled());
  view.Form_Unload();
  EXPECT_EQ(gOpen3DView, 0);
  EXPECT_EQ(gSurfaceSectionLinesLast, -1);
}

// Processes events until done() holds or the bound runs out; false then.
bool SurfaceViewWaitFor(const std::function<bool()>& done, int boundMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > boundMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void SurfaceViewMouse(QWidget* w, QEvent::Type type) {
  const QPointF at(w->width() / 2, w->height() / 2);
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

const QImage& ShownSurfacePicture(const frmSurfaceView& view) {
  return view.picBuff3D[view.picBuff3D[0]->isVisible() ? 0 : 1]->image;
}

// The view opened from a picked zone, as the zone command opens it: holding
// "X\u2191" down turns the view by itself, first after 300 ms and then every
// 100 ms, 5 degrees a step, redrawn each time; letting go stops it, and the
// release adds no step of its own.
TEST_F(SurfaceWindowsTest, AHeldTurnButtonKeepsTurningTheViewUntilItIsLetGo) {
  QWidget main;
  main.resize(800, 600);
  main.show();
  QtSurfaceWindows qtWindows(&main);
  ScopedPort<SurfaceWindows> scope(SurfaceWindowsPort(), &qtWindows);
  const int32_t zone = gElementCount;
  ImportZone();
  ShowPlasticZone3DView(zone);
  frmSurfaceView* view = qtWindows.surfaceView();
  ASSERT_NE(view, nullptr) << "the picked zone opened no view";
  ASSERT_TRUE(view->isVisible());
  // Angle X 345 shows as 15.
  ASSERT_EQ(view->lblSurfViewKoor[0]->text(), "15");
  const QImage first = ShownSurfacePicture(*view);
  ASSERT_GT(RedPixels(first), 200);

  QToolButton* up = view->SSRibbon1[0];
  SurfaceViewMouse(up, QEvent::MouseButtonPress);
  ASSERT_TRUE(up->isDown());
  // Nothing turns at the press itself.
  EXPECT_EQ(view->lblSurfViewKoor[0]->text(), "15");
  EXPECT_EQ(gSurfaceViewAngles[0], 345);
  const auto labelX = [view] { return view->lblSurfViewKoor[0]->text(); };
  ASSERT_TRUE(SurfaceViewWaitFor([&] { return labelX() != "15"; }, 4000)) << "the held button never repeated";
  EXPECT_EQ(labelX(), "20") << "one step of 5 degrees";
  EXPECT_EQ(gSurfaceViewAngles[0], 340);
  EXPECT_NE(ShownSurfacePicture(*view), first) << "the turned view is drawn";
  // The repeat goes on while the button stays down.
  ASSERT_TRUE(SurfaceViewWaitFor([&] { return gSurfaceViewAngles[0] <= 330; }, 4000))
      << "the repeat stopped after its first step, at " << labelX().toStdString();
  EXPECT_EQ(labelX(), QString::number(360 - gSurfaceViewAngles[0]));

  SurfaceViewMouse(up, QEvent::MouseButtonRelease);
  EXPECT_FALSE(up->isDown());
  const int16_t released = gSurfaceViewAngles[0];
  EXPECT_EQ(labelX(), QString::number(360 - released)) << "the release steps no further";
  const QImage last = ShownSurfacePicture(*view);
  SurfaceViewWaitFor([] { return false; }, 450);
  EXPECT_EQ(gSurfaceViewAngles[0], released) << "the view turned on after the button was let go";
  EXPECT_EQ(ShownSurfacePicture(*view), last);
  qtWindows.UnloadSurfaceView();
  EXPECT_EQ(gOpen3DView, 0);
}

// The pixels of one colour inside a corner region of a picture, as their
// bounding box (empty when there are none).
QRect SurfaceColourBox(const QImage& image, QRgb colour, const QRect& region) {
  QRect box;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (image.pixel(x, y) == colour) box = box.united(QRect(x, y, 1, 1));
  return box;
}

// The view as it opens (X 345, Y 0, Z 15 degrees): the axis cross stands
// 18 pixels from the left and the bottom edge, its axes 15 units long.
// X (magenta) runs right by 15 cos 15 = 14.5 pixels, Y (green), turned
// with it, right by 15 sin 15 = 3.9 pixels; both start at the cross's corner.
TEST_F(SurfaceWindowsTest, TheAxisCrossStartsAtItsCornerInTheLowerLeft) {
  ImportZone();
  frmSurfaceView view(nullptr);
  view.Form_Load();
  const QImage& image = ShownSurfacePicture(view);
  const int h = image.height();
  ASSERT_GT(h, 100);
  const QRect corner(0, h - 60, 60, 60);
  const QRect x = SurfaceColourBox(image, qRgb(255, 0, 255), corner);
  ASSERT_FALSE(x.isEmpty()) << "no X axis in the corner";
  EXPECT_GE(x.left(), 17);
  EXPECT_LE(x.left(), 19);
  EXPECT_GE(x.right(), 31);
  EXPECT_LE(x.right(), 33);
  EXPECT_GE(x.top(), h - 22);
  EXPECT_LE(x.bottom(), h - 14);
  const QRect y = SurfaceColourBox(image, qRgb(0, 255, 0), corner);
  ASSERT_FALSE(y.isEmpty()) << "no Y axis in the corner";
  SCOPED_TRACE(::testing::Message() << "X " << x.left() << ".." << x.right() << "," << x.top() << ".." << x.bottom()
                                    << " Y " << y.left() << ".." << y.right() << "," << y.top() << ".." << y.bottom()
                                    << " of height " << h);
  EXPECT_GE(y.left(), 17);
  EXPECT_LE(y.left(), 19);
  EXPECT_GE(y.right(), 20);
  EXPECT_LE(y.right(), 23);
  EXPECT_GE(y.top(), h - 25);
  EXPECT_LE(y.bottom(), h - 11);
  view.Form_Unload();
}

// The grid button of the view opens the grid dialog over it; OK with a
// coarser resolution shows the new grid at once, Abbrechen leaves the
// picture as it was.
TEST_F(SurfaceViewShownTest, TheGridButtonsDialogRedrawsTheViewOnOkOnly) {
  frmSurfaceView* shown = ShowPickedZone();
  ASSERT_NE(shown, nullptr);
  frmSurfaceView& view = *shown;
  const QImage before = ShownSurfacePicture(view).copy();
  QString preselected;
  {
    WhenModal cancel(
        [&preselected](QWidget* w) {
          auto* d = dynamic_cast<frmGrid3D*>(w);
          ASSERT_NE(d, nullptr) << "the grid button opened no grid dialog";
          preselected = d->sidbEdit1->text();
          d->sidbEdit1->setText("5");
          d->Command1[1]->click();
        },
        "frmGrid3D");
    view.SSRibbon1[14]->click();
    ASSERT_TRUE(cancel.Ran());
  }
  // The zone's resolution, 2.5 mm as the import gives it.
  EXPECT_EQ(preselected, "2.50");
  EXPECT_EQ(ShownSurfacePicture(view), before) << "Abbrechen changed the picture";
  {
    WhenModal ok(
        [](QWidget* w) {
          auto* d = dynamic_cast<frmGrid3D*>(w);
          ASSERT_NE(d, nullptr);
          d->sidbEdit1->setText("10");
          d->Command1[0]->click();
        },
        "frmGrid3D");
    view.SSRibbon1[14]->click();
    ASSERT_TRUE(ok.Ran());
  }
  EXPECT_EQ(gSurfaceGridResolution, 1000);
  EXPECT_NE(ShownSurfacePicture(view), before) << "the new grid is not shown after OK";
  qtWindows.UnloadSurfaceView();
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

std::string SurfaceViewLayoutText(const std::vector<std::string>& problems);

// A point file of one row through the import's own windows, as the program
// opens them over the main window: the settings window first, with the last
// choices preselected, then the size window, since one row has no extent
// across its sections; the size typed there is the zone's depth in Y.
TEST_F(SurfaceWindowsTest, AFileOfOneRowAsksItsSizeAcrossInTheSizeWindow) {
  gSurfImportElementKind = 1;
  gSurfImportOptimize = gSurfImportNegative = gSurfImportAlongY = 0;
  QWidget main;
  main.resize(800, 600);
  main.show();
  int preselectedKind = -1;
  bool settingsShown = false, sizeShown = false;
  QString sizeLabel;
  std::string sizeLayout;
  WhenModal settings(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmSurface*>(w);
        ASSERT_NE(d, nullptr) << "the settings window did not open";
        settingsShown = true;
        EXPECT_EQ(d->parentWidget(), &main);
        preselectedKind = d->Combo1->currentIndex();
        d->Command1->click();
      },
      "frmSurface");
  WhenModal size(
      [&](QWidget* w) {
        auto* d = dynamic_cast<frmSurfImport*>(w);
        ASSERT_NE(d, nullptr) << "the size window did not open";
        sizeShown = true;
        EXPECT_EQ(d->parentWidget(), &main);
        sizeLabel = d->Label2->text();
        sizeLayout = SurfaceViewLayoutText(ControlOverlapProblems(*d));
        d->sidbEdit1->setText("12,5");
        d->Command1[0]->click();
      },
      "frmSurfImport");
  QtSurfaceImportDialogs dialogs(&main);
  const int32_t zone = gElementCount;
  ImportSurfacePointFile(WriteFile("row.txt", "0,0,0\r\n10,0,-1\r\n20,0,0\r\n"), dialogs);
  EXPECT_TRUE(settingsShown);
  EXPECT_EQ(preselectedKind, 1);
  ASSERT_TRUE(sizeShown) << "a file of one row was taken without asking its size";
  EXPECT_EQ(sizeLabel, "Größe in Y-Achse :");
  EXPECT_EQ(sizeLayout, "") << "controls of the size window cover each other";
  ASSERT_GT(gElementCount, zone) << "no zone was made";
  const ElementRecord& made = ElementAt(zone);
  EXPECT_EQ(made.type, kElZoneRectangle);
  EXPECT_EQ(made.x2, 2000);
  EXPECT_EQ(made.y2, 1250);
}

TEST_F(SurfaceWindowsTest, TheSettingsWindowStoresItsChoicesOnOk) {
  // The last choices preselected, each of them.
  gSurfImportElementKind = 1;
  gSurfImportOptimize = -1;
  gSurfImportNegative = -1;
  gSurfImportAlongY = -1;
  {
    frmSurface last;
    EXPECT_EQ(last.Combo1->currentIndex(), 1);
    EXPECT_TRUE(last.Check1->isChecked());
    EXPECT_TRUE(last.Check2->isChecked()) << "the negative form is not preselected";
    EXPECT_TRUE(last.Option1[1]->isChecked());
  }
  gSurfImportOptimize = gSurfImportNegative = gSurfImportAlongY = 0;
  gSurfImportElementKind = 2;
  frmSurface dialog;
  EXPECT_EQ(dialog.Combo1->currentIndex(), 2);
  EXPECT_FALSE(dialog.Check1->isChecked());
  EXPECT_FALSE(dialog.Check2->isChecked());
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
  dialog.show();
  EXPECT_EQ(dialog.sidbEdit1->text(), "2.50");
  dialog.sidbEdit1->setText("5");
  // Enter in the field is OK.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(dialog.sidbEdit1, &enter);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(gSurfaceGridResolution, 500);
  EXPECT_EQ(gCurrentZoneElement.word112, 500);
  EXPECT_GE(gSurfaceSectionLinesLast, 0);
}

// "CAD/CAM Radeza - Neue Zeichnung" from the File menu while the 3D view
// stands: the main window hands its unload to the surface windows as the
// program does, and the view is gone with its grid.
TEST_F(SurfaceViewShownTest, ANewDrawingFromTheFileMenuUnloadsTheShownView) {
  frmSurfaceView* view = ShowPickedZone();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  ASSERT_EQ(gOpen3DView, 1);
  ASSERT_GE(gSurfaceSectionLinesLast, 0);

  MenuRoad road;
  road.services.stockConfirmed = true;
  road.services.open = [this](const std::string& name) {
    if (name == "frmSurfaceView.Unload") qtWindows.UnloadSurfaceView();
  };
  road.Click({"Datei", "CAD/CAM Radeza - Neue Zeichnung"});
  QApplication::processEvents();

  EXPECT_NE(std::find(road.services.opened.begin(), road.services.opened.end(), "frmSurfaceView.Unload"),
            road.services.opened.end());
  EXPECT_FALSE(view->isVisible()) << "the 3D view still stands over the new drawing";
  EXPECT_FALSE(view->loaded());
  EXPECT_EQ(gOpen3DView, 0);
  EXPECT_EQ(gSurfaceSectionLinesLast, -1);
  EXPECT_EQ(gSurfaceGridLast, -1);
}

// An unload asked for when no surface view is loaded leaves everything as
// it is: before the view was ever made, and after the user closed it while
// the OpenGL view (which keeps its own grid in the same lists) came up.
TEST_F(SurfaceViewShownTest, AnUnloadWithNoViewLoadedDoesNothing) {
  qtWindows.UnloadSurfaceView();
  EXPECT_EQ(qtWindows.surfaceView(), nullptr);

  frmSurfaceView* view = ShowPickedZone();
  ASSERT_NE(view, nullptr);
  view->close();
  QApplication::processEvents();
  ASSERT_FALSE(view->loaded());
  ASSERT_EQ(gOpen3DView, 0);
  // As the OpenGL view's load leaves them.
  gOpen3DView = 2;
  gSurfaceGridLines.assign(3, SurfaceGridLineRecord{});
  gSurfaceGridLinesLast = 2;
  qtWindows.UnloadSurfaceView();
  EXPECT_EQ(gOpen3DView, 2);
  EXPECT_EQ(gSurfaceGridLinesLast, 2);
  EXPECT_EQ(gSurfaceGridLines.size(), 3u);
  EXPECT_FALSE(view->isVisible());
}

std::string SurfaceViewLayoutText(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& p : problems) text += p + "\n";
  return text;
}

// The view at the size it opens with (6000 by 4500 twips, 400 by 300
// pixels), then dragged larger by the user: the ribbon column stands at the
// right edge over the full height, and no shown control covers another or
// leaves the window.
TEST_F(SurfaceViewShownTest, TheViewIsLaidOutAtItsSizeAndWhenTheUserResizesIt) {
  frmSurfaceView* view = ShowPickedZone();
  ASSERT_NE(view, nullptr);
  struct Size {
    const char* when;
    QSize size;
  };
  for (const Size& row : {Size{"as it opens", QSize(400, 300)}, Size{"resized", QSize(640, 520)}}) {
    SCOPED_TRACE(row.when);
    if (view->size() != row.size) view->resize(row.size);
    QApplication::processEvents();
    ASSERT_EQ(view->size(), row.size);
    EXPECT_EQ(view->picView3DIcon->geometry(), QRect(row.size.width() - 34, 0, 34, row.size.height()));
    // Every ribbon button the user can press lies in the column.
    for (int i = 0; i < 15; ++i) {
      const QRect at(view->SSRibbon1[i]->mapTo(view, QPoint(0, 0)), view->SSRibbon1[i]->size());
      EXPECT_GE(at.left(), row.size.width() - 34) << i;
      EXPECT_TRUE(view->rect().contains(at)) << i;
    }
    EXPECT_EQ(SurfaceViewLayoutText(ControlOverlapProblems(*view)), "");
  }
}

}  // namespace
