#include "machine/drilling/drilling_moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/geometry/vector_angle.h"
#include "machine/drilling/drilling_idle.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_state.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/transport.h"
#include "machine/manual/manual_state.h"
#include "machine/state.h"

namespace {

int32_t AtLeast1(double v) { return std::max<int32_t>(1, static_cast<int32_t>(std::floor(v))); }
int32_t Floor(double v) { return static_cast<int32_t>(std::floor(v)); }

int AxisCount(int mask) { return __builtin_popcount(static_cast<unsigned>(mask & 15)); }

int GroupOf(int mask) {
  mask &= 15;
  if (mask <= 7) return 0;
  if (mask <= 11) return 1;
  if (mask <= 13) return 2;
  if (mask == 14) return 3;
  return 4;
}

struct Plan {
  int mask = 0;
  std::array<int32_t, 4> count{};
  std::array<float, 4> len{};
  std::array<bool, 4> negative{};
  int group = 0;
  int lead = 0;
  int32_t half = 0;
  std::vector<int32_t> others;
  float leadLen = 0;
  float pathLen = 0;
  std::array<int32_t, 3> ang{};
};

bool InAngleWindow(int32_t a) { return a >= gAngleWindowFrom && a <= gAngleWindowTo; }

bool AngleReduces(const Plan& p) {
  const int n = AxisCount(p.mask);
  if (n <= 1) return false;
  for (int i = 0; i < n - 1 && i < 3; ++i)
    if (InAngleWindow(p.ang[static_cast<size_t>(i)])) return true;
  return false;
}

int32_t ReduceWithThreshold(const Plan& p, int32_t speed) {
  if (!AngleReduces(p) || speed <= gAngleWindowStartFeed) return speed;
  return AtLeast1(static_cast<double>(speed) * gAngleWindowPercent / 100);
}

// The Z and U shares of the lead distance: a steep move is slowed down.
int32_t ApplyShares(const Plan& p, int32_t speed, bool withU, bool lowerBound) {
  auto cut = [&](int axis, int16_t limit) {
    if (!(p.mask & (1 << axis)) || p.leadLen <= 0) return;
    const int32_t share = AtLeast1(static_cast<double>(p.len[static_cast<size_t>(axis)]) * 100 / p.leadLen);
    if (share <= limit) return;
    const double v = static_cast<double>(speed) * limit / share;
    speed = lowerBound ? AtLeast1(v) : Floor(v);
  };
  cut(2, gSpeedFactorZ);
  if (withU) cut(3, gSpeedFactorU);
  return speed;
}

// Variant A/B speed before the ramp.
int32_t StepSpeed(const Plan& p, bool rapid, bool withU) {
  const size_t n = static_cast<size_t>(std::clamp(AxisCount(p.mask), 1, 4) - 1);
  int32_t speed = 0;
  if (!rapid) {
    speed = AtLeast1(gZarnFeed / 2.0);
    speed = std::min<int32_t>(speed, gCutMaxFeed[n]);
    speed = ReduceWithThreshold(p, speed);
    speed = AtLeast1(static_cast<double>(speed) * gSpeedFactorAll / 100);
    if (p.pathLen > 0) speed = AtLeast1(static_cast<double>(p.leadLen) * speed / p.pathLen);
    speed = ApplyShares(p, speed, withU, true);
  } else {
    speed = std::max<int32_t>(1, gRapidMaxFeed[n]);
    speed = ReduceWithThreshold(p, speed);
    speed = Floor(static_cast<double>(speed) * gSpeedFactorAll / 100);
    speed = ApplyShares(p, speed, withU, false);
  }
  if (p.lead < 3) speed = AtLeast1(speed / gAxisTravelPerStep[static_cast<size_t>(p.lead)]);
  return std::min<int32_t>(speed, 1000);
}

// The linear ramp from start over ramp steps; both B and C cut it to half
// the lead when it does not fit.
void LinearRamp(int32_t rampStart, int32_t half, int32_t& speed, int32_t& start, int32_t& rampSteps,
                int32_t& flag) {
  if (speed <= rampStart) {
    start = speed;
    rampSteps = speed;
    flag = 3;
    return;
  }
  start = rampStart;
  flag = 0;
  rampSteps = speed - rampStart + 1;
  if (rampSteps >= half) {
    speed = half + rampStart - 1;
    if (speed % 2 == 0) --speed;
    if (speed <= rampStart) {
      start = speed;
      rampSteps = speed;
      flag = 3;
      return;
    }
    rampSteps = speed - rampStart + 1;
  }
}

}  // namespace

BohrVariant BohrenVariant() {
  if (gZarnFeatureFlags & kBohrCapSteps) return BohrVariant::kA;
  if (gZarnFeatureFlags & kBohrCapLinear) return BohrVariant::kB;
  return BohrVariant::kC;
}

int32_t BohrenClampSpeed(int32_t speed, BohrVariant v) {
  return std::clamp<int32_t>(speed, 1, v == BohrVariant::kC ? 250 : 1000);
}

void BohrenMoveAxes(int16_t axisMask, int16_t relative, int16_t feedMove, int32_t x, int32_t y,
                    int32_t z, int32_t u, int16_t& err) {
  err = 0;
  gZarnAbortRequested = 0;
  if ((axisMask & 8) && !(gZarnFeatureFlags & kBohrCapFourAxes)) {
    err = kZarnMissingFunction;
    return;
  }
  const bool rapid = !feedMove || gZarnFeed == 1000.0f;
  Plan p;
  p.mask = axisMask & 15;
  if (gZarnWithZAxis != -1) p.mask &= ~4;
  const std::array<int32_t, 4> arg{x, y, z, u};
  const std::array<int32_t, 4> zero{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU};
  std::array<int32_t, 4> dist{};
  for (size_t a = 0; a < 4; ++a) {
    if (!(p.mask & (1 << a))) continue;
    dist[a] = relative ? arg[a] : zero[a] + arg[a] - gZarnMachinePos[a];
    if (dist[a] == 0) p.mask &= ~(1 << a);
  }
  if (p.mask == 0) return;
  int travelErr = 0;
  for (size_t a = 0; a < 4; ++a) {
    if (!(p.mask & (1 << a))) continue;
    const int64_t target = static_cast<int64_t>(gZarnMachinePos[a]) + dist[a];
    if (target < 0 || target > gZarnAxisTravel[a]) travelErr |= 1 << a;
  }
  if (travelErr) {
    err = static_cast<int16_t>(travelErr >= 8 ? travelErr + 124 : travelErr);
    return;
  }
  for (size_t a = 0; a < 4; ++a) {
    p.negative[a] = dist[a] < 0;
    dist[a] = std::abs(dist[a]);
  }
  const BohrVariant v = BohrenVariant();
  if (v == BohrVariant::kB) p.mask &= 7;
  for (size_t a = 0; a < 4; ++a) {
    if (!(p.mask & (1 << a))) continue;
    if (v == BohrVariant::kC) {
      p.count[a] = dist[a];
      p.len[a] = static_cast<float>(dist[a]);
    } else if (a < 3) {
      p.len[a] = static_cast<float>(dist[a]);
      p.count[a] = BohrenToSteps(dist[a], static_cast<int>(a));
    } else {
      p.len[a] = gAxisTravelPerStep[3] * static_cast<float>(dist[a]);
      p.count[a] = dist[a];
    }
    if (p.count[a] == 0) p.mask &= ~(1 << a);
  }
  if (p.mask == 0) return;
  p.group = v == BohrVariant::kB ? 0 : GroupOf(p.mask);
  for (int a = 1; a < 4; ++a)
    if (p.count[static_cast<size_t>(a)] > p.count[static_cast<size_t>(p.lead)]) p.lead = a;
  const int32_t leadCount = p.count[static_cast<size_t>(p.lead)];
  p.half = leadCount / 2;
  const int axesOnWire = p.group == 0 ? 3 : 4;
  for (int a = 0; a < axesOnWire; ++a)
    if (a != p.lead) p.others.push_back(p.count[static_cast<size_t>(a)]);
  p.leadLen = v == BohrVariant::kC ? static_cast<float>(leadCount) : p.len[static_cast<size_t>(p.lead)];
  double sum = 0;
  for (size_t a = 0; a < 4; ++a)
    if (p.mask & (1 << a)) sum += static_cast<double>(p.len[a]) * p.len[a];
  p.pathLen = static_cast<float>(std::sqrt(sum));
  for (size_t i = 0; i < p.others.size() && i < 3; ++i)
    p.ang[i] = GetVectorAngle36000(leadCount, p.others[i]);

  int32_t speed = 0, start = 0, rampSteps = 0, flag = 0;
  bool fast = false;
  if (v != BohrVariant::kC) {
    speed = StepSpeed(p, rapid, v == BohrVariant::kA);
    if (v == BohrVariant::kA) {
      if (speed <= gMoveStartFeed) {
        start = speed;
        flag = 3;
      } else {
        start = gMoveStartFeed;
        int16_t top = static_cast<int16_t>(speed);
        FindZarnRampIndex(static_cast<int16_t>(start), top, p.half);
        speed = top;
        if (speed <= gMoveStartFeed) {
          start = speed;
          flag = 3;
        }
      }
    } else {
      LinearRamp(gMoveStartFeed, p.half, speed, start, rampSteps, flag);
    }
  } else if (!rapid) {
    speed = std::min<int32_t>(250, AtLeast1(gZarnFeed / 2.0));
    speed = ReduceWithThreshold(p, speed);
    speed = AtLeast1(static_cast<double>(speed) * gSpeedFactorAll / 100);
    if (p.pathLen > 0) speed = AtLeast1(static_cast<double>(leadCount) * speed / p.pathLen);
    speed = ApplyShares(p, speed, true, true);
    speed = std::min<int32_t>(speed, 250);
    LinearRamp(100, p.half, speed, start, rampSteps, flag);
  } else {
    const int32_t c = std::min<int32_t>(250, AtLeast1(gManualRapidFeed / 2.0));
    int32_t rate = c * 14 + 1000;
    if (AngleReduces(p)) rate = Floor(static_cast<double>(rate) * gAngleWindowPercent / 100);
    rate = Floor(static_cast<double>(rate) * gSpeedFactorAll / 100);
    rate = ApplyShares(p, rate, true, false);
    const int m = p.mask & 15;
    if (m == 3 || m == 5 || m == 6 || m == 7 || m == 9 || m == 10 || m == 12) rate = std::min(rate, 3500);
    if (m == 15) rate = std::min(rate, 3000);
    if (rate > 2500) {
      fast = true;
      speed = std::min<int32_t>(250, AtLeast1((rate - 1000) / 14.0));
      if (speed >= p.half) {
        speed = p.half;
        if (speed % 2 == 0) --speed;
      }
      start = 1;
      rampSteps = speed;
      flag = 0;
    } else {
      speed = std::min<int32_t>(250, AtLeast1(rate / 10.0));
      LinearRamp(100, p.half, speed, start, rampSteps, flag);
    }
  }
  // A one-step lead can drive the lowering rules below 1 (255 on the wire).
  speed = BohrenClampSpeed(speed, v);
  start = BohrenClampSpeed(start, v);
  rampSteps = std::max<int32_t>(rampSteps, 1);

  uint8_t command = ZarnByte(ZarnCommand::kMove);
  int offset = 3;
  int maskByte = p.mask;
  if (fast) {
    // Byte 64 is the fast block with U on these variants, not the command
    // set's 64 (the newest generation's reference run of X and Y).
    command = p.group == 0 ? ZarnByte(ZarnCommand::kFastMove) : 64;
    offset = 0;
  } else if (p.group != 0) {
    command = ZarnByte(ZarnCommand::kMoveWithU);
    offset = 4;
  } else if (!rapid && v != BohrVariant::kB && gProbeOn == -1 && gZarnWithZAxis == -1) {
    if ((axisMask & 7 & 4) == 0) {
      offset = 42;
      maskByte |= 4;
    } else if ((axisMask & 7) == 4 && !p.negative[2] &&
               gZarnMachinePos[2] + dist[2] > gWorkZeroZ) {
      // The probing Z move: down into the workpiece until the probe switches.
      const int32_t probeSpeed =
          std::min<int32_t>(speed, v == BohrVariant::kA ? gMoveStartFeed : 125);
      BohrenSendCommand(v == BohrVariant::kA ? ZarnCommand::kZMove : ZarnCommand::kProbeMove, err);
      if (err) return;
      const std::array<int, 4> bytes = v == BohrVariant::kA ? std::array<int, 4>{probeSpeed, 0, 3, 3}
                                                             : std::array<int, 4>{probeSpeed, 0, 24, 0};
      for (int b : bytes) {
        BohrenSendByte(b, err);
        if (err) return;
      }
      BohrenExpectByte(kZarnAck, err);
      if (!err) BohrenWaitMoveDone(err);
      return;
    }
  }
  const int code = 3 * (p.lead + (p.group ? 28 : 0) + offset);
  if (gZarnWithZAxis == -1) maskByte |= 0x10;

  BohrenSendByte(command, err);
  if (err) return;
  BohrenExpectByte(kZarnSyn, err);
  if (err) return;
  auto byte = [&](int32_t b) {
    if (!err) BohrenSendByte(b, err);
  };
  auto int16 = [&](int32_t b) {
    if (!err) SendZarnInt16(static_cast<int16_t>(b), err);
  };
  auto int24 = [&](int32_t b) {
    if (!err) SendZarnInt24(b, err);
  };
  byte(code);
  byte(maskByte);
  byte(flag);
  const bool fourth = command == ZarnByte(ZarnCommand::kMoveWithU) || command == 64;
  if (v == BohrVariant::kC) {
    byte(start);
    byte(speed);
    byte(rampSteps);
    for (size_t a = 0; a < (fourth ? 4u : 3u); ++a) byte(p.negative[a] && (p.mask & (1 << a)) ? 255 : 0);
    int24(leadCount);
    int24(p.half);
  } else {
    int16(start);
    int16(speed);
    int dir = 0;
    for (size_t a = 0; a < (v == BohrVariant::kA ? 4u : 3u); ++a)
      if (p.negative[a] && (p.mask & (1 << a))) dir |= 1 << a;
    byte(dir);
    int24(leadCount);
  }
  for (size_t i = 0; i < (fourth ? 3u : 2u); ++i) int24(i < p.others.size() ? p.others[i] : 0);
  if (err) return;
  BohrenExpectByte(kZarnAck, err);
  if (err) return;
  BohrenWaitMoveDone(err);
}

void BohrenWaitMoveDone(int16_t& err) {
  err = 0;
  int64_t lastByte = ZarnTickCount();
  bool ended = false;
  while (!ended) {
    int16_t st = 0;
    if (GetZarnBytesAvailable(st) > 0) {
      lastByte = ZarnTickCount();
      const uint8_t b = ReadZarnInput(st);
      if (b == kZarnEsc) {
        uint8_t s1 = 0, s2 = 0;
        ReceiveZarnByte(s1, err, 1);
        if (!err && (gZarnFeatureFlags & kBohrCapSecondStatus)) ReceiveZarnByte(s2, err, 1);
        if (!err) BohrenExpectByte(kZarnSpace, err);
        if (!err) BohrenReadPositionReport(err);
        if (!err) {
          bool emergency = false;
          const int16_t code = BohrenDecodeStatus(s1, s2, false, emergency);
          if (emergency) {
            BohrenShowEmergencyStopAlert();
          } else {
            BohrenExpectByte(kZarnEnq, err);
            if (!err) err = code;
          }
        }
      } else if (b == kZarnSpace) {
        BohrenReadPositionReport(err);
        if (!err) BohrenExpectByte(kZarnEnq, err);
        if (!err) ended = true;
      } else if (b == kZarnSyn) {
        BohrenSendByte(kZarnSyn, err);
      } else {
        err = kZarnProtocolError;
      }
    } else if (!AwaitZarnInput(50)) {
      MarkZarnLinkLost();
      err = kZarnSendFailed;
    } else if (gZarnLinkWatchdogMs > 0 && ZarnTickCount() - lastByte >= gZarnLinkWatchdogMs) {
      // A controller that fell silent in a move: the link is gone.
      MarkZarnLinkLost();
      err = kZarnTimeout;
    }
    if (gBohrKeyStop) {
      BohrenStopAndReset();
      return;
    }
    if (gZarnAbortRequested != 0 || err != 0) break;
  }
  if (gBohrKeyStop || gZarnAbortRequested != 0) {
    BohrenAbortLink();
    err = 0;
    gZarnAbortRequested = 0;
  }
}
