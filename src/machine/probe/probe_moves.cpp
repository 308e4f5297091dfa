// The probe moves per controller generation: G1 (capability 0x10) and G0
// send a one-byte speed, G2 (0x2000) the timer divider; the input masks of
// G0 sit higher in the byte.
#include "machine/probe/probe_moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "machine/link/capabilities.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/spindle.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Runs the probe moves of three controller generations and builds the contact searches and the
// digitising steps on them. A single probe move packs its fields for the generation and goes
// through Exchange, which sends them and waits for the end of the motion; the callers then read
// the new place from gZarnMachinePos or gZarnStepPos. Moves to a computed Z go out through
// ZarnMoves() instead. A probe move clears gZarnAbortRequested when it starts, so a sequence must
// test for a stop before its next move, or that stop is lost.
enum class Gen { kG0, kG1, kG2 };
// The newest capability is tested first, so a controller with both flags counts as G2.
Gen Generation() { return ZarnHas(kCapNewest) ? Gen::kG2 : ZarnHas(kCapSpindleCommand) ? Gen::kG1 : Gen::kG0; }

bool Stopped(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }

// Turns hundredths of a millimetre into steps, rounded to the nearest: 1000 at 0.4 per step gives
// 2500. A step size of zero or less counts as 1, which keeps the division defined.
int32_t Steps(int32_t value, float step) {
  return static_cast<int32_t>(std::floor(static_cast<float>(value) / (step > 0 ? step : 1.0f) + 0.5f));
}

// One probe move: command, speed field, direction, mask and level, the
// optional 24-bit distance or limit, the ACK and the end of the move.
void Exchange(ZarnCommand command, int16_t speed, uint8_t direction, uint8_t mask, uint8_t level, const int32_t* extra,
              int16_t& err) {
  err = 0;
  // One exchange up to the ACK: a stop meanwhile is taken in the wait for
  // the motion's end.
  std::optional<ZarnCommandHandshake> handshake(std::in_place);
  SendZarnCommand(command, kZarnSyn, err, 1);
  if (err) return;
  if (Generation() == Gen::kG2) {
    int32_t divider = 0;
    ComputeZarnStepDivider(speed, divider);
    SendZarnUInt16(divider, err);
  } else {
    SendZarnByte(speed & 0xFF, err);
  }
  // After a failed byte the remaining ones are skipped, so err keeps the first failure.
  for (uint8_t b : {direction, mask, level})
    if (err == 0) SendZarnByte(b, err);
  if (err == 0 && extra) SendZarnInt24(*extra, err);
  if (err) return;
  ExpectZarnByte(kZarnAck, err);
  // The handshake has to end before the wait below; on the early returns the optional's destructor
  // ends it.
  handshake.reset();
  if (err) return;
  // A probe move runs until its input switches, at most the longest travel
  // of an axis, at its speed (ten steps a second per unit).
  int32_t way = 0;
  for (int i = 0; i < 3; ++i) way = std::max(way, Steps(gZarnAxisTravel[i], gAxisTravelPerStep[i]));
  WaitZarnCommandDone(err, ZarnMoveDeadlineMs(way, std::max<int16_t>(1, speed)));
}

// A Z probe move by generation: G1 and G2 bytes {cmdG1, dirG2, mask, level}
// and the G0 bytes {mask, level}.
struct ZMove {
  ZarnCommand g1Command;
  uint8_t up;
  uint8_t mask, level;      // G1 and G2
  uint8_t g0Mask, g0Level;  // G0
};

void RunZMove(const ZMove& m, int16_t& err) {
  gZarnAbortRequested = 0;
  const int16_t v = ProbeZSpeed();
  // Upward is 255 on G0 and G1 but 1 on G2, so the direction byte cannot be shared.
  switch (Generation()) {
    case Gen::kG1: Exchange(m.g1Command, v, m.up ? 255 : 0, m.mask, m.level, nullptr, err); break;
    case Gen::kG2: Exchange(ZarnCommand::kProbeMove, v, m.up ? 1 : 0, m.mask, m.level, nullptr, err); break;
    case Gen::kG0: Exchange(ZarnCommand::kProbeMove, v, m.up ? 255 : 0, m.g0Mask, m.g0Level, nullptr, err); break;
  }
}

// The input byte and the masks of probe inputs A and B as the two-pass
// probing reads them.
void ReadProbeInputs(int16_t& input, int16_t& maskA, int16_t& maskB, int16_t& err) {
  // Inputs A and B are bits 0 and 1 on G1, bits 3 and 4 otherwise. Outside G1 the read starts by
  // clearing err, so a caller must handle an earlier error first.
  if (Generation() == Gen::kG1) {
    maskA = 1, maskB = 2;
    if (err == 0) ReadZarnByte240(input, err);
  } else {
    maskA = 8, maskB = 16;
    err = 0;
    QueryZarnInputPort(input, err);
  }
}

// Mean rounded down, then raised to an even number: 1000 and 1003 give 1001.5, then 1001, then
// 1002. The sum is formed in double because two large int32_t values could overflow.
int32_t EvenMean(int32_t z1, int32_t z2) {
  int32_t m = static_cast<int32_t>(std::floor((static_cast<double>(z1) + z2) / 2));
  if (m % 2 != 0) ++m;
  return m;
}

}  // namespace

int16_t ProbeXYSpeed() {
  const int32_t p = static_cast<int32_t>(std::floor(gMoveStartFeed * static_cast<double>(gSpeedFactorAll) / 100));
  return static_cast<int16_t>(std::max<int32_t>(1, p));
}

// The two percentages apply one after the other, each rounded down and held at 1 or more: 125 at
// 50 % gives 62, and again at 50 % gives 31. G0 starts from a fixed 125 instead of the start feed.
int16_t ProbeZSpeed() {
  const int32_t s = Generation() == Gen::kG0 ? 125 : gMoveStartFeed;
  const int32_t p = std::max<int32_t>(1, static_cast<int32_t>(std::floor(s * static_cast<double>(gSpeedFactorAll) / 100)));
  const int32_t v = std::max<int32_t>(1, static_cast<int32_t>(std::floor(p * static_cast<double>(gSpeedFactorZ) / 100)));
  return static_cast<int16_t>(v);
}

void ProbeRaiseZInputA(int16_t& err) { RunZMove({ZarnCommand::kZMove, 1, 1, 1, 8, 0}, err); }
void ProbeRaiseZInputB(int16_t& err) { RunZMove({ZarnCommand::kZMove, 1, 2, 0, 16, 16}, err); }
void ProbeLowerZInputB(int16_t& err) { RunZMove({ZarnCommand::kZMove, 0, 2, 2, 16, 16}, err); }

void ProbeLowerZInputA(int16_t& err) {
  const Gen g = Generation();
  const bool limited = gDigitisingMode == 3 && (g == Gen::kG2 || (g == Gen::kG1 && ZarnHas(kCapLongJog)));
  if (!limited) {
    RunZMove({ZarnCommand::kZMove, 0, 1, 0, 8, 8}, err);
    return;
  }
  // This branch bypasses RunZMove, so it must clear the stop flag itself.
  gZarnAbortRequested = 0;
  // The probe never goes below the work zero or the end of travel.
  const float lowest = static_cast<float>(std::min(gZarnAxisTravel[2], gWorkZeroZ));
  int32_t limit = static_cast<int32_t>(std::floor(lowest / (gAxisTravelPerStep[2] > 0 ? gAxisTravelPerStep[2] : 1.0f) + 0.5f));
  if (g == Gen::kG2) {
    // G2 takes the distance still to go, G1 the limit counted from machine zero. With the limit at
    // 4000 steps and Z at 1500, G2 is sent 2500 and G1 4000.
    limit -= gZarnStepPos[2];
    Exchange(ZarnCommand::kProbeZToLimitTimed, ProbeZSpeed(), 0, 1, 0, &limit, err);
  } else {
    Exchange(ZarnCommand::kProbeZToLimit, ProbeZSpeed(), 0, 1, 0, &limit, err);
  }
}

void ProbeLowerZToToolSensor(int16_t& err) {
  const Gen g = Generation();
  if (g == Gen::kG2) gZarnAbortRequested = 0;
  const int16_t v = ProbeZSpeed();
  Exchange(ZarnCommand::kProbeMove, v, 0, g == Gen::kG0 ? 64 : 4, 0, nullptr, err);
}

bool ProbeMoveXY(int16_t axes, bool relative, int32_t x, int32_t y, int16_t& err) {
  axes = static_cast<int16_t>(axes & 3);
  // Returns without writing err, as does the case below where no distance is left, so the caller
  // must have set it beforehand.
  if (axes == 0 || axes == 3) return true;
  const int16_t s = ProbeXYSpeed();
  const int32_t tx = Steps(x, gAxisTravelPerStep[0]), ty = Steps(y, gAxisTravelPerStep[1]);
  int32_t dx = tx, dy = ty;
  if (!relative) {
    // Work zero and target are rounded to steps separately, then the current position is taken
    // off: zero at 10000 steps, target 200 and position 10150 leave 50.
    dx = Steps(gWorkZeroX, gAxisTravelPerStep[0]) + tx - gZarnStepPos[0];
    dy = Steps(gWorkZeroY, gAxisTravelPerStep[1]) + ty - gZarnStepPos[1];
  }
  if (dx == 0) axes = static_cast<int16_t>(axes & ~1);
  if (dy == 0) axes = static_cast<int16_t>(axes & ~2);
  if (axes == 0) return true;
  const bool isX = (axes & 1) != 0;
  const int axis = isX ? 0 : 1;
  const int32_t d = isX ? dx : dy;
  const int32_t endPos = gZarnStepPos[static_cast<size_t>(axis)] + d;
  const int32_t travel = Steps(gZarnAxisTravel[static_cast<size_t>(axis)], gAxisTravelPerStep[static_cast<size_t>(axis)]);
  err = 0;
  gZarnAbortRequested = 0;
  // Checked before anything is sent, so a target outside the travel causes no motion.
  if (endPos < 0 || endPos > travel) {
    err = static_cast<int16_t>(err | (isX ? 1 : 2));
    return false;
  }
  const uint8_t direction = d < 0 ? 255 : 0;
  int32_t distance = std::abs(d);
  Exchange(isX ? ZarnCommand::kProbeX : ZarnCommand::kProbeY, s, direction, 1, 0, &distance, err);
  if (err) return false;
  // Only a move that ran its full distance ends on endPos. False with err 0 therefore means
  // contact or a stop, and the caller must look at gZarnAbortRequested to tell them apart.
  return gZarnStepPos[static_cast<size_t>(axis)] == endPos;
}

// The move takes its speed from the shared gZarnFeed, which is replaced for this one call and put
// back on the error path too. The target is sent as a distance: from 3200 to 3000 is -200.
void MoveZToMachineZ(int32_t& target, int16_t& err) {
  const float saved = gZarnFeed;
  gZarnFeed = ZarnHas(kCapIntermediate) ? static_cast<float>(gMoveStartFeed) : 125.0f;
  gZarnAbortRequested = 0;
  err = 0;
  if (target < 0 || target > gZarnAxisTravel[2]) err = 4;
  else ZarnMoves().StreamZarnMove(4, -1, 1, 0, 0, target - gZarnMachinePos[2], 0, err);
  gZarnFeed = saved;
}

void ProbeZContactTwoPass(int32_t& outZ, int32_t& outRel, bool& done, int16_t& err) {
  int16_t input = 0, maskA = 0, maskB = 0;
  err = 0;
  gZarnAbortRequested = 0;
  done = false;
  ReadProbeInputs(input, maskA, maskB, err);
  if (err) return;
  // Takes the heights at which two moves end and drives Z to their mean; done is set only when
  // that last move succeeds.
  auto pass = [&](void (*first)(int16_t&), void (*second)(int16_t&), void (*third)(int16_t&)) {
    first(err);
    if (Stopped(err)) return;
    int32_t z1 = gZarnMachinePos[2];
    second(err);
    if (Stopped(err)) return;
    const int32_t z2 = gZarnMachinePos[2];
    // Heights more than 10 mm apart are not averaged; the third move supplies a new first height.
    if (std::abs(z1 - z2) > 1000) {
      third(err);
      if (Stopped(err)) return;
      z1 = gZarnMachinePos[2];
    }
    int32_t m = EvenMean(z1, z2);
    MoveZToMachineZ(m, err);
    if (!Stopped(err)) done = true;
  };
  if (input & maskA) pass(ProbeRaiseZInputA, ProbeRaiseZInputB, ProbeLowerZInputA);
  // A failed first pass ends the probing: its error is not read over.
  if (Stopped(err)) {
    outZ = gZarnMachinePos[2];
    outRel = gWorkZeroZ - gZarnMachinePos[2];
    return;
  }
  // The inputs are read again because the first pass may have moved Z. If this read fails, outZ
  // and outRel keep the caller's values.
  ReadProbeInputs(input, maskA, maskB, err);
  if (err) return;
  if (input & maskB) pass(ProbeLowerZInputB, ProbeLowerZInputA, ProbeRaiseZInputB);
  outZ = gZarnMachinePos[2];
  outRel = gWorkZeroZ - gZarnMachinePos[2];
}

void ProbeZContactPoint(int32_t& outZ, int32_t& outRel, int16_t& err) {
  err = 0;
  gZarnAbortRequested = 0;
  int16_t input = 0;
  int16_t mask = 1;
  switch (Generation()) {
    case Gen::kG1: ReadZarnByte240(input, err); break;
    case Gen::kG2: {
      std::array<int16_t, 7> bytes{};
      ReadZarnInputBytes235(bytes, err);
      // G2 reports this byte inverted: 0xFE becomes 0x01, which matches mask 1.
      input = static_cast<int16_t>(~bytes[6] & 0xFF);
      break;
    }
    case Gen::kG0: QueryZarnInputPort(input, err), mask = 8; break;
  }
  if (err) return;
  const bool tolerant = gDigitisingMode == 3 && ZarnHas(kCapLongJog) && (ZarnHas(kCapSpindleCommand) || ZarnIsNewest());
  int32_t z1 = 0, z2 = 0;
  bool mean = true;
  auto lower = [&] {
    ProbeLowerZInputA(err);
    // Here err 4 from lowering counts as a result: it is cleared, no mean is formed and Z stays
    // where the move ended.
    if (tolerant && err == 4) err = 0, mean = false;
  };
  // With the input already set, Z rises first and then lowers; otherwise it lowers first. Either
  // way z1 and z2 hold the two end heights.
  if (input & mask) {
    ProbeRaiseZInputB(err);
    if (!Stopped(err)) {
      z1 = gZarnMachinePos[2];
      lower();
      z2 = gZarnMachinePos[2];
    }
  } else {
    lower();
    if (!Stopped(err) && mean) {
      z1 = gZarnMachinePos[2];
      ProbeRaiseZInputB(err);
      z2 = gZarnMachinePos[2];
    }
  }
  if (mean && !Stopped(err)) {
    int32_t m = static_cast<int32_t>(std::floor((static_cast<double>(z1) + z2) / 2));
    MoveZToMachineZ(m, err);
  }
  outZ = gZarnMachinePos[2];
  // Machine Z grows downward, so the height is zero minus position: 5000 - 4200 puts the probe 8
  // mm above the work zero.
  outRel = gWorkZeroZ - gZarnMachinePos[2];
}

void LiftProbeClear(int32_t maxLift, int32_t safety, int16_t& err) {
  err = 0;
  const int32_t t = gWorkZeroZ - std::abs(safety);
  ProbeRaiseZInputB(err);
  if (err) return;
  const int32_t z = gZarnMachinePos[2];
  // Below the safety height t the lift goes up to t, otherwise up to machine 0, and in both cases
  // by at most maxLift. With t 4500, z 4800 and maxLift 200, d is 200, sent negative because up is
  // negative.
  const int32_t d = z > t ? std::min(z - t, maxLift) : std::min(z, maxLift);
  ZarnMoves().StreamZarnMove(4, -1, 0, 0, 0, -d, 0, err);
}

namespace {

// Tries the step directly, then lifts and retries until the target is reached, an error occurs or
// a stop comes. The target is absolute, so a retry covers only the remaining way. lift is written
// only when the first try falls short.
bool StepWithLift(int16_t axes, int32_t target, int32_t& lift, int32_t maxLift, int32_t safety, int16_t& err) {
  const int32_t x = axes == 1 ? target : 0, y = axes == 2 ? target : 0;
  bool r = ProbeMoveXY(axes, false, x, y, err);
  if (r) return r;
  lift = maxLift;
  while (err == 0 && gZarnAbortRequested == 0) {
    LiftProbeClear(lift, safety, err);
    if (Stopped(err)) break;
    r = ProbeMoveXY(axes, false, x, y, err);
    if (r) break;
  }
  return r;
}

}  // namespace

bool ProbeStepXWithLift(int32_t target, int32_t& lift, int32_t maxLift, int32_t safety, int16_t& err) {
  return StepWithLift(1, target, lift, maxLift, safety, err);
}

bool ProbeStepYWithLift(int32_t target, int32_t& lift, int32_t maxLift, int32_t safety, int16_t& err) {
  return StepWithLift(2, target, lift, maxLift, safety, err);
}
