// The progress window on Qt widgets, offscreen: modeless, centred, owned by
// the main window or the surface section window, which it disables while it
// is shown; left out while the main window is minimised.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QScreen>

#include "core/services/message_services.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/ui/qt_ui_services.h"
#include "support/test_ports.h"

namespace {

QWidget* ProgressOf(QWidget* owner) { return owner->findChild<QWidget*>("frmProgress"); }

class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreState();
    main.show();
    UiPort().Install(&ui);
  }
  void TearDown() override {
    UiPort().Install(&DefaultTestPorts().ui);
    ResetCoreState();
  }
  QMainWindow main;
  QtUiServices ui{&main};
};

TEST_F(ProgressWindowTest, ShownModelessCentredAndDisablesItsOwner) {
  ShowProgressWindow("Zeichnung laden");
  QWidget* progress = ProgressOf(&main);
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_TRUE(progress->isWindow());
  EXPECT_FALSE(progress->isModal());
  EXPECT_EQ(progress->windowTitle(), "Zeichnung laden");
  EXPECT_FALSE(main.isEnabled());
  const QRect screen = main.screen()->geometry();
  EXPECT_EQ(progress->x(), screen.x() + (screen.width() - progress->width()) / 2);
  EXPECT_EQ(progress->y(), screen.y() + (screen.height() - progress->height()) / 2);

  // The bar grows from the left edge.
  QWidget* picture = progress->findChild<QWidget*>("Picture1");
  ASSERT_NE(picture, nullptr);
  const QColor bar = picture->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor empty = picture->palette().color(QPalette::Active, QPalette::Base);
  auto colourAt = [&](double fraction) {
    const QImage img = picture->grab().toImage();
    return QColor(img.pixel(static_cast<int>(img.width() * fraction), img.height() / 2));
  };
  EXPECT_EQ(colourAt(0.25), empty);
  SetProgressPercent(50);
  EXPECT_EQ(colourAt(0.25), bar);
  EXPECT_EQ(colourAt(0.75), empty);
  SetProgressPercent(150);
  EXPECT_EQ(colourAt(0.95), bar);
  SetProgressPercent(-5);
  EXPECT_EQ(colourAt(0.25), empty);

  ui.HideProgress();
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(main.isEnabled());
  // The next operation uses the same window again.
  ShowProgressWindow("Zeichnung speichern");
  EXPECT_EQ(ProgressOf(&main), progress);
  EXPECT_EQ(progress->windowTitle(), "Zeichnung speichern");
  ui.HideProgress();
}

TEST_F(ProgressWindowTest, NothingWhileTheMainWindowIsMinimised) {
  main.showMinimized();
  ShowProgressWindow("Import");
  SetProgressPercent(30);
  QWidget* progress = ProgressOf(&main);
  EXPECT_TRUE(progress == nullptr || !progress->isVisible());
  EXPECT_TRUE(main.isEnabled());
  ui.HideProgress();
  EXPECT_TRUE(main.isEnabled());
}

TEST_F(ProgressWindowTest, TheOpenSectionWindowOwnsIt) {
  QWidget section;
  section.setObjectName("frmSurfaceSchnitt");
  section.show();
  ui.SetSectionWindow(&section);
  gSurfSchnittOpen = -1;
  ShowProgressWindow("Schnitt");
  ASSERT_NE(ProgressOf(&section), nullptr);
  EXPECT_TRUE(ProgressOf(&section)->isVisible());
  EXPECT_FALSE(section.isEnabled());
  EXPECT_TRUE(main.isEnabled());
  ui.HideProgress();
  EXPECT_TRUE(section.isEnabled());

  // With the section window closed again the main window owns it.
  gSurfSchnittOpen = 0;
  ShowProgressWindow("Haupt");
  ASSERT_NE(ProgressOf(&main), nullptr);
  EXPECT_FALSE(main.isEnabled());
  ui.HideProgress();
  EXPECT_TRUE(main.isEnabled());
}

TEST(CenterFormOnScreen, PlacesTheWindowInTheMiddleWithItsSize) {
  QWidget form;
  CenterFormOnScreen(&form, 400, 300);
  const QRect screen = form.screen()->geometry();
  EXPECT_EQ(form.geometry(), QRect(screen.x() + (screen.width() - 400) / 2,
                                   screen.y() + (screen.height() - 300) / 2, 400, 300));
}

}  // namespace
