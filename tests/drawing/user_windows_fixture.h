// The main window as the program sets it up for a user: loaded, shown, a new
// drawing (or none, as at the program's start), and the windows behind its menus, bars and status line installed
// (the CAD dialogs, the view dialogs, the command host with the hatching and
// gear dialogs, the shape generators). A test opens a window the way the user
// does (a menu entry, a bar tool, a status-line click), answers it from a
// queued step and looks at the effect. Header only: the test programs of
// the shapes, printing and file windows use it too.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/shape_generators.h"
#include "drawing/mainwindow/drawing_services.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/dialogs/cad_dialog_windows.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/main_area_host.h"
#include "drawing/ui/main_command_host.h"
#include "drawing/ui/paint_surface.h"
#include "drawing/ui/shape_operations.h"
#include "drawing/ui/status_line.h"
#include "drawing/ui/view_dialogs_qt.h"
#include "drawing/main_window_recorder.h"
#include "drawing/display/view_window.h"
#include "platform/draw_library.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace user_windows {

// The main window's services with the entry points a test opens by name:
// the dispatcher's row hands the name, the handler shows the window as the
// program does; a name without one is recorded.
class EntryServices : public DrawingMainServices {
 public:
  frmMain* window = nullptr;
  std::map<std::string, std::function<void()>> entries;
  std::vector<std::string> unhandled;
  int16_t QuerySaveChanges() override { return -1; }
  void ShowCurrentLayer() override {
    if (window) window->ShowCurrentLayer();
  }
  void ShowCurrentLineStyle() override {
    if (window) window->ShowCurrentLineStyle();
  }
  // The printer check before the page set-up, as the program's printing
  // service answers it.
  std::function<bool()> printerReady;
  bool CheckPrinterReady() override { return printerReady ? printerReady() : DrawingMainServices::CheckPrinterReady(); }
  // The stock window of a new turning drawing as the program's service
  // shows it; unset, nothing is confirmed.
  std::function<bool()> turningStock;
  bool TurningStockDialog() override {
    return turningStock ? turningStock() : DrawingMainServices::TurningStockDialog();
  }
  void EntryPoint(const std::string& routine) override {
    if (auto it = entries.find(routine); it != entries.end()) return it->second();
    unhandled.push_back(routine);
  }
};

// The top dialog on the next turn of the event loop (the modal one, else
// the last dialog shown).
inline QWidget* TopDialog() {
  if (QWidget* top = QApplication::activeModalWidget()) return top;
  QWidget* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits("QDialog")) shown = w;
  return shown;
}

// Runs step with the dialog the next road opens, once it stands.
inline void Then(std::function<void(QWidget*)> step) {
  QTimer::singleShot(0, [step] { step(TopDialog()); });
}

inline void Press(QWidget* dialog, const char* name) {
  auto* b = dialog->findChild<QAbstractButton*>(name);
  ASSERT_NE(b, nullptr) << name;
  b->click();
}

inline void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

inline void LeftClick(QWidget* target, QPoint at = {5, 5}) {
  Mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// The window and its ports; Open and Close are the fixtures' SetUp and
// TearDown.
class UserMainWindow {
 public:
  void Open() {
    ResetMainWindowGlobals();
    window = std::make_unique<frmMain>(services);
    services.window = window.get();
    MainWindowLoadPort().Install(window.get());
    DrawFramePort().Install(window->picSizeDrawFrame->frame());
    ViewControlsPort().Install(window->picSizeDrawFrame);
    areaHost = std::make_unique<MainDrawingAreaHost>(*window);
    DrawingAreaHostPort().Install(areaHost.get());
    commandHost = std::make_unique<MainCommandHost>(*window);
    CommandHostPort().Install(commandHost.get());
    viewDialogs = std::make_unique<QtViewDialogs>(window.get());
    ViewDialogsPort().Install(viewDialogs.get());
    shapes = std::make_unique<QtShapeGenerators>(window.get());
    ShapeGeneratorsPort().Install(shapes.get());
    window->Form_Load({});
    cadDialogs.Load(window.get());
    CadDialogsPort().Install(&cadDialogs);
    window->resize(1000, 700);
    window->show();
    QApplication::setActiveWindow(window.get());
    if (newDrawing) StartNewDrawing(window->Context());
    QApplication::processEvents();
    RelayoutDrawFrame();
  }
  void Close() {
    TestPorts& neutral = DefaultTestPorts();
    CadDialogsPort().Install(&neutral.cadDialogs);
    ShapeGeneratorsPort().Install(&neutral.shapeGenerators);
    ViewDialogsPort().Install(&neutral.viewDialogs);
    CommandHostPort().Install(&neutral.commandHost);
    DrawingAreaHostPort().Install(&neutral.drawingAreaHost);
    MainWindowLoadPort().Install(&neutral.load);
    DrawFramePort().Install(&neutral.frame);
    ViewControlsPort().Install(&neutral.controls);
    cadDialogs.Unload();
    shapes.reset();
    viewDialogs.reset();
    commandHost.reset();
    areaHost.reset();
    window.reset();
    CloseAllStores();
    ResetMainWindowGlobals();
  }

  // A menu entry or bar tool as the user chooses it: the action the bars
  // show for the tool. A bar tool of a closed category is reached through
  // its header first (categoryHeader), as the user opens it.
  void Choose(int32_t tool, int32_t categoryHeader = 0) {
    QAction* entry = window->ActionOfTool(tool);
    ASSERT_NE(entry, nullptr) << "no menu entry or tool " << tool;
    // A category header is a label of the icon bar: its click goes the
    // command bar's way.
    if (!entry->isVisible() && categoryHeader != 0) window->ClickTool(categoryHeader);
    ASSERT_TRUE(entry->isVisible()) << tool;
    ASSERT_TRUE(entry->isEnabled()) << tool;
    entry->trigger();
    QApplication::processEvents();
  }
  // A click on a control of the status line, found by its name.
  void ClickStatus(const char* name) {
    auto* control = window->picStatusZeile2()->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr) << name;
    LeftClick(control);
    QApplication::processEvents();
  }
  QWidget* Frame() { return window->picSizeDrawFrame->frame(); }
  // A left click at a drawing position (1/100 mm), the pointer moved there
  // first, as a command's rubber band follows it. A new drawing snaps to its
  // 10 mm grid, so a click on a grid point gives that point exactly.
  void ClickDrawingAt(int32_t x, int32_t y) {
    const QPoint at = PointerTo(x, y);
    LeftClick(Frame(), at);
    QApplication::processEvents();
  }
  // The pointer rests on a drawing position until the hover search has
  // picked what lies there (two ticks of its timer), then the left button:
  // as a user picks a part.
  void PickDrawingAt(int32_t x, int32_t y) {
    const QPoint at = PointerTo(x, y);
    for (int tick = 0; tick < 2; ++tick) window->Timer2_Timer();
    LeftClick(Frame(), at);
    QApplication::processEvents();
  }

  TestFolders folders;
  RecordingUi ui;
  EntryServices services;
  // Cleared before Open: the window as the program starts, no drawing open
  // (neither drawing nor CNC editor mode, the icon bar hidden).
  bool newDrawing = true;

 private:
  // The pointer moved onto the drawing position, the main window active again
  // (a closed dialog gives it the focus back).
  QPoint PointerTo(int32_t x, int32_t y) {
    int32_t px = 0, py = 0;
    MillimeterToPixel(x, y, px, py);
    QApplication::setActiveWindow(window.get());
    const QPoint at(px, py);
    QCursor::setPos(Frame()->mapToGlobal(at));
    Mouse(Frame(), QEvent::MouseMove, at, Qt::NoButton);
    return at;
  }

 public:
  std::unique_ptr<frmMain> window;
  std::unique_ptr<MainDrawingAreaHost> areaHost;
  std::unique_ptr<MainCommandHost> commandHost;
  std::unique_ptr<QtViewDialogs> viewDialogs;
  std::unique_ptr<QtShapeGenerators> shapes;
  CadDialogWindows cadDialogs;
};

// Base is ::testing::Test or a TestWithParam of a table of roads.
template <class Base = ::testing::Test>
class UserWindowsTestOf : public Base, public UserMainWindow {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }
};
using UserWindowsTest = UserWindowsTestOf<>;

// The dialog a road opens, answered by step: preset read, fields changed,
// OK or Cancel. A dialog of another name is cancelled and fails the row,
// so a wrong road cannot hang the test.
inline void Answer(const char* expected, std::function<void(QWidget*)> step) {
  Then([expected, step](QWidget* d) {
    if (d == nullptr) return ADD_FAILURE() << "no dialog stands; expected " << expected;
    if (d->objectName() != expected) {
      ADD_FAILURE() << "dialog " << d->objectName().toStdString() << " stands; expected " << expected;
      if (auto* dialog = qobject_cast<QDialog*>(d)) dialog->reject();
      return;
    }
    step(d);
    // A step that leaves its dialog standing fails instead of hanging.
    QTimer::singleShot(0, [dialog = QPointer<QDialog>(qobject_cast<QDialog*>(d))] {
      if (dialog.isNull() || !dialog->isVisible()) return;
      ADD_FAILURE() << dialog->objectName().toStdString() << " still stands after its answer";
      dialog->reject();
    });
  });
}

}  // namespace user_windows
