// A command dragged out of the customise dialog's "Befehle" list onto a
// toolbar with the pointer on a real X server under a window manager: a
// second X client plays the user's hand (XTest), so Qt's own drag runs from
// the press in the list to the release over the bar. A copy is dragged: the
// list shows the command in its row during the drag and after the drop, and
// the toolbar gets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QListWidget>
#include <QMainWindow>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/commandbar/customize_ops.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/commandbar/customize_lists.h"
#include "ui/bars_fixture.h"
#include "ui/toolbar_rules.h"
#include "ui/ui/frm_customize.h"

namespace {

// The bound only ends a wait that would never end.
bool PumpUntil(const std::function<bool()>& ready, int limitMs = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < until) {
    QApplication::processEvents();
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return ready();
}

// The user's hand on the X server: a connection of its own.
class Hand {
 public:
  Hand() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) == 0) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~Hand() { xcb_disconnect(c_); }
  Hand(const Hand&) = delete;
  Hand& operator=(const Hand&) = delete;
  bool Usable() const { return root_ != 0; }
  void MoveTo(QPoint p) {
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(p.x()),
                        static_cast<int16_t>(p.y()), 0);
    xcb_flush(c_);
  }
  void Button(bool down) {
    xcb_test_fake_input(c_, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(c_);
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

std::vector<std::string> Rows(const QListWidget& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

// The pixels of the list's row of caption, or a null image without one.
QImage RowPixels(QListWidget& list, const std::string& caption) {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text().toStdString() == caption)
      return list.viewport()->grab(list.visualItemRect(list.item(i))).toImage();
  return {};
}

TEST(CustomizeDragUnderAWindowManager, TheDraggedCommandStaysInTheCommandList) {
  Hand hand;
  ASSERT_TRUE(hand.Usable()) << "no X server";
  BarsRig rig;
  QMainWindow window;
  CommandBarView view{rig.bar, window};
  rig.bar.changed = [&view](int32_t id) { view.Changed(id); };
  const std::string own = AddUserToolbar(rig.bar, "Meine Leiste").name;
  ASSERT_TRUE(PlaceToolOnBand(rig.bar, own, 21012, -1));
  view.Rebuild();
  window.setGeometry(40, 60, 1000, 560);
  window.show();
  ASSERT_TRUE(PumpUntil([&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); }));

  CustomizeTarget target;
  target.bar = &rig.bar;
  target.view = &view;
  target.owner = &window;
  frmCustomize& dialog = EnterCustomizeMode(target);
  ASSERT_TRUE(PumpUntil([&] { return dialog.windowHandle() != nullptr && dialog.windowHandle()->isExposed(); }));
  dialog.tabStrip->setCurrentIndex(1);
  QListWidget& categories = *dialog.custListCategories;
  for (int i = 0; i < categories.count(); ++i)
    if (categories.item(i)->text() == "Einstellungen") categories.setCurrentRow(i);
  QListWidget& list = *dialog.custListTools;
  const std::vector<std::string> before = Rows(list);
  ASSERT_EQ(before, (std::vector<std::string>{"Linien", "Layer", "Bezugspunkt", "Lineal-Raster-Fang"}));
  // The row chosen first, so that the press changes nothing it shows.
  list.setFocus();
  list.setCurrentRow(1);
  QApplication::processEvents();

  QToolBar* bar = view.BarOfBand(own);
  ASSERT_NE(bar, nullptr);
  const QRect row = list.visualItemRect(list.item(1));
  const QPoint from = list.viewport()->mapToGlobal(row.center());
  // A point of the toolbar behind its tool that the dialog does not cover.
  const QRect dialogFrame = dialog.frameGeometry();
  QPoint to;
  for (int x = bar->width() - 4; x > bar->width() / 2 && to.isNull(); x -= 8) {
    const QPoint g = bar->mapToGlobal(QPoint(x, bar->height() / 2));
    if (!dialogFrame.contains(g)) to = g;
  }
  ASSERT_FALSE(to.isNull()) << "the dialog covers the toolbar";
  // The pointer off the dialog first, so that no row shows it hovering.
  hand.MoveTo(QPoint(std::max(dialogFrame.left() - 30, 2), from.y()));
  ASSERT_TRUE(PumpUntil([&] { return !list.underMouse(); }));
  const QImage shownBefore = RowPixels(list, "Layer");
  ASSERT_FALSE(shownBefore.isNull());

  // Press on the row, move off it in steps until the drag runs; the steps
  // go on from a timer, since the drag's own loop holds the thread.
  hand.MoveTo(from);
  ASSERT_TRUE(PumpUntil([&] { return list.underMouse(); }));
  hand.Button(true);
  QApplication::processEvents();
  std::vector<QPoint> path;
  for (int i = 1; i <= 24; ++i) path.push_back(from + (to - from) * i / 24);
  size_t next = 0;
  bool dragSeen = false, released = false;
  std::vector<std::string> rowsDuring;
  QImage shownDuring;
  QTimer steps;
  steps.setInterval(15);
  QObject::connect(&steps, &QTimer::timeout, [&] {
    const bool dragging = list.findChild<QDrag*>() != nullptr;
    if (dragging && !dragSeen) dragSeen = true;
    if (next < path.size()) {
      hand.MoveTo(path[next++]);
      return;
    }
    if (!released) {
      // Over the bar with the drag running: the list as it stands now.
      rowsDuring = Rows(list);
      shownDuring = RowPixels(list, "Layer");
      hand.Button(false);
      released = true;
    }
  });
  steps.start();
  const bool placed = PumpUntil([&] {
    // The drag, done, goes as the loop it ran in would delete it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const CommandBand* band = rig.bar.FindBand(own);
    return released && list.findChild<QDrag*>() == nullptr && band != nullptr && band->tools.size() == 2;
  });
  steps.stop();
  hand.Button(false);
  EXPECT_TRUE(dragSeen) << "no drag started";
  ASSERT_TRUE(placed) << "the command did not reach the toolbar";
  QApplication::processEvents();

  EXPECT_EQ(rowsDuring, before) << "during the drag";
  EXPECT_TRUE(!shownDuring.isNull() && shownDuring == shownBefore) << "the row's pixels during the drag";
  EXPECT_EQ(Rows(list), before) << "after the drop";
  const QImage shownAfter = RowPixels(list, "Layer");
  EXPECT_TRUE(!shownAfter.isNull() && shownAfter == shownBefore) << "the row's pixels after the drop";
  EXPECT_EQ(rig.bar.FindBand(own)->tools.size(), 2u);

  dialog.btnClose_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  rig.bar.changed = nullptr;
}

}  // namespace
