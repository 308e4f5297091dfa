// Factory values of the machine parameters, per tab of the machine-parameter
// window and for the stored parameters.
#include "startup/machine_defaults.h"

#include "startup/ports.h"
#include "startup/state.h"

namespace {

MachineParamDialogs gNoDialogs;
constinit Port<MachineParamDialogs> gDialogsPort("MachineParamDialogs", gNoDialogs);

// The factory values are the defaults of the settings sections, in the
// settings keys' units.
const AdvancedSettings kFactory{};
constexpr double kUTravel = 360;  // mm of the U axis, every format

// Travel X, Y in mm of the X/Y format list; an unknown index is format 1.
std::array<double, 2> FormatTravelXY(int16_t index) {
  switch (index) {
    case 0: return {108, 330};
    case 2: return {320, 520};
    case 3: return {470, 670};
    case 4: return {620, 820};
    case 5: return {920, 1280};
    case 6: return {1320, 2160};
    case 7: return {210, 230};
    case 8: return {310, 275};
    case 9: return {510, 330};
    case 10: return {810, 330};
    default: return {265, 330};
  }
}

double FormatTravelZ(int16_t index) {
  switch (index) {
    case 1: return 92;
    case 2: return 106;
    case 3: return 108;
    default: return 70;
  }
}

void FillTab(ZarnParaFields& f, int16_t tab) {
  const AdvancedSettings& k = kFactory;
  switch (tab) {
    case 0: {
      const auto xy = FormatTravelXY(f.Combo1);
      f.sidbEdit1 = {xy[0], xy[1], FormatTravelZ(f.Combo2), kUTravel};
      break;
    }
    case 1: {
      f.cmbRampeBewegung = k.moveRampIndex;
      const auto& cut = k.cutMaxFeed;
      f.silgVG01 = {k.moveStartFeed, cut[0], cut[1], cut[2], cut[3], k.arcMaxFeed};
      // The speed factors are not factory values: they stay as the settings gave them.
      const CoordinatesSettings& c = gFileSettings.coordinates;
      f.silgEdit2 = {c.speedFactorAll, c.speedFactorZ, c.speedFactorU};
      const auto& rapid = k.rapidMaxFeed;
      f.silgVG00 = {rapid[0], rapid[1], rapid[2], rapid[3]};
      f.sidbEditWinkel1 = k.angleWindowFrom / 100.0;
      f.sidbEditWinkel2 = k.angleWindowTo / 100.0;
      f.silgEditWinkel1 = k.angleWindowPercent;
      f.silgEditWinkel2 = k.angleWindowStartFeed;
      f.sidbAchseX = k.axisTravelPerStep[0] / 100.0;
      f.sidbAchseY = k.axisTravelPerStep[1] / 100.0;
      f.sidbAchseZ = k.axisTravelPerStep[2] / 100.0;
      f.sidbkSpannung = k.spindleMaxControlVoltage;
      break;
    }
    case 2:
      for (size_t a = 0; a < 5; ++a) {
        f.optEndschTyp[a] = k.endSwitchType[a];
        f.sidbEndschLoeseweg[a] = k.endSwitchReleaseTravel[a];
        f.optEndst[a] = k.outputStageExternal[a];
        f.sidbEditEndstImpuls[a] = gStartup.defaultEndStagePulses[a];
      }
      break;
    case 3: f.sidbAchseU = k.axisTravelPerStep[3] / 100.0; break;
    case 6:
      f.cmbRampeZudida = k.turnRampIndex;
      f.silgZudida = {k.turnStartSpeed, k.turnMaxSpeed};
      f.sidbAchseDrehgeber = k.encoderAnglePerPulse / 100.0;
      break;
    case 7:
      f.ckbAchsenOverride = k.feedOverrideInstalled;
      f.silgEdit_Override_Prozent = k.feedOverridePercent;
      f.silgEdit_Override_Frequenz = k.feedOverrideStepHz;
      f.ckbPwmOverride = k.voltageOverrideInstalled;
      f.silgEdit_PwmOverrideProzent = k.voltageOverridePercent;
      f.ckbHandrad = k.handwheelsMounted;
      f.cmbHandradFaktorFein = k.handwheelFineIndex;
      f.cmbHandradFaktorGrob = k.handwheelCoarseIndex;
      f.CheckBoxRichtung = k.handwheelDirectionChange;
      break;
    case 8:
      f.optSecurityMode = k.securityMode;
      f.silgEditReduktionAchsen = k.reducedAxisSpeed;
      f.silgEditReduktionUAchse = k.reducedUAxisRpm;
      f.silgEditReduktionCAchse = k.reducedCAxisRpm;
      f.optStromStufe = k.reducedCurrentLevel;
      break;
    default: break;  // tabs 4 and 5 have no factory values
  }
}

// Every drive parameter takes its factory value, apart from those the
// machine-parameter window has no factory value for: the own ramp's waiting
// time, the motor types and parallel axes (the extended window's defaults)
// and the measuring system (its own window).
void SetStoredFactoryValues() {
  AdvancedSettings& a = gFileSettings.advanced;
  const AdvancedSettings kept = a;
  a = kFactory;
  a.outputStageMinPulse = gStartup.defaultEndStagePulses;
  a.rampWaitTime = kept.rampWaitTime;
  a.motorTypeIndex = kept.motorTypeIndex;
  a.parallelAxisMask = kept.parallelAxisMask;
  a.parallelAddress = kept.parallelAddress;
  a.wegmessActive = kept.wegmessActive;
  a.wegmessAxes = kept.wegmessAxes;
  a.wegmessToleranceRadius = kept.wegmessToleranceRadius;
  a.wegmessResolution = kept.wegmessResolution;
  a.wegmessMode = kept.wegmessMode;
  a.wegmessReferenceMode = kept.wegmessReferenceMode;
  a.wegmessControlRadius = kept.wegmessControlRadius;
  a.wegmessMaxControlPath = kept.wegmessMaxControlPath;
  a.wegmessCheckInterval = kept.wegmessCheckInterval;

  // Values that have no dialog field.
  gFileSettings.coordinates.operatingMode = CoordinatesSettings{}.operatingMode;
  gFileSettings.turning = {};
}

}  // namespace

Port<MachineParamDialogs>& MachineParamDialogsPort() { return gDialogsPort; }
MachineParamDialogs& ParamDialogs() { return gDialogsPort.Get(); }

void SetZarnParaMachineDefaults(int16_t toDialog, int16_t tab) {
  gStartup.defaultEndStagePulses = StartupValues{}.defaultEndStagePulses;
  if (toDialog == 0) {
    SetStoredFactoryValues();
    return;
  }
  if (ZarnParaFields* fields = ParamDialogs().ZarnParaDialog()) FillTab(*fields, tab);
}

void FillZarnParaMachineDefaults(ZarnParaFields& fields, int16_t tab) {
  gStartup.defaultEndStagePulses = StartupValues{}.defaultEndStagePulses;
  FillTab(fields, tab);
}

void SetAdvancedParamsDefaults(int16_t toDialog) {
  if (toDialog == 0) {
    gFileSettings.advanced.motorTypeIndex = kFactory.motorTypeIndex;
    gFileSettings.advanced.parallelAxisMask = kFactory.parallelAxisMask;
    gFileSettings.advanced.parallelAddress = kFactory.parallelAddress;
    return;
  }
  if (AdvancedParamsFields* fields = ParamDialogs().AdvancedParamsDialog()) FillAdvancedParamsDefaults(*fields);
}

void FillAdvancedParamsDefaults(AdvancedParamsFields& fields) {
  fields.optSmotTyp = kFactory.motorTypeIndex;
  fields.optParallel = 0;
  fields.optAdress1 = 0;   // X
  fields.optAddress3 = 1;  // Y
}
