// "CAD/CAM Radeza - Neue Zeichnung..." as the user starts it from the File
// menu of the main window: the stock window's preselection read, the stock
// typed in and confirmed, then the turning axis laid as the U axis is
// mounted, the stock's zero point placed for that layout and the first view
// requested across the stock (5 mm around it) along the whole view. And the
// stock window cancelled: the drawing on screen stays.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "cam/techno/turning_stock.h"
#include "cam/ui/frm_dreh_rad.h"
#include "core/drawing_state.h"
#include "core/lathe_flags.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/state.h"
#include "core/stores/record_access.h"
#include "core/stores/stores.h"
#include "drawing/main_window_recorder.h"
#include "drawing/mainwindow/drawing_services.h"
#include "drawing/mainwindow/main_lifecycle.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/paint_surface.h"
#include "files/state.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/state.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "support/test_ports.h"

namespace {

// The stock window as the program opens it over the main window: what its
// three fields show when it comes up noted, the diameter and the length
// typed in, then OK (or Abbrechen).
class TypedStockServices final : public DrawingMainServices {
 public:
  bool TurningStockDialog() override {
    FrmDrehRad window(TurningAxisExtent(gLatheFlags, gWorkAreaWidth, gWorkAreaHeight), owner);
    QTimer::singleShot(0, [&] {
      opened = true;
      for (size_t i = 0; i < shown.size(); ++i) shown[i] = window.sidbEdit1[i]->text().toStdString();
      innerShown = window.sidbEdit1[2]->isVisible();
      lengthMaximum = window.sidbEdit1[1]->Maximum();
      Type(window.sidbEdit1[0], diameter, window.sidbEdit1[1]);
      Type(window.sidbEdit1[1], length, window.sidbEdit1[0]);
      (cancel ? window.comCancel : window.comOK)->click();
    });
    return window.Run();
  }
  static void Type(NumericEdit* field, const QString& text, QWidget* next) {
    field->setFocus();
    QApplication::processEvents();
    field->setText(text);
    next->setFocus();
    QApplication::processEvents();
  }
  QWidget* owner = nullptr;
  QString diameter, length;
  bool cancel = false;
  // As the window came up: the outer diameter, the length and the inner
  // diameter fields; whether the inner one is shown; the length's limit.
  bool opened = false;
  std::array<std::string, 3> shown;
  bool innerShown = false;
  double lengthMaximum = 0;
};

struct Case {
  const char* name;
  int16_t machineIsLathe;  // "Drehmaschine" chosen in the machine parameters
  int16_t mountCode;       // "UAxisOptions", second value
  int diameter;            // mm, typed
  int length;              // mm, typed
  int16_t latheFlags;
  // The stock before the window opens (1/100 mm: outer radius, length,
  // inner radius; 0 none yet) and the fields it then shows.
  int32_t stockBefore[3] = {0, 0, 0};
  const char* shown[3] = {"20.00", "100.00", "0.00"};
  int32_t innerAfter = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

template <class Base>
class NewTurningDrawingFixture : public Base {
 protected:
  void SetUp() override {
    ResetMainWindowGlobals();
    window = std::make_unique<frmMain>(services);
    MainWindowLoadPort().Install(window.get());
    DrawFramePort().Install(window->picSizeDrawFrame->frame());
    ViewControlsPort().Install(window->picSizeDrawFrame);
    services.owner = window.get();
  }
  void TearDown() override {
    TestPorts& neutral = DefaultTestPorts();
    MainWindowLoadPort().Install(&neutral.load);
    DrawFramePort().Install(&neutral.frame);
    ViewControlsPort().Install(&neutral.controls);
    window.reset();
    CloseAllStores();
    ResetMainWindowGlobals();
  }
  TestFolders folders;
  RecordingUi ui;
  TypedStockServices services;
  std::unique_ptr<frmMain> window;
};

class NewTurningDrawingTest : public NewTurningDrawingFixture<::testing::TestWithParam<Case>> {};

TEST_P(NewTurningDrawingTest, TheFirstViewSpansTheStockAcrossTheTurningAxis) {
  const Case& c = GetParam();
  window->Form_Load({});
  gMachineType = 9;  // the table "310 x 350"
  // The drawing a start shows: the work area is the machine's table.
  StartNewDrawing(window->Context());
  gMachineIsLathe = c.machineIsLathe;
  gSettings.coordinates.uAxisMountPosition = c.mountCode;
  gStockOuterRadius = c.stockBefore[0];
  gStockLength = c.stockBefore[1];
  gStockInnerRadius = c.stockBefore[2];
  services.diameter = QString::number(c.diameter);
  services.length = QString::number(c.length);

  QAction* entry = window->ActionOfTool(3001);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text().toStdString(), "CAD/CAM &Radeza - Neue Zeichnung...");
  entry->trigger();

  ASSERT_TRUE(services.opened);
  EXPECT_EQ(services.shown[0], c.shown[0]) << "Aussendurchmesser";
  EXPECT_EQ(services.shown[1], c.shown[1]) << "Länge";
  EXPECT_EQ(services.shown[2], c.shown[2]) << "Innendurchmesser";
  EXPECT_EQ(services.innerShown, c.machineIsLathe != 0) << "the bore only on a lathe";
  // The turning axis of the drawing before lay along X: the table's 310 mm
  // less 70.
  if ((c.latheFlags & 1) == 0) {
    EXPECT_DOUBLE_EQ(services.lengthMaximum, 240.0);
  }
  ASSERT_EQ(gLatheMode, -1);
  EXPECT_EQ(gLatheFlags, c.latheFlags);
  const int32_t stock = c.diameter * 50, length = c.length * 100;
  ASSERT_EQ(gStockOuterRadius, stock);
  EXPECT_EQ(gStockLength, length);
  EXPECT_EQ(gStockInnerRadius, c.innerAfter);
  const int32_t tableX = 31000, tableY = 35000;
  ASSERT_EQ(static_cast<int32_t>(gWorkAreaWidth), tableX);
  ASSERT_EQ(static_cast<int32_t>(gWorkAreaHeight), tableY);

  // The zero point, 2 mm beyond the stock's outline across the axis and
  // 30 mm beyond its length along it, at the end the layout names.
  const int32_t across = (stock > 1500 ? stock + 500 : 2000) + 2000;
  int32_t zeroX = across, zeroY = across;
  if ((c.latheFlags & 1) == 0)
    zeroX = (c.latheFlags & 2) == 0 ? std::min(length + 3000, tableX - 4000) : std::max(4000, tableX - length - 3000);
  else
    zeroY = (c.latheFlags & 4) == 0 ? std::min(length + 3000, tableY - 4000) : std::max(4000, tableY - length - 3000);
  EXPECT_EQ(gWorkpieceZeroX, zeroX);
  EXPECT_EQ(gWorkpieceZeroY, zeroY);

  // The request: 5 mm around the stock across the axis, the view shifted to
  // the zero point along it (left, top, right, bottom).
  const int32_t r = stock + 500;
  const ViewRecord& request = gViewStack[2];
  if ((c.latheFlags & 1) == 0) {
    EXPECT_EQ(request.left, -zeroX);
    EXPECT_EQ(request.right, tableX - zeroX);
    EXPECT_EQ(request.top, r);
    EXPECT_EQ(request.bottom, -r);
  } else {
    EXPECT_EQ(request.left, -r);
    EXPECT_EQ(request.right, r);
    EXPECT_EQ(request.top, tableY - zeroY);
    EXPECT_EQ(request.bottom, -zeroY);
  }
  // The view shows the whole request, and on a turning axis along X no
  // longer the whole table across it.
  EXPECT_LE(gViewXMin, request.left);
  EXPECT_GE(gViewXMax, request.right);
  EXPECT_LE(gViewYMin, request.bottom);
  EXPECT_GE(gViewYMax, request.top);
  if ((c.latheFlags & 1) == 0) {
    EXPECT_LT(gViewYMax - gViewYMin, tableY * 3 / 4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    StockAndLayout, NewTurningDrawingTest,
    ::testing::Values(Case{"Lathe20x100", -1, 5, 20, 100, 0},
                      // A stock from before: 25 mm across with an 8 mm bore,
                      // 300 mm long, more than the table's 310 mm less 70 mm
                      // allow along X: the length shown is cut to 240 mm.
                      Case{"Lathe60x40", -1, 1, 60, 40, 0, {1250, 30000, 400}, {"25.00", "240.00", "8.00"}, 400},
                      Case{"AlongXLeft20x100", 0, 0, 20, 100, 0},
                      // On a machine that is no lathe the bore of the stock
                      // before is neither shown nor kept.
                      Case{"AlongXRight60x40", 0, 2, 60, 40, 2, {1501, 5000, 400}, {"30.02", "50.00", "0.00"}, 0},
                      Case{"AlongYFront20x100", 0, 1, 20, 100, 1}, Case{"AlongYBack60x40", 0, 5, 60, 40, 5}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Abbrechen after a diameter and a length typed: no new drawing, the one on
// screen stays with its line, and the stock keeps what it was.
class NewTurningDrawingCancelled : public NewTurningDrawingFixture<::testing::Test> {};

TEST_F(NewTurningDrawingCancelled, TheDrawingOnScreenStays) {
  window->Form_Load({});
  gMachineType = 9;
  gMachineIsLathe = -1;
  StartNewDrawing(window->Context());
  // The drawing on screen: one line.
  ElementRecord line;
  line.type = kElLine;
  line.layer = 1;
  line.visible = -1;
  line.x1 = 1000, line.y1 = 2000, line.x2 = 9000, line.y2 = 2000;
  ASSERT_TRUE(AppendElement(line));
  const int32_t count = gElementCount;
  gDrawingModified = 0;
  gLatheMode = 0;
  gStockOuterRadius = 1500, gStockLength = 8000, gStockInnerRadius = 300;
  services.cancel = true;
  services.diameter = "60";
  services.length = "40";

  window->ActionOfTool(3001)->trigger();

  ASSERT_TRUE(services.opened);
  EXPECT_EQ(services.shown[0], "30.00");
  EXPECT_EQ(services.shown[1], "80.00");
  EXPECT_EQ(services.shown[2], "6.00");
  EXPECT_EQ(gLatheMode, 0) << "no turning drawing started";
  ASSERT_EQ(gElementCount, count);
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(count - 1, slot, block, -1, full);
  const ElementRecord kept = gElementStore[slot];
  EXPECT_EQ(kept.type, kElLine);
  EXPECT_EQ(kept.deleted, kElementPresent);
  EXPECT_EQ(kept.x2, 9000);
  EXPECT_EQ(gStockOuterRadius, 1500);
  EXPECT_EQ(gStockLength, 8000);
  EXPECT_EQ(gStockInnerRadius, 300);
  EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
