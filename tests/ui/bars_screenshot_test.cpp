// Pictures of the bars for a person to look at: with ZARN_BAR_SCREENSHOTS
// naming a folder, the icon bar with each category open, every menu, the
// status bar and the popup are written there as PNG files.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/commandbar/pictures.h"
#include "ui/bars_fixture.h"
#include "ui/icon_bar.h"

namespace {

TEST(BarsScreenshotTest, WritesTheBarsWhenAskedTo) {
  // Without the variable the test is skipped, not passed, so an ordinary run writes no files and
  // shows no window.
  const char* dir = std::getenv("ZARN_BAR_SCREENSHOTS");
  if (dir == nullptr) GTEST_SKIP() << "ZARN_BAR_SCREENSHOTS names no folder";
  BarsRig rig;
  QMainWindow window;
  window.resize(900, 1100);
  CommandBarView view(rig.bar, window);
  // Both callbacks are wired before Rebuild: model changes reach the view through one, clicks
  // reach the dispatcher through the other.
  rig.bar.changed = [&](int32_t id) { view.Changed(id); };
  view.toolClicked = [&](int32_t id) { abMain_ToolClick(rig.ctx, *rig.bar.FindTool(id)); };
  view.Rebuild();
  window.show();
  QApplication::processEvents();
  const QString folder = QString::fromUtf8(dir) + "/";
  // Pending layout and paint events run first, otherwise grab could catch a half-arranged widget.
  // EXPECT lets the remaining pictures be written after one fails.
  auto save = [&](QWidget* widget, const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(folder + name + ".png")) << name.toStdString();
  };
  rig.bar.SetVisible(910, true);
  rig.bar.SetVisible(911, true);
  save(view.BarOfBand(kBandMainIconMenu), "iconbar_start");
  for (int32_t header : {900, 901, 902, 903, 912, 904, 908, 905, 906, 909, 910, 911}) {
    // A click toggles a header, so one that already stands open is not clicked before its picture;
    // the click after the picture closes it in both cases.
    const bool wasOpen = rig.bar.FindTool(header)->checked;
    if (!wasOpen) abMain_ToolClick(rig.ctx, *rig.bar.FindTool(header));
    save(view.BarOfBand(kBandMainIconMenu), QString("iconbar_%1").arg(header));
    abMain_ToolClick(rig.ctx, *rig.bar.FindTool(header));
  }
  for (int32_t i = 0; i < rig.bar.BandCount(); ++i) {
    const CommandBand& band = rig.bar.BandAt(i);
    if (band.type != kBandPopup) continue;
    QMenu* menu = view.MenuOfBand(band.name);
    // popup() returns at once, where exec() would wait for a person to close the menu.
    menu->popup(window.mapToGlobal(QPoint(120, 40)));
    save(menu, QString::fromStdString("menu_" + band.name));
    menu->hide();
  }
  save(window.statusBar(), "statusbar");
  // Every picture at twice its size, with its number below it.
  const std::vector<int32_t> numbers = ToolPictureNumbers();
  // Sixteen cells of 56 pixels per row, rows rounded up: 17 pictures give (17 + 15) / 16 = 2 rows,
  // an image of 896 by 112.
  QImage atlas(16 * 56, ((static_cast<int>(numbers.size()) + 15) / 16) * 56, QImage::Format_ARGB32);
  atlas.fill(Qt::white);
  QPainter painter(&atlas);
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int x = static_cast<int>(i % 16) * 56, y = static_cast<int>(i / 16) * 56;
    // Picture 601 is a thin line, so it gets a flat box instead of a square one.
    const QSize size = numbers[i] == 601 ? QSize(48, 2) : QSize(32, 32);
    painter.drawPixmap(x + 12, y + 4, ToolIcon(numbers[i]).pixmap(size));
    painter.drawText(QRect(x, y + 38, 56, 16), Qt::AlignCenter, QString::number(numbers[i]));
  }
  painter.end();
  EXPECT_TRUE(atlas.save(folder + "pictures.png"));
  save(&window, "window");
  // The callback refers to the view, which is destroyed before the rig; clearing it keeps a late
  // change from reaching a dead object.
  rig.bar.changed = nullptr;
}

}  // namespace
