// The drawing area's windows as a user opens them: from the status line and
// the menus of the main window, each one's preselection read before any
// click, one group of fields changed, OK, and the effect where the user
// meets it (the current layer and line shown in the status line, the grid,
// the work area, the marker size, the scale).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <ostream>

#include "core/drawing_state.h"
#include "core/path_helpers.h"
#include "core/paths_state.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "drawing/ui/color_picker.h"
#include "drawing/ui/frm_farb_wahl2.h"
#include "drawing/ui/dialogs/frm_layer.h"
#include "files/state.h"
#include "platform_qt/controls/numeric_edit.h"
#include "startup/settings/settings_files.h"
#include "startup/settings/settings_values.h"
#include "startup/state.h"
#include "support/test_folders.h"
#include "user_windows_fixture.h"

namespace {

using namespace user_windows;

struct DrawingRoad {
  const char* name;
  const char* window;
  // Set before the road: what the window's preselection is read from.
  std::function<void()> before;
  std::function<void(UserMainWindow&)> open;
  // Reads the preselection, changes one group of fields, presses a button.
  std::function<void(QWidget*)> answer;
  std::function<void(UserMainWindow&)> effect;
};

void PrintTo(const DrawingRoad& r, std::ostream* os) { *os << r.name; }

bool Checked(QWidget* d, const QString& name) {
  auto* b = d->findChild<QAbstractButton*>(name);
  return b != nullptr && b->isChecked();
}

double Field(QWidget* d, const char* name) {
  auto* f = d->findChild<NumericEdit*>(name);
  return f != nullptr ? f->Value() : -1e9;
}

void Type(QWidget* d, const char* name, const QString& text) {
  auto* f = d->findChild<NumericEdit*>(name);
  ASSERT_NE(f, nullptr) << name;
  f->setFocus();
  f->setText(text);
}

// The road rows' colours: each layer one of its own (0x00BBGGRR), the
// table another, none of them a default.
int32_t DistinctLayerColour(size_t layer) { return static_cast<int32_t>(layer * 0x101010 + 0x050607); }
constexpr int32_t kDistinctTableColour = 0x405060;

// The kept colours and the working entry 0 as the road found them: the
// dialog leaves entry 0 alone, and OK the kept colours.
ColorsSettings keptColoursBeforeTheRoad;
int32_t workingLayerZeroBeforeTheRoad = 0;

void SetDistinctColours() {
  InitSettingsFilePaths();
  keptColoursBeforeTheRoad = gFileSettings.colors;
  workingLayerZeroBeforeTheRoad = gLayerColors[0];
  for (size_t layer = 1; layer <= 10; ++layer) gLayerColors[layer] = DistinctLayerColour(layer);
  gTableColor = kDistinctTableColour;
}

QColor ColourOfStatusLayer(UserMainWindow& t) {
  return t.window->picStatusZeile2()->lblLayCol->palette().color(QPalette::Window);
}

// The one button of a group that is checked, by its index, or -1.
int CheckedOf(QWidget* d, const char* group, int count) {
  int found = -1;
  for (int i = 0; i < count; ++i)
    if (Checked(d, QString("%1_%2").arg(group).arg(i))) found = found == -1 ? i : -2;
  return found;
}

QString StatusText(UserMainWindow& t, const char* name) {
  auto* l = t.window->picStatusZeile2()->findChild<QLabel*>(name);
  return l != nullptr ? l->text() : QString("(no %1)").arg(name);
}
QString StatusTip(UserMainWindow& t, const char* name) {
  auto* w = t.window->picStatusZeile2()->findChild<QWidget*>(name);
  return w != nullptr ? w->toolTip() : QString("(no %1)").arg(name);
}

// Lines along a closed rectangle 20 .. 60 by 20 .. 50 mm on layer.
void DrawRectangleOnLayer(int16_t layer) {
  const int32_t c[5][2] = {{2000, 2000}, {6000, 2000}, {6000, 5000}, {2000, 5000}, {2000, 2000}};
  for (int i = 0; i < 4; ++i) {
    ElementRecord r;
    r.type = kElLine;
    r.layer = layer;
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    r.x1 = c[i][0], r.y1 = c[i][1], r.x2 = c[i + 1][0], r.y2 = c[i + 1][1];
    ASSERT_TRUE(AppendElement(r));
  }
}

// The drawing's elements not deleted (record 0 is the store's own).
std::vector<ElementRecord> LiveElements() {
  std::vector<ElementRecord> out;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full == 0 && gElementStore[slot].deleted == kElementPresent) out.push_back(gElementStore[slot]);
  }
  return out;
}

const DrawingRoad kRoads[] = {
    // The main window's load gives width and type 1: "Fein" and the first
    // style are selected as the window opens.
    {"LineTypeFromTheStatusLine", "frmLineType", [] {},
     [](UserMainWindow& t) { t.ClickStatus("picLinie"); },
     [](QWidget* d) {
       EXPECT_EQ(CheckedOf(d, "optLineSize", 3), 0) << "Fein";
       EXPECT_EQ(CheckedOf(d, "optLineStyle", 8), 0) << "the first style";
       Press(d, "optLineSize_1");   // Mittel
       Press(d, "optLineStyle_4");  // Punkt
       Press(d, "Command1_0");
     },
     [](UserMainWindow& t) {
       EXPECT_EQ(gCurrentLineWidth, 2);
       EXPECT_EQ(gCurrentLineType, 5);
       EXPECT_EQ(StatusTip(t, "picLinie"), "Mittel");
     }},
    // The type's picture beside it opens the same window with the current
    // choice; Speichern keeps it as the user's default too.
    {"LineTypeFromTheTypePictureOnLayerNine", "frmLineType",
     [] {
       gCurrentLayer = 9;
       gCurrentLineWidth = 3;
       gCurrentLineType = 2;
     },
     [](UserMainWindow& t) {
       t.window->ShowCurrentLayer();
       t.ClickStatus("picLineType");
     },
     [](QWidget* d) {
       EXPECT_EQ(CheckedOf(d, "optLineSize", 3), 2) << "Dick";
       EXPECT_EQ(CheckedOf(d, "optLineStyle", 8), 1);
       Press(d, "optLineSize_0");
       Press(d, "optLineStyle_3");  // Mitte
       Press(d, "Command1_1");
     },
     [](UserMainWindow& t) {
       EXPECT_EQ(gCurrentLineWidth, 1);
       EXPECT_EQ(gCurrentLineType, 4);
       EXPECT_EQ(gFileSettings.savedLineWidth, 1);
       EXPECT_EQ(gFileSettings.savedLineType, 4);
       EXPECT_EQ(StatusTip(t, "picLineType"), "Mitte");
     }},
    {"LayerFromTheStatusLine", "frmLayer",
     [] {
       // Ten colours apart, in the settings' order (blue, green, red bytes).
       for (int layer = 1; layer <= 10; ++layer) gLayerColors[static_cast<size_t>(layer)] = 0x102030 * layer;
     },
     [](UserMainWindow& t) { t.ClickStatus("lblLayCol"); },
     [](QWidget* d) {
       for (int layer = 1; layer <= 10; ++layer) {
         auto* swatch = d->findChild<QLabel*>(QString("picLayerColor_%1").arg(layer - 1));
         ASSERT_NE(swatch, nullptr) << layer;
         const int32_t c = 0x102030 * layer;
         EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF))
             << "layer " << layer;
       }
       EXPECT_EQ(CheckedOf(d, "optLayerAktuell", 9), 0) << "layer 1 of a new drawing";
       Press(d, "optLayerAktuell_5");
       Press(d, "Command1");
     },
     [](UserMainWindow& t) {
       EXPECT_EQ(gCurrentLayer, 6);
       EXPECT_EQ(StatusText(t, "lblLayerName"), "Layer 6");
     }},
    // Snap and grid steps for the table view and for a zoomed one, shown in
    // millimetres; the table's grid step comes into force at the full view.
    {"GridFromTheStatusLine", "frmRaster",
     [] {
       gGridFlags = 1 | 2;
       gSnapStepTable = 250;
       gGridStepTable = 1000;
     },
     [](UserMainWindow& t) { t.ClickStatus("imgLinRasterFang"); },
     [](QWidget* d) {
       EXPECT_TRUE(Checked(d, "Check1_0"));
       EXPECT_TRUE(Checked(d, "Check1_1"));
       EXPECT_FALSE(Checked(d, "Check1_2"));
       EXPECT_DOUBLE_EQ(Field(d, "sidbEdit1_0"), 2.5);
       EXPECT_DOUBLE_EQ(Field(d, "sidbEdit1_2"), 10.0);
       Type(d, "sidbEdit1_2", "5");
       Press(d, "Check1_2");  // the ruler on
       Press(d, "Command1_0");
     },
     [](UserMainWindow&) {
       EXPECT_EQ(gGridStepTable, 500);
       EXPECT_EQ(gGridStepActive, 500);
       EXPECT_EQ(gSnapStepTable, 250);
       EXPECT_EQ(gGridFlags & 15, 1 | 2 | 4);
     }},
    // Zeichenbereich: the format of machine type 9 is row 8; row 2 is DIN A3.
    // OK changes the format of this run only.
    {"DrawingAreaFromTheViewMenu", "frmZeichPara", [] { gMachineType = gSavedMachineType = 9; },
     [](UserMainWindow& t) { t.Choose(2301); },
     [](QWidget* d) {
       auto* formats = d->findChild<QComboBox*>("Combo1");
       ASSERT_NE(formats, nullptr);
       EXPECT_EQ(formats->count(), 12);
       EXPECT_EQ(formats->currentIndex(), 8);
       EXPECT_TRUE(formats->currentText().startsWith("  310 x   350")) << formats->currentText().toStdString();
       formats->setCurrentIndex(2);
       Press(d, "Command1");
     },
     [](UserMainWindow&) {
       EXPECT_EQ(gMachineType, 2);
       EXPECT_EQ(gSavedMachineType, 9) << "OK keeps the format for this run only";
     }},
    // Speichern: Tisch S (type 9, row 8) to Tisch M (type 10, row 9); the
    // user's settings file holds the new format for the next start, and the
    // exit's save writes it again.
    {"DrawingAreaKeptForLaterRunsWithSpeichern", "frmZeichPara",
     [] {
       InitSettingsFilePaths();
       gMachineType = gSavedMachineType = 9;
     },
     [](UserMainWindow& t) { t.Choose(2301); },
     [](QWidget* d) {
       auto* formats = d->findChild<QComboBox*>("Combo1");
       ASSERT_NE(formats, nullptr);
       EXPECT_EQ(formats->currentIndex(), 8);
       formats->setCurrentIndex(9);
       EXPECT_TRUE(formats->currentText().startsWith("  410 x   350")) << formats->currentText().toStdString();
       Press(d, "Command2");
     },
     [](UserMainWindow&) {
       EXPECT_EQ(gMachineType, 10);
       EXPECT_EQ(gWorkAreaWidth, 41000);
       const std::string display = "Display= " + std::to_string(gFileSettings.coordinateModeMask) + " 10\r\n";
       for (const char* when : {"after Speichern", "after the exit's save"}) {
         const std::string file = ReadWholeFile(gUserIniPath);
         const size_t section = file.find("[Coordinates]");
         ASSERT_NE(section, std::string::npos) << when << "\n" << file;
         EXPECT_NE(file.find(display, section), std::string::npos) << when << "\n" << file;
         SaveAllSettings();
       }
     }},
    {"MarkerPointsFromTheViewMenu", "frmMarkPunktProps", [] { gMarkPointSize = 2; },
     [](UserMainWindow& t) { t.Choose(2304); },
     [](QWidget* d) {
       EXPECT_EQ(CheckedOf(d, "Option1", 4), 2) << "mittel";
       Press(d, "Option1_3");
       Press(d, "Command1_0");
     },
     [](UserMainWindow&) {
       EXPECT_EQ(gMarkPointSize, 3);
     }},
    // A new drawing's scale is 1 : 1; Natur 2 doubles it.
    {"MillingScaleFromTheCamMenu", "frmFraesPara", [] {},
     [](UserMainWindow& t) { t.Choose(3700); },
     [](QWidget* d) {
       EXPECT_DOUBLE_EQ(Field(d, "sidbEdit1_0"), 1.0);
       EXPECT_DOUBLE_EQ(Field(d, "sidbEdit1_1"), 1.0);
       Type(d, "sidbEdit1_1", "2");
       Press(d, "Command1_0");
     },
     [](UserMainWindow&) { EXPECT_FLOAT_EQ(gDrawingScale, 2.0f); }},
    // Ansicht > Farbe: every layer's swatch and the table's show the working colours;
    // Standardwerte, then layer 3 changed in the picker, OK: all ten layers
    // and the table are taken, the drawing area and the status line show
    // them, nothing is kept for later runs.
    {"ColoursFromTheViewMenu", "frmFarbWahl2", [] { SetDistinctColours(); },
     [](UserMainWindow& t) { t.Choose(2300); },
     [](QWidget* d) {
       auto* w = static_cast<frmFarbWahl2*>(d);
       for (size_t layer = 1; layer <= 10; ++layer)
         EXPECT_EQ(w->SwatchColor(w->lblLayerColor[layer - 1]), DistinctLayerColour(layer)) << "layer " << layer;
       EXPECT_EQ(w->SwatchColor(w->lblMiscColor), kDistinctTableColour);
       Press(d, "cmdStandard");
       user_windows::Then([](QWidget* picker) {
         auto* colours = qobject_cast<QColorDialog*>(picker);
         if (colours == nullptr) return ADD_FAILURE() << "no colour picker";
         EXPECT_EQ(colours->currentColor(), QColor(0, 255, 255)) << "the picker starts at the swatch's colour";
         colours->setCurrentColor(QColor(255, 0, 0));
         colours->accept();
       });
       Press(d, "Command1_2");
       EXPECT_EQ(w->SwatchColor(w->lblLayerColor[2]), 0x0000FF);
       Press(d, "Command2_0");
     },
     [](UserMainWindow& t) {
       // The default colours as red, green, blue; layer 3 red from the picker.
       const int kLayerRgb[10][3] = {{0, 255, 0},   {0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {255, 255, 0},
                                     {0, 0, 128},   {0, 128, 0}, {128, 128, 0}, {0, 0, 0},   {255, 0, 0}};
       for (size_t layer = 1; layer <= 10; ++layer) {
         const int* rgb = kLayerRgb[layer - 1];
         EXPECT_EQ(gLayerColors[layer], rgb[0] | rgb[1] << 8 | rgb[2] << 16) << "layer " << layer;
       }
       EXPECT_EQ(gLayerColors[0], workingLayerZeroBeforeTheRoad) << "entry 0 is not the dialog's";
       EXPECT_EQ(gTableColor, 0xC0C0C0);
       EXPECT_EQ(t.window->picSizeDrawFrame->frame()->BackColor(), 0xC0C0C0) << "the drawing area's background";
       EXPECT_EQ(ColourOfStatusLayer(t), QColor(0, 255, 0)) << "the status line shows layer 1's colour";
       EXPECT_EQ(gFileSettings.colors, keptColoursBeforeTheRoad) << "OK keeps the colours for this run only";
     }},
    // Speichern: the table colour changed; the working and the kept colours
    // both take every layer and the table, and the user's settings file
    // holds them for the next start.
    {"ColoursKeptForLaterRunsWithSpeichern", "frmFarbWahl2", [] { SetDistinctColours(); },
     [](UserMainWindow& t) { t.Choose(2300); },
     [](QWidget* d) {
       auto* w = static_cast<frmFarbWahl2*>(d);
       EXPECT_EQ(w->SwatchColor(w->lblMiscColor), kDistinctTableColour);
       user_windows::Then([](QWidget* picker) {
         auto* colours = qobject_cast<QColorDialog*>(picker);
         if (colours == nullptr) return ADD_FAILURE() << "no colour picker";
         colours->setCurrentColor(QColor(0x11, 0x22, 0x33));
         colours->accept();
       });
       Press(d, "Command3");
       Press(d, "Command2_1");
     },
     [](UserMainWindow& t) {
       const int32_t table = 0x332211;
       EXPECT_EQ(gTableColor, table);
       EXPECT_EQ(gFileSettings.colors.tableColor, table);
       EXPECT_EQ(t.window->picSizeDrawFrame->frame()->BackColor(), table);
       const std::string file = ReadWholeFile(gUserIniPath);
       const size_t section = file.find("[Colors]");
       ASSERT_NE(section, std::string::npos) << file;
       EXPECT_NE(file.find("Color Table= " + std::to_string(table) + "\r\n", section), std::string::npos) << file;
       for (size_t layer = 1; layer <= 10; ++layer) {
         EXPECT_EQ(gLayerColors[layer], DistinctLayerColour(layer)) << "layer " << layer;
         EXPECT_EQ(gFileSettings.colors.layerColors[layer], DistinctLayerColour(layer)) << "layer " << layer;
         const std::string key = "Color Layer " + std::to_string(layer) + "= ";
         EXPECT_NE(file.find(key + std::to_string(DistinctLayerColour(layer)) + "\r\n", section), std::string::npos)
             << key << file;
       }
       EXPECT_EQ(gFileSettings.colors.layerColors[0], keptColoursBeforeTheRoad.layerColors[0]);
     }},
    // Polygon-Generierung ("Umwandeln"): layer 1 is checked as it opens;
    // layer 2 alone taken: its four loose lines become one polygon run.
    {"PolygonsOfTheChosenLayerFromTheConvertBar", "frmPolyLayerSelect",
     [] {
       DrawRectangleOnLayer(1);
       DrawRectangleOnLayer(2);
     },
     [](UserMainWindow& t) { t.Choose(1063, 912); },
     [](QWidget* d) {
       for (int i = 0; i < 8; ++i)
         EXPECT_EQ(d->findChild<QCheckBox*>(QString("Check1_%1").arg(i))->isChecked(), i == 0) << i;
       Press(d, "Check1_0");
       Press(d, "Check1_1");
       Press(d, "Command1_0");
     },
     [](UserMainWindow&) {
       int lines1 = 0, polygon2 = 0, other = 0;
       std::vector<int32_t> runs;
       for (const ElementRecord& e : LiveElements()) {
         if (e.layer == 1 && e.type == kElLine) ++lines1;
         else if (e.layer == 2 && e.type == kElPolygon) ++polygon2, runs.push_back(e.runSeq);
         else ++other;
       }
       EXPECT_EQ(lines1, 4) << "layer 1 was not chosen";
       EXPECT_EQ(polygon2, 4);
       EXPECT_EQ(runs, (std::vector<int32_t>{1, 2, 3, 4}));
       EXPECT_EQ(other, 0);
     }},
    // Cancel stores nothing of what was changed.
    {"CancelledMarkerPointsKeepTheSize", "frmMarkPunktProps", [] { gMarkPointSize = 1; },
     [](UserMainWindow& t) { t.Choose(2304); },
     [](QWidget* d) {
       EXPECT_EQ(CheckedOf(d, "Option1", 4), 1) << "klein";
       Press(d, "Option1_0");
       Press(d, "Command1_2");
     },
     [](UserMainWindow&) { EXPECT_EQ(gMarkPointSize, 1); }},
};

class DrawingWindowsAsTheUserOpensThem : public UserWindowsTestOf<::testing::TestWithParam<DrawingRoad>> {
 protected:
  void SetUp() override {
    UserWindowsTestOf::SetUp();
    // As the program's entry point: the colours with Qt's colour picker.
    services.entries["frmFarbWahl2"] = [this] {
      QtColorPicker picker;
      frmFarbWahl2 colours(services, picker, window.get());
      colours.exec();
    };
  }
};

TEST_P(DrawingWindowsAsTheUserOpensThem, PresetChangedOkEffect) {
  const DrawingRoad& road = GetParam();
  road.before();
  bool answered = false;
  Answer(road.window, [&](QWidget* d) {
    answered = true;
    road.answer(d);
  });
  road.open(*this);
  QApplication::processEvents();
  ASSERT_TRUE(answered) << road.window << " did not open";
  EXPECT_EQ(TopDialog(), nullptr) << "a dialog stays open";
  road.effect(*this);
  EXPECT_TRUE(services.unhandled.empty()) << services.unhandled.front();
  EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, DrawingWindowsAsTheUserOpensThem, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
