// "OK", "Speichern" and "Abbrechen" of frmZarnPara: every field is checked
// first, then everything is taken into the working set at once, then
// "Speichern" copies the working set into the stored set and writes it.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/drawing_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/params_state.h"
#include "machine/params/zarn_para.h"
#include "machine/settings_names.h"
#include "startup/settings/settings_files.h"

namespace {

const char* const kAxes3 = "XYZ";
const char* const kAxes5 = "XYZUC";
constexpr int32_t kMaxUSteps = 0x200000;
constexpr int16_t kLowPortLimit = 8;  // a stored port above it marks the other machine kind

struct StandardFormat {
  int32_t x, y;
};
constexpr StandardFormat kFormats[11] = {{10800, 33000}, {26500, 33000}, {32000, 52000},  {47000, 67000},
                                         {62000, 82000}, {92000, 128000}, {132000, 216000}, {21000, 23000},
                                         {31000, 27500}, {51000, 33000},  {81000, 33000}};
constexpr int32_t kZTravel[4] = {7000, 9200, 10600, 10800};

void Set(const ZarnParaDialog& d, const std::string& name, double v) { ParamField(d.working, name).Set(v); }
double Get(const ZarnParaDialog& d, const std::string& name) { return ParamField(d.working, name).Get(); }
double V(const ZarnParaDialog& d, const std::string& control) { return d.m.Value(control); }
int Sel(const ZarnParaDialog& d, const std::string& control) { return d.m.Selection(control); }
// A 3D check box reads -1 or 0.
int16_t Box(const ZarnParaDialog& d, const std::string& control) { return d.m.Checked(control) ? -1 : 0; }

int32_t UStepsFor(double travelHundredths, float axisFactorU) {
  const double steps = std::floor(travelHundredths / axisFactorU + 0.5);
  return steps > kMaxUSteps ? kMaxUSteps : static_cast<int32_t>(steps);
}

// The whole hundredths of a typed value. 0.29 x 100 is 28.999... in binary;
// a typed 0,29 is 29 hundredths, so the product is nudged before it is cut.
int32_t WholeHundredths(double value) { return static_cast<int32_t>(std::floor(value * 100 + 1e-7)); }

bool OutOfRange(const ZarnControl& c) { return c.value < c.minimum || c.value > c.maximum; }

void TakeOver(ZarnParaDialog& d) {
  const ZarnParaModel& m = d.m;
  const float oldU = static_cast<float>(Get(d, "AxisFactorU"));
  // 1: format and travels.
  if (Sel(d, "Option1") != 1) {
    Set(d, "TableSize1", 0);
    const int row = Sel(d, "Combo1"), z = Sel(d, "Combo2");
    Set(d, "TableSize2", row);
    Set(d, "TableSize3", z);
    const StandardFormat f = row >= 0 && row <= 10 ? kFormats[row] : StandardFormat{26500, 32000};
    Set(d, "TableSize4", f.x);
    Set(d, "TableSize5", f.y);
    Set(d, "TableSize6", z >= 0 && z <= 3 ? kZTravel[z] : 7000);
    Set(d, "TableSize7", UStepsFor(36000, oldU));
  } else {
    Set(d, "TableSize1", -1);
    for (int i = 0; i < 3; ++i) Set(d, "TableSize" + std::to_string(i + 4), std::nearbyint(V(d, Ix("sidbEdit1", i)) * 100));
    Set(d, "TableSize7", UStepsFor(static_cast<float>(V(d, Ix("sidbEdit1", 3)) * 100), oldU));
  }
  // 2: a port without a row in the list stays as it was.
  const int port = Sel(d, "Combo3");
  Set(d, "TablePara1", port >= 0 ? port + 1 : d.shownPort);
  // 3: page 0 boxes.
  Set(d, "TableSize10", Box(d, Ix("SSCheck1", 0)));
  Set(d, "TableSize9", Box(d, Ix("SSCheck1", 1)));
  Set(d, "TableSize12", Box(d, Ix("SSCheck1", 2)));
  Set(d, "ToolChangerPresent", Box(d, Ix("SSCheck1", 3)));
  Set(d, "FixedToolCorrection", Box(d, Ix("SSCheck1", 6)));
  Set(d, "Spooler", Box(d, Ix("SSCheck1", 4)));
  Set(d, "LookAhead", Box(d, Ix("SSCheck1", 5)));
  gLookAheadActive = Get(d, "LookAhead") != 0 ? -1 : 0;
  // 4: use of the machine.
  const int kind = Sel(d, "Option4");
  Set(d, "TableOptions", kind == 1 ? -1 : 0);
  if (kind >= 0) Set(d, "OperatingMode", kind);
  // 5: motion values; the own ramp and its accepted wait time.
  Set(d, "Ramps1", Sel(d, "cmbRampeBewegung"));
  Set(d, "RampStart1", V(d, Ix("silgVG01", 0)));
  Set(d, "UserDefinedRampe", d.m.Checked("Check_EigeneRampe") ? 1 : 0);
  Set(d, "WaitingTimeRamp", d.acceptedWaitTime);
  for (int i = 0; i < 3; ++i) Set(d, "TablePara" + std::to_string(i + 2), V(d, Ix("silgEdit2", i)));
  for (int i = 1; i <= 5; ++i) Set(d, "G01Max" + std::to_string(i), V(d, Ix("silgVG01", i)));
  for (int i = 0; i < 4; ++i) Set(d, "G00Max" + std::to_string(i + 1), V(d, Ix("silgVG00", i)));
  // 6: angle suppression, the lower angle first.
  int32_t from = WholeHundredths(V(d, "sidbEditWinkel1"));
  int32_t to = WholeHundredths(V(d, "sidbEditWinkel2"));
  if (to < from) std::swap(from, to);
  Set(d, "Arc45_1", from);
  Set(d, "Arc45_2", to);
  Set(d, "Arc45_4", V(d, "silgEditWinkel1"));
  Set(d, "Arc45_3", V(d, "silgEditWinkel2"));
  // 7: step lengths; a changed one outdates the program list, a changed U
  // step converts the U travel held in steps.
  const char* const factors[5] = {"AxisFactorX", "AxisFactorY", "AxisFactorZ", "AxisFactorU", "AnglePerPulse"};
  const char* const fields[5] = {"sidbAchseX", "sidbAchseY", "sidbAchseZ", "sidbAchseU", "sidbAchseDrehgeber"};
  float next[5];
  bool changed = false;
  for (int i = 0; i < 5; ++i) {
    next[i] = static_cast<float>(V(d, fields[i]) * 100);
    if (next[i] != static_cast<float>(Get(d, factors[i]))) changed = true;
  }
  if (changed) gProgramOutdated = -1;
  if (next[3] != oldU) {
    const double steps = std::floor(static_cast<float>(Get(d, "TableSize7")) * oldU / next[3] + 0.5);
    Set(d, "TableSize7", steps > kMaxUSteps ? kMaxUSteps : steps);
  }
  for (int i = 0; i < 5; ++i) Set(d, factors[i], next[i]);
  // 8 to 11: page 2.
  Set(d, "ControlVoltage", static_cast<float>(V(d, "sidbkSpannung")));
  for (int a = 0; a < 5; ++a) {
    const std::string s(1, kAxes5[a]);
    Set(d, "EndSwitch" + s + "2", Sel(d, "optEndschTyp" + s) == 0 ? 0 : 1);
    Set(d, "EndSwitch" + s + "1", static_cast<float>(V(d, "sidbEndschLoeseweg" + s)));
  }
  int directions = static_cast<int>(Get(d, "EndSwitch")) & 7;
  for (int i = 0; i < 3; ++i) {
    if (Sel(d, std::string("fraEndschRichtung") + kAxes3[i]) == 1)
      directions |= 1 << i;
    else
      directions &= ~(1 << i);
  }
  Set(d, "EndSwitch", directions);
  for (int a = 0; a < 5; ++a) {
    const std::string s(1, kAxes5[a]);
    Set(d, "EndLevels" + s + "2", Sel(d, "optEndst" + s) == 0 ? 0 : 1);
    Set(d, "EndLevels" + s + "1", std::nearbyint(V(d, "sidbEditEndst" + s + "Impuls")));
  }
  // 12: U axis.
  Set(d, "UAxisParams1", d.m.Checked("ssckUAchseMontiert") ? 1 : 0);
  Set(d, "UAxisParams2", d.m.Checked("ssckUAchseAktiviert") ? 1 : 0);
  if (Sel(d, "Option2") >= 0) Set(d, "UAxisOptions1", Sel(d, "Option2"));
  Set(d, "EndSwitchU", Box(d, "sschkEndSwitchUAxis"));
  const int mount = Sel(d, "Combo6");
  Set(d, "UAxisOptions2", mount == 1 ? 2 : mount == 2 ? 1 : mount == 3 ? 5 : 0);
  // 13: machining unit; units 2 to 6 switch the C axes off, the spindle
  // units bring their speed and voltage range.
  const int unit = Sel(d, "optBAE");
  if (unit >= 0) Set(d, "BAE", unit);
  if (unit >= 2) {
    Set(d, "CAxisParameter1", 0);
    Set(d, "HighPowerCAxisParameter1", 0);
    Set(d, "CAxis", 0);
  }
  const MachiningUnitsSettings& units = d.working.sections->machiningUnits;
  if (unit == 3) gActiveSpindleCurve = units.osadaSpindle;
  if (unit == 4) gActiveSpindleCurve = units.highFrequencySpindle;
  if (unit == 5) gActiveSpindleCurve = units.threePhaseSpindle;
  // 14, 15: overrides and handwheels.
  Set(d, "FeedOverride1", V(d, "ckbAchsenOverride") == 1 ? 1 : 0);
  Set(d, "FeedOverride2", std::fabs(V(d, "silgEdit_Override_Prozent")));
  Set(d, "FeedOverride3", std::fabs(V(d, "silgEdit_Override_Frequenz")));
  Set(d, "SpeedOverride1", V(d, "ckbPwmOverride") == 1 ? 1 : 0);
  Set(d, "SpeedOverride2", std::fabs(V(d, "silgEdit_PwmOverrideProzent")));
  Set(d, "HandWheelsMounted", V(d, "ckbHandrad"));
  for (int a = 0; a < 3; ++a) {
    const std::string s(1, kAxes3[a]);
    Set(d, "HandWheel" + s + "1", Sel(d, "cmbHandradFaktorFein" + s));
    Set(d, "HandWheel" + s + "2", Sel(d, "cmbHandradFaktorGrob" + s));
    Set(d, "DirectionWheels" + s, V(d, "CheckBoxRichtung" + s));
  }
  // 16, 17: turning and backlash (one value, kept in step in both places).
  Set(d, "Ramps2", Sel(d, "cmbRampeZudida"));
  Set(d, "RampStart2", V(d, Ix("silgZudida", 0)));
  for (int a = 0; a < 3; ++a) {
    const std::string s(1, kAxes3[a]);
    Set(d, "SpindleFailure" + s, WholeHundredths(V(d, "sidbAchsSpiel" + s)));
  }
  Set(d, "G00Max5", V(d, Ix("silgZudida", 1)));
  if ((Get(d, "ToolChangerPresent") != 0 || Get(d, "FixedToolCorrection") != 0) && Get(d, "TableOptions") != 0 &&
      Sel(d, "optToolMeasureMode") >= 0)
    Set(d, "ToolMeasureMode", Sel(d, "optToolMeasureMode"));
  // 18: safety.
  if (Sel(d, "optSecurityMode") >= 0) Set(d, "SecurityMode", Sel(d, "optSecurityMode"));
  Set(d, "ReducedSpeed1", V(d, "silgEditReduktionAchsen"));
  Set(d, "ReducedSpeed2", V(d, "silgEditReduktionUAchse"));
  Set(d, "ReducedSpeed3", V(d, "silgEditReduktionCAchse"));
  for (int a = 0; a < 5; ++a) {
    const std::string s(1, kAxes5[a]);
    if (Sel(d, "optStromStufe" + s) >= 0) Set(d, "ReducedCurrentLevels" + s, Sel(d, "optStromStufe" + s));
  }
  (void)m;
}

// 20: the machine kind follows the port as the settings reader derives it.
void DeriveMachineKind(const ZarnParaDialog& d) {
  if (Get(d, "TablePara1") > kLowPortLimit) {
    gLowPortFlag = 0;
    gStepFactor = 2;
  } else {
    gLowPortFlag = -1;
    gStepFactor = 1;
  }
  gStepBase = 100;
}

void CommonEnding(ZarnParaDialog& d) {
  EnableCmdAdvancedOnly(d, 0);
  EnableCommand3Only(d, 0);
  EnableBAEEinstellungOnly(d, 0);
  ZarnParaHosts().RelayoutDrawFrame();
}

}  // namespace

std::string CheckZarnParaFields(const ZarnParaDialog& d) {
  const ZarnParaModel& m = d.m;
  // The travels first, in their order, as the user reads the page.
  if (m.Selection("Option1") == 1)
    for (int i = 0; i < 4; ++i)
      if (OutOfRange(m.At(Ix("sidbEdit1", i)))) return Ix("sidbEdit1", i);
  // Every other field that takes a value over, while the user can edit it.
  for (const MachineParameter& p : MachineParameterTable()) {
    const std::string control = p.control;
    if (control.empty() || !m.Has(control) || control.rfind("sidbEdit1(", 0) == 0) continue;
    const ZarnControl& c = m.At(control);
    if (c.kind != ZarnControlKind::Edit || !m.EffectivelyEnabled(control)) continue;
    if (OutOfRange(c)) return control;
  }
  // A step length of 0 would make the U travel endless.
  if (m.Value("sidbAchseU") <= 0) return "sidbAchseU";
  return {};
}

bool Command2_Click(ZarnParaDialog& d, int index) {
  if (index == 0 && gZarnParaReadOnly == 1) {
    CommonEnding(d);
    return true;
  }
  if (index == 0 || index == 1) {
    const std::string failed = CheckZarnParaFields(d);
    if (!failed.empty()) {
      ShowMessageBox(LoadResText(texts::kOutOfRange), 48, FormatResText1(texts::kErrorTitle, kProductName));
      d.m.focus = failed;
      return false;
    }
    TakeOver(d);
    if (index == 1) {
      CopyPairedParameters(d.working, d.stored);
      SaveAllSettings();
    }
    DeriveMachineKind(d);
    ZarnParaHosts().SetToolMagazineEnabled(Get(d, "ToolChangerPresent") != 0 || Get(d, "FixedToolCorrection") != 0);
    ZarnParaHosts().UpdateToolsForMachineMode();
  }
  CommonEnding(d);
  return true;
}
