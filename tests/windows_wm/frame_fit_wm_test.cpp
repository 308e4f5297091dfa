// Windows on a 1280x720 screen under a real window manager, which puts a
// title bar and borders around every window and tells their size only once
// the window is up: every window's frame lies inside the screen's free area
// however the program placed it, and the main window's status line is whole
// on the first start, with a drawing and maximised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <xcb/xcb.h>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/ports.h"
#include "core/state.h"
#include "core/services/ui_services.h"
#include "core/ui/qt_ui_services.h"
#include "drawing/main_window_recorder.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/status_line.h"
#include "files/state.h"
#include "platform_qt/screen_fit.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "ui/state.h"
#include "../windows/drawing_area_roads.h"
#include "../windows/window_fit.h"

namespace {

std::string Rect(const QRect& r) {
  return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

QRect Free() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The frame as the window manager has set it on the window
// (_NET_FRAME_EXTENTS), read from the X server: the widget's copy follows
// only some of the window's events, and Qt's own copy is read again only at
// a configure, while the manager may set new extents after its last one.
QMargins FrameOf(const QWidget& w) {
  const QWindow* handle = w.windowHandle();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (handle == nullptr || x11 == nullptr) return handle != nullptr ? handle->frameMargins() : QMargins();
  xcb_connection_t* c = x11->connection();
  static const char kExtents[] = "_NET_FRAME_EXTENTS";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kExtents - 1, kExtents), nullptr);
  QMargins m;
  if (atom != nullptr && atom->atom != XCB_ATOM_NONE) {
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w.winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    if (p != nullptr && p->format == 32 && xcb_get_property_value_length(p) == 16) {
      // Left, right, top, bottom.
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
      m = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
    }
    std::free(p);
  }
  std::free(atom);
  return m;
}
QRect FrameRect(const QWidget& w) { return w.geometry().marginsAdded(FrameOf(w)); }

// Until the window manager has framed the window and let it settle: its
// geometry and its frame the same for a while (a maximise comes as a
// configure and new frame extents, in either order and late on a busy
// machine). changed: the caller asked for a new geometry, which the window
// manager's configure brings (it waits for that first).
void WaitForFrame(QWidget& w, bool changed = false) {
  QElapsedTimer t;
  t.start();
  const QRect before = w.geometry();
  const auto state = [&w] { return std::make_pair(w.geometry(), FrameOf(w)); };
  auto last = state();
  qint64 lastChange = 0;
  bool answered = !changed;
  while (t.elapsed() < 8000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    const auto now = state();
    if (now != last) last = now, lastChange = t.elapsed();
    answered = answered || now.first != before;
    if (answered && !now.second.isNull() && t.elapsed() - lastChange >= 300) return;
  }
}

class FrameFit : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    if (!installed_) InstallScreenFit(*app), installed_ = true;
    ASSERT_EQ(Free().size(), QSize(1280, 720)) << "the test wants a 1280x720 screen";
  }
  static inline bool installed_ = false;
};

// A dialog of the given size placed as the program's windows place
// themselves, before they are shown.
struct Placement {
  const char* name;
  QSize size;
  std::function<void(QDialog&)> place;
};

TEST_F(FrameFit, EveryPlacedWindowHasItsWholeFrameOnTheScreen) {
  const std::vector<Placement> placements = {
      // The inner rectangle at the screen's top edge: the title bar would be above it.
      {"inner rectangle at the top left", {600, 400}, [](QDialog& d) { d.setGeometry(0, 0, 600, 400); }},
      // Centred by its inner size, nearly as tall as the screen (the technology windows).
      {"centred, nearly screen-tall", {900, 700},
       [](QDialog& d) { CenterFormOnScreen(&d, 900, 700); }},
      // Taller than the screen: cut down to the room left by the frame.
      {"taller than the screen", {700, 760}, [](QDialog& d) { d.setGeometry(100, 0, 700, 760); }},
      // Its right edge at the screen's right edge, by its frame position.
      {"moved to the right edge", {300, 200}, [](QDialog& d) { d.move(1280 - 300, 260); }},
      // Placed at the top edge once it is up (a window that places itself as it is shown).
      {"placed at the top once shown", {700, 600},
       [](QDialog& d) { QTimer::singleShot(0, &d, [&d] { d.setGeometry(50, 0, 700, 600); }); }},
      // Past the bottom right corner.
      {"past the bottom right", {400, 300}, [](QDialog& d) { d.setGeometry(1000, 600, 400, 300); }},
  };
  QWidget owner;
  owner.setWindowTitle("talvo75");
  owner.setGeometry(200, 150, 800, 500);
  owner.show();
  WaitForFrame(owner);
  for (const Placement& p : placements)
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), &owner}) {
    QDialog d(parent);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QString::fromUtf8(p.name)));
    d.resize(p.size);
    p.place(d);
    d.show();
    WaitForFrame(d);
    const char* whose = parent != nullptr ? " (owned)" : "";
    EXPECT_FALSE(FrameOf(d).isNull()) << p.name << whose << ": no window manager framed the window";
    EXPECT_TRUE(Free().contains(FrameRect(d)))
        << p.name << whose << ": frame " << Rect(FrameRect(d)) << " on the screen " << Rect(Free());
  }
}

// The window manager shortens a title that has no room beside its icon and
// buttons ("talvo… ehler"): a box as small as its text still shows its title
// whole, the program's short message boxes included.
TEST_F(FrameFit, AShortBoxShowsItsTitleWhole) {
  for (const char* title : {"talvo75 Fehler", "Zeichnung übersetzen und binden"}) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(title), "OK ?", QMessageBox::Ok);
    box.show();
    WaitForFrame(box);
    const QMargins frame = FrameOf(box);
    ASSERT_GT(frame.top(), 0) << "no window manager framed the box";
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title's text, and the icon and three buttons, each about a title
    // bar's height wide.
    const int need = QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(title)) + 4 * frame.top();
    EXPECT_GE(box.width(), need) << title;
    EXPECT_TRUE(Free().contains(FrameRect(box))) << title << ": " << Rect(FrameRect(box));
  }
}

// The German file dialog's detail view shows every column whole: the kinds
// ("Verzeichnis"), the sizes and the dates ("29.12.2026 11:37"), and long names.
TEST_F(FrameFit, TheFileDialogShowsItsColumnsWhole) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkdir("Abtasten"));
  for (const char* name : {"Beispiel Einstechen und Abstechen.cad", "Beispiel Buchse.cad"}) {
    QFile f(QDir(folder.path()).filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2700, 'x'));
  }
  std::vector<std::string> problems;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QFileDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    if (dialog == nullptr) return;
    WaitForFrame(*dialog);
    // Until the folder's entries are read.
    auto* view = dialog->findChild<QTreeView*>("treeView");
    QElapsedTimer t;
    t.start();
    while (view != nullptr && view->model()->rowCount(view->rootIndex()) < 3 && t.elapsed() < 3000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents(QEventLoop::AllEvents, 200);
    if (view != nullptr) {
      seen = true;
      const QModelIndex root = view->rootIndex();
      for (int row = 0; row < view->model()->rowCount(root); ++row)
        for (int c = 0; c < view->header()->count(); ++c) {
          if (view->header()->isSectionHidden(c)) continue;
          const QModelIndex i = view->model()->index(row, c, root);
          const QString text = i.data().toString();
          const int need = view->sizeHintForIndex(i).width();
          if (need > view->header()->sectionSize(c))
            problems.push_back("column " + std::to_string(c) + " \"" + text.toStdString() + "\" needs " +
                               std::to_string(need) + ", has " + std::to_string(view->header()->sectionSize(c)));
        }
    }
    if (!Free().contains(FrameRect(*dialog)))
      problems.push_back("dialog " + Rect(FrameRect(*dialog)) + " leaves the screen");
    dialog->reject();
  });
  QtUiServices ui;
  FileDialogRequest request;
  request.title = "CAD-/CAM-Zeichnung Laden";
  request.initialFolder = folder.path().toStdString();
  request.filter = "CAD-/CAM-Zeichnungen (*.cad)|*.cad";
  std::string chosen;
  EXPECT_FALSE(ui.FileDialog(request, chosen));
  EXPECT_TRUE(seen) << "no file dialog with a detail view came up";
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

class MainWindowUnderWm : public FrameFit {
 protected:
  void SetUp() override {
    FrameFit::SetUp();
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
  // The window on the screen, the status line's cells whole, every text whole.
  std::vector<std::string> Problems(const std::string& when) {
    std::vector<std::string> p;
    if (!Free().contains(FrameRect(*window)))
      p.push_back(when + ": window frame " + Rect(FrameRect(*window)) + " leaves the screen");
    StatusLine* line = window->picStatusZeile2();
    if (line->WholeWidth() > line->width())
      p.push_back(when + ": the status line is " + std::to_string(line->width()) + " wide, its cells need " +
                  std::to_string(line->WholeWidth()));
    const QRect onScreen(line->mapToGlobal(QPoint()), line->size());
    if (!Free().contains(onScreen)) p.push_back(when + ": the status line " + Rect(onScreen) + " leaves the screen");
    const QMargins frame = FrameOf(*window);
    for (std::string& l : WindowFitProblems(*window, Free(), &frame)) p.push_back(when + ": " + l);
    return p;
  }
  void StartTurningDrawing() {
    gLatheMode = -1;
    StartNewDrawing(window->Context());
    QApplication::processEvents();
  }

  TestFolders folders;
  RecordingUi ui;
  MainWindowLog log;
  RecordingServices services{log};
  std::unique_ptr<frmMain> window;
};


TEST_F(MainWindowUnderWm, FirstStartShowsTheWholeStatusLineAndADrawingKeepsIt) {
  window->Form_Load({});
  window->show();
  WaitForFrame(*window);
  std::vector<std::string> problems = Problems("first start");
  StartTurningDrawing();
  WaitForFrame(*window);
  for (std::string& l : Problems("new turning drawing")) problems.push_back(l);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Maximised on the first start, before any drawing: the window is the
// screen's, and the drawing then started keeps the status line whole.
TEST_F(MainWindowUnderWm, MaximisedBeforeTheFirstDrawingEverythingStaysWhole) {
  window->Form_Load({});
  window->show();
  WaitForFrame(*window);
  window->showMaximized();
  WaitForFrame(*window, true);
  StartTurningDrawing();
  WaitForFrame(*window);
  EXPECT_GE(window->frameGeometry().width(), Free().width() - 2);
  const std::vector<std::string> problems = Problems("maximised");
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The drawing area after the roads to a drawing, with the window framed by
// the window manager: the frame the shown view gives as its section.
class DrawingAreaUnderWm : public FrameFit,
                           public ::testing::WithParamInterface<drawing_area_roads::Road>,
                           public drawing_area_roads::DrawingAreaRoads {
 protected:
  void SetUp() override {
    FrameFit::SetUp();
    Open();
    settle = [this] {
      QApplication::processEvents();
      WaitForFrame(*window);
    };
  }
  void TearDown() override { Close(); }
};

TEST_P(DrawingAreaUnderWm, TheFrameIsTheOneTheShownViewGivesAsSection) {
  drawing_area_roads::ExpectTheFrameOfTheShownView(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Roads, DrawingAreaUnderWm, ::testing::ValuesIn(drawing_area_roads::Roads()),
                         [](const auto& info) { return std::string(info.param.name); });

// A resize by the width, the height or both, which the window manager
// carries out and answers with a configure.
class DrawingAreaResizedUnderWm : public FrameFit,
                                  public ::testing::WithParamInterface<drawing_area_roads::ResizeRow>,
                                  public drawing_area_roads::DrawingAreaRoads {
 protected:
  void SetUp() override {
    FrameFit::SetUp();
    Open();
    settle = [this] {
      QApplication::processEvents();
      WaitForFrame(*window);
    };
  }
  void TearDown() override { Close(); }
};

TEST_P(DrawingAreaResizedUnderWm, TheFrameFollowsBothMeasures) {
  drawing_area_roads::ExpectTheFrameFollowsTheResize(*this, GetParam(), [this](QSize size) {
    const bool changed = window->size() != size;
    window->resize(size);
    WaitForFrame(*window, changed);
  });
}

INSTANTIATE_TEST_SUITE_P(Resizes, DrawingAreaResizedUnderWm, ::testing::ValuesIn(drawing_area_roads::ResizeRows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
