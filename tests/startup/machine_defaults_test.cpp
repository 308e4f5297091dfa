// Factory values of the machine parameters: per tab of the machine-parameter
// window, per table format, and for the stored parameters.
#include <gtest/gtest.h>

#include "startup/machine_defaults.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

// The two parameter windows, loaded until a test unloads them.
struct LoadedDialogs final : public MachineParamDialogs {
  // A null pointer is how the code under test learns that this window is not loaded.
  ZarnParaFields* ZarnParaDialog() override { return zarnParaLoaded ? &fields : nullptr; }
  AdvancedParamsFields* AdvancedParamsDialog() override { return &advanced; }
  bool zarnParaLoaded = true;
  ZarnParaFields fields;
  AdvancedParamsFields advanced;
};

// Starts and ends every test with fresh startup state, because the routines under test write to
// globals as well as to the two windows.
class MachineDefaultsTest : public ::testing::Test {
 protected:
  MachineDefaultsTest() { ResetStartupState(); }
  ~MachineDefaultsTest() override { ResetStartupState(); }
  LoadedDialogs dialogs;
  // The references point into dialogs, so they must be declared after it.
  ZarnParaFields& fields = dialogs.fields;
  AdvancedParamsFields& advanced = dialogs.advanced;
  // Declared last, so the port is set up once dialogs exists and is torn down before it.
  ScopedPort<MachineParamDialogs> port{MachineParamDialogsPort(), &dialogs};
};

TEST_F(MachineDefaultsTest, TravelsFollowTheStandardFormats) {
  struct Format {
    int16_t combo1, combo2;
    double x, y, z;
  };
  // The last row has nothing selected in Combo1 (-1) and still expects travels, 265 x 330 x 70,
  // the same as for entry 11.
  const Format kFormats[] = {
      {0, 0, 108, 330, 70},   {1, 1, 265, 330, 92},    {2, 2, 320, 520, 106},  {3, 3, 470, 670, 108},
      {4, 0, 620, 820, 70},   {5, 4, 920, 1280, 70},   {6, -1, 1320, 2160, 70}, {7, 0, 210, 230, 70},
      {8, 0, 310, 275, 70},   {9, 0, 510, 330, 70},    {10, 0, 810, 330, 70},   {11, 0, 265, 330, 70},
      {-1, 0, 265, 330, 70},
  };
  for (const Format& f : kFormats) {
    SCOPED_TRACE(testing::Message() << "Combo1 " << f.combo1 << ", Combo2 " << f.combo2);
    fields.Combo1 = f.combo1;
    fields.Combo2 = f.combo2;
    // The first argument picks the target: -1 fills the loaded window, 0 the stored settings. The
    // second is the tab, here tab 0 with the travels.
    SetZarnParaMachineDefaults(-1, 0);
    // The fourth value is 360 whatever the format.
    EXPECT_EQ(fields.sidbEdit1, (std::array<double, 4>{f.x, f.y, f.z, 360}));
  }
}

TEST_F(MachineDefaultsTest, EachTabGetsItsOwnFieldsOnly) {
  gFileSettings.coordinates.speedFactorAll = 70;  // as the settings gave it
  // The nines differ from the factory value, so the ones expected after tab 2 prove that the
  // pulses were reset and then copied to the window.
  gStartup.defaultEndStagePulses = {9, 9, 9, 9, 9};
  SetZarnParaMachineDefaults(-1, 1);
  EXPECT_EQ(fields.cmbRampeBewegung, 4);
  EXPECT_EQ(fields.silgVG01, (std::array<int32_t, 6>{80, 400, 400, 400, 400, 400}));
  // The first entry is the 70 set above in speedFactorAll, not a fixed factory value; 50 and 25
  // are fixed.
  EXPECT_EQ(fields.silgEdit2, (std::array<int32_t, 3>{70, 50, 25}));
  EXPECT_EQ(fields.silgVG00, (std::array<int32_t, 4>{800, 800, 800, 800}));
  EXPECT_EQ(fields.sidbEditWinkel1, 40.0);
  EXPECT_EQ(fields.sidbEditWinkel2, 50.0);
  EXPECT_EQ(fields.silgEditWinkel1, 30);
  EXPECT_EQ(fields.silgEditWinkel2, 80);
  // Compared with a tolerance of a few rounding steps, as 0.0025 has no exact binary form.
  EXPECT_DOUBLE_EQ(fields.sidbAchseZ, 0.0025);
  EXPECT_EQ(fields.sidbkSpannung, 10.0);
  EXPECT_EQ(fields.optEndschTyp, (std::array<int16_t, 5>{}));  // tab 2 untouched

  SetZarnParaMachineDefaults(-1, 2);
  EXPECT_EQ(fields.optEndschTyp, (std::array<int16_t, 5>{1, 1, 1, 0, 1}));
  EXPECT_EQ(fields.sidbEndschLoeseweg, (std::array<double, 5>{3, 3, 3, 3, 3}));
  EXPECT_EQ(fields.optEndst, (std::array<int16_t, 5>{}));
  // Every call starts by setting the factory pulse lengths to 1.
  EXPECT_EQ(fields.sidbEditEndstImpuls, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));

  SetZarnParaMachineDefaults(-1, 3);
  EXPECT_DOUBLE_EQ(fields.sidbAchseU, 0.075);
  SetZarnParaMachineDefaults(-1, 6);
  EXPECT_EQ(fields.cmbRampeZudida, 0);
  EXPECT_EQ(fields.silgZudida, (std::array<int32_t, 2>{50, 600}));
  EXPECT_DOUBLE_EQ(fields.sidbAchseDrehgeber, 0.045);

  // Switched on first, since a field that was already 0 would not show that tab 7 clears it.
  fields.ckbHandrad = 1;
  SetZarnParaMachineDefaults(-1, 7);
  EXPECT_EQ(fields.ckbHandrad, 0);
  EXPECT_EQ(fields.silgEdit_Override_Prozent, 15);
  EXPECT_EQ(fields.silgEdit_Override_Frequenz, 15);
  EXPECT_EQ(fields.silgEdit_PwmOverrideProzent, 15);
  EXPECT_EQ(fields.cmbHandradFaktorGrob, (std::array<int16_t, 3>{4, 4, 4}));

  SetZarnParaMachineDefaults(-1, 8);
  EXPECT_EQ(fields.optSecurityMode, 1);
  EXPECT_EQ(fields.silgEditReduktionAchsen, 30);
  EXPECT_EQ(fields.silgEditReduktionUAchse, 1000);
  EXPECT_EQ(fields.silgEditReduktionCAchse, 1000);
  EXPECT_EQ(fields.optStromStufe, (std::array<int16_t, 5>{1, 1, 1, 1, 1}));
}

TEST_F(MachineDefaultsTest, TabsFourAndFiveChangeNoField) {
  fields.sidbEdit1 = {1, 2, 3, 4};
  fields.sidbAchseU = 7;
  // A copy taken after the two fields got values no tab would set, so any write to them shows up.
  const ZarnParaFields before = fields;
  gStartup.defaultEndStagePulses = {9, 9, 9, 9, 9};
  // 9 lies beyond the tabs filled above and must be ignored like 4 and 5.
  for (int16_t tab : {4, 5, 9}) {
    SetZarnParaMachineDefaults(-1, tab);
    EXPECT_EQ(fields.sidbEdit1, before.sidbEdit1);
    EXPECT_EQ(fields.sidbAchseU, before.sidbAchseU);
  }
  // The pulse lengths are reset even for a tab that fills no field.
  EXPECT_EQ(gStartup.defaultEndStagePulses, (std::array<int16_t, 5>{1, 1, 1, 1, 1}));
  // Without a loaded window nothing is filled and nothing breaks.
  dialogs.zarnParaLoaded = false;
  // The dialog pointer is now null, so getting through this call is the whole check.
  SetZarnParaMachineDefaults(-1, 1);
}

TEST_F(MachineDefaultsTest, StoredFactoryValuesLeaveTravelsFactorsAndDirectionsAlone) {
  // Each value that should change starts away from its factory value, and those that should stay
  // get values the routine would not choose. Otherwise an untouched field could pass for a written
  // one.
  gFileSettings.advanced.moveRampIndex = 8;
  gFileSettings.advanced.axisTravelPerStep = {1, 1, 1, 1};
  gFileSettings.advanced.endSwitchType = {0, 0, 0, 1, 0};
  gFileSettings.advanced.outputStageMinPulse = {7, 7, 7, 7, 7};
  gFileSettings.advanced.handwheelCoarseIndex = {0, 0, 0};
  gFileSettings.advanced.reducedCurrentLevel = {3, 3, 3, 3, 3};
  gFileSettings.advanced.uAxisMounted = 0;
  gFileSettings.coordinates.operatingMode = 2;
  gFileSettings.coordinates.tableTravel = {1, 2, 3, 4, 5};
  gFileSettings.coordinates.speedFactorAll = 10;
  gFileSettings.coordinates.referenceDirections = 7;
  gFileSettings.advanced.motorTypeIndex = {0, 0, 0, 0};

  // With 0 as the first argument the values go to gFileSettings. Tab 0 does not narrow this:
  // ramps, end switches, handwheel and current levels are all set in one call.
  SetZarnParaMachineDefaults(0, 0);
  EXPECT_EQ(gFileSettings.advanced.moveRampIndex, 4);
  // These are a hundred times the numbers the window receives: 0.25 here against 0.0025 on tab 1,
  // and 7.5 against 0.075 on tab 3.
  EXPECT_EQ(gFileSettings.advanced.axisTravelPerStep, (std::array<float, 4>{0.25f, 0.25f, 0.25f, 7.5f}));
  EXPECT_EQ(gFileSettings.advanced.endSwitchType, (std::array<int16_t, 5>{1, 1, 1, 0, 1}));
  EXPECT_EQ(gFileSettings.advanced.outputStageMinPulse, (std::array<int16_t, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(gFileSettings.advanced.handwheelCoarseIndex, (std::array<int16_t, 3>{4, 4, 4}));
  EXPECT_EQ(gFileSettings.advanced.reducedCurrentLevel, (std::array<int16_t, 5>{1, 1, 1, 1, 1}));
  // No U axis and the lathe, as the parameter window shows a first start.
  EXPECT_EQ(gFileSettings.advanced.uAxisMounted, 0);
  EXPECT_EQ(gFileSettings.advanced.uAxisActivated, 0);
  EXPECT_EQ(gFileSettings.coordinates.operatingMode, 1);
  EXPECT_EQ(gFileSettings.advanced.turnMaxSpeed, 600);
  // Again a hundred times the window's number, 0.045 on tab 6. 4.5 is exact in binary, so plain
  // equality holds.
  EXPECT_EQ(gFileSettings.advanced.encoderAnglePerPulse, 4.5f);
  // Not factory values of this routine.
  EXPECT_EQ(gFileSettings.coordinates.tableTravel, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(gFileSettings.coordinates.speedFactorAll, 10);
  EXPECT_EQ(gFileSettings.coordinates.referenceDirections, 7);
  // The motor types belong to SetAdvancedParamsDefaults, which sets them to 2 in the next test.
  EXPECT_EQ(gFileSettings.advanced.motorTypeIndex, (std::array<int16_t, 4>{0, 0, 0, 0}));
  // No window was loaded for this.
  EXPECT_EQ(fields.cmbRampeBewegung, 0);
}

TEST_F(MachineDefaultsTest, ExtendedParameterDefaults) {
  // Mixed values, so that all four entries have to be written to end up as 2.
  advanced.optSmotTyp = {0, 1, 0, 1};
  advanced.optParallel = 1;
  advanced.optAddress3 = 2;
  SetAdvancedParamsDefaults(-1);
  EXPECT_EQ(advanced.optSmotTyp, (std::array<int16_t, 4>{2, 2, 2, 2}));
  EXPECT_EQ(advanced.optParallel, 0);
  EXPECT_EQ(advanced.optAdress1, 0);
  EXPECT_EQ(advanced.optAddress3, 1);

  gFileSettings.advanced.parallelAddress = {0, 0, 3};
  // As with the other routine, 0 selects the stored settings and -1 the window. All three
  // addresses start with a value different from the expected one.
  SetAdvancedParamsDefaults(0);
  EXPECT_EQ(gFileSettings.advanced.parallelAddress, (std::array<int16_t, 3>{1, 3, 0}));
  EXPECT_EQ(gFileSettings.advanced.motorTypeIndex, (std::array<int16_t, 4>{2, 2, 2, 2}));
}

}  // namespace
