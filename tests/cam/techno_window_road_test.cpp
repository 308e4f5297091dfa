// The turning technology windows as a user reaches them: a new turning
// drawing from the file menu (the stock window answered), a contour or a
// thread on it, the icon bar's "Technologie" under "CAM", the part picked
// and the marker's end clicked in the drawing area (or a marker picked for
// correction); what the window shows first, one group of fields changed, OK
// or "Abbrechen", and the technology stored on the marker as the drawing
// keeps it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_zudida.h"
#include "cam/techno/turning_stock.h"
#include "cam/ui/frm_dreh_rad.h"
#include "cam/ui/frm_techno_rel7_def.h"
#include "cam/ui/frm_techno_zudida.h"
#include "cam/ui/frm_techno_zudida_gewinde.h"
#include "core/lathe_flags.h"
#include "core/mode_state.h"
#include "core/records/add_techno_record.h"
#include "core/records/element_record.h"
#include "core/records/techno_record.h"
#include "core/services/status_bar.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/element_dialogs.h"
#include "drawing/state.h"
#include "drawing/user_windows_fixture.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "support/menu_road.h"
#include "support/test_ports.h"
#include "techno_fixture.h"

namespace {

using namespace user_windows;

// The technology command's windows in turning mode as the program's
// element dialogs show them: made once over the main window; the turning
// dialog loaded anew at every opening, the thread-turning dialog's load run
// again too; each filled before it shows.
class TurningTechnoRoadDialogs final : public ElementDialogs {
 public:
  explicit TurningTechnoRoadDialogs(QWidget* owner) {
    LoadTechnoDialogs();
    turning = std::make_unique<FrmTechnoZudida>(owner);
    thread = std::make_unique<FrmTechnoZudidaGewinde>(owner);
  }
  bool EditTechno() override {
    SetStatusPrompt(LoadResText(texts::kEnterData));
    forms.push_back(ChooseTechnoDialog());
    if (forms.back() == "frmTechnoZudidaGewinde") {
      TechnoGewindeFormLoad(frmTechnoZudidaGewinde);
      PrepareThreadTechnoDialog();
      return thread->Run();
    }
    if (forms.back() != "frmTechnoZudida") return false;
    LoadTechnoZudidaAnew();
    PrepareTechnoDialog();
    return turning->Run();
  }
  QWidget* Window(const std::string& form) const {
    if (form == "frmTechnoZudida") return turning.get();
    return form == "frmTechnoZudidaGewinde" ? thread.get() : nullptr;
  }
  std::vector<std::string> forms;
  std::unique_ptr<FrmTechnoZudida> turning;
  std::unique_ptr<FrmTechnoZudidaGewinde> thread;
};

// The contour picked (at its first end, where a line is found): a line
// along the stock at 15 mm from the turning axis, from 60 to 10 mm left of
// the workpiece zero, on layer 2.
constexpr int32_t kContourY = 1500;
constexpr int32_t kContourX1 = -6000, kContourX2 = -1000;
constexpr int16_t kContourLayer = 2;

// A new marker's end is clicked here.
constexpr int32_t kMarkerEndX = -2000, kMarkerEndY = -1000;

// An M12 thread on layer 2 whose first point lies 10 mm from the axis; the
// technology command finds it at that point and snaps half its nominal
// diameter along the axis.
constexpr int32_t kThreadX = -4000, kThreadY = 1000, kThreadNominal = 1200;

// A parting rectangle 3 mm wide and 8 mm deep, its corner on the stock's
// surface 80 mm left of the zero.
constexpr int32_t kPartingX = -8000, kPartingY = 2000;

struct DrawingPoint {
  int32_t x, y;
};

struct TechnoWindowRoad {
  const char* name;
  const char* window;
  // After the turning drawing with its contour stands, before the tool:
  // what the preselection is read from.
  std::function<void(UserMainWindow&)> before;
  // Where the tool picks; a new technology's marker end is clicked next.
  DrawingPoint pick;
  bool clickMarkerEnd;
  // Reads the preselection, changes one group of fields, presses a button.
  std::function<void(TurningTechnoRoadDialogs&)> answer;
  bool confirmed;
  // Where the stored marker starts.
  DrawingPoint markerStart;
  std::function<void(UserMainWindow&)> effect;
};

void PrintTo(const TechnoWindowRoad& r, std::ostream* os) { *os << r.name; }

// The drawing's technology markers not deleted.
std::vector<ElementRecord> TechnoRoadMarkers() {
  std::vector<ElementRecord> out;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full == 0 && gElementStore[slot].deleted == kElementPresent && gElementStore[slot].type == kElTechnology)
      out.push_back(gElementStore[slot]);
  }
  return out;
}

std::string TechnoRoadLabel(FrmTechnoZudida& w, int i) {
  return w.Label1[static_cast<size_t>(i)]->text().toStdString();
}

// The turning dialog's caption and rows for an outer contour on a lathe,
// the drive "Drehstromspindel" fixed.
void ExpectOuterContourRows(FrmTechnoZudida& w) {
  EXPECT_EQ(w.windowTitle().toStdString(), "Technologie Radeza");
  EXPECT_EQ(w.Combo1[0]->currentText().toStdString(), "Drehkontur Aussen");
  EXPECT_EQ(TechnoRoadLabel(w, 9), "Werkzeugbreite :");
  EXPECT_EQ(TechnoRoadLabel(w, 10), "Teilzustellung :");
  EXPECT_EQ(TechnoRoadLabel(w, 11), "Schlichthöhe :");
  auto* direction = qobject_cast<QLabel*>(w.Control("Label2(3)"));
  ASSERT_NE(direction, nullptr);
  EXPECT_EQ(direction->text().toStdString(), "Drehrichtung :");
  ASSERT_EQ(w.Combo2->count(), 2);
  EXPECT_EQ(w.Combo2->itemText(0).toStdString(), "Gegenuhrzeigersinn");
  EXPECT_EQ(w.Combo2->itemText(1).toStdString(), "Uhrzeigersinn");
  EXPECT_EQ(w.ComboBAE->currentText().toStdString(), "Drehstromspindel");
  EXPECT_FALSE(w.ComboBAE->isEnabled());
}

// A new technology shows them with relay 6 (the spindle) on before and
// after, the others off.
void ExpectNewOuterContourRows(FrmTechnoZudida& w) {
  ExpectOuterContourRows(w);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w.chkRelVor[static_cast<size_t>(i)]->isChecked(), i == 5) << "relay before " << i + 1;
    EXPECT_EQ(w.chkRelNach[static_cast<size_t>(i)]->isChecked(), i == 5) << "relay after " << i + 1;
  }
}

constexpr DrawingPoint kContourEnd{kContourX1, kContourY};

const TechnoWindowRoad kTechnoRoads[] = {
    // The first technology of a turning drawing with the factory defaults:
    // number 1 on the contour's layer, its depth the stock's radius (20 mm
    // of the 40 mm typed in the stock window), safety distance 5 mm, feed
    // 5, the direction bit cleared. Feed and depths typed, OK.
    {"FirstTechnologyFeedAndDepths", "frmTechnoZudida", [](UserMainWindow&) {}, kContourEnd, true,
     [](TurningTechnoRoadDialogs& d) {
       FrmTechnoZudida& w = *d.turning;
       ExpectNewOuterContourRows(w);
       EXPECT_DOUBLE_EQ(w.silgEdit1[0]->Value(), 1);
       EXPECT_DOUBLE_EQ(w.silgEdit1[1]->Value(), kContourLayer);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[2]->Value(), 20.0);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[3]->Value(), 0.0);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[0]->Value(), 5.0);
       EXPECT_TRUE(w.sidbEdit1[0]->isEnabled()) << "technology 1 has the safety distance";
       EXPECT_DOUBLE_EQ(w.sidbNewVG->Value(), 5.0);
       EXPECT_EQ(w.Combo2->currentIndex(), 0);
       TypeAndLeave(w.sidbNewVG, "7,5", w.silgEdit1[0]);
       TypeAndLeave(w.sidbEdit1[2], "2.5", w.silgEdit1[0]);
       TypeAndLeave(w.sidbEdit1[3], "0,2", w.silgEdit1[0]);
       w.Command2[0]->click();
     },
     true, kContourEnd,
     [](UserMainWindow&) {
       ASSERT_EQ(gTechnoCount, 2);
       const TechnoRecord& t = gTechnoTable[1];
       EXPECT_EQ(t.number, 1);
       EXPECT_EQ(t.sortKey, 1);
       EXPECT_EQ(t.layer, kContourLayer);
       EXPECT_EQ(t.machiningKind, 64);
       EXPECT_EQ(t.machiningUnit, 5);
       EXPECT_FLOAT_EQ(t.feed, 7.5f);
       EXPECT_EQ(t.feedWhole, 7);
       EXPECT_EQ(t.totalDepth, 250);
       EXPECT_EQ(t.partialInfeed, 20);
       EXPECT_EQ(t.safetyDistance, 500);
       EXPECT_EQ(t.millingFlags & 1, 0);
       EXPECT_EQ(t.relaysBefore, 223);
       EXPECT_EQ(t.relaysAfter, 223);
     }},
    // Parameter > CAM > Technologie-Vorgaben > Standard: feed 12.5 and the
    // depths 3 and 1 mm saved there; technology 1 of the drawing has 8 mm
    // safety distance. The new technology is number 2 with the saved values
    // and technology 1's safety distance, shown but not editable; the
    // direction keeps the defaults' bit. The tool width typed, OK.
    {"DefaultsOfTheParameterMenuToolWidth", "frmTechnoZudida",
     [](UserMainWindow& t) {
       t.services.entries["frmTechnoRel7Def"] = [&t] { ShowTechnoDefaultsDialog(t.window.get()); };
       WhenModal defaults([](QWidget* d) {
         auto* w = dynamic_cast<FrmTechnoRel7Def*>(d);
         ASSERT_NE(w, nullptr) << "the defaults dialog did not open";
         TypeAndLeave(w->sidbNewVG, "12,5", w->silgEdit1[0]);
         TypeAndLeave(w->sidbRHTiefe, "3", w->silgEdit1[0]);
         TypeAndLeave(w->sidbRHTeilZust, "1", w->silgEdit1[0]);
         w->Command2[0]->setFocus();
         QApplication::processEvents();
         w->Command2[0]->click();
       });
       t.Choose(3900);
       ASSERT_TRUE(defaults.Ran());
       TechnoRecord first;
       first.number = 1;
       first.sortKey = 1;
       first.layer = 1;
       first.safetyDistance = 800;
       gTechnoTable[1] = first;
       gTechnoCount = 2;
     },
     kContourEnd, true,
     [](TurningTechnoRoadDialogs& d) {
       FrmTechnoZudida& w = *d.turning;
       ExpectNewOuterContourRows(w);
       EXPECT_DOUBLE_EQ(w.silgEdit1[0]->Value(), 2);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[2]->Value(), 3.0);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[3]->Value(), 1.0);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[0]->Value(), 8.0);
       EXPECT_FALSE(w.sidbEdit1[0]->isEnabled()) << "only technology 1 sets the safety distance";
       EXPECT_DOUBLE_EQ(w.sidbNewVG->Value(), 12.5);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[1]->Value(), 0.0);
       EXPECT_EQ(w.Combo2->currentIndex(), 1);
       TypeAndLeave(w.sidbEdit1[1], "3,25", w.silgEdit1[0]);
       w.Command2[0]->click();
     },
     true, kContourEnd,
     [](UserMainWindow&) {
       ASSERT_EQ(gTechnoCount, 3);
       const TechnoRecord& t = gTechnoTable[2];
       EXPECT_EQ(t.number, 2);
       EXPECT_EQ(t.sortKey, 2);
       EXPECT_EQ(t.layer, kContourLayer);
       EXPECT_EQ(t.toolDiameter, 325);
       EXPECT_FLOAT_EQ(t.feed, 12.5f);
       EXPECT_EQ(t.totalDepth, 300);
       EXPECT_EQ(t.partialInfeed, 100);
       EXPECT_EQ(t.safetyDistance, 800);
       EXPECT_EQ(t.millingFlags & 1, 1);
     }},
    // "Abbrechen" after a changed feed: no technology, no marker.
    {"CancelledStoresNothing", "frmTechnoZudida", [](UserMainWindow&) {}, kContourEnd, true,
     [](TurningTechnoRoadDialogs& d) {
       FrmTechnoZudida& w = *d.turning;
       EXPECT_DOUBLE_EQ(w.sidbNewVG->Value(), 5.0);
       TypeAndLeave(w.sidbNewVG, "9", w.silgEdit1[0]);
       w.Command2[1]->click();
     },
     false, kContourEnd,
     [](UserMainWindow&) {
       EXPECT_EQ(gTechnoCount, 1);
       EXPECT_TRUE(TechnoRoadMarkers().empty());
     }},
    // A stored technology picked at its marker's end: the window shows the
    // record as stored (relay 6 left off, as it was saved); the depths
    // typed, OK: the record goes into a new slot, the old marker and slot
    // are removed, the new marker keeps the old one's place.
    {"StoredTechnologyCorrectedDepths", "frmTechnoZudida",
     [](UserMainWindow&) {
       TechnoRecord stored = gTechnoDefaultMill;
       stored.number = 3;
       stored.sortKey = 3;
       stored.layer = kContourLayer;
       stored.machiningKind = 64;
       stored.millingFlags = 0;
       stored.feed = 6.0f;
       stored.feedWhole = 6;
       stored.totalDepth = 150;
       stored.partialInfeed = 50;
       stored.relaysBefore = stored.relaysAfter = 255;
       gTechnoTable[1] = stored;
       gTechnoCount = 2;
       ElementRecord marker;
       marker.type = kElTechnology;
       marker.layer = 10;
       marker.visible = -1;
       marker.lineWidth = 1;
       marker.linePattern = -1;
       marker.value104 = 600;
       marker.x1 = kContourX1, marker.y1 = kContourY, marker.x2 = kMarkerEndX, marker.y2 = kMarkerEndY;
       marker.refIndex = 1;
       ASSERT_TRUE(AppendElement(marker));
     },
     {kMarkerEndX, kMarkerEndY}, false,
     [](TurningTechnoRoadDialogs& d) {
       FrmTechnoZudida& w = *d.turning;
       ExpectOuterContourRows(w);
       EXPECT_DOUBLE_EQ(w.silgEdit1[0]->Value(), 3);
       EXPECT_DOUBLE_EQ(w.silgEdit1[1]->Value(), kContourLayer);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[2]->Value(), 1.5);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[3]->Value(), 0.5);
       EXPECT_DOUBLE_EQ(w.sidbNewVG->Value(), 6.0);
       EXPECT_EQ(w.Combo2->currentIndex(), 0);
       for (int i = 0; i < 8; ++i) {
         EXPECT_FALSE(w.chkRelVor[static_cast<size_t>(i)]->isChecked()) << "relay before " << i + 1;
         EXPECT_FALSE(w.chkRelNach[static_cast<size_t>(i)]->isChecked()) << "relay after " << i + 1;
       }
       TypeAndLeave(w.sidbEdit1[2], "1,75", w.silgEdit1[0]);
       TypeAndLeave(w.sidbEdit1[3], "0.25", w.silgEdit1[0]);
       w.Command2[0]->click();
     },
     true, kContourEnd,
     [](UserMainWindow&) {
       ASSERT_EQ(gTechnoCount, 3);
       EXPECT_EQ(gTechnoTable[1].slotState, kSlotRemoved);
       EXPECT_EQ(gTechnoTable[1].totalDepth, 150) << "the old record is left as it was";
       const TechnoRecord& t = gTechnoTable[2];
       EXPECT_EQ(t.slotState, kSlotInUse);
       EXPECT_EQ(t.number, 3);
       EXPECT_EQ(t.totalDepth, 175);
       EXPECT_EQ(t.partialInfeed, 25);
       EXPECT_FLOAT_EQ(t.feed, 6.0f);
       EXPECT_EQ(t.relaysBefore, 255);
       EXPECT_EQ(t.relaysAfter, 255);
     }},
    // A parting rectangle picked at its corner: the turning window on the
    // kind "Abstechen/Einstechen" with its rows; the depths typed, OK.
    {"PartingKindFromThePartingElement", "frmTechnoZudida",
     [](UserMainWindow&) {
       ElementRecord parting;
       parting.type = kElParting;
       parting.layer = kContourLayer;
       parting.visible = -1;
       parting.lineWidth = 1;
       parting.linePattern = -1;
       parting.x1 = kPartingX, parting.y1 = kPartingY, parting.x2 = 300, parting.y2 = 800;
       ASSERT_TRUE(AppendElement(parting));
     },
     {kPartingX, kPartingY}, true,
     [](TurningTechnoRoadDialogs& d) {
       FrmTechnoZudida& w = *d.turning;
       EXPECT_EQ(w.Combo1[0]->currentText().toStdString(), "Abstechen/Einstechen");
       EXPECT_EQ(TechnoRoadLabel(w, 9), "Werkzeugbreite :");
       EXPECT_EQ(TechnoRoadLabel(w, 10), "Teilzustellung :");
       EXPECT_EQ(TechnoRoadLabel(w, 11), "Rückstellmass :");
       EXPECT_DOUBLE_EQ(w.silgEdit1[0]->Value(), 1);
       EXPECT_DOUBLE_EQ(w.sidbEdit1[2]->Value(), 20.0);
       TypeAndLeave(w.sidbEdit1[2], "0,5", w.silgEdit1[0]);
       TypeAndLeave(w.sidbEdit1[3], "0.3", w.silgEdit1[0]);
       w.Command2[0]->click();
     },
     true, {kPartingX, kPartingY},
     [](UserMainWindow&) {
       ASSERT_EQ(gTechnoCount, 2);
       const TechnoRecord& t = gTechnoTable[1];
       EXPECT_EQ(t.machiningKind, 128);
       EXPECT_EQ(t.totalDepth, 50);
       EXPECT_EQ(t.partialInfeed, 30);
     }},
    // A thread picked: the thread-turning window, "Durchm. Gewindezahn"
    // without a tool changer, the factory defaults with the first number's
    // depth, one part to divide. The division count typed, OK: the record
    // keeps the thread mark and the count less one.
    {"ThreadTurningDivisionCount", "frmTechnoZudidaGewinde",
     [](UserMainWindow&) {
       ElementRecord thread;
       thread.type = kElThread;
       thread.layer = kContourLayer;
       thread.visible = -1;
       thread.lineWidth = 2;
       thread.x1 = kThreadX, thread.y1 = kThreadY, thread.x2 = kThreadNominal, thread.y2 = 1015;
       thread.size = 175;
       ASSERT_TRUE(AppendElement(thread));
     },
     {kThreadX, kThreadY}, true,
     [](TurningTechnoRoadDialogs& d) {
       FrmTechnoZudidaGewinde& w = *d.thread;
       EXPECT_EQ(w.windowTitle().toStdString(), "Technologie Gewinde");
       auto* tool = qobject_cast<QLabel*>(w.Control("Label1(9)"));
       ASSERT_NE(tool, nullptr);
       EXPECT_EQ(tool->text().toStdString(), "Durchm. Gewindezahn :");
       EXPECT_EQ(w.ComboBAE->currentText().toStdString(), "Drehstromspindel");
       EXPECT_FALSE(w.ComboBAE->isEnabled());
       EXPECT_DOUBLE_EQ(w.silgEdit1[0]->Value(), 1);
       EXPECT_DOUBLE_EQ(w.silgEdit1[1]->Value(), kContourLayer);
       EXPECT_DOUBLE_EQ(w.sidbGesZust->Value(), 20.0);
       EXPECT_DOUBLE_EQ(w.sidbSichAb->Value(), 5.0);
       EXPECT_DOUBLE_EQ(w.sidbNewVG->Value(), 5.0);
       EXPECT_DOUBLE_EQ(w.silgAnzahlTeile->Value(), 1);
       EXPECT_TRUE(w.chkRelVor[5]->isChecked());
       EXPECT_TRUE(w.chkRelNach[5]->isChecked());
       TypeAndLeave(w.silgAnzahlTeile, "4", w.silgEdit1[0]);
       w.Command2[0]->click();
     },
     true, {kThreadX + kThreadNominal / 2, kThreadY},
     [](UserMainWindow&) {
       ASSERT_EQ(gTechnoCount, 2);
       const TechnoRecord& t = gTechnoTable[1];
       EXPECT_EQ(t.isThread, 1);
       EXPECT_EQ(t.number, 1);
       EXPECT_EQ(t.layer, kContourLayer);
       EXPECT_EQ(t.uCountMinusOne, 3);
       EXPECT_EQ(t.totalDepth, 2000);
       EXPECT_FLOAT_EQ(t.feed, 5.0f);
     }},
};

class TechnoWindowAsTheUserOpensIt : public UserWindowsTestOf<::testing::TestWithParam<TechnoWindowRoad>> {
 protected:
  void SetUp() override {
    UserWindowsTestOf::SetUp();
    // The start-up's defaults (none saved: the factory values) and a lathe.
    LoadAllTechnoDefaults();
    gMachineIsLathe = -1;
    dialogs = std::make_unique<TurningTechnoRoadDialogs>(window.get());
    dialogsScope = std::make_unique<ScopedPort<ElementDialogs>>(ElementDialogsPort(), dialogs.get());
    // As the program's service: the stock window over the main window.
    services.turningStock = [this] {
      FrmDrehRad stock(TurningAxisExtent(gLatheFlags, gWorkAreaWidth, gWorkAreaHeight), window.get());
      const bool confirmed = stock.Run();
      window->RefreshDrawContainer();
      return confirmed;
    };
  }
  void TearDown() override {
    dialogsScope.reset();
    dialogs.reset();
    ResetTechnoDialogState();
    UserWindowsTestOf::TearDown();
    // The drawing's technologies and stock stay behind a closed window.
    gTechnoTable.assign(gTechnoTable.size(), TechnoRecord{});
    gTechnoCount = 1;
    ResetFilesState();
  }

  // A new turning drawing of a stock 40 mm across and 100 mm long.
  void NewTurningDrawing() {
    WhenModal stock([](QWidget* d) {
      auto* w = dynamic_cast<FrmDrehRad*>(d);
      ASSERT_NE(w, nullptr) << "the stock window did not open";
      TypeAndLeave(w->sidbEdit1[0], "40", w->sidbEdit1[1]);
      TypeAndLeave(w->sidbEdit1[1], "100", w->sidbEdit1[0]);
      w->comOK->click();
    });
    Choose(3001);
    ASSERT_TRUE(stock.Ran());
    ASSERT_NE(gLatheMode, 0) << "no turning drawing";
    ASSERT_EQ(gStockOuterRadius, 2000);
  }

  // The pointer moved to a drawing position, the hover search let run, the
  // left button clicked there.
  void ClickInDrawing(int32_t x, int32_t y) {
    int32_t px = 0, py = 0;
    MillimeterToPixel(x, y, px, py);
    ASSERT_TRUE(Frame()->rect().contains(px, py)) << x << "," << y << " is not in view";
    PickDrawingAt(x, y);
  }


  std::unique_ptr<TurningTechnoRoadDialogs> dialogs;
  std::unique_ptr<ScopedPort<ElementDialogs>> dialogsScope;
};

TEST_P(TechnoWindowAsTheUserOpensIt, PresetChangedButtonStored) {
  const TechnoWindowRoad& road = GetParam();
  NewTurningDrawing();
  ElementRecord contour;
  contour.type = kElLine;
  contour.layer = kContourLayer;
  contour.visible = -1;
  contour.lineWidth = 1;
  contour.linePattern = -1;
  contour.x1 = kContourX1, contour.y1 = kContourY, contour.x2 = kContourX2, contour.y2 = kContourY;
  ASSERT_TRUE(AppendElement(contour));
  road.before(*this);
  if (HasFatalFailure()) return;
  const int32_t elements = gElementCount;

  bool answered = false;
  QWidget* expected = dialogs->Window(road.window);
  WhenModal answer(
      [&](QWidget* d) {
        ASSERT_NE(d, nullptr) << road.window << " did not open";
        ASSERT_EQ(d, expected) << d->objectName().toStdString() << " opened";
        answered = true;
        road.answer(*dialogs);
      },
      road.window);
  Choose(1001, 900);
  ClickInDrawing(road.pick.x, road.pick.y);
  if (road.clickMarkerEnd) ClickInDrawing(kMarkerEndX, kMarkerEndY);
  ASSERT_TRUE(answered);
  EXPECT_EQ(dialogs->forms, std::vector<std::string>{road.window});
  EXPECT_FALSE(expected->isVisible());
  road.effect(*this);
  const std::vector<ElementRecord> markers = TechnoRoadMarkers();
  if (road.confirmed) {
    EXPECT_EQ(gElementCount, elements + 1);
    ASSERT_EQ(markers.size(), 1u);
    // On layer 10 from where the pick snapped to the clicked end (within a
    // pixel), naming the stored technology.
    EXPECT_EQ(markers[0].layer, 10);
    EXPECT_EQ(markers[0].x1, road.markerStart.x);
    EXPECT_EQ(markers[0].y1, road.markerStart.y);
    EXPECT_NEAR(markers[0].x2, kMarkerEndX, 60);
    EXPECT_NEAR(markers[0].y2, kMarkerEndY, 60);
    EXPECT_EQ(markers[0].refIndex, gTechnoCount - 1);
  } else {
    EXPECT_EQ(gElementCount, elements);
  }
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().prompt;
  EXPECT_TRUE(services.unhandled.empty()) << services.unhandled.front();
}

INSTANTIATE_TEST_SUITE_P(Roads, TechnoWindowAsTheUserOpensIt, ::testing::ValuesIn(kTechnoRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
