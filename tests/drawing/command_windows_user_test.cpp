// The windows that the drawing commands of the icon bar open, as a user
// reaches them: the tool clicked, the clicks in the drawing the command asks
// for, the window's preselection read before any change, one field group
// changed, OK (or Abbrechen) and the effect in the drawing's element store
// and the bar. Measuring ("Messen"), the unclamp position's height
// ("Ausspannposition") and the part information
// ("Zeichnungsteil-Information").
#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>
#include <ostream>

#include "core/drawing_state.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "drawing/commands/entity_information.h"
#include "drawing/commands/state.h"
#include "drawing/dialogs/measure.h"
#include "drawing/state.h"
#include "drawing/ui/info/entity_info_windows.h"
#include "platform/draw_library.h"
#include "platform_qt/controls/numeric_edit.h"
#include "user_windows_fixture.h"

namespace {

using namespace user_windows;

// The store's index of the first element a row's window may add.
int32_t gCommandWindowsFirstNew = 0;
// The command active before the row's tool was chosen.
int32_t gCommandWindowsBefore = 0;

std::vector<ElementRecord> CommandWindowsNewElements() {
  std::vector<ElementRecord> out;
  for (int32_t i = gCommandWindowsFirstNew; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full == 0 && gElementStore[slot].deleted == kElementPresent) out.push_back(gElementStore[slot]);
  }
  return out;
}

ElementRecord CommandWindowsElementAt(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  return gElementStore[slot];
}

QString LabelText(QWidget* d, const char* name) {
  auto* l = d->findChild<QLabel*>(name);
  return l != nullptr ? l->text().trimmed() : QString("(no %1)").arg(name);
}

bool OptionChecked(QWidget* d, const char* name) {
  auto* b = d->findChild<QRadioButton*>(name);
  return b != nullptr && b->isChecked();
}

// The measure window's four values, X, Y, length and angle, and the unit
// of the lengths.
void ExpectMeasured(QWidget* d, const char* x, const char* y, const char* length, const char* angle,
                    const char* unit) {
  EXPECT_EQ(LabelText(d, "Label2_0"), x);
  EXPECT_EQ(LabelText(d, "Label2_1"), y);
  EXPECT_EQ(LabelText(d, "Label2_2"), length);
  EXPECT_EQ(LabelText(d, "Label2_3"), angle);
  for (const char* u : {"Label3_0", "Label3_1", "Label3_2"}) EXPECT_EQ(LabelText(d, u), unit) << u;
  EXPECT_EQ(LabelText(d, "Label3_3"), "°");
}

// An arc about (50, 40) mm of radius 10 mm from 90° to 0° on layer 3; its
// end point fields hold a stale point.
void PlaceArcWithStaleEnd() {
  ElementRecord r;
  r.type = kElArc;
  r.layer = 3;
  r.color = 0x0000FF;
  r.visible = -1;
  r.lineWidth = 1;
  r.linePattern = -1;
  r.x1 = 5000, r.y1 = 5000;  // the start point, at 90°
  r.x2 = 5000, r.y2 = 4000;  // the centre
  r.angle1 = 1.5707964f;
  r.angle2 = 0.0f;
  r.linkY1 = 1234, r.linkY2 = -99;
  ASSERT_TRUE(AppendElement(r));
}

// The top of a control of the information window, laid out in twips (15 to
// a pixel), within a pixel.
void ExpectTopAtTwips(QWidget* d, const char* name, int twips) {
  auto* w = d->findChild<QWidget*>(name);
  ASSERT_NE(w, nullptr) << name;
  EXPECT_TRUE(w->isVisible()) << name;
  EXPECT_NEAR(w->y(), twips / 15.0, 1.0) << name;
}

struct CommandWindowRoad {
  const char* name;
  const char* window;
  // The tool chosen and the clicks before the one that opens the window.
  std::function<void(UserMainWindow&)> prepare;
  // The click that opens it.
  std::function<void(UserMainWindow&)> open;
  std::function<void(QWidget*)> answer;
  std::function<void(UserMainWindow&)> effect;
};

void PrintTo(const CommandWindowRoad& r, std::ostream* os) { *os << r.name; }

const CommandWindowRoad kCommandWindowRoads[] = {
    // Messen from (20, 20) to (50, 60) mm: 30, 40 and 50 mm at 53.13°
    // (atan2(40, 30)), in millimetres as a run starts. Zoll taken: the
    // lengths divided by 25.4; OK gives the main window back, the command
    // waits for the next measurement, which opens in inches.
    {"MeasureSwitchedToInches", "frmMeasure",
     [](UserMainWindow& t) {
       gGridFlags = static_cast<int16_t>(gGridFlags | 1);
       gSnapStep = 1000;
       t.Choose(1126, 909);
       t.ClickDrawingAt(2000, 2000);
     },
     [](UserMainWindow& t) { t.ClickDrawingAt(5000, 6000); },
     [](QWidget* d) {
       EXPECT_TRUE(OptionChecked(d, "Option1_0")) << "Millimeter";
       EXPECT_FALSE(OptionChecked(d, "Option1_1"));
       ExpectMeasured(d, "30.00", "40.00", "50.00", "53.13", "mm");
       EXPECT_FALSE(d->parentWidget()->findChild<QWidget*>("picStatusZeile2")->isEnabled())
           << "the main window waits while the window stands";
       Press(d, "Option1_1");
       ExpectMeasured(d, "1.181", "1.575", "1.969", "53.13", "Zoll");
       Press(d, "Command1");
     },
     [](UserMainWindow& t) {
       EXPECT_TRUE(t.Frame()->isEnabled());
       EXPECT_EQ(gCadFunction, 1126);
       EXPECT_TRUE(CommandWindowsNewElements().empty()) << "measuring draws nothing";
       // Back from (50, 60) to (20, 20): the same lengths, the angle 180°
       // further on.
       t.ClickDrawingAt(5000, 6000);
       bool again = false;
       Answer("frmMeasure", [&again](QWidget* d) {
         again = true;
         EXPECT_TRUE(OptionChecked(d, "Option1_1")) << "the unit of the last measurement";
         ExpectMeasured(d, "1.181", "1.575", "1.969", "233.13", "Zoll");
         Press(d, "Command1");
       });
       t.ClickDrawingAt(2000, 2000);
       QApplication::processEvents();
       EXPECT_TRUE(again) << "the second measurement opened no window";
     }},
    // Ausspannposition: a click at (40, 30) mm asks for the height, 20 mm
    // offered between 0.5 and 320. 35.5 mm taken: the marker stands on
    // layer 10 at the click with 3550 hundredths, and the bar's tool goes
    // off (one unclamp position per drawing).
    {"UnclampPositionWithItsHeight", "frmSimpleInput",
     [](UserMainWindow& t) {
       gGridFlags = static_cast<int16_t>(gGridFlags | 1);
       gSnapStep = 1000;
       gCommandWindowsBefore = gCadFunction;
       t.Choose(1033, 900);
     },
     [](UserMainWindow& t) { t.ClickDrawingAt(4000, 3000); },
     [](QWidget* d) {
       EXPECT_EQ(d->windowTitle(), "Ausspannposition");
       EXPECT_EQ(LabelText(d, "Label1"), "Höhe :");
       EXPECT_EQ(LabelText(d, "lblUnit"), "[mm]");
       auto* height = d->findChild<NumericEdit*>("sidbEdit1");
       ASSERT_NE(height, nullptr);
       EXPECT_DOUBLE_EQ(height->Value(), 20.0);
       height->setFocus();
       height->setText("35.5");
       Press(d, "Command1_0");
     },
     [](UserMainWindow& t) {
       const std::vector<ElementRecord> made = CommandWindowsNewElements();
       ASSERT_EQ(made.size(), 1u);
       const ElementRecord& e = made[0];
       EXPECT_EQ(e.type, kElUnclampPosition);
       EXPECT_EQ(e.layer, 10);
       EXPECT_EQ(e.x1, 4000);
       EXPECT_EQ(e.y1, 3000);
       EXPECT_EQ(e.measure, 3550);
       EXPECT_NE(gMarkerFlags & 4, 0);
       EXPECT_FALSE(t.window->ActionOfTool(1033)->isEnabled()) << "Ausspannposition is placed";
       EXPECT_EQ(gCadFunction, gCommandWindowsBefore) << "the command before it is active again";
       EXPECT_TRUE(t.Frame()->isEnabled());
     }},
    // Abbrechen after a height typed: no marker, the tool stays on.
    {"CancelledUnclampPositionPlacesNothing", "frmSimpleInput",
     [](UserMainWindow& t) {
       gCommandWindowsBefore = gCadFunction;
       t.Choose(1033, 900);
     },
     [](UserMainWindow& t) { t.ClickDrawingAt(4000, 3000); },
     [](QWidget* d) {
       auto* height = d->findChild<NumericEdit*>("sidbEdit1");
       ASSERT_NE(height, nullptr);
       EXPECT_DOUBLE_EQ(height->Value(), 20.0);
       height->setFocus();
       height->setText("50");
       Press(d, "Command1_1");
     },
     [](UserMainWindow& t) {
       EXPECT_TRUE(CommandWindowsNewElements().empty());
       EXPECT_EQ(gMarkerFlags & 4, 0);
       EXPECT_TRUE(t.window->ActionOfTool(1033)->isEnabled());
       EXPECT_EQ(gCadFunction, gCommandWindowsBefore);
       EXPECT_TRUE(t.Frame()->isEnabled());
     }},
    // Zeichnungsteil-Information on the arc: "Bogen" on layer 3, in no
    // symbol or contour; centre 50.00 , 40.00, radius 10, central angle
    // 90 - 0 = 90°, arc length 2 pi 10 / 4 = 15.71, end point at 0° from
    // the centre (60.00 , 40.00). The window only shows; OK leaves the
    // computed end point in the arc's record and the drawing unchanged.
    {"PartInformationOfAnArc", "frmZTeilInfo",
     [](UserMainWindow& t) {
       PlaceArcWithStaleEnd();
       gDrawingModified = 0;
       t.Choose(1127, 909);
     },
     [](UserMainWindow& t) { t.PickDrawingAt(5000, 5000); },
     [](QWidget* d) {
       EXPECT_EQ(d->windowTitle(), "Zeichnungsteil - Information");
       EXPECT_EQ(LabelText(d, "Label1_20"), "Bogen");
       EXPECT_EQ(LabelText(d, "Label1_21"), "3");
       EXPECT_EQ(LabelText(d, "Label1_23"), "Nein");
       EXPECT_EQ(LabelText(d, "Label1_24"), "Nein");
       EXPECT_EQ(LabelText(d, "Label8_22"), "50.00 , 40.00");
       EXPECT_EQ(LabelText(d, "Label8_23"), "50.00 , 50.00");
       EXPECT_EQ(LabelText(d, "Label8_24"), "60.00 , 40.00");
       EXPECT_EQ(LabelText(d, "Label8_25"), "10.00");
       EXPECT_EQ(LabelText(d, "Label8_26"), "15.71");
       EXPECT_EQ(LabelText(d, "Label8_27"), "90.00");
       EXPECT_EQ(LabelText(d, "Label8_45"), "°") << "wrong row order";
       Press(d, "Command");
     },
     [](UserMainWindow& t) {
       const ElementRecord arc = CommandWindowsElementAt(gCommandWindowsFirstNew - 1);
       EXPECT_EQ(arc.linkY1, 6000) << "the end point's x";
       EXPECT_EQ(arc.linkY2, 4000) << "the end point's y";
       EXPECT_EQ(arc.x1, 5000);
       EXPECT_EQ(arc.y1, 5000);
       EXPECT_TRUE(CommandWindowsNewElements().empty());
       EXPECT_EQ(gDrawingModified, 0);
       EXPECT_EQ(gCadFunction, 1127) << "the command waits for the next part";
       EXPECT_TRUE(t.Frame()->isEnabled());
     }},
    // Langloch from the corner (20, 20) to (50, 30) mm, then
    // Zeichnungsteil-Information on it: the slot 30 long and 10
    // wide along 0°, its end centres (25, 25) and (45, 25) 20 mm apart,
    // perimeter (2 pi 5 + 2 x 20) = 71.42 mm, area (pi 25 + 10 x 20) =
    // 278.54 mm², and its frame 20 .. 50 by 20 .. 30 mm side by side. The
    // window at its size: the general frame (2460 twips), the slot's
    // figures (1620), the end semicircles (2040) and the frame's sides
    // (1980) one below the other 60 twips apart, OK 120 below the last.
    {"PartInformationOfASlotDrawnWithTheSlotTool", "frmZTeilInfo",
     [](UserMainWindow& t) {
       gGridFlags = static_cast<int16_t>(gGridFlags | 1);
       gSnapStep = 1000;
       t.Choose(1056, 904);
       t.ClickDrawingAt(2000, 2000);
       t.ClickDrawingAt(5000, 3000);
       t.Choose(1127, 909);
     },
     // A slot is picked at its first point, where the first end meets the
     // long side.
     [](UserMainWindow& t) { t.PickDrawingAt(2500, 2000); },
     [](QWidget* d) {
       EXPECT_EQ(LabelText(d, "Label1_20"), "Langloch");
       EXPECT_EQ(LabelText(d, "Label3_22"), "25.00 , 25.00");
       EXPECT_EQ(LabelText(d, "Label3_23"), "45.00 , 25.00");
       EXPECT_EQ(LabelText(d, "Label3_24"), "20.00");
       EXPECT_EQ(LabelText(d, "Label3_25"), "10.00");
       EXPECT_EQ(LabelText(d, "Label10_20"), "71.42");
       EXPECT_EQ(LabelText(d, "Label10_21"), "278.54");
       EXPECT_EQ(LabelText(d, "Label10_22"), "0.00");
       auto* sides = d->findChild<QTreeWidget*>("ListView1");
       ASSERT_NE(sides, nullptr);
       ASSERT_EQ(sides->topLevelItemCount(), 4);
       const char* starts[4] = {"20.00 , 20.00 mm", "50.00 , 20.00 mm", "50.00 , 30.00 mm", "20.00 , 30.00 mm"};
       const char* lengths[4] = {"30.00 mm", "10.00 mm", "30.00 mm", "10.00 mm"};
       const char* angles[4] = {"0.00 °", "90.00 °", "0.00 °", "270.00 °"};
       for (int i = 0; i < 4; ++i) {
         EXPECT_EQ(sides->topLevelItem(i)->text(0), starts[i]) << i;
         EXPECT_EQ(sides->topLevelItem(i)->text(1), starts[(i + 1) % 4]) << i;
         EXPECT_EQ(sides->topLevelItem(i)->text(2), lengths[i]) << i;
         EXPECT_EQ(sides->topLevelItem(i)->text(3), angles[i]) << i;
       }
       ExpectTopAtTwips(d, "Frame_1", 60);
       ExpectTopAtTwips(d, "Frame_10", 2460 + 120);
       ExpectTopAtTwips(d, "Frame_3", 2460 + 1620 + 180);
       ExpectTopAtTwips(d, "Frame_4", 2460 + 1620 + 2040 + 240);
       ExpectTopAtTwips(d, "Command", 2460 + 1620 + 2040 + 1980 + 360);
       EXPECT_NEAR(d->findChild<QWidget*>("Command")->x(), (4680 / 2 - 960 / 2) / 15.0, 1.0);
       EXPECT_NEAR(d->width(), 4680 / 15.0, 1.0);
       EXPECT_NEAR(d->height(), (2460 + 1620 + 2040 + 1980 + 800) / 15.0, 1.0);
       Press(d, "Command");
     },
     [](UserMainWindow&) {
       // The slot as drawn: its first end's side point, length and width.
       const ElementRecord slot = CommandWindowsElementAt(gCommandWindowsFirstNew - 1);
       EXPECT_EQ(slot.type, kElSlot);
       EXPECT_EQ(slot.x1, 2500);
       EXPECT_EQ(slot.y1, 2000);
       EXPECT_EQ(slot.x2, 3000);
       EXPECT_EQ(slot.y2, 1000);
       EXPECT_TRUE(CommandWindowsNewElements().empty()) << "the information draws nothing";
       EXPECT_EQ(gCadFunction, 1127);
     }},
    // Ellipse about (40, 30) mm through the corner (60, 40): semi-axes 20
    // and 10 mm, perimeter pi (1.5 x 30 - sqrt(200)) = 96.94 mm, area
    // pi 200 = 628.32 mm², the long axis along X (0°).
    {"PartInformationOfAnEllipseDrawnWithTheEllipseTool", "frmZTeilInfo",
     [](UserMainWindow& t) {
       gGridFlags = static_cast<int16_t>(gGridFlags | 1);
       gSnapStep = 1000;
       t.Choose(1057, 908);
       t.ClickDrawingAt(4000, 3000);
       t.ClickDrawingAt(6000, 4000);
       t.Choose(1127, 909);
     },
     [](UserMainWindow& t) { t.PickDrawingAt(6000, 3000); },
     [](QWidget* d) {
       EXPECT_EQ(LabelText(d, "Label1_20"), "Ellipse");
       EXPECT_EQ(LabelText(d, "Label3_22"), "40.00 , 30.00");
       EXPECT_EQ(LabelText(d, "Label3_23"), "96.94");
       EXPECT_EQ(LabelText(d, "Label3_24"), "628.32");
       EXPECT_EQ(LabelText(d, "Label3_25"), "0.00");
       EXPECT_EQ(LabelText(d, "Label3_42"), "mm²");
       Press(d, "Command");
     },
     [](UserMainWindow&) {
       const ElementRecord ellipse = CommandWindowsElementAt(gCommandWindowsFirstNew - 1);
       EXPECT_EQ(ellipse.type, kElEllipse);
       EXPECT_EQ(ellipse.x2, 4000);
       EXPECT_EQ(ellipse.y2, 3000);
       EXPECT_EQ(ellipse.x1, 6000);
       EXPECT_EQ(ellipse.y1, 4000);
       EXPECT_TRUE(CommandWindowsNewElements().empty());
     }},
};

class CommandWindowsAsTheUserOpensThem : public UserWindowsTestOf<::testing::TestWithParam<CommandWindowRoad>> {
 protected:
  void SetUp() override {
    UserWindowsTestOf::SetUp();
    // The measuring unit as a run starts.
    gMeasureUnit = 0;
    // As the program composes it: the information window over the main
    // window.
    info = std::make_unique<EntityInfoWindows>(window.get());
    infoPort = std::make_unique<ScopedPort<EntityInformation>>(EntityInformationPort(), info.get());
  }
  void TearDown() override {
    infoPort.reset();
    info.reset();
    UserWindowsTestOf::TearDown();
    gMeasureUnit = 0;
  }
  std::unique_ptr<EntityInfoWindows> info;
  std::unique_ptr<ScopedPort<EntityInformation>> infoPort;
};

TEST_P(CommandWindowsAsTheUserOpensThem, PresetChangedOkEffect) {
  const CommandWindowRoad& road = GetParam();
  road.prepare(*this);
  gCommandWindowsFirstNew = gElementCount;
  bool answered = false;
  Answer(road.window, [&](QWidget* d) {
    answered = true;
    road.answer(d);
  });
  road.open(*this);
  QApplication::processEvents();
  ASSERT_TRUE(answered) << road.window << " did not open";
  QApplication::processEvents();
  EXPECT_EQ(TopDialog(), nullptr) << "a dialog stays open";
  road.effect(*this);
  EXPECT_TRUE(services.unhandled.empty()) << services.unhandled.front();
  EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, CommandWindowsAsTheUserOpensThem, ::testing::ValuesIn(kCommandWindowRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
