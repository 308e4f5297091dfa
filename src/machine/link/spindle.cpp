// Spindle drive, C axis and the auxiliary commands.
#include "machine/link/spindle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "machine/link/commands.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/reference.h"
#include "machine/link/waits.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Makes integer variables doubles for the braced parameter lists, where an implicit conversion
// would be a narrowing error.
double D(double v) { return v; }

// The older generations' spindle-axis speed byte.
int16_t OlderSpindleByte(int16_t speed) { return gUAxisUse == 1 ? speed : static_cast<int16_t>(speed + 3); }

// The direction is left as it is, because SetZarnSpindle compares it only while the axis is on.
void ClearSpindleAxis() {
  gZarnSpindleAxisOn = 0;
  gZarnSpindleAxisSpeed = 0;
  gZarnSpindleAxisShownSpeed = 0;
}

// rpm is in hundredths of a revolution per minute: 150050 shows as 1500. After an abort request
// the speed field keeps its old content.
void ShowDriveOn(int16_t direction, int32_t rpm) {
  ManualControlView& view = ZarnManualView();
  view.SetControlText("sschkSpindleOn", "1");
  view.SetControlText(direction == 1 ? "optSpindleDir(1)" : "optSpindleDir(0)", "1");
  if (!gZarnAbortRequested) {
    view.SetControlText("sidbSpindleRPM", std::to_string(rpm / 100));
    gZarnSpindleRpmField = rpm / 100;
  }
}

void ShowDriveOff() {
  ManualControlView& view = ZarnManualView();
  view.SetControlText("sschkSpindleOn", "0");
  view.SetControlText("sidbSpindleRPM", "0");
  gZarnSpindleRpmField = 0;
}

// The drive starts at the lower of the wanted speed and gZarnSpindleStartRpm. The values sent run
// opposite to the speed, so the start value is normally the larger one. Speed and direction are
// recorded for the comparisons in SetZarnSpindleState.
void StartDrive(int16_t direction, int32_t rpm, int16_t& err) {
  const int32_t start = ComputeZarnSpindleDriveValue(std::min(rpm, gZarnSpindleStartRpm));
  const int32_t final = ComputeZarnSpindleDriveValue(rpm);
  gZarnSpindleDriveRpm = rpm;
  gZarnSpindleDriveDir = direction;
  StartZarnSpindleDrive(direction, start, final, err);
}

// A position in steps relative to its work zero in whole hundredths, as a
// position report gives it to the window.
double ShownAxis(int32_t pos, int32_t zero, double perStep) {
  // Halves go upward: 2.5 becomes 3 and -2.5 becomes -2.
  return std::floor((static_cast<double>(pos) - zero) * perStep + 0.5);
}

}  // namespace

// The newest generation switches relay 7 (bit 0x40), those with a spindle command use that
// command, and the rest switch relay 5 (bit 0x10). The relay bits are inverted, so on clears the
// bit. Flags and relay record are both updated before the byte is sent.
void SwitchZarnSpindleRelay(int16_t on, int16_t& err) {
  err = 0;
  if (ZarnIsNewest()) {
    if (on) {
      gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~0x40 & 0xFF);
      SetZarnRelay(7, true);
    } else {
      gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | 0x40);
      SetZarnRelay(7, false);
    }
    gZarnSpindleOn = on ? -1 : 0;
    SendZarnOutputByte(err);
  } else if (ZarnHas(kCapSpindleCommand)) {
    SendZarnSpindleSwitch236(on, err);
  } else {
    if (on) {
      gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~0x10 & 0xFF);
      SetZarnRelay(5, true);
    } else {
      gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | 0x10);
      SetZarnRelay(5, false);
    }
    SendZarnOutputByte(err);
  }
}

void SendZarnSpindleSwitch236(int16_t on, int16_t& err) {
  err = 0;
  // Without the capability nothing is sent and err stays 0.
  if (!ZarnHas(kCapSpindleCommand)) return;
  gZarnSpindleOn = on ? -1 : 0;
  RunZarnCommand(ZarnCommand::kSwitchSpindle, {D(on & 0xFF)}, err);
}

// The start and final values are step dividers, as SetZarnSpindle computes them, not speeds. The
// axis counts as on only once the command has succeeded.
void StartZarnSpindleAxis(int16_t direction, int32_t startValue, int32_t finalValue, int16_t& err) {
  RunZarnCommand(ZarnCommand::kStartSpindleAxis, {31, D(direction & 0xFF), D(startValue), D(finalValue)}, err);
  if (err == 0) gZarnSpindleAxisOn = -1;
}

void SetZarnSpindleAxisSpeed(int32_t value, int16_t& err) {
  RunZarnCommand(ZarnCommand::kSetSpindleAxisSpeed, {D(value)}, err);
  if (err == 0) gZarnSpindleAxisOn = -1;
}

// A controller without the fourth axis answers with kZarnMissingFunction, whereas an axis that is
// not installed or already stands is no error and sends nothing.
void StopZarnSpindle(int16_t& status) {
  status = 0;
  if (!ZarnHas(kCapFourthAxis)) {
    status = kZarnMissingFunction;
    return;
  }
  if (!gUAxisInstalled || !gZarnSpindleAxisOn) return;
  if (ZarnIsNewest()) {
    RunZarnCommand(ZarnCommand::kStopSpindleAxis, {}, status);
  } else if (ZarnHas(kCapIntermediate)) {
    // This generation is told a speed with the stop, at most gTurnStartSpeed: running at 80 with a
    // limit of 50 sends 50. It has to be read before ClearSpindleAxis sets it to 0.
    RunZarnCommand(ZarnCommand::kStopSpindleAxis, {D(std::min<int32_t>(gZarnSpindleAxisSpeed, gTurnStartSpeed))},
                   status);
  } else {
    ClearSpindleAxis();
    RunZarnCommand(ZarnCommand::kStopSpindleAxis, {}, status);
  }
  ClearSpindleAxis();
}

// An unchanged speed and direction send nothing, and a new speed in the same direction is set
// while the axis runs. A new direction needs a stop and a fresh start. From standstill the spindle
// relay is switched off first. An error in that stop or switching prevents the start.
void SetZarnSpindle(int16_t speed, int16_t direction, int16_t& status) {
  status = 0;
  if (!ZarnHas(kCapFourthAxis)) {
    status = kZarnMissingFunction;
    return;
  }
  if (!gUAxisInstalled) return;
  if (ZarnIsNewest() && speed <= 0) {
    // The newest generation has no divider for a standstill: as in a
    // spooled run, speed 0 stops the spindle axis.
    StopZarnSpindle(status);
    return;
  }
  const bool running = gZarnSpindleAxisOn != 0;
  if (running && direction == gZarnSpindleAxisDirection) {
    if (speed == gZarnSpindleAxisSpeed) return;
    if (ZarnIsNewest()) {
      SetZarnSpindleAxisSpeed(ComputeZarnSpindleStepDivider(speed), status);
    } else {
      // The second value tells the sense of the change: from 40 to 60 sends 0, from 60 to 40 sends
      // 255.
      const double up = gZarnSpindleAxisSpeed < speed ? 0 : 255;
      const double v = ZarnHas(kCapIntermediate) ? speed : OlderSpindleByte(speed);
      RunZarnCommand(ZarnCommand::kSetSpindleAxisSpeed, {v, up}, status);
      if (status == 0) gZarnSpindleAxisOn = -1;
    }
    gZarnSpindleAxisSpeed = gZarnSpindleAxisShownSpeed = speed;
    return;
  }
  if (running) {
    StopZarnSpindle(status);
  } else {
    SwitchZarnSpindleRelay(0, status);
  }
  if (status) return;
  // The run starts no faster than gTurnStartSpeed: a speed of 200 with a limit of 50 starts at 50,
  // while a speed of 30 starts at 30.
  const int16_t start = std::min<int16_t>(speed, gTurnStartSpeed);
  if (ZarnIsNewest()) {
    StartZarnSpindleAxis(direction, ComputeZarnSpindleStepDivider(start), ComputeZarnSpindleStepDivider(speed),
                         status);
  } else if (ZarnHas(kCapIntermediate)) {
    RunZarnCommand(ZarnCommand::kStartSpindleAxis, {D(start), D(speed), D(direction & 0xFF)}, status);
    if (status == 0) gZarnSpindleAxisOn = -1;
  } else {
    // The older form carries the target speed only, so start is not used here.
    RunZarnCommand(ZarnCommand::kStartSpindleAxis, {1, D(OlderSpindleByte(speed) & 0xFF), D(direction & 0xFF)}, status);
    if (status == 0) gZarnSpindleAxisOn = -1;
  }
  gZarnSpindleAxisSpeed = gZarnSpindleAxisShownSpeed = speed;
  gZarnSpindleAxisDirection = direction;
}

// Turns hundredths of rpm into a value that falls as the speed rises. With gear 1:1, 400 steps per
// revolution and rpm 60000: n = 600, g = 60, n / g = 10 revolutions a second, 4000 steps a second,
// and 12000000 / 4000 = 3000. At double the speed it is 1500.
int32_t ComputeZarnSpindleDriveValue(int32_t rpm) {
  const float n = static_cast<float>(rpm) / 100.0f;
  const CAxisSettings* set = nullptr;
  const std::array<int16_t, 2>* gear = nullptr;
  if (gZarnCAxisType == 1) {
    set = &gCAxis;
    gear = &gZarnCAxisGear[0];
  } else if (gZarnCAxisType == 0) {
    set = &gHighPowerCAxis;
    gear = &gZarnCAxisGear[1];
  } else {
    return 0;
  }
  // These cases would divide by zero or give a negative value; 0 means that no value can be given,
  // as for an unknown axis type.
  if ((*gear)[1] == 0 || n <= 0 || set->stepsPerRevolution == 0) return 0;
  const double g = static_cast<double>((*gear)[0]) / (*gear)[1] * 60;
  return static_cast<int32_t>(std::nearbyint(12000000.0 / ((n / g) * set->stepsPerRevolution)));
}

void StartZarnSpindleDrive(int16_t direction, int32_t startValue, int32_t finalValue, int16_t& err) {
  // The high-power axis may still wait for its servo. It is switched on once, before the first
  // start, and given 600 ms before the drive command follows.
  if (gZarnCAxisType == 0 && gHighPowerCAxis.activated == -1 && gZarnCServoPending) {
    SwitchZarnCAxisServo(1, err);
    gZarnCServoPending = 0;
    Wait600Ms();
  }
  // Covers a failed servo switch as well as an error the caller brought along.
  if (err) return;
  gZarnCAxisSpindleMode = 1;
  RunZarnCommand(ZarnCommand::kStartSpindleDrive, {D(direction & 0xFF), D(startValue), D(finalValue)}, err);
}

void StopZarnSpindleDrive(int16_t& err) { RunZarnCommand(ZarnCommand::kStopSpindleDrive, {}, err); }

void SetZarnSpindleDriveSpeed(int32_t value, int16_t& err) {
  RunZarnCommand(ZarnCommand::kSetSpindleDriveSpeed, {D(value)}, err);
}

// Compares the wish with the recorded state and sends only the difference: start, stop, a new
// speed, or a stop and restart for a new direction. on has to be 1 for a running drive, because
// changes to one already running are looked at only for that value.
void SetZarnSpindleState(int16_t& on, int16_t& direction, int32_t& rpm, int16_t& err) {
  err = 0;
  if (on != gZarnSpindleDriveState) {
    if (on) {
      StartDrive(direction, rpm, err);
      ShowDriveOn(direction, rpm);
    } else {
      StopZarnSpindleDrive(err);
      gZarnManualSpindleOn = 0;
      ShowDriveOff();
    }
  } else if (on == 1) {
    if (direction == gZarnSpindleDriveDir) {
      if (rpm != gZarnSpindleDriveRpm) {
        const int32_t value = ComputeZarnSpindleDriveValue(rpm);
        gZarnSpindleDriveRpm = rpm;
        gZarnSpindleDriveDir = direction;
        SetZarnSpindleDriveSpeed(value, err);
        ShowDriveOn(direction, rpm);
      }
    } else {
      StopZarnSpindleDrive(err);
      ShowDriveOff();
      // A reversal restarts only after a clean stop and without an abort request; otherwise the
      // drive stays off.
      if (err == 0 && !gZarnAbortRequested) {
        StartDrive(direction, rpm, err);
        ShowDriveOn(direction, rpm);
      }
    }
  }
  if (err) {
    gZarnSpindleDriveState = 0;
    gZarnManualSpindleOn = 0;
  } else {
    // After an abort request the drive is recorded as off whatever was asked, so the next call
    // with on = 1 takes the start branch again.
    gZarnSpindleDriveState = gZarnAbortRequested ? 0 : on;
  }
  // Comes last, when the recorded state is already settled.
  if (gZarnUserInterrupt) AbortZarnLink();
}

// Resets the window and the host's record of the drive; no stop command is sent from here.
// gZarnUpdatingControls is held at -1 while the controls change.
void ResetZarnSpindleDisplay() {
  if (!ZarnIsNewest()) return;
  ManualControlView& view = ZarnManualView();
  gZarnUpdatingControls = -1;
  view.ResetZarnSpindleDisplay();
  gZarnSpindleRpmField = 0;
  gZarnManualSpindleOn = 0;
  gZarnSpindleDriveState = 0;
  gZarnUpdatingControls = 0;
  // With a C axis (units 0 and 1) the spindle can be positioned: its field comes back.
  if ((gMachiningUnit == 0 || gMachiningUnit == 1) && view.IsEnabled()) {
    view.ShowSpindlePositionField();
    view.FocusCommandLine();
  }
}

// Gives -1 for set and 0 for clear. The newest generation reports it in bit 0 directly, the others
// inverted in bit 2 or bit 7: a byte of 0x04 reads as 0 on the intermediate generation and as -1
// on the older ones. A failed or empty read also gives 0, so err has to be checked to tell them
// apart.
int16_t ReadZarnFlag246(int16_t& err) {
  err = 0;
  std::vector<uint8_t> data;
  const ZarnCommand command = ZarnIsNewest()              ? ZarnCommand::kReadInputFlags
                              : ZarnHas(kCapIntermediate) ? ZarnCommand::kReadExtraInput
                                                          : ZarnCommand::kReadInputPort;
  // Each generation's own read, and its own bit of the flag.
  RunZarnReadCommand(command, data, err);
  if (err || data.empty()) return 0;
  const uint8_t b = data[0];
  if (command == ZarnCommand::kReadInputFlags) return (b & 1) ? -1 : 0;
  if (command == ZarnCommand::kReadExtraInput) return (b & 4) ? 0 : -1;
  return (b & 0x80) ? 0 : -1;
}

void RunZarnMove62(int16_t& err) {
  const bool newer = ZarnIsNewest() || ZarnHas(kCapIntermediate);
  // Percentages are applied in whole numbers: feed 200 at 50 percent gives 100, and a U factor of
  // 80 makes that 80. The lower limit of 1 keeps small factors from rounding the speed to 0.
  const int32_t s1 = newer ? std::max(1, gMoveStartFeed * gSpeedFactorAll / 100)
                           : std::max(1, gSpeedFactorAll * 150 / 100);
  const int32_t s2 = std::max(1, s1 * gSpeedFactorU / 100);
  if (!gUAxisInstalled || (!newer && !ZarnHas(kCapFourthAxis)) || err || gZarnAbortRequested) return;
  int16_t st = 0;
  // The move depends on the flag being set; a clear flag or a failed read ends the call with err
  // unchanged.
  if (!ReadZarnFlag246(st) || st) return;
  ZarnManualView().ShowRealFeed(static_cast<int16_t>(
      newer ? std::floor(s2 * gAxisTravelPerStep[3] + 0.5) : s2));
  // With this setting no reference move is made: the place where U stands becomes its zero.
  if (newer && gUAxisUse == 0 && gUAxisEndSwitch == -1) {
    ResetZarnUAxis(err);
    return;
  }
  double speed = s2;
  if (ZarnIsNewest()) {
    int32_t divider = 0;
    ComputeZarnStepDivider(static_cast<int16_t>(s2), divider);
    speed = divider;
  }
  // The time limit is worked out from the speed s2, not from the divider the newest generation is
  // sent, which falls as the speed rises.
  RunZarnCommand(ZarnCommand::kReferenceU, {speed}, err, ZarnReferenceBoundMs(3, s2));
}

// The position command sets all axes at once, so the others are sent with their present steps and
// only U with 0. The newest generation expects C as a fifth value.
void ResetZarnUAxis(int16_t& err) {
  err = 0;
  if (ZarnIsNewest()) {
    RunZarnCommand(ZarnCommand::kSetAxisPositions,
                   {D(gZarnStepPos[0]), D(gZarnStepPos[1]), D(gZarnStepPos[2]), 0, D(gZarnStepPos[4])}, err);
  } else if (ZarnHas(kCapIntermediate)) {
    RunZarnCommand(ZarnCommand::kSetAxisPositions, {D(gZarnStepPos[0]), D(gZarnStepPos[1]), D(gZarnStepPos[2]), 0},
                   err);
  } else {
    // The older controllers take the bare command.
    SendZarnCommand(ZarnCommand::kSetAxisPositions, kZarnSyn, err, 1);
  }
  // The host's copies follow only after success, so they do not claim a zero the controller
  // refused.
  if (err == 0 && (ZarnIsNewest() || ZarnHas(kCapIntermediate))) {
    gZarnMachinePos[3] = 0;
    gZarnStepPos[3] = 0;
  }
  ZarnShownPosition shown;
  shown.hasU = true;
  shown.u = ShownAxis(gZarnMachinePos[3], gWorkZeroU, gAxisTravelPerStep[3]);
  ZarnManualView().ShowZarnPosition(shown);
}

// The counterpart for C. There is no generation test here, and the five-value form is the one
// ResetZarnUAxis sends to the newest generation only.
void ResetZarnCAxis(int16_t& err) {
  err = 0;
  RunZarnCommand(ZarnCommand::kSetAxisPositions,
                 {D(gZarnStepPos[0]), D(gZarnStepPos[1]), D(gZarnStepPos[2]), D(gZarnStepPos[3]), 0}, err);
  if (err == 0) {
    gZarnMachinePos[4] = 0;
    gZarnStepPos[4] = 0;
  }
  ZarnShownPosition shown;
  shown.hasC = true;
  shown.c = ShownAxis(gZarnMachinePos[4], gWorkZeroC, gZarnCAxisAnglePerStep);
  ZarnManualView().ShowZarnPosition(shown);
}

// Mask 5 sets X and Z and leaves Y alone. An entry becomes -1 when the controller has the end
// switch byte and the axis's bit in gReferenceDirections is set, otherwise 0.
void SetZarnAxisDirectionAfterReference(int16_t axisMask) {
  for (int i = 0; i < 3; ++i) {
    if (!(axisMask & (1 << i))) continue;
    gZarnLastAxisDirection[i] = ZarnHas(kCapEndSwitchByte) && (gReferenceDirections & (1 << i)) ? -1 : 0;
  }
}

// value keeps its old content after an error or an empty answer.
void ReadZarnByte240(int16_t& value, int16_t& err) {
  std::vector<uint8_t> data;
  RunZarnReadCommand(ZarnCommand::kReadExtraInput, data, err);
  if (err == 0 && !data.empty()) value = data[0];
}

void ReadZarnInputBytes235(std::array<int16_t, 7>& bytes, int16_t& err) {
  std::vector<uint8_t> data;
  RunZarnReadCommand(ZarnCommand::kReadInputBytes, data, err);
  // Bounded by both sizes: a longer answer is cut at seven bytes, a shorter one leaves the
  // remaining entries unchanged.
  for (size_t i = 0; i < data.size() && i < bytes.size(); ++i) bytes[i] = data[i];
}

void SendZarnCode53(int16_t& err) {
  err = 0;
  // The second value is the end, not the width: start 10 and width 5 send 10 and 15.
  std::vector<double> v{D(gZarnCode53Start), D(gZarnCode53Start + gZarnCode53Width)};
  if (ZarnIsNewest()) v.push_back(645);
  RunZarnCommand(ZarnCommand::kSetIntervalTimes, v, err);
}

void SendZarnRunFlag245(int16_t flag, int16_t& err) {
  err = 0;
  // This generation is sent nothing, and the call counts as successful.
  if (ZarnHas(kCapGeneration108)) return;
  RunZarnCommand(ZarnCommand::kSetRunFlag, {D(flag & 0xFF)}, err);
}

// Z makes its reference run first (mask 4), then the outputs are sent, then the voltage. An error
// or abort request after either of the first two steps ends the sequence, and a saved voltage of 0
// is not sent.
void RestoreZarnOutputs(int16_t& err) {
  RunZarnReferenceRun(4, err);
  if (err || gZarnAbortRequested) return;
  SendZarnOutputState(err);
  if (err || gZarnAbortRequested || !gZarnSavedVoltage) return;
  int16_t v = gZarnSavedVoltage;
  SetZarnAnalogVoltage(v, err);
}
