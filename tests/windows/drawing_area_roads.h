// The main window as the program starts it with a drawing named on the
// command line: the real start-up sequence, the real file commands behind the
// menus (open, DXF import) and the display's view, on the screen the test
// program runs on (offscreen 1280x720, or openbox on a virtual X server).
// What the drawing area shows after each road is read off the widgets and
// the frame's painted image. Header only: test_windows and test_windows_wm
// both use it.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/ports.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/marker_commands.h"
#include "drawing/display/painters/display_painters.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/main_window_recorder.h"
#include "drawing/mainwindow/drawing_services.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/main_area_host.h"
#include "drawing/ui/main_command_host.h"
#include "drawing/ui/paint_surface.h"
#include "files/dxf/import_host.h"
#include "files/file_commands.h"
#include "files/file_hooks.h"
#include "files/ports.h"
#include "files/state.h"
#include "machine/ports.h"
#include "machine/ui/qt_window_thread.h"
#include "platform/draw_library.h"
#include "sim/ports.h"
#include "sim/sim_run.h"
#include "sim/state.h"
#include "sim/ui/frm_simulation.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"
#include "support/build_paths.h"

namespace drawing_area_roads {

namespace fs = std::filesystem;

inline fs::path Examples() { return fs::path(TestBuiltProgramDir()) / "Beispiele"; }

// The main window's services as the program's: the real file commands; no
// USB machine, settings kept in the test's folders.
class RoadServices final : public DrawingMainServices {
 public:
  bool OpenUsbHidDevice(uint16_t, uint16_t, int16_t, const std::string&) override { return false; }
  bool SaveAllSettings() override { return true; }
  void EntryPoint(const std::string&) override {}
  void RunSimulation(int16_t mode) override { RunSimulationMode(mode); }
};

// The main window's side of the file commands, as the program wires it.
class RoadFileHooks final : public DrawingFileHooks {
 public:
  frmMain* window = nullptr;
  void StartNewDrawing() override { ::StartNewDrawing(window->Context()); }
  void PlaceLatheZeroAndStockLines() override { ::PlaceLatheZeroAndStockLines(); }
  bool IsMainWindowMinimized() override { return window->isMinimized(); }
  int16_t MainWindowMode() override { return gMainWindowMode; }
  void SetWorkAreaByMachineType() override { ::SetWorkAreaByMachineType(); }
  void InitDrawFrameFullView() override { ::InitDrawFrameFullView(); }
  void ShowDrawFrame() override { window->SetDrawFrameVisible(true); }
  void RelayoutDrawFrame() override { ::RelayoutDrawFrame(); }
  void PaintElementsFromIndex() override { ::PaintElementsFromIndex(); }
  void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
  void FocusDrawFrame() override { window->FocusDrawFrame(); }
};

// The file commands' view of the main window, as the program wires it: the
// caption and the CNC editor's mode are the window's.
class RoadFileCommands final : public FileCommandHooks {
 public:
  frmMain* window = nullptr;
  void EnterCncEditorMode() override { ::EnterCncEditorMode(window->Context()); }
  void SetMainCaption(const std::string& folder, const std::string& name) override {
    ::SetMainCaption(window->Context(), folder, name);
  }
  void SetCaptionSuffix(const std::string& text) override { ::SetCaptionSuffix(window->Context(), text); }
};

// The DXF import's windows answered as they come up; the fit measures
// against the machine type's table, as in the program.
class RoadImportHost final : public ForeignImportHost {
 public:
  void WorkArea(float& width, float& height) override {
    width = gWorkAreaWidth;
    height = gWorkAreaHeight;
  }
};

// What the user sees of the drawing area.
struct AreaSeen {
  QRect frame;       // picDrawFrame in the area
  QRect vbar;        // sbYScrollMain
  int roomWidth = 0;   // the area right of the icon bar, less the vertical bar
  int roomHeight = 0;  // above the lower bar and the status line
  int lastDrawnColumn = -1;  // the rightmost column of the frame's image with anything painted
  int32_t viewWidth = 0, viewHeight = 0;  // the visible window, 1/100 mm
};

class DrawingAreaRoads {
 public:
  void Open() {
    // The error texts the program folder holds.
    for (const char* file : {"RUNTIME.ERR", "talvo75.err"}) folders.CopyProgramDataFile(file);
    ResetMainWindowGlobals();
    ResetFileCommandsState();
    window = std::make_unique<frmMain>(services);
    hooks.window = window.get();
    fileCommands.window = window.get();
    MainWindowLoadPort().Install(window.get());
    DrawFramePort().Install(window->picSizeDrawFrame->frame());
    ViewControlsPort().Install(window->picSizeDrawFrame);
    areaHost = std::make_unique<MainDrawingAreaHost>(*window);
    DrawingAreaHostPort().Install(areaHost.get());
    commandHost = std::make_unique<MainCommandHost>(*window);
    CommandHostPort().Install(commandHost.get());
    FileHooksPort().Install(&hooks);
    FileCommandPort().Install(&fileCommands);
    ForeignImportPort().Install(&importHost);
    DeferredPaintersPort().Install(&painters);
    SimMainWindowHooks simHooks;
    simHooks.setDrawFrameEnabled = [this](bool on) { window->SetDrawFrameEnabled(on); };
    simHooks.restore = [this] { window->RefreshDrawContainer(); };
    simHooks.cncEditorText = [this] { return window->CncEditorText(); };
    simWindow = std::make_unique<frmSimulation>(std::move(simHooks), window.get());
    SimHostPort().Install(simWindow.get());
    // The simulation's thread posts its displays to the window thread.
    InstallZarnWindowThread(&windowThread);
  }
  void Close() {
    TestPorts& neutral = DefaultTestPorts();
    if (SimulationRunning()) {
      RequestSimulationStop();
      WaitUntil([] { return !SimulationRunning(); });
    }
    InstallZarnWindowThread(nullptr);
    SimHostPort().Install(&neutral.simHost);
    simWindow.reset();
    DeferredPaintersPort().Install(&neutral.deferred);
    ForeignImportPort().Install(&neutral.foreignImport);
    FileHooksPort().Install(&neutral.fileHooks);
    FileCommandPort().Install(&neutral.fileCommands);
    CommandHostPort().Install(&neutral.commandHost);
    DrawingAreaHostPort().Install(&neutral.drawingAreaHost);
    MainWindowLoadPort().Install(&neutral.load);
    DrawFramePort().Install(&neutral.frame);
    ViewControlsPort().Install(&neutral.controls);
    commandHost.reset();
    areaHost.reset();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseAllStores();
    ResetFileCommandsState();
    ResetMainWindowGlobals();
  }

  // The program's start with the drawing named on its command line (none
  // for an empty path).
  void StartWith(const fs::path& drawing) {
    if (drawing.empty()) window->Form_Load({});
    else window->Form_Load({drawing.string()});
    settle();
  }
  // Until the window stands as the screen leaves it (under a window manager:
  // framed and settled).
  std::function<void()> settle = [] { QApplication::processEvents(); };

  // A menu entry as the user chooses it; a tool of a closed icon-bar
  // category is reached through its header first.
  void Choose(int32_t tool, int32_t categoryHeader = 0) {
    QAction* entry = window->ActionOfTool(tool);
    ASSERT_NE(entry, nullptr) << tool;
    if (!entry->isVisible() && categoryHeader != 0) window->ClickTool(categoryHeader);
    ASSERT_TRUE(entry->isVisible() && entry->isEnabled()) << tool;
    entry->trigger();
    settle();
  }
  // A file chosen in the file dialog the menu entry opens.
  void OpenThroughMenu(int32_t tool, const fs::path& file) {
    ui.ScriptFiles({file.string()});
    Choose(tool);
  }

  // "Simulation > Tisch" played to its end, "Programm wiederholen?" answered
  // "Nein", so the simulation window closes.
  void SimulateThroughMenu() {
    // Played without the pace of the real machine: only its end matters.
    gSimStepDelayMs = 0;
    Choose(2700);
    const bool ended = WaitUntil([this] {
      if (simWindow->Shape1->isVisible() && simWindow->Command2->isVisible()) simWindow->Command2->click();
      return !SimulationRunning() && !simWindow->isVisible();
    });
    ASSERT_TRUE(ended) << "the simulation did not end";
  }

  // "Ausschnitt wählen" (bar "Darstellung") with the two corners of the view
  // shown, clicked without the snap, so the section chosen is the view itself.
  void ChooseTheShownViewAsSection() { ChooseSection(QPoint(0, 0), QPoint(gFrameWidthPx, gFrameHeightPx)); }
  // "Ausschnitt wählen" with two corners clicked in the frame (pixels),
  // without the snap.
  void ChooseSection(QPoint from, QPoint to) {
    const int16_t flags = gGridFlags;
    gGridFlags = static_cast<int16_t>(gGridFlags & ~1);
    Choose(1019, 902);
    ClickAt(from);
    ClickAt(to);

    gGridFlags = flags;
    // Back to no command, as the Escape key leaves it.
    gCadFunction = 0;
    QApplication::processEvents();
  }

  AreaSeen Seen() {
    QApplication::processEvents();
    AreaSeen s;
    DrawingArea* area = window->picSizeDrawFrame;
    s.frame = area->frame()->geometry();
    s.vbar = area->verticalBar()->geometry();
    s.roomWidth = area->width() - area->verticalBar()->width();
    s.roomHeight = area->height() - area->horizontalBar()->height() - area->StatusLineHeight();
    const QImage& image = area->frame()->PersistentImage();
    const QRgb back = image.pixel(image.width() - 1, image.height() - 1);
    for (int x = std::min(image.width(), s.frame.width()) - 1; x >= 0 && s.lastDrawnColumn < 0; --x)
      for (int y = 0; y < std::min(image.height(), s.frame.height()); ++y)
        if (image.pixel(x, y) != back) {
          s.lastDrawnColumn = x;
          break;
        }
    s.viewWidth = gViewXMax - gViewXMin;
    s.viewHeight = gViewYMax - gViewYMin;
    return s;
  }

  // Runs the event loop until done says so (20 s at most); done's answer.
  static bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > 20000) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  TestFolders folders;
  RecordingUi ui;
  RoadServices services;
  RoadFileHooks hooks;
  RoadFileCommands fileCommands;
  RoadImportHost importHost;
  DisplayPainters painters;
  std::unique_ptr<frmMain> window;
  std::unique_ptr<MainDrawingAreaHost> areaHost;
  std::unique_ptr<MainCommandHost> commandHost;
  std::unique_ptr<frmSimulation> simWindow;
  QtZarnWindowThread windowThread;

 private:
  void ClickAt(QPoint at) {
    QWidget* frame = window->picSizeDrawFrame->frame();
    QApplication::setActiveWindow(window.get());
    QCursor::setPos(frame->mapToGlobal(at));
    // The pointer comes from the frame's middle, as a hand moves it.
    Send(frame, QEvent::MouseMove, frame->rect().center(), Qt::NoButton);
    Send(frame, QEvent::MouseMove, at, Qt::NoButton);
    Send(frame, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Send(frame, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    QApplication::processEvents();
  }
  static void Send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
};

// The roads to a drawing: the shipped turning example named on the command
// line, another example opened through Datei, the DXF example imported, the
// table simulation played and its window closed.
struct Road {
  const char* name;
  std::function<void(DrawingAreaRoads&)> take;
  const char* file;  // the drawing the window names afterwards
  // The one box the road brings up (the link's note on the example's
  // tools), nullptr for none.
  const char* box = nullptr;
};

inline void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

inline fs::path TurnedPart() { return Examples() / "Beispiel Drehteil.cad"; }

inline const std::vector<Road>& Roads() {
  static const std::vector<Road> roads = {
      {"CommandLine", [](DrawingAreaRoads& w) { w.StartWith(TurnedPart()); }, "Beispiel Drehteil.cad"},
      {"DateiCadLaden",
       [](DrawingAreaRoads& w) {
         w.StartWith({});
         w.OpenThroughMenu(2104, Examples() / "Beispiel Buchse.cad");
       },
       "Beispiel Buchse.cad"},
      {"DxfImport",
       [](DrawingAreaRoads& w) {
         w.StartWith(TurnedPart());
         w.OpenThroughMenu(3100, Examples() / "Dxf_Hpgl" / "Beispiel Drehkontur.dxf");
       },
       "Beispiel Drehkontur.dxf"},
      {"SimulationClosed",
       [](DrawingAreaRoads& w) {
         w.StartWith(TurnedPart());
         w.SimulateThroughMenu();
       },
       "Beispiel Drehteil.cad", "Zeichnung übersetzen und binden"},
  };
  return roads;
}

// After the road: the whole table at the scale of the room's height (the
// table is taller than the room is wide in its proportion), as high as the
// room and as wide as the table at that scale, the vertical bar beside it,
// the grid painted to its right edge; and the frame "Ausschnitt wählen"
// gives for the view shown is the same.
inline void ExpectTheFrameOfTheShownView(DrawingAreaRoads& w, const Road& r) {
  r.take(w);
  for (const auto& box : w.ui.boxes)
    if (r.box == nullptr || box.title != r.box) ADD_FAILURE() << box.title << ": " << box.prompt;
  ASSERT_EQ(gMainWindowMode, 1);
  ASSERT_TRUE(w.window->picSizeDrawFrame->frame()->isVisible());
  EXPECT_EQ(gCurrentFileName, r.file);
  const AreaSeen road = w.Seen();
  EXPECT_EQ(road.viewWidth, static_cast<int32_t>(gWorkAreaWidth));
  EXPECT_EQ(road.viewHeight, static_cast<int32_t>(gWorkAreaHeight));
  EXPECT_LE(road.frame.height(), road.roomHeight);
  EXPECT_GE(road.frame.height(), road.roomHeight - 4) << "room " << road.roomHeight;
  // The frame's border of 3 pixels beside the drawn table.
  EXPECT_NEAR(road.frame.width() - 3, gWorkAreaWidth * gViewScale, 1.0);
  EXPECT_LE(road.frame.width(), road.roomWidth);
  EXPECT_EQ(road.vbar.left(), road.frame.right() + 1);
  // The grid reaches the frame's right edge: within one grid step.
  EXPECT_GE(road.lastDrawnColumn, road.frame.width() - 3 - gGridStepActive * gViewScale - 2);

  w.ChooseTheShownViewAsSection();
  const AreaSeen section = w.Seen();
  EXPECT_NEAR(section.frame.width(), road.frame.width(), 1);
  EXPECT_EQ(section.frame.height(), road.frame.height());
  EXPECT_EQ(section.vbar.left(), section.frame.right() + 1);
  EXPECT_NEAR(section.viewWidth, road.viewWidth, 100);
  EXPECT_NEAR(section.viewHeight, road.viewHeight, 100);
}

// A resize of the main window by its width alone, its height alone or both,
// with a new drawing at its full view: the frame follows both measures.
struct ResizeRow {
  const char* name;
  int16_t machineType;  // the table: 12 is wide (920 x 450 mm), 0 tall (200 x 320 mm)
  QSize from, to;       // the window's inner size
  bool widthLimits;     // after the resize the room's width sets the scale, else its height
};

inline void PrintTo(const ResizeRow& r, std::ostream* os) { *os << r.name; }

inline const std::vector<ResizeRow>& ResizeRows() {
  static const std::vector<ResizeRow> rows = {
      {"WidthOnly", 12, {1200, 650}, {950, 650}, true},
      {"HeightOnly", 0, {1000, 680}, {1000, 560}, false},
      // Wider and lower: the wide table's scale, set by the width before,
      // is then set by the height.
      {"Both", 12, {950, 680}, {1200, 560}, false},
  };
  return rows;
}

// resize: sets the window's inner size and waits until it stands.
inline void ExpectTheFrameFollowsTheResize(DrawingAreaRoads& w, const ResizeRow& r,
                                           const std::function<void(QSize)>& resize) {
  w.StartWith({});
  // A new drawing at its full view, on the row's table.
  gMachineType = r.machineType;
  StartNewDrawing(w.window->Context());
  ASSERT_EQ(gMainWindowMode, 1);
  resize(r.from);
  const AreaSeen before = w.Seen();
  resize(r.to);
  ASSERT_EQ(w.window->size(), r.to) << "the window did not take the size";
  const AreaSeen after = w.Seen();
  EXPECT_NE(after.frame.size(), before.frame.size()) << "the frame stayed as it was";
  // Inside the room, and as wide or as high as the room where that measure
  // sets the scale.
  EXPECT_LE(after.frame.width(), after.roomWidth);
  EXPECT_LE(after.frame.height(), after.roomHeight);
  if (r.widthLimits)
    EXPECT_GE(after.frame.width(), after.roomWidth - 1) << "room " << after.roomWidth;
  else
    EXPECT_GE(after.frame.height(), after.roomHeight - 1) << "room " << after.roomHeight;
  // The full view's scale: the whole table fits the room (the room's width
  // counted with the vertical bar's strip, as the full view measures it),
  // and fills it along the measure that sets the scale.
  const double tableW = gWorkAreaWidth * gViewScale, tableH = gWorkAreaHeight * gViewScale;
  const int roomW = after.roomWidth + after.vbar.width() - 3, roomH = after.roomHeight - 3;
  EXPECT_LE(tableW, roomW + 1.0);
  EXPECT_LE(tableH, roomH + 1.0);
  EXPECT_GE(r.widthLimits ? tableW : tableH, (r.widthLimits ? roomW : roomH) - 1.0);
  // The view fills the frame at the scale in force, its border of 3 aside.
  EXPECT_NEAR(after.frame.width() - 3, after.viewWidth * gViewScale, 1.0);
  EXPECT_NEAR(after.frame.height() - 3, after.viewHeight * gViewScale, 1.0);
  EXPECT_EQ(after.vbar.left(), after.frame.right() + 1);
}

}  // namespace drawing_area_roads
