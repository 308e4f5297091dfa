// Factory values of the machine parameters, per tab of the machine-parameter
// window and for the stored parameters.
#include "startup/machine_defaults.h"

#include "startup/ports.h"
#include "startup/state.h"

namespace {

MachineParamDialogs gNoDialogs;
constinit Port<MachineParamDialogs> gDialogsPort("MachineParamDialogs", gNoDialogs);

// Factory values in the settings keys' units.
constexpr int16_t kMoveRampIndex = 4;
constexpr int16_t kMoveStartFeed = 80;
constexpr int16_t kCutMaxFeed = 400;
constexpr int16_t kRapidMaxFeed = 800;
constexpr int32_t kAngleWindowFrom = 4000;  // 1/100 degree
constexpr int32_t kAngleWindowTo = 5000;
constexpr int16_t kAngleWindowPercent = 30;
constexpr int16_t kAngleWindowStartFeed = 80;
constexpr float kAxisTravelPerStep = 0.25f;   // 1/100 mm
constexpr float kUAxisTravelPerStep = 7.5f;   // 1/100 mm or 1/100 degree
constexpr float kControlVoltage = 10;         // V
constexpr std::array<int16_t, 5> kEndSwitchType{1, 1, 1, 0, 1};  // the U axis has an opener
constexpr float kEndSwitchReleaseTravel = 3;  // mm
constexpr int16_t kTurnRampIndex = 0;
constexpr int16_t kTurnStartSpeed = 50;
constexpr int16_t kTurnMaxSpeed = 600;
constexpr float kEncoderAnglePerPulse = 4.5f;  // 1/100 degree
constexpr int32_t kOverridePercent = 15;
constexpr int32_t kOverrideStepHz = 15;
constexpr int16_t kHandwheelCoarseIndex = 4;
constexpr int16_t kSecurityMode = 1;  // "Reduktion"
constexpr int16_t kReducedAxisSpeed = 30;
constexpr int16_t kReducedRpm = 1000;
constexpr int16_t kReducedCurrentLevel = 1;  // the level labelled "2"
constexpr int16_t kMotorTypeIndex = 2;       // "2,0 Ampere"
constexpr double kUTravel = 360;             // mm of the U axis, every format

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
  switch (tab) {
    case 0: {
      const auto xy = FormatTravelXY(f.Combo1);
      f.sidbEdit1 = {xy[0], xy[1], FormatTravelZ(f.Combo2), kUTravel};
      break;
    }
    case 1:
      f.cmbRampeBewegung = kMoveRampIndex;
      f.silgVG01 = {kMoveStartFeed, kCutMaxFeed, kCutMaxFeed, kCutMaxFeed, kCutMaxFeed, kCutMaxFeed};
      // The speed factors are not factory values: they stay as the settings gave them.
      f.silgEdit2 = {gStoredSpeedFactorAll, gStoredSpeedFactorZ, gStoredSpeedFactorU};
      f.silgVG00 = {kRapidMaxFeed, kRapidMaxFeed, kRapidMaxFeed, kRapidMaxFeed};
      f.sidbEditWinkel1 = kAngleWindowFrom / 100.0;
      f.sidbEditWinkel2 = kAngleWindowTo / 100.0;
      f.silgEditWinkel1 = kAngleWindowPercent;
      f.silgEditWinkel2 = kAngleWindowStartFeed;
      f.sidbAchseX = f.sidbAchseY = f.sidbAchseZ = kAxisTravelPerStep / 100.0;
      f.sidbkSpannung = kControlVoltage;
      break;
    case 2:
      for (size_t a = 0; a < 5; ++a) {
        f.optEndschTyp[a] = kEndSwitchType[a];
        f.sidbEndschLoeseweg[a] = kEndSwitchReleaseTravel;
        f.optEndst[a] = 0;
        f.sidbEditEndstImpuls[a] = gDefaultEndStagePulses[a];
      }
      break;
    case 3: f.sidbAchseU = kUAxisTravelPerStep / 100.0; break;
    case 6:
      f.cmbRampeZudida = kTurnRampIndex;
      f.silgZudida = {kTurnStartSpeed, kTurnMaxSpeed};
      f.sidbAchseDrehgeber = kEncoderAnglePerPulse / 100.0;
      break;
    case 7:
      f.ckbAchsenOverride = 0;
      f.silgEdit_Override_Prozent = kOverridePercent;
      f.silgEdit_Override_Frequenz = kOverrideStepHz;
      f.ckbPwmOverride = 0;
      f.silgEdit_PwmOverrideProzent = kOverridePercent;
      f.ckbHandrad = 0;
      f.cmbHandradFaktorFein = {0, 0, 0};
      f.cmbHandradFaktorGrob = {kHandwheelCoarseIndex, kHandwheelCoarseIndex, kHandwheelCoarseIndex};
      f.CheckBoxRichtung = {0, 0, 0};
      break;
    case 8:
      f.optSecurityMode = kSecurityMode;
      f.silgEditReduktionAchsen = kReducedAxisSpeed;
      f.silgEditReduktionUAchse = kReducedRpm;
      f.silgEditReduktionCAchse = kReducedRpm;
      f.optStromStufe.fill(kReducedCurrentLevel);
      break;
    default: break;  // tabs 4 and 5 have no factory values
  }
}

void SetStoredFactoryValues() {
  gStoredMoveRampIndex = kMoveRampIndex;
  gStoredMoveStartFeed = kMoveStartFeed;
  gStoredCutMaxFeed.fill(kCutMaxFeed);
  gStoredArcMaxFeed = kCutMaxFeed;
  gStoredRapidMaxFeed.fill(kRapidMaxFeed);
  gStoredAngleWindowFrom = kAngleWindowFrom;
  gStoredAngleWindowTo = kAngleWindowTo;
  gStoredAngleWindowPercent = kAngleWindowPercent;
  gStoredAngleWindowStartFeed = kAngleWindowStartFeed;
  gStoredAxisTravelPerStep = {kAxisTravelPerStep, kAxisTravelPerStep, kAxisTravelPerStep, kUAxisTravelPerStep};
  gStoredSpindleMaxControlVoltage = kControlVoltage;

  gStoredEndSwitchType = kEndSwitchType;
  gStoredEndSwitchReleaseTravel.fill(kEndSwitchReleaseTravel);
  gStoredOutputStageExternal.fill(0);
  gStoredOutputStageMinPulse = gDefaultEndStagePulses;

  gStoredTurnRampIndex = kTurnRampIndex;
  gStoredTurnStartSpeed = kTurnStartSpeed;
  gStoredTurnMaxSpeed = kTurnMaxSpeed;
  gStoredEncoderAnglePerPulse = kEncoderAnglePerPulse;

  gStoredFeedOverrideInstalled = 0;
  gStoredFeedOverridePercent = kOverridePercent;
  gStoredFeedOverrideStepHz = kOverrideStepHz;
  gStoredVoltageOverrideInstalled = 0;
  gStoredVoltageOverridePercent = kOverridePercent;
  gStoredHandwheelsMounted = 0;
  gStoredHandwheelFineIndex.fill(0);
  gStoredHandwheelCoarseIndex.fill(kHandwheelCoarseIndex);
  gStoredHandwheelDirectionChange.fill(0);

  gStoredSecurityMode = kSecurityMode;
  gStoredReducedAxisSpeed = kReducedAxisSpeed;
  gStoredReducedUAxisRpm = kReducedRpm;
  gStoredReducedCAxisRpm = kReducedRpm;
  gStoredReducedCurrentLevel.fill(kReducedCurrentLevel);

  // Values that have no dialog field.
  gStoredOperatingMode = 0;
  gStoredUAxisMounted = 1;
  gStoredUAxisActivated = 1;
  gStoredAxisBacklash = {};
}

}  // namespace

Port<MachineParamDialogs>& MachineParamDialogsPort() { return gDialogsPort; }
MachineParamDialogs& ParamDialogs() { return gDialogsPort.Get(); }

void SetZarnParaMachineDefaults(int16_t toDialog, int16_t tab) {
  gDefaultEndStagePulses.fill(1);
  if (toDialog == 0) {
    SetStoredFactoryValues();
    return;
  }
  if (ZarnParaFields* fields = ParamDialogs().ZarnParaDialog()) FillTab(*fields, tab);
}

void SetAdvancedParamsDefaults(int16_t toDialog) {
  if (toDialog == 0) {
    gStoredMotorTypeIndex.fill(kMotorTypeIndex);
    gStoredParallelAxisMask = 0;
    gStoredParallelAddress = {1, 3, 0};
    return;
  }
  AdvancedParamsFields* fields = ParamDialogs().AdvancedParamsDialog();
  if (!fields) return;
  fields->optSmotTyp.fill(kMotorTypeIndex);
  fields->optParallel = 0;
  fields->optAdress1 = 0;   // X
  fields->optAddress3 = 1;  // Y
}
