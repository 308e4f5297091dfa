// The layer and table colour dialog: swatches, the scripted colour picker,
// OK, Speichern, Standardwerte and Abbrechen.
#include "drawing/ui/frm_farb_wahl2.h"

#include <QLabel>
#include <QPushButton>
#include <deque>

#include "core/path_helpers.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/ui/color_picker.h"
#include "drawing_fixture.h"
#include "startup/state.h"
#include "support/test_folders.h"

namespace {

// Answers each pick from the script: a colour, or -1 for a cancel.
class ScriptedPicker final : public ColorPickerService {
 public:
  // On a cancel the chosen colour is left untouched and false is returned. An empty script counts
  // as a cancel too, so a pick the test did not plan never reads from an empty queue. The start
  // colour is noted first, for cancelled picks as well.
  bool PickColor(QWidget*, int32_t start, int32_t& chosen) override {
    starts.push_back(start);
    if (script.empty() || script.front() < 0) {
      if (!script.empty()) script.pop_front();
      return false;
    }
    chosen = script.front();
    script.pop_front();
    return true;
  }
  std::deque<int32_t> script;
  std::vector<int32_t> starts;
};

// Saving is counted and still carried out, because a test reads the settings file afterwards. The
// redraw and the layer display are only counted.
class CountingServices final : public MainServices {
 public:
  bool SaveAllSettings() override {
    ++saves;
    return MainServices::SaveAllSettings();
  }
  void RedrawDrawing() override { ++redraws; }
  void ShowCurrentLayer() override { ++layerShows; }
  int saves = 0, redraws = 0, layerShows = 0;
};

class FarbWahlTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    InitSettingsFilePaths();
    gMainWindowMode = 1;
    // Gives each layer its own colour, layer 3 for example 0x030303, so that a mixed-up index
    // shows. The array is used from 1 to 10.
    for (size_t i = 1; i <= 10; ++i) gLayerColors[i] = static_cast<int32_t>(i * 0x010101);
    gTableColor = 0x202020;
  }
  std::string UserFile() const { return ReadWholeFile(gUserIniPath); }
  ScriptedPicker picker;
  CountingServices services;
};

TEST_F(FarbWahlTest, LoadShowsTheColoursAndTheTexts) {
  frmFarbWahl2 w(services, picker);
  EXPECT_EQ(w.windowTitle().toStdString(), "Farbe");
  EXPECT_EQ(w.Label1[2]->text().toStdString(), "Layer 3 :");
  // The controls count from 0 and the layers from 1: swatch 2 belongs to layer 3.
  EXPECT_EQ(w.SwatchColor(w.lblLayerColor[2]), 0x030303);
  EXPECT_EQ(w.SwatchColor(w.lblMiscColor), 0x202020);
  EXPECT_EQ(w.Command2[1]->text().toStdString(), "Speichern");
}

TEST_F(FarbWahlTest, SpeichernWritesTheChangedLayerOkWritesNothing) {
  {
    frmFarbWahl2 w(services, picker);
    picker.script = {0x0000FF};
    w.Command1_Click(2);
    EXPECT_EQ(picker.starts, std::vector<int32_t>{0x030303}) << "the picker starts at the swatch's colour";
    // Index 0 is OK, 1 is Speichern and 2 is Abbrechen.
    w.Command2_Click(0);
  }
  EXPECT_EQ(gLayerColors[3], 0x0000FF);
  EXPECT_EQ(services.saves, 0);
  EXPECT_EQ(UserFile(), "") << "OK keeps the colours for this run only";
  // OK applies the table colour to the drawing's background as well, although only a layer was
  // changed.
  EXPECT_EQ(frame.backColor, 0x202020);
  EXPECT_EQ(services.redraws, 1);
  {
    frmFarbWahl2 w(services, picker);
    picker.script = {0x00FF00};
    w.Command1_Click(2);
    w.Command2_Click(1);
  }
  EXPECT_EQ(services.saves, 1);
  EXPECT_EQ(gFileSettings.colors.layerColors[3], 0x00FF00);
  const std::string file = UserFile();
  const size_t section = file.find("[Colors]");
  ASSERT_NE(section, std::string::npos) << file;
  // The colour is written as a decimal number, 0x00FF00 as 65280. The search starts at the section
  // heading, so an equal key further up would not count.
  EXPECT_NE(file.find("Color Layer 3= " + std::to_string(0x00FF00), section), std::string::npos) << file;
}

// The standard colours go into the swatches only. Leaving by Abbrechen therefore keeps the colours
// from SetUp and causes no redraw.
TEST_F(FarbWahlTest, StandardwerteThenAbbrechenChangesNothing) {
  frmFarbWahl2 w(services, picker);
  w.cmdStandard_Click();
  EXPECT_EQ(w.SwatchColor(w.lblLayerColor[1]), 0xFF0000) << "layer 2 light blue";
  EXPECT_EQ(w.SwatchColor(w.lblMiscColor), 0xC0C0C0);
  w.Command2_Click(2);
  EXPECT_EQ(gLayerColors[2], 0x020202);
  EXPECT_EQ(gTableColor, 0x202020);
  EXPECT_EQ(services.redraws, 0);
}

// The second pick goes through the same handler and succeeds, which shows that the first one kept
// the colour because of the cancel and not because the handler does nothing.
TEST_F(FarbWahlTest, ACancelledPickKeepsTheSwatch) {
  frmFarbWahl2 w(services, picker);
  picker.script = {-1};
  w.Command3_Click();
  EXPECT_EQ(w.SwatchColor(w.lblMiscColor), 0x202020);
  picker.script = {0x445566};
  w.Command3_Click();
  EXPECT_EQ(w.SwatchColor(w.lblMiscColor), 0x445566);
}

}  // namespace
