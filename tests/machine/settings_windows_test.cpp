// The settings windows around the machine parameters, driven through their
// control models: what OK, "Speichern" and "Abbrechen" take over, the rules
// that keep the controls consistent, the refusals, and the settings file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/path_helpers.h"
#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/function_state.h"
#include "machine/params/coordinate_boxes.h"
#include "machine/params/param_window.h"
#include "machine/params/spindle_line.h"
#include "machine/settings_names.h"
#include "params_fixture.h"
#include "startup/io_names.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The line "key=value" of a section in a settings file, "" when missing.
std::string KeyLine(const std::string& file, const std::string& section, const std::string& key) {
  std::istringstream in(file);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inSection = line == "[" + section + "]";
      continue;
    }
    if (inSection && line.rfind(key + "=", 0) == 0) return line;
  }
  return "";
}

class SettingsWindows : public ZarnParaTest {
 protected:
  ParamWindow& Open(const std::string& form, bool readOnly = false) {
    w = MakeParamWindow(form);
    EXPECT_NE(w, nullptr) << form;
    w->SetReadOnly(readOnly);
    w->Load();
    return *w;
  }
  std::string Common() const { return ReadFile(gCommonIniPath); }
  std::string User() const { return ReadFile(gUserIniPath); }
  std::string Line(const std::string& section, const std::string& key) const {
    return KeyLine(Common(), section, key);
  }
  // A program start over the files as they are; its error flag.
  static int16_t Reload() {
    ResetCoreState();
    ResetStartupState();
    InitSettingsFilePaths();
    SetSettingsDefaults();
    int16_t errorFlag = 0;
    LoadAllSettings(errorFlag);
    return errorFlag;
  }
  std::unique_ptr<ParamWindow> w;
};

// ---- Extended settings ---------------------------------------------------------

TEST_F(SettingsWindows, ParallelOperationGivesTheAddressesAndTheAxisSet) {
  ParamWindow& a = Open("frmAdvancedParams");
  const std::string before = Common();
  a.m.Select("optParallel", 1);
  a.m.Select("optAdress1", 1);  // Y
  a.m.Select("optAddress3", 2);  // Z
  ASSERT_TRUE(a.Command1_Click(0));
  EXPECT_EQ(gParallelAxisMask, 6);
  EXPECT_EQ(gParallelAddress, (std::array<int16_t, 3>{0, 1, 3}));
  // OK alone: the stored copy and the file stay.
  EXPECT_EQ(gFileSettings.advanced.parallelAxisMask, 0);
  EXPECT_EQ(Common(), before);

  // "Nein" keeps the addresses, so "Ja" shows them again at the next opening.
  Open("frmAdvancedParams").m.Select("optParallel", 0);
  ASSERT_TRUE(w->Command1_Click(1));
  EXPECT_EQ(gParallelAxisMask, 0);
  EXPECT_EQ(gParallelAddress, (std::array<int16_t, 3>{0, 1, 3}));
  EXPECT_EQ(Line("Advanced", "ParallelXYZ"), "ParallelXYZ= 0");
  EXPECT_EQ(Line("Advanced", "ParallelAddZ"), "ParallelAddZ= 3");
  ParamWindow& again = Open("frmAdvancedParams");
  EXPECT_EQ(again.m.Selection("optAdress1"), 1);
  EXPECT_EQ(again.m.Selection("optAddress3"), 2);
  EXPECT_FALSE(again.m.At("fraAddress1").enabled);
}

TEST_F(SettingsWindows, AddressesNeverNameOneAxis) {
  struct Case {
    int address1, address3;  // starting axes
    const char* chosenGroup;
    int chosen;
    int expect1, expect3;
  };
  const Case cases[] = {
      {0, 1, "optAddress3", 0, 1, 0},  // X for address 3 moves address 1 to Y
      {0, 2, "optAdress1", 2, 2, 0},   // Z for address 1 moves address 3 to X
      {1, 2, "optAdress1", 0, 0, 2},   // no clash: nothing moves
  };
  for (const Case& c : cases) {
    ParamWindow& a = Open("frmAdvancedParams");
    a.m.Select("optParallel", 1);
    a.m.At("optAdress1").selection = c.address1;
    a.m.At("optAddress3").selection = c.address3;
    a.m.Select(c.chosenGroup, c.chosen);
    EXPECT_EQ(a.m.Selection("optAdress1"), c.expect1) << c.chosenGroup << c.chosen;
    EXPECT_EQ(a.m.Selection("optAddress3"), c.expect3) << c.chosenGroup << c.chosen;
  }
  // A clash that got past the rule is refused and never saved.
  ParamWindow& a = Open("frmAdvancedParams");
  a.m.Select("optParallel", 1);
  a.m.At("optAdress1").selection = 2;
  a.m.At("optAddress3").selection = 2;
  EXPECT_FALSE(a.Command1_Click(1));
  EXPECT_EQ(ui.boxes.back().prompt, LoadResText(4375));
  EXPECT_EQ(gParallelAxisMask, 0);
  EXPECT_EQ(gFileSettings.advanced.parallelAxisMask, 0);
}

TEST_F(SettingsWindows, MotorCurrentsDefaultsLatheCaptionsAndTheRestrictedView) {
  ParamWindow& a = Open("frmAdvancedParams");
  // This edition drives lathes: X and Z frames swap their captions.
  EXPECT_EQ(a.m.At("fraSmotTypX").caption, LoadResText(texts::kZAxisLabel));
  EXPECT_EQ(a.m.At("fraSmotTypZ").caption, LoadResText(texts::kXAxisLabel));
  a.m.Select("optSmotTypX", 0);
  a.m.Select("optParallel", 1);
  a.Click("Command2");  // "Standardwerte" into the options only
  EXPECT_EQ(a.m.Selection("optSmotTypX"), 2);
  EXPECT_EQ(a.m.Selection("optParallel"), 0);
  EXPECT_TRUE(a.Command1_Click(2));
  EXPECT_EQ(gMotorTypeIndex, (std::array<int16_t, 4>{2, 2, 2, 2}));

  Open("frmAdvancedParams").m.Select("optSmotTypU", 1);
  ASSERT_TRUE(w->Command1_Click(0));
  EXPECT_EQ(gMotorTypeIndex[3], 1);

  // Read-only: the frame is disabled, only OK shows, and OK writes nothing back.
  ParamWindow& r = Open("frmAdvancedParams", true);
  EXPECT_FALSE(r.m.At("fraSmotTyp").enabled);
  EXPECT_FALSE(r.m.At("Command1(1)").visible);
  EXPECT_FALSE(r.m.At("Command1(2)").visible);
  r.m.Select("optSmotTypU", 0);
  EXPECT_TRUE(r.Command1_Click(0));
  EXPECT_EQ(gMotorTypeIndex[3], 1);
}

// ---- Measuring system ----------------------------------------------------------

TEST_F(SettingsWindows, MeasuringSystemTakesCheckedAxesAndKeepsTheOthers) {
  ParamWindow& wm = Open("frmParameterWegmesssystem");
  EXPECT_FALSE(wm.m.At("SSCheck2(0)").enabled);  // factory: switched off
  wm.m.SetValue("SSCheck1", -1);
  EXPECT_TRUE(wm.m.At("SSCheck2(0)").enabled);
  wm.m.SetValue("SSCheck2(1)", -1);
  wm.m.Select("Option4", 2);  // Y in mode 3: option A forced, B disabled
  EXPECT_EQ(gWegmessMode[1], 3) << "a mode click is in force at once";
  EXPECT_EQ(wm.m.Selection("BezugY"), 0);
  EXPECT_FALSE(wm.m.At("Option9").enabled);
  EXPECT_TRUE(wm.m.At("sidbRegelRadiusY").enabled);
  wm.m.SetValue("sidbAufloesungY", 5);
  wm.m.SetValue("sidbAufloesungX", 7);  // X unchecked: not taken
  const std::string before = Common();
  ASSERT_TRUE(wm.Command1_Click(0));
  EXPECT_EQ(gWegmessActive, 1);
  EXPECT_EQ(gWegmessAxes, 2);
  EXPECT_EQ(gWegmessMode, (std::array<int16_t, 3>{1, 3, 1}));
  EXPECT_EQ(gWegmessResolution, (std::array<double, 3>{2, 5, 2}));
  EXPECT_EQ(Common(), before);

  // Activation off: Aktiviert and the axis set become 0, the axes' values stay.
  Open("frmParameterWegmesssystem").m.SetValue("SSCheck1", 0);
  ASSERT_TRUE(w->Command1_Click(1));
  EXPECT_EQ(gWegmessActive, 0);
  EXPECT_EQ(gWegmessAxes, 0);
  EXPECT_EQ(gWegmessMode[1], 3);
  EXPECT_EQ(Line("Advanced", "WegmesssystemAktiviert"), "WegmesssystemAktiviert= 0");
  EXPECT_EQ(Line("Advanced", "Modus"), "Modus= 1 3 1");
  EXPECT_EQ(Line("Advanced", "Aufloesung"), "Aufloesung= 2 5 2");
  EXPECT_EQ(Line("Advanced", "Toleranz"), "Toleranz= .5 .5 .5");
  EXPECT_EQ(Line("Advanced", "InspectionInterval"), "InspectionInterval= 1.25 1.25 1.25");
}

TEST_F(SettingsWindows, MeasuringSystemWithLookAheadAndItsRefusals) {
  gWegmessActive = 1;
  gWegmessAxes = 1;
  gWegmessReferenceMode = {1, 1, 0};
  gLookAheadActive = -1;
  ParamWindow& wm = Open("frmParameterWegmesssystem");
  // X in mode 1 with its bit opens in mode 2; reference mode B opens as A on every axis.
  EXPECT_EQ(wm.m.Selection("Option3"), 1);
  EXPECT_FALSE(wm.m.At("Option3(0)").enabled);
  EXPECT_EQ(wm.m.Selection("BezugX"), 0);
  EXPECT_EQ(wm.m.Selection("BezugY"), 0);
  EXPECT_EQ(wm.m.Selection("Option4"), -1);  // Y without its bit: no mode shown
  // The opening's corrections are in force at once and stay after Abbrechen.
  EXPECT_EQ(gWegmessMode[0], 2);
  EXPECT_EQ(gWegmessMode[1], 1) << "an axis without its bit keeps mode 1";
  EXPECT_EQ(gWegmessReferenceMode, (std::array<int16_t, 3>{0, 0, 0}));
  EXPECT_TRUE(wm.Command1_Click(2));
  EXPECT_EQ(gWegmessMode[0], 2);
  EXPECT_EQ(gWegmessReferenceMode[0], 0);
  // A mode click followed by Abbrechen stays as well.
  Open("frmParameterWegmesssystem").m.Select("Option3", 2);
  EXPECT_TRUE(w->Command1_Click(2));
  EXPECT_EQ(gWegmessMode[0], 3);

  // OK takes the fields as they stand: no range check, no message.
  ParamWindow& r = Open("frmParameterWegmesssystem");
  r.m.SetValue("sidbAufloesungX", 0);
  r.m.SetValue("sidbToleranzRadiusX", -0.5);
  r.m.SetValue("sidbPruefIntervallX", -1);
  EXPECT_TRUE(r.Command1_Click(0));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gWegmessResolution[0], 0);
  EXPECT_EQ(gWegmessToleranceRadius[0], -0.5);
  EXPECT_EQ(gWegmessCheckInterval[0], -1);
}

TEST_F(SettingsWindows, AToleranceOfTwoNumbersIsIgnoredAtStartUp) {
  Open("frmParameterWegmesssystem").m.SetValue("SSCheck1", -1);
  ASSERT_TRUE(w->Command1_Click(1));
  // Edit the file by hand: two numbers for three axes.
  std::string file = Common();
  const std::string old = "Toleranz= .5 .5 .5";
  file.replace(file.find(old), old.size(), "Toleranz= .7 .7");
  std::ofstream(gCommonIniPath, std::ios::binary) << file;
  const int16_t errorFlag = Reload();
  EXPECT_EQ(errorFlag, -1);
  EXPECT_EQ(gWegmessToleranceRadius, (std::array<double, 3>{0.5, 0.5, 0.5}));
  EXPECT_EQ(gWegmessActive, 1);
}

// ---- C axes ----------------------------------------------------------------------

TEST_F(SettingsWindows, CAxisFactoryOpeningAndTheSpecialFormat) {
  ParamWindow& c = Open("frmParameterCAchse");
  EXPECT_EQ(c.m.caption, LoadResText(texts::kCAxisTab));
  EXPECT_FALSE(c.m.Checked("ssckCAchseAktiviert"));
  EXPECT_TRUE(c.m.At("ssckCAchseAktiviert").enabled);
  EXPECT_FALSE(c.m.At("fraParameterCAchse").enabled);
  EXPECT_EQ(c.m.Selection("Option1"), 0);
  EXPECT_EQ(c.m.SelectedText("cmbCAchseUebersetz"), "40 : 18");
  EXPECT_EQ(c.m.Value("silgCAchseMotor"), 40);
  EXPECT_EQ(c.m.Value("silgEditCAchseSchritte"), 1600);
  EXPECT_EQ(c.m.Selection("optEncoder"), 0);
  c.m.SetValue("ssckCAchseAktiviert", -1);
  EXPECT_TRUE(c.m.At("Frame3").enabled);
  EXPECT_FALSE(c.m.At("Frame4").enabled);

  c.m.Select("Option1", 1);
  EXPECT_TRUE(c.m.At("silgCAchseMotor").enabled);
  c.m.SetValue("silgCAchseMotor", 30);
  c.m.SetValue("silgCAchseSpindel", 15);
  const std::string before = Common();
  ASSERT_TRUE(c.Command1_Click(0));
  EXPECT_EQ(gZarnCAxisGear[0], (std::array<int16_t, 2>{30, 15}));
  EXPECT_EQ(gCAxis.standardFormat, 0);
  EXPECT_EQ(gCAxis.activated, -1);
  EXPECT_EQ(gZarnCAxisEnabled, -1);
  EXPECT_EQ(gFileSettings.machiningUnits.cAxis.standardFormat, 1);
  EXPECT_EQ(Common(), before);

  // Speichern writes the key; "Standardformate" with 16 : 32 ignores the teeth.
  ParamWindow& s = Open("frmParameterCAchse");
  s.m.Select("Option1", 0);
  s.m.Select("cmbCAchseUebersetz", 2);
  ASSERT_TRUE(s.Command1_Click(1));
  EXPECT_EQ(gZarnCAxisGear[0], (std::array<int16_t, 2>{16, 32}));
  EXPECT_EQ(Line("MachiningUnits", "CAxisParameter"), "CAxisParameter=-1 0 1 2 30 15 1600 1");

  // Abbrechen after a format click keeps the click; the ratio stays.
  Open("frmParameterCAchse").m.Select("Option1", 1);
  EXPECT_TRUE(w->Command1_Click(2));
  EXPECT_EQ(gCAxis.standardFormat, 0);
  EXPECT_EQ(gZarnCAxisGear[0], (std::array<int16_t, 2>{16, 32}));
}

// The in-use flag follows the window's own kind from its opening on, and
// again on OK, whatever the other kind says.
TEST_F(SettingsWindows, CAxisInUseFollowsTheOpeningAndOk) {
  gCAxis.activated = 0;
  gHighPowerCAxis.activated = -1;
  gZarnCAxisEnabled = -1;
  Open("frmParameterCAchse");
  EXPECT_EQ(gZarnCAxisEnabled, 0);
  EXPECT_TRUE(w->Command1_Click(2));
  EXPECT_EQ(gZarnCAxisEnabled, 0) << "Abbrechen leaves the opening's flag";
  Open("frmParameterServoCAchse");
  EXPECT_EQ(gZarnCAxisEnabled, -1);
  w->m.SetValue("ssckServoCAchseAktiviert", 0);
  ASSERT_TRUE(w->Command1_Click(0));
  EXPECT_EQ(gZarnCAxisEnabled, 0);
  EXPECT_EQ(gHighPowerCAxis.activated, 0);
  // OK takes the fields without a range check of its own.
  ParamWindow& c = Open("frmParameterCAchse");
  c.m.SetValue("ssckCAchseAktiviert", -1);
  c.m.Select("Option1", 1);
  c.m.SetValue("silgCAchseMotor", 99);
  c.m.SetValue("silgCAchseSpindel", 1);
  c.m.SetValue("silgEditCAchseSchritte", 99999);
  ASSERT_TRUE(c.Command1_Click(0));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gCAxis.stepsPerRevolution, 99999);
  EXPECT_EQ(gZarnCAxisGear[0], (std::array<int16_t, 2>{99, 1}));
  EXPECT_EQ(gZarnCAxisEnabled, -1);
}

TEST_F(SettingsWindows, HighPowerCAxisRangesOnOpeningAndTheRefusedQuotient) {
  gHighPowerCAxis.ratioIndex = 5;
  gHighPowerCAxisRamp = 12;
  gHighPowerCAxis.encoderActive = 3;
  gHighPowerCAxisType = 7;
  ParamWindow& c = Open("frmParameterServoCAchse");
  EXPECT_EQ(c.m.SelectedText("cmbServoCAchseUebersetz"), "40 : 18");
  EXPECT_EQ(c.m.SelectedText("cmbServoRampe"), "1");
  EXPECT_EQ(c.m.Selection("optEncoder"), 1);
  EXPECT_EQ(c.m.Selection("optTyp"), 1);
  EXPECT_EQ(c.m.At("Label4").caption.substr(0, 18), "Rampe zum anfahren");
  // The opening puts the list indexes out of range to the first entry.
  EXPECT_EQ(gHighPowerCAxis.ratioIndex, 0);
  EXPECT_EQ(gHighPowerCAxisRamp, 0);

  // 99 spindle teeth to 1 motor tooth at 1600 steps: 158400 steps per C turn.
  c.m.Select("Option1", 1);
  c.m.SetValue("silgServoCAchseMotor", 1);
  c.m.SetValue("silgServoCAchseSpindel", 99);
  EXPECT_FALSE(c.Command1_Click(0));
  EXPECT_EQ(c.m.focus, "silgEditServoCAchseSchritte");
  c.m.SetValue("silgEditServoCAchseSchritte", 330);  // 32670 steps: taken
  c.m.Select("cmbServoRampeNothalt", 3);
  c.m.Select("optTyp", 0);
  ASSERT_TRUE(c.Command1_Click(0));
  EXPECT_EQ(gZarnCAxisGear[1], (std::array<int16_t, 2>{1, 99}));
  EXPECT_EQ(gHighPowerCAxisStopRamp, 3);
  EXPECT_EQ(gHighPowerCAxisType, 1);
  EXPECT_EQ(gHighPowerCAxisRamp, 0);
}

TEST_F(SettingsWindows, TheReaderRefusesToothCountsBelowOne) {
  std::string file = Common();
  const std::string old = "CAxisParameter= 0 0 1 0 40 18 1600 1";
  ASSERT_NE(file.find(old), std::string::npos);
  file.replace(file.find(old), old.size(), "CAxisParameter=-1 0 0 0 0 18 1600 1");
  std::ofstream(gCommonIniPath, std::ios::binary) << file;
  const int16_t errorFlag = Reload();
  EXPECT_EQ(errorFlag, -1);
  EXPECT_EQ(gCAxis.motorTeeth, 40);
  EXPECT_EQ(gCAxis.activated, 0);
}

// ---- Spindle converters ---------------------------------------------------------

struct SpindleCase {
  const char* form;
  float divider;
  const char* field;  // where Enter is pressed
  double typed;
  double rpm, volt, u1k, u1;
  int32_t message;  // 0 none
};

class SpindleTest : public SettingsWindows, public ::testing::WithParamInterface<SpindleCase> {};

TEST_P(SpindleTest, EnterGivesTheOtherValues) {
  const SpindleCase& c = GetParam();
  gSpindleMaxControlVoltage = 10;
  ParamWindow& s = Open(c.form);
  s.Click("Command2");  // the kind's standard values
  s.m.SetValue("sidbHardwareteiler", c.divider);
  s.m.SetValue(c.field, c.typed);
  s.Enter(c.field);
  EXPECT_NEAR(s.m.Value("sidbSpindelRPM"), c.rpm, 0.01);
  EXPECT_NEAR(s.m.Value("sidbSpannungUmrichter"), c.volt, 0.005);
  EXPECT_NEAR(s.m.Value("sidbSpannungU1k"), c.u1k, 0.005);
  EXPECT_NEAR(s.m.Value("sidbSpannungU1"), c.u1, 0.005);
  if (c.message == 0) {
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().prompt;
  } else {
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back().prompt.substr(0, LoadResText(c.message).size()), LoadResText(c.message));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpindleTest,
    ::testing::Values(
        SpindleCase{"frmParamSchnellfreqSpindel", 2, "sidbSpindelRPM", 30000, 30000, 3, 6, 15, 0},
        SpindleCase{"frmParamSchnellfreqSpindel", 2, "sidbSpindelRPM", 10000, 10000, 1, 2, 5, 0},
        SpindleCase{"frmParamSchnellfreqSpindel", 2, "sidbSpindelRPM", 50000, 50000, 5, 10, 25, 0},
        SpindleCase{"frmParamDrehstromspindel", 2, "sidbSpindelRPM", 7250, 7250, 2.5, 5, 12.5, 0},
        SpindleCase{"frmParamDrehstromspindel", 2, "sidbSpindelRPM", 3000, 3000, 0, 0, 0, 0},
        SpindleCase{"frmParamOsada", 2, "sidbSpindelRPM", 20500, 20500, 2.75, 5.5, 13.75, 0},
        // The line goes on below its two pairs.
        SpindleCase{"frmParamSchnellfreqSpindel", 2, "sidbSpannungUmrichter", 0.5, 5000, 0.5, 1, 2.5, 0},
        SpindleCase{"frmParamSchnellfreqSpindel", 3, "sidbSpindelRPM", 50000, 33333.33, 3.33, 10, 25, 5367},
        SpindleCase{"frmParamSchnellfreqSpindel", 1, "sidbSpannungU1", 25, 50000, 5, 5, 12.5, 5369},
        SpindleCase{"frmParamSchnellfreqSpindel", 3, "sidbSpannungUmrichter", 4, 33333.33, 3.33, 10, 25, 5370},
        SpindleCase{"frmParamOsada", 2, "sidbSpannungUmrichter", 1, 5333, 1, 2, 5, 0},
        SpindleCase{"frmParamOsada", 3, "sidbSpannungUmrichter", 1, 5333.33, 1, 3, 7.5, 0},
        // Out of range: 4375, nothing changes (the standard test values stay).
        SpindleCase{"frmParamSchnellfreqSpindel", 3, "sidbSpindelRPM", 9999, 9999, 5, 10, 25, 4375},
        SpindleCase{"frmParamSchnellfreqSpindel", 2, "sidbSpannungU1", 26, 50000, 5, 10, 26, 4375},
        SpindleCase{"frmParamSchnellfreqSpindel", 2, "sidbSpannungU1k", 10.5, 50000, 5, 10.5, 25, 4375},
        SpindleCase{"frmParamSchnellfreqSpindel", 2, "sidbSpannungUmrichter", 5.5, 50000, 5.5, 10, 25, 4375}),
    [](const ::testing::TestParamInfo<SpindleCase>& info) {
      return std::string(info.param.form + 8) + "_" + std::to_string(info.index);
    });

TEST_F(SettingsWindows, SpindleWindowEditsTheWorkingLineAndTakesOkAsTyped) {
  gSpindleMaxControlVoltage = 10;
  gHighFrequencySpindle = {20000, 2, 40000, 4};
  const std::string before = Common();
  ParamWindow& s = Open("frmParamSchnellfreqSpindel");
  s.Click("Command2");
  EXPECT_EQ(gHighFrequencySpindle, (SpindleCurve{10000, 1, 50000, 5})) << "Standardwerte at once";
  s.m.SetValue("sidbHardwareteiler", 3);
  s.Enter("sidbHardwareteiler");
  EXPECT_EQ(gSpindleHardwareDivider, 3) << "Enter takes the divider at once";
  EXPECT_TRUE(s.Command1_Click(2));
  // "Standardwerte" and Enter followed by "Abbrechen" stay in force; the
  // settings file keeps the old values.
  EXPECT_EQ(gHighFrequencySpindle, (SpindleCurve{10000, 1, 50000, 5}));
  EXPECT_EQ(gSpindleHardwareDivider, 3);
  EXPECT_EQ(Common(), before);

  // Leaving the rpm fields and the maximum voltage takes them; the minimum
  // voltage waits for OK.
  ParamWindow& l = Open("frmParamSchnellfreqSpindel");
  l.m.SetValue("sidbSpindelRPMMin", 12000);
  l.LostFocus("sidbSpindelRPMMin");
  l.m.SetValue("sidbSpindelRPMMax", 48000);
  l.LostFocus("sidbSpindelRPMMax");
  l.m.SetValue("sidbSpannungUmrichterMax", 4.5);
  l.LostFocus("sidbSpannungUmrichterMax");
  l.m.SetValue("sidbSpannungUmrichterMin", 0.5);
  l.LostFocus("sidbSpannungUmrichterMin");
  EXPECT_EQ(gHighFrequencySpindle, (SpindleCurve{12000, 1, 48000, 4.5f}));
  EXPECT_TRUE(l.Command1_Click(2));
  EXPECT_EQ(gHighFrequencySpindle, (SpindleCurve{12000, 1, 48000, 4.5f}));

  // OK takes every field as typed, a line without a slope or a divider of 0
  // included, with no message.
  ui.boxes.clear();  // the divider of 3 could not reach the test rpm
  struct Typed {
    const char* field;
    double value;
  };
  for (const Typed& t : {Typed{"sidbSpindelRPMMin", 48000}, Typed{"sidbSpannungUmrichterMin", 4.5},
                         Typed{"sidbHardwareteiler", 0}}) {
    ParamWindow& r = Open("frmParamSchnellfreqSpindel");
    r.m.SetValue(t.field, t.value);
    EXPECT_TRUE(r.Command1_Click(0)) << t.field;
    EXPECT_EQ(r.m.Value(t.field), t.value) << t.field;
  }
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gHighFrequencySpindle, (SpindleCurve{48000, 4.5f, 48000, 4.5f}));
  EXPECT_EQ(gSpindleHardwareDivider, 0);
  // The test area refuses to compute with it and changes nothing.
  ParamWindow& t = Open("frmParamSchnellfreqSpindel");
  t.Enter("sidbHardwareteiler");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(gSpindleHardwareDivider, 0);
  EXPECT_TRUE(t.Command1_Click(2));

  ParamWindow& ok = Open("frmParamSchnellfreqSpindel");
  ok.Click("Command2");
  ok.m.SetValue("sidbSpindelRPMMax", 45000);
  ok.m.SetValue("sidbHardwareteiler", 2.5);
  ASSERT_TRUE(ok.Command1_Click(1));
  EXPECT_EQ(gHighFrequencySpindle, (SpindleCurve{10000, 1, 45000, 5}));
  EXPECT_EQ(Line("MachiningUnits", "HighSpeedSpindles"), "HighSpeedSpindles= 10000 1 45000 5");
  EXPECT_EQ(Line("MachiningUnits", "HardwareDivider"), "HardwareDivider= 2.5");
}

TEST(SpindleLine, VoltageAndRpmAreInverse) {
  const SpindleCurve s{10000, 1, 50000, 5};
  EXPECT_FLOAT_EQ(SpindleVoltageFromRpm(30000, s), 3.0f);
  EXPECT_DOUBLE_EQ(SpindleRpmFromVoltage(3.0f, s), 30000);
  EXPECT_FALSE(SpindleLineUsable({10000, 5, 50000, 5}));
}

// ---- Machine settings ------------------------------------------------------------

TEST_F(SettingsWindows, MachineSettingsReadTheFactorAndTheSpeeds) {
  ParamWindow& mp = Open("frmMachinePara");
  // A fresh installation: "Standard" with .01, "Metabo" with 7000 and 27000.
  EXPECT_EQ(mp.m.SelectedText("cboTyp"), LoadResText(texts::kMachineTypeStandard));
  EXPECT_EQ(mp.m.Text("txtzarn"), ".01");
  EXPECT_EQ(mp.m.Text("txtmin"), "7000");
  EXPECT_EQ(mp.m.Text("txtmax"), "27000");
  EXPECT_TRUE(mp.m.At("Frame1(0)").visible);
  EXPECT_FALSE(mp.m.At("Frame1(3)").visible);

  struct Case {
    const char* factor;
    float expect;
    const char* speed;
    int32_t expectSpeed;
  };
  for (const Case& c : {Case{".125", 0.12f, "2700.5", 2700}, Case{"1,5", 1.5f, "2701.5", 2702},
                        Case{"1.15", 1.15f, "12abc", 12}, Case{"-.125", -0.13f, "x", 0}}) {
    ParamWindow& p = Open("frmMachinePara");
    p.m.SetText("txtzarn", c.factor);
    p.m.SetText("txtmin", c.speed);
    ASSERT_TRUE(p.Command1_Click(0));
    EXPECT_FLOAT_EQ(gMachineKindFeedFactor[0], c.expect) << c.factor;
    EXPECT_EQ(gSpindleMinSpeed[0], c.expectSpeed) << c.speed;
  }
}

TEST_F(SettingsWindows, MachineSettingsKeepEveryRowOfTheListsAndSaveThemAll) {
  ParamWindow& mp = Open("frmMachinePara");
  mp.DropDown("cboTyp");
  mp.m.Select("cboTyp", 1);  // "Massiv"
  mp.m.SetText("txtzarn", "2");
  mp.DropDown("cboTyp");
  mp.m.Select("cboTyp", 2);  // "Portal"
  EXPECT_EQ(mp.m.Text("txtzarn"), ".01");
  mp.m.SetText("txtzarn", "3");
  ASSERT_TRUE(mp.Command1_Click(1));
  EXPECT_EQ(gMachineKindIndex, 2);
  EXPECT_EQ(gMachineKindFeedFactor, (std::array<float, 4>{0.01f, 2, 3, 0.01f}));
  EXPECT_EQ(Line("Coordinates", "TableType"), "TableType= 7000 0 0 0 27000 0 0 0 .01 2 3 .01 2 0");

  // Abbrechen drops the copy, rows included.
  ParamWindow& c = Open("frmMachinePara");
  c.DropDown("cboTyp");
  c.m.Select("cboTyp", 1);
  c.m.SetText("txtzarn", "5");
  c.DropDown("cboTyp");
  c.m.Select("cboTyp", 0);
  EXPECT_TRUE(c.Command1_Click(2));
  EXPECT_EQ(gMachineKindFeedFactor[1], 2);
}

TEST_F(SettingsWindows, TheCounterStartsAgainOnlyWhenItsStartChanges) {
  gSettings.miscellaneous.serialStart = 10;
  gSerialCounter = 17;
  ParamWindow& mp = Open("frmMachinePara");
  EXPECT_EQ(mp.m.At("Label1(7)").caption, "17");
  mp.m.SetValue("silgEdit1(0)", 3);
  mp.m.SetValue("sidbEdit1(0)", 12.345);
  ASSERT_TRUE(mp.Command1_Click(0));
  EXPECT_EQ(gSerialCounter, 17);
  EXPECT_EQ(gWorkpieceCopies[0], 3);
  EXPECT_EQ(gWorkpieceCopyOffset[0], 1234);  // halves to even

  Open("frmMachinePara").m.SetText("sitxEdit1(0)", "100");
  w->m.SetText("sitxEdit1(1)", "5");
  ASSERT_TRUE(w->Command1_Click(0));
  EXPECT_EQ(gSerialCounter, 100);
  EXPECT_EQ(gSerialStep, 5);

  // A copy count beyond the field is refused.
  Open("frmMachinePara").m.SetValue("silgEdit1(1)", 1000);
  EXPECT_FALSE(w->Command1_Click(0));
  EXPECT_EQ(w->m.focus, "silgEdit1(1)");
}

TEST_F(SettingsWindows, HomingOptionsOutdateTheProgramListAsTheirEffectChanges) {
  // "-" no change, "L" outdated in lathe mode only, "O" outdated.
  const char* table[4][4] = {{"-", "L", "-", "O"}, {"L", "-", "L", "O"}, {"-", "L", "-", "O"}, {"O", "O", "O", "-"}};
  for (int lathe = 0; lathe < 2; ++lathe)
    for (int o = 0; o < 4; ++o)
      for (int n = 0; n < 4; ++n) {
        gAutoReferenceRun = static_cast<int16_t>(o);
        gLatheMode = static_cast<int16_t>(lathe);
        gProgramOutdated = 0;
        ParamWindow& mp = Open("frmMachinePara");
        mp.m.SetValue("Check2", (n & 1) ? 1 : 0);
        mp.m.SetValue("Check3", (n & 2) ? 1 : 0);
        EXPECT_EQ(mp.m.At("Check3").enabled, (n & 1) != 0);
        ASSERT_TRUE(mp.Command1_Click(0));
        EXPECT_EQ(gAutoReferenceRun, n);
        const std::string t = table[o][n];
        const bool outdated = t == "O" || (t == "L" && lathe != 0);
        EXPECT_EQ(gProgramOutdated, outdated ? -1 : 0) << o << " to " << n << " lathe " << lathe;
      }
  // Outside the drawing mode the program list is not touched.
  host.mainWindowMode = 2;
  gAutoReferenceRun = 0;
  gProgramOutdated = 0;
  Open("frmMachinePara").m.SetValue("Check2", 1);
  w->m.SetValue("Check3", 1);
  ASSERT_TRUE(w->Command1_Click(0));
  EXPECT_EQ(gProgramOutdated, 0);
}

// ---- Coordinate display ------------------------------------------------------------

TEST_F(SettingsWindows, DisplayChoiceKeepsOneOfEachPairAndShowsTheBoxes) {
  ParamWindow& a = Open("frmAnzeigeWahl");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(a.m.Checked("chk3dAnzeige(" + std::to_string(i) + ")"));
  a.m.SetValue("chk3dAnzeige(0)", 0);
  a.m.SetValue("chk3dAnzeige(1)", 0);  // the last of the pair: checked again
  EXPECT_TRUE(a.m.Checked("chk3dAnzeige(1)"));
  a.m.SetValue("chk3dAnzeige(2)", 0);
  const std::string before = User();
  ASSERT_TRUE(a.Command1_Click(0));
  EXPECT_EQ(gCoordinateModeMask, 10);
  EXPECT_EQ(User(), before);
  EXPECT_EQ(host.calls, std::vector<std::string>{"InitCoordinateBoxes"});
  const auto boxes = InitCoordinateBoxes();
  EXPECT_FALSE(boxes[0].visible || boxes[1].visible || boxes[2].visible);
  EXPECT_TRUE(boxes[3].visible);
  EXPECT_EQ(boxes[3].label, "PR :");
  EXPECT_EQ(boxes[3].slot, 0);

  // The opening follows the working mask; Abbrechen keeps it; CNC mode rebuilds nothing.
  host.mainWindowMode = 2;
  ParamWindow& b = Open("frmAnzeigeWahl");
  EXPECT_FALSE(b.m.Checked("chk3dAnzeige(0)"));
  b.m.SetValue("chk3dAnzeige(0)", -1);
  EXPECT_TRUE(b.Command1_Click(2));
  EXPECT_EQ(gCoordinateModeMask, 10);
  Open("frmAnzeigeWahl").m.SetValue("chk3dAnzeige(2)", -1);
  ASSERT_TRUE(w->Command1_Click(1));
  EXPECT_EQ(gCoordinateModeMask, 14);
  EXPECT_EQ(KeyLine(User(), "Coordinates", "Display").substr(0, 11), "Display= 14");
  EXPECT_EQ(host.calls.size(), 1u);
}

// ---- Names of inputs, relays and voltages --------------------------------------------

TEST_F(SettingsWindows, NamesGoIntoUseOnOkAndIntoTheFileOnSpeichern) {
  LoadDigitalInputTexts();
  LoadRelayNames();
  ParamWindow& n = Open("frmEditRelaisDINNames");
  EXPECT_EQ(n.m.At("lblRelais(5)").caption, "Relais 6/230 V");
  EXPECT_EQ(n.m.At("lblRelais(6)").caption, "Relais 7");
  EXPECT_EQ(n.m.At("lblDIN(0)").caption, "DIN 1");
  EXPECT_EQ(n.m.Text("RelaisText(0)"), LoadResText(texts::kControlVoltage));
  // An empty voltage name gets its default, which stays after "Abbrechen".
  EXPECT_EQ(n.m.Text("SpannungText(0)"), LoadResText(texts::kControl1));
  EXPECT_TRUE(n.Command1_Click(2));
  EXPECT_EQ(gVoltageOutputNames[1], LoadResText(texts::kControl1));
  EXPECT_EQ(gFileSettings.labels.voltageOutputNames[1], "");

  ParamWindow& ok = Open("frmEditRelaisDINNames");
  ok.m.SetText("RelaisText(2)", "Kühlung");
  ok.m.SetText("DinText(4)", "");
  const std::string before = Common();
  ASSERT_TRUE(ok.Command1_Click(0));
  EXPECT_EQ(gRelayNames[2], "Kühlung");
  EXPECT_EQ(gInputNames[4], "");
  EXPECT_EQ(Common(), before);

  // A line break or a tab is refused before anything is taken over.
  ParamWindow& bad = Open("frmEditRelaisDINNames");
  bad.m.SetText("RelaisText(3)", "Pumpe\nAus");
  bad.m.SetText("RelaisText(2)", "Licht");
  EXPECT_FALSE(bad.Command1_Click(1));
  EXPECT_EQ(bad.m.focus, "RelaisText(3)");
  EXPECT_EQ(ui.boxes.back().prompt, LoadResText(texts::kControlCharacter));
  EXPECT_EQ(gRelayNames[2], "Kühlung");

  ParamWindow& save = Open("frmEditRelaisDINNames");
  save.m.SetText("RelaisText(1)", "Absaugung");
  save.m.SetText("SpannungText(1)", "Fräsmotor");
  ASSERT_TRUE(save.Command1_Click(1));
  EXPECT_EQ(KeyLine(Common(), "Labels", "Relais3Text"), "Relais3Text=K\xFChlung");  // the file is ANSI
  EXPECT_EQ(KeyLine(Common(), "Labels", "SpannungU1k"), "SpannungU1k=Fr\xE4smotor");

  // At the next start the saved names are back, and TalvoRel.cfg still wins.
  std::ofstream(folders.program() + "/TalvoRel.cfg") << "\n Vakuum \n";
  Restart();
  LoadDigitalInputTexts();
  LoadRelayNames();
  EXPECT_EQ(gRelayNames[1], "Vakuum");
  EXPECT_EQ(gRelayNames[2], "Kühlung");
  EXPECT_EQ(gInputNames[4], LoadResText(texts::kInputName).replace(LoadResText(texts::kInputName).find("%1"), 2, "5"));
  EXPECT_EQ(gVoltageOutputNames[2], "Fräsmotor");
}

TEST_F(SettingsWindows, EveryWindowOfTheTableLoadsAndCancels) {
  for (const std::string& form : ParamWindowNames()) {
    ParamWindow& p = Open(form);
    EXPECT_EQ(p.Form(), form);
    EXPECT_FALSE(p.m.caption.empty()) << form;
    EXPECT_TRUE(p.Command1_Click(2)) << form;
  }
  EXPECT_EQ(MakeParamWindow("frmNoSuchWindow"), nullptr);
}

}  // namespace
