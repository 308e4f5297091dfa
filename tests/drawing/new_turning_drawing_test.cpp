// "CAD/CAM Radeza - Neue Zeichnung..." as the user starts it from the File
// menu of the main window: the stock window typed in and confirmed, then the
// turning axis laid as the U axis is mounted, the stock's zero point placed
// for that layout and the first view requested across the stock (5 mm
// around it) along the whole view.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <ostream>
#include <string>

#include "cam/techno/turning_stock.h"
#include "cam/ui/frm_dreh_rad.h"
#include "core/lathe_flags.h"
#include "core/mode_state.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/main_window_recorder.h"
#include "drawing/mainwindow/drawing_services.h"
#include "drawing/mainwindow/main_lifecycle.h"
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

// The stock window as the program opens it over the main window: the
// diameter and the length typed in, then OK.
class TypedStockServices final : public DrawingMainServices {
 public:
  bool TurningStockDialog() override {
    FrmDrehRad window(TurningAxisExtent(gLatheFlags, gWorkAreaWidth, gWorkAreaHeight), owner);
    QTimer::singleShot(0, [&] {
      Type(window.sidbEdit1[0], diameter, window.sidbEdit1[1]);
      Type(window.sidbEdit1[1], length, window.sidbEdit1[0]);
      window.comOK->click();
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
};

struct Case {
  const char* name;
  int16_t machineIsLathe;  // "Drehmaschine" chosen in the machine parameters
  int16_t mountCode;       // "UAxisOptions", second value
  int diameter;            // mm, typed
  int length;              // mm, typed
  int16_t latheFlags;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class NewTurningDrawingTest : public ::testing::TestWithParam<Case> {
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

TEST_P(NewTurningDrawingTest, TheFirstViewSpansTheStockAcrossTheTurningAxis) {
  const Case& c = GetParam();
  window->Form_Load({});
  gMachineType = 9;  // the table "310 x 350"
  gMachineIsLathe = c.machineIsLathe;
  gSettings.coordinates.uAxisMountPosition = c.mountCode;
  services.diameter = QString::number(c.diameter);
  services.length = QString::number(c.length);

  QAction* entry = window->ActionOfTool(3001);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text().toStdString(), "CAD/CAM &Radeza - Neue Zeichnung...");
  entry->trigger();

  ASSERT_EQ(gLatheMode, -1);
  EXPECT_EQ(gLatheFlags, c.latheFlags);
  const int32_t stock = c.diameter * 50, length = c.length * 100;
  ASSERT_EQ(gStockOuterRadius, stock);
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
    ::testing::Values(Case{"Lathe20x100", -1, 5, 20, 100, 0}, Case{"Lathe60x40", -1, 1, 60, 40, 0},
                      Case{"AlongXLeft20x100", 0, 0, 20, 100, 0}, Case{"AlongXRight60x40", 0, 2, 60, 40, 2},
                      Case{"AlongYFront20x100", 0, 1, 20, 100, 1}, Case{"AlongYBack60x40", 0, 5, 60, 40, 5}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
