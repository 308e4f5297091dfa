// Factory values of the machine parameters: into the stored parameters
// before the settings files are read, or into one tab of the
// machine-parameter window or the extended-parameter window, whose fields
// the user can then accept or cancel.
#pragma once
#include <array>
#include <cstdint>

// The fields of frmZarnPara that have factory values, by control name, in the
// window's units (mm, degrees, volts, list and option indexes, check boxes
// 0/1). Arrays of one control per axis run X, Y, Z, U, C.
struct ZarnParaFields {
  // Tab 0 "Grundeinstellungen": the standard formats and the travels in mm.
  int16_t Combo1 = 0;  // X/Y format
  int16_t Combo2 = 0;  // Z format
  std::array<double, 4> sidbEdit1{};  // travel X, Y, Z, U
  // Tab 1 "Erweitert 1".
  int16_t cmbRampeBewegung = 0;
  std::array<int32_t, 6> silgVG01{};  // 0 start feed, 1..4 working feed for 1..4 axes, 5 arcs
  std::array<int32_t, 3> silgEdit2{};  // speed factors: all axes, Z, U
  std::array<int32_t, 4> silgVG00{};  // rapid feed for 1..4 axes
  double sidbEditWinkel1 = 0;  // angle window from, degrees
  double sidbEditWinkel2 = 0;  // angle window to, degrees
  int32_t silgEditWinkel1 = 0;  // percentage
  int32_t silgEditWinkel2 = 0;  // start feed
  double sidbAchseX = 0;  // travel per step, mm
  double sidbAchseY = 0;
  double sidbAchseZ = 0;
  double sidbkSpannung = 0;  // maximum control voltage U1k
  // Tab 2 "Erweitert 2".
  std::array<int16_t, 5> optEndschTyp{};  // 0 "Öffner", 1 "Schliesser"
  std::array<double, 5> sidbEndschLoeseweg{};  // release travel, mm
  std::array<int16_t, 5> optEndst{};  // output stage 0 internal, 1 external
  std::array<int32_t, 5> sidbEditEndstImpuls{};  // minimum pulse, microseconds
  // Tab 3 "U-Achse".
  double sidbAchseU = 0;
  // Tab 6 "Radeza" (turning).
  int16_t cmbRampeZudida = 0;
  std::array<int32_t, 2> silgZudida{};  // 0 start speed, 1 maximum speed
  double sidbAchseDrehgeber = 0;  // encoder angle per pulse, degrees
  // Tab 7 "Optionen".
  int16_t ckbAchsenOverride = 0;
  int32_t silgEdit_Override_Prozent = 0;
  int32_t silgEdit_Override_Frequenz = 0;
  int16_t ckbPwmOverride = 0;
  int32_t silgEdit_PwmOverrideProzent = 0;
  int16_t ckbHandrad = 0;
  std::array<int16_t, 3> cmbHandradFaktorFein{};
  std::array<int16_t, 3> cmbHandradFaktorGrob{};
  std::array<int16_t, 3> CheckBoxRichtung{};
  // Tab 8 "Sicherheitseinstellungen".
  int16_t optSecurityMode = 0;
  int32_t silgEditReduktionAchsen = 0;
  int32_t silgEditReduktionUAchse = 0;
  int32_t silgEditReduktionCAchse = 0;
  std::array<int16_t, 5> optStromStufe{};
};

// The options of frmAdvancedParams.
struct AdvancedParamsFields {
  std::array<int16_t, 4> optSmotTyp{};  // X, Y, Z, U: 0 "2,5 Ampere", 1 "1,5 Ampere", 2 "2,0 Ampere"
  int16_t optParallel = 0;               // 0 "Nein", 1 "Ja"
  int16_t optAdress1 = 0;                // axis 0 X, 1 Y, 2 Z
  int16_t optAddress3 = 0;
};

// The fields of the two parameter windows while they are loaded (the
// windows sit above the start-up; installed through MachineParamDialogsPort(),
// startup/ports.h).
class MachineParamDialogs {
 public:
  virtual ~MachineParamDialogs() = default;
  // nullptr while the window is not loaded.
  virtual ZarnParaFields* ZarnParaDialog() { return nullptr; }
  virtual AdvancedParamsFields* AdvancedParamsDialog() { return nullptr; }
};
MachineParamDialogs& ParamDialogs();

// toDialog 0: sets the stored machine parameters to their factory values;
// non-zero: fills tab 0..8 of the machine-parameter window when it is loaded.
void SetZarnParaMachineDefaults(int16_t toDialog, int16_t tab);
// toDialog non-zero: sets the options of the extended-parameter window when
// it is loaded; 0: sets the stored motor types and parallel axes.
void SetAdvancedParamsDefaults(int16_t toDialog);
// The factory values straight into fields the caller holds: tab 0..8 of the
// machine-parameter window (with the end-stage pulses reset, as above), and
// the options of the extended-parameter window. The windows' default buttons
// fill their own copies this way.
void FillZarnParaMachineDefaults(ZarnParaFields& fields, int16_t tab);
void FillAdvancedParamsDefaults(AdvancedParamsFields& fields);

