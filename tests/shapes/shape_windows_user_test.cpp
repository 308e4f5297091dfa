// The shape windows as a user drives them from the main window's bar: the
// hatching dialog over a rectangle (the hatch lines' layer and spacing), the
// gear dialog (the gear drawn) and its rack form (the rack drawn), each
// preselection read before any click.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QCursor>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <ostream>
#include <cmath>
#include <set>

#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "drawing/user_windows_fixture.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/controls/whole_number_edit.h"
#include "shapes/state.h"
#include "shapes/ui/frm_schraffur.h"
#include "shapes/ui/frm_zahn_para.h"
#include "support/control_overlaps.h"

namespace {

using namespace user_windows;

// The rectangle 20 .. 60 by 20 .. 50 mm on layer 1 as four lines.
void DrawRectangle() {
  const int32_t c[5][2] = {{2000, 2000}, {6000, 2000}, {6000, 5000}, {2000, 5000}, {2000, 2000}};
  for (int i = 0; i < 4; ++i) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = 1;
    r.color = 101;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.x1 = c[i][0], r.y1 = c[i][1], r.x2 = c[i + 1][0], r.y2 = c[i + 1][1];
    ASSERT_TRUE(AppendElement(r));
  }
}

std::vector<ElementRecord> ElementsFrom(int32_t first) {
  std::vector<ElementRecord> out;
  for (int32_t i = first; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full == 0) out.push_back(gElementStore[slot]);
  }
  return out;
}

struct ShapeRoad {
  const char* name;
  const char* window;
  std::function<void()> before;
  std::function<void(QWidget*)> answer;
  // After OK: what the user does in the drawing, then the effect.
  std::function<void(UserMainWindow&)> effect;
};

void PrintTo(const ShapeRoad& r, std::ostream* os) { *os << r.name; }

class ShapeWindowsAsTheUserOpensThem : public UserWindowsTestOf<::testing::TestWithParam<ShapeRoad>> {};

int32_t gFirstNew = 0;

const ShapeRoad kShapeRoads[] = {
    // A new drawing keeps "Layer 9", vertical lines 10 mm apart; the user
    // takes the current layer: the hatch lines go onto layer 4.
    {"HatchOntoTheCurrentLayer", "frmSchraffur",
     [] {
       gCurrentLayer = 4;
       gHatchLayerChoice = 0;
     },
     [](QWidget* d) {
       auto* layer = d->findChild<QComboBox*>("Combo1");
       ASSERT_NE(layer, nullptr);
       EXPECT_EQ(layer->currentIndex(), 0);
       EXPECT_EQ(layer->currentText(), "Layer 9");
       EXPECT_TRUE(d->findChild<QRadioButton*>("Option1_0")->isChecked());
       EXPECT_DOUBLE_EQ(d->findChild<NumericEdit*>("sidbEdit1")->Value(), 10.0);
       layer->setCurrentIndex(1);
       Press(d, "Command1(0)");
     },
     [](UserMainWindow& t) {
       t.PickDrawingAt(2000, 2000);
       const std::vector<ElementRecord> lines = ElementsFrom(gFirstNew);
       // The grid box 15 .. 65 mm (five steps of 10 centred on the 40 mm
       // width): vertical lines at 25, 35, 45 and 55 mm.
       std::set<int32_t> columns;
       for (const ElementRecord& r : lines) {
         EXPECT_EQ(r.type, kElLine);
         EXPECT_EQ(r.layer, 4);
         EXPECT_EQ(r.x1, r.x2);
         columns.insert(r.x1);
       }
       EXPECT_EQ(columns, (std::set<int32_t>{2500, 3500, 4500, 5500}));
     }},
    // The stored choice "Akt. Layer" comes back; Layer 9 chosen, horizontal.
    {"HatchOntoLayerNine", "frmSchraffur",
     [] {
       gCurrentLayer = 4;
       gHatchLayerChoice = 1;
     },
     [](QWidget* d) {
       auto* layer = d->findChild<QComboBox*>("Combo1");
       ASSERT_NE(layer, nullptr);
       EXPECT_EQ(layer->currentIndex(), 1);
       layer->setCurrentIndex(0);
       Press(d, "Option1_1");
       auto* spacing = d->findChild<NumericEdit*>("sidbEdit1");
       spacing->setFocus();
       spacing->setText("7.5");
       Press(d, "Command1(0)");
     },
     [](UserMainWindow& t) {
       t.PickDrawingAt(2000, 2000);
       const std::vector<ElementRecord> lines = ElementsFrom(gFirstNew);
       // The grid box 16.25 .. 53.75 mm (five steps of 7.5 centred on the
       // 30 mm height): horizontal lines from 23.75 mm up.
       std::set<int32_t> heights;
       for (const ElementRecord& r : lines) {
         EXPECT_EQ(r.layer, 9);
         EXPECT_EQ(r.y1, r.y2);
         heights.insert(r.y1);
       }
       EXPECT_EQ(heights, (std::set<int32_t>{2375, 3125, 3875, 4625}));
     }},
    // Cancel: the choice stays, and a click on the contour hatches nothing.
    {"CancelledHatchStoresNothing", "frmSchraffur",
     [] {
       gCurrentLayer = 4;
       gHatchLayerChoice = 0;
     },
     [](QWidget* d) {
       d->findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
       Press(d, "Command1(1)");
     },
     [](UserMainWindow& t) {
       EXPECT_EQ(gHatchLayerChoice, 0);
       t.PickDrawingAt(2000, 2000);
       EXPECT_TRUE(ElementsFrom(gFirstNew).empty());
     }},
};

TEST_P(ShapeWindowsAsTheUserOpensThem, PresetChangedOkEffect) {
  const ShapeRoad& road = GetParam();
  DrawRectangle();
  gFirstNew = gElementCount;
  road.before();
  bool answered = false;
  Answer(road.window, [&](QWidget* d) {
    answered = true;
    road.answer(d);
  });
  Choose(1064, 908);  // tSchraff in "CAD Spezial"
  ASSERT_TRUE(answered) << road.window << " did not open";
  EXPECT_EQ(TopDialog(), nullptr);
  road.effect(*this);
  EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, ShapeWindowsAsTheUserOpensThem, ::testing::ValuesIn(kShapeRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// The gear tools of "CAD Spezial": the dialog's defaults for the kind read
// as it opens, module and tooth count changed, OK, and a click on the
// gear's centre. The gear's circles are read from the store.
struct GearRoad {
  const char* name;
  int32_t tool;
  const char* caption;
  double module;     // preselected
  int64_t teeth;     // preselected
  const char* button;
  // After the click: the pitch circle's radius and the outer arcs' radius
  // (1/100 mm), and how many outer arcs; 0 arcs and radius for Abbrechen.
  int32_t pitchRadius;
  int32_t tipRadius;
  int tipArcs;
};

void PrintTo(const GearRoad& r, std::ostream* os) { *os << r.name; }

const GearRoad kGearRoads[] = {
    // m = 1, z = 20: pitch radius 10 mm, tip circle r + m = 11 mm.
    {"ExternalGear", 1058, "Zahnrad - Außen", 0.3, 13, "Command1(0)", 1000, 1100, 20},
    // The ring: its tooth tips on r - m = 9 mm, its root on r + 1.166 m.
    {"InternalGear", 1059, "Zahnrad - Innen", 0.3, 15, "Command1(0)", 1000, 1117, 20},
    {"CancelledGearDrawsNothing", 1058, "Zahnrad - Außen", 0.3, 13, "Command1(1)", 0, 0, 0},
};

class GearWindowsAsTheUserOpensThem : public UserWindowsTestOf<::testing::TestWithParam<GearRoad>> {};

TEST_P(GearWindowsAsTheUserOpensThem, PresetChangedOkGearDrawn) {
  const GearRoad& road = GetParam();
  const int32_t first = gElementCount;
  bool answered = false;
  Answer("frmZahnPara", [&](QWidget* d) {
    answered = true;
    EXPECT_EQ(d->windowTitle().toStdString(), road.caption);
    auto* module = d->findChild<NumericEdit*>("sidbEdit1");
    auto* teeth = d->findChild<WholeNumberEdit*>("silgEdit1");
    ASSERT_NE(module, nullptr);
    ASSERT_NE(teeth, nullptr);
    EXPECT_DOUBLE_EQ(module->Value(), road.module);
    EXPECT_EQ(teeth->Value(), road.teeth);
    EXPECT_EQ(d->findChild<WholeNumberEdit*>("silgEdit2")->Value(), 20) << "resolution";
    module->setFocus();
    module->setText("1");
    teeth->setFocus();
    teeth->setText("20");
    d->findChild<WholeNumberEdit*>("silgEdit2")->setFocus();
    Press(d, road.button);
  });
  Choose(road.tool, 908);
  ASSERT_TRUE(answered);
  EXPECT_EQ(TopDialog(), nullptr);
  PickDrawingAt(10000, 10000);
  const std::vector<ElementRecord> made = ElementsFrom(first);
  if (road.tipArcs == 0) {
    EXPECT_TRUE(made.empty());
    return;
  }
  ASSERT_FALSE(made.empty());
  // The pitch circle first, about the clicked centre.
  const ElementRecord& pitch = made[0];
  EXPECT_EQ(pitch.type, kElCircle);
  EXPECT_EQ(pitch.layer, 9);
  EXPECT_NEAR(pitch.x2, 10000, 60);
  EXPECT_NEAR(pitch.y2, 10000, 60);
  EXPECT_EQ(std::lround(std::hypot(pitch.x1 - pitch.x2, pitch.y1 - pitch.y2)), road.pitchRadius);
  int tipArcs = 0;
  for (const ElementRecord& e : made)
    if (e.type == kElArc && std::abs(std::lround(std::hypot(e.x1 - e.x2, e.y1 - e.y2)) - road.tipRadius) <= 1) ++tipArcs;
  EXPECT_EQ(tipArcs, road.tipArcs);
}

INSTANTIATE_TEST_SUITE_P(Roads, GearWindowsAsTheUserOpensThem, ::testing::ValuesIn(kGearRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// The rack tool of "CAD Spezial": the same dialog in its rack form, its
// preset read as it opens (module 0.3, 3 teeth, "Horizontal", no resolution
// field), one field group changed, OK and a click where the rack's back edge
// starts. Expected by hand: pitch p = pi * m, back thickness 2 m, tooth
// height 2.166 m, so the tips lie 4.166 m from the back edge and the pitch
// line 3.166 m; the top land of tooth i starts i * p + 2.166 m * tan 20
// along the rack. All lengths in 1/100 mm.
struct RackRoad {
  const char* name;
  std::function<void(frmZahnPara&)> change;
  double module;  // as the rack is drawn
  int teeth;
  bool horizontal;
};

void PrintTo(const RackRoad& r, std::ostream* os) { *os << r.name; }

void TypeInto(QLineEdit* field, const char* text, QWidget* next) {
  field->setFocus();
  field->setText(text);
  next->setFocus();
}

const RackRoad kRackRoads[] = {
    {"HorizontalRackModuleAndTeeth",
     [](frmZahnPara& d) {
       TypeInto(d.sidbEdit1, "1", d.silgEdit1);
       TypeInto(d.silgEdit1, "10", d.sidbEdit1);
     },
     1.0, 10, true},
    // "Vertikal": the rack turned a quarter anticlockwise about the click,
    // its teeth towards -x.
    {"VerticalRackAtThePreset",
     [](frmZahnPara& d) {
       d.Combo1->setFocus();
       d.Combo1->setCurrentIndex(1);
       d.sidbEdit1->setFocus();
     },
     0.3, 3, false},
};

class RackWindowAsTheUserOpensIt : public UserWindowsTestOf<::testing::TestWithParam<RackRoad>> {};

TEST_P(RackWindowAsTheUserOpensIt, PresetChangedOkRackDrawn) {
  const RackRoad& road = GetParam();
  const int32_t first = gElementCount;
  bool answered = false;
  Answer("frmZahnPara", [&](QWidget* w) {
    answered = true;
    auto* d = dynamic_cast<frmZahnPara*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "Zahnstange");
    EXPECT_DOUBLE_EQ(d->sidbEdit1->Value(), 0.3);
    EXPECT_EQ(d->silgEdit1->Value(), 3);
    // floor(220 / (pi * 0.3)) = 233 teeth fit a horizontal rack.
    EXPECT_EQ(d->Label1[1]->text().toStdString(), "Zähnezahl (3 - 233) :");
    EXPECT_EQ(d->Label1[2]->text().toStdString(), "Ausrichtung :");
    EXPECT_TRUE(d->Combo1->isVisible());
    EXPECT_EQ(d->Combo1->currentText().toStdString(), "Horizontal");
    EXPECT_FALSE(d->sidbEdit2->isVisible());
    EXPECT_FALSE(d->silgEdit2->isVisible());
    road.change(*d);
    Press(d, "Command1(0)");
  });
  Choose(1060, 908);
  ASSERT_TRUE(answered);
  EXPECT_EQ(TopDialog(), nullptr);
  PickDrawingAt(10000, 10000);
  const std::vector<ElementRecord> made = ElementsFrom(first);
  // Pitch line, back, start and end edge, then four lines a tooth.
  ASSERT_EQ(made.size(), 4u + 4u * static_cast<size_t>(road.teeth));
  for (const ElementRecord& e : made) EXPECT_EQ(e.type, kElLine);
  const double m = road.module, p = M_PI * m;
  const int32_t length = static_cast<int32_t>(std::lround(100.0 * road.teeth * p));
  const int32_t tips = static_cast<int32_t>(std::lround(100.0 * 4.166 * m));
  const int32_t pitchLine = static_cast<int32_t>(std::lround(100.0 * 3.166 * m));
  // Rack coordinates: u along the rack, v across it, from the back edge's
  // start point.
  const ElementRecord& back = made[1];
  const int32_t x0 = back.x1, y0 = back.y1;
  EXPECT_NEAR(x0, 10000, 60);
  EXPECT_NEAR(y0, 10000, 60);
  const auto u = [&](int32_t x, int32_t y) { return road.horizontal ? x - x0 : y - y0; };
  const auto v = [&](int32_t x, int32_t y) { return road.horizontal ? y - y0 : x0 - x; };
  EXPECT_EQ(u(back.x2, back.y2), length);
  EXPECT_EQ(v(back.x2, back.y2), 0);
  const ElementRecord& pitch = made[0];
  EXPECT_EQ(pitch.layer, 9);
  EXPECT_EQ(v(pitch.x1, pitch.y1), pitchLine);
  EXPECT_EQ(v(pitch.x2, pitch.y2), pitchLine);
  EXPECT_EQ(u(pitch.x2, pitch.y2) - u(pitch.x1, pitch.y1), length);
  // The top lands: one a tooth, a pitch apart, on the tip line.
  std::vector<int32_t> lands;
  for (const ElementRecord& e : made)
    if (v(e.x1, e.y1) == tips && v(e.x2, e.y2) == tips) lands.push_back(u(e.x1, e.y1));
  ASSERT_EQ(lands.size(), static_cast<size_t>(road.teeth));
  std::sort(lands.begin(), lands.end());
  const double flankRun = 2.166 * m * std::tan(20.0 * M_PI / 180.0);
  for (int i = 0; i < road.teeth; ++i)
    EXPECT_NEAR(lands[static_cast<size_t>(i)], 100.0 * (i * p + flankRun), 1.0) << "tooth " << i;
}

INSTANTIATE_TEST_SUITE_P(Roads, RackWindowAsTheUserOpensIt, ::testing::ValuesIn(kRackRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// The gear window in each of its forms as the bar opens it, at the size it
// gives itself: every label and field it shows is laid out, inside the
// window and clear of the others (the rack's orientation list shares the
// diameter field's place, so only one of the two may show).
TEST_F(UserWindowsTest, GearWindowLaysOutEveryControlItShowsInEachForm) {
  const struct {
    int32_t tool;
    const char* caption;
    bool rack;
  } forms[] = {{1058, "Zahnrad - Außen", false}, {1059, "Zahnrad - Innen", false}, {1060, "Zahnstange", true}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.caption);
    bool answered = false;
    Answer("frmZahnPara", [&](QWidget* w) {
      answered = true;
      auto* d = dynamic_cast<frmZahnPara*>(w);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle().toStdString(), form.caption);
      for (QWidget* c : {static_cast<QWidget*>(d->Label1[0]), static_cast<QWidget*>(d->Label1[1]),
                         static_cast<QWidget*>(d->Label1[2]), static_cast<QWidget*>(d->sidbEdit1),
                         static_cast<QWidget*>(d->silgEdit1), static_cast<QWidget*>(d->lblUnit)})
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
      EXPECT_EQ(d->Label1[3]->isVisible(), !form.rack);
      EXPECT_EQ(d->silgEdit2->isVisible(), !form.rack);
      EXPECT_EQ(d->sidbEdit2->isVisible(), !form.rack);
      EXPECT_EQ(d->Combo1->isVisible(), form.rack);
      const std::vector<std::string> problems = ControlOverlapProblems(*d);
      EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
      Press(d, "Command1(1)");
    });
    Choose(form.tool, 908);
    ASSERT_TRUE(answered);
    EXPECT_EQ(TopDialog(), nullptr);
  }
}

// The hatching window as the bar opens it, at the size it gives itself: the
// four directions, the spacing with its unit and the layer list all shown,
// inside the window and clear of each other; the spacing with its two decimals.
TEST_F(UserWindowsTest, HatchWindowLaysOutEveryControlClearOfTheOthers) {
  bool answered = false;
  Answer("frmSchraffur", [&](QWidget* w) {
    answered = true;
    auto* d = dynamic_cast<frmSchraffur*>(w);
    ASSERT_NE(d, nullptr);
    for (QWidget* c : {static_cast<QWidget*>(d->Option1[0]), static_cast<QWidget*>(d->Option1[1]),
                       static_cast<QWidget*>(d->Option1[2]), static_cast<QWidget*>(d->Option1[3]),
                       static_cast<QWidget*>(d->Label1[0]), static_cast<QWidget*>(d->sidbEdit1),
                       static_cast<QWidget*>(d->lblUnit), static_cast<QWidget*>(d->Label1[1]),
                       static_cast<QWidget*>(d->Combo1)})
      EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
    // The spacing of 12.5 mm through the field's mask "999.99".
    EXPECT_EQ(d->sidbEdit1->text().toStdString(), "12.50");
    const std::vector<std::string> problems = ControlOverlapProblems(*d);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    Press(d, "Command1(1)");
  });
  gHatchSpacing = 1250;
  Choose(1064, 908);
  ASSERT_TRUE(answered);
  EXPECT_EQ(TopDialog(), nullptr);
}

}  // namespace
