// The main window on the 1280x720 screen, maximised, with every category of
// its icon bar opened one after the other and closed again: it never asks for
// more than the screen, and the status line, its fields and the drawing's
// lower scroll bar stay on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "core/ports.h"
#include "core/state.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/main_window_recorder.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "drawing/ports.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/status_line.h"
#include "platform_qt/screen_fit.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "ui/icon_bar.h"
#include "ui/state.h"
#include "window_fit.h"

namespace {

std::string ScreenRect(const QRect& r) {
  return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

class MainWindowFit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) InstallScreenFit(*app);
    ResetMainWindowGlobals();
    window = std::make_unique<frmMain>(services);
    MainWindowLoadPort().Install(window.get());
    DrawFramePort().Install(window->picSizeDrawFrame->frame());
    ViewControlsPort().Install(window->picSizeDrawFrame);
  }
  void TearDown() override {
    TestPorts& neutral = DefaultTestPorts();
    MainWindowLoadPort().Install(&neutral.load);
    DrawFramePort().Install(&neutral.frame);
    ViewControlsPort().Install(&neutral.controls);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetMainWindowGlobals();
  }
  static QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  // What the user must see of the window, each a line when it is not so.
  std::vector<std::string> Problems(const std::string& when) {
    QApplication::processEvents();
    std::vector<std::string> p;
    const QRect frame = window->frameGeometry();
    if (!Screen().contains(frame)) p.push_back(when + ": window " + ScreenRect(frame) + " leaves the screen");
    const QSize asked = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (asked.height() > Screen().height() || asked.width() > Screen().width())
      p.push_back(when + ": the window asks for " + ScreenRect(QRect(QPoint(), asked)));
    const std::vector<std::pair<const char*, QWidget*>> seen = {
        {"status bar", window->statusBar()},
        {"status line", window->picStatusZeile2()},
        {"lower scroll bar", window->picSizeDrawFrame->horizontalBar()},
        {"drawing frame", window->picSizeDrawFrame->frame()},
    };
    // And, as for every window, each control on the screen and its text whole.
    for (std::string& line : WindowFitProblems(*window, Screen())) p.push_back(when + ": " + line);
    for (const auto& [name, w] : seen) {
      if (!w->isVisible()) p.push_back(when + ": the " + name + " is hidden");
      else if (!Screen().contains(OnScreen(w)))
        p.push_back(when + ": the " + name + " " + ScreenRect(OnScreen(w)) + " leaves the screen");
    }
    return p;
  }

  TestFolders folders;
  RecordingUi ui;
  MainWindowLog log;
  RecordingServices services{log};
  std::unique_ptr<frmMain> window;
};

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// In the milling and in the lathe mode, whose bar holds the turning
// category ("Radeza") as well.
class MainWindowFitInMode : public MainWindowFit, public ::testing::WithParamInterface<bool> {};

TEST_P(MainWindowFitInMode, EveryCategoryOpenKeepsTheWindowOnTheScreen) {
  window->Form_Load({});
  gLatheMode = GetParam() ? int16_t{-1} : int16_t{0};
  StartNewDrawing(window->Context());
  EXPECT_EQ(window->abMain.FindTool(910)->visible, GetParam());
  window->showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(window->IconBar() != nullptr && window->IconBar()->isVisible());
  std::vector<std::string> problems = Problems("maximised");
  // Every category with a header the user can click, opened in turn.
  std::vector<int32_t> opened;
  for (int32_t header = 900; header <= 912; ++header) {
    const ToolGroup* group = FindToolGroupByHeader(header);
    CommandTool* tool = window->abMain.FindTool(header);
    if (group == nullptr || !group->clickable || tool == nullptr || !tool->visible) continue;
    if (tool->checked) continue;
    window->ClickTool(header);
    ASSERT_TRUE(tool->checked) << header;
    opened.push_back(header);
    for (std::string& line : Problems("category " + std::to_string(header) + " opened")) problems.push_back(line);
  }
  EXPECT_GE(opened.size(), 8u);
  // All open: the icon bar's last tool can be scrolled into sight.
  QToolButton* last = nullptr;
  for (QToolButton* b : window->IconBar()->findChildren<QToolButton*>())
    if (b->isVisible() && b->objectName() != "qt_toolbar_ext_button" &&
        (last == nullptr || b->mapTo(window->IconBar(), QPoint()).y() > last->mapTo(window->IconBar(), QPoint()).y()))
      last = b;
  ASSERT_NE(last, nullptr);
  if (auto* area = window->IconBar()->findChild<QScrollArea*>()) area->ensureWidgetVisible(last);
  QApplication::processEvents();
  const QRect bar = OnScreen(window->IconBar()) & Screen();
  EXPECT_TRUE(bar.contains(OnScreen(last))) << "last tool " << ScreenRect(OnScreen(last)) << ", bar " << ScreenRect(bar);
  for (int32_t header : opened) window->ClickTool(header);
  for (std::string& line : Problems("closed again")) problems.push_back(line);
  window->showNormal();
  window->showMaximized();
  for (std::string& line : Problems("maximised again")) problems.push_back(line);
  EXPECT_TRUE(problems.empty()) << JoinedLines(problems);
}

// The drawing area follows the window at once: maximised, the frame is the
// full view of the room the window now gives it (the table at the largest
// scale that fits), not the frame of the smaller window.
TEST_P(MainWindowFitInMode, MaximisedTheDrawingFrameIsTheFullViewOfTheNewRoom) {
  window->Form_Load({});
  gLatheMode = GetParam() ? int16_t{-1} : int16_t{0};
  StartNewDrawing(window->Context());
  window->showNormal();
  window->resize(900, 600);
  QApplication::processEvents();
  const int before = window->picSizeDrawFrame->frame()->height();
  window->showMaximized();
  QApplication::processEvents();
  QWidget* frame = window->picSizeDrawFrame->frame();
  const QScrollBar* across = window->picSizeDrawFrame->horizontalBar();
  // The room: the area less its lower scroll bar and the status line.
  const int room = window->picSizeDrawFrame->height() - across->height() - window->picStatusZeile2()->height();
  EXPECT_GT(frame->height(), before);
  EXPECT_GE(frame->height(), room - 12) << "room " << room;
  EXPECT_NEAR(static_cast<double>(frame->width()) / frame->height(), gWorkAreaWidth / gWorkAreaHeight, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Modes, MainWindowFitInMode, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Lathe" : "Milling"); });

}  // namespace
