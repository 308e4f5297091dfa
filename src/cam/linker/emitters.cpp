// The technology emitters. Every record goes through AppendLinkRecord; the
// tables of codes and fields are those of the program-list layout.
#include "cam/linker/emitters.h"

#include <cmath>

#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "machine/cycles/cycle_state.h"

namespace {

// Turns the current technology record and the gLink... state into program records.
// TechnologyChange writes the records that lead to an element and, when start actions are due,
// calls AppendTechnologyStart with phase -1; phase 0 adds the actions after machining. The helpers
// return false once an append fails, and callers stop there with error set. Both indexes are
// shared state: records go in at gLinkAppendIndex, and a completed call leaves gProgramRecordIndex
// one below it, on the last record written.
constexpr int16_t kCodeSpindleOnCw = 103, kCodeSpindleOnCcw = 104, kCodeSpindleOff = 105;
constexpr int16_t kCodeToolChange = 106, kCodeInputWait = 115, kCodeVoltage = 125, kCodePause = 130;
constexpr int16_t kCodeDepthControlOff = 170, kCodeDepthControlOn = 171;
constexpr int16_t kCodeIntervalTimes = 309, kCodeIntervalOn = 310, kCodeIntervalOff = 311;
constexpr int16_t kCodeDosingSetup = 314, kCodeRelays = 315, kCodeDosingOff = 326;
constexpr int16_t kCodeSpindleRelay = 410, kCodeSpindleOutput = 411, kCodeLatheStart = 424;
constexpr int16_t kCodeHelix = 697;
constexpr int16_t kLetterC = 67;
constexpr int16_t kInputOpen = 10, kInputClosed = 0;
constexpr int16_t kMaxPause = 999;
constexpr float kMaxVoltage = 25.0f;

// A position outside the order list, negative ones included, gives index 0, and an index outside
// the table gives entry 0. The table must therefore hold at least one record, because the fallback
// reads entry 0 unconditionally.
const TechnoRecord& Current() {
  const size_t pos = static_cast<size_t>(gLinkOrderPos);
  const int16_t index = pos < gTechnoOrder.size() ? gTechnoOrder[pos] : 0;
  return gTechnoTable[index >= 0 && static_cast<size_t>(index) < gTechnoTable.size() ? static_cast<size_t>(index) : 0];
}

// Keeps the low 16 bits only, so a radius of 70000 would be stored as 4464.
int16_t ToolRadiusWord() { return static_cast<int16_t>(gLinkToolRadius & 0xFFFF); }

// rec is overwritten even on failure, so it must not be used after a false return. checkRoom is
// false for records that follow one whose room was already checked.
bool Append(int16_t code, int16_t& error, ProgramRecord*& rec, bool checkRoom = true) {
  rec = AppendLinkRecord(code, error, checkRoom);
  return rec != nullptr;
}

// The value lands in axisMask whatever the code means by it: relay bits, a voltage step or a pause
// length travel there as well as flags.
bool AppendSimple(int16_t code, int32_t mask, int16_t& error) {
  ProgramRecord* rec = nullptr;
  if (!Append(code, error, rec)) return false;
  rec->axisMask = mask;
  return true;
}

// The record's x and y carry the two times here, not coordinates.
bool IntervalTimes(int16_t& error) {
  ProgramRecord* rec = nullptr;
  if (!Append(kCodeIntervalTimes, error, rec)) return false;
  rec->x = gLinkIntervalOnTime;
  rec->y = gLinkIntervalOffTime;
  return true;
}

// One record per set bit, all open waits before the closed ones. Only bits 0 to 4 count, and
// param1 is the bit number plus one: open = 5 gives records for inputs 1 and 3.
bool InputWaits(int16_t open, int16_t closed, int16_t& error) {
  for (int16_t n = 0; n <= 4; ++n) {
    if ((open & (1 << n)) == 0) continue;
    ProgramRecord* rec = nullptr;
    if (!Append(kCodeInputWait, error, rec)) return false;
    rec->param1 = static_cast<int16_t>(n + 1);
    rec->axisMask = kInputOpen;
  }
  for (int16_t n = 0; n <= 4; ++n) {
    if ((closed & (1 << n)) == 0) continue;
    ProgramRecord* rec = nullptr;
    if (!Append(kCodeInputWait, error, rec)) return false;
    rec->param1 = static_cast<int16_t>(n + 1);
    rec->axisMask = kInputClosed;
  }
  return true;
}

// A pause of 0 succeeds without a record; values outside 0 to 999 set the error before anything is
// written.
bool Pause(int16_t pause, int16_t& error) {
  if (pause < 0 || pause > kMaxPause) {
    error = kLinkErrPause;
    return false;
  }
  return pause <= 0 || AppendSimple(kCodePause, pause, error);
}

// The relays that differ from the last written state decide the record. If the new mask sets a
// relay, the changed bits go out as they are: state 1 and mask 3 give 2. Otherwise their
// complement goes out: state 3 and mask 1 give 255 - 2 = 253. An unchanged mask also takes the
// second branch, with 255.
bool IntervalRelays(int16_t mask, int16_t& error) {
  const int16_t changed = static_cast<int16_t>(gLinkRelayState ^ mask);
  ProgramRecord* rec = nullptr;
  if ((mask & changed) != 0) {
    if (!Append(kCodeIntervalOff, error, rec)) return false;
    rec->axisMask = 0;
    rec->param1 = changed;
  } else {
    if (!Append(kCodeIntervalOn, error, rec)) return false;
    rec->axisMask = 10;
    rec->param1 = static_cast<int16_t>(255 - changed);
  }
  // Updated only after the append succeeded, so a failed write leaves the remembered state
  // matching the last record.
  gLinkRelayState = mask;
  return true;
}

// Having nothing to write counts as success. Relay bit 0x40 decides the value: 0 when it is set,
// -1 when it is not.
bool SpindleOutput(int16_t relays, int16_t& error) {
  if (gLatheMode != 0 || (Current().further122 & 1) == 0) return true;
  return AppendSimple(kCodeSpindleOutput, (relays & 0x40) != 0 ? 0 : -1, error);
}

bool SpindleOn(int16_t& error) {
  const TechnoRecord& t = Current();
  ProgramRecord* rec = nullptr;
  // Straight to the seek: a full store shows as the seek's error.
  if (!Append(t.spindleDirection == 1 ? kCodeSpindleOnCcw : kCodeSpindleOnCw, error, rec, false)) return false;
  // The speed is stored twice: as a 16-bit word of at least 1, and in hundredths in x. A speed of
  // 24000 gives 24000 and 2400000; a speed of 0 gives 1 and 0.
  rec->axisMask = std::max<int32_t>(1, static_cast<int16_t>(t.spindleRpm & 0xFFFF));
  rec->x = t.spindleRpm * 100;
  rec->param1 = kLetterC;
  return true;
}

// The order of the calls is the order of the records in the program. Each stop flag bit enables
// one action, and the after-actions use the next higher bit of each pair. The spindle output does
// not depend on the relay bit and is tried every time.
bool BeforeActions(int16_t& error) {
  const TechnoRecord& t = Current();
  const int16_t action = t.stopFlags;
  if ((action & 0x0001) != 0 && !AppendSimple(kCodeRelays, t.relaysBefore, error)) return false;
  if (!SpindleOutput(t.relaysBefore, error)) return false;
  if (gLinkStartExtra != 0) {
    const float v = t.controlVoltage;
    // Written as a negated range test so that a NaN voltage is refused too.
    if (!(v >= 0.0f && v <= kMaxVoltage)) {
      error = kLinkErrVoltage;
      return false;
    }
    // Scales 0 to 25 V to 0 to 255, rounding down: 10 V gives 102 and 12.5 V gives 127.
    if (!AppendSimple(kCodeVoltage, static_cast<int32_t>(std::floor(v * 255.0f / kMaxVoltage)), error)) return false;
    if (!IntervalTimes(error)) return false;
  }
  if ((action & 0x0004) != 0 && !InputWaits(t.inputsBeforeOpen, t.inputsBeforeClosed, error)) return false;
  if (CAxisSpindle() != 0 && !SpindleOn(error)) return false;
  if ((action & 0x0010) != 0 && !Pause(t.pauseBefore, error)) return false;
  if ((action & 0x0040) != 0 && !IntervalRelays(t.intervalRelaysBefore, error)) return false;
  return true;
}

// Same order as before machining, but without voltage, interval times and spindle start.
bool AfterActions(int16_t& error) {
  const TechnoRecord& t = Current();
  const int16_t action = t.stopFlags;
  if ((action & 0x0002) != 0 && !AppendSimple(kCodeRelays, t.relaysAfter, error)) return false;
  if (!SpindleOutput(t.relaysAfter, error)) return false;
  if ((action & 0x0008) != 0 && !InputWaits(t.inputsAfterOpen, t.inputsAfterClosed, error)) return false;
  if ((action & 0x0020) != 0 && !Pause(t.pauseAfter, error)) return false;
  if ((action & 0x0080) != 0 && !IntervalRelays(t.intervalRelaysAfter, error)) return false;
  return true;
}

// Phase 0 writes at most the input waits; the setup record belongs to phase -1 alone.
void DosingStart(int16_t phase, int16_t& error) {
  const TechnoRecord& t = Current();
  const int16_t action = t.stopFlags;
  if (phase == -1 && gLinkStartActions != 0 && (action & 0x0004) != 0) {
    if (!InputWaits(t.inputsBeforeOpen, t.inputsBeforeClosed, error)) return;
  } else if (phase == 0 && gLinkEndActions != 0 && (action & 0x0008) != 0) {
    if (!InputWaits(t.inputsAfterOpen, t.inputsAfterClosed, error)) return;
  }
  if (phase == -1) {
    // The setup record is appended without a room check, so the room is tested here. The index is
    // set on this error as well, to cover input waits already written.
    if (gProgramStoreHasRoom == 0) {
      error = kLinkErrStoreFull;
      gProgramRecordIndex = gLinkAppendIndex - 1;
      return;
    }
    // Without their flag bits the wait and the relays keep the values left by an earlier call.
    if ((action & 0x0400) != 0) gLinkDosingWait = t.dosingWait;
    // Relays are held inverted in 8 bits: 3 becomes 252. A result of 0, from relays 255 or from a
    // value never set, is refused below.
    if ((action & 0x0800) != 0) gLinkDosingRelaysInv = static_cast<int16_t>(255 - t.dosingRelays);
    if (gLinkDosingRelaysInv == 0) {
      error = kLinkErrDosing;
      gProgramRecordIndex = gLinkAppendIndex - 1;
      return;
    }
    ProgramRecord* rec = AppendLinkRecord(kCodeDosingSetup, error, false);
    if (rec == nullptr) return;
    rec->param2 = gLinkDosingRelaysInv;
    rec->param3 = gLinkDosingWait;
    const int16_t options = gLinkDosingOptions;
    if (options > 0) {
      rec->param1 = options;
      // Bit 1 opens the suction fields, and bits 2, 4 and 8 then add one field each: options 13
      // fill param4, param6 and axisMask but not param5. Without bit 1, bit 2 is required and bit
      // 4 has no effect.
      if ((options & 1) != 0) {
        gLinkSuctionRelaysInv = static_cast<int16_t>(255 - t.suctionRelays);
        rec->param4 = gLinkSuctionRelaysInv;
        if ((options & 2) != 0) rec->param5 = gLinkDosingWaitOff = t.dosingWaitOff;
        if ((options & 4) != 0) rec->param6 = gLinkSuctionDuration = t.suctionTime;
        if ((options & 8) != 0) rec->axisMask = gLinkSuctionRetract = t.suctionRetract;
      } else if ((options & 2) != 0) {
        rec->param5 = gLinkDosingWaitOff = t.dosingWaitOff;
        if ((options & 8) != 0) rec->axisMask = gLinkSuctionRetract = t.suctionRetract;
      } else {
        // Options such as 4 or 8 alone end here. The setup record is already appended by then and
        // stays counted in the index.
        error = kLinkErrDosing;
        gProgramRecordIndex = gLinkAppendIndex - 1;
        return;
      }
    }
  }
  gProgramRecordIndex = gLinkAppendIndex - 1;
}

void TechnologyChange(int32_t x, int32_t y, bool cAxisCallsActions, int16_t& error) {
  error = 0;
  const TechnoRecord& t = Current();
  ProgramRecord* rec = nullptr;
  // Positions 0 and 1 get no tool change. Remembering the position keeps further elements of the
  // same technology from repeating it.
  if (gToolChangerOn == -1 && gLinkOrderPos > 1 && gLinkOrderPos != gLastToolChangePosition) {
    if (!Append(kCodeToolChange, error, rec)) return;
    rec->axisMask = t.toolNumber;
    rec->param5 = ToolRadiusWord();
    gLastToolChangePosition = gLinkOrderPos;
  }
  if (!Append(kCmdRapid, error, rec)) return;
  rec->axisMask = kAxisX | kAxisY;
  rec->x = x;
  rec->y = y;
  rec->param5 = ToolRadiusWord();
  // The U axis gets a rapid record of its own, after the X and Y move and only outside lathe mode.
  if (gLatheMode == 0 && gLinkUAxisPositioning != 0) {
    if (!Append(kCmdRapid, error, rec, false)) return;
    rec->axisMask = kAxisU;
    rec->u = t.uStartPosition;
    rec->param5 = ToolRadiusWord();
  }
  if (gLinkFirstPartFlags != 0) {
    // The stop block: only its first record checks the room.
    if (!Append(kCodeSpindleOff, error, rec)) return;
    if (!Append(kCmdAbsolute, error, rec, false)) return;
    // A positive shift is written inside the stop block, ahead of the Z move; the test after the
    // block then skips it.
    if (gLinkZShift > 0) {
      if (!Append(kCmdZeroPoint, error, rec, false)) return;
      rec->z = -gLinkZShift;
    }
    if (!Append(kCmdRapid, error, rec, false)) return;
    rec->axisMask = kAxisZ;
    rec->z = -gLinkSafeZ;
    rec->param5 = ToolRadiusWord();
    if (!Append(kCmdRapid, error, rec, false)) return;
    rec->axisMask = kAxisX | kAxisY;
    rec->x = x;
    rec->y = y;
    rec->param5 = ToolRadiusWord();
  }
  // Writes the shift exactly once: a negative one always here, a positive one only when no stop
  // block wrote it, and zero not at all. A shift of -200 gives z = 200.
  if (gLinkZShift < 0 || (gLinkZShift > 0 && gLinkFirstPartFlags == 0)) {
    if (!Append(kCmdZeroPoint, error, rec)) return;
    rec->z = -gLinkZShift;
  }
  if (gLowPortFlag != 0) {
    if (gLatheMode != 0) {
      // The pending flag is only read here, not cleared.
      if (gLinkLatheStartPending != 0) {
        if (!Append(kCodeLatheStart, error, rec)) return;
        rec->axisMask = gLinkLatheStartMask;
        rec->param1 = gLinkFeedCode;
        rec->feed = gLinkFeed;
        rec->x = gLinkLatheStartU;
        rec->y = gLinkLatheStartV;
        if (!AppendSimple(kCodePause, 2, error)) return;
        if (!AppendSimple(kCodeSpindleRelay, -1, error)) return;
        // The lathe start record uses x and y for other values, and the rapid to the element's
        // start is written again after it.
        if (!Append(kCmdRapid, error, rec)) return;
        rec->axisMask = kAxisX | kAxisY;
        rec->x = x;
        rec->y = y;
        rec->param5 = ToolRadiusWord();
      }
    } else if (gDepthControlMounted != 0) {
      // Cleared before the append, so it stays cleared even if that append fails.
      if (gLinkDepthControlOn != 0) gListRunModesAllowed = 0;
      if (!Append(gLinkDepthControlOn != 0 ? kCodeDepthControlOn : kCodeDepthControlOff, error, rec)) return;
    }
  }
  if (!Append(kCodeHelix, error, rec)) return;
  rec->param1 = gCurrentHelixOn;
  rec->param2 = gCurrentHelixPercent;
  // With none of these set the start call is skipped. The C axis counts only when the caller
  // allows it.
  const bool actions = gLinkStartActions != 0 || gLinkIntervalTiming != 0 || gLinkDosing != 0 ||
                       gLinkStartExtra != 0 || (cAxisCallsActions && CAxisSpindle() != 0);
  if (actions) AppendTechnologyStart(-1, error);
  // Runs even when the start actions failed, so the index covers the records they managed to
  // write; the earlier returns leave it untouched.
  gProgramRecordIndex = gLinkAppendIndex - 1;
}

}  // namespace

// Either C axis unit is enough; the answer is -1 for yes and 0 for no.
int16_t CAxisSpindle() {
  return gSettings.machiningUnits.cAxis.activated != 0 || gSettings.machiningUnits.highPowerCAxis.activated != 0 ? -1 : 0;
}

void AppendTechnologyStart(int16_t phase, int16_t& error) {
  error = 0;
  // After machining, the append index is moved behind the handler's last record, since handlers
  // can write at gProgramRecordIndex directly.
  if (phase == 0) gLinkAppendIndex = gProgramRecordIndex + 1;
  // Dosing replaces the whole normal sequence: relays, voltage, pauses and interval relays are not
  // written.
  if (gLinkDosing != 0) {
    DosingStart(phase, error);
    return;
  }
  // Ends the dosing of the previous technology before any other start record.
  if (phase == -1 && gLinkPrevDosing != 0 && !AppendSimple(kCodeDosingOff, 0, error)) return;
  if (phase == -1 && gLinkIntervalTiming != 0 && !IntervalTimes(error)) return;
  if (phase == -1 && gLinkStartActions != 0) {
    if (!BeforeActions(error)) return;
  } else if (phase == 0 && gLinkEndActions != 0) {
    if (!AfterActions(error)) return;
  }
  gProgramRecordIndex = gLinkAppendIndex - 1;
}

void AppendTechnologyChange(int32_t x, int32_t y, int16_t& error) { TechnologyChange(x, y, true, error); }

void AppendTechnologyChangeForPath(int32_t x, int32_t y, int16_t& error) { TechnologyChange(x, y, false, error); }
