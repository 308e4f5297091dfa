// The direct move output of every controller generation, its five-axis form
// and the newest generation's backlash move.
#include "machine/cycles/move_output.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry/vector_angle.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/move_speed.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/spindle.h"
#include "machine/link/waits.h"
#include "machine/settings_names.h"
#include "machine/spool/spool_state.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// The lowest C machine position the travel check lets pass (C steps).
constexpr int32_t kLowestC = -1048575;
// Milliseconds of the pause after the spindle output went off for a U move.
constexpr int32_t kSpindleOffPauseMs = 495;

int32_t IntOf(double v) { return static_cast<int32_t>(std::floor(v)); }

// The values of one move command in wire order: width 1, 2 or 3 bytes.
struct WireValue {
  int width;
  int32_t value;
};

// Sends the command byte, awaits its echo, sends the payload and awaits the
// acknowledge; err keeps the first failure.
void SendMotionCommand(uint8_t command, const std::vector<WireValue>& payload, int16_t& err) {
  SendZarnByte(command, err);
  if (err == 0) ExpectZarnByte(kZarnSyn, err);
  for (const WireValue& w : payload) {
    if (err) return;
    if (w.width == 1)
      SendZarnByte(w.value & 0xFF, err);
    else if (w.width == 2)
      SendZarnInt16(static_cast<int16_t>(w.value), err);
    else
      SendZarnInt24(w.value, err);
  }
  if (err == 0) ExpectZarnByte(kZarnAck, err);
}

// The completion wait with the move's deadline. A controller still busy at
// the deadline (keep-alives only) is stopped with ESC.
void AwaitMove(int64_t deadlineMs, bool enqEnds, int16_t& err) {
  if (enqEnds)
    WaitZarnCommandDoneOrEnq(err, deadlineMs);
  else
    WaitZarnCommandDone(err, deadlineMs);
  if (err == kZarnTimeout && gZarnConnected != 0) ResetZarnLinkAfterError();
}

struct MoveCall {
  int16_t mask;
  int16_t relative;
  int16_t useFeed;
  int32_t v[kZarnMoveAxes];
  bool multi;
};

// What the travel check leaves: distances as magnitudes and directions.
struct MoveAxes {
  int16_t mask = 0;
  int32_t distance[kZarnMoveAxes] = {};
  bool negative[kZarnMoveAxes] = {};
};

void RunMove(const MoveCall& call, int16_t& err) {
  ManualControlView& view = ZarnManualView();
  view.ShowFeedRate();
  err = 0;
  int16_t mask = static_cast<int16_t>(call.mask & (call.multi ? 0x2F : 0x0F));
  if ((mask & 8) && !ZarnHas(kCapFourthAxis)) {
    err = kZarnMissingFunction;
    return;
  }
  const ZarnGeneration gen = ZarnMoveGeneration();
  bool feed = call.useFeed != 0;
  if ((gen == ZarnGeneration::kLinear || gen == ZarnGeneration::kOldest) && feed && gZarnFeed == 1000.0f) feed = false;
  for (size_t i = 0; i < (call.multi ? 5u : 4u); ++i) gZarnLastTarget[i] = call.v[i];
  if (gZarnWithZAxis != -1) mask &= ~4;

  MoveAxes axes;
  for (int i = 0; i < kZarnMoveAxes; ++i) {
    if (!(mask & kZarnAxisBit[i])) continue;
    const int64_t d = call.relative ? call.v[i]
                                    : static_cast<int64_t>(WorkZeroOfAxis(i)) + call.v[i] - gZarnMachinePos[static_cast<size_t>(i)];
    axes.distance[i] = static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN + 1, INT32_MAX));
    if (d == 0) mask &= static_cast<int16_t>(~kZarnAxisBit[i]);
  }
  if (mask == 0) return;

  // Travel limits; the spindle output goes off for any U move and stays off
  // when the move fails.
  bool spindleWasOn = false;
  int16_t spindleErr = 0;
  for (int i = 0; i < kZarnMoveAxes; ++i) {
    if (!(mask & kZarnAxisBit[i])) continue;
    const int64_t end = static_cast<int64_t>(gZarnMachinePos[static_cast<size_t>(i)]) + axes.distance[i];
    const int64_t low = i == 4 ? kLowestC : 0;
    if (end < low || end > gZarnAxisTravel[static_cast<size_t>(i)]) {
      err = static_cast<int16_t>(err | kZarnAxisBit[i]);
    } else {
      axes.negative[i] = axes.distance[i] < 0;
      axes.distance[i] = std::abs(axes.distance[i]);
    }
    if (i == 3 && gZarnSpindleOn) {
      spindleWasOn = true;
      SwitchZarnSpindleRelay(0, spindleErr);
      if (spindleErr == 0) WaitTicksOrStop(kSpindleOffPauseMs);
    }
  }
  if (err) {
    if (err >= 32)
      err = static_cast<int16_t>(err + 171);
    else if (err >= 8)
      err = static_cast<int16_t>(err + 124);
    return;
  }
  // The U move's spindle comes back on only after a move that went well.
  struct SpindleBack {
    bool wanted;
    int16_t& spindleErr;
    int16_t& err;
    ~SpindleBack() {
      if (wanted && err == 0 && spindleErr == 0 && !gZarnAbortRequested) SwitchZarnSpindleRelay(-1, spindleErr);
    }
  } spindleBack{spindleWasOn, spindleErr, err};

  // The high-power C servo an abort switched off comes back before the move.
  if ((mask & 0x20) && gZarnCAxisType == 0 && gHighPowerCAxis.activated == -1 && gZarnCServoPending) {
    SwitchZarnCAxisServo(1, err);
    if (err) return;
    gZarnCServoPending = 0;
    Wait600Ms();
  }

  // Step counts and lengths.
  const bool newest = gen == ZarnGeneration::kNewest;
  if (gen == ZarnGeneration::kLinear) mask &= ~8;
  float length[kZarnMoveAxes] = {};
  int32_t count[kZarnMoveAxes] = {};
  for (int i = 0; i < kZarnMoveAxes; ++i) {
    if (!(mask & kZarnAxisBit[i])) continue;
    if (i == 4 && !newest) continue;  // C rides along in the mask byte only
    if (gen == ZarnGeneration::kOldest) {
      count[i] = axes.distance[i];
      length[i] = static_cast<float>(count[i]);
    } else if (i < 3) {
      length[i] = static_cast<float>(axes.distance[i]);
      count[i] = IntOf(length[i] / gAxisTravelPerStep[static_cast<size_t>(i)] + 0.5f);
    } else if (i == 3) {
      count[i] = axes.distance[i];
      length[i] = gAxisTravelPerStep[3] * static_cast<float>(count[i]);
    } else {
      count[i] = axes.distance[i];
      length[i] = gZarnCAxisAnglePerStep * static_cast<float>(count[i]);
    }
    if (count[i] == 0) mask &= static_cast<int16_t>(~kZarnAxisBit[i]);
  }
  if (mask == 0) return;
  if (!newest && (mask & 0x0F) == 0) {
    // Only C left: the older generations have no command for it.
    err = kZarnMissingFunction;
    return;
  }

  if (newest && !call.multi) {
    StreamZarnBufferFill(mask, axes.negative[0] ? -1 : 0, axes.negative[1] ? -1 : 0, axes.negative[2] ? -1 : 0, err);
    if (err || gZarnAbortRequested) return;
  }

  // Kind, lead and the other counts.
  const bool withC = newest && (mask & 0x20);
  const bool withU = (mask & 8) != 0;
  const int pool = withC ? 5 : withU ? 4 : 3;
  int lead = 0;
  for (int i = 1; i < pool; ++i)
    if (count[i] > count[lead]) lead = i;
  int others[4] = {};
  int otherCount = 0;
  for (int i = 0; i < pool; ++i)
    if (i != lead) others[otherCount++] = i;
  int16_t directionBits = 0;
  for (int i = 0; i < pool; ++i)
    if ((mask & kZarnAxisBit[i]) && axes.negative[i]) directionBits = static_cast<int16_t>(directionBits | (1 << i));

  ZarnSpeedInput in;
  in.generation = gen;
  in.feedMove = feed;
  in.mask = static_cast<int16_t>(mask & (newest ? 0x2F : 0x0F));
  in.lead = lead;
  in.leadCount = count[lead];
  in.halfCount = count[lead] / 2;
  double squares = 0, countSquares = 0;
  for (int i = 0; i < kZarnMoveAxes; ++i) {
    in.length[i] = length[i];
    squares += static_cast<double>(length[i] * length[i]);
    countSquares += static_cast<double>(count[i]) * count[i];
  }
  in.leadLength = length[lead];
  in.pathLength = std::sqrt(static_cast<float>(squares));
  in.pathLengthOldest = std::sqrt(countSquares);
  for (int k = 0; k < 3 && k < otherCount; ++k)
    in.angle[k] = count[others[k]] ? GetVectorAngle36000(count[lead], count[others[k]]) : 0;
  ZarnSpeedPlan plan;
  PlanZarnMoveSpeed(in, plan);

  // Probe-monitored cutting moves of kind 0.
  int codeOffset = 3;
  int16_t maskByte = static_cast<int16_t>(mask & 0x2F);
  if (feed && pool == 3 && gen != ZarnGeneration::kLinear && gZarnM71Active && gZarnWithZAxis) {
    if (!(call.mask & 4)) {
      codeOffset = 42;
      maskByte = static_cast<int16_t>(maskByte | 4);
    } else if ((call.mask & 7) == 4 && (mask & 4) && !axes.negative[2] &&
               static_cast<int64_t>(gZarnMachinePos[2]) + axes.distance[2] > gWorkZeroZ) {
      // Down into the work: a probing move that stops at the contact.
      int32_t speed = plan.speed;
      if (gen == ZarnGeneration::kNewest) speed = std::min<int32_t>(speed, 8 * gMoveStartFeed);
      else if (gen == ZarnGeneration::kTable) speed = std::min<int32_t>(speed, gMoveStartFeed);
      else if (gen == ZarnGeneration::kDecimal)
        speed = std::max<int32_t>(1, std::min<int32_t>(IntOf(static_cast<double>(plan.speed) / plan.divisor + 0.5),
                                                       gMoveStartFeed));
      else speed = std::min<int32_t>(speed, 125);
      ZarnCommand command = ZarnCommand::kZMove;
      std::vector<WireValue> bytes{{1, speed}, {1, 0}, {1, 2}, {1, 2}};
      if (gen == ZarnGeneration::kOldest) {
        view.ShowRealFeed(static_cast<int16_t>(speed));
        command = ZarnCommand::kProbeMove;
        bytes = {{1, speed}, {1, 0}, {1, 16}, {1, 0}};
      }
      SendZarnCommand(command, kZarnSyn, err, 1);
      for (const WireValue& w : bytes)
        if (err == 0) SendZarnByte(w.value, err);
      if (err == 0) ExpectZarnByte(kZarnAck, err);
      if (err == 0) AwaitMove(ZarnMoveDeadlineMs(count[2], speed), false, err);
      return;
    }
  }

  // Command and code bytes.
  uint8_t command = ZarnByte(ZarnCommand::kMove);
  if (withC) {
    command = ZarnByte(ZarnCommand::kMoveWithC);
    codeOffset = 33;
  } else if (withU) {
    command = ZarnByte(ZarnCommand::kMoveWithU);
    codeOffset = 32;
  }
  if (plan.fastRapid) {
    // The fast block of the older generations; its form with U is byte 64,
    // which the newest generation reads as the reference run of X and Y.
    command = withU ? 64 : ZarnByte(ZarnCommand::kFastMove);
    codeOffset = withU ? 28 : 0;
  }
  if (gZarnWithZAxis) maskByte = static_cast<int16_t>(maskByte | 0x10);
  if (plan.realFeedThreeDecimals)
    view.ShowRealFeedThreeDecimals(plan.realFeed);
  else
    view.ShowRealFeed(static_cast<int16_t>(std::clamp<float>(plan.realFeed, -32768, 32767)));

  std::vector<WireValue> payload{{1, 3 * (lead + codeOffset)}, {1, maskByte}};
  switch (gen) {
    case ZarnGeneration::kNewest:
      payload.insert(payload.end(), {{3, plan.constantSteps}, {2, plan.startLevel}, {2, plan.topLevel},
                                     {2, plan.endLevel}, {1, directionBits}});
      break;
    case ZarnGeneration::kDecimal:
      payload.insert(payload.end(), {{1, plan.rampMode}, {2, plan.startRate}, {2, plan.topRate},
                                     {1, std::max(0, plan.divisor - 1)}, {1, directionBits}});
      break;
    case ZarnGeneration::kTable:
    case ZarnGeneration::kLinear:
      payload.insert(payload.end(),
                     {{1, plan.rampMode}, {2, plan.startRate}, {2, plan.topRate}, {1, directionBits}});
      break;
    case ZarnGeneration::kOldest:
      payload.insert(payload.end(), {{1, plan.rampMode}, {1, plan.startRate}, {1, plan.topRate}, {1, plan.rampSteps}});
      for (int i = 0; i < pool; ++i) payload.push_back({1, axes.negative[i] && (mask & kZarnAxisBit[i]) ? 255 : 0});
      break;
  }
  payload.push_back({3, count[lead]});
  if (gen == ZarnGeneration::kOldest) payload.push_back({3, count[lead] / 2});
  for (int k = 0; k < otherCount; ++k) payload.push_back({3, count[others[k]]});

  SendMotionCommand(command, payload, err);
  if (err) return;
  const int32_t slowest = newest ? std::max<int32_t>(1, plan.startRate / 10) : std::max<int32_t>(1, plan.startRate);
  AwaitMove(ZarnMoveDeadlineMs(count[lead], slowest), false, err);
}

}  // namespace

int64_t ZarnMoveDeadlineMs(int32_t leadCount, int32_t rate) {
  // The rates count steps per tenth of a second or faster; taking them as
  // steps per second doubles as the margin, plus two seconds for the
  // ramps and the report.
  const int64_t ms = static_cast<int64_t>(std::abs(leadCount)) * 1000 / std::max<int32_t>(1, rate);
  return std::min<int64_t>(2 * ms + 2000, kZarnLongestMoveMs);
}

void StreamZarnMove(int16_t mask, int16_t relative, int16_t useFeed, int32_t x, int32_t y, int32_t z, int32_t u,
                    int16_t& err) {
  RunMove({mask, relative, useFeed, {x, y, z, u, 0}, false}, err);
}

void StreamZarnMoveMulti(int16_t mask, int16_t relative, int16_t useFeed, int32_t x, int32_t y, int32_t z,
                         int32_t u, int32_t c, int16_t& err) {
  RunMove({mask, relative, useFeed, {x, y, z, u, c}, true}, err);
}

void MoveZarnAbsoluteMulti(int16_t mask, int16_t moveMode, int32_t x, int32_t y, int32_t z, int32_t u, int32_t c,
                           int16_t& err) {
  const int32_t given[kZarnMoveAxes] = {x, y, z, u, c};
  int32_t v[kZarnMoveAxes] = {};
  for (int i = 0; i < kZarnMoveAxes; ++i) {
    if (!(mask & kZarnAxisBit[i])) continue;
    v[i] = gToolProgramRelative ? given[i] : given[i] - WorkZeroOfAxis(i);
  }
  StreamZarnMoveMulti(mask, gToolProgramRelative, moveMode, v[0], v[1], v[2], v[3], v[4], err);
}

void StreamZarnBufferFill(int16_t mask, int16_t xDirection, int16_t yDirection, int16_t zDirection, int16_t& err) {
  err = 0;
  if (!ZarnIsNewest()) return;
  const int16_t given[3] = {xDirection, yDirection, zDirection};
  bool use[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    if (!(mask & kZarnAxisBit[i])) continue;
    if (gZarnLastAxisDirection[i] == given[i]) continue;
    gZarnLastAxisDirection[i] = given[i];
    use[i] = true;
  }
  if (gZarnWithZAxis != -1) use[2] = false;
  int32_t count[3] = {};
  int16_t left = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (!use[i]) continue;
    count[i] = IntOf(static_cast<float>(gAxisBacklash[i]) / gAxisTravelPerStep[i] + 0.5f);
    if (count[i] > 0) left = static_cast<int16_t>(left | kZarnAxisBit[i]);
  }
  if (left == 0) return;
  int lead = 0;
  for (int i = 1; i < 3; ++i)
    if (count[i] > count[lead]) lead = i;
  int others[2] = {};
  for (int i = 0, k = 0; i < 3; ++i)
    if (i != lead) others[k++] = i;
  int16_t directionBits = 0;
  for (int i = 0; i < 3; ++i)
    if ((left & kZarnAxisBit[i]) && given[i]) directionBits = static_cast<int16_t>(directionBits | (1 << i));

  // Rapid speed of the class, without the lead's share of the path.
  const int cls = ZarnAxisCountClass(left);
  int32_t v = std::max<int32_t>(1, gRapidMaxFeed[static_cast<size_t>(cls - 1)]);
  if (v > gAngleWindowStartFeed) {
    for (int k = 0; k < cls - 1; ++k) {
      const int32_t a = count[others[k]] ? GetVectorAngle36000(count[lead], count[others[k]]) : 0;
      if (a >= gAngleWindowFrom && a <= gAngleWindowTo) {
        v = std::max<int32_t>(1, v * gAngleWindowPercent / 100);
        break;
      }
    }
  }
  v = v * gSpeedFactorAll / 100;
  if (left & 4) {
    const int32_t leadDistance = std::max<int32_t>(1, gAxisBacklash[static_cast<size_t>(lead)]);
    const int32_t r = std::max<int32_t>(1, gAxisBacklash[2] * 100 / leadDistance);
    if (r > gSpeedFactorZ) v = v * gSpeedFactorZ / r;
  }
  v = std::max<int32_t>(1, IntOf(static_cast<float>(v) / gAxisTravelPerStep[static_cast<size_t>(lead)]));
  v = std::min<int32_t>(v, 8000);
  const int32_t rampStart = 8 * gMoveStartFeed;
  gZarnRampStartSpeed = v > rampStart ? rampStart * 10 : v * 10;
  int32_t top = v * 10, constant = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0;
  PlanZarnRampSegment(gZarnRampStartSpeed, top, count[lead], constant, startLevel, topLevel, endLevel);

  int16_t maskByte = left;
  if (gZarnWithZAxis) maskByte = static_cast<int16_t>(maskByte | 0x10);
  const std::vector<WireValue> payload{{1, 3 * (lead + 3)}, {1, maskByte},        {3, constant},
                                       {2, startLevel},     {2, topLevel},        {2, endLevel},
                                       {1, directionBits},  {3, count[lead]},     {3, count[others[0]]},
                                       {3, count[others[1]]}};
  SendMotionCommand(ZarnByte(ZarnCommand::kBacklashMove), payload, err);
  if (err) return;
  AwaitMove(ZarnMoveDeadlineMs(count[lead], std::max<int32_t>(1, gZarnRampStartSpeed / 10)), true, err);
}

void CycleMoveOutput::StreamZarnMove(int16_t axisMask, int16_t relative, int16_t atFeed, int32_t x, int32_t y,
                                     int32_t z, int32_t u, int16_t& status) {
  ::StreamZarnMove(axisMask, relative, atFeed, x, y, z, u, status);
}

void CycleMoveOutput::SendZarnBacklashMove(int16_t axisMask, int16_t xNegative, int16_t yNegative, int16_t zNegative,
                                           int16_t& err) {
  StreamZarnBufferFill(axisMask, xNegative, yNegative, zNegative, err);
}
