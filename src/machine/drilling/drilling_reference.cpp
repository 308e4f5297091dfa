/*
 * Carries out the drilling mode's reference run, planning the moves itself for variants A to C and
 * handing the newest generation to RunZarnReferenceRun. For each axis BohrenReferenceRun first
 * calls BohrenApproachReference, then lets variant B creep to 0 while A and C get the controller's
 * own reference command. Both planned moves fit their speed to half the distance and leave through
 * SendReferenceMove, which waits for the end. The slow move measures from gZarnMachinePos, so it
 * has to follow the approach.
 */
#include "machine/drilling/drilling_reference.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "machine/drilling/drilling_idle.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_moves.h"
#include "machine/drilling/drilling_state.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/reference.h"
#include "machine/link/spindle.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Floors v but never returns less than 1, so a small factor cannot bring a speed to 0: 0.4 gives
// 1, 37.9 gives 37.
int32_t AtLeast1(double v) { return std::max<int32_t>(1, static_cast<int32_t>(std::floor(v))); }

// X wins over Y, and anything without those two bits counts as Z, so U (8) must not come here.
int AxisIndex(int16_t axis) {
  if (axis & 1) return 0;
  if (axis & 2) return 1;
  return 2;
}

// At or below the start feed the move runs flat: start equals speed and flag is 3. Otherwise speed
// is read back from top after the ramp search over half the steps, so the flat case has to be
// tested again.
void RampA(int32_t half, int32_t& speed, int32_t& start, int32_t& flag) {
  if (speed <= gMoveStartFeed) {
    start = speed;
    flag = 3;
    return;
  }
  start = gMoveStartFeed;
  flag = 0;
  int16_t top = static_cast<int16_t>(speed);
  FindZarnRampIndex(static_cast<int16_t>(start), top, half);
  speed = top;
  if (speed <= gMoveStartFeed) {
    start = speed;
    flag = 3;
  }
}

void RampB(int32_t half, int32_t& speed, int32_t& start, int32_t& flag) {
  if (speed <= gMoveStartFeed) {
    start = speed;
    flag = 3;
    return;
  }
  start = gMoveStartFeed;
  flag = 0;
  // The ramp takes one step per unit of speed and must fit into half the move. With start 200,
  // speed 500 and half 100, 301 steps are too many and speed falls to 299. An even result is
  // lowered by one.
  if (speed - start + 1 >= half) {
    speed = half + start - 1;
    if (speed % 2 == 0) --speed;
    if (speed <= gMoveStartFeed) {
      start = speed;
      flag = 3;
    }
  }
}

// The move record of an approach or slow reference move, sent and waited for.
void SendReferenceMove(int a, ZarnCommand command, int32_t flag, int32_t start, int32_t speed, int32_t rampSteps,
                       int32_t direction, int32_t lead, int16_t& err) {
  const BohrVariant v = BohrenVariant();
  speed = BohrenClampSpeed(speed, v);
  start = BohrenClampSpeed(start, v);
  BohrenSendByte(ZarnByte(command), err);
  if (err) return;
  BohrenExpectByte(kZarnSyn, err);
  if (err) return;
  auto byte = [&](int32_t b) {
    if (!err) BohrenSendByte(b, err);
  };
  const int code = command == ZarnCommand::kFastMove ? 3 * a : 9 + 3 * a;
  byte(code);
  byte(a == 2 ? 20 : (1 << a));
  byte(flag);
  // Field order and width are the wire format: variant C takes byte speeds and a ramp length,
  // marks the moving axis with 255 and gets no direction; the others take 16-bit speeds and a
  // direction byte.
  if (v == BohrVariant::kC) {
    byte(start);
    byte(speed);
    byte(std::max<int32_t>(rampSteps, 1));
    for (int i = 0; i < 3; ++i) byte(i == a ? 255 : 0);
    if (!err) SendZarnInt24(lead, err);
    if (!err) SendZarnInt24(lead / 2, err);
  } else {
    if (!err) SendZarnInt16(static_cast<int16_t>(start), err);
    if (!err) SendZarnInt16(static_cast<int16_t>(speed), err);
    if (v == BohrVariant::kA && (gZarnFeatureFlags & 0x40)) byte(0);
    byte(direction);
    if (!err) SendZarnInt24(lead, err);
  }
  if (!err) SendZarnInt24(0, err);
  if (!err) SendZarnInt24(0, err);
  if (err) return;
  BohrenExpectByte(kZarnAck, err);
  if (!err) BohrenWaitMoveDone(err);
}

}  // namespace

void BohrenReferenceSpeeds(int32_t& xy, int32_t& z, int32_t& u) {
  // Z and U are scaled from the already scaled xy, so the overall factor acts on them too: at 50
  // percent overall and 50 for Z, variant C gets 75 and 37.
  if (BohrenVariant() == BohrVariant::kC) {
    xy = AtLeast1(static_cast<int16_t>(150 * gSpeedFactorAll) / 100);
    z = AtLeast1(static_cast<int16_t>(xy * gSpeedFactorZ) / 100);
    u = AtLeast1(static_cast<int16_t>(xy * gSpeedFactorU) / 100);
  } else {
    xy = AtLeast1(static_cast<float>(gMoveStartFeed) * gSpeedFactorAll / 100.0f);
    z = AtLeast1(static_cast<float>(xy) * gSpeedFactorZ / 100.0f);
    u = AtLeast1(static_cast<float>(xy) * gSpeedFactorU / 100.0f);
  }
}

void BohrenApproachReference(int16_t axis, int16_t& err) {
  err = 0;
  if (gZarnAbortRequested != 0) return;
  const int a = AxisIndex(axis);
  const int32_t p = gZarnMachinePos[static_cast<size_t>(a)];
  const int32_t t = gZarnAxisTravel[static_cast<size_t>(a)];
  const BohrVariant v = BohrenVariant();
  int32_t direction = 7;
  int32_t distance = 0;
  // Only in this case is the far end of travel approached. With travel 30000 and position 5000 the
  // distance is 24000 and X clears its bit, making direction 6; toward 0 it would be 4000 with
  // direction 7.
  const bool atMax = v == BohrVariant::kA && (gZarnFeatureFlags & kBohrCapEndSwitch) &&
                     (gReferenceDirections & (1 << a));
  if (atMax) {
    if (!(p <= t - 1000)) return;
    distance = t - p - 1000;
    direction &= ~(1 << a);
  } else {
    // At 1000 or less, or beyond the travel, no approach is sent and err stays 0.
    if (!(p > 1000 && p <= t)) return;
    distance = p - 1000;
  }
  int32_t lead = v == BohrVariant::kC ? distance : BohrenToSteps(distance, a);
  if (lead == 0) return;
  const int32_t half = lead / 2;
  int32_t speed = 0, start = 0, flag = 0, rampSteps = 0;
  ZarnCommand command = ZarnCommand::kMove;
  if (v != BohrVariant::kC) {
    speed = AtLeast1(static_cast<double>(gRapidMaxFeed[0]) * gSpeedFactorAll / 100);
    if (a == 2) speed = AtLeast1(static_cast<double>(speed) * gSpeedFactorZ / 100);
    speed = std::min<int32_t>(
        static_cast<int32_t>(std::floor(speed / gAxisTravelPerStep[static_cast<size_t>(a)])), 1000);
    if (v == BohrVariant::kA)
      RampA(half, speed, start, flag);
    else
      RampB(half, speed, start, flag);
  } else {
    // At 100 percent rate is 4500, a fast move at 3500 / 14 = 250. At 50 percent it is 2250, a
    // normal move at 225 from start 100 with 126 ramp steps; if the distance is only 120, speed
    // drops to 159 with 60 ramp steps.
    int32_t rate = static_cast<int32_t>(std::floor(4500.0f * gSpeedFactorAll / 100.0f));
    if (a == 2) rate = static_cast<int32_t>(std::floor(static_cast<float>(rate) * gSpeedFactorZ / 100.0f));
    if (rate > 2500) {
      command = ZarnCommand::kFastMove;
      speed = AtLeast1((rate - 1000) / 14.0);
      if (speed >= half) {
        speed = half;
        if (speed % 2 == 0) --speed;
      }
      start = 1;
      rampSteps = speed;
      flag = 0;
    } else {
      speed = AtLeast1(rate / 10.0);
      if (speed <= 100) {
        start = rampSteps = speed;
        flag = 3;
      } else {
        start = 100;
        rampSteps = speed - 99;
        flag = 0;
        if (rampSteps >= half) {
          speed = half + 99;
          if (speed % 2 == 0) --speed;
          if (speed <= 100) {
            start = rampSteps = speed;
            flag = 3;
          } else {
            rampSteps = speed - 99;
          }
        }
      }
    }
  }
  SendReferenceMove(a, command, flag, start, speed, rampSteps, direction, lead, err);
}

void BohrenSlowReferenceMove(int16_t axis, int16_t& err) {
  err = 0;
  if (!(gZarnFeatureFlags & kBohrCapLinear) || gZarnAbortRequested != 0) return;
  const int a = AxisIndex(axis);
  int32_t speed = AtLeast1(static_cast<double>(gMoveStartFeed) * gSpeedFactorAll / 100);
  // The whole position is the distance, so the move ends at 0, and an axis already there sends
  // nothing.
  const int32_t lead = BohrenToSteps(gZarnMachinePos[static_cast<size_t>(a)], a);
  if (lead == 0) return;
  if (a == 2) speed = AtLeast1(static_cast<double>(speed) * gSpeedFactorZ / 100);
  speed = std::min<int32_t>(
      static_cast<int32_t>(std::floor(speed / gAxisTravelPerStep[static_cast<size_t>(a)])), 1000);
  int32_t start = 0, flag = 0;
  RampB(lead / 2, speed, start, flag);
  SendReferenceMove(a, ZarnCommand::kMove, flag, start, speed, 0, 7, lead, err);
}

void BohrenReferenceRun(int16_t mask, int16_t& err) {
  // A stop left over from earlier has to be cleared, or the loop below would pass over every axis.
  gZarnAbortRequested = 0;
  mask &= 15;
  if (mask == 0) mask = 15;
  // The mode's own approach records and reference speeds are the older
  // generations'. The newest generation runs manual control's reference
  // run: its order, its approaches with their backlash moves, each
  // reference command with its timer value; the mode's own stop holds.
  if (BohrenVariant() == BohrVariant::kNewest) {
    BohrenRunLinkRoutine([&](int16_t& e) { RunZarnReferenceRun(mask, e); }, err);
    return;
  }
  int32_t xy = 0, zs = 0, us = 0;
  BohrenReferenceSpeeds(xy, zs, us);
  err = 0;
  const BohrVariant v = BohrenVariant();
  const bool withU = (v == BohrVariant::kA && gUAxisInstalled != 0) ||
                     (v == BohrVariant::kC && (gZarnFeatureFlags & kBohrCapFourAxes) && gUAxisInstalled != 0);
  const std::vector<int> order = withU ? std::vector<int>{4, 2, 1, 8} : std::vector<int>{4, 1, 2};
  for (int axis : order) {
    if (!(mask & axis) || err != 0 || gZarnAbortRequested != 0) continue;
    if (axis == 8) {
      int16_t flagErr = 0;
      const int16_t flag = ReadZarnFlag246(flagErr);
      // A failed read stays in flagErr: U is passed over and the run's err is untouched.
      if (flagErr || !flag) continue;
      if (v == BohrVariant::kA && gUAxisUse == 0 && gUAxisEndSwitch == -1) {
        ResetZarnUAxis(err);
        continue;
      }
      BohrenSendCommand(ZarnCommand::kReferenceU, err);
      if (!err) BohrenSendByte(us, err);
      if (!err) BohrenExpectByte(kZarnAck, err);
      if (!err) BohrenWaitMoveDone(err);
      continue;
    }
    BohrenApproachReference(static_cast<int16_t>(axis), err);
    // After a stop during the approach no further move may be sent for this axis.
    if (gZarnAbortRequested == -1) continue;
    if (v == BohrVariant::kB) {
      BohrenSlowReferenceMove(static_cast<int16_t>(axis), err);
      continue;
    }
    const ZarnCommand command = axis == 1   ? ZarnCommand::kReferenceX
                                : axis == 2 ? ZarnCommand::kReferenceY
                                            : ZarnCommand::kReferenceZ;
    BohrenSendCommand(command, err);
    if (!err) BohrenSendByte(axis == 4 ? zs : xy, err);
    if (!err) BohrenExpectByte(kZarnAck, err);
    if (!err) BohrenWaitMoveDone(err);
  }
}
