// The set-up windows of the drawing commands as a user meets them: the tool
// chosen from the icon bar, the window's preselection read before any
// click, one group of fields changed, OK (or Abbrechen), the clicks in the
// drawing that the command asks for next, and the elements in the store
// checked against figures worked out by hand.
#include <gtest/gtest.h>

#include <QApplication>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cam/geometry/state.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/controls/whole_number_edit.h"
#include "startup/state.h"
#include "user_windows_fixture.h"

namespace {

using namespace user_windows;

struct CadDialogRoad {
  const char* name;
  // The window the tool opens; nullptr for a tool that asks only for clicks.
  const char* window;
  // The drawing, the values the preselection is read from and the command
  // chosen before.
  std::function<void(UserMainWindow&)> before;
  // The tool or menu entry that opens the window.
  std::function<void(UserMainWindow&)> open;
  // Reads the preselection, changes one group of fields, presses a button.
  std::function<void(QWidget*)> answer;
  // What the user does after the window has closed (picks, clicks, tools).
  std::function<void(UserMainWindow&)> after;
  std::function<void(UserMainWindow&)> effect;
};

void PrintTo(const CadDialogRoad& r, std::ostream* os) { *os << r.name; }

double CadRowNumber(QWidget* d, const char* name) {
  if (auto* f = d->findChild<NumericEdit*>(name)) return f->Value();
  ADD_FAILURE() << "no field " << name;
  return -1e9;
}

void CadRowType(QWidget* d, const char* name, const QString& text) {
  auto* f = d->findChild<NumericEdit*>(name);
  ASSERT_NE(f, nullptr) << name;
  f->setFocus();
  f->setText(text);
}

bool CadRowChecked(QWidget* d, const char* name) {
  auto* b = d->findChild<QAbstractButton*>(name);
  if (b == nullptr) ADD_FAILURE() << "no box " << name;
  return b != nullptr && b->isChecked();
}

// A list entry chosen as the user does: selected and activated.
void CadRowChoose(QWidget* d, const char* name, int index) {
  auto* list = d->findChild<QComboBox*>(name);
  ASSERT_NE(list, nullptr) << name;
  list->setCurrentIndex(index);
  emit list->activated(index);
}

ElementRecord CadRowElement(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.color = gLayerColors[layer];
  r.visible = -1;
  r.lineWidth = 1;
  r.linePattern = -1;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  return r;
}

// The drawing's elements not deleted (record 0 is the store's own).
std::vector<ElementRecord> CadRowLiveElements() {
  std::vector<ElementRecord> out;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full == 0 && gElementStore[slot].deleted == kElementPresent) out.push_back(gElementStore[slot]);
  }
  return out;
}

// A line's ends, in either order.
::testing::AssertionResult CadRowLineBetween(const ElementRecord& e, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  auto at = [](int32_t x, int32_t y, int32_t px, int32_t py) { return x == px && y == py; };
  if ((at(e.x1, e.y1, ax, ay) && at(e.x2, e.y2, bx, by)) || (at(e.x1, e.y1, bx, by) && at(e.x2, e.y2, ax, ay)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "line (" << e.x1 << ", " << e.y1 << ") - (" << e.x2 << ", " << e.y2
                                       << "), expected (" << ax << ", " << ay << ") - (" << bx << ", " << by << ")";
}

// How many live lines run from (ax, ay) to (bx, by).
int CadRowCountLines(const std::vector<ElementRecord>& live, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  int n = 0;
  for (const ElementRecord& e : live)
    if (e.type == kElLine && CadRowLineBetween(e, ax, ay, bx, by)) ++n;
  return n;
}

const CadDialogRoad kCadDialogRoads[] = {
    // Kreisförmig Anordnen: a new drawing's full circle and 12 copies. Half a
    // circle in 2 copies, then a window round the line from (60, 40) to
    // (80, 40) mm and the centre clicked at (50, 40): copies turned by 90 and
    // by 180 degrees counter-clockwise, the line itself kept.
    {"CircularArrayFromTheEditBar", "frmKreisPara",
     [](UserMainWindow&) { ASSERT_TRUE(AppendElement(CadRowElement(kElLine, 1, 6000, 4000, 8000, 4000))); },
     [](UserMainWindow& t) { t.Choose(1046, 903); },
     [](QWidget* d) {
       EXPECT_DOUBLE_EQ(CadRowNumber(d, "sidbEdit1"), 360.0);
       auto* count = d->findChild<WholeNumberEdit*>("silgEdit1");
       ASSERT_NE(count, nullptr);
       EXPECT_EQ(count->Value32(), 12);
       EXPECT_EQ(d->findChild<QLabel*>("Label1_1")->text(), "Anzahl (1 - 36000) :");
       EXPECT_TRUE(count->isEnabled());
       // A count below the range is brought into it as the field is left.
       QApplication::setActiveWindow(d);
       count->setFocus();
       count->setText("0");
       d->findChild<QWidget*>("sidbEdit1")->setFocus();
       EXPECT_EQ(count->text().toStdString(), "1");
       CadRowType(d, "sidbEdit1", "180");
       count->setFocus();
       count->setText("2");
       Press(d, "Command1_0");
     },
     [](UserMainWindow& t) {
       EXPECT_EQ(gRotateAngle, 18000);
       EXPECT_EQ(gRotateCopyCount, 2);
       t.ClickDrawingAt(5000, 3000);
       t.ClickDrawingAt(9000, 5000);
       t.ClickDrawingAt(5000, 4000);
     },
     [](UserMainWindow&) {
       const std::vector<ElementRecord> live = CadRowLiveElements();
       EXPECT_EQ(live.size(), 3u);
       EXPECT_EQ(CadRowCountLines(live, 6000, 4000, 8000, 4000), 1) << "the line stays";
       EXPECT_EQ(CadRowCountLines(live, 5000, 5000, 5000, 7000), 1) << "turned by 90 degrees";
       EXPECT_EQ(CadRowCountLines(live, 4000, 4000, 2000, 4000), 1) << "turned by 180 degrees";
     }},
    // Eigenschaften Ändern: a new drawing clears the four property boxes and
    // keeps the conversion last chosen ("In Polygon"). "Layer" checked brings
    // "Farbe" with it; "In Gerade" clears "In Polygon". A window round a
    // square polygon on layer 1 gives four single lines on layer 3 in layer
    // 3's colour, their width untouched.
    {"PropertiesFromTheEditBar", "frmCadProps",
     [](UserMainWindow&) {
       gCadPropsOptions.ConvertMode = 1;
       gCurrentLayer = 3;
       gLayerColors[3] = 0x00A0FF;
       const int32_t c[5][2] = {{2000, 2000}, {4000, 2000}, {4000, 4000}, {2000, 4000}, {2000, 2000}};
       for (int i = 0; i < 4; ++i) {
         ElementRecord r = CadRowElement(kElPolygon, 1, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1]);
         r.runSeq = i + 1;
         r.lineWidth = 3;
         ASSERT_TRUE(AppendElement(r));
       }
     },
     [](UserMainWindow& t) { t.Choose(1047, 903); },
     [](QWidget* d) {
       for (const char* box : {"Check1_0", "Check1_1", "Check1_2", "Check1_3", "Check2_1", "Check3_0", "Check3_1"})
         EXPECT_FALSE(CadRowChecked(d, box)) << box;
       EXPECT_TRUE(CadRowChecked(d, "Check2_0")) << "In Polygon";
       Press(d, "Check1_0");
       EXPECT_TRUE(CadRowChecked(d, "Check1_1")) << "Layer brings Farbe";
       Press(d, "Check2_1");
       EXPECT_FALSE(CadRowChecked(d, "Check2_0")) << "one conversion at a time";
       Press(d, "Command1_0");
     },
     [](UserMainWindow& t) {
       t.ClickDrawingAt(1000, 1000);
       t.ClickDrawingAt(5000, 5000);
     },
     [](UserMainWindow&) {
       const std::vector<ElementRecord> live = CadRowLiveElements();
       ASSERT_EQ(live.size(), 4u);
       for (const ElementRecord& e : live) {
         EXPECT_EQ(e.type, kElLine);
         EXPECT_EQ(e.runSeq, 0);
         EXPECT_EQ(e.layer, 3);
         EXPECT_EQ(e.color, 0x00A0FF);
         EXPECT_EQ(e.lineWidth, 3) << "Liniendicke was not chosen";
         EXPECT_EQ(e.linePattern, -1);
       }
       EXPECT_EQ(CadRowCountLines(live, 2000, 2000, 4000, 2000), 1);
       EXPECT_EQ(CadRowCountLines(live, 4000, 2000, 4000, 4000), 1);
       EXPECT_EQ(CadRowCountLines(live, 4000, 4000, 2000, 4000), 1);
       EXPECT_EQ(CadRowCountLines(live, 2000, 4000, 2000, 2000), 1);
     }},
    // Gewinde: the thread accepted before (M6, Innengewinde, Links) is
    // shown again; M8 chosen. The figure at the click: nominal 800, core
    // 800 - 125 x 1.0825 = 664.7, rounded 665, made even 664, pitch 125,
    // flags 2, size 10, and the fine current line drawn medium.
    {"ThreadFromTheIconBar", "frmGewindePara",
     [](UserMainWindow&) {
       gThreadParams = ThreadParams{0, 2, 9, 600, 492, 100};
       gCurrentLayer = 2;
       gCurrentLineWidth = 1;
     },
     [](UserMainWindow& t) { t.Choose(1134, 908); },
     [](QWidget* d) {
       EXPECT_EQ(d->findChild<QComboBox*>("cboGewTyp")->currentIndex(), 0) << "Innengewinde";
       EXPECT_EQ(d->findChild<QComboBox*>("cboGewDrehDir")->currentIndex(), 1) << "Links";
       auto* sizes = d->findChild<QComboBox*>("cboMGewinde");
       EXPECT_EQ(sizes->currentText(), "M6");
       EXPECT_DOUBLE_EQ(CadRowNumber(d, "sidbEdit1_0"), 6.0);
       EXPECT_DOUBLE_EQ(CadRowNumber(d, "sidbEdit1_1"), 1.0);
       EXPECT_DOUBLE_EQ(CadRowNumber(d, "sidbEdit1_2"), 4.92);
       EXPECT_FALSE(d->findChild<QAbstractButton*>("Command2")->isEnabled());
       CadRowChoose(d, "cboMGewinde", 10);
       EXPECT_EQ(sizes->currentText(), "M8");
       EXPECT_DOUBLE_EQ(CadRowNumber(d, "sidbEdit1_2"), 6.64);
       Press(d, "Command1_0");
     },
     [](UserMainWindow& t) { t.ClickDrawingAt(5000, 4000); },
     [](UserMainWindow&) {
       const std::vector<ElementRecord> live = CadRowLiveElements();
       ASSERT_EQ(live.size(), 1u);
       const ElementRecord& e = live[0];
       EXPECT_EQ(e.type, 47);
       EXPECT_EQ(e.layer, 2);
       EXPECT_EQ(e.color, gLayerColors[2]);
       EXPECT_EQ(e.x1, 5000);
       EXPECT_EQ(e.y1, 4000);
       EXPECT_EQ(e.x2, 800);
       EXPECT_EQ(e.y2, 664);
       EXPECT_EQ(e.size, 125);
       EXPECT_EQ(e.value104, 2);
       EXPECT_EQ(e.value108, 10);
       EXPECT_EQ(e.lineWidth, 2);
     }},
    // Zoom Maßstab applies the milling scale: Fräs-Maßstab 1 : 1 of a new
    // drawing, Natur 2 taken; the tool then doubles the drawing about the
    // origin and the scale is 1 : 1 again.
    {"ZoomScaleAfterTheMillingScale", "frmFraesPara",
     [](UserMainWindow&) { ASSERT_TRUE(AppendElement(CadRowElement(kElLine, 1, 1000, 1500, 3000, 2500))); },
     [](UserMainWindow& t) { t.Choose(3700); },
     [](QWidget* d) {
       EXPECT_DOUBLE_EQ(CadRowNumber(d, "sidbEdit1_0"), 1.0);
       EXPECT_DOUBLE_EQ(CadRowNumber(d, "sidbEdit1_1"), 1.0);
       CadRowType(d, "sidbEdit1_1", "2");
       Press(d, "Command1_0");
     },
     [](UserMainWindow& t) {
       EXPECT_FLOAT_EQ(gDrawingScale, 2.0f);
       t.Choose(1049, 903);
     },
     [](UserMainWindow&) {
       const std::vector<ElementRecord> live = CadRowLiveElements();
       ASSERT_EQ(live.size(), 1u);
       EXPECT_TRUE(CadRowLineBetween(live[0], 2000, 3000, 6000, 5000));
       EXPECT_FLOAT_EQ(gDrawingScale, 1.0f);
       EXPECT_FLOAT_EQ(gMillScaleReal, 1.0f);
       EXPECT_FLOAT_EQ(gMillScaleDrawing, 1.0f);
     }},
    // Skalieren opens no window: its clicks give the factor. A window round
    // the line from (60, 40) to (80, 50) mm, the base point at its start and
    // the size click at (100, 50): the larger ratio, 40 / 20 against 10 / 10,
    // doubles the line about its start.
    {"ScaleByClicksFromTheEditBar", nullptr,
     [](UserMainWindow&) { ASSERT_TRUE(AppendElement(CadRowElement(kElLine, 1, 6000, 4000, 8000, 5000))); },
     [](UserMainWindow& t) { t.Choose(1132, 903); }, [](QWidget*) {},
     [](UserMainWindow& t) {
       t.ClickDrawingAt(5000, 3000);
       t.ClickDrawingAt(9000, 6000);
       t.ClickDrawingAt(6000, 4000);
       t.ClickDrawingAt(10000, 5000);
     },
     [](UserMainWindow&) {
       const std::vector<ElementRecord> live = CadRowLiveElements();
       ASSERT_EQ(live.size(), 1u);
       EXPECT_TRUE(CadRowLineBetween(live[0], 6000, 4000, 10000, 6000));
     }},
    // Abbrechen of the circular array chosen while Gerade was drawing: the
    // values stand as before, Gerade is back, and the next two clicks draw
    // a line instead of choosing a set to copy.
    {"CancelledCircularArrayGivesTheLineBack", "frmKreisPara",
     [](UserMainWindow& t) {
       gRotateAngle = 9000;
       gRotateCopyCount = 4;
       ASSERT_TRUE(AppendElement(CadRowElement(kElLine, 1, 6000, 4000, 8000, 4000)));
       t.Choose(1012, 904);
     },
     [](UserMainWindow& t) { t.Choose(1046, 903); },
     [](QWidget* d) {
       EXPECT_DOUBLE_EQ(CadRowNumber(d, "sidbEdit1"), 90.0);
       EXPECT_EQ(d->findChild<WholeNumberEdit*>("silgEdit1")->Value32(), 4);
       EXPECT_EQ(d->findChild<QLabel*>("Label1_1")->text(), "Anzahl (1 - 9000) :");
       CadRowType(d, "sidbEdit1", "45");
       Press(d, "Command1_1");
     },
     [](UserMainWindow& t) {
       EXPECT_EQ(gCadFunction, 1012);
       t.ClickDrawingAt(3000, 6000);
       t.ClickDrawingAt(9000, 2000);
     },
     [](UserMainWindow&) {
       EXPECT_EQ(gRotateAngle, 9000);
       EXPECT_EQ(gRotateCopyCount, 4);
       const std::vector<ElementRecord> live = CadRowLiveElements();
       EXPECT_EQ(live.size(), 2u);
       EXPECT_EQ(CadRowCountLines(live, 6000, 4000, 8000, 4000), 1);
       EXPECT_EQ(CadRowCountLines(live, 3000, 6000, 9000, 2000), 1) << "drawn by Gerade";
     }},
};

// What the geometry operations ask of the drawing area, answered from the
// drawing's state as the program's own hooks answer it (the painting is left
// to the redraw that follows each operation).
class CadRowGeometryView final : public GeometryViewHooks {
 public:
  int32_t SelectedElement() override { return gSelectedElement; }
  void SetSelectedElement(int32_t index) override { gSelectedElement = index; }
  int16_t LineDashPattern(int16_t lineType) override {
    if (lineType < 1 || lineType >= static_cast<int16_t>(gLineDashPatterns.size())) return -1;
    return gLineDashPatterns[static_cast<size_t>(lineType)];
  }
  int32_t ActiveCadFunction() override { return gCadFunction; }
  float DrawingScale() override { return gDrawingScale; }
  void SetDrawingScale(float scale) override { gDrawingScale = scale; }
  bool ViewIsZoomed() override { return gViewScale != gFullViewScale; }
  void RelayoutDrawFrame() override { ::RelayoutDrawFrame(); }
  void WorkAreaSize(float& width, float& height) override {
    width = gWorkAreaWidth;
    height = gWorkAreaHeight;
  }
};

class CadDialogsAsTheUserOpensThem : public UserWindowsTestOf<::testing::TestWithParam<CadDialogRoad>> {
 protected:
  CadRowGeometryView geometry;
  ScopedPort<GeometryViewHooks> geometryPort{GeometryViewPort(), &geometry};
  void TearDown() override {
    UserWindowsTestOf::TearDown();
    // The options outlive a drawing; the next test starts from none.
    ResetGeometryState();
    gThreadParams = ThreadParams{};
  }
};

TEST_P(CadDialogsAsTheUserOpensThem, PresetChangedOkEffect) {
  const CadDialogRoad& road = GetParam();
  road.before(*this);
  bool answered = false;
  if (road.window != nullptr)
    Answer(road.window, [&](QWidget* d) {
      answered = true;
      road.answer(d);
    });
  else
    // A tool that should ask only for clicks: a window that opens fails the
    // row instead of hanging it.
    Then([](QWidget* d) {
      if (auto* dialog = qobject_cast<QDialog*>(d)) {
        ADD_FAILURE() << "the tool opened " << dialog->objectName().toStdString();
        dialog->reject();
      }
    });
  road.open(*this);
  QApplication::processEvents();
  if (road.window != nullptr) {
    ASSERT_TRUE(answered) << road.window << " did not open";
  }
  QApplication::processEvents();
  EXPECT_EQ(TopDialog(), nullptr) << "a dialog stays open";
  road.after(*this);
  EXPECT_EQ(TopDialog(), nullptr) << "the clicks opened a dialog";
  road.effect(*this);
  EXPECT_TRUE(services.unhandled.empty()) << services.unhandled.front();
  EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, CadDialogsAsTheUserOpensThem, ::testing::ValuesIn(kCadDialogRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
