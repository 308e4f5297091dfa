// The drive parameters of sections Advanced and MachiningUnits: conversions,
// word counts and refusals key by key, the older C-axis keys, the
// written-only keys and the three readers' differences.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/state.h"
#include "platform/ini_file.h"
#include "settings_fixture.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"
#include "support/test_ports.h"

namespace {

namespace fs = std::filesystem;

// One row of the table: a value is put at one key, the settings are read as at a start, then one
// number and the error flag are compared. A row changes a single key, so a failure points at the
// reading of that key.
struct KeyCase {
  const char* name;
  const char* section;
  const char* key;
  const char* value;
  // A function and not a number, because the table is built before the files are read; the call
  // must come after Start() to see the value then in force. The double return type lets integers,
  // floats and two fields packed into one number share the same comparison.
  std::function<double()> setting;
  // Compared exactly. A float field widens to double on return, so its expected value needs the f
  // suffix where the decimal has no exact binary form: 0.3f widens to about 0.30000001 and does
  // not equal 0.3.
  double expected;
  // True where the start must report -1. A corrected value is not always a fault: machining unit 7
  // is replaced by 5 and the flag stays 0.
  bool fault;
};

// Many rows pack two fields into one number by weights: "2.5 3.5" rounds to 2 and 4 and gives 2 *
// 10 + 4 = 24. The weight must be larger than the lower field can get, or the two mix. In a row
// with a fault the expected number is the value held before the reading, since a refused key
// changes none of its fields: one word for Ramps leaves 4 and 0, so 40. For a new row, choose a
// value that differs from the default, otherwise an ignored key looks the same as a key that was
// read.
const KeyCase kCases[] = {
    // Ramps and speeds: taken unchanged, rounded half to even, whole keys only.
    {"ramps round half to even", "Advanced", "Ramps", "2.5 3.5", [] { return gFileSettings.advanced.moveRampIndex * 10 + gFileSettings.advanced.turnRampIndex; }, 24, false},
    {"ramps one value", "Advanced", "Ramps", "5", [] { return gFileSettings.advanced.moveRampIndex * 10 + gFileSettings.advanced.turnRampIndex; }, 40, true},
    {"ramp index beyond the list is kept", "Advanced", "Ramps", "12 0", [] { return gFileSettings.advanced.moveRampIndex; }, 12, false},
    {"ramp index beyond 16 bits", "Advanced", "Ramps", "40000 1", [] { return gFileSettings.advanced.moveRampIndex * 10 + gFileSettings.advanced.turnRampIndex; }, 40, true},
    {"start feeds", "Advanced", "RampStart", "90 60", [] { return gFileSettings.advanced.moveStartFeed * 100 + gFileSettings.advanced.turnStartSpeed; }, 9060, false},
    {"rapid feeds four values", "Advanced", "G00Max", "1 2 3 4", [] { return gFileSettings.advanced.rapidMaxFeed[0] * 1000 + gFileSettings.advanced.turnMaxSpeed; }, 800600, true},
    {"rapid fifth value is the turning speed", "Advanced", "G00Max", "700 701 702 703 550", [] { return gFileSettings.advanced.rapidMaxFeed[3] * 1000 + gFileSettings.advanced.turnMaxSpeed; }, 703550, false},
    {"working fifth value is the arc feed", "Advanced", "G01Max", "300 301 302 303 250", [] { return gFileSettings.advanced.cutMaxFeed[2] * 1000 + gFileSettings.advanced.arcMaxFeed; }, 302250, false},
    {"ramp values carried as 32 bits", "Advanced", "FrequenzGrenzenRampe", "1 2 3 4 5 6 7 2147483647", [] { return gStartup.rampFrequencyLimits[7]; }, 2147483647, false},
    {"ramp steps need eight", "Advanced", "FrequenzSpruengeRampe", "1 2 3 4 5 6 7", [] { return gStartup.rampFrequencySteps[0]; }, 0, true},
    {"own ramp", "Advanced", "UserDefinedRampe", "1", [] { return gStartup.userDefinedRamp; }, 1, false},
    {"own ramp beyond a byte", "Advanced", "UserDefinedRampe", "300", [] { return gStartup.userDefinedRamp; }, 0, true},
    {"own ramp below a byte", "Advanced", "UserDefinedRampe", "-1", [] { return gStartup.userDefinedRamp; }, 0, true},
    {"own ramp one word", "Advanced", "UserDefinedRampe", "1 1", [] { return gStartup.userDefinedRamp; }, 0, true},
    {"waiting time of 0 is taken", "Advanced", "WaitingTimeRamp", "0", [] { return gFileSettings.advanced.rampWaitTime; }, 0, false},
    {"waiting time rounds", "Advanced", "WaitingTimeRamp", "12.5", [] { return gFileSettings.advanced.rampWaitTime; }, 12, false},
    // Step travels, encoder, angle window, voltage.
    {"travel per step", "Advanced", "AxisFactor", "0.5 .25 .25 7.5", [] { return gFileSettings.advanced.axisTravelPerStep[0]; }, 0.5, false},
    {"travel per step in the written form", "Advanced", "AxisFactor", " .25 .3 .25 7.5", [] { return gFileSettings.advanced.axisTravelPerStep[1]; }, 0.3f, false},
    {"travel per step of zero is refused", "Advanced", "AxisFactor", "0.5 0 .25 7.5", [] { return gFileSettings.advanced.axisTravelPerStep[0]; }, 0.25f, true},
    {"negative travel per step is refused", "Advanced", "AxisFactor", ".25 .25 .25 -7.5", [] { return gFileSettings.advanced.axisTravelPerStep[3]; }, 7.5f, true},
    {"travel per step three words", "Advanced", "AxisFactor", ".5 .5 .5", [] { return gFileSettings.advanced.axisTravelPerStep[0]; }, 0.25f, true},
    {"angle per pulse", "Advanced", "AnglePerPulse", "3.5", [] { return gFileSettings.advanced.encoderAnglePerPulse; }, 3.5, false},
    {"angle per pulse: a comma ends the number", "Advanced", "AnglePerPulse", "4,5", [] { return gFileSettings.advanced.encoderAnglePerPulse; }, 4, false},
    {"angle per pulse of zero is refused", "Advanced", "AnglePerPulse", "0", [] { return gFileSettings.advanced.encoderAnglePerPulse; }, 4.5f, true},
    {"angle per pulse not a number is refused", "Advanced", "AnglePerPulse", "abc", [] { return gFileSettings.advanced.encoderAnglePerPulse; }, 4.5f, true},
    {"angle window, tab and blanks", "Advanced", "Arc45", "3000\t  6000 70  40", [] { return gFileSettings.advanced.angleWindowFrom * 1000.0 + gFileSettings.advanced.angleWindowPercent; }, 3000040, false},
    {"angle window start feed is word 3", "Advanced", "Arc45", "3000 6000 70 40", [] { return gFileSettings.advanced.angleWindowStartFeed; }, 70, false},
    {"control voltage", "Advanced", "ControlVoltage", "12.5", [] { return gFileSettings.advanced.spindleMaxControlVoltage; }, 12.5, false},
    // End switches, output stages and the U axis.
    {"end switch of U", "Advanced", "EndSwitchU", "2.5 1", [] { return gFileSettings.advanced.endSwitchReleaseTravel[3] * 10 + gFileSettings.advanced.endSwitchType[3]; }, 26, false},
    {"end switch one word", "Advanced", "EndSwitchX", "2.5", [] { return gFileSettings.advanced.endSwitchReleaseTravel[0]; }, 3, true},
    {"output stage of C", "Advanced", "EndLevelsC", "5 1", [] { return gFileSettings.advanced.outputStageMinPulse[4] * 10 + gFileSettings.advanced.outputStageExternal[4]; }, 51, false},
    {"U axis", "Advanced", "UAxisParams", "0 1", [] { return gFileSettings.advanced.uAxisMounted * 10 + gFileSettings.advanced.uAxisActivated; }, 1, false},
    {"older C axis key, one word", "Advanced", "CAxis", "1", [] { return gFileSettings.machiningUnits.cAxis.ratioIndex; }, 0, true},
    {"older C axis parameters, four words", "Advanced", "CAxisParams", "1 -1 0 1", [] { return gFileSettings.machiningUnits.cAxis.activated; }, 0, true},
    // Overrides, handwheels, safety.
    {"feed override", "Advanced", "FeedOverride", "1 20 10", [] { return gFileSettings.advanced.feedOverrideInstalled * 10000 + gFileSettings.advanced.feedOverridePercent * 100 + gFileSettings.advanced.feedOverrideStepHz; }, 12010, false},
    {"feed override flag beyond a byte", "Advanced", "FeedOverride", "300 20 10", [] { return gFileSettings.advanced.feedOverridePercent; }, 15, true},
    {"voltage override", "Advanced", "SpeedOverride", "1 25", [] { return gFileSettings.advanced.voltageOverrideInstalled * 100 + gFileSettings.advanced.voltageOverridePercent; }, 125, false},
    {"handwheels of letters: none mounted", "Advanced", "HandWheelsMounted", "ja", [] { return gFileSettings.advanced.handwheelsMounted; }, 0, false},
    {"handwheel one word", "Advanced", "HandWheelX", "2", [] { return gFileSettings.advanced.handwheelFineIndex[0] * 10 + gFileSettings.advanced.handwheelCoarseIndex[0]; }, 4, true},
    {"handwheel tab and two blanks", "Advanced", "HandWheelX", "1\t  4", [] { return gFileSettings.advanced.handwheelFineIndex[0] * 10 + gFileSettings.advanced.handwheelCoarseIndex[0]; }, 14, false},
    {"handwheel of Z", "Advanced", "HandWheelZ", "3 6", [] { return gFileSettings.advanced.handwheelFineIndex[2] * 10 + gFileSettings.advanced.handwheelCoarseIndex[2]; }, 36, false},
    {"direction change of Y", "Advanced", "DirectionWheels", "0 1 0", [] { return gFileSettings.advanced.handwheelDirectionChange[1]; }, 1, false},
    {"reduced speeds in their order", "Advanced", "ReducedSpeed", "30 1200 800", [] { return gFileSettings.advanced.reducedUAxisRpm * 10000.0 + gFileSettings.advanced.reducedCAxisRpm; }, 12000800, false},
    {"current levels six words", "Advanced", "ReducedCurrentLevels", "1 1 1 1 1 1", [] { return gFileSettings.advanced.reducedCurrentLevel[0]; }, 1, true},
    {"a current level of letters refuses the key", "Advanced", "ReducedCurrentLevels", "2 3 abc 3 2", [] { return gFileSettings.advanced.reducedCurrentLevel[2] * 10 + gFileSettings.advanced.reducedCurrentLevel[1]; }, 11, true},
    {"safety mode", "Advanced", "SecurityMode", "2", [] { return gFileSettings.advanced.securityMode; }, 2, false},
    // Motor types, parallel axes, measuring system.
    {"motor type of U", "Advanced", "VRefBetriebValueU", "0", [] { return gFileSettings.advanced.motorTypeIndex[3]; }, 0, false},
    {"parallel mask", "Advanced", "ParallelXYZ", "5", [] { return gFileSettings.advanced.parallelAxisMask; }, 5, false},
    {"parallel address of Z", "Advanced", "ParallelAddZ", "3", [] { return gFileSettings.advanced.parallelAddress[2]; }, 3, false},
    {"measuring systems on X and Z", "Advanced", "WegmesssystemXYZ", "5", [] { return gFileSettings.advanced.wegmessAxes; }, 5, false},
    {"tolerance radius", "Advanced", "Toleranz", "0.25 0.5 1", [] { return gFileSettings.advanced.wegmessToleranceRadius[0]; }, 0.25, false},
    {"resolution two words", "Advanced", "Aufloesung", "1 1", [] { return gFileSettings.advanced.wegmessResolution[0]; }, 2, true},
    {"mode beyond 16 bits", "Advanced", "Modus", "1 40000 1", [] { return gFileSettings.advanced.wegmessMode[1]; }, 1, true},
    {"reference modes", "Advanced", "Bezugsmodus", "1 0 1", [] { return gFileSettings.advanced.wegmessReferenceMode[2]; }, 1, false},
    {"check interval", "Advanced", "InspectionInterval", "2 2 0.75", [] { return gFileSettings.advanced.wegmessCheckInterval[2]; }, 0.75, false},
    // Machining units.
    {"C axis seven words", "MachiningUnits", "CAxisParameter", "-1 0 1 0 40 18 1600", [] { return gFileSettings.machiningUnits.cAxis.activated; }, 0, true},
    {"C axis eight words", "MachiningUnits", "CAxisParameter", "-1 2 0 1 60 20 3200 0", [] { return gFileSettings.machiningUnits.cAxis.spindleTeeth * 10000.0 + gFileSettings.machiningUnits.cAxis.stepsPerRevolution; }, 203200, false},
    {"high-power C axis", "MachiningUnits", "HighPowerCAxisParameter", "-1 0 1 2 40 18 800 1", [] { return gFileSettings.machiningUnits.highPowerCAxis.ratioIndex; }, 2, false},
    {"high-power ramps", "MachiningUnits", "RampHighPowerCAxis", "3 8", [] { return gFileSettings.machiningUnits.highPowerCAxisRamp * 10 + gFileSettings.machiningUnits.highPowerCAxisStopRamp; }, 38, false},
    {"high-power type 2", "MachiningUnits", "TypeHighPowerCAxis", "0", [] { return gFileSettings.machiningUnits.highPowerCAxisType; }, 0, false},
    {"three-phase curve", "MachiningUnits", "3PhaseSpindle", "3000 0.5 11500 4.5", [] { return gFileSettings.machiningUnits.threePhaseSpindle.minVolt * 10 + gFileSettings.machiningUnits.threePhaseSpindle.maxVolt; }, 9.5, false},
    {"spindle curve three words", "MachiningUnits", "Osada", "1000 0 40000", [] { return gFileSettings.machiningUnits.osadaSpindle.maxRpm; }, 40000, true},
    {"hardware divider", "MachiningUnits", "HardwareDivider", "1.5", [] { return gFileSettings.machiningUnits.spindleHardwareDivider; }, 1.5, false},
    {"machining unit", "MachiningUnits", "BAE", "3", [] { return gFileSettings.machiningUnits.machiningUnit; }, 3, false},
    {"machining unit beyond the rows", "MachiningUnits", "BAE", "7", [] { return gFileSettings.machiningUnits.machiningUnit; }, 5, false},
    {"machining unit below the rows", "MachiningUnits", "BAE", "-1", [] { return gFileSettings.machiningUnits.machiningUnit; }, 5, false},
};

// Runs each row from the same two files and the same starting values, so the order of the rows
// does not matter.
TEST_F(SettingsTest, DriveParameterKeys) {
  CompleteFiles();
  // Taken once before the loop, because a row with a fault makes the start rewrite the files, and
  // the next row would otherwise begin with them.
  const std::string common = CommonBytes(), user = UserBytes();
  for (const KeyCase& c : kCases) {
    // The loop uses EXPECT and goes on after a failure, so this text is what tells which row a
    // message belongs to.
    SCOPED_TRACE(std::string(c.name) + ": " + c.key + "=" + c.value);
    // A refused key leaves the value in force. Without the reset, a row that expects a default
    // could meet the value the row before it had set.
    ResetAll();
    // WriteFile is given paths below the test root, while the globals hold full paths, hence the
    // conversion.
    folders.WriteFile(fs::relative(gCommonIniPath, folders.root()).string(), common);
    folders.WriteFile(fs::relative(gUserIniPath, folders.root()).string(), user);
    // Must follow the two writes above, which would overwrite the changed key.
    SetKeyIn(gCommonIniPath, c.section, c.key, c.value);
    const int16_t errorFlag = Start();
    // The flag was kept in a variable, so the value is read after the start has finished,
    // including any rewriting at its end.
    EXPECT_EQ(c.setting(), c.expected);
    EXPECT_EQ(errorFlag, c.fault ? -1 : 0);
  }
}

// Covers both kinds of refusal in one start: a wrong number of words, and a right number of words
// with values that are not allowed. In both cases the rewritten file holds what the program works
// with and not what it found.
TEST_F(SettingsTest, FaultyDriveParameterIsRewrittenWithTheValuesInForce) {
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "Advanced", "Ramps", "5");
  // Four words, so the count is right; the key is refused because a travel per step of zero is not
  // accepted.
  SetKeyIn(gCommonIniPath, "Advanced", "AxisFactor", "0 0 0 0");
  EXPECT_EQ(Start(), -1);
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "Ramps"), "4 0");
  // The written form has no zero before the decimal point: 0.25 becomes .25, while 7.5 stays as it
  // is.
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "AxisFactor"), ".25 .25 .25 7.5");
}

TEST_F(SettingsTest, FileWithoutTheDriveSectionsIsCompletedWithTheDefaults) {
  CompleteFiles();
  std::string common = CommonBytes();
  // The cut runs from one section header to the other, so it relies on [Advanced] standing before
  // [ToolChanger] in the completed file, and it takes out whatever lies between the two.
  const size_t from = common.find("[Advanced]"), to = common.find("[ToolChanger]");
  common.erase(from, to - from);
  folders.WriteFile(fs::relative(gCommonIniPath, folders.root()).string(), common);

  // Missing keys are completed and do not count as a fault, in contrast to keys with a wrong
  // value.
  EXPECT_EQ(Start(), 0);
  const auto advanced = GetPrivateProfileSection("Advanced", gCommonIniPath);
  // 25 + 27 = 52 entries. The number has to follow when the reader gains or loses a key in this
  // section; the u suffixes keep the comparison with size() unsigned.
  EXPECT_EQ(advanced.size(), 26u - 1u + 27u);  // every key but VerifyValue
  EXPECT_FALSE(HasKey(gCommonIniPath, "Advanced", "VerifyValue"));
  EXPECT_TRUE(HasKey(gCommonIniPath, "Advanced", "CAxis"));
  // The older key is completed without a value, so it has nothing to hand over to the C axis at a
  // later start.
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "CAxisParams"), "");
  // The words are the installed flag, the percentage and the step in Hz; the middle 15 is also
  // what the table expects after a refused FeedOverride.
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "FeedOverride"), "0 15 15");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "SpeedOverride"), "0 15");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "Bezugsmodus"), "0 0 0");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "Toleranz"), ".5 .5 .5");
  // Of the eight words, the first is the activation, the second the mode, the fourth the ratio
  // index, then come the teeth of motor and spindle and the steps per revolution. The tests below
  // rely on this default line.
  EXPECT_EQ(KeyIn(gCommonIniPath, "MachiningUnits", "CAxisParameter"), "0 0 1 0 40 18 1600 1");
  EXPECT_EQ(KeyIn(gCommonIniPath, "MachiningUnits", "RampHighPowerCAxis"), "7 7");
  EXPECT_EQ(KeyIn(gCommonIniPath, "MachiningUnits", "HighSpeedSpindles"), "10000 1 50000 5");
  EXPECT_EQ(KeyIn(gCommonIniPath, "MachiningUnits", "HardwareDivider"), "2");
  // The same unit that the reader falls back to for numbers outside the rows, such as 7 or -1.
  EXPECT_EQ(KeyIn(gCommonIniPath, "MachiningUnits", "BAE"), "5");

  // The next write adds the written-only key.
  SaveAllSettings();
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "VerifyValue"), "0");
}

// Goes through three states of one file: current key present, current key missing, current key
// faulty. Each stage builds on the file the stage before left behind, so they cannot be reordered.
TEST_F(SettingsTest, OlderCAxisKeysLastOnlyWhereTheCurrentKeyIsMissing) {
  CompleteFiles();
  // The two older keys give different steps, 1200 and 1400, so the result shows which of them was
  // read last.
  SetKeyIn(gCommonIniPath, "Advanced", "CAxis", "1 1200");
  // The words after the first are activation, mode, ratio index and steps. The leading 9 turns up
  // nowhere in the values or in the line written later.
  SetKeyIn(gCommonIniPath, "Advanced", "CAxisParams", "9 -1 2 1 1400");
  // With the current key present, it decides.
  EXPECT_EQ(Start(), 0);
  // Equal to a freshly constructed C axis, so neither older key left a trace. This start has no
  // fault and does not save, which keeps both older keys in the file for the next stage.
  EXPECT_EQ(gFileSettings.machiningUnits.cAxis, CAxisSettings{});

  // Without it, the older keys hold (CAxisParams after CAxis), and the start
  // writes them into the current key.
  std::string common = CommonBytes();
  // Has to match the written line byte for byte, including the blank after the equals sign and the
  // line end.
  const std::string line = "CAxisParameter= 0 0 1 0 40 18 1600 1\r\n";
  // ASSERT and not EXPECT: erase with a position that was not found would throw, and the rest of
  // the test makes no sense with the key still there.
  ASSERT_NE(common.find(line), std::string::npos);
  common.erase(common.find(line), line.size());
  folders.WriteFile(fs::relative(gCommonIniPath, folders.root()).string(), common);
  // Clears the values of the first start, so that what is checked next can only come from the
  // file.
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gFileSettings.machiningUnits.cAxis.activated, -1);
  EXPECT_EQ(gFileSettings.machiningUnits.cAxis.mode, 2);
  EXPECT_EQ(gFileSettings.machiningUnits.cAxis.ratioIndex, 1);
  // 1400 from CAxisParams has replaced 1200 from CAxis; with the reading order turned round, 1200
  // would remain.
  EXPECT_EQ(gFileSettings.machiningUnits.cAxis.stepsPerRevolution, 1400);
  // A mix of both sources: -1, 2, 1 and 1400 come from the older key, while the third word, the
  // teeth 40 and 18 and the last word, which the older keys do not set, stay at their defaults.
  EXPECT_EQ(KeyIn(gCommonIniPath, "MachiningUnits", "CAxisParameter"), "-1 2 1 1 40 18 1400 1");

  // A save empties both older keys.
  SaveAllSettings();
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "CAxis"), "");
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "CAxisParams"), "");

  // A faulty current key leaves the values of the older key in force.
  SetKeyIn(gCommonIniPath, "Advanced", "CAxisParams", "0 0 0 2 800");
  // Seven words instead of eight, which refuses the whole key.
  SetKeyIn(gCommonIniPath, "MachiningUnits", "CAxisParameter", "0 0 1 0 40 18 1600");
  ResetAll();
  EXPECT_EQ(Start(), -1);
  // 2 and not the default 0. The older keys are therefore read before the current one, and its
  // refusal does not undo them.
  EXPECT_EQ(gFileSettings.machiningUnits.cAxis.ratioIndex, 2);
  EXPECT_EQ(gFileSettings.machiningUnits.cAxis.stepsPerRevolution, 800);
}

TEST_F(SettingsTest, VerifyValueIsComputedAtEverySaveAndNeverRead) {
  // Replaces a single hook, to record what the save passes in and to return a number that can be
  // recognised in the file.
  struct Hooks final : SettingsHooks {
    double ComputeMachiningTimeVerifyValue(double total) override {
      totals.push_back(total);
      return 4711;
    }
    // Keeps every call, so comparing the whole vector also proves that one save asks exactly once.
    std::vector<double> totals;
  } verify;
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "Advanced", "VerifyValue", "99");
  EXPECT_EQ(Start(), 0);
  // The file holds 99, yet the value is still 0 after the start: the key is not read, and its
  // presence is not a fault.
  EXPECT_EQ(gStartup.machiningTimeVerifyValue, 0);

  // Installed only around the save, so calls made during the start above are not recorded.
  SettingsHooksPort().Install(&verify);
  gFileSettings.operatingTimes.machiningTime = 3600;
  SaveAllSettings();
  // The port was given the address of a local object, so the fixture's hooks go back in before
  // that object goes out of scope.
  SettingsHooksPort().Install(&hooks);
  EXPECT_EQ(verify.totals, std::vector<double>{3600});
  EXPECT_EQ(KeyIn(gCommonIniPath, "Advanced", "VerifyValue"), "4711");
}

// The parameter file mixes good keys, one faulty key and many missing ones; an import takes the
// good ones and passes over the rest.
TEST_F(SettingsTest, ImportTakesTheDriveKeysItFindsAndWritesNothing) {
  CompleteFiles();
  // Gives every value a known state first. Keys the parameter file lacks are expected to keep
  // exactly these values.
  EXPECT_EQ(Start(), 0);
  const std::string common = CommonBytes();
  const std::string param = folders.WriteFile("program/param.ini",
                                              "[Advanced]\r\nRamps= 6 1\r\nHandWheelX= 2\r\nToleranz= .1 .2 .3\r\n"
                                              "[MachiningUnits]\r\nOsada= 900 .5 30000 4\r\nBAE= 4\r\n");
  const std::string paramBytes = ReadWholeFile(param);
  // With 0 as the second argument the import does not save; with -1 it also writes the settings
  // files.
  ImportSettingsFile(param, 0);
  // Unlike the start, an import does not complete the file it reads, although most keys are
  // missing here.
  EXPECT_EQ(ReadWholeFile(param), paramBytes);
  EXPECT_EQ(CommonBytes(), common);
  EXPECT_EQ(gFileSettings.advanced.moveRampIndex, 6);
  // The working value follows the stored one at once, without another start.
  EXPECT_EQ(gSettings.advanced.moveRampIndex, 6);
  EXPECT_EQ(gFileSettings.advanced.handwheelCoarseIndex[0], 4);  // one word: passed over
  // Held as a double, so 0.3 without the f suffix matches; compare the travel per step, which is a
  // float.
  EXPECT_EQ(gFileSettings.advanced.wegmessToleranceRadius[2], 0.3);
  EXPECT_EQ(gFileSettings.machiningUnits.osadaSpindle.minRpm, 900);
  EXPECT_EQ(gFileSettings.machiningUnits.machiningUnit, 4);
  // Keys the file lacks keep their values.
  EXPECT_EQ(gFileSettings.advanced.rapidMaxFeed[0], 800);
}

// The older file contains keys this reader takes and keys it does not. The latter hold values that
// differ from the defaults, so that reading them by mistake would show.
TEST_F(SettingsTest, PreviousGenerationReadsTheFirstSevenKeysAndCompletesItsFile) {
  CompleteFiles();
  const std::string v4 = folders.WriteFile("program/talvo4.ini",
                                           "[Advanced]\r\nRamps= 3 1\r\nAxisFactor= .5 .5 .5 5\r\n"
                                           "HandWheelX= 2 6\r\nControlVoltage= 5\r\n");
  // The reader is called directly, without a start around it, so the defaults have to be set here;
  // skipped and missing keys fall back on them.
  SetSettingsDefaults();
  int16_t errorFlag = 0;
  ReadVersion4Settings(v4, errorFlag);
  EXPECT_EQ(errorFlag, 0);
  EXPECT_EQ(gFileSettings.advanced.moveRampIndex, 3);
  EXPECT_EQ(gFileSettings.advanced.axisTravelPerStep[3], 5);
  // The file says 6, but this reader does not take the handwheel key, so the default 4 stays. In
  // the same way the control voltage stays 10 and not 5.
  EXPECT_EQ(gFileSettings.advanced.handwheelCoarseIndex[0], 4);
  EXPECT_EQ(gFileSettings.advanced.spindleMaxControlVoltage, 10);
  // A key the reader does take but the file lacks is added to the old file with the value in
  // force.
  EXPECT_EQ(KeyIn(v4, "Advanced", "Arc45"), "4000 5000 80 30");
  // Keys the reader does not take are not added either, so the old file keeps to the keys of its
  // own generation.
  EXPECT_FALSE(HasKey(v4, "Advanced", "FeedOverride"));
  EXPECT_FALSE(HasKey(v4, "MachiningUnits", "CAxisParameter"));
}

// Checks that the text form in the file loses nothing. The values sit at limits or have no exact
// binary form, and all comparisons are exact.
TEST_F(SettingsTest, DriveParametersSurviveAWriteAndARead) {
  SetSettingsDefaults();
  // 0.125, 1.5 and 9.375 are exact in binary, 0.3 is not: it comes back equal only if enough
  // digits are written.
  gFileSettings.advanced.axisTravelPerStep = {0.125f, 0.3f, 1.5f, 9.375f};
  // The lowest 32-bit number, written as a subtraction because the literal 2147483648 does not fit
  // into an int before the minus sign is applied.
  gStartup.rampFrequencySteps = {-2147483647 - 1, 1, 2, 3, 4, 5, 6, 7};
  // The largest value a byte can hold; the table shows 300 and -1 being refused.
  gStartup.userDefinedRamp = 255;
  // A very small number beside one with many digits, so that neither a fixed number of decimals
  // nor a short form would be enough.
  gFileSettings.advanced.wegmessControlRadius = {0.1, 1e-7, 12345.678};
  // 123456 steps lie beyond 16 bits, so a narrower conversion on either way would change them.
  gFileSettings.machiningUnits.highPowerCAxis = {-1, 3, 0, 2, 55, 21, 123456, 0};
  gFileSettings.machiningUnits.threePhaseSpindle = {2500, 0.25f, 12000, 9.5f};
  // Copies, because ResetAll clears the globals that the values read back are compared with.
  const auto travel = gFileSettings.advanced.axisTravelPerStep;
  const auto steps = gStartup.rampFrequencySteps;
  const auto radius = gFileSettings.advanced.wegmessControlRadius;
  const auto cAxis = gFileSettings.machiningUnits.highPowerCAxis;
  const auto spindle = gFileSettings.machiningUnits.threePhaseSpindle;
  SaveAllSettings();
  // Without this the comparisons would pass even if the start had read nothing.
  ResetAll();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gFileSettings.advanced.axisTravelPerStep, travel);
  EXPECT_EQ(gStartup.rampFrequencySteps, steps);
  EXPECT_EQ(gStartup.userDefinedRamp, 255);
  EXPECT_EQ(gFileSettings.advanced.wegmessControlRadius, radius);
  EXPECT_EQ(gFileSettings.machiningUnits.highPowerCAxis, cAxis);
  EXPECT_EQ(gFileSettings.machiningUnits.threePhaseSpindle, spindle);
}

}  // namespace
