// The table of the machine parameters over the settings sections.
#include "startup/settings/machine_parameter_table.h"

#include <cmath>

#include "core/mode_state.h"
#include "startup/state.h"

namespace {

// Describes each machine parameter as one row and reaches its value through a typed reference, so
// the rows hold no values themselves. The row list is built once, on first use, and building it
// touches no settings. A lookup by name gives a row, the row's field function turns a parameter
// set into a ParamRef, and Get and Set go through that into the settings the set points at. The
// same row therefore serves the working and the stored copy, and copying one set to the other just
// walks the rows marked as paired.
ParamRef Ref(int16_t& v) { return {ParamWidth::Int16, &v}; }
// The overloads record the width from the member's declared type, so a row never has to state it.
// A non-const reference binds only to its exact type, so a member of a type without an overload,
// such as bool, stops the build instead of being read with the wrong width.
ParamRef Ref(int32_t& v) { return {ParamWidth::Int32, &v}; }
ParamRef Ref(float& v) { return {ParamWidth::Single, &v}; }
ParamRef Ref(uint8_t& v) { return {ParamWidth::Byte, &v}; }
ParamRef Ref(double& v) { return {ParamWidth::Double, &v}; }

// 32767 is the largest int16_t value. ParamRef::Set casts without a check, so a higher dialog
// limit would let in numbers that the 16-bit fields cannot hold.
constexpr double kFeedMax = 32767;  // the feed fields hold 16-bit values
// Rows without dialog limits give N for both bounds, so fieldMin is positive infinity there too. A
// plain "value >= fieldMin" would refuse every finite number; whoever checks the limits has to
// recognise kNoLimit first.
constexpr double N = kNoLimit;

// A row with the read form of its key.
MachineParameter With(MachineParameter p, ReadSpec read) {
  // Replaces the whole ReadSpec, not just the members named in the braces. TableSize3 names only
  // rule, a and b, so its form stays kNumber and both its flags stay false. A second With around
  // the same row would drop what the first one set.
  p.read = read;
  return p;
}
// A row "Speichern" leaves alone.
MachineParameter Unpaired(MachineParameter p) {
  // P creates each row as paired, and this takes that back. It leaves the read form alone, so With
  // and Unpaired can be nested in either order.
  p.paired = false;
  return p;
}

using F = ReadForm;
using R = ReadRule;

// This has to be a macro because expr is pasted into the body of a lambda and evaluated anew for
// each set passed in. Both s and m are in scope there, so a row can name a section member
// (s.advanced.moveRampIndex) or a pointer of the set itself (*m.tableOptions); the cast to void
// keeps rows of the second kind free of an unused-variable warning. The lambda captures nothing,
// which is what lets it become the plain function pointer in field. The values are positional, so
// their order must follow the members of MachineParameter; the literal true is paired, and read is
// left at its default.
#define P(name, unit, range, section, key, pos, control, page, lo, hi, expr)                              \
  MachineParameter {                                                                                         \
    name, unit, range, section, key, pos, control, page, lo, hi, true, [](const MachineParameterSet& m) { \
      SettingsSections& s = *m.sections;                                                                     \
      (void)s;                                                                                               \
      return Ref(expr);                                                                                      \
    }                                                                                                        \
  }

// Makes five rows, one for each axis, where the axis letter is part of the settings key and pos is
// the place in that key's list. With prefix and key "EndLevels", pos 1, ctrlA "sidbEditEndst" and
// ctrlB "Impuls", the X row is named EndLevelsX1, reads place 1 of key EndLevelsX and belongs to
// control sidbEditEndstXImpuls. The text arguments must be string literals, since the names are
// joined by literal concatenation. The member array is indexed X, Y, Z, U, C as 0 to 4.
#define AXES5(prefix, unit, key, pos, ctrlA, ctrlB, lo, hi, member)                                          \
  P(prefix "X" #pos, unit, "", "Advanced", key "X", pos, ctrlA "X" ctrlB, 2, lo, hi, s.advanced.member[0]), \
      P(prefix "Y" #pos, unit, "", "Advanced", key "Y", pos, ctrlA "Y" ctrlB, 2, lo, hi, s.advanced.member[1]), \
      P(prefix "Z" #pos, unit, "", "Advanced", key "Z", pos, ctrlA "Z" ctrlB, 2, lo, hi, s.advanced.member[2]), \
      P(prefix "U" #pos, unit, "", "Advanced", key "U", pos, ctrlA "U" ctrlB, 2, lo, hi, s.advanced.member[3]), \
      P(prefix "C" #pos, unit, "", "Advanced", key "C", pos, ctrlA "C" ctrlB, 2, lo, hi, s.advanced.member[4])

// Assembles the table in three blocks: the rows of the dialog, the further values of the two C
// axes, and the values with windows of their own. A last pass then adjusts single rows by name or
// key. Row names must stay unique, because the lookup stops at the first match. That is why the
// axis row EndSwitchU1 in section Advanced carries its position in the name, while EndSwitchU in
// section Coordinates is a different parameter.
std::vector<MachineParameter> BuildTable() {
  std::vector<MachineParameter> t = {
      // Page 0 "Grundeinstellungen"
      P("TablePara1", "port", "1..4", "Coordinates", "TablePara", 1, "Combo3", 0, 1, 4, s.coordinates.serialPort),
      With(P("TableSize1", "flag", "", "Coordinates", "TableSize", 1, "Option1", 0, N, N,
             s.coordinates.specialTableFormat),
           {.form = F::kWordFlag}),
      P("TableSize2", "row", "0..10", "Coordinates", "TableSize", 2, "Combo1", 0, 0, 10, s.coordinates.tableFormatIndex),
      // The previous generation had no stroke row 1: its 1 is today's 2.
      With(P("TableSize3", "row", "0..3", "Coordinates", "TableSize", 3, "Combo2", 0, 0, 3, s.coordinates.zStrokeIndex),
           {.rule = R::kPreviousRemap, .a = 1, .b = 2}),
      P("TableSize4", "1/100 mm", "X-Achse (10 - 9000) :", "Coordinates", "TableSize", 4, "sidbEdit1(0)", 0, 10, 9000,
        s.coordinates.tableTravel[0]),
      P("TableSize5", "1/100 mm", "Y-Achse (10 - 9000) :", "Coordinates", "TableSize", 5, "sidbEdit1(1)", 0, 10, 9000,
        s.coordinates.tableTravel[1]),
      P("TableSize6", "1/100 mm", "Z-Achse (10 - 9000) :", "Coordinates", "TableSize", 6, "sidbEdit1(2)", 0, 10, 9000,
        s.coordinates.tableTravel[2]),
      P("TableSize7", "U steps", "U-Achse (10 - 612000) :", "Coordinates", "TableSize", 7, "sidbEdit1(3)", 0, 10,
        612000, s.coordinates.tableTravel[3]),
      // The C travel is a constant of the machine: written, never read.
      Unpaired(With(P("TableSize8", "C steps", "", "Coordinates", "TableSize", 8, "", -1, N, N,
                      s.coordinates.tableTravel[4]),
                    {.form = F::kNotRead, .rule = R::kForced, .a = kCAxisTravel, .currentOnly = true})),
      With(P("TableSize9", "flag", "", "Coordinates", "TableSize", 9, "SSCheck1(1)", 0, N, N,
             s.coordinates.toolLengthSensorMounted),
           {.form = F::kFlag}),
      With(P("TableSize10", "flag", "", "Coordinates", "TableSize", 10, "SSCheck1(0)", 0, N, N,
             s.coordinates.uAxisInstalled),
           {.form = F::kFlag}),
      With(P("TableSize11", "bits", "", "Coordinates", "TableSize", 11, "", -1, N, N, s.coordinates.autoReferenceRun),
           {.form = F::kWholePart, .rule = R::kMask, .a = 3}),
      With(P("TableSize12", "flag", "", "Coordinates", "TableSize", 12, "SSCheck1(2)", 0, N, N,
             s.coordinates.depthControlMounted),
           {.form = F::kFlag}),
      With(P("ToolChangerPresent", "flag", "", "ToolChanger", "ToolChangerPresent", 0, "SSCheck1(3)", 0, N, N,
             s.toolChanger.toolChangerOn),
           {.form = F::kLeading}),
      With(P("Spooler", "flag", "", "Miscellaneous", "Spooler", 0, "SSCheck1(4)", 0, N, N, s.miscellaneous.spoolerOn),
           {.working = true}),
      With(P("LookAhead", "flag", "", "Miscellaneous", "LookAhead", 0, "SSCheck1(5)", 0, N, N,
             s.miscellaneous.lookAheadOn),
           {.currentOnly = true, .working = true}),
      With(P("FixedToolCorrection", "flag", "", "ToolChanger", "FixedToolCorrection", 0, "SSCheck1(6)", 0, N, N,
             s.toolChanger.toolCorrectionMemoryOn),
           {.form = F::kLeading}),
      With(P("OperatingMode", "row", "0..3", "Coordinates", "OperatingMode", 0, "Option4", 0, 0, 3,
             s.coordinates.operatingMode),
           {.form = F::kLeading, .currentOnly = true}),
      // This edition drives lathes only, whatever the file holds.
      With(P("TableOptions", "flag", "", "Coordinates", "TableOptions", 0, "Option4(1)", 0, N, N, *m.tableOptions),
           {.form = F::kFlag, .rule = R::kForced, .a = -1}),
      // Page 1 "Maschinendaten 1"
      P("Ramps1", "row", "0..8", "Advanced", "Ramps", 1, "cmbRampeBewegung", 1, 0, 8, s.advanced.moveRampIndex),
      P("RampStart1", "feed", "", "Advanced", "RampStart", 1, "silgVG01(0)", 1, 1, kFeedMax, s.advanced.moveStartFeed),
      P("UserDefinedRampe", "0/1", "0, 1", "Advanced", "UserDefinedRampe", 0, "Check_EigeneRampe", 1, 0, 1,
        *m.userDefinedRampe),
      P("WaitingTimeRamp", "us", "(1 - 120)", "Advanced", "WaitingTimeRamp", 0, "silgZeit", 1, 1, 120,
        s.advanced.rampWaitTime),
      P("TablePara2", "%", "(5 - 100)", "Coordinates", "TablePara", 2, "silgEdit2(0)", 1, 5, 100,
        s.coordinates.speedFactorAll),
      P("TablePara3", "%", "(5 - 100)", "Coordinates", "TablePara", 3, "silgEdit2(1)", 1, 5, 100,
        s.coordinates.speedFactorZ),
      P("TablePara4", "%", "(5 - 100)", "Coordinates", "TablePara", 4, "silgEdit2(2)", 1, 5, 100,
        s.coordinates.speedFactorU),
      P("G01Max1", "feed", "", "Advanced", "G01Max", 1, "silgVG01(1)", 1, 1, kFeedMax, s.advanced.cutMaxFeed[0]),
      P("G01Max2", "feed", "", "Advanced", "G01Max", 2, "silgVG01(2)", 1, 1, kFeedMax, s.advanced.cutMaxFeed[1]),
      P("G01Max3", "feed", "", "Advanced", "G01Max", 3, "silgVG01(3)", 1, 1, kFeedMax, s.advanced.cutMaxFeed[2]),
      P("G01Max4", "feed", "", "Advanced", "G01Max", 4, "silgVG01(4)", 1, 1, kFeedMax, s.advanced.cutMaxFeed[3]),
      P("G01Max5", "feed", "", "Advanced", "G01Max", 5, "silgVG01(5)", 1, 1, kFeedMax, s.advanced.arcMaxFeed),
      P("G00Max1", "feed", "", "Advanced", "G00Max", 1, "silgVG00(0)", 1, 1, kFeedMax, s.advanced.rapidMaxFeed[0]),
      P("G00Max2", "feed", "", "Advanced", "G00Max", 2, "silgVG00(1)", 1, 1, kFeedMax, s.advanced.rapidMaxFeed[1]),
      P("G00Max3", "feed", "", "Advanced", "G00Max", 3, "silgVG00(2)", 1, 1, kFeedMax, s.advanced.rapidMaxFeed[2]),
      P("G00Max4", "feed", "", "Advanced", "G00Max", 4, "silgVG00(3)", 1, 1, kFeedMax, s.advanced.rapidMaxFeed[3]),
      P("Arc45_1", "1/100 degree", "", "Advanced", "Arc45", 1, "sidbEditWinkel1", 1, 0, 90, s.advanced.angleWindowFrom),
      P("Arc45_2", "1/100 degree", "", "Advanced", "Arc45", 2, "sidbEditWinkel2", 1, 0, 90, s.advanced.angleWindowTo),
      P("Arc45_3", "feed", "", "Advanced", "Arc45", 3, "silgEditWinkel2", 1, 1, kFeedMax,
        s.advanced.angleWindowStartFeed),
      P("Arc45_4", "%", "Faktor (5 - 100) :", "Advanced", "Arc45", 4, "silgEditWinkel1", 1, 5, 100,
        s.advanced.angleWindowPercent),
      P("AxisFactorX", "1/100 mm", "", "Advanced", "AxisFactor", 1, "sidbAchseX", 1, 0.000001, 0.999999,
        s.advanced.axisTravelPerStep[0]),
      P("AxisFactorY", "1/100 mm", "", "Advanced", "AxisFactor", 2, "sidbAchseY", 1, 0.000001, 0.999999,
        s.advanced.axisTravelPerStep[1]),
      P("AxisFactorZ", "1/100 mm", "", "Advanced", "AxisFactor", 3, "sidbAchseZ", 1, 0.000001, 0.999999,
        s.advanced.axisTravelPerStep[2]),
      P("SpindleFailureX", "1/100 mm", "", "Turning", "SpindleFailure", 1, "sidbAchsSpielX", 1, 0, 9.99,
        s.turning.axisBacklash[0]),
      P("SpindleFailureY", "1/100 mm", "", "Turning", "SpindleFailure", 2, "sidbAchsSpielY", 1, 0, 9.99,
        s.turning.axisBacklash[1]),
      P("SpindleFailureZ", "1/100 mm", "", "Turning", "SpindleFailure", 3, "sidbAchsSpielZ", 1, 0, 9.99,
        s.turning.axisBacklash[2]),
      P("ControlVoltage", "V", "", "Advanced", "ControlVoltage", 0, "sidbkSpannung", 1, 0, 25,
        s.advanced.spindleMaxControlVoltage),
      // Page 2 "Maschinendaten 2"
      With(P("EndSwitch", "bits", "", "Coordinates", "EndSwitch", 0, "optEndschMaxPos", 2, N, N,
             s.coordinates.referenceDirections),
           {.form = F::kWholePart, .rule = R::kMask, .a = 15}),
      AXES5("EndSwitch", "mm", "EndSwitch", 1, "sidbEndschLoeseweg", "", 3, 99, endSwitchReleaseTravel),
      AXES5("EndSwitch", "0/1", "EndSwitch", 2, "optEndschTyp", "", 0, 1, endSwitchType),
      AXES5("EndLevels", "us", "EndLevels", 1, "sidbEditEndst", "Impuls", 3, 99, outputStageMinPulse),
      AXES5("EndLevels", "0/1", "EndLevels", 2, "optEndst", "", 0, 1, outputStageExternal),
      // Page 3 "U-Achse"
      P("AxisFactorU", "1/100 mm or degree", "", "Advanced", "AxisFactor", 4, "sidbAchseU", 3, 0.000001, 0.999999,
        s.advanced.axisTravelPerStep[3]),
      P("UAxisOptions1", "row", "0..2", "Coordinates", "UAxisOptions", 1, "Option2", 3, 0, 2, s.coordinates.uAxisUse),
      P("UAxisOptions2", "code", "0, 1, 2, 5", "Coordinates", "UAxisOptions", 2, "Combo6", 3, 0, 5,
        s.coordinates.uAxisMountPosition),
      With(P("EndSwitchU", "flag", "", "Coordinates", "EndSwitchU", 0, "sschkEndSwitchUAxis", 3, N, N,
             s.coordinates.uAxisEndSwitch),
           {.form = F::kWholePart}),
      P("UAxisParams1", "0/1", "0, 1", "Advanced", "UAxisParams", 1, "ssckUAchseMontiert", 3, 0, 1,
        s.advanced.uAxisMounted),
      P("UAxisParams2", "0/1", "0, 1", "Advanced", "UAxisParams", 2, "ssckUAchseAktiviert", 3, 0, 1,
        s.advanced.uAxisActivated),
      // Page 4 "Bearbeitungseinheiten"
      // Another unit than 0..6, and an unreadable one, is the three-phase
      // spindle that older files always held.
      With(P("BAE", "row", "0..6", "MachiningUnits", "BAE", 0, "optBAE", 4, 0, 6, s.machiningUnits.machiningUnit),
           {.rule = R::kOrDefault, .a = 0, .b = 6, .c = 5}),
      P("CAxisParameter1", "flag", "", "MachiningUnits", "CAxisParameter", 1, "", 4, N, N,
        s.machiningUnits.cAxis.activated),
      P("HighPowerCAxisParameter1", "flag", "", "MachiningUnits", "HighPowerCAxisParameter", 1, "", 4, N, N,
        s.machiningUnits.highPowerCAxis.activated),
      // Written empty; taken only when someone put a word there.
      With(P("CAxis", "flag", "", "Coordinates", "CAxis", 0, "", 4, N, N, s.coordinates.cAxisPresent),
           {.form = F::kEmptyFlag, .currentOnly = true}),
      // Page 6 "Radeza"
      P("Ramps2", "row", "0..8", "Advanced", "Ramps", 2, "cmbRampeZudida", 6, 0, 8, s.advanced.turnRampIndex),
      P("RampStart2", "rpm", "", "Advanced", "RampStart", 2, "silgZudida(0)", 6, 1, kFeedMax, s.advanced.turnStartSpeed),
      P("G00Max5", "rpm", "", "Advanced", "G00Max", 5, "silgZudida(1)", 6, 1, kFeedMax, s.advanced.turnMaxSpeed),
      P("AnglePerPulse", "1/100 degree", "", "Advanced", "AnglePerPulse", 0, "sidbAchseDrehgeber", 6, 0.000001,
        0.999999, s.advanced.encoderAnglePerPulse),
      With(P("ToolMeasureMode", "row", "0, 1", "Coordinates", "ToolMeasureMode", 0, "optToolMeasureMode", 6, 0, 1,
             s.coordinates.toolMeasureMode),
           {.form = F::kLeading, .rule = R::kLimit, .a = 0, .b = 1, .currentOnly = true}),
      // Page 7 "Optionen"
      // A word of letters: no handwheels.
      With(P("HandWheelsMounted", "0/1", "0, 1", "Advanced", "HandWheelsMounted", 0, "ckbHandrad", 7, 0, 1,
             s.advanced.handwheelsMounted),
           {.rule = R::kWordIsZero}),
      P("HandWheelX1", "row", "0..3", "Advanced", "HandWheelX", 1, "cmbHandradFaktorFeinX", 7, 0, 3,
        s.advanced.handwheelFineIndex[0]),
      P("HandWheelX2", "row", "0..6", "Advanced", "HandWheelX", 2, "cmbHandradFaktorGrobX", 7, 0, 6,
        s.advanced.handwheelCoarseIndex[0]),
      P("HandWheelY1", "row", "0..3", "Advanced", "HandWheelY", 1, "cmbHandradFaktorFeinY", 7, 0, 3,
        s.advanced.handwheelFineIndex[1]),
      P("HandWheelY2", "row", "0..6", "Advanced", "HandWheelY", 2, "cmbHandradFaktorGrobY", 7, 0, 6,
        s.advanced.handwheelCoarseIndex[1]),
      P("HandWheelZ1", "row", "0..3", "Advanced", "HandWheelZ", 1, "cmbHandradFaktorFeinZ", 7, 0, 3,
        s.advanced.handwheelFineIndex[2]),
      P("HandWheelZ2", "row", "0..6", "Advanced", "HandWheelZ", 2, "cmbHandradFaktorGrobZ", 7, 0, 6,
        s.advanced.handwheelCoarseIndex[2]),
      P("DirectionWheelsX", "0/1", "0, 1", "Advanced", "DirectionWheels", 1, "CheckBoxRichtungX", 7, 0, 1,
        s.advanced.handwheelDirectionChange[0]),
      P("DirectionWheelsY", "0/1", "0, 1", "Advanced", "DirectionWheels", 2, "CheckBoxRichtungY", 7, 0, 1,
        s.advanced.handwheelDirectionChange[1]),
      P("DirectionWheelsZ", "0/1", "0, 1", "Advanced", "DirectionWheels", 3, "CheckBoxRichtungZ", 7, 0, 1,
        s.advanced.handwheelDirectionChange[2]),
      P("FeedOverride1", "0/1", "0, 1", "Advanced", "FeedOverride", 1, "ckbAchsenOverride", 7, 0, 1,
        s.advanced.feedOverrideInstalled),
      P("FeedOverride2", "%", "", "Advanced", "FeedOverride", 2, "silgEdit_Override_Prozent", 7, 0, 100,
        s.advanced.feedOverridePercent),
      P("FeedOverride3", "Hz", "", "Advanced", "FeedOverride", 3, "silgEdit_Override_Frequenz", 7, -10000, 10000,
        s.advanced.feedOverrideStepHz),
      P("SpeedOverride1", "0/1", "0, 1", "Advanced", "SpeedOverride", 1, "ckbPwmOverride", 7, 0, 1,
        s.advanced.voltageOverrideInstalled),
      P("SpeedOverride2", "%", "", "Advanced", "SpeedOverride", 2, "silgEdit_PwmOverrideProzent", 7, -10000, 10000,
        s.advanced.voltageOverridePercent),
      // Page 8 "Sicherheitseinstellungen"
      P("SecurityMode", "row", "0..2", "Advanced", "SecurityMode", 0, "optSecurityMode", 8, 0, 2,
        s.advanced.securityMode),
      P("ReducedSpeed1", "mm/s", "(0-30)", "Advanced", "ReducedSpeed", 1, "silgEditReduktionAchsen", 8, 0, 30,
        s.advanced.reducedAxisSpeed),
      P("ReducedSpeed2", "rpm", "", "Advanced", "ReducedSpeed", 2, "silgEditReduktionUAchse", 8, 0, 10000,
        s.advanced.reducedUAxisRpm),
      P("ReducedSpeed3", "rpm", "", "Advanced", "ReducedSpeed", 3, "silgEditReduktionCAchse", 8, 0, 10000,
        s.advanced.reducedCAxisRpm),
      P("ReducedCurrentLevelsX", "row", "0..3", "Advanced", "ReducedCurrentLevels", 1, "optStromStufeX", 8, 0, 3,
        s.advanced.reducedCurrentLevel[0]),
      P("ReducedCurrentLevelsY", "row", "0..3", "Advanced", "ReducedCurrentLevels", 2, "optStromStufeY", 8, 0, 3,
        s.advanced.reducedCurrentLevel[1]),
      P("ReducedCurrentLevelsZ", "row", "0..3", "Advanced", "ReducedCurrentLevels", 3, "optStromStufeZ", 8, 0, 3,
        s.advanced.reducedCurrentLevel[2]),
      P("ReducedCurrentLevelsU", "row", "0..3", "Advanced", "ReducedCurrentLevels", 4, "optStromStufeU", 8, 0, 3,
        s.advanced.reducedCurrentLevel[3]),
      P("ReducedCurrentLevelsC", "row", "0..3", "Advanced", "ReducedCurrentLevels", 5, "optStromStufeC", 8, 0, 3,
        s.advanced.reducedCurrentLevel[4]),
      // No page shows it.
      With(P("StartSpoolSize", "", "", "Miscellaneous", "StartSpoolSize", 0, "", -1, N, N,
             s.miscellaneous.spoolRamSetting),
           {.rule = R::kLimit, .a = 0, .b = 31, .working = true}),
  };
  // The rest of the two C axes' records, which their own windows edit;
  // the drive ratio divides by the teeth counts.
#define CAXIS(key, member)                                                                                       \
  Unpaired(P(key "2", "row", "0..3", "MachiningUnits", key, 2, "", -1, N, N, s.machiningUnits.member.mode)),       \
      Unpaired(P(key "3", "flag", "", "MachiningUnits", key, 3, "", -1, N, N, s.machiningUnits.member.standardFormat)), \
      Unpaired(P(key "4", "row", "0..2", "MachiningUnits", key, 4, "", -1, N, N, s.machiningUnits.member.ratioIndex)),  \
      Unpaired(With(P(key "5", "teeth", "", "MachiningUnits", key, 5, "", -1, N, N, s.machiningUnits.member.motorTeeth), \
                    {.rule = R::kAtLeastOne})),                                                                    \
      Unpaired(With(P(key "6", "teeth", "", "MachiningUnits", key, 6, "", -1, N, N,                                \
                      s.machiningUnits.member.spindleTeeth),                                                       \
                    {.rule = R::kAtLeastOne})),                                                                    \
      Unpaired(P(key "7", "steps", "", "MachiningUnits", key, 7, "", -1, N, N,                                     \
                 s.machiningUnits.member.stepsPerRevolution)),                                                     \
      Unpaired(P(key "8", "flag", "", "MachiningUnits", key, 8, "", -1, N, N, s.machiningUnits.member.encoderActive))
  // Each CAXIS gives seven rows for places 2 to 8 of its key, so 14 are added here. Place 1, the
  // activated flag, is already among the page 4 rows and stays paired. "Speichern" thus copies
  // whether a C axis is activated but leaves the rest of its record alone. The kAtLeastOne rule on
  // places 5 and 6 keeps a tooth count of 0 in the file from reaching the division.
  const std::vector<MachineParameter> cAxes = {CAXIS("CAxisParameter", cAxis),
                                               CAXIS("HighPowerCAxisParameter", highPowerCAxis)};
#undef CAXIS
  t.insert(t.end(), cAxes.begin(), cAxes.end());
  // The extended settings and the measuring system have windows of their
  // own, which save them themselves.
  const size_t ownWindows = t.size();
  // These 31 rows are 10 single ones and seven groups of three from XYZ. In an XYZ group the axis
  // is the place in one shared key: ToleranzY is place 2 of key Toleranz. That differs from AXES5,
  // where each axis has its own key. P marks them as paired at first; the loop after the insertion
  // clears that for the whole block.
  const std::vector<MachineParameter> own = {
      P("VRefBetriebValueX", "row", "0..2", "Advanced", "VRefBetriebValueX", 0, "", -1, N, N, s.advanced.motorTypeIndex[0]),
      P("VRefBetriebValueY", "row", "0..2", "Advanced", "VRefBetriebValueY", 0, "", -1, N, N, s.advanced.motorTypeIndex[1]),
      P("VRefBetriebValueZ", "row", "0..2", "Advanced", "VRefBetriebValueZ", 0, "", -1, N, N, s.advanced.motorTypeIndex[2]),
      P("VRefBetriebValueU", "row", "0..2", "Advanced", "VRefBetriebValueU", 0, "", -1, N, N, s.advanced.motorTypeIndex[3]),
      P("ParallelXYZ", "bits", "", "Advanced", "ParallelXYZ", 0, "", -1, N, N, s.advanced.parallelAxisMask),
      P("ParallelAddX", "address", "0, 1, 3", "Advanced", "ParallelAddX", 0, "", -1, N, N, s.advanced.parallelAddress[0]),
      P("ParallelAddY", "address", "0, 1, 3", "Advanced", "ParallelAddY", 0, "", -1, N, N, s.advanced.parallelAddress[1]),
      P("ParallelAddZ", "address", "0, 1, 3", "Advanced", "ParallelAddZ", 0, "", -1, N, N, s.advanced.parallelAddress[2]),
      P("WegmesssystemAktiviert", "0/1", "", "Advanced", "WegmesssystemAktiviert", 0, "", -1, N, N, s.advanced.wegmessActive),
      P("WegmesssystemXYZ", "bits", "", "Advanced", "WegmesssystemXYZ", 0, "", -1, N, N, s.advanced.wegmessAxes),
#define XYZ(key, unit, member)                                                                          \
  P(key "X", unit, "", "Advanced", key, 1, "", -1, N, N, s.advanced.member[0]),                            \
      P(key "Y", unit, "", "Advanced", key, 2, "", -1, N, N, s.advanced.member[1]),                        \
      P(key "Z", unit, "", "Advanced", key, 3, "", -1, N, N, s.advanced.member[2])
      XYZ("Toleranz", "mm", wegmessToleranceRadius),
      XYZ("Aufloesung", "um", wegmessResolution),
      XYZ("Modus", "1..3", wegmessMode),
      XYZ("Bezugsmodus", "0/1", wegmessReferenceMode),
      XYZ("MaxMovingTolerance", "mm", wegmessControlRadius),
      XYZ("ControllPath", "mm", wegmessMaxControlPath),
      XYZ("InspectionInterval", "mm", wegmessCheckInterval),
#undef XYZ
  };
  // The start index must be taken before this insertion. Taken afterwards it would equal the new
  // size, the loop below would run over nothing, and these rows would stay paired.
  t.insert(t.end(), own.begin(), own.end());
  // Without this, copying the paired parameters would also overwrite the motor types, parallel
  // axes and measuring system values of the target set. A row added to the block above is covered
  // without an Unpaired of its own.
  for (size_t i = ownWindows; i < t.size(); ++i) t[i].paired = false;
  // The C-axis presence flag is not copied by "Speichern", the own ramp has one copy.
  for (MachineParameter& p : t) {
    // The view makes the comparisons below look at the characters; comparing the const char*
    // directly would compare addresses.
    const std::string_view n = p.name;
    // UserDefinedRampe points at the same variable in both sets, so copying it would change
    // nothing. The rule set next is matched by key for AxisFactor, which catches all four axis
    // rows X, Y, Z and U, and by name for AnglePerPulse. It replaces only the rule and keeps the
    // read form. The dialog's lower limit of 0.000001 belongs to the input field, so a 0 in the
    // settings file has to be refused by this rule.
    if (n == "CAxis" || n == "UserDefinedRampe") p.paired = false;
    // Step travels and the encoder angle divide elsewhere.
    if (std::string_view(p.key) == "AxisFactor" || n == "AnglePerPulse") p.read.rule = ReadRule::kPositive;
  }
  return t;
}

#undef AXES5
#undef P

}  // namespace

// Gathers addresses only and copies no values, so a Set through this set changes the live globals
// at once. The initialisers are positional: sections, lathe flag, own ramp.
MachineParameterSet WorkingMachineParams() { return {&gSettings, &gMachineIsLathe, &gStartup.userDefinedRamp}; }
// The stored counterpart takes its lathe flag from gFileSettings itself, whereas the working flag
// is a global of its own. This is why the flag has a separate pointer in the set instead of being
// reached through the sections.
MachineParameterSet StoredMachineParams() {
  // The ramp pointer is the same as in the working set, so a write through either set is seen
  // through both.
  return {&gFileSettings, &gFileSettings.machineIsLathe, &gStartup.userDefinedRamp};
}

// The pointer has lost its type, and width is what restores it; the two must agree, which Ref
// ensures by setting them together. p must not be null. Integers come back exactly, while a float
// comes back as the value it really holds: 0.1 stored in a Single reads as about 0.100000001, so
// comparing it with the double 0.1 fails.
double ParamRef::Get() const {
  switch (width) {
    case ParamWidth::Int16: return *static_cast<int16_t*>(p);
    case ParamWidth::Int32: return *static_cast<int32_t*>(p);
    case ParamWidth::Single: return *static_cast<float*>(p);
    case ParamWidth::Byte: return *static_cast<uint8_t*>(p);
    case ParamWidth::Double: return *static_cast<double*>(p);
  }
  // Reached only when width holds none of the five enumerators. The switch has no default, so a
  // compiler that warns about unhandled enumerators can point here when a width is added.
  return 0;
}

// Writes to the variable behind the reference; the ParamRef itself does not change, hence const.
// Nothing is checked here: p must not be null, and a value that is not a number or does not fit
// the width is undefined behaviour in the casts to the integer types.
void ParamRef::Set(double v) const {
  switch (width) {
    // The cast cuts off the fraction and does not round: 2.9 is stored as 2 and -2.9 as -2. A
    // caller that wants the nearest whole number rounds before calling; the same holds for the
    // other integer widths.
    case ParamWidth::Int16: *static_cast<int16_t*>(p) = static_cast<int16_t>(v); break;
    case ParamWidth::Int32: *static_cast<int32_t*>(p) = static_cast<int32_t>(v); break;
    // Rounds to what a float can hold, so Get may return a slightly different number than the one
    // passed in.
    case ParamWidth::Single: *static_cast<float*>(p) = static_cast<float>(v); break;
    // The range is 0 to 255, so the -1 that flags use for "on" cannot be stored in a Byte field;
    // the own ramp flag, which is one, uses 0 and 1.
    case ParamWidth::Byte: *static_cast<uint8_t*>(p) = static_cast<uint8_t>(v); break;
    case ParamWidth::Double: *static_cast<double*>(p) = v; break;
  }
}

const std::vector<MachineParameter>& MachineParameterTable() {
  // A local static is initialised on the first call, even if several threads arrive together, and
  // so does not depend on the order in which globals are set up. The vector is const and never
  // grows afterwards, so pointers to its rows stay valid and may be kept.
  static const std::vector<MachineParameter> table = BuildTable();
  return table;
}

// Searches from the front and compares the full name, case included. The name is not the settings
// key: "AxisFactorX" finds a row, the bare key "AxisFactor" does not.
const MachineParameter* FindMachineParameter(std::string_view name) {
  for (const MachineParameter& p : MachineParameterTable())
    if (name == p.name) return &p;
  return nullptr;
}

// Resolves a name within one set. For StoredMachineParams() and "TableOptions" the result has
// width Int16 and points at gFileSettings.machineIsLathe; with the working set the same name leads
// to gMachineIsLathe.
ParamRef ParamField(const MachineParameterSet& set, std::string_view name) {
  const MachineParameter* p = FindMachineParameter(name);
  // An unknown name gives a ParamRef whose p is null. Get and Set dereference p without a test, so
  // callers that cannot be sure of the name check p first.
  return p ? p->field(set) : ParamRef{};
}

// Copies in the direction of the arguments, and swapping them copies the other way over the same
// rows. Source and target come from the same row, so their widths match and the cast in Set loses
// nothing. Neither the dialog limits nor the read rules are applied; a value goes over as it
// stands. Both sets need all their pointers filled, since the field functions dereference them.
// TableOptions is paired, so the lathe flag travels along with the sections.
void CopyPairedParameters(const MachineParameterSet& from, const MachineParameterSet& to) {
  for (const MachineParameter& p : MachineParameterTable()) {
    // Passes over the C travel, places 2 to 8 of both C-axis records, the rows with windows of
    // their own, CAxis and UserDefinedRampe. The target keeps its own values for them.
    if (!p.paired) continue;
    // Exactly through the value: every width fits a double.
    p.field(to).Set(p.field(from).Get());
  }
}
