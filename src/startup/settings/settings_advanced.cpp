// Sections Advanced (the drive parameters of the machine: ramps and speed
// limits, step travels, the angle window, end switches and output stages,
// rotary-axis options, overrides, handwheels, safety reduction, motor types,
// parallel axes and the measuring system) and MachiningUnits (the C axes and
// the spindle characteristics). Every key lives in the common file and holds
// the stored copies; a key is taken whole or not at all.
#include <functional>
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
// What the writer always puts under BAE; no reader takes it.
constexpr int kBaeWritten = 5;

std::string AxisKey(const char* word, int axis) { return std::string(word) + kAxisLetters[axis]; }

template <class T, size_t N>
std::vector<std::string> IntTexts(const std::array<T, N>& values) {
  std::vector<std::string> v;
  for (T x : values) v.push_back(IntText(x));
  return v;
}

template <size_t N>
std::vector<std::string> DoubleTexts(const std::array<double, N>& values) {
  std::vector<std::string> v;
  for (double x : values) v.push_back(DoubleText(x));
  return v;
}

// Reads a list key of count words. take converts the words and stores them
// when every word fits; it returns false to refuse the key, which then counts
// as malformed.
void ReadKey(SettingsReader& r, const char* section, const std::string& key, const std::string& current, int count,
             const std::function<bool(WordParser&)>& take) {
  std::vector<std::string> w;
  if (!r.Words(kCommon, section, key, current, count, w)) return;
  WordParser p(w);
  if (!take(p)) r.Fault();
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

// ---- Readers of the shapes that repeat --------------------------------------

template <size_t N>
void ReadInt16List(SettingsReader& r, const char* section, const std::string& key, std::array<int16_t, N>& target) {
  ReadKey(r, section, key, ListText(IntTexts(target)), static_cast<int>(N), [&](WordParser& p) {
    std::array<int16_t, N> v{};
    for (size_t i = 0; i < N; ++i) v[i] = p.Int16(i);
    if (!p.ok()) return false;
    target = v;
    return true;
  });
}

template <size_t N>
void ReadInt32List(SettingsReader& r, const char* section, const std::string& key, std::array<int32_t, N>& target) {
  ReadKey(r, section, key, ListText(IntTexts(target)), static_cast<int>(N), [&](WordParser& p) {
    std::array<int32_t, N> v{};
    for (size_t i = 0; i < N; ++i) v[i] = p.Int32(i);
    if (!p.ok()) return false;
    target = v;
    return true;
  });
}

template <size_t N>
void ReadDoubleList(SettingsReader& r, const std::string& key, std::array<double, N>& target) {
  ReadKey(r, kAdvanced, key, ListText(DoubleTexts(target)), static_cast<int>(N), [&](WordParser& p) {
    for (size_t i = 0; i < N; ++i) target[i] = p.Double(i);
    return true;
  });
}

void ReadInt16(SettingsReader& r, const char* section, const std::string& key, int16_t& target) {
  ReadKey(r, section, key, IntText(target), 1, [&](WordParser& p) {
    const int16_t v = p.Int16(0);
    if (!p.ok()) return false;
    target = v;
    return true;
  });
}

void ReadCAxis(SettingsReader& r, const char* key, CAxisSettings& c) {
  ReadKey(r, kMachiningUnits, key, CAxisText(c), 8, [&](WordParser& p) {
    CAxisSettings v;
    v.activated = p.Int16(0);
    v.mode = p.Int16(1);
    v.standardFormat = p.Int16(2);
    v.ratioIndex = p.Int16(3);
    v.motorTeeth = p.Int16(4);
    v.spindleTeeth = p.Int16(5);
    v.stepsPerRevolution = p.Int32(6);
    v.encoderActive = p.Int16(7);
    if (!p.ok()) return false;
    c = v;
    return true;
  });
}

void ReadSpindle(SettingsReader& r, const char* key, SpindleCurve& s) {
  ReadKey(r, kMachiningUnits, key, SpindleText(s), 4, [&](WordParser& p) {
    SpindleCurve v;
    v.minRpm = p.Int32(0);
    v.minVolt = p.Single(1);
    v.maxRpm = p.Int32(2);
    v.maxVolt = p.Single(3);
    if (!p.ok()) return false;
    s = v;
    return true;
  });
}

// ---- The keys of ramps, speeds, end switches and rotary axes -----------------

// The seven keys the previous generation's file has too.
void ReadRampsAndFactors(SettingsReader& r) {
  ReadKey(r, kAdvanced, "Ramps", RampsText(), 2, [](WordParser& p) {
    const int16_t move = p.Int16(0), turn = p.Int16(1);
    if (!p.ok()) return false;
    advanced.moveRampIndex = move;
    advanced.turnRampIndex = turn;
    return true;
  });
  ReadKey(r, kAdvanced, "RampStart", RampStartText(), 2, [](WordParser& p) {
    const int16_t feed = p.Int16(0), speed = p.Int16(1);
    if (!p.ok()) return false;
    advanced.moveStartFeed = feed;
    advanced.turnStartSpeed = speed;
    return true;
  });
  ReadKey(r, kAdvanced, "G00Max", G00MaxText(), 5, [](WordParser& p) {
    std::array<int16_t, 4> feed{};
    for (size_t i = 0; i < 4; ++i) feed[i] = p.Int16(i);
    const int16_t turn = p.Int16(4);
    if (!p.ok()) return false;
    advanced.rapidMaxFeed = feed;
    advanced.turnMaxSpeed = turn;
    return true;
  });
  ReadKey(r, kAdvanced, "G01Max", G01MaxText(), 5, [](WordParser& p) {
    std::array<int16_t, 4> feed{};
    for (size_t i = 0; i < 4; ++i) feed[i] = p.Int16(i);
    const int16_t arc = p.Int16(4);
    if (!p.ok()) return false;
    advanced.cutMaxFeed = feed;
    advanced.arcMaxFeed = arc;
    return true;
  });
  // The travels and the encoder angle divide elsewhere: zero or below is refused.
  ReadKey(r, kAdvanced, "AxisFactor", AxisFactorText(), 4, [](WordParser& p) {
    std::array<float, 4> v{};
    for (size_t i = 0; i < 4; ++i) v[i] = p.Single(i);
    if (!p.ok()) return false;
    for (float x : v)
      if (!(x > 0)) return false;
    advanced.axisTravelPerStep = v;
    return true;
  });
  ReadKey(r, kAdvanced, "AnglePerPulse", SingleText(advanced.encoderAnglePerPulse), 1, [](WordParser& p) {
    const float v = p.Single(0);
    if (!p.ok() || !(v > 0)) return false;
    advanced.encoderAnglePerPulse = v;
    return true;
  });
  ReadKey(r, kAdvanced, "Arc45", Arc45Text(), 4, [](WordParser& p) {
    const int32_t from = p.Int32(0), to = p.Int32(1);
    const int16_t feed = p.Int16(2), percent = p.Int16(3);
    if (!p.ok()) return false;
    advanced.angleWindowFrom = from;
    advanced.angleWindowTo = to;
    advanced.angleWindowStartFeed = feed;
    advanced.angleWindowPercent = percent;
    return true;
  });
}

void ReadSwitchesAndRotaryAxes(SettingsReader& r) {
  // Written empty; older files hold the standard ratio and the steps.
  ReadKey(r, kAdvanced, "CAxis", "", 2, [](WordParser& p) {
    const int16_t ratio = p.Int16(0);
    const int32_t steps = p.Int32(1);
    if (!p.ok()) return false;
    units.cAxis.ratioIndex = ratio;
    units.cAxis.stepsPerRevolution = steps;
    return true;
  });
  ReadKey(r, kAdvanced, "ControlVoltage", SingleText(advanced.spindleMaxControlVoltage), 1, [](WordParser& p) {
    const float v = p.Single(0);
    if (!p.ok()) return false;
    advanced.spindleMaxControlVoltage = v;
    return true;
  });
  for (int axis = 0; axis < 5; ++axis)
    ReadKey(r, kAdvanced, AxisKey("EndSwitch", axis), EndSwitchText(axis), 2, [axis](WordParser& p) {
      const float travel = p.Single(0);
      const int16_t type = p.Int16(1);
      if (!p.ok()) return false;
      advanced.endSwitchReleaseTravel[axis] = travel;
      advanced.endSwitchType[axis] = type;
      return true;
    });
  for (int axis = 0; axis < 5; ++axis)
    ReadKey(r, kAdvanced, AxisKey("EndLevels", axis), EndLevelsText(axis), 2, [axis](WordParser& p) {
      const int16_t pulse = p.Int16(0), external = p.Int16(1);
      if (!p.ok()) return false;
      advanced.outputStageMinPulse[axis] = pulse;
      advanced.outputStageExternal[axis] = external;
      return true;
    });
  ReadInt32List(r, kAdvanced, "FrequenzGrenzenRampe", gStartup.rampFrequencyLimits);
  ReadInt32List(r, kAdvanced, "FrequenzSpruengeRampe", gStartup.rampFrequencySteps);
  ReadKey(r, kAdvanced, "UserDefinedRampe", IntText(gStartup.userDefinedRamp), 1, [](WordParser& p) {
    bool ok = true;
    const uint8_t v = ByteWord(p, 0, ok);
    if (!ok) return false;
    gStartup.userDefinedRamp = v;
    return true;
  });
  ReadInt16(r, kAdvanced, "WaitingTimeRamp", advanced.rampWaitTime);
  ReadKey(r, kAdvanced, "UAxisParams", UAxisParamsText(), 2, [](WordParser& p) {
    const int16_t mounted = p.Int16(0), activated = p.Int16(1);
    if (!p.ok()) return false;
    advanced.uAxisMounted = mounted;
    advanced.uAxisActivated = activated;
    return true;
  });
  // Word 1 is read and not used.
  ReadKey(r, kAdvanced, "CAxisParams", "", 5, [](WordParser& p) {
    p.Int16(0);
    const int16_t activated = p.Int16(1), mode = p.Int16(2), ratio = p.Int16(3);
    const int32_t steps = p.Int32(4);
    if (!p.ok()) return false;
    units.cAxis.activated = activated;
    units.cAxis.mode = mode;
    units.cAxis.ratioIndex = ratio;
    units.cAxis.stepsPerRevolution = steps;
    return true;
  });
}

// ---- The keys of overrides, handwheels, safety, motors and measuring system --

void ReadOverridesAndSafety(SettingsReader& r) {
  ReadKey(r, kAdvanced, "FeedOverride", FeedOverrideText(), 3, [](WordParser& p) {
    bool ok = true;
    const uint8_t installed = ByteWord(p, 0, ok);
    const int32_t percent = p.Int32(1), step = p.Int32(2);
    if (!ok || !p.ok()) return false;
    advanced.feedOverrideInstalled = installed;
    advanced.feedOverridePercent = percent;
    advanced.feedOverrideStepHz = step;
    return true;
  });
  ReadKey(r, kAdvanced, "SpeedOverride", SpeedOverrideText(), 2, [](WordParser& p) {
    bool ok = true;
    const uint8_t installed = ByteWord(p, 0, ok);
    const int32_t percent = p.Int32(1);
    if (!ok || !p.ok()) return false;
    advanced.voltageOverrideInstalled = installed;
    advanced.voltageOverridePercent = percent;
    return true;
  });
  ReadInt16(r, kAdvanced, "HandWheelsMounted", advanced.handwheelsMounted);
  for (int axis = 0; axis < 3; ++axis)
    ReadKey(r, kAdvanced, AxisKey("HandWheel", axis), HandWheelText(axis), 2, [axis](WordParser& p) {
      const int16_t fine = p.Int16(0), coarse = p.Int16(1);
      if (!p.ok()) return false;
      advanced.handwheelFineIndex[axis] = fine;
      advanced.handwheelCoarseIndex[axis] = coarse;
      return true;
    });
  ReadInt16List(r, kAdvanced, "DirectionWheels", advanced.handwheelDirectionChange);
  ReadInt16(r, kAdvanced, "SecurityMode", advanced.securityMode);
  ReadKey(r, kAdvanced, "ReducedSpeed", ReducedSpeedText(), 3, [](WordParser& p) {
    const int16_t axes = p.Int16(0), u = p.Int16(1), c = p.Int16(2);
    if (!p.ok()) return false;
    advanced.reducedAxisSpeed = axes;
    advanced.reducedUAxisRpm = u;
    advanced.reducedCAxisRpm = c;
    return true;
  });
  ReadInt16List(r, kAdvanced, "ReducedCurrentLevels", advanced.reducedCurrentLevel);
}

void ReadMotorsAndMeasuringSystem(SettingsReader& r) {
  for (int axis = 0; axis < 4; ++axis)
    ReadInt16(r, kAdvanced, AxisKey("VRefBetriebValue", axis), advanced.motorTypeIndex[axis]);
  ReadInt16(r, kAdvanced, "ParallelXYZ", advanced.parallelAxisMask);
  for (int axis = 0; axis < 3; ++axis)
    ReadInt16(r, kAdvanced, AxisKey("ParallelAdd", axis), advanced.parallelAddress[axis]);
  ReadInt16(r, kAdvanced, "WegmesssystemAktiviert", advanced.wegmessActive);
  ReadInt16(r, kAdvanced, "WegmesssystemXYZ", advanced.wegmessAxes);
  ReadDoubleList(r, "Toleranz", advanced.wegmessToleranceRadius);
  ReadDoubleList(r, "Aufloesung", advanced.wegmessResolution);
  ReadInt16List(r, kAdvanced, "Modus", advanced.wegmessMode);
  ReadInt16List(r, kAdvanced, "Bezugsmodus", advanced.wegmessReferenceMode);
  ReadDoubleList(r, "MaxMovingTolerance", advanced.wegmessControlRadius);
  ReadDoubleList(r, "ControllPath", advanced.wegmessMaxControlPath);
  ReadDoubleList(r, "InspectionInterval", advanced.wegmessCheckInterval);
}

}  // namespace

void SetAdvancedDefaults() {
  // The motor types, parallel axes and measuring system; the drive
  // parameters get theirs from the machine-parameter defaults. The reference
  // modes of the measuring system keep what they have.
  SetAdvancedParamsDefaults(0);
  static const AdvancedSettings defaults;
  AdvancedSettings& a = gFileSettings.advanced;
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
  ReadRampsAndFactors(r);
  if (r.version4()) return;
  ReadSwitchesAndRotaryAxes(r);
  ReadOverridesAndSafety(r);
  ReadMotorsAndMeasuringSystem(r);
}

void WriteAdvancedSection(SettingsWriter& w) {
  auto put = [&w](const std::string& key, const std::string& text) { w.Put(kCommon, kAdvanced, key, text); };
  put("Ramps", RampsText());
  put("RampStart", RampStartText());
  put("G00Max", G00MaxText());
  put("G01Max", G01MaxText());
  put("AxisFactor", AxisFactorText());
  put("AnglePerPulse", SingleText(advanced.encoderAnglePerPulse));
  put("Arc45", Arc45Text());
  put("VerifyValue", DoubleText(gStartup.machiningTimeVerifyValue));
  put("CAxis", "");
  put("ControlVoltage", SingleText(advanced.spindleMaxControlVoltage));
  for (int axis = 0; axis < 5; ++axis) put(AxisKey("EndSwitch", axis), EndSwitchText(axis));
  for (int axis = 0; axis < 5; ++axis) put(AxisKey("EndLevels", axis), EndLevelsText(axis));
  put("FrequenzGrenzenRampe", ListText(IntTexts(gStartup.rampFrequencyLimits)));
  put("FrequenzSpruengeRampe", ListText(IntTexts(gStartup.rampFrequencySteps)));
  put("UserDefinedRampe", IntText(gStartup.userDefinedRamp));
  put("WaitingTimeRamp", IntText(advanced.rampWaitTime));
  put("UAxisParams", UAxisParamsText());
  put("CAxisParams", "");

  put("FeedOverride", FeedOverrideText());
  put("SpeedOverride", SpeedOverrideText());
  put("HandWheelsMounted", IntText(advanced.handwheelsMounted));
  for (int axis = 0; axis < 3; ++axis) put(AxisKey("HandWheel", axis), HandWheelText(axis));
  put("DirectionWheels", ListText(IntTexts(advanced.handwheelDirectionChange)));
  put("SecurityMode", IntText(advanced.securityMode));
  put("ReducedSpeed", ReducedSpeedText());
  put("ReducedCurrentLevels", ListText(IntTexts(advanced.reducedCurrentLevel)));
  for (int axis = 0; axis < 4; ++axis) put(AxisKey("VRefBetriebValue", axis), IntText(advanced.motorTypeIndex[axis]));
  put("ParallelXYZ", IntText(advanced.parallelAxisMask));
  for (int axis = 0; axis < 3; ++axis) put(AxisKey("ParallelAdd", axis), IntText(advanced.parallelAddress[axis]));
  put("WegmesssystemAktiviert", IntText(advanced.wegmessActive));
  put("WegmesssystemXYZ", IntText(advanced.wegmessAxes));
  put("Toleranz", ListText(DoubleTexts(advanced.wegmessToleranceRadius)));
  put("Aufloesung", ListText(DoubleTexts(advanced.wegmessResolution)));
  put("Modus", ListText(IntTexts(advanced.wegmessMode)));
  put("Bezugsmodus", ListText(IntTexts(advanced.wegmessReferenceMode)));
  put("MaxMovingTolerance", ListText(DoubleTexts(advanced.wegmessControlRadius)));
  put("ControllPath", ListText(DoubleTexts(advanced.wegmessMaxControlPath)));
  put("InspectionInterval", ListText(DoubleTexts(advanced.wegmessCheckInterval)));
}

void SetMachiningUnitsDefaults() { gFileSettings.machiningUnits = {}; }

void ReadMachiningUnitsSection(SettingsReader& r) {
  if (r.version4()) return;
  // BAE is never read: the machining unit stays as the defaults left it.
  ReadCAxis(r, "CAxisParameter", units.cAxis);
  ReadCAxis(r, "HighPowerCAxisParameter", units.highPowerCAxis);
  ReadKey(r, kMachiningUnits, "RampHighPowerCAxis",
          ListText({IntText(units.highPowerCAxisRamp), IntText(units.highPowerCAxisStopRamp)}), 2, [](WordParser& p) {
            const int16_t ramp = p.Int16(0), stop = p.Int16(1);
            if (!p.ok()) return false;
            units.highPowerCAxisRamp = ramp;
            units.highPowerCAxisStopRamp = stop;
            return true;
          });
  ReadInt16(r, kMachiningUnits, "TypeHighPowerCAxis", units.highPowerCAxisType);
  ReadSpindle(r, "HighSpeedSpindles", units.highFrequencySpindle);
  ReadSpindle(r, "3PhaseSpindle", units.threePhaseSpindle);
  ReadSpindle(r, "Osada", units.osadaSpindle);
  ReadKey(r, kMachiningUnits, "HardwareDivider", SingleText(units.spindleHardwareDivider), 1, [](WordParser& p) {
    const float v = p.Single(0);
    if (!p.ok()) return false;
    units.spindleHardwareDivider = v;
    return true;
  });
}

void WriteMachiningUnitsSection(SettingsWriter& w) {
  auto put = [&w](const std::string& key, const std::string& text) { w.Put(kCommon, kMachiningUnits, key, text); };
  put("BAE", IntText(kBaeWritten));
  put("CAxisParameter", CAxisText(units.cAxis));
  put("HighPowerCAxisParameter", CAxisText(units.highPowerCAxis));
  put("RampHighPowerCAxis", ListText({IntText(units.highPowerCAxisRamp), IntText(units.highPowerCAxisStopRamp)}));
  put("TypeHighPowerCAxis", IntText(units.highPowerCAxisType));
  put("HighSpeedSpindles", SpindleText(units.highFrequencySpindle));
  put("3PhaseSpindle", SpindleText(units.threePhaseSpindle));
  put("Osada", SpindleText(units.osadaSpindle));
  put("HardwareDivider", SingleText(units.spindleHardwareDivider));
}
