// The closing step of the full readers: working values, the machine
// generation, the current zero point, the print factor, the spindle in use
// and the calls into the areas above, in their order.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/state.h"
#include "settings_fixture.h"
#include "startup/settings/settings_apply.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

// Follows values from the two files through the stored settings into the working ones, and on to
// the globals derived from them.
TEST_F(SettingsTest, WorkingValuesComeFromTheStoredOnes) {
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "Advanced", "Ramps", "6 2");
  SetKeyIn(gCommonIniPath, "Advanced", "AxisFactor", ".5 .5 .125 9");
  SetKeyIn(gCommonIniPath, "Advanced", "HandWheelY", "2 5");
  SetKeyIn(gCommonIniPath, "Advanced", "Toleranz", ".1 .2 .3");
  SetKeyIn(gCommonIniPath, "MachiningUnits", "CAxisParameter", "-1 0 1 0 40 18 3200 1");
  const std::string daten = folders.root() + "/daten";
  fs::create_directories(daten + "/din");
  fs::create_directories(daten + "/werkzeuge");
  // Ends in a slash while the CNC folder does not. The tool folders expected below still have a
  // single slash before Milling and Turning.
  SetKeyIn(gCommonIniPath, "DefaultPath", "TOOLS", daten + "/werkzeuge/");
  SetKeyIn(gCommonIniPath, "DefaultPath", "CNC", daten + "/din");
  // The first word is the serial port; 3 is low enough for the older machine generation checked
  // further down.
  SetKeyIn(gCommonIniPath, "Coordinates", "TablePara", "3 80 50 25");
  SetKeyIn(gUserIniPath, "Miscellaneous", "LineSize", "3");
  SetKeyIn(gUserIniPath, "Miscellaneous", "LineType", "5");
  SetKeyIn(gUserIniPath, "Colors", "Color Layer 9", "4242");
  gSettings.advanced.moveRampIndex = 1;  // a change in a window that was not saved

  EXPECT_EQ(Start(), 0);
  // 6 from the file has replaced the unsaved 1: reading overwrites the working values and does not
  // merge with them.
  EXPECT_EQ(gSettings.advanced.moveRampIndex, 6);
  EXPECT_EQ(gSettings.advanced.turnRampIndex, 2);
  EXPECT_EQ(gSettings.advanced.axisTravelPerStep, (std::array<float, 4>{0.5f, 0.5f, 0.125f, 9}));
  EXPECT_EQ(gSettings.advanced.handwheelCoarseIndex[1], 5);
  EXPECT_EQ(gSettings.advanced.wegmessToleranceRadius[2], 0.3);
  EXPECT_EQ(gSettings.machiningUnits.cAxis.stepsPerRevolution, 3200);
  EXPECT_EQ(gSettings.coordinates.serialPort, 3);
  // The number in the key name is the index into the list, without an offset.
  EXPECT_EQ(gLayerColors[9], 4242);
  EXPECT_EQ(gCncFolder, daten + "/din");
  EXPECT_EQ(gMillingToolFolder, daten + "/werkzeuge/Milling");
  EXPECT_EQ(gTurningToolFolder, daten + "/werkzeuge/Turning");
  EXPECT_EQ(gCurrentLineWidth, 3);
  EXPECT_EQ(gCurrentLineType, 5);
  EXPECT_EQ(gFileSettings.savedLineWidth, 3);
  EXPECT_EQ(gSettings.coordinates.cAxisPresent, -1);  // the C axis is activated
  // Port 3 is not above 8, so the flag is -1 and the step factor stays 1.
  EXPECT_EQ(gStartup.lowPortFlag, -1);
  EXPECT_EQ(gStartup.stepFactor, 1);

  // The areas above are told in this order, the drive ratios once the
  // working values are in force.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{
                             "UpdateSimSpeedFactor 200",
                             "SetWorkAreaByMachineType 9",
                             "ShowCurrentLineStyle",
                             "ShowCurrentLayer",
                             "ComputeZarnDriveRatios 3200",
                             "SetZarnDisconnected",
                             "ReadToolMagazineFile 0 " + daten + "/werkzeuge/Milling/Default.mgz",
                             "ReadToolMagazineFile 1 " + daten + "/werkzeuge/Turning/Default.mgz",
                         }));
}

// Entry 1 of the table is the base point. Any other selected entry is added to it axis by axis.
TEST_F(SettingsTest, CurrentZeroPointIsTheBasePointPlusTheSelectedEntry) {
  gZeroPointTable[1] = {1000, 2000, 0, 0, 0, ""};
  gZeroPointTable[2] = {50, 50, -10, 5, 0, ""};
  gZeroPointTable[20] = {1, 2, 3, 4, 5, ""};
  struct Case {
    int16_t selected;
    std::array<int32_t, 5> expected;
  };
  // Entry 2 gives 1000 + 50 = 1050 in X. Selecting entry 1 gives 1000 and not 2000, so the base
  // point is not added to itself. Entry 20 gives 1000 + 1 = 1001.
  for (const Case& c : {Case{2, {1050, 2050, -10, 5, 0}}, Case{1, {1000, 2000, 0, 0, 0}},
                        Case{20, {1001, 2002, 3, 4, 5}}}) {
    gCurrentZeroPointNo = c.selected;
    ComputeCurrentWorkZeroPoint();
    // Gathering the five globals in one array makes a failure print all axes together.
    EXPECT_EQ((std::array<int32_t, 5>{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU, gWorkZeroC}), c.expected)
        << "zero point " << c.selected;
  }
}

// Tests both sides of the limit, 8 and 9, since a limit moved by one would change just one of
// them.
TEST_F(SettingsTest, SerialPortAboveEightIsTheNewerMachineGeneration) {
  for (int16_t port : {8, 9}) {
    ResetAll();
    SetSettingsDefaults();
    gFileSettings.coordinates.serialPort = port;
    // Travels that differ from those of the newer generation, so a replacement can be told from a
    // plain copy.
    gFileSettings.coordinates.tableTravel = {30000, 40000, 9000, 1200, kCAxisTravel};
    ApplySettingsAfterReading(true);
    SCOPED_TRACE(port);
    if (port == 9) {
      EXPECT_EQ(gStartup.lowPortFlag, 0);
      EXPECT_EQ(gStartup.stepFactor, 2);
      // For the newer generation the first three working travels are fixed numbers and do not come
      // from the stored 30000, 40000 and 9000.
      EXPECT_EQ((std::array<int32_t, 3>{gSettings.coordinates.tableTravel[0], gSettings.coordinates.tableTravel[1],
                                        gSettings.coordinates.tableTravel[2]}),
                (std::array<int32_t, 3>{50000, 64000, 20000}));
    } else {
      EXPECT_EQ(gStartup.lowPortFlag, -1);
      EXPECT_EQ(gStartup.stepFactor, 1);
      EXPECT_EQ(gSettings.coordinates.tableTravel[0], 30000);
    }
    // Checked outside the branches because it is the same for both generations.
    EXPECT_EQ(gStartup.stepBase, 100);
    EXPECT_EQ(gFileSettings.coordinates.tableTravel[0], 30000);  // the stored travels stay as read
  }
}

// The factor is printer divided by drawing: 2 / 3 = 0.6667 becomes 0.67, and 5 / 2 stays 2.5. A
// drawing scale of 0 cannot be divided by and gives 1.
TEST_F(SettingsTest, PrintFactorHasTwoDecimals) {
  struct Case {
    float drawing, printer, factor;
  };
  for (const Case& c : {Case{3, 2, 0.67f}, Case{1, 1, 1}, Case{2, 5, 2.5f}, Case{0, 2, 1}}) {
    SetSettingsDefaults();
    gFileSettings.printing.printScaleDrawing = c.drawing;
    gFileSettings.printing.printScalePrinter = c.printer;
    ApplySettingsAfterReading(true);
    // Allows the last few bits of a float to differ, as the rounded quotient need not match the
    // literal exactly.
    EXPECT_FLOAT_EQ(gPrintScaleFactor, c.factor) << c.drawing << " : " << c.printer;
  }
}

// Units 3, 4 and 5 each select their own curve; for 0, 2 and 6 the curve in use is left untouched.
TEST_F(SettingsTest, SpindleInUseFollowsTheMachiningUnit) {
  SetSettingsDefaults();
  // Twelve different numbers, so a curve taken from the wrong spindle cannot pass.
  gFileSettings.machiningUnits.osadaSpindle = {1, 2, 3, 4};
  gFileSettings.machiningUnits.highFrequencySpindle = {5, 6, 7, 8};
  gFileSettings.machiningUnits.threePhaseSpindle = {9, 10, 11, 12};
  const SpindleCurve none{-1, -1, -1, -1};
  struct Case {
    int16_t unit;
    SpindleCurve expected;
  };
  for (const Case& c : {Case{3, {1, 2, 3, 4}}, Case{4, {5, 6, 7, 8}}, Case{5, {9, 10, 11, 12}}, Case{0, none},
                        Case{2, none}, Case{6, none}}) {
    // Set before each case, so an untouched curve shows up as the marker. Otherwise unit 0 would
    // still see the curve that unit 5 had selected.
    gStartup.activeSpindleCurve = none;
    // Set directly and not through a file, where the reader would have turned an unknown number
    // into 5; this way unit 6 reaches the apply step.
    gFileSettings.machiningUnits.machiningUnit = c.unit;
    ApplySettingsAfterReading(true);
    EXPECT_EQ(gStartup.activeSpindleCurve, c.expected) << "unit " << c.unit;
  }
}

TEST_F(SettingsTest, MachiningUnitOfTheFileBringsItsSpindleCurve) {
  CompleteFiles();
  SetKeyIn(gCommonIniPath, "MachiningUnits", "BAE", "3");
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gSettings.machiningUnits.machiningUnit, 3);
  // The file holds the default curves, so a freshly constructed settings object supplies the
  // expected one.
  EXPECT_EQ(gStartup.activeSpindleCurve, MachiningUnitsSettings{}.osadaSpindle);
}

TEST_F(SettingsTest, ImportLeavesLookAheadCAxisAndVoltageNamesAsTheyWere) {
  CompleteFiles();
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(gStartup.lookAheadActive, 0);
  EXPECT_EQ(gSettings.coordinates.cAxisPresent, 0);
  // Changed in the working values only, so the check after the import tells a kept name both from
  // the stored one and from the one in the file.
  gSettings.labels.voltageOutputNames[1] = "bisher";
  const std::string param = folders.WriteFile(
      "program/param.ini",
      "[Miscellaneous]\r\nLookAhead= 1\r\n[MachiningUnits]\r\nCAxisParameter= -1 0 1 0 40 18 1600 1\r\n"
      "[Labels]\r\nSpannungU1=neu\r\n[Advanced]\r\nRamps= 7 7\r\n");
  ImportSettingsFile(param, 0);
  // Shows that the import did take effect; without it, the unchanged values below would prove
  // nothing.
  EXPECT_EQ(gSettings.advanced.moveRampIndex, 7);
  EXPECT_EQ(gStartup.lookAheadActive, 0);
  // Stays 0 although the parameter file activates the C axis.
  EXPECT_EQ(gSettings.coordinates.cAxisPresent, 0);
  EXPECT_EQ(gSettings.labels.voltageOutputNames[1], "bisher");

  // The start-up reader takes all three.
  SetKeyIn(gCommonIniPath, "Miscellaneous", "LookAhead", "1");
  SetKeyIn(gCommonIniPath, "Labels", "SpannungU1", "neu");
  // The high-power C axis this time: activating either of the two C axes is enough for
  // cAxisPresent to become -1.
  SetKeyIn(gCommonIniPath, "MachiningUnits", "HighPowerCAxisParameter", "-1 0 1 0 40 18 1600 1");
  ResetAll();
  EXPECT_EQ(Start(), 0);
  // A 1 in the file becomes -1 in the program.
  EXPECT_EQ(gStartup.lookAheadActive, -1);
  EXPECT_EQ(gSettings.coordinates.cAxisPresent, -1);
  EXPECT_EQ(gSettings.labels.voltageOutputNames[1], "neu");
}

// An import overwrites every working value, so a change in a window that was
// not saved is lost in every section alike.
TEST_F(SettingsTest, ImportOverwritesUnsavedChangesInEverySection) {
  CompleteFiles();
  EXPECT_EQ(Start(), 0);
  // From here on one field per section is moved away from its stored value, so a section missing
  // from the copying would be noticed.
  gSettings.coordinates.uAxisUse = 2;
  gSettings.coordinates.toolMeasureMode = 1;
  gSettings.colors.layerColors[3] = 7;
  gSettings.printing.printScaleMode = 0;
  gSettings.simulation.simSpeedIndex = 5;
  gSettings.miscellaneous.workpieceCopies[1] = 4;
  gSettings.drawingDefaults.markPointSize = 3;
  gSettings.advanced.wegmessCheckInterval[2] = 9;
  gSettings.machiningUnits.highPowerCAxis.motorTeeth = 99;
  gSettings.toolChanger.toolCorrectionMemoryOn = -1;
  gSettings.turning.axisBacklash[0] = 12;
  // Names one key only, so the other sections can be restored from nothing but the stored values.
  const std::string param = folders.WriteFile("program/param.ini", "[Advanced]\r\nRamps= 7 7\r\n");
  ImportSettingsFile(param, 0);

  EXPECT_EQ(gSettings.advanced.moveRampIndex, 7);
  EXPECT_TRUE(gSettings.coordinates == gFileSettings.coordinates);
  EXPECT_TRUE(gSettings.colors == gFileSettings.colors);
  EXPECT_TRUE(gSettings.printing == gFileSettings.printing);
  EXPECT_TRUE(gSettings.simulation == gFileSettings.simulation);
  EXPECT_TRUE(gSettings.miscellaneous == gFileSettings.miscellaneous);
  EXPECT_TRUE(gSettings.drawingDefaults == gFileSettings.drawingDefaults);
  EXPECT_TRUE(gSettings.advanced == gFileSettings.advanced);
  EXPECT_TRUE(gSettings.machiningUnits == gFileSettings.machiningUnits);
  EXPECT_TRUE(gSettings.toolChanger == gFileSettings.toolChanger);
  EXPECT_TRUE(gSettings.turning == gFileSettings.turning);
  // Equality alone would also hold if the unsaved changes had been copied into the stored
  // settings. The fixed numbers here and below show that the stored side won: 0 and not 2, 40 and
  // not 99.
  EXPECT_EQ(gSettings.coordinates.uAxisUse, 0);
  EXPECT_EQ(gSettings.machiningUnits.highPowerCAxis.motorTeeth, 40);
}

}  // namespace
