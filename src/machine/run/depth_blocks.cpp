// Depth blocks, park position and U repeats of the program run: the block
// end jumps back to the record after the block start until the final depth
// is reached; the turning blocks shift the work zero Z per pass. Z values are
// relative to the work zero, positive downward.
#include <algorithm>

#include "core/mode_state.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/point_state.h"
#include "machine/link/capabilities.h"
#include "machine/run/run_frame.h"
#include "machine/settings_names.h"
#include "startup/state.h"

namespace {

bool Dosing() { return gDosingMode != 0; }

void ZRapid(RunFrame& f, int32_t z, int16_t& err) {
  if (Going(err)) f.port->Move(4, 0, 0, 0, 0, z, 0, err);
}
void ZFeed(RunFrame& f, int32_t z, int16_t& err) {
  if (Going(err)) f.port->Move(4, 0, 1, 0, 0, z, 0, err);
}
void XYRapid(RunFrame& f, int32_t x, int32_t y, int16_t& err) {
  if (Going(err)) f.port->Move(3, 0, 0, x, y, 0, 0, err);
}
void XMove(RunFrame& f, int16_t feed, int32_t x, int16_t& err) {
  if (Going(err)) f.port->Move(1, 0, feed, x, 0, 0, 0, err);
}
void IntervalOff(RunFrame& f, int16_t& err) {
  if (Going(err)) IntervalSwitch(f, 1, err);
}
void IntervalOn(RunFrame& f, int16_t& err) {
  if (Going(err)) IntervalSwitch(f, 2, err);
}
void DosingSwitch(RunFrame& f, int16_t on, int16_t& err) {
  if (Going(err)) f.port->DosingSwitch(on, err);
}
// Dosing off with dosing, else interval off.
void OutputOff(RunFrame& f, int16_t& err) {
  if (Dosing())
    DosingSwitch(f, 0, err);
  else
    IntervalOff(f, err);
}

void BlockStart(RunFrame& f, const ProgramRecord& r) {
  RunContext& c = f.ctx;
  c.blockPrevDepth = 0;
  c.resumeIndex = c.blockStartIndex = c.recordIndex;
  c.blockRetract = static_cast<int16_t>(~(r.axisMask & 0xFFFF) & 0xFFFF);
  c.blockX = r.x;
  c.blockY = r.y;
  c.blockTargetZ = r.z;
  c.blockStepZ = Dosing() ? r.z : r.u;
  c.blockSafeZ = r.value44;
}

void Approach324(RunFrame& f, const ProgramRecord& r, bool plunge, int16_t& err) {
  RunContext& c = f.ctx;
  BlockStart(f, r);
  c.blockApproachZ = std::max<int32_t>(r.value44 / 10, gStepFactor * 10);
  IntervalOff(f, err);
  ZRapid(f, -c.blockSafeZ, err);
  XYRapid(f, c.blockX, c.blockY, err);
  c.blockDepth = std::min(c.blockTargetZ, c.blockStepZ);
  if (!plunge) return;
  ZRapid(f, -c.blockApproachZ, err);
  if (Dosing()) {
    ZFeed(f, c.blockDepth, err);
    DosingSwitch(f, -1, err);
  } else {
    IntervalOn(f, err);
    ZFeed(f, c.blockDepth, err);
  }
}

void NextDepth(RunContext& c) { c.blockDepth = std::min(c.blockTargetZ, c.blockDepth + c.blockStepZ); }

void TurningStart(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  RunContext& c = f.ctx;
  c.resumeIndex = c.blockStartIndex = c.recordIndex;
  if (r.code == 524) c.blockRetract = static_cast<int16_t>(~(r.axisMask & 0xFFFF) & 0xFFFF);
  c.blockTargetZ = r.z;
  c.blockX = r.x;
  c.blockY = r.y;
  c.blockStepZ = Dosing() ? c.blockTargetZ : r.u;
  c.savedZeroZ = gWorkZeroZ;
  c.zeroZShifted = -1;
  c.blockSafeZ = r.value44;
  c.blockApproachZ = r.value48 + std::max<int32_t>((r.value44 - r.value48) / 10, 10);
  c.blockDepth = std::min(c.blockTargetZ, c.blockStepZ);
  if (r.code == 524) gWorkZeroZ = c.savedZeroZ + c.blockDepth - c.blockTargetZ;
  IntervalOff(f, err);
  ZRapid(f, -c.blockSafeZ, err);
  XYRapid(f, c.blockX, 0, err);
  ZRapid(f, -c.blockApproachZ, err);
  const int32_t target = r.code == 524 ? -c.blockY : c.blockDepth;
  if (Dosing()) {
    ZFeed(f, target, err);
    DosingSwitch(f, -1, err);
  } else {
    IntervalOn(f, err);
    ZFeed(f, target, err);
  }
}

void TurningFinal(RunFrame& f, int16_t& err) {
  f.ctx.zeroZShifted = 0;
  OutputOff(f, err);
  ZRapid(f, -f.ctx.blockSafeZ, err);
}

void XPecking(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (gMachineIsLathe == 0) return;
  IntervalOff(f, err);
  gCycleClearance = r.x;
  gCycleApproachZ = r.y;
  gCycleCurrentDepth = r.z;
  gCycleDepth = r.u;
  gCycleInfeedStep = r.value44;
  const int32_t retract = r.value48;
  XMove(f, 0, gCycleClearance, err);
  XMove(f, 0, gCycleCurrentDepth + gCycleApproachZ, err);
  IntervalOn(f, err);
  while (Going(err)) {
    gCycleCurrentDepth = std::max(gCycleDepth, gCycleCurrentDepth - gCycleInfeedStep);
    XMove(f, 1, gCycleCurrentDepth, err);
    if (!Going(err) || gCycleCurrentDepth <= gCycleDepth) break;
    if (retract >= 1) {
      XMove(f, 0, gCycleCurrentDepth + retract, err);
      // Back along X to just above the depth reached before the next infeed.
      XMove(f, 0, gCycleCurrentDepth + gCycleApproachZ, err);
    }
  }
  if (Going(err)) {
    IntervalOff(f, err);
    XMove(f, 0, gCycleClearance, err);
  }
}

}  // namespace

bool IsDepthBlockCode(int16_t code) {
  switch (code) {
    case 312: case 313: case 324: case 334: case 338: case 381: case 396: case 397: case 398:
    case 400: case 424: case 498: case 524: case 598: case 624: case 696: case 698:
      return true;
    default:
      return false;
  }
}

void RunDepthBlockRecord(RunFrame& f, int16_t& err) {
  const ProgramRecord& r = f.record;
  RunContext& c = f.ctx;
  if (c.execute == 0) return;
  switch (r.code) {
    case 324: Approach324(f, r, true, err); break;
    case 334: Approach324(f, r, false, err); break;
    case 313:
      ZRapid(f, -c.blockApproachZ, err);
      ZFeed(f, c.blockDepth, err);
      if (Dosing()) DosingSwitch(f, -1, err);
      break;
    case 312:
      if (Dosing()) DosingSwitch(f, 0, err);
      ZRapid(f, -c.blockSafeZ, err);
      break;
    case 338:
      if (c.blockDepth < c.blockTargetZ) {
        c.blockPrevDepth = c.blockDepth;
        NextDepth(c);
        c.recordIndex = c.blockStartIndex;
      } else {
        OutputOff(f, err);
        ZRapid(f, -c.blockSafeZ, err);
      }
      break;
    case 397: case 398:
      if (c.blockDepth < c.blockTargetZ) {
        if (c.blockRetract) {
          IntervalOff(f, err);
          ZRapid(f, -c.blockSafeZ, err);
          XYRapid(f, c.blockX, c.blockY, err);
          ZRapid(f, r.code == 397 ? c.blockPrevDepth - c.blockApproachZ : -c.blockApproachZ, err);
          IntervalOn(f, err);
        }
        if (r.code == 397) c.blockPrevDepth = c.blockDepth;
        NextDepth(c);
        ZFeed(f, c.blockDepth, err);
        if (Going(err)) c.recordIndex = c.blockStartIndex;
      } else {
        OutputOff(f, err);
        ZRapid(f, -c.blockSafeZ, err);
      }
      break;
    case 396: case 696: {
      const bool finalWithDosing = Dosing() && c.blockDepth >= c.blockTargetZ;
      if (finalWithDosing)
        DosingSwitch(f, 0, err);
      else
        IntervalOff(f, err);
      ZRapid(f, -c.blockSafeZ, err);
      XYRapid(f, r.x, r.y, err);
      ZRapid(f, c.blockPrevDepth - c.blockApproachZ, err);
      if (finalWithDosing) {
        ZFeed(f, c.blockDepth, err);
        DosingSwitch(f, -1, err);
      } else if (r.code == 396) {
        IntervalOn(f, err);
        ZFeed(f, c.blockDepth, err);
      } else {
        IntervalOn(f, err);
        ZFeed(f, c.blockPrevDepth, err);
        if (Going(err))
          f.port->HelicalCircle(r.x, r.y, r.z, r.u, c.blockPrevDepth, c.blockDepth,
                                static_cast<int16_t>(r.axisMask), err);
      }
      break;
    }
    case 524: case 624: TurningStart(f, r, err); break;
    case 598:
      if (c.blockDepth < c.blockTargetZ) {
        if (c.blockRetract) {
          IntervalOff(f, err);
          ZRapid(f, -c.blockSafeZ, err);
          XYRapid(f, c.blockX, 0, err);
          ZRapid(f, -c.blockApproachZ, err);
          IntervalOn(f, err);
        }
        NextDepth(c);
        gWorkZeroZ = c.savedZeroZ + c.blockDepth - c.blockTargetZ;
        ZFeed(f, -c.blockY, err);
        if (Going(err)) c.recordIndex = c.blockStartIndex;
      } else {
        TurningFinal(f, err);
      }
      break;
    case 698:
      if (c.blockDepth < c.blockTargetZ) {
        NextDepth(c);
        ZFeed(f, c.blockDepth, err);
        if (Going(err)) f.port->Move(9, 0, 1, c.blockX, 0, 0, 0, err);
        if (c.blockDepth < c.blockTargetZ) {
          NextDepth(c);
          c.recordIndex = c.blockStartIndex;
          ZFeed(f, c.blockDepth, err);
        } else {
          TurningFinal(f, err);
        }
      } else {
        TurningFinal(f, err);
      }
      break;
    case 381: XPecking(f, r, err); break;
    case 400:
      c.parkSet = -1;
      c.parkLine = r.stepNo;
      c.parkX = r.x;
      c.parkY = r.y;
      c.parkZ = r.z;
      c.parkU = r.u;
      break;
    case 424:
      c.uRepeatIndex = c.recordIndex;
      c.uRepeatCount = r.axisMask;
      c.uRepeatPos = r.x;
      c.uRepeatStep = r.y;
      if (Going(err)) f.port->Move(8, 0, 1, 0, 0, 0, c.uRepeatPos, err);
      break;
    case 498:
      if (c.uRepeatCount > 0) {
        --c.uRepeatCount;
        c.uRepeatPos += c.uRepeatStep;
        if (Going(err)) f.port->Move(8, 0, 1, 0, 0, 0, c.uRepeatPos, err);
        if (Going(err)) c.recordIndex = c.uRepeatIndex;
      }
      break;
    default: break;
  }
}
