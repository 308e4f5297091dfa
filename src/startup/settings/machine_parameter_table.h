// The machine parameter set: which value of the settings sections each
// machine parameter is, with its unit, stated range, settings key and
// position, the dialog control that shows it and that control's limits.
// The values themselves live once, in the settings sections (working copy
// gSettings, stored copy gFileSettings); a MachineParameterSet points at one
// of the two copies, so the dialog, the readers and the writer share them:
// the settings keys of the machine parameters are read and written from
// these rows (MachineParameterKey, machine_parameter_keys.h).
#pragma once
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "startup/settings/settings_values.h"

// Names used twice across the machine modules. The first name is the one the
// code uses; the second is how the settings keys and older notes call it.
//   gDepthControlMounted            TableSize12 (depth control mounted)
//   gToolLengthSensorMounted        TableSize9
//   gUAxisInstalled                 TableSize10
//   gSpecialTableFormat             TableSize1
//   gTableFormatIndex, gZStrokeIndex  TableSize2, TableSize3
//   gTableTravel[0..3]              TableSize4 .. TableSize7
//   gAutoReferenceRun               TableSize11
//   gMachineIsLathe                 TableOptions (lathe flag)
//   gOperatingMode                  OperatingMode
//   gSerialPort, gSpeedFactorAll/Z/U  TablePara1 .. TablePara4
//   gSpindleMinSpeed, gSpindleMaxSpeed  TableTypeRpmMin, TableTypeRpmMax
//   gMachineKindFeedFactor          TableTypeFactor
//   gMachineKindIndex, gSpindleIndex  TableTypeMachine, TableTypeSpindle
//   gMachiningUnit                  BAE
//   gCAxis.activated, gHighPowerCAxis.activated  CAxisParameter1, HighPowerCAxisParameter1
//   gCAxisPresent                   CAxis
//   gAxisTravelPerStep              AxisFactorX .. AxisFactorU
//   gEncoderAnglePerPulse           AnglePerPulse
//   gAxisBacklash                   SpindleFailureX .. SpindleFailureZ
//   gUserDefinedRamp, gRampWaitTime UserDefinedRampe, WaitingTimeRamp
//   gLowPortFlag                    gZarnStandardMachine
//   gStepFactor, gStepBase          gAxisResolutionFactor, gUnitsPerMillimetre
//   gActiveSpindleCurve             gSpindleRpmMax/Min, gSpindleVoltageMax/Min
//   gDefaultEndStagePulses          FactoryMinPulseX .. FactoryMinPulseC
//   gLookAheadOn, gSpoolerOn        LookAhead, Spooler
//   gSpoolRamSetting                StartSpoolSize
//   gToolChangerOn, gToolCorrectionMemoryOn  ToolChangerPresent, FixedToolCorrection

// One copy of the machine parameters.
struct MachineParameterSet {
  SettingsSections* sections = nullptr;
  int16_t* tableOptions = nullptr;     // lathe flag: -1 the machine is a lathe
  uint8_t* userDefinedRampe = nullptr; // one copy only: the same in both sets
};

// gSettings with gMachineIsLathe, and gFileSettings with its stored lathe flag.
MachineParameterSet WorkingMachineParams();
MachineParameterSet StoredMachineParams();

enum class ParamWidth : uint8_t { Int16, Int32, Single, Byte, Double };

// A value of a set, whatever its width.
struct ParamRef {
  ParamWidth width = ParamWidth::Int16;
  void* p = nullptr;
  double Get() const;
  void Set(double v) const;  // the caller has checked the range of the width
};

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// How the settings reader takes a row's value from its key's text.
enum class ReadForm : uint8_t {
  kNumber,     // a word of a list, or the one word of a single key: the number in the row's width, rounded
  kLeading,    // a single key: its leading number, rounded; whatever follows is ignored
  kWholePart,  // the same (or a list's word), the whole part
  kFlag,       // -1 when the number read is not 0, else 0
  kWordFlag,   // a list's word "True"/"Wahr" or "False"/"Falsch" (any case); any other word keeps the value
  kEmptyFlag,  // a single key written empty; a word someone put there is read as a flag
  kNotRead,    // written, never read
};

// What the reader does with the value it has read.
enum class ReadRule : uint8_t {
  kTake,
  kPositive,       // the key is refused unless the value is above 0 (it divides elsewhere)
  kAtLeastOne,     // the key is refused below 1
  kLimit,          // limited to a..b
  kMask,           // only the bits of a
  kOrDefault,      // outside a..b, or not a number: c (never a fault)
  kForced,         // always a, whatever the file holds, also when the key is missing
  kPreviousRemap,  // in a previous generation's file the value a means b
  kWordIsZero,     // a word that is no number gives 0 (never a fault)
};

struct ReadSpec {
  ReadForm form = ReadForm::kNumber;
  ReadRule rule = ReadRule::kTake;
  int32_t a = 0, b = 0, c = 0;
  bool currentOnly = false;  // not in the previous generation's files, which are read without it
  bool working = false;      // the current generation's reader gives the working copy the value too
};

struct MachineParameter {
  const char* name;         // as the settings key names it, axis or position added
  const char* unit;
  const char* statedRange;  // what the dialog's labels state, "" when none
  const char* section;
  const char* key;
  int8_t position;          // 1-based place in the key's list, 0 a single value
  const char* control;      // the control of frmZarnPara that shows it, "" none
  int8_t page;              // page of frmZarnPara, -1 none
  double fieldMin, fieldMax;  // what the field accepts (the window uses these)
  bool paired;              // "Speichern" of frmZarnPara copies it into the stored set
  ParamRef (*field)(const MachineParameterSet&);
  ReadSpec read = {};       // how the settings reader takes it
};

const std::vector<MachineParameter>& MachineParameterTable();
// nullptr when unknown.
const MachineParameter* FindMachineParameter(std::string_view name);
ParamRef ParamField(const MachineParameterSet& set, std::string_view name);
// Copies every paired parameter (the single-copy ones are the same anyway).
void CopyPairedParameters(const MachineParameterSet& from, const MachineParameterSet& to);
