// "OK", "Speichern" and "Abbrechen" of the machine parameter dialog.
#include <gtest/gtest.h>

#include <cmath>

#include "core/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/params_state.h"
#include "machine/settings_names.h"
#include "params_fixture.h"
#include "platform/ini_file.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/golden.h"
#include "support/build_paths.h"

namespace {

// Param reads the working set, which "OK" changes; Stored reads the set that changes only when
// "Speichern" is used.
double Param(const char* name) { return ParamField(WorkingMachineParams(), name).Get(); }
double Stored(const char* name) { return ParamField(StoredMachineParams(), name).Get(); }

// row and z are the selections of Combo1 and Combo2, with -1 for nothing chosen; the three travels
// are the expected parameters in hundredths.
struct FormatCase {
  int row, z;
  int32_t x, y, zTravel;
};

class TakeOver : public ZarnParaTest {};

TEST_F(TakeOver, StandardFormatsGiveTheTableTravels) {
  const FormatCase cases[] = {
      {5, 3, 92000, 128000, 10800}, {-1, -1, 26500, 32000, 7000}, {0, 1, 10800, 33000, 9200},
      {10, 2, 81000, 33000, 10600}, {6, 0, 132000, 216000, 7000},
  };
  Open();
  for (const FormatCase& c : cases) {
    // The OK of the previous round has changed the working set, so the dialog is filled again
    // before the next format is chosen.
    InitFormZarnPara(d);
    d.m.Select("Option1", 0);
    d.m.Select("Combo1", c.row);
    d.m.Select("Combo2", c.z);
    ASSERT_TRUE(Command2_Click(d, 0));
    EXPECT_EQ(Param("TableSize4"), c.x) << c.row;
    EXPECT_EQ(Param("TableSize5"), c.y) << c.row;
    EXPECT_EQ(Param("TableSize6"), c.zTravel) << c.z;
    // 0 marks a standard format; the special format is held as -1.
    EXPECT_EQ(Param("TableSize1"), 0);
  }
}

// The U travel is stored as a number of steps, and AxisFactorU holds the step length in
// hundredths. A factor of 1 is a step of 0.01, so 36000 steps show as 360.0.
TEST_F(TakeOver, UTravelInStepsFollowsTheUStepLength) {
  ParamField(WorkingMachineParams(), "AxisFactorU").Set(1);
  ParamField(WorkingMachineParams(), "TableSize7").Set(36000);
  Open();
  EXPECT_DOUBLE_EQ(d.m.Value(Ix("sidbEdit1", 3)), 360.0);
  d.m.SetValue("sidbAchseU", 0.02);
  gProgramOutdated = 0;
  d.m.Select("Option1", 1);
  ASSERT_TRUE(Command2_Click(d, 0));
  // The shown travel is kept and the steps are counted anew: 360 / 0.02 = 18000. Because a step
  // length has changed, the program list is marked as outdated as well.
  EXPECT_EQ(Param("TableSize7"), 18000);
  EXPECT_EQ(gProgramOutdated, -1);
  EXPECT_FLOAT_EQ(Param("AxisFactorU"), 2);

  // Unchanged step lengths leave the program list as it was.
  InitFormZarnPara(d);
  gProgramOutdated = 0;
  ASSERT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(gProgramOutdated, 0);

  // A standard format is one turn; a fine U step meets the cap of 2^21 steps.
  ParamField(WorkingMachineParams(), "AxisFactorU").Set(0.01f);
  InitFormZarnPara(d);
  d.m.Select("Option1", 0);
  ASSERT_TRUE(Command2_Click(d, 0));
  // A factor of 0.01 is a step of 0.0001, so one turn would need 360 / 0.0001 = 3600000 steps; the
  // cap of 2097152 is stored in its place.
  EXPECT_EQ(Param("TableSize7"), 2097152);
}

// Angles in the wrong order are not refused. OK sorts them while taking them over, so Arc45_1 is
// the smaller one, again in hundredths: 40.0 becomes 4000.
TEST_F(TakeOver, AnglesAreSwappedWhenTheUpperIsBelowTheLower) {
  Open();
  d.m.SetValue("sidbEditWinkel1", 50.0);
  d.m.SetValue("sidbEditWinkel2", 40.0);
  ASSERT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(Param("Arc45_1"), 4000);
  EXPECT_EQ(Param("Arc45_2"), 5000);
}

struct RefusedCase {
  const char* control;
  double value;
};

// All fields have to be checked before the first one is written. A takeover that wrote field by
// field could leave the working set half changed when a later field is refused.
TEST_F(TakeOver, AnyRefusedFieldStopsEverythingAndTakesTheFocus) {
  const RefusedCase cases[] = {
      {"sidbEdit1(0)", 9000.01}, {"sidbEdit1(1)", 9.99}, {"sidbEdit1(3)", 9.99},  {"silgVG01(1)", 32768},
      {"silgVG00(0)", 40000},    {"silgZudida(1)", 0},   {"sidbkSpannung", 25.5}, {"silgEdit2(0)", 4},
  };
  Open();
  for (const RefusedCase& c : cases) {
    InitFormZarnPara(d);
    // The special format is chosen so that the typed travels count; a standard format takes its
    // travels from the table.
    d.m.Select("Option1", 1);
    d.m.SetValue("sidbEditWinkel1", 60.0);  // would change Arc45_1
    d.m.SetValue(c.control, c.value);
    // This copy is taken after the fields are set but before OK, so the comparison below catches a
    // write made by the refused takeover, including that of the valid angle.
    const SettingsSections before = gSettings;
    ui.boxes.clear();
    EXPECT_FALSE(Command2_Click(d, 0)) << c.control;
    EXPECT_EQ(d.m.focus, c.control);
    ASSERT_EQ(ui.boxes.size(), 1u) << c.control;
    EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kOutOfRange));
    EXPECT_EQ(ui.boxes[0].title, FormatResText1(texts::kErrorTitle, kProductName));
    EXPECT_EQ(ui.boxes[0].flags, 48);
    EXPECT_TRUE(gSettings.coordinates == before.coordinates && gSettings.advanced == before.advanced) << c.control;
  }
  // The limits themselves pass.
  InitFormZarnPara(d);
  // Both ends of a range are allowed: 9000.0 passes and is stored as 900000, while 9000.01 was
  // refused above. 32767 is also the largest value an int16_t can hold.
  d.m.Select("Option1", 1);
  d.m.SetValue(Ix("sidbEdit1", 0), 9000.0);
  d.m.SetValue(Ix("sidbEdit1", 1), 10.0);
  d.m.SetValue(Ix("sidbEdit1", 3), 612000.0);
  d.m.SetValue(Ix("silgVG01", 1), 32767);
  EXPECT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(Param("TableSize4"), 900000);
  EXPECT_EQ(Param("G01Max1"), 32767);
}

// With a step of 0 the travel, steps times step length, shows as 0. The way back would divide the
// travel by 0, so OK must stop at the step field before counting steps.
TEST_F(TakeOver, AZeroUStepFromAFileIsRefusedAndShownAsNoTravel) {
  ParamField(WorkingMachineParams(), "AxisFactorU").Set(0);
  Open();
  EXPECT_EQ(d.m.Value(Ix("sidbEdit1", 3)), 0);
  EXPECT_FALSE(Command2_Click(d, 0));
  EXPECT_EQ(d.m.focus, "sidbAchseU");
}

TEST_F(TakeOver, APulseBelowItsMinimumIsShownAndRefused) {
  ParamField(WorkingMachineParams(), "EndLevelsX2").Set(1);
  ParamField(WorkingMachineParams(), "EndLevelsX1").Set(1);
  Open();
  // The value from the settings is shown as it is, not raised to the minimum, so the user sees
  // what OK then refuses.
  EXPECT_EQ(d.m.Value("sidbEditEndstXImpuls"), 1);
  EXPECT_FALSE(Command2_Click(d, 0));
  EXPECT_EQ(d.m.focus, "sidbEditEndstXImpuls");
  // The page's factory values put the field's minimum.
  Command1_Click(d, 2);
  // The factory values of page 2 bring the pulse back to 3, after which the same OK goes through.
  EXPECT_EQ(d.m.Selection("optEndstX"), 0);
  EXPECT_EQ(d.m.Value("sidbEditEndstXImpuls"), 3);
  EXPECT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(Param("EndLevelsX1"), 3);
}

TEST_F(TakeOver, OkChangesTheWorkingSetOnlyAndSavingWritesTheStoredSet) {
  Open();
  // A copy of the stored set taken before OK shows afterwards that the takeover touched only the
  // working set.
  const FileSettings storedBefore = gFileSettings;
  d.m.SetValue(Ix("silgVG01", 2), 555);
  d.m.Select("optBAE", 3);
  ASSERT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(Param("G01Max2"), 555);
  EXPECT_EQ(Param("BAE"), 3);
  // The active curve has to follow the chosen unit at once: row 3 makes the Osada curve the active
  // one, without a restart.
  EXPECT_EQ(gActiveSpindleCurve, gSettings.machiningUnits.osadaSpindle);
  EXPECT_TRUE(gFileSettings.advanced == storedBefore.advanced);
  EXPECT_EQ(gFileSettings.machiningUnits.machiningUnit, storedBefore.machiningUnits.machiningUnit);
  // Not written: a restart brings the old value back.
  Restart();
  // 400 comes back because the restart reads the files again, and OK had not written the 555 to
  // them.
  EXPECT_EQ(Param("G01Max2"), 400);

  Open();
  d.m.SetValue(Ix("silgVG01", 2), 555);
  d.m.Select("optBAE", 3);
  ASSERT_TRUE(Command2_Click(d, 1));
  for (const MachineParameter& p : MachineParameterTable())
    if (p.paired) {
      // After saving, the two sets agree in every paired parameter, not just in the two changed
      // here.
      EXPECT_EQ(p.field(WorkingMachineParams()).Get(), p.field(StoredMachineParams()).Get()) << p.name;
    }
  EXPECT_EQ(Stored("BAE"), 3);
  Restart();
  EXPECT_EQ(Param("G01Max2"), 555);
  EXPECT_EQ(Param("BAE"), 3);
  // The curve is not left over from the dialog here: the restart has to derive it from the unit it
  // has read.
  EXPECT_EQ(gActiveSpindleCurve, gSettings.machiningUnits.osadaSpindle);
}

TEST_F(TakeOver, SavingWritesTheKeysInTheirOrder) {
  Open();
  ASSERT_TRUE(Command2_Click(d, 1));
  std::string out;
  const char* keys[][2] = {{"Coordinates", "TableSize"},   {"Coordinates", "TablePara"},
                           {"Coordinates", "UAxisOptions"}, {"Coordinates", "TableOptions"},
                           {"Turning", "SpindleFailure"},   {"Advanced", "Ramps"},
                           {"Advanced", "RampStart"},       {"Advanced", "G00Max"},
                           {"Advanced", "G01Max"},          {"Advanced", "AxisFactor"},
                           {"Advanced", "Arc45"},           {"Advanced", "EndSwitchX"},
                           {"Advanced", "EndLevelsC"},      {"Advanced", "UAxisParams"},
                           {"Advanced", "FeedOverride"},    {"Advanced", "SpeedOverride"},
                           {"Advanced", "HandWheelY"},      {"Advanced", "DirectionWheels"},
                           {"Advanced", "ReducedSpeed"},    {"Advanced", "ReducedCurrentLevels"},
                           {"MachiningUnits", "BAE"},       {"MachiningUnits", "CAxisParameter"}};
  for (const auto& k : keys) {
    // The default "?" makes a key that was not written visible as "=?" in the compared text. Keys
    // are read by name, so the text follows the order of the list above.
    const std::string value = GetPrivateProfileString(k[0], k[1], "?", gCommonIniPath);
    out += std::string(k[0]) + " " + k[1] + "=" + value + "\n";
  }
  EXPECT_TRUE(MatchesGolden(std::string(TestSourceDir()) + "/tests/golden/zarn_para_save/factory", out));
}

// The files of a first start, as its exit leaves them, and "Speichern" with
// nothing changed: the window shows what the files hold and writes it back,
// so not one byte changes (the defaults agree with what the window makes of
// them: the travel of one U turn, the lathe this edition always is, no U axis).
TEST_F(TakeOver, SavingAFirstStartUnchangedKeepsEveryByteOfTheFiles) {
  ASSERT_TRUE(SaveAllSettings());
  const std::string common = ReadWholeFile(gCommonIniPath), user = ReadWholeFile(gUserIniPath);
  // The restart makes the dialog work from the values just read from the files, so that losses in
  // reading would show up in the bytes as well.
  Restart();
  Open();
  ASSERT_TRUE(Command2_Click(d, 1));
  EXPECT_EQ(ReadWholeFile(gCommonIniPath), common);
  EXPECT_EQ(ReadWholeFile(gUserIniPath), user);
  // Every opening after it shows and writes the same.
  Restart();
  // The dialog is already loaded, so a later opening only fills it again.
  InitFormZarnPara(d);
  ASSERT_TRUE(Command2_Click(d, 1));
  EXPECT_EQ(ReadWholeFile(gCommonIniPath), common);
}

TEST_F(TakeOver, CancelAfterEveryHandlerLeavesBothSetsAndTheFile) {
  Open();
  // Saving once first gives a file that matches the working set, so a later difference can come
  // only from the cancelled session.
  ASSERT_TRUE(Command2_Click(d, 1));
  const std::string fileBefore = ReadWholeFile(gCommonIniPath);
  const SettingsSections working = gSettings;
  const FileSettings stored = gFileSettings;
  // The lathe flag and the ramp flag are globals outside the two settings sets, so they need
  // copies of their own.
  const int16_t lathe = gMachineIsLathe;
  const uint8_t ramp = gUserDefinedRamp;
  InitFormZarnPara(d);
  d.m.Select("Option4", 0);
  d.m.SetValue("Check_EigeneRampe", -1);
  d.m.SetValue("silgZeit", 50);
  silgZeit_LostFocus(d);
  d.m.Select("optBAE", 4);
  d.m.SetValue(Ix("SSCheck1", 5), -1);
  d.m.SetValue(Ix("SSCheck1", 0), -1);
  d.m.Select("optEndstZ", 1);
  d.m.SetValue("ckbHandrad", 1);
  Command1_Click(d, 1);
  // Button 2 is "Abbrechen". It reports success, since there is nothing to check, and the drawing
  // frame is still laid out again on closing.
  ASSERT_TRUE(Command2_Click(d, 2));
  EXPECT_TRUE(gSettings.coordinates == working.coordinates);
  EXPECT_TRUE(gSettings.advanced == working.advanced);
  EXPECT_TRUE(gSettings.machiningUnits == working.machiningUnits);
  EXPECT_TRUE(gSettings.miscellaneous == working.miscellaneous);
  EXPECT_TRUE(gFileSettings.advanced == stored.advanced && gFileSettings.machiningUnits == stored.machiningUnits);
  EXPECT_EQ(gMachineIsLathe, lathe);
  EXPECT_EQ(gUserDefinedRamp, ramp);
  EXPECT_EQ(ReadWholeFile(gCommonIniPath), fileBefore);
  EXPECT_EQ(host.calls.back(), "RelayoutDrawFrame");
}

TEST_F(TakeOver, HandlerChoicesAreCommittedByOk) {
  // Both C axis flags start as set, so the test can see OK clear them when unit 2, which is no C
  // axis unit, is chosen.
  gSettings.machiningUnits.cAxis.activated = -1;
  gSettings.coordinates.cAxisPresent = -1;
  Open();
  d.m.Select("Option4", 0);
  d.m.SetValue("Check_EigeneRampe", -1);
  d.m.SetValue("silgZeit", 50);
  silgZeit_LostFocus(d);
  d.m.Select("optBAE", 2);
  ASSERT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(gMachineIsLathe, 0);
  // The box uses -1 for on, but the global flag becomes 1.
  EXPECT_EQ(gUserDefinedRamp, 1);
  EXPECT_EQ(Param("WaitingTimeRamp"), 50);
  EXPECT_EQ(gSettings.machiningUnits.cAxis.activated, 0);
  EXPECT_EQ(gSettings.coordinates.cAxisPresent, 0);
}

TEST_F(TakeOver, OkKeepsTheMachineKindTheReaderDerived) {
  // A stored port above 8 is the other machine kind; the list has no row for it.
  gSettings.coordinates.serialPort = 9;
  // These two values differ from those of a standard port, so an OK that derived them again
  // without a choice in the list would be noticed.
  gLowPortFlag = 0;
  gStepFactor = 2;
  Open();
  EXPECT_EQ(d.m.Selection("Combo3"), -1);
  ASSERT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(gSettings.coordinates.serialPort, 9);
  EXPECT_EQ(gLowPortFlag, 0);
  EXPECT_EQ(gStepFactor, 2);
  // Choosing a port of the list makes it the standard kind.
  InitFormZarnPara(d);
  // The rows start at port 1, so row 1 is port 2. An actual choice sets the port, the flag and the
  // step factor together.
  d.m.Select("Combo3", 1);
  ASSERT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(gSettings.coordinates.serialPort, 2);
  EXPECT_EQ(gLowPortFlag, -1);
  EXPECT_EQ(gStepFactor, 1);
}

TEST_F(TakeOver, TheReadOnlyViewOnlyCloses) {
  Open();
  DisableEditZarnPara(d);
  EXPECT_FALSE(d.m.At(Ix("Command2", 1)).visible);
  EXPECT_FALSE(d.m.At(Ix("Command2", 2)).visible);
  // The value is put into the field in spite of the read-only view; OK must close without taking
  // it over.
  d.m.SetValue(Ix("silgVG01", 2), 555);
  const SettingsSections before = gSettings;
  cmdAdvanced_Click(d);
  Command3_Click(d);
  ASSERT_TRUE(Command2_Click(d, 0));
  EXPECT_TRUE(gSettings.advanced == before.advanced);
  EXPECT_EQ(host.calls[0], "frmAdvancedParams read-only");
  EXPECT_EQ(host.calls[1], "frmParameterWegmesssystem read-only");
  // The next opening is for editing again.
  InitFormZarnPara(d);
  // The read-only flag is global and outlasts one view, so the fill has to clear it; otherwise the
  // next opening would pass it on to the sub windows.
  EXPECT_EQ(gZarnParaReadOnly, 0);
  EXPECT_TRUE(d.m.At(Ix("Command2", 1)).visible);
  cmdAdvanced_Click(d);
  EXPECT_EQ(host.calls.back(), "frmAdvancedParams");
}

TEST_F(TakeOver, TheOverridesAreNeverNegative) {
  ParamField(WorkingMachineParams(), "FeedOverride1").Set(1);
  ParamField(WorkingMachineParams(), "SpeedOverride1").Set(1);
  Open();
  d.m.SetValue("silgEdit_Override_Frequenz", -40);
  d.m.SetValue("silgEdit_PwmOverrideProzent", -20);
  ASSERT_TRUE(Command2_Click(d, 0));
  // A negative entry is not refused but stored without its sign: -40 becomes 40 and -20 becomes
  // 20.
  EXPECT_EQ(Param("FeedOverride3"), 40);
  EXPECT_EQ(Param("SpeedOverride2"), 20);
  EXPECT_EQ(host.calls[0], "3702 off");
}

}  // namespace

namespace {

TEST_F(TakeOver, TypedHundredthsAreTakenAsTyped) {
  Open();
  const struct {
    const char* field;
    const char* parameter;
    double typed;
    // 0.29 * 100 is slightly below 29 in double, so plain truncation would store 28. Rounding to
    // the nearest is not the rule either: 0.295 must give 29, because digits after the second are
    // dropped.
    int32_t hundredths;
  } cases[] = {{"sidbAchsSpielX", "SpindleFailureX", 0.29, 29}, {"sidbAchsSpielX", "SpindleFailureX", 0.57, 57},
               {"sidbAchsSpielX", "SpindleFailureX", 0.295, 29}, {"sidbAchsSpielX", "SpindleFailureX", 9.99, 999},
               {"sidbEditWinkel1", "Arc45_1", 40.3, 4030},        {"sidbEditWinkel1", "Arc45_1", 0.29, 29}};
  for (const auto& c : cases) {
    InitFormZarnPara(d);
    // The upper angle is set above the tried lower ones, so that OK does not swap the two and
    // Arc45_1 holds the typed value.
    d.m.SetValue("sidbEditWinkel2", 90.0);
    d.m.SetValue(c.field, c.typed);
    ASSERT_TRUE(Command2_Click(d, 0)) << c.typed;
    EXPECT_EQ(Param(c.parameter), c.hundredths) << c.field << " " << c.typed;
  }
}

}  // namespace
