// The table simulation as a user starts it: "Simulation > Tisch",
// "Simulation > ZOOM Ausschnitt", "Simulation > ZOOM automatisch" and
// "Simulation > Tisch + CNC-Export" clicked in the default menus, run through
// the main window's dispatcher into the simulation window the program shows,
// the "Mit Z-Achse ?" box answered as it comes up, the repeat question
// answered "Nein"; what the window shows at the end (the position, the moves
// in its pictures) and that it closed.
#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/drawing_state.h"
#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/mode_state.h"
#include "core/ports.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "core/ui/qt_ui_services.h"
#include "drawing/commands/engine.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/view_window.h"
#include "drawing/pointer/tracking.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "machine/params/params_state.h"
#include "machine/ports.h"
#include "platform/draw_library.h"
#include "machine/settings_names.h"
#include "sim/ports.h"
#include "sim/sim_run.h"
#include "sim/sim_thread.h"
#include "sim/state.h"
#include "sim/ui/frm_simulation.h"
#include "sim_fixture.h"
#include "startup/ports.h"
#include "startup/settings/settings_hooks.h"
#include "startup/state.h"
#include "support/menu_road.h"

namespace {

// Colours as the pictures show them (0xffRRGGBB): the black picture, the
// green trace above the workpiece, the red cut below it, the end marker.
constexpr uint32_t kRoadBlack = 0xff000000u;
constexpr uint32_t kRoadAir = 0xff00ff00u;    // (0, 255, 0)
constexpr uint32_t kRoadCut = 0xffff0000u;    // (255, 0, 0)
constexpr uint32_t kRoadMarker = 0xff008080u;  // (0, 128, 128)

// The main window's drawing area beside the frame: 803 x 603 pixels less
// the frame's border of 3, so the whole 400 x 300 mm table is drawn at
// 800 x 600 pixels.
class RoadDrawingArea final : public ViewControls {
 public:
  double ContainerScaleWidth() const override { return 803; }
  double ContainerScaleHeight() const override { return 603; }
  int32_t VScrollWidth() const override { return 0; }
  int32_t HScrollHeight() const override { return 0; }
  int32_t StatusLineTop() const override { return 603; }
  int32_t StatusLineHeight() const override { return 0; }
  void LayoutDrawFrame(int32_t, int32_t) override {}
  void SetHScrollEnabled(bool) override {}
  void SetVScrollEnabled(bool) override {}
  void SetHScrollValue(int32_t) override {}
  void SetVScrollValue(int32_t) override {}
  void SetHScrollSteps(int32_t, int32_t) override {}
  void SetVScrollSteps(int32_t, int32_t) override {}
  void RefreshContainer() override {}
  void RefreshMainWindow() override {}
  void SetViewToolsChecked(bool) override {}
  void SetBusyPointer(bool) override {}
  void ShowCursorCoordinates() override {}
};

uint32_t RoadPixel(SimCanvas* canvas, int x, int y) {
  SimPicture& p = canvas->picture();
  std::lock_guard<std::mutex> guard(p.lock());
  return p.shownPixels()[static_cast<size_t>(y) * static_cast<size_t>(p.width()) + static_cast<size_t>(x)];
}

// A box that should not have come: its text kept, "Abbrechen" pressed where
// it has one, so a run that goes on where it should not ends all the same.
void CancelRoadBox(QWidget* w, std::vector<std::string>& seen) {
  auto* box = qobject_cast<QMessageBox*>(w);
  if (box == nullptr) return;
  seen.push_back(box->text().toStdString());
  if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) cancel->click();
}

// What the "Mit Z-Achse ?" box showed and which window stood beside it.
struct RoadZBox {
  bool shown = false;
  std::string text, title;
  bool yesIsDefault = false;
  bool windowShown = false, machineFrameShown = false, promptHidden = false;
  std::string message1, message2;
};

class SimMenuRoadTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // The milling program of the rows (a row puts its own).
    PutRecords({"0: 0 m=3 x=500 y=1000", "1: 1 m=1 x=2500 f=10", "2: 1 m=4 z=500 f=10", "3: 99"});
    // The program's own simulation window and message boxes in place of the
    // recorders.
    hostScope.reset();
    SimMainWindowHooks hooks;
    hooks.restore = [this] { ++restored; };
    hooks.setDrawFrameEnabled = [this](bool on) { drawFrame.push_back(on ? "on" : "off"); };
    // The CNC editor as the main window's: a line selected whole.
    editor = std::make_unique<QPlainTextEdit>();
    hooks.cncEditorText = [this] { return editor->toPlainText().toStdString(); };
    hooks.selectCncLine = [this](int32_t line) {
      editorEvents.push_back("select " + std::to_string(line));
      const QTextBlock block = editor->document()->findBlockByNumber(line - 1);
      if (!block.isValid()) return;
      QTextCursor cursor(block);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      editor->setTextCursor(cursor);
    };
    simWindow = std::make_unique<frmSimulation>(std::move(hooks), nullptr);
    simScope = std::make_unique<ScopedPort<SimHost>>(SimHostPort(), simWindow.get());
    boxes = std::make_unique<QtUiServices>(nullptr);
    UiPort().Install(boxes.get());
    road.services.simulate = [](int16_t mode) { RunSimulationMode(mode); };
    areaScope = std::make_unique<ScopedPort<ViewControls>>(ViewControlsPort(), &area);

    // A milling table of 400 x 300 mm with the workpiece zero at (100, 50)
    // and Z zero 60 mm below the top; one technology on a shown layer.
    gLatheMode = 0;
    gMachineIsLathe = 0;
    gTestMode = 0;
    gStepFactor = 1;
    gStepBase = 100;
    gDrawingScale = 1.0f;
    gAxisTravelPerStep = {1, 1, 1, 1};
    gWorkAreaWidth = 40000.0f;
    gWorkAreaHeight = 30000.0f;
    gWorkpieceZeroX = 10000;
    gWorkpieceZeroY = 5000;
    gSimZeroPoint[0] = 10000;
    gSimZeroPoint[1] = 5000;
    gSimZeroPoint[2] = 6000;
    gTechnoCount = 2;
    gTechnoTable[1] = TechnoRecord{};
    gTechnoTable[1].layer = 1;
    gLayerFlags[1] = 3;
    InitDrawFrameFullView();
  }
  void TearDown() override {
    {
      // A test that failed half-way: the run ended, any box on the way out
      // cancelled.
      std::vector<std::string> ignored;
      WhenModal leftOver([&](QWidget* w) { CancelRoadBox(w, ignored); }, "QMessageBox");
      if (simWindow->Shape1->isVisible()) simWindow->Command2->click();
    }
    RequestSimulationStop();
    window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }, 5000);
    UiPort().Install(&ui);
    boxes.reset();
    simScope.reset();
    simWindow.reset();
    editor.reset();
    areaScope.reset();
    SimTest::TearDown();
  }

  // Answers the Z question with answer once it shows, after reading it and
  // the window beside it (the window's posted texts taken first, as the
  // event loop under the box takes them).
  std::unique_ptr<WhenModal> AnswerZQuestion(RoadZBox& seen, std::function<void(QMessageBox&)> answer) {
    return std::make_unique<WhenModal>(
        [this, &seen, answer](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          ASSERT_NE(box, nullptr) << "no box came up";
          window.RunUntil([] { return true; }, 0);
          seen.shown = true;
          seen.text = box->text().toStdString();
          seen.title = box->windowTitle().toStdString();
          seen.yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
          seen.windowShown = simWindow->isVisible();
          seen.machineFrameShown = simWindow->Frame1->isVisible();
          seen.promptHidden = simWindow->Shape1->isHidden();
          seen.message1 = simWindow->txtCNC1->text().toStdString();
          seen.message2 = simWindow->txtCNC2->text().toStdString();
          answer(*box);
        },
        "QMessageBox");
  }

  std::unique_ptr<frmSimulation> simWindow;
  std::unique_ptr<ScopedPort<SimHost>> simScope;
  std::unique_ptr<QtUiServices> boxes;
  MenuRoad road;
  RoadDrawingArea area;
  std::unique_ptr<ScopedPort<ViewControls>> areaScope;
  int restored = 0;
  std::unique_ptr<QPlainTextEdit> editor;
  std::vector<std::string> editorEvents;  // the lines selected, the boxes between
  std::vector<std::string> drawFrame;     // the drawing area switched off and on
};

struct PixelWant {
  SimCanvas* frmSimulation::*canvas;
  int x, y;
  uint32_t colour;
};

struct RoadRow {
  const char* name;
  std::vector<std::string> menu;
  const char* opened;
  // The two corners of the section the user chooses in the drawing first
  // (left, top, right, bottom from the workpiece zero); none when the
  // drawing shows the whole table.
  bool zoomFirst;
  ViewRecord section;
  bool lathe;  // a turning machine in turning mode
  std::vector<std::string> records;
  enum ZAnswer { kNein, kReturn, kNotAsked, kJa } zAnswer;  // Return: the box's preselection
  const char *x, *y, *z;
  std::vector<PixelWant> pixels;
  // Lines of the drawing on the technology's layer (x1, y1, x2, y2 from the
  // workpiece zero, 1/100 mm): what the automatic zoom takes its extent from.
  std::vector<std::array<int32_t, 4>> drawnLines = {};
};

// Puts the lines into a fresh element store as the drawing commands append
// them.
void PutRoadDrawing(const std::vector<std::array<int32_t, 4>>& lines) {
  OpenElementStore();
  for (const auto& l : lines) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.visible = -1;
    r.x1 = l[0];
    r.y1 = l[1];
    r.x2 = l[2];
    r.y2 = l[3];
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    ASSERT_EQ(full, 0);
    gElementStore[slot] = r;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  }
}

TEST_F(SimMenuRoadTest, TheMenuRunsShowTheMovesAndClose) {
  // Whole table: 400 pixels for 400 mm, program zero at column 100 and row
  // 300 - 50 = 250; Z one pixel a millimetre, its zero at row 60 of the
  // front view. The feed at Y 10 runs along row 240 from column 105 to 125.
  //
  // The section: the drawing, 802 x 600 pixels zoomed onto X 0 .. 32 mm,
  // Y 0 .. 24 mm at 0.25 pixels a unit, shows X -0.04 .. 32.04 mm and Y
  // 0 .. 24 mm. Its 3208 units across fill the 400 columns: 400 / 3208
  // pixels a unit; the 2406 units the 300 rows hold centre the 2400 with 3
  // to spare below, and the 4 left of the zero put it at column
  // CInt(4 x 400 / 3208) = 0, row 300 - CInt(3 x 400 / 3208) = 300. The feed
  // runs along row 300 - CInt(1000 x 400 / 3208) = 175 from column
  // CInt(500 x 400 / 3208) = 62 to CInt(2500 x 400 / 3208) = 312. Z: 110
  // pixels for the table's 106 mm below its top, zero at row
  // CInt(6000 x 110 / 10600) = 62, the plunge to 62 + CInt(5.19) = 67.
  //
  // On the lathe the front view's Z has the scale of X and Y, one pixel a
  // millimetre: the tool comes up to 30 mm above the zero, row 60 - 30 = 30
  // of the front view, and feeds along it from column 100 to 130.
  //
  // ZOOM automatisch: the drawn line from (10, 10) to (30, 10) mm with 5 mm
  // to spare on every side is X 5 .. 35, Y 5 .. 15 mm, 3000 x 1000 units.
  // 400 / 3000 = 0.1333 pixels a unit across, 300 / 1000 upright: the smaller
  // holds. The 300 rows hold CLng(300 / 0.1333) = 2250 units, the 1000 centred
  // with Int(1250 / 2) = 625 below: the picture starts at X 5 mm, Y -1.25 mm,
  // so the zero lies at column CInt(-500 x 0.1333) = -67 and row
  // 300 - CInt(125 x 0.1333) = 283. X 10 mm is column -67 + 133 = 66, X 30 mm
  // column -67 + 400 = 333, Y 10 mm row 283 - 133 = 150. Z as on the section.
  //
  // Rapid to (5, 10) mm, feed along X to 25 mm, plunge 5 mm (Z counts
  // downwards from the workpiece zero); the automatic zoom's program the same
  // from (10, 10) mm to X 30 mm.
  const std::vector<std::string> milling = {"0: 0 m=3 x=500 y=1000", "1: 1 m=1 x=2500 f=10", "2: 1 m=4 z=500 f=10",
                                            "3: 99"};
  const RoadRow rows[] = {
      {"Tisch, Z answered Nein",
       {"Simulation", "Tisch"},
       "RunSimulation(0)",
       false,
       {},
       false,
       milling,
       RoadRow::kNein,
       "25.00",
       "10.00",
       "2.00",
       {{&frmSimulation::PictureYX, 110, 240, kRoadAir},
        {&frmSimulation::PictureYX, 118, 240, kRoadAir},
        {&frmSimulation::PictureYX, 125, 240, kRoadAir},  // no plunge: no cut
        {&frmSimulation::PictureYX, 122, 237, kRoadMarker},
        {&frmSimulation::PictureYX, 128, 243, kRoadMarker},
        {&frmSimulation::PictureYX, 110, 241, kRoadBlack},
        {&frmSimulation::PictureZX, 125, 63, kRoadBlack}}},
      {"ZOOM Ausschnitt of a zoomed drawing, Z as preselected",
       {"Simulation", "ZOOM Ausschnitt"},
       "RunSimulation(2)",
       true,
       {0, 2400, 3200, 0},
       false,
       milling,
       RoadRow::kReturn,
       "25.00",
       "10.00",
       "-5.00",
       {{&frmSimulation::PictureYX, 100, 175, kRoadAir},
        {&frmSimulation::PictureYX, 250, 175, kRoadAir},
        {&frmSimulation::PictureYX, 250, 176, kRoadBlack},
        {&frmSimulation::PictureYX, 312, 175, kRoadCut},
        {&frmSimulation::PictureYX, 309, 172, kRoadMarker},
        {&frmSimulation::PictureZX, 312, 65, kRoadCut},
        {&frmSimulation::PictureZX, 312, 69, kRoadBlack}}},
      {"Tisch on the lathe, no Z question",
       {"Simulation", "Tisch"},
       "RunSimulation(0)",
       false,
       {},
       true,
       {"0: 0 m=5 x=0 z=-3000", "1: 1 m=1 x=3000 f=5", "2: 99"},
       RoadRow::kNotAsked,
       "30.00",
       "0.00",
       "30.00",
       {{&frmSimulation::PictureZX, 105, 30, kRoadAir},
        {&frmSimulation::PictureZX, 120, 30, kRoadAir},
        {&frmSimulation::PictureZX, 120, 31, kRoadBlack},
        {&frmSimulation::PictureZX, 127, 27, kRoadMarker},
        {&frmSimulation::PictureZX, 133, 33, kRoadMarker}}},
      {"ZOOM automatisch onto the drawn line, Z answered Ja",
       {"Simulation", "ZOOM automatisch"},
       "RunSimulation(1)",
       false,
       {},
       false,
       {"0: 0 m=3 x=1000 y=1000", "1: 1 m=1 x=3000 f=10", "2: 1 m=4 z=500 f=10", "3: 99"},
       RoadRow::kJa,
       "30.00",
       "10.00",
       "-5.00",
       {{&frmSimulation::PictureYX, 100, 150, kRoadAir},
        {&frmSimulation::PictureYX, 250, 150, kRoadAir},
        {&frmSimulation::PictureYX, 250, 151, kRoadBlack},
        {&frmSimulation::PictureYX, 250, 149, kRoadBlack},
        {&frmSimulation::PictureYX, 333, 150, kRoadCut},
        {&frmSimulation::PictureYX, 330, 147, kRoadMarker},
        {&frmSimulation::PictureYX, 336, 153, kRoadMarker},
        {&frmSimulation::PictureZX, 200, 60, kRoadAir},
        {&frmSimulation::PictureZX, 333, 65, kRoadCut},
        {&frmSimulation::PictureZX, 333, 69, kRoadBlack}},
       {{1000, 1000, 3000, 1000}}},
  };
  for (const RoadRow& row : rows) {
    SCOPED_TRACE(row.name);
    road.services.opened.clear();
    restored = 0;
    gProgramOutdated = 0;
    gLatheMode = row.lathe ? -1 : 0;
    gMachineIsLathe = row.lathe ? -1 : 0;
    gStockOuterRadius = 1500;
    PutRecords(row.records);
    InitDrawFrameFullView();
    ASSERT_EQ(gFullViewScale, 0.02f);
    if (row.zoomFirst) {
      // The user chooses the section first: the icon bar's view tools
      // unfolded by their heading, "Ausschnitt Wählen", then its two corners
      // clicked in the drawing.
      CommandTool* viewTools = road.bar.FindTool(902);
      ASSERT_NE(viewTools, nullptr);
      if (CommandTool* choose = road.bar.FindTool(1019); choose != nullptr && !choose->visible)
        abMain_ToolClick(road.ctx, *viewTools);
      CommandTool* choose = road.bar.FindTool(1019);
      ASSERT_NE(choose, nullptr);
      ASSERT_TRUE(choose->visible && choose->enabled) << choose->visible << choose->enabled;
      road.log.calls.clear();
      abMain_ToolClick(road.ctx, *choose);
      // The dispatcher hands the tool to the drawing's commands, as the
      // program's services do.
      ASSERT_EQ(road.log.calls, std::vector<std::string>{"DispatchDrawingTool(1019)"});
      road.services.MainServices::DispatchDrawingTool(1019);
      for (auto [x, y] : {std::pair{row.section.left, row.section.bottom}, std::pair{row.section.right, row.section.top}}) {
        MillimeterToPixel(x, y, gCursorPixelX, gCursorPixelY);
        HandleDrawMouseMove();
        HandleDrawingClick();
      }
      ASSERT_EQ(gViewScale, 0.25f);
      const ViewRecord& v = gViewStack[static_cast<size_t>(gViewIndex)];
      ASSERT_EQ(std::vector<int32_t>({v.left, v.top, v.right, v.bottom}), std::vector<int32_t>({-4, 2400, 3204, 0}));
    }
    if (!row.drawnLines.empty()) {
      // The drawing is linked already: the row's records are its program.
      PutRoadDrawing(row.drawnLines);
      gProgramOutdated = 0;
    }
    RoadZBox seen;
    std::vector<std::string> unasked;
    std::unique_ptr<WhenModal> answer;
    if (row.zAnswer == RoadRow::kNotAsked) {
      answer = std::make_unique<WhenModal>([&](QWidget* w) { CancelRoadBox(w, unasked); }, "QMessageBox");
    } else {
      answer = AnswerZQuestion(seen, [&](QMessageBox& box) {
        if (row.zAnswer == RoadRow::kNein) {
          box.button(QMessageBox::No)->click();
        } else if (row.zAnswer == RoadRow::kJa) {
          box.button(QMessageBox::Yes)->click();
        } else {
          QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
          QApplication::sendEvent(&box, &enter);
        }
      });
    }
    road.Click(row.menu);
    EXPECT_EQ(road.services.opened, std::vector<std::string>{row.opened});
    if (row.zAnswer == RoadRow::kNotAsked) {
      // No box stopped the run: it plays on in the wide window.
      EXPECT_TRUE(simWindow->isVisible());
      EXPECT_TRUE(simWindow->Frame1->isVisible());
    } else {
      ASSERT_TRUE(seen.shown);
      EXPECT_EQ(seen.text, "Mit Z-Achse ?");
      EXPECT_EQ(seen.title, "Programmlauf");
      EXPECT_TRUE(seen.yesIsDefault);
      EXPECT_TRUE(seen.windowShown);
      EXPECT_TRUE(seen.machineFrameShown);
      EXPECT_TRUE(seen.promptHidden);
      EXPECT_EQ(seen.message1, "Tisch-Simulation läuft");
      EXPECT_EQ(seen.message2, "Abbrechen mit Taste oder Mausklick");
    }

    // The pass plays to its end and asks to repeat, "Nein" preselected.
    window.RunUntil([this] { return simWindow->Shape1->isVisible() || !SimulationRunning(); });
    ASSERT_TRUE(simWindow->Shape1->isVisible()) << "the run ended without the repeat question";
    EXPECT_EQ(simWindow->Label10->text().toStdString(), "Programm wiederholen?");
    EXPECT_EQ(simWindow->Command1->text().toStdString(), "Ja");
    EXPECT_EQ(simWindow->Command2->text().toStdString(), "Nein");
    EXPECT_EQ(simWindow->focusWidget(), simWindow->Command2);
    EXPECT_EQ(simWindow->XPos->text().toStdString(), row.x);
    EXPECT_EQ(simWindow->YPos->text().toStdString(), row.y);
    EXPECT_EQ(simWindow->ZPos->text().toStdString(), row.z);
    for (const PixelWant& want : row.pixels) {
      SimCanvas* canvas = (*simWindow).*(want.canvas);
      EXPECT_EQ(RoadPixel(canvas, want.x, want.y), want.colour)
          << canvas->objectName().toStdString() << " (" << want.x << ", " << want.y << ")";
    }

    // "Nein" ends the run; a box after it (a further pass's Z question) is
    // recorded and closed.
    std::vector<std::string> laterBoxes;
    WhenModal later([&](QWidget* w) { CancelRoadBox(w, laterBoxes); }, "QMessageBox");
    simWindow->Command2->click();
    ASSERT_TRUE(window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }));
    EXPECT_TRUE(laterBoxes.empty()) << laterBoxes.front();
    EXPECT_TRUE(unasked.empty()) << unasked.front();
    EXPECT_FALSE(simWindow->isVisible());
    EXPECT_EQ(restored, 1);
    // The drawing shows the whole table again.
    EXPECT_EQ(gViewScale, gFullViewScale);
    if (!row.drawnLines.empty()) CloseElementStore();
  }
}

// "Abbrechen" at "Mit Z-Achse ?" ends the run before the first move: no
// trace, no repeat question, nothing reported, the window closed.
TEST_F(SimMenuRoadTest, AbbrechenAtTheZQuestionEndsTheRunUntranslated) {
  RoadZBox seen;
  std::vector<std::string> laterBoxes;
  std::unique_ptr<WhenModal> later;
  auto answer = AnswerZQuestion(seen, [&](QMessageBox& box) {
    // Any box after this one is recorded and closed, so none can hang the run.
    later = std::make_unique<WhenModal>([&](QWidget* w) { CancelRoadBox(w, laterBoxes); }, "QMessageBox");
    box.button(QMessageBox::Cancel)->click();
  });
  road.Click({"Simulation", "Tisch"});
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, "Mit Z-Achse ?");
  EXPECT_TRUE(seen.windowShown);
  window.RunUntil([this] {
    return (!SimulationRunning() && !TheSimThread().IsBusy()) || simWindow->Shape1->isVisible();
  });
  ASSERT_FALSE(SimulationRunning()) << "the run went on";
  QApplication::processEvents();
  EXPECT_EQ(road.services.opened, std::vector<std::string>{"RunSimulation(0)"});
  EXPECT_TRUE(trace.empty()) << trace.front();
  EXPECT_FALSE(simWindow->isVisible());
  EXPECT_TRUE(simWindow->Shape1->isHidden());
  EXPECT_TRUE(laterBoxes.empty()) << laterBoxes.front();
  EXPECT_EQ(restored, 1);
  // Nothing drawn: the feed's row and the plunge's column stay black.
  for (int x : {106, 110, 118, 125}) EXPECT_EQ(RoadPixel(simWindow->PictureYX, x, 240), kRoadBlack) << x;
  EXPECT_EQ(RoadPixel(simWindow->PictureZX, 125, 63), kRoadBlack);
  EXPECT_EQ(simWindow->XPos->text().toStdString(), "0.00");
  EXPECT_EQ(gViewScale, gFullViewScale);
}

// The section run needs a technology the drawing shows: with its layer hidden
// the run says so and shows no window.
TEST_F(SimMenuRoadTest, ZoomAusschnittWithTheTechnologysLayerHiddenSaysSoAndShowsNoWindow) {
  gLayerFlags[1] = 2;
  std::string text;
  bool windowShown = true;
  WhenModal answer(
      [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << "nothing was said";
        text = box->text().toStdString();
        windowShown = simWindow->isVisible();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
        else if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) cancel->click();
      },
      "QMessageBox");
  road.Click({"Simulation", "ZOOM Ausschnitt"});
  ASSERT_TRUE(answer.Ran());
  EXPECT_EQ(text, "Keine Technologie auf einem sichtbaren Layer.");
  EXPECT_FALSE(windowShown);
  EXPECT_FALSE(simWindow->isVisible());
  EXPECT_FALSE(SimulationRunning());
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(restored, 0);
}

// The settings hooks as the program installs them, as far as the export's
// file dialog asks: the name of the drawing the user has open.
class RoadFileNameHooks final : public SettingsHooks {
 public:
  std::string CurrentFileName() override { return gCurrentFileName.empty() ? "KeinName.cad" : gCurrentFileName; }
};

// What the export's save dialog showed before the user touched it.
struct RoadFileDialogSeen {
  bool shown = false;
  std::string title, folder, name, suffix;
  std::vector<std::string> filters;
  bool saving = false;
};

// "Simulation > Tisch + CNC-Export": the table run that also writes the
// program it plays as a DIN file, in a folder and under a name the user
// confirms in the save dialog.
class SimMenuDinRoadTest : public SimMenuRoadTest {
 protected:
  void SetUp() override {
    SimMenuRoadTest::SetUp();
    hooksScope = std::make_unique<ScopedPort<SettingsHooks>>(SettingsHooksPort(), &nameHooks);
    // No state reset covers the open file's name: it is put back at the end.
    keptFileName = gCurrentFileName;
    gCurrentFileName = "Flansch.cad";
    gInfoOperator = "  Müller  ";
    dinFolder = folders.root() + "/din";
    newFolder = folders.root() + "/neu";
    std::filesystem::create_directories(dinFolder);
    std::filesystem::create_directories(newFolder);
    gCncFolder = dinFolder + "/";
  }
  void TearDown() override {
    SimMenuRoadTest::TearDown();
    hooksScope.reset();
    gCurrentFileName = keptFileName;
  }

  // Reads the save dialog once it shows, then answers it: typed, the path
  // typed into the name field and OK; otherwise its "Abbrechen".
  std::unique_ptr<WhenModal> AnswerFileDialog(RoadFileDialogSeen& seen, std::vector<std::string>& order,
                                              std::string typed) {
    return std::make_unique<WhenModal>(
        [&seen, &order, typed](QWidget* w) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          ASSERT_NE(dialog, nullptr) << "no save dialog came up";
          order.push_back("file dialog");
          seen.shown = true;
          seen.title = dialog->windowTitle().toStdString();
          seen.folder = dialog->directory().absolutePath().toStdString();
          auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(name, nullptr);
          seen.name = name->text().toStdString();
          seen.suffix = dialog->defaultSuffix().toStdString();
          for (const QString& f : dialog->nameFilters()) seen.filters.push_back(f.toStdString());
          seen.saving = dialog->acceptMode() == QFileDialog::AcceptSave;
          auto* buttons = dialog->findChild<QDialogButtonBox*>();
          ASSERT_NE(buttons, nullptr);
          if (typed.empty()) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
          }
          name->setText(QString::fromStdString(typed));
          QAbstractButton* save = buttons->button(QDialogButtonBox::Save);
          ASSERT_NE(save, nullptr);
          ASSERT_TRUE(save->isEnabled());
          save->click();
        },
        "QFileDialog");
  }

  void ExpectProposal(const RoadFileDialogSeen& seen) {
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "CNC-Programm Speichern");
    EXPECT_EQ(seen.folder, dinFolder);
    EXPECT_EQ(seen.name, "Flansch.znc");
    EXPECT_EQ(seen.suffix, "znc");
    EXPECT_EQ(seen.filters, std::vector<std::string>{"NC-Programme (*.znc)"});
    EXPECT_TRUE(seen.saving);
  }

  RoadFileNameHooks nameHooks;
  std::unique_ptr<ScopedPort<SettingsHooks>> hooksScope;
  std::string dinFolder, newFolder, keptFileName;
};

// The file's lines, CR LF ended; a last line without its end is kept with a
// mark so that the test sees it.
std::vector<std::string> RoadDinLines(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(text.substr(from, end - from));
  if (from < text.size()) lines.push_back(text.substr(from) + " <no CR LF>");
  return lines;
}

// The milling program of the table rows (rapid to (5, 10) mm, feed along X to
// 25 mm, plunge 5 mm at the same feed) as its DIN lines: the first move
// starts from nowhere, so it names both its axes; the plunge's feed is the
// one just written, so it has no F word; Z is counted upwards from the
// workpiece zero. The date and the trimmed operator's name head the file,
// in the ANSI code page as every program file.
TEST_F(SimMenuDinRoadTest, TischPlusCncExportWritesTheProgramToTheChosenFile) {
  const std::string today = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
  std::vector<std::string> order;
  RoadZBox zSeen;
  std::vector<std::string> laterBoxes;
  std::unique_ptr<WhenModal> later;
  auto zAnswer = AnswerZQuestion(zSeen, [&](QMessageBox& box) {
    order.push_back("Z question");
    later = std::make_unique<WhenModal>([&](QWidget* w) { CancelRoadBox(w, laterBoxes); }, "QMessageBox");
    box.button(QMessageBox::Yes)->click();
  });
  RoadFileDialogSeen seen;
  const std::string chosen = newFolder + "/Flansch1.znc";
  auto fileAnswer = AnswerFileDialog(seen, order, chosen);
  road.Click({"Simulation", "Tisch + CNC-Export"});
  EXPECT_EQ(road.services.opened, std::vector<std::string>{"RunSimulation(0)"});
  ASSERT_TRUE(zSeen.shown);
  EXPECT_EQ(zSeen.text, "Mit Z-Achse ?");
  ExpectProposal(seen);
  EXPECT_EQ(order, (std::vector<std::string>{"Z question", "file dialog"}));

  window.RunUntil([this] { return simWindow->Shape1->isVisible() || !SimulationRunning(); });
  ASSERT_TRUE(simWindow->Shape1->isVisible()) << "the run ended without the repeat question";
  EXPECT_EQ(simWindow->XPos->text().toStdString(), "25.00");
  EXPECT_EQ(simWindow->YPos->text().toStdString(), "10.00");
  EXPECT_EQ(simWindow->ZPos->text().toStdString(), "-5.00");
  simWindow->Command2->click();
  ASSERT_TRUE(window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }));
  EXPECT_TRUE(laterBoxes.empty()) << laterBoxes.front();
  EXPECT_FALSE(simWindow->isVisible());
  EXPECT_EQ(restored, 1);

  const std::vector<std::string> lines = RoadDinLines(chosen);
  ASSERT_EQ(lines.size(), 5u) << ReadWholeFile(chosen);
  // The date of the run (the day before or after, should it pass midnight).
  const std::string after = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
  EXPECT_TRUE(lines[0] == today || lines[0] == after) << lines[0];
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"M\xfcller", "G00 X5.00 Y10.00", "G01 X25.00 F10", "G01 Z-5.00"}))
      << "the operator's name trimmed, its u umlaut the ANSI byte FC";
  // The chosen folder is the one the next export proposes; the proposed
  // file itself was never written.
  EXPECT_EQ(gCncFolder, newFolder + "/");
  EXPECT_FALSE(std::filesystem::exists(dinFolder + "/Flansch.znc"));
}

// "Abbrechen" in the save dialog ends the run before its first move: no
// file, no trace, no repeat question, the folder kept.
TEST_F(SimMenuDinRoadTest, AbbrechenInTheSaveDialogEndsTheRunWithoutAFile) {
  std::vector<std::string> order;
  RoadZBox zSeen;
  std::vector<std::string> laterBoxes;
  std::unique_ptr<WhenModal> later;
  auto zAnswer = AnswerZQuestion(zSeen, [&](QMessageBox& box) {
    order.push_back("Z question");
    later = std::make_unique<WhenModal>([&](QWidget* w) { CancelRoadBox(w, laterBoxes); }, "QMessageBox");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
  });
  RoadFileDialogSeen seen;
  auto fileAnswer = AnswerFileDialog(seen, order, "");
  road.Click({"Simulation", "Tisch + CNC-Export"});
  ExpectProposal(seen);
  EXPECT_EQ(order, (std::vector<std::string>{"Z question", "file dialog"}));
  window.RunUntil([this] {
    return (!SimulationRunning() && !TheSimThread().IsBusy()) || simWindow->Shape1->isVisible();
  });
  ASSERT_FALSE(SimulationRunning()) << "the run went on";
  QApplication::processEvents();
  EXPECT_TRUE(simWindow->Shape1->isHidden());
  EXPECT_FALSE(simWindow->isVisible());
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(laterBoxes.empty()) << laterBoxes.front();
  EXPECT_TRUE(trace.empty()) << trace.front();
  for (int x : {106, 110, 118, 125}) EXPECT_EQ(RoadPixel(simWindow->PictureYX, x, 240), kRoadBlack) << x;
  EXPECT_TRUE(std::filesystem::is_empty(dinFolder));
  EXPECT_TRUE(std::filesystem::is_empty(newFolder));
  EXPECT_EQ(gCncFolder, dinFolder + "/");
}

// The CNC editor as the compiler sees it, standing still.
class MarksRoadCompilerEditor final : public ZarnCncEditor {
 public:
  void SelectCncLine(int32_t) override {}
  void ShowCncSelection(bool) override {}
  void AppendCncText(const std::string&) override {}
  std::string StatusPromptText() override { return std::string(); }
  void ShowStatusPrompt(const std::string&) override {}
  void ShowInfoPanel(bool) override {}
};

// A run that fails on a line of the CNC editor's program marks that line in
// the editor while the error is said, and leaves it be once the box is
// closed; so does a program that does not compile, before anything plays. A
// drawing's run has no editor line to mark, whatever its part number.
TEST_F(SimMenuRoadTest, ARunErrorMarksTheFailingEditorLineWhileItsBoxShows) {
  // The controller's error 40, an M98 without its loop's start.
  const char* const kLoopEnd = "Schleifenende ohne Schleifenanfang.";
  struct Row {
    const char* name;
    int16_t windowMode;
    const char* program;  // the editor's text
    bool compiled;        // the text is compiled first: it fails there
    const char* said;     // how the error's box begins
    std::string selectedDuringBox;
    // The run selects the editor's lines as it plays them (as many as the
    // window takes): the last before the box is the failing one. Otherwise
    // the selections before the box, all of them.
    bool playsEditorLines;
    std::vector<std::string> beforeBox;
  };
  const Row rows[] = {
      // Two moves, then M98 on the third line, which the simulation cannot
      // play: the run stops there with an error.
      {"CNC editor, the run fails", 2, "G00 X1\nG00 X2\nM98\nM30", false, kLoopEnd, "M98", true, {}},
      // G12 is no word of the language: the compiler stops on the third line.
      {"CNC editor, the text does not compile", 2, "G00 X1\nG00 X2\nG12\nM30", true,
       "Funktion ist mit dieser Steuerung", "G12", false, {"select 3"}},
      {"drawing", 1, "G00 X1\nG00 X2\nM98\nM30", false, kLoopEnd, "", false, {}},
  };
  // The compiler's own view of the editor stays still: what the test reads
  // is what the simulation window marked.
  MarksRoadCompilerEditor compilerEditor;
  struct CompilerScope {
    ~CompilerScope() {
      InstallZarnCncEditor(nullptr);
      CloseDinLabelStores();
    }
  } compilerScope;
  OpenDinLabelStores();
  InstallZarnCncEditor(&compilerEditor);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    editorEvents.clear();
    restored = 0;
    gProgramOutdated = row.compiled ? -1 : 0;
    gMainWindowMode = row.windowMode;
    editor->setPlainText(row.program);
    editor->moveCursor(QTextCursor::Start);
    PutRecords({"0: 0 k=1 m=1 x=100", "1: 0 k=2 m=1 x=200", "2: 98 k=3", "3: 99 k=4"});
    std::string errorText, selected;
    std::vector<std::string> unexpected;
    std::unique_ptr<WhenModal> error, later;
    auto sayError = [&] {
      error = std::make_unique<WhenModal>(
          [&](QWidget* w) {
            auto* errorBox = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(errorBox, nullptr) << "no error was said";
            window.RunUntil([] { return true; }, 0);
            errorText = errorBox->text().toStdString();
            selected = editor->textCursor().selectedText().toStdString();
            editorEvents.push_back("box");
            later = std::make_unique<WhenModal>([&](QWidget* w2) { CancelRoadBox(w2, unexpected); }, "QMessageBox");
            if (QAbstractButton* ok = errorBox->button(QMessageBox::Ok)) ok->click();
            else errorBox->accept();
            editorEvents.push_back("closed");
          },
          "QMessageBox");
    };
    // A program that plays asks "Mit Z-Achse ?" first, answered "Nein".
    RoadZBox seen;
    std::unique_ptr<WhenModal> answer;
    if (row.compiled) sayError();
    else
      answer = AnswerZQuestion(seen, [&](QMessageBox& box) {
        sayError();
        box.button(QMessageBox::No)->click();
      });
    road.Click({"Simulation", "Tisch"});
    EXPECT_EQ(seen.shown, !row.compiled);
    ASSERT_TRUE(window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }));
    QApplication::processEvents();
    ASSERT_TRUE(error && error->Ran());
    EXPECT_EQ(errorText.rfind(row.said, 0), 0u) << errorText;
    EXPECT_EQ(selected, row.selectedDuringBox);
    // The failing line stood selected when the box came up, and nothing was
    // selected after it.
    const auto box = std::find(editorEvents.begin(), editorEvents.end(), "box");
    ASSERT_NE(box, editorEvents.end());
    EXPECT_EQ(std::vector<std::string>(box, editorEvents.end()), (std::vector<std::string>{"box", "closed"}));
    if (row.playsEditorLines) {
      ASSERT_NE(box, editorEvents.begin());
      EXPECT_EQ(*(box - 1), "select 3");
    } else {
      EXPECT_EQ(std::vector<std::string>(editorEvents.begin(), box), row.beforeBox);
    }
    EXPECT_TRUE(unexpected.empty()) << unexpected.front();
    EXPECT_FALSE(simWindow->isVisible());
    EXPECT_TRUE(simWindow->Shape1->isHidden()) << "the failed run asked to repeat";
    EXPECT_EQ(restored, 1);
  }
}

}  // namespace

namespace {

// A turner's DIN program on the lathe (the machine kind "Drehmaschine"),
// typed into a new CNC program and simulated from "Simulation > Tisch". The
// question "Mit Z-Achse ?" stays away only while the program also works in
// turning mode; a DIN program opened at the start, with no turning drawing
// made before, leaves turning mode off, and the question comes as it does
// for a milling machine, in the same words.
TEST_F(SimMenuRoadTest, ATurnersDinProgramOnTheLatheAsksForZOutsideTurningModeOnly) {
  MarksRoadCompilerEditor compilerEditor;
  struct CompilerScope {
    ~CompilerScope() {
      InstallZarnCncEditor(nullptr);
      CloseDinLabelStores();
    }
  } compilerScope;
  OpenDinLabelStores();
  InstallZarnCncEditor(&compilerEditor);
  struct Row {
    const char* name;
    bool turningDrawingFirst;  // "CAD/CAM Radeza - Neue Zeichnung..." before the program
    bool asked;
  };
  const Row rows[] = {
      {"the program at the start, turning mode off", false, true},
      {"after a new turning drawing, turning mode on", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    restored = 0;
    trace.clear();
    road.services.opened.clear();
    gMachineIsLathe = -1;  // as the settings of this edition make it
    gLatheMode = 0;        // as at the program's start
    gStockOuterRadius = 1500;
    if (row.turningDrawingFirst) {
      // The stock lines of the new drawing go into the element store the
      // program's services open.
      OpenElementStore();
      road.services.stockConfirmed = true;
      road.Click({"Datei", "CAD/CAM Radeza - Neue Zeichnung"});
      CloseElementStore();
      ASSERT_EQ(gLatheMode, -1) << "no turning drawing";
    }
    road.Click({"Datei", "CNC - Neues Programm"});
    ASSERT_EQ(gMainWindowMode, 2);
    ASSERT_NE(gProgramOutdated, 0) << "the new program is compiled before it plays";
    editor->setPlainText("G00 X30 Z2\nG01 X20 Z-20 F10\nG00 X40");
    RoadZBox seen;
    std::vector<std::string> unasked;
    std::unique_ptr<WhenModal> answer;
    if (row.asked)
      answer = AnswerZQuestion(seen, [](QMessageBox& box) {
        if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->click();
        else box.accept();
      });
    else
      answer = std::make_unique<WhenModal>([&](QWidget* w) { CancelRoadBox(w, unasked); }, "QMessageBox");
    road.Click({"Simulation", "Tisch"});
    EXPECT_EQ(road.services.opened, std::vector<std::string>{"RunSimulation(0)"});
    if (row.asked) {
      EXPECT_TRUE(seen.shown) << "no Z question";
      EXPECT_EQ(seen.text, "Mit Z-Achse ?");
      EXPECT_EQ(seen.title, "Programmlauf");
      EXPECT_TRUE(seen.windowShown);
    }
    window.RunUntil([this] { return simWindow->Shape1->isVisible() || !SimulationRunning(); });
    ASSERT_TRUE(simWindow->Shape1->isVisible()) << "the run ended without the repeat question";
    EXPECT_TRUE(unasked.empty()) << unasked.front();
    EXPECT_FALSE(trace.empty()) << "nothing played";
    std::vector<std::string> laterBoxes;
    WhenModal later([&](QWidget* w) { CancelRoadBox(w, laterBoxes); }, "QMessageBox");
    simWindow->Command2->click();
    ASSERT_TRUE(window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }));
    EXPECT_TRUE(laterBoxes.empty()) << laterBoxes.front();
    EXPECT_EQ(restored, 1);
  }
}

// A drawing whose program is out of date is linked anew before the table
// simulation plays it; the drawing area is switched off for the link and on
// again after it, and a program that stands is not linked and leaves the
// drawing area alone.
TEST_F(SimMenuRoadTest, LinkingTheDrawingFirstSwitchesTheDrawingAreaOffAndOnAgain) {
  for (const bool outdated : {true, false}) {
    SCOPED_TRACE(outdated ? "out of date" : "linked");
    drawFrame.clear();
    gMainWindowMode = 1;
    PutRoadDrawing({{0, 0, 2000, 0}});
    PutRecords({"0: 0 m=3 x=500 y=1000", "1: 1 m=1 x=2500 f=10", "2: 99"});
    gProgramOutdated = outdated ? -1 : 0;  // a new line marks it out of date
    std::vector<std::string> seen;
    std::vector<std::unique_ptr<WhenModal>> answers;
    std::function<void()> next = [&] {
      answers.push_back(std::make_unique<WhenModal>(
          [&](QWidget* w) {
            if (w == nullptr) return;
            next();
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box == nullptr) return;
            seen.push_back(box->text().toStdString());
            if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
            else if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) cancel->click();
            else box->accept();
          },
          "QMessageBox"));
    };
    next();
    road.Click({"Simulation", "Tisch"});
    window.RunUntil([this] { return simWindow->Shape1->isVisible() || !SimulationRunning(); });
    if (simWindow->Shape1->isVisible()) simWindow->Command2->click();  // no repeat
    ASSERT_TRUE(window.RunUntil([] { return !SimulationRunning() && !TheSimThread().IsBusy(); }));
    QApplication::processEvents();
    EXPECT_EQ(drawFrame, outdated ? (std::vector<std::string>{"off", "on"}) : std::vector<std::string>{})
        << (seen.empty() ? "" : seen.front());
  }
}

}  // namespace
