// The speed and zero-point rules and their dialogs: what OK, "Speichern",
// "Abbrechen" and the close box do with the current and the stored values.
#include <QCloseEvent>
#include <QLocale>
#include <gtest/gtest.h>

#include "machine/settings_names.h"
#include "sim_fixture.h"

#include "core/path_helpers.h"
#include "core/state.h"
#include "core/ui/qt_translations.h"
#include "machine/state.h"
#include "platform/ini_file.h"
#include "sim/sim_settings.h"
#include "sim/ui/frm_sim_speed.h"
#include "sim/ui/frm_sim_wnp.h"
#include "support/number_texts.h"
#include "startup/state.h"
#include "support/control_overlaps.h"
#include "support/menu_road.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace {

class SimSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCoreState();
    ResetStartupState();
    ResetMachineState();
    InitSettingsFilePaths();
    gTableTravel = {100000, 50000, 20000, 1200, 0};
  }
  void TearDown() override {
    ResetMachineState();
    ResetStartupState();
    ResetCoreState();
  }
  std::string Key(const std::string& key) { return GetPrivateProfileString("Simulation", key, "", gCommonIniPath); }

  TestFolders folders;
  RecordingUi ui;
  int repaints = 0;
};

TEST(SimSpeedRuleTest, DelaysAndFactorsOfTheSliders) {
  const std::pair<int32_t, int32_t> delays[] = {{0, 1000}, {1, 2000}, {2, 1000}, {100, 20}, {199, 10}, {200, 0}};
  for (auto [position, delay] : delays) {
    double percent = 0;
    EXPECT_EQ(ComputeSimStepDelay(position, 200, percent), delay) << position;
  }
  double percent = 0;
  ComputeSimStepDelay(1, 200, percent);
  EXPECT_EQ(SimSpeedPercentText(percent), " .5");
  const std::pair<int16_t, double> factors[] = {{0, 0}, {100, 1.0}, {101, 1.1}, {200, 11.0}};
  for (auto [value, factor] : factors) {
    gViewerSpeedSlider = value;
    UpdateSimSpeedFactor();
    EXPECT_NEAR(gViewerSpeedFactor, factor, 1e-12) << value;
  }
  gViewerSpeedSlider = 200;
}

TEST_F(SimSettingsTest, ZeroFieldsAreCutAndLimitedToTheTravel) {
  EXPECT_EQ(SimZeroFromField(12.349, 100000), 1234);
  EXPECT_EQ(SimZeroFromField(-3, 100000), 0);
  EXPECT_EQ(SimZeroFromField(5000, 100000), 100000);
  // Two table units per 1/100 mm: field and limit agree on half the travel.
  gStepFactor = 2;
  EXPECT_EQ(SimZeroFieldMaximum(100000), 500.0);
  EXPECT_EQ(SimZeroFromField(500, 100000), 50000);
  EXPECT_EQ(SimZeroFromField(900, 100000), 50000);
}

TEST_F(SimSettingsTest, SpeedDialogOkSaveCancelAndCloseBox) {
  // Factory values: the slider at 100 while the delay is 1 ms.
  ASSERT_EQ(gSimSpeedSlider, 100);
  ASSERT_EQ(gSimStepDelayMs, 1);
  gSimSpeedIndex = 345;  // as read: "Speichern" keeps it
  {
    frmSimSpeed dialog([this] { ++repaints; }, nullptr);
    EXPECT_EQ(dialog.Slider1->value(), 100);
    EXPECT_EQ(dialog.Label9->text().toStdString(), " 50");
    EXPECT_FALSE(dialog.Slider2->isEnabled());
    dialog.Command1_Click(0);
  }
  EXPECT_EQ(gSimStepDelayMs, 20);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(Key("SpeedValue"), "");  // OK stores nothing
  {
    frmSimSpeed dialog([this] { ++repaints; }, nullptr);
    dialog.Slider1->setValue(199);
    dialog.Command1_Click(2);  // Abbrechen
  }
  EXPECT_EQ(gSimStepDelayMs, 20);
  {
    frmSimSpeed dialog([this] { ++repaints; }, nullptr);
    dialog.Slider1->setValue(199);
    dialog.show();
    dialog.close();  // the close box
  }
  EXPECT_EQ(gSimStepDelayMs, 20);
  EXPECT_EQ(gSimSpeedSlider, 100);
  {
    frmSimSpeed dialog([this] { ++repaints; }, nullptr);
    dialog.Slider1->setValue(199);
    dialog.Command1_Click(1);  // Speichern
  }
  EXPECT_EQ(repaints, 4);
  EXPECT_EQ(gSimStepDelayMs, 10);
  EXPECT_EQ(Key("PcIndex"), "199");
  EXPECT_EQ(Key("SpeedValue"), "10");
  EXPECT_EQ(Key("SpeedIndex"), "345");
  EXPECT_EQ(Key("OpenGL"), "200");
  EXPECT_FALSE(Key("Sim-Zero-Point").empty());
  EXPECT_EQ(gFileSettings.simulation.simSpeedIndex, 345);
}

TEST_F(SimSettingsTest, ZeroDialogOkSaveAndCancel) {
  {
    frmSimWNP dialog([this] { ++repaints; }, nullptr);
    EXPECT_EQ(dialog.sidbEdit1[0]->Value(), 20.0);
    EXPECT_EQ(dialog.sidbEdit1[1]->Maximum(), 500.0);
    dialog.sidbEdit1[0]->setText("12.349");
    dialog.sidbEdit1[1]->setText("-4");
    dialog.sidbEdit1[2]->setText("999");
    dialog.Command1_Click(0);
  }
  EXPECT_EQ(gSimZeroPoint, (std::array<int32_t, 3>{1234, 0, 20000}));
  EXPECT_EQ(gFileSettings.simulation.simZeroPoint, (std::array<int32_t, 3>{2000, 2000, 6000}));
  {
    frmSimWNP dialog([this] { ++repaints; }, nullptr);
    dialog.sidbEdit1[0]->setText("1");
    dialog.Command1_Click(2);
  }
  EXPECT_EQ(gSimZeroPoint[0], 1234);
  {
    frmSimWNP dialog([this] { ++repaints; }, nullptr);
    dialog.Command1_Click(1);
  }
  EXPECT_EQ(repaints, 3);
  EXPECT_EQ(Key("Sim-Zero-Point"), "1234 0 20000");
}

// On a German desktop the zero point is written with a decimal point, as the
// manual window's zero-point table writes it, and "0,5" typed is 0.5 mm.
TEST_F(SimSettingsTest, ZeroDialogWritesAPointAndTakesAComma) {
  UseGermanLocale();
  gSimZeroPoint = {21000, -1250, 5};
  {
    frmSimWNP dialog([] {}, nullptr);
    EXPECT_EQ(dialog.sidbEdit1[0]->text(), "210.00");
    EXPECT_EQ(dialog.sidbEdit1[1]->text(), "-12.50");
    for (const std::string& found : NumbersWrittenWithAComma(dialog)) ADD_FAILURE() << found;
    dialog.sidbEdit1[0]->setText("0,5");
    dialog.Command1_Click(0);
  }
  EXPECT_EQ(gSimZeroPoint[0], 50);
  QLocale::setDefault(QLocale::c());
}

// The simulation's parameter windows as the menu "Parameter > Simulation"
// opens them: what each shows first, one field changed, its button pressed,
// and what the next opening shows and the run takes.
struct SimMenuRow {
  const char* caption;     // the entry under "Parameter > Simulation"
  const char* opens;       // the window's name the command opens
  void (*drive)(QWidget* window, std::vector<std::string>& preset);
  int button;              // 0 OK, 1 Speichern, 2 Abbrechen
  std::vector<std::string> preset;
  void (*check)();
  const char* stored;      // the settings key and the text it must hold then,
  const char* storedText;  // nullptr: as it was before the opening
};

void DriveZero(QWidget* w, std::vector<std::string>& preset) {
  auto* d = dynamic_cast<frmSimWNP*>(w);
  ASSERT_NE(d, nullptr);
  for (NumericEdit* field : d->sidbEdit1) preset.push_back(field->text().toStdString());
  d->sidbEdit1[1]->setText("12.5");
}
void DriveSpeed(QWidget* w, std::vector<std::string>& preset) {
  auto* d = dynamic_cast<frmSimSpeed*>(w);
  ASSERT_NE(d, nullptr);
  preset.push_back(std::to_string(d->Slider1->value()));
  preset.push_back(d->Label9->text().toStdString());
  preset.push_back(d->Label5->text().toStdString());
  d->Slider1->setValue(199);
}

const SimMenuRow kSimMenuRows[] = {
    {"Werkstück-Nullpunkt", "frmSimWNP", DriveZero, 0, {"20.00", "20.00", "60.00"},
     [] { EXPECT_EQ(gSimZeroPoint, (std::array<int32_t, 3>{2000, 1250, 6000})); }, "Sim-Zero-Point", nullptr},
    {"Werkstück-Nullpunkt", "frmSimWNP", DriveZero, 1, {"20.00", "20.00", "60.00"},
     [] { EXPECT_EQ(gSimZeroPoint, (std::array<int32_t, 3>{2000, 1250, 6000})); }, "Sim-Zero-Point",
     "2000 1250 6000"},
    {"Werkstück-Nullpunkt", "frmSimWNP", DriveZero, 2, {"20.00", "20.00", "60.00"},
     [] { EXPECT_EQ(gSimZeroPoint, (std::array<int32_t, 3>{2000, 2000, 6000})); }, "Sim-Zero-Point", nullptr},
    {"Geschwindigkeit", "frmSimSpeed", DriveSpeed, 0, {"100", " 50", " 100"}, [] { EXPECT_EQ(gSimStepDelayMs, 10); },
     "PcIndex", nullptr},
    {"Geschwindigkeit", "frmSimSpeed", DriveSpeed, 2, {"100", " 50", " 100"}, [] { EXPECT_EQ(gSimStepDelayMs, 1); },
     "PcIndex", nullptr},
};

TEST_F(SimSettingsTest, TheSimulationMenusWindowsShowTheirValuesAndKeepWhatTheirButtonsSay) {
  for (const SimMenuRow& row : kSimMenuRows) {
    SCOPED_TRACE(std::string(row.caption) + " button " + std::to_string(row.button));
    ResetMachineState();
    ResetStartupState();
    InitSettingsFilePaths();
    gTableTravel = {100000, 50000, 20000, 1200, 0};
    MenuRoad road;
    // The program's handlers show the two windows modally over the main window.
    road.services.open = [this](const std::string& name) {
      if (name == "frmSimWNP") frmSimWNP([this] { ++repaints; }, nullptr).exec();
      if (name == "frmSimSpeed") frmSimSpeed([this] { ++repaints; }, nullptr).exec();
    };
    std::vector<std::string> preset;
    bool reached = false;
    WhenModal answer([&](QWidget* w) {
      reached = w != nullptr;
      // As it opens, every control laid out inside the window, none over another.
      EXPECT_EQ(ControlOverlapProblems(*w), std::vector<std::string>{});
      row.drive(w, preset);
      if (auto* d = dynamic_cast<frmSimWNP*>(w)) d->Command1[static_cast<size_t>(row.button)]->click();
      if (auto* d = dynamic_cast<frmSimSpeed*>(w)) d->Command1[static_cast<size_t>(row.button)]->click();
    });
    const std::string before = Key(row.stored);
    road.Click({"Parameter", "Simulation", row.caption});
    ASSERT_TRUE(reached);
    EXPECT_EQ(road.services.opened, std::vector<std::string>{row.opens});
    EXPECT_EQ(preset, row.preset);
    row.check();
    EXPECT_EQ(Key(row.stored), row.storedText != nullptr ? std::string(row.storedText) : before);
  }
}

}  // namespace
