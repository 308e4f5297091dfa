// Pictures of the customise dialog and the section window's bars for a person
// to look at: with ZARN_CUSTOMIZE_SCREENSHOTS naming a folder, the dialog on
// both tabs over the main window while a user toolbar is filled, and the
// section bars in a bare host window, are written there as PNG files (the
// screen as a whole too, where the platform can grab it).
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTabBar>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/commandbar/customize_ops.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/commandbar/customize_lists.h"
#include "ui/bars_fixture.h"
#include "ui/icon_bar.h"
#include "ui/section_bars.h"
#include "ui/section_window.h"
#include "ui/toolbar_rules.h"
#include "ui/ui/frm_customize.h"

namespace {

// The section bars get their bar model from this host and hand commands back to it. Both callbacks
// are empty, so a command or a request to customise has no effect here, and the pictures show only
// what the section functions change in the bar model itself.
class HostWindow final : public SectionWindowHost {
 public:
  CommandBarModel& SectionBar() override { return bar; }
  void RunSectionCommand(int32_t) override {}
  void BeginCustomizing() override {}
  CommandBarModel bar;
};

TEST(CustomizeScreenshotTest, WritesTheDialogAndTheSectionBarsWhenAskedTo) {
  const char* dir = std::getenv("ZARN_CUSTOMIZE_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_CUSTOMIZE_SCREENSHOTS names no folder";
  const QString folder = QString::fromUtf8(dir) + "/";
  // Twenty rounds with a 20 ms pause give at least 400 ms. A single processEvents call would
  // handle only what is already queued, while showing, laying out and painting a window can post
  // further events that arrive later.
  auto settle = [] {
    for (int i = 0; i < 20; ++i) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
  };
  auto save = [&](QWidget* widget, const QString& name) {
    settle();
    // A failed save is reported with the picture's name but does not end the test, so the
    // remaining pictures are still tried. QPixmap::save creates no folder, so the named one has to
    // exist beforehand.
    EXPECT_TRUE(widget->grab().save(folder + name + ".png")) << name.toStdString();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      // Window id 0 stands for the whole screen. Where the platform refuses the grab the pixmap is
      // null and no file is written; the result of this second save is not checked, so it cannot
      // fail the test.
      const QPixmap whole = screen->grabWindow(0);
      if (!whole.isNull()) whole.save(folder + name + "_screen.png");
    }
  };

  BarsRig rig;
  QMainWindow window;
  window.setWindowTitle("talvo75");
  window.setCentralWidget(new QFrame(&window));
  window.setGeometry(20, 20, 1200, 900);
  CommandBarView view(rig.bar, window);
  rig.bar.changed = [&](int32_t id) { view.Changed(id); };
  view.Rebuild();
  window.show();
  // The toolbar's name is read from the returned band and copied into a string of its own, because
  // both the placing below and the dialog's SelectBand look the toolbar up by it.
  const std::string own = AddUserToolbar(rig.bar, "Private Symbolleiste 1").name;
  for (int32_t id : {21012, 21014, 21002}) PlaceToolOnBand(rig.bar, own, id, -1);
  CustomizeTarget target;
  target.bar = &rig.bar;
  target.view = &view;
  target.owner = &window;
  frmCustomize& dialog = EnterCustomizeMode(target);
  dialog.move(window.geometry().topLeft() + QPoint(300, 160));
  dialog.custListBands->SelectBand(own);
  save(&dialog, "customize_bands");
  dialog.tabStrip->setCurrentIndex(1);
  // The category is found by the caption of tool 904 rather than by a fixed row, so the order of
  // the list does not matter. With no matching caption the current row stays as it is.
  for (int i = 0; i < dialog.custListCategories->count(); ++i)
    if (dialog.custListCategories->item(i)->text().toStdString() == rig.bar.FindTool(904)->caption)
      dialog.custListCategories->setCurrentRow(i);
  save(&dialog, "customize_commands");
  save(&window, "customize_main_window");
  dialog.btnClose_Click();
  // The callback holds a reference to view, which is destroyed before rig because it was declared
  // later. Clearing it keeps a late change in the model from calling into a dead view.
  rig.bar.changed = nullptr;

  HostWindow host;
  QMainWindow sectionWindow;
  sectionWindow.setObjectName("frmSurfaceSchnitt");
  auto* picSizeSurfSchnitt = new QFrame(&sectionWindow);
  picSizeSurfSchnitt->setObjectName("picSizeSurfSchnitt");
  picSizeSurfSchnitt->setStyleSheet("background: white");
  sectionWindow.setCentralWidget(picSizeSurfSchnitt);
  sectionWindow.setGeometry(60, 60, 700, 760);
  CommandBarView sectionView(host.bar, sectionWindow);
  host.bar.changed = [&](int32_t id) { sectionView.Changed(id); };
  SectionWindowLoaded(host);
  SetSurfSchnittStatusTitleAndPrompt(host.bar, "GERADE", "Anfangspunkt wählen");
  sectionView.Rebuild();
  sectionWindow.show();
  save(&sectionWindow, "section_start");
  // The clicks go to the handler directly, not through the view, which learns of the resulting
  // model changes only through the callback set above.
  for (int32_t header : {902, 903, 912}) abSurfaceSchnitt_ToolClick(host, header);
  save(&sectionWindow, "section_open");
  // Cleared before the closing call, so that changes made while the section window closes no
  // longer reach the view.
  host.bar.changed = nullptr;
  SectionWindowClosed(host);
}

}  // namespace
