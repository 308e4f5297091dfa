// Sections Advanced (the drive parameters of the machine: ramps and speed
// limits, step travels, the angle window, end switches and output stages,
// rotary-axis options, overrides, handwheels, safety reduction, motor types,
// parallel axes and the measuring system) and MachiningUnits (the C axes and
// the spindle characteristics). Every key lives in the common file and holds
// the stored copies; a key is taken whole or not at all.
#include <string>
#include <vector>

#include "startup/machine_defaults.h"
#include "startup/settings/machine_parameter_keys.h"
#include "startup/settings/settings_io.h"
#include "startup/settings/settings_sections.h"
#include "startup/state.h"

namespace {

// The stored copies this file reads and writes.
AdvancedSettings& advanced = gFileSettings.advanced;
MachiningUnitsSettings& units = gFileSettings.machiningUnits;

constexpr const char* kAdvanced = "Advanced";
constexpr const char* kMachiningUnits = "MachiningUnits";
constexpr const char* kAxisLetters = "XYZUC";

std::string AxisKey(const char* word, int axis) { return std::string(word) + kAxisLetters[axis]; }

// ---- Written forms of the keys the table does not describe -------------------

std::string SpindleText(const SpindleCurve& s) {
  return ListText({IntText(s.minRpm), SingleText(s.minVolt), IntText(s.maxRpm), SingleText(s.maxVolt)});
}

// ---- Rows of the shapes that repeat -----------------------------------------

ListKey SpindleKey(const char* key, SpindleCurve& s) {
  return {key, 4, [&s] { return SpindleText(s); },
          [&s](WordParser& p) {
            SpindleCurve v;
            v.minRpm = p.Int32(0);
            v.minVolt = p.Single(1);
            v.maxRpm = p.Int32(2);
            v.maxVolt = p.Single(3);
            if (!p.ok()) return false;
            s = v;
            return true;
          }};
}

// One real number that must fit a single; positive only when asked.
ListKey SingleKey(const char* key, float& field, bool positive) {
  return {key, 1, [&field] { return SingleText(field); },
          [&field, positive](WordParser& p) {
            const float v = p.Single(0);
            if (!p.ok() || (positive && !(v > 0))) return false;
            field = v;
            return true;
          }};
}

// ---- The key table of section Advanced, in the files' order ------------------
// The machine parameters' keys come from the machine parameter table; the
// others (carried through, written only, or older forms) are described here.

ListKey Param(const char* key) { return MachineParameterKey(kAdvanced, key); }

// The first keys, which the previous generation's file has too.
void AddRampsAndFactors(std::vector<ListKey>& keys) {
  for (const char* key : {"Ramps", "RampStart", "G00Max", "G01Max", "AxisFactor", "AnglePerPulse", "Arc45"})
    keys.push_back(Param(key));
}

void AddSwitchesAndRotaryAxes(std::vector<ListKey>& keys) {
  // Written, never read.
  keys.push_back({"VerifyValue", 0, [] { return DoubleText(gStartup.machiningTimeVerifyValue); }, nullptr});
  // Written empty; older files hold the standard ratio and the steps.
  keys.push_back({"CAxis", 2, [] { return std::string(); }, [](WordParser& p) {
                    const int16_t ratio = p.Int16(0);
                    const int32_t steps = p.Int32(1);
                    if (!p.ok()) return false;
                    units.cAxis.ratioIndex = ratio;
                    units.cAxis.stepsPerRevolution = steps;
                    return true;
                  }});
  keys.push_back(Param("ControlVoltage"));
  for (int axis = 0; axis < 5; ++axis) keys.push_back(Param(AxisKey("EndSwitch", axis).c_str()));
  for (int axis = 0; axis < 5; ++axis) keys.push_back(Param(AxisKey("EndLevels", axis).c_str()));
  keys.push_back(Int32ListKey("FrequenzGrenzenRampe", gStartup.rampFrequencyLimits));
  keys.push_back(Int32ListKey("FrequenzSpruengeRampe", gStartup.rampFrequencySteps));
  keys.push_back(Param("UserDefinedRampe"));
  keys.push_back(Param("WaitingTimeRamp"));
  keys.push_back(Param("UAxisParams"));
  // Written empty; word 1 is read and not used.
  keys.push_back({"CAxisParams", 5, [] { return std::string(); }, [](WordParser& p) {
                    p.Int16(0);
                    const int16_t activated = p.Int16(1), mode = p.Int16(2), ratio = p.Int16(3);
                    const int32_t steps = p.Int32(4);
                    if (!p.ok()) return false;
                    units.cAxis.activated = activated;
                    units.cAxis.mode = mode;
                    units.cAxis.ratioIndex = ratio;
                    units.cAxis.stepsPerRevolution = steps;
                    return true;
                  }});
}

void AddOverridesAndSafety(std::vector<ListKey>& keys) {
  for (const char* key : {"FeedOverride", "SpeedOverride", "HandWheelsMounted"}) keys.push_back(Param(key));
  for (int axis = 0; axis < 3; ++axis) keys.push_back(Param(AxisKey("HandWheel", axis).c_str()));
  for (const char* key : {"DirectionWheels", "SecurityMode", "ReducedSpeed", "ReducedCurrentLevels"})
    keys.push_back(Param(key));
}

void AddMotorsAndMeasuringSystem(std::vector<ListKey>& keys) {
  for (int axis = 0; axis < 4; ++axis) keys.push_back(Param(AxisKey("VRefBetriebValue", axis).c_str()));
  keys.push_back(Param("ParallelXYZ"));
  for (int axis = 0; axis < 3; ++axis) keys.push_back(Param(AxisKey("ParallelAdd", axis).c_str()));
  for (const char* key : {"WegmesssystemAktiviert", "WegmesssystemXYZ", "Toleranz", "Aufloesung", "Modus",
                          "Bezugsmodus", "MaxMovingTolerance", "ControllPath", "InspectionInterval"})
    keys.push_back(Param(key));
}

// Every key after the first ones is new to the current generation.
const KeyTable& AdvancedKeys() {
  static const KeyTable keys = [] {
    std::vector<ListKey> lists;
    AddRampsAndFactors(lists);
    KeyTable k;
    for (ListKey& list : lists) k.push_back(ListRow(std::move(list)));
    lists.clear();
    AddSwitchesAndRotaryAxes(lists);
    AddOverridesAndSafety(lists);
    AddMotorsAndMeasuringSystem(lists);
    for (ListKey& list : lists) k.push_back(ListRow(std::move(list)).NotInVersion4());
    return k;
  }();
  return keys;
}

// ---- The key table of section MachiningUnits ---------------------------------

const KeyTable& MachiningUnitsKeys() {
  static const KeyTable keys = {
      ListRow(MachineParameterKey(kMachiningUnits, "BAE")),
      ListRow(MachineParameterKey(kMachiningUnits, "CAxisParameter")),
      ListRow(MachineParameterKey(kMachiningUnits, "HighPowerCAxisParameter")),
      ListRow(Int16WordsKey("RampHighPowerCAxis", {&units.highPowerCAxisRamp, &units.highPowerCAxisStopRamp})),
      ListRow(Int16Key("TypeHighPowerCAxis", units.highPowerCAxisType)),
      ListRow(SpindleKey("HighSpeedSpindles", units.highFrequencySpindle)),
      ListRow(SpindleKey("3PhaseSpindle", units.threePhaseSpindle)),
      ListRow(SpindleKey("Osada", units.osadaSpindle)),
      ListRow(SingleKey("HardwareDivider", units.spindleHardwareDivider, false)),
  };
  return keys;
}

}  // namespace

void SetAdvancedDefaults() {
  // The motor types, parallel axes and measuring system; the drive
  // parameters get theirs from the machine-parameter defaults. The reference
  // modes of the measuring system keep what they have.
  SetAdvancedParamsDefaults(0);
  static const AdvancedSettings defaults;
  AdvancedSettings& a = advanced;
  a.wegmessActive = defaults.wegmessActive;
  a.wegmessAxes = defaults.wegmessAxes;
  a.wegmessToleranceRadius = defaults.wegmessToleranceRadius;
  a.wegmessResolution = defaults.wegmessResolution;
  a.wegmessMode = defaults.wegmessMode;
  a.wegmessControlRadius = defaults.wegmessControlRadius;
  a.wegmessMaxControlPath = defaults.wegmessMaxControlPath;
  a.wegmessCheckInterval = defaults.wegmessCheckInterval;
}

void ReadAdvancedSection(SettingsReader& r) { ReadKeys(r, kAdvanced, AdvancedKeys()); }

void WriteAdvancedSection(SettingsWriter& w) { WriteKeys(w, kAdvanced, AdvancedKeys()); }

void SetMachiningUnitsDefaults() { units = {}; }

void ReadMachiningUnitsSection(SettingsReader& r) {
  if (!r.version4()) ReadKeys(r, kMachiningUnits, MachiningUnitsKeys());
}

void WriteMachiningUnitsSection(SettingsWriter& w) { WriteKeys(w, kMachiningUnits, MachiningUnitsKeys()); }
