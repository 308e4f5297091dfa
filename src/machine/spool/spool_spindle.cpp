// Spooled spindle drive and analogue output.
#include "machine/spool/spool_spindle.h"

#include <algorithm>
#include <cmath>

#include "machine/link/capabilities.h"
#include "machine/link/command_bytes.h"
#include "machine/link/function_state.h"
#include "machine/link/spindle.h"
#include "machine/link/waits.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"

namespace {

// Turns spindle requests into command blocks of the spool stream, queuing a stop, a start or a new
// speed only where the request differs from the drive state, direction and speed last queued.
// Those three values are shared globals, so they follow what was spooled, not what the spindle is
// doing at the moment. The analogue output takes a separate path that keeps no state and limits
// its value by the converter's maximum voltage.
float ConverterMaxVoltage() {
  switch (gMachiningUnit) {
    case 3: return gOsadaSpindle.maxVolt;
    case 4: return gHighFrequencySpindle.maxVolt;
    default: return gThreePhaseSpindle.maxVolt;
  }
}

// Above gZarnSpindleStartRpm the drive gets two values, that of the start speed and that of the
// target; at or below it both are the target's. With a start speed of 100000, a request for 50000
// sends the value for 50000 twice.
void QueueStart(int16_t direction, int32_t rpm, int16_t& err) {
  int32_t startValue = 0, finalValue = 0;
  if (rpm <= gZarnSpindleStartRpm) {
    startValue = finalValue = ComputeZarnSpindleDriveValue(rpm);
  } else {
    startValue = ComputeZarnSpindleDriveValue(gZarnSpindleStartRpm);
    finalValue = ComputeZarnSpindleDriveValue(rpm);
  }
  gZarnSpindleDriveRpm = rpm;
  gZarnSpindleDriveDir = direction;
  SpoolZarnSpindleStart(direction, startValue, finalValue, err);
}

}  // namespace

void SpoolZarnSpindle(int16_t state, int16_t direction, int32_t rpm, int16_t& err) {
  err = 0;
  if (state != gZarnSpindleDriveState) {
    if (state == 0)
      SpoolZarnSpindleStop(err);
    else
      QueueStart(direction, rpm, err);
  } else if (state == 1) {
    // A reversal needs a stop block before the new start, while a change of speed alone goes out
    // as one speed block without stopping.
    if (direction != gZarnSpindleDriveDir) {
      SpoolZarnSpindleStop(err);
      if (err == 0) QueueStart(direction, rpm, err);
    } else if (rpm != gZarnSpindleDriveRpm) {
      const int32_t value = ComputeZarnSpindleDriveValue(rpm);
      gZarnSpindleDriveRpm = rpm;
      gZarnSpindleDriveDir = direction;
      SpoolZarnSpindleSpeed(value, err);
    }
  }
  // State 0 after an error or abort makes the next switch-on queue a full start, even at an
  // unchanged speed and direction.
  if (err) {
    gZarnSpindleDriveState = 0;
    gZarnManualSpindleOn = 0;
  } else {
    gZarnSpindleDriveState = gZarnAbortRequested ? 0 : state;
  }
}

void SpoolZarnSpindleStart(int16_t direction, int32_t startValue, int32_t finalValue, int16_t& err) {
  err = 0;
  if (gZarnCAxisType == 0 && gHighPowerCAxis.activated == -1 && gZarnCServoPending) {
    int16_t e = 0;
    SpoolZarnCAxisServo(1, e);
    gZarnCServoPending = 0;
    Wait600Ms();
  }
  gZarnCAxisSpindleMode = 1;
  // The 6 is the block's byte count: command, direction and two 16-bit values. It must match the
  // bytes spooled below, because untimed bytes end the stream's silence bound.
  NoteZarnSpoolBlockTime(6, kZarnSpoolSpindleRampMs);
  SpoolZarnByte(ZarnByte(ZarnCommand::kStartSpindleDrive), err);
  if (err == 0) SpoolZarnByte(direction, err);
  if (err == 0) SpoolZarnUInt16(startValue, err);
  if (err == 0) SpoolZarnUInt16(finalValue, err);
}

void SpoolZarnSpindleStop(int16_t& err) {
  NoteZarnSpoolBlockTime(1, kZarnSpoolSpindleRampMs);
  SpoolZarnByte(ZarnByte(ZarnCommand::kStopSpindleDrive), err);
}

void SpoolZarnSpindleSpeed(int32_t value, int16_t& err) {
  NoteZarnSpoolBlockTime(3, kZarnSpoolSpindleRampMs);
  SpoolZarnByte(ZarnByte(ZarnCommand::kSetSpindleDriveSpeed), err);
  if (err == 0) SpoolZarnUInt16(value, err);
}

void SpoolZarnCAxisServo(int16_t state, int16_t& err) {
  NoteZarnSpoolBlockTime(2, kZarnSpoolServoMs);
  SpoolZarnByte(ZarnByte(ZarnCommand::kSwitchCAxisServo), err);
  if (err == 0) SpoolZarnByte(state, err);
}

void SpoolZarnAnalogVoltage(int16_t value, int16_t& err) {
  err = 0;
  // Buffered moves must enter the stream first, or the output would switch ahead of them.
  if (ZarnIsNewest() && gLookAheadActive) {
    FlushZarnLookAhead(err);
    if (err) return;
  }
  NoteZarnSpoolBlockTime(2, 0);  // an output: set at once
  SpoolZarnByte(ZarnByte(ZarnCommand::kAnalogOutput1), err);
  if (err) return;
  int32_t v = std::clamp<int32_t>(value, 0, 255);
  if (gMachiningUnit > 2 && gSpindleMaxControlVoltage > 0) {
    // With a divider of 1, a converter maximum of 8 V and a control maximum of 10 V the limit is
    // 204, so 255 goes out as 51.
    const double limit =
        std::min(255.0, std::nearbyint(gSpindleHardwareDivider * ConverterMaxVoltage() * 255.0 / gSpindleMaxControlVoltage));
    v = static_cast<int32_t>(std::min<double>(v, limit));
  }
  // The inverted byte never falls below 2, so 254 and 255 send the same.
  SpoolZarnByte(std::max(2, 255 - v), err);
}
