// Interval, dosing and spindle-axis outputs, direct and spooled.
#include "machine/cycles/tool_output.h"

#include <algorithm>

#include "machine/cycles/cycle_state.h"
#include "machine/cycles/move_output.h"
#include "machine/link/capabilities.h"
#include "machine/link/command_bytes.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/waits.h"
#include "machine/settings_names.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"

namespace {

// Switches the interval outputs, the dosing relays and the spindle axis, either by talking to the
// controller at once or by writing the same kind of request into the spool. Interval and dosing
// logic exists once and is handed the direct or the spooled functions to call. The global output
// flags hold the wanted state, a set bit meaning off; they are changed first, and the output
// functions, which are given no pattern, follow. The spooled calls also note each block's size and
// duration before its bytes are written.
constexpr int32_t kTickMs = 55;
constexpr int16_t kArmedStop = 5;
constexpr int16_t kArmedStart = 6;

// The interval outputs on, all others off, in the active-low form.
uint8_t IntervalPattern() { return EncodeZarnOutputByte(static_cast<int16_t>(255 - gZarnIntervalMask)); }

// The look-ahead's pending moves go out before anything switches.
void FlushFirst(int16_t& result) {
  result = 0;
  if (ZarnIsNewest() && gLookAheadActive) FlushZarnLookAhead(result);
}

void SetFlags(int16_t bits) { gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | bits); }
void ClearFlags(int16_t bits) { gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~bits); }

// One path through the interval request for both forms.
template <class Switch, class OutputByte>
void ApplyIntervalRequest(int16_t& result, Switch switchInterval, OutputByte outputByte) {
  result = 0;
  const int16_t state = gZarnCycleOutputState;
  // Clearing the low two bits uses the request up: 5 and 6 both become 4, so the next call takes
  // the last branch and sends nothing.
  gZarnCycleOutputState = static_cast<int16_t>(state & ~3);
  if (state == kArmedStop) {
    SetFlags(gZarnIntervalMask);
    gZarnToolOutputState = 0;
    switchInterval(0, result);
    // The interval pattern has all other outputs off, so after the interval ends the output byte
    // is sent again from the flags.
    if (result == 0) outputByte(result);
  } else if (state == kArmedStart) {
    ClearFlags(gZarnIntervalMask);
    gZarnToolOutputState = 3;
    switchInterval(-1, result);
  } else {
    gZarnToolOutputState = 0;
  }
}

// The steps of the dosing output; each one may end the operation.
struct DosingSteps {
  // Plain function pointers, so the lambdas given here cannot capture anything; waits are counted
  // in ticks.
  void (*output)(int16_t&);
  void (*wait)(int32_t ticks, int16_t&);
  void (*retract)(int16_t&);
};

void RunDosing(int16_t on, const DosingSteps& s, int16_t& result) {
  result = 0;
  // Tested between steps because a direct wait cut short by a stop request reports no error;
  // without the abort flag the sequence would run on.
  auto stop = [&] { return result != 0 || gZarnAbortRequested != 0; };
  if (on) {
    ClearFlags(gDosingRelayMask);
    s.output(result);
    if (stop()) return;
    if (gDosingWait) s.wait(gDosingWait, result);
    return;
  }
  // When the dosing relays are already off, a repeated call must not retract or suck back a second
  // time.
  if ((gZarnOutputFlags & gDosingRelayMask) == gDosingRelayMask) return;
  SetFlags(gDosingRelayMask);
  s.output(result);
  if (stop()) return;
  // With option bit 1 the order is wait, retract, then the suck-back relay on for its duration and
  // off again. Without it the retract comes before the wait and the suck-back relay is not used.
  if (gDosingOptions & 1) {
    if (gDosingOffWait) s.wait(gDosingOffWait, result);
    if (stop()) return;
    if (gSuckBackRetract) s.retract(result);
    if (stop()) return;
    ClearFlags(gSuckBackRelayMask);
    s.output(result);
    if (stop()) return;
    if (gSuckBackDuration) s.wait(gSuckBackDuration, result);
    if (stop()) return;
    SetFlags(gSuckBackRelayMask);
    s.output(result);
    return;
  }
  if (gSuckBackRetract) s.retract(result);
  if (stop()) return;
  if (gDosingOffWait) s.wait(gDosingOffWait, result);
}

void SpoolByte(int32_t v, int16_t& result) {
  // Each helper does nothing once result is set, so a caller can list its fields in a row and the
  // first error is kept.
  if (result == 0) SpoolZarnByte(v & 0xFF, result);
}
void SpoolWord(int32_t v, int16_t& result) {
  if (result == 0) SpoolZarnInt16(v, result);
}
void SpoolDivider(int16_t speed, int16_t& result) {
  if (result == 0) SpoolZarnUInt16(ComputeZarnSpindleStepDivider(speed), result);
}

}  // namespace

void SendZarnIntervalSwitch(int16_t on, int16_t& result) {
  result = 0;
  SendZarnCommand(on ? ZarnCommand::kIntervalOn : ZarnCommand::kIntervalOff, kZarnSyn, result, 1);
  if (result == 0) SendZarnByte(IntervalPattern(), result);
  // The controller answers twice: ACK for the pattern, then ENQ. Both must be read here, or the
  // leftover byte would meet the next command.
  if (result == 0) ExpectZarnByte(kZarnAck, result);
  if (result == 0) ExpectZarnByte(kZarnEnq, result);
}

void UpdateZarnToolState(int16_t& result) {
  ApplyIntervalRequest(result, SendZarnIntervalSwitch, SendZarnOutputByte);
}

void SwitchZarnToolOutput(int16_t on, int16_t& result) {
  const DosingSteps direct{
      SendZarnOutputState,
      [](int32_t ticks, int16_t&) { WaitTicksOrStop(ticks * kTickMs); },
      [](int16_t& r) { StreamZarnMove(4, 0, 0, 0, 0, -gSuckBackRetract, 0, r); },
  };
  RunDosing(on, direct, result);
}

void SendZarnIntervalSwitchSpooled(int16_t on, int16_t& result) {
  FlushFirst(result);
  // The first argument is the block's length in bytes, here the code and the pattern. It must be
  // changed together with the bytes spooled below.
  if (result == 0) NoteZarnSpoolBlockTime(2, 0);  // an output: switches at once
  SpoolByte(on ? 54 : 55, result);
  SpoolByte(IntervalPattern(), result);
}

void UpdateZarnToolStateSpooled(int16_t& result) {
  ApplyIntervalRequest(result, SendZarnIntervalSwitchSpooled, SpoolZarnOutputByte);
}

void SwitchZarnToolOutputSpooled(int16_t on, int16_t& result) {
  FlushFirst(result);
  if (result) return;
  const DosingSteps spooled{
      SpoolZarnOutputByte,
      SpoolZarnDwell,
      [](int16_t& r) { SpoolZarnLinearMove(4, 0, 0, 0, 0, -gSuckBackRetract, 0, r); },
  };
  RunDosing(on, spooled, result);
}

void SpoolZarnDwell(int32_t ticks, int16_t& result) {
  // An earlier error is wiped here, so the caller has to test its result before asking for a
  // dwell.
  result = 0;
  // 18 ticks are noted as 990 ms; the product is formed in 64 bits so that a long dwell does not
  // overflow.
  NoteZarnSpoolBlockTime(4, static_cast<int64_t>(std::max<int32_t>(0, ticks)) * kTickMs);  // its own time
  SpoolZarnByte(41, result);
  if (result == 0) SpoolZarnInt24(ticks, result);
}

void StopZarnSpindleSpooled(int16_t& result) {
  result = 0;
  if (!gUAxisInstalled || !gZarnSpindleAxisOn) return;
  NoteZarnSpoolBlockTime(ZarnIsNewest() ? 1 : 3, kZarnSpoolSpindleRampMs);  // it ramps down
  SpoolZarnByte(ZarnByte(ZarnCommand::kStopSpindleAxis), result);
  // Older generations are also told a speed for the ramp down, the start speed or the present
  // speed if that is lower; this makes the block 3 bytes instead of 1.
  if (result == 0 && !ZarnIsNewest())
    SpoolZarnInt16(std::min<int32_t>(gZarnSpindleAxisSpeed, gTurnStartSpeed), result);
  gZarnSpindleAxisOn = 0;
  gZarnSpindleAxisSpeed = 0;
  gZarnSpindleAxisShownSpeed = 0;
}

void SetZarnSpindleSpooled(int16_t speed, int16_t direction, int16_t& result) {
  result = 0;
  if (!gUAxisInstalled) return;
  const bool newest = ZarnIsNewest();
  const bool running = gZarnSpindleAxisOn != 0;
  if (newest && speed <= 0) {
    // The newest generation has no timer divider for a standstill: speed 0
    // means the spindle axis stops.
    StopZarnSpindleSpooled(result);
    return;
  }
  // The ramp begins at the start speed, or at the target if that is lower: with a start speed of
  // 200, a target of 150 starts at 150 and 900 starts at 200.
  const int16_t start = speed <= gTurnStartSpeed ? speed : gTurnStartSpeed;
  if (running && direction == gZarnSpindleAxisDirection) {
    if (speed == gZarnSpindleAxisSpeed) return;
    NoteZarnSpoolBlockTime(newest ? 3 : 4, kZarnSpoolSpindleRampMs);  // it ramps to the new speed
    SpoolByte(ZarnByte(ZarnCommand::kSetSpindleAxisSpeed), result);
    if (newest) {
      SpoolDivider(speed, result);
    } else {
      SpoolWord(speed, result);
      // Older generations need to know whether the spindle speeds up (0) or slows down (255), so
      // the stored speed may be replaced only after this comparison.
      SpoolByte(speed > gZarnSpindleAxisSpeed ? 0 : 255, result);
    }
    gZarnSpindleAxisSpeed = gZarnSpindleAxisShownSpeed = speed;
    return;
  }
  // A running spindle gets here only for a change of direction and is stopped first; the start
  // block below then sets it off the other way.
  if (running)
    StopZarnSpindleSpooled(result);
  else if (newest)
    SpoolZarnSpindleRelay(0, result);
  else
    SpoolZarnSpindleSwitch(0, result);
  if (result) return;
  NoteZarnSpoolBlockTime(newest ? 7 : 6, kZarnSpoolSpindleRampMs);  // it ramps up
  SpoolByte(ZarnByte(ZarnCommand::kStartSpindleAxis), result);
  if (newest) {
    SpoolByte(31, result);
    SpoolByte(direction, result);
    SpoolDivider(start, result);
    SpoolDivider(speed, result);
  } else {
    SpoolWord(start, result);
    SpoolWord(speed, result);
    SpoolByte(direction, result);
  }
  gZarnSpindleAxisSpeed = gZarnSpindleAxisShownSpeed = speed;
  gZarnSpindleAxisDirection = direction;
  // The running state must be exactly -1, since the ramp mask call tests for that value.
  gZarnSpindleAxisOn = -1;
}

void SendZarnBitMask239Spooled(int16_t index, int16_t& result) {
  result = 0;
  if (gZarnSpindleAxisOn == -1) return;
  static constexpr uint8_t kMasks[8] = {255, 254, 252, 248, 240, 224, 192, 128};
  // An index outside 0 to 7 gives mask 0 instead of reading past the table.
  const uint8_t mask = index >= 0 && index < 8 ? kMasks[index] : 0;
  NoteZarnSpoolBlockTime(2, 0);  // a setting: taken at once
  SpoolByte(ZarnByte(ZarnCommand::kSetRampMask), result);
  SpoolByte(mask, result);
}

void SendZarnCode53Spooled(int16_t& result) {
  result = 0;
  NoteZarnSpoolBlockTime(ZarnIsNewest() ? 7 : 5, 0);  // a setting: taken at once
  SpoolByte(ZarnByte(ZarnCommand::kSetIntervalTimes), result);
  SpoolWord(gZarnCode53Start, result);
  // The second word is an end, not a width: start 100 and width 20 send 100 and 120.
  SpoolWord(gZarnCode53Start + gZarnCode53Width, result);
  if (ZarnIsNewest()) SpoolWord(645, result);
}
