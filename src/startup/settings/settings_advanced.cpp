// Sections Advanced (the drive parameters of the machine: ramps and speed
// limits, step travels, the angle window, end switches and output stages,
// rotary-axis options, overrides, handwheels, safety reduction, motor types,
// parallel axes and the measuring system) and MachiningUnits (the C axes and
// the spindle characteristics). Every key lives in the common file and holds
// the stored copies; a key is taken whole or not at all.
#include <string>
#include <vector>

#include "startup/machine_defaults.h"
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
// The installed machining unit 0..6; anything else, and a missing key, is
// the three-phase spindle that older files always held.
constexpr int16_t kBaeDefault = 5;

std::string AxisKey(const char* word, int axis) { return std::string(word) + kAxisLetters[axis]; }

template <class T, size_t N>
std::vector<std::string> IntTexts(const std::array<T, N>& values) {
  std::vector<std::string> v;
  for (T x : values) v.push_back(IntText(x));
  return v;
}

// An unsigned 8-bit word; ok turns false when the number does not fit.
uint8_t ByteWord(WordParser& p, size_t i, bool& ok) {
  const int16_t v = p.Int16(i);
  if (v < 0 || v > 255) {
    ok = false;
    return 0;
  }
  return static_cast<uint8_t>(v);
}

// ---- Written forms of the keys ---------------------------------------------

std::string RampsText() { return ListText({IntText(advanced.moveRampIndex), IntText(advanced.turnRampIndex)}); }
std::string RampStartText() { return ListText({IntText(advanced.moveStartFeed), IntText(advanced.turnStartSpeed)}); }
std::string G00MaxText() {
  auto v = IntTexts(advanced.rapidMaxFeed);
  v.push_back(IntText(advanced.turnMaxSpeed));
  return ListText(v);
}
std::string G01MaxText() {
  auto v = IntTexts(advanced.cutMaxFeed);
  v.push_back(IntText(advanced.arcMaxFeed));
  return ListText(v);
}
std::string AxisFactorText() {
  std::vector<std::string> v;
  for (float x : advanced.axisTravelPerStep) v.push_back(SingleText(x));
  return ListText(v);
}
std::string Arc45Text() {
  return ListText({IntText(advanced.angleWindowFrom), IntText(advanced.angleWindowTo),
                   IntText(advanced.angleWindowStartFeed), IntText(advanced.angleWindowPercent)});
}
std::string EndSwitchText(int axis) {
  return ListText({SingleText(advanced.endSwitchReleaseTravel[axis]), IntText(advanced.endSwitchType[axis])});
}
std::string EndLevelsText(int axis) {
  return ListText({IntText(advanced.outputStageMinPulse[axis]), IntText(advanced.outputStageExternal[axis])});
}
std::string UAxisParamsText() { return ListText({IntText(advanced.uAxisMounted), IntText(advanced.uAxisActivated)}); }

std::string FeedOverrideText() {
  return ListText({IntText(advanced.feedOverrideInstalled), IntText(advanced.feedOverridePercent),
                   IntText(advanced.feedOverrideStepHz)});
}
std::string SpeedOverrideText() {
  return ListText({IntText(advanced.voltageOverrideInstalled), IntText(advanced.voltageOverridePercent)});
}
std::string HandWheelText(int axis) {
  return ListText({IntText(advanced.handwheelFineIndex[axis]), IntText(advanced.handwheelCoarseIndex[axis])});
}
std::string ReducedSpeedText() {
  return ListText(
      {IntText(advanced.reducedAxisSpeed), IntText(advanced.reducedUAxisRpm), IntText(advanced.reducedCAxisRpm)});
}

std::string CAxisText(const CAxisSettings& c) {
  return ListText({IntText(c.activated), IntText(c.mode), IntText(c.standardFormat), IntText(c.ratioIndex),
                   IntText(c.motorTeeth), IntText(c.spindleTeeth), IntText(c.stepsPerRevolution),
                   IntText(c.encoderActive)});
}
std::string SpindleText(const SpindleCurve& s) {
  return ListText({IntText(s.minRpm), SingleText(s.minVolt), IntText(s.maxRpm), SingleText(s.maxVolt)});
}

// ---- Rows of the shapes that repeat -----------------------------------------

ListKey CAxisKey(const char* key, CAxisSettings& c) {
  return {key, 8, [&c] { return CAxisText(c); },
          [&c](WordParser& p) {
            CAxisSettings v;
            v.activated = p.Int16(0);
            v.mode = p.Int16(1);
            v.standardFormat = p.Int16(2);
            v.ratioIndex = p.Int16(3);
            v.motorTeeth = p.Int16(4);
            v.spindleTeeth = p.Int16(5);
            v.stepsPerRevolution = p.Int32(6);
            v.encoderActive = p.Int16(7);
            // The drive ratio divides by the motor teeth: a count below 1 is refused.
            if (!p.ok() || v.motorTeeth < 1 || v.spindleTeeth < 1) return false;
            c = v;
            return true;
          }};
}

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

// The first keys, which the previous generation's file has too.
void AddRampsAndFactors(std::vector<ListKey>& keys) {
  keys.push_back({"Ramps", 2, RampsText, [](WordParser& p) {
                    const int16_t move = p.Int16(0), turn = p.Int16(1);
                    if (!p.ok()) return false;
                    advanced.moveRampIndex = move;
                    advanced.turnRampIndex = turn;
                    return true;
                  }});
  keys.push_back({"RampStart", 2, RampStartText, [](WordParser& p) {
                    const int16_t feed = p.Int16(0), speed = p.Int16(1);
                    if (!p.ok()) return false;
                    advanced.moveStartFeed = feed;
                    advanced.turnStartSpeed = speed;
                    return true;
                  }});
  keys.push_back({"G00Max", 5, G00MaxText, [](WordParser& p) {
                    std::array<int16_t, 4> feed{};
                    for (size_t i = 0; i < 4; ++i) feed[i] = p.Int16(i);
                    const int16_t turn = p.Int16(4);
                    if (!p.ok()) return false;
                    advanced.rapidMaxFeed = feed;
                    advanced.turnMaxSpeed = turn;
                    return true;
                  }});
  keys.push_back({"G01Max", 5, G01MaxText, [](WordParser& p) {
                    std::array<int16_t, 4> feed{};
                    for (size_t i = 0; i < 4; ++i) feed[i] = p.Int16(i);
                    const int16_t arc = p.Int16(4);
                    if (!p.ok()) return false;
                    advanced.cutMaxFeed = feed;
                    advanced.arcMaxFeed = arc;
                    return true;
                  }});
  // The travels and the encoder angle divide elsewhere: zero or below is refused.
  keys.push_back({"AxisFactor", 4, AxisFactorText, [](WordParser& p) {
                    std::array<float, 4> v{};
                    for (size_t i = 0; i < 4; ++i) v[i] = p.Single(i);
                    if (!p.ok()) return false;
                    for (float x : v)
                      if (!(x > 0)) return false;
                    advanced.axisTravelPerStep = v;
                    return true;
                  }});
  keys.push_back(SingleKey("AnglePerPulse", advanced.encoderAnglePerPulse, true));
  keys.push_back({"Arc45", 4, Arc45Text, [](WordParser& p) {
                    const int32_t from = p.Int32(0), to = p.Int32(1);
                    const int16_t feed = p.Int16(2), percent = p.Int16(3);
                    if (!p.ok()) return false;
                    advanced.angleWindowFrom = from;
                    advanced.angleWindowTo = to;
                    advanced.angleWindowStartFeed = feed;
                    advanced.angleWindowPercent = percent;
                    return true;
                  }});
}
constexpr size_t kVersion4KeyCount = 7;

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
  keys.push_back(SingleKey("ControlVoltage", advanced.spindleMaxControlVoltage, false));
  for (int axis = 0; axis < 5; ++axis)
    keys.push_back({AxisKey("EndSwitch", axis), 2, [axis] { return EndSwitchText(axis); }, [axis](WordParser& p) {
                      const float travel = p.Single(0);
                      const int16_t type = p.Int16(1);
                      if (!p.ok()) return false;
                      advanced.endSwitchReleaseTravel[axis] = travel;
                      advanced.endSwitchType[axis] = type;
                      return true;
                    }});
  for (int axis = 0; axis < 5; ++axis)
    keys.push_back({AxisKey("EndLevels", axis), 2, [axis] { return EndLevelsText(axis); }, [axis](WordParser& p) {
                      const int16_t pulse = p.Int16(0), external = p.Int16(1);
                      if (!p.ok()) return false;
                      advanced.outputStageMinPulse[axis] = pulse;
                      advanced.outputStageExternal[axis] = external;
                      return true;
                    }});
  keys.push_back(Int32ListKey("FrequenzGrenzenRampe", gStartup.rampFrequencyLimits));
  keys.push_back(Int32ListKey("FrequenzSpruengeRampe", gStartup.rampFrequencySteps));
  keys.push_back({"UserDefinedRampe", 1, [] { return IntText(gStartup.userDefinedRamp); }, [](WordParser& p) {
                    bool ok = true;
                    const uint8_t v = ByteWord(p, 0, ok);
                    if (!ok) return false;
                    gStartup.userDefinedRamp = v;
                    return true;
                  }});
  keys.push_back(Int16Key("WaitingTimeRamp", advanced.rampWaitTime));
  keys.push_back({"UAxisParams", 2, UAxisParamsText, [](WordParser& p) {
                    const int16_t mounted = p.Int16(0), activated = p.Int16(1);
                    if (!p.ok()) return false;
                    advanced.uAxisMounted = mounted;
                    advanced.uAxisActivated = activated;
                    return true;
                  }});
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
  keys.push_back({"FeedOverride", 3, FeedOverrideText, [](WordParser& p) {
                    bool ok = true;
                    const uint8_t installed = ByteWord(p, 0, ok);
                    const int32_t percent = p.Int32(1), step = p.Int32(2);
                    if (!ok || !p.ok()) return false;
                    advanced.feedOverrideInstalled = installed;
                    advanced.feedOverridePercent = percent;
                    advanced.feedOverrideStepHz = step;
                    return true;
                  }});
  keys.push_back({"SpeedOverride", 2, SpeedOverrideText, [](WordParser& p) {
                    bool ok = true;
                    const uint8_t installed = ByteWord(p, 0, ok);
                    const int32_t percent = p.Int32(1);
                    if (!ok || !p.ok()) return false;
                    advanced.voltageOverrideInstalled = installed;
                    advanced.voltageOverridePercent = percent;
                    return true;
                  }});
  keys.push_back(Int16Key("HandWheelsMounted", advanced.handwheelsMounted));
  for (int axis = 0; axis < 3; ++axis)
    keys.push_back({AxisKey("HandWheel", axis), 2, [axis] { return HandWheelText(axis); }, [axis](WordParser& p) {
                      const int16_t fine = p.Int16(0), coarse = p.Int16(1);
                      if (!p.ok()) return false;
                      advanced.handwheelFineIndex[axis] = fine;
                      advanced.handwheelCoarseIndex[axis] = coarse;
                      return true;
                    }});
  keys.push_back(Int16ListKey("DirectionWheels", advanced.handwheelDirectionChange));
  keys.push_back(Int16Key("SecurityMode", advanced.securityMode));
  keys.push_back({"ReducedSpeed", 3, ReducedSpeedText, [](WordParser& p) {
                    const int16_t axes = p.Int16(0), u = p.Int16(1), c = p.Int16(2);
                    if (!p.ok()) return false;
                    advanced.reducedAxisSpeed = axes;
                    advanced.reducedUAxisRpm = u;
                    advanced.reducedCAxisRpm = c;
                    return true;
                  }});
  keys.push_back(Int16ListKey("ReducedCurrentLevels", advanced.reducedCurrentLevel));
}

void AddMotorsAndMeasuringSystem(std::vector<ListKey>& keys) {
  for (int axis = 0; axis < 4; ++axis)
    keys.push_back(Int16Key(AxisKey("VRefBetriebValue", axis), advanced.motorTypeIndex[axis]));
  keys.push_back(Int16Key("ParallelXYZ", advanced.parallelAxisMask));
  for (int axis = 0; axis < 3; ++axis)
    keys.push_back(Int16Key(AxisKey("ParallelAdd", axis), advanced.parallelAddress[axis]));
  keys.push_back(Int16Key("WegmesssystemAktiviert", advanced.wegmessActive));
  keys.push_back(Int16Key("WegmesssystemXYZ", advanced.wegmessAxes));
  keys.push_back(DoubleListKey("Toleranz", advanced.wegmessToleranceRadius));
  keys.push_back(DoubleListKey("Aufloesung", advanced.wegmessResolution));
  keys.push_back(Int16ListKey("Modus", advanced.wegmessMode));
  keys.push_back(Int16ListKey("Bezugsmodus", advanced.wegmessReferenceMode));
  keys.push_back(DoubleListKey("MaxMovingTolerance", advanced.wegmessControlRadius));
  keys.push_back(DoubleListKey("ControllPath", advanced.wegmessMaxControlPath));
  keys.push_back(DoubleListKey("InspectionInterval", advanced.wegmessCheckInterval));
}

const std::vector<ListKey>& AdvancedKeys() {
  static const std::vector<ListKey> keys = [] {
    std::vector<ListKey> k;
    AddRampsAndFactors(k);
    AddSwitchesAndRotaryAxes(k);
    AddOverridesAndSafety(k);
    AddMotorsAndMeasuringSystem(k);
    return k;
  }();
  return keys;
}

// ---- The key table of section MachiningUnits ---------------------------------

const std::vector<ListKey>& MachiningUnitsKeys() {
  static const std::vector<ListKey> keys = {
      {"BAE", 1, [] { return IntText(units.machiningUnit); },
       [](WordParser& p) {
         const int16_t unit = p.Int16(0);
         units.machiningUnit = p.ok() && unit >= 0 && unit <= 6 ? unit : kBaeDefault;
         return true;
       }},
      CAxisKey("CAxisParameter", units.cAxis),
      CAxisKey("HighPowerCAxisParameter", units.highPowerCAxis),
      {"RampHighPowerCAxis", 2,
       [] { return ListText({IntText(units.highPowerCAxisRamp), IntText(units.highPowerCAxisStopRamp)}); },
       [](WordParser& p) {
         const int16_t ramp = p.Int16(0), stop = p.Int16(1);
         if (!p.ok()) return false;
         units.highPowerCAxisRamp = ramp;
         units.highPowerCAxisStopRamp = stop;
         return true;
       }},
      Int16Key("TypeHighPowerCAxis", units.highPowerCAxisType),
      SpindleKey("HighSpeedSpindles", units.highFrequencySpindle),
      SpindleKey("3PhaseSpindle", units.threePhaseSpindle),
      SpindleKey("Osada", units.osadaSpindle),
      SingleKey("HardwareDivider", units.spindleHardwareDivider, false),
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

void ReadAdvancedSection(SettingsReader& r) {
  ReadListKeys(r, kAdvanced, AdvancedKeys(), r.version4() ? kVersion4KeyCount : SIZE_MAX);
}

void WriteAdvancedSection(SettingsWriter& w) { WriteListKeys(w, kAdvanced, AdvancedKeys()); }

void SetMachiningUnitsDefaults() { units = {}; }

void ReadMachiningUnitsSection(SettingsReader& r) {
  if (!r.version4()) ReadListKeys(r, kMachiningUnits, MachiningUnitsKeys());
}

void WriteMachiningUnitsSection(SettingsWriter& w) { WriteListKeys(w, kMachiningUnits, MachiningUnitsKeys()); }
