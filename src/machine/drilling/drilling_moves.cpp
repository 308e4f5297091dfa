#include "machine/drilling/drilling_moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/geometry/vector_angle.h"
#include "machine/drilling/drilling_idle.h"
#include "machine/drilling/drilling_link.h"
#include "machine/drilling/drilling_state.h"
#include "machine/link/command_bytes.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/link/ramps.h"
#include "machine/link/transport.h"
#include "machine/manual/manual_state.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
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

// One move as its steps work it out.
struct Plan {
  BohrVariant v = BohrVariant::kC;
  bool rapid = false;
  int mask = 0;
  std::array<int32_t, 4> dist{};  // signed distances, then their amounts
  std::array<int32_t, 4> count{};
  std::array<float, 4> len{};
  std::array<bool, 4> negative{};
  int group = 0;
  int lead = 0;
  int32_t leadCount = 0;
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

// The speed fields of the block.
struct Ramp {
  int32_t speed = 0, start = 0, rampSteps = 0, flag = 0;
  bool fast = false;  // variant C's fast block (a rapid move above 2500)
};

// The block's command, lead-code offset and mask byte; probeZ when the move
// is the probing Z move instead.
struct Block {
  uint8_t command = ZarnByte(ZarnCommand::kMove);
  int offset = 3;
  int maskByte = 0;
  bool probeZ = false;
};

// The signed distances of the axes asked for; an axis that stays drops out.
// False when none moves.
bool TakeDistances(Plan& p, int16_t axisMask, int16_t relative, const std::array<int32_t, 4>& arg) {
  p.mask = axisMask & 15;
  if (gZarnWithZAxis != -1) p.mask &= ~4;
  const std::array<int32_t, 4> zero{gWorkZeroX, gWorkZeroY, gWorkZeroZ, gWorkZeroU};
  for (size_t a = 0; a < 4; ++a) {
    if (!(p.mask & (1 << a))) continue;
    p.dist[a] = relative ? arg[a] : zero[a] + arg[a] - gZarnMachinePos[a];
    if (p.dist[a] == 0) p.mask &= ~(1 << a);
  }
  return p.mask != 0;
}

// The travel limits: the bits of the axes past theirs (U: +124) in err;
// then the distances become amounts and directions.
bool CheckTravel(Plan& p, int16_t& err) {
  int travelErr = 0;
  for (size_t a = 0; a < 4; ++a) {
    if (!(p.mask & (1 << a))) continue;
    const int64_t target = static_cast<int64_t>(gZarnMachinePos[a]) + p.dist[a];
    if (target < 0 || target > gZarnAxisTravel[a]) travelErr |= 1 << a;
  }
  if (travelErr) {
    err = static_cast<int16_t>(travelErr >= 8 ? travelErr + 124 : travelErr);
    return false;
  }
  for (size_t a = 0; a < 4; ++a) {
    p.negative[a] = p.dist[a] < 0;
    p.dist[a] = std::abs(p.dist[a]);
  }
  return true;
}

// The counts on the wire: variant C's hundredths, the others' motor steps
// (U in steps already; variant B without U). False when none is left.
bool TakeCounts(Plan& p) {
  if (p.v == BohrVariant::kB) p.mask &= 7;
  for (size_t a = 0; a < 4; ++a) {
    if (!(p.mask & (1 << a))) continue;
    if (p.v == BohrVariant::kC) {
      p.count[a] = p.dist[a];
      p.len[a] = static_cast<float>(p.dist[a]);
    } else if (a < 3) {
      p.len[a] = static_cast<float>(p.dist[a]);
      p.count[a] = BohrenToSteps(p.dist[a], static_cast<int>(a));
    } else {
      p.len[a] = gAxisTravelPerStep[3] * static_cast<float>(p.dist[a]);
      p.count[a] = p.dist[a];
    }
    if (p.count[a] == 0) p.mask &= ~(1 << a);
  }
  return p.mask != 0;
}

// The leading axis (the most counts, ties to the earlier axis), the others
// in wire order, the lengths and the angles the speed rules use.
void FindLead(Plan& p) {
  p.group = p.v == BohrVariant::kB ? 0 : GroupOf(p.mask);
  for (int a = 1; a < 4; ++a)
    if (p.count[static_cast<size_t>(a)] > p.count[static_cast<size_t>(p.lead)]) p.lead = a;
  p.leadCount = p.count[static_cast<size_t>(p.lead)];
  p.half = p.leadCount / 2;
  const int axesOnWire = p.group == 0 ? 3 : 4;
  for (int a = 0; a < axesOnWire; ++a)
    if (a != p.lead) p.others.push_back(p.count[static_cast<size_t>(a)]);
  p.leadLen = p.v == BohrVariant::kC ? static_cast<float>(p.leadCount) : p.len[static_cast<size_t>(p.lead)];
  double sum = 0;
  for (size_t a = 0; a < 4; ++a)
    if (p.mask & (1 << a)) sum += static_cast<double>(p.len[a]) * p.len[a];
  p.pathLen = static_cast<float>(std::sqrt(sum));
  for (size_t i = 0; i < p.others.size() && i < 3; ++i) p.ang[i] = GetVectorAngle36000(p.leadCount, p.others[i]);
}

// Variants A and B: the step speed, then A's ramp table or B's linear ramp.
Ramp StepRamp(const Plan& p) {
  Ramp r;
  r.speed = StepSpeed(p, p.rapid, p.v == BohrVariant::kA);
  if (p.v != BohrVariant::kA) {
    LinearRamp(gMoveStartFeed, p.half, r.speed, r.start, r.rampSteps, r.flag);
    return r;
  }
  if (r.speed <= gMoveStartFeed) {
    r.start = r.speed;
    r.flag = 3;
    return r;
  }
  r.start = gMoveStartFeed;
  int16_t top = static_cast<int16_t>(r.speed);
  FindZarnRampIndex(static_cast<int16_t>(r.start), top, p.half);
  r.speed = top;
  if (r.speed <= gMoveStartFeed) {
    r.start = r.speed;
    r.flag = 3;
  }
  return r;
}

// Variant C's feed move: a speed code of at most 250 on a linear ramp from 100.
Ramp CodeFeedRamp(const Plan& p) {
  Ramp r;
  r.speed = std::min<int32_t>(250, AtLeast1(gZarnFeed / 2.0));
  r.speed = ReduceWithThreshold(p, r.speed);
  r.speed = AtLeast1(static_cast<double>(r.speed) * gSpeedFactorAll / 100);
  if (p.pathLen > 0) r.speed = AtLeast1(static_cast<double>(p.leadCount) * r.speed / p.pathLen);
  r.speed = ApplyShares(p, r.speed, true, true);
  r.speed = std::min<int32_t>(r.speed, 250);
  LinearRamp(100, p.half, r.speed, r.start, r.rampSteps, r.flag);
  return r;
}

// Variant C's rapid move: a rate from the manual rapid feed, kept lower for
// several axes; above 2500 it goes as the fast block.
Ramp CodeRapidRamp(const Plan& p) {
  Ramp r;
  const int32_t c = std::min<int32_t>(250, AtLeast1(gManualRapidFeed / 2.0));
  int32_t rate = c * 14 + 1000;
  if (AngleReduces(p)) rate = Floor(static_cast<double>(rate) * gAngleWindowPercent / 100);
  rate = Floor(static_cast<double>(rate) * gSpeedFactorAll / 100);
  rate = ApplyShares(p, rate, true, false);
  const int m = p.mask & 15;
  if (m == 3 || m == 5 || m == 6 || m == 7 || m == 9 || m == 10 || m == 12) rate = std::min(rate, 3500);
  if (m == 15) rate = std::min(rate, 3000);
  if (rate <= 2500) {
    r.speed = std::min<int32_t>(250, AtLeast1(rate / 10.0));
    LinearRamp(100, p.half, r.speed, r.start, r.rampSteps, r.flag);
    return r;
  }
  r.fast = true;
  r.speed = std::min<int32_t>(250, AtLeast1((rate - 1000) / 14.0));
  if (r.speed >= p.half) {
    r.speed = p.half;
    if (r.speed % 2 == 0) --r.speed;
  }
  r.start = 1;
  r.rampSteps = r.speed;
  r.flag = 0;
  return r;
}

// The speed fields of the variant, brought into what its wire carries.
Ramp PlanRamp(const Plan& p) {
  Ramp r = p.v != BohrVariant::kC ? StepRamp(p) : !p.rapid ? CodeFeedRamp(p) : CodeRapidRamp(p);
  // A one-step lead can drive the lowering rules below 1 (255 on the wire).
  r.speed = BohrenClampSpeed(r.speed, p.v);
  r.start = BohrenClampSpeed(r.start, p.v);
  r.rampSteps = std::max<int32_t>(r.rampSteps, 1);
  return r;
}

// The block of the move: the fast block, the move with U, or the plain move;
// a feed move without probing while Z is out of the run keeps Z in the
// mask (codes 42..), and a lone Z move down into the workpiece is the
// probing Z move.
Block ChooseBlock(const Plan& p, const Ramp& r, int16_t axisMask) {
  Block b;
  b.maskByte = p.mask;
  if (r.fast) {
    b.command = p.group == 0 ? ZarnByte(ZarnCommand::kFastMove) : kZarnFastMoveWithU;
    b.offset = 0;
  } else if (p.group != 0) {
    b.command = ZarnByte(ZarnCommand::kMoveWithU);
    b.offset = 4;
  } else if (!p.rapid && p.v != BohrVariant::kB && gProbeOn == -1 && gZarnWithZAxis == -1) {
    if ((axisMask & 7 & 4) == 0) {
      b.offset = 42;
      b.maskByte |= 4;
    } else if ((axisMask & 7) == 4 && !p.negative[2] && gZarnMachinePos[2] + p.dist[2] > gWorkZeroZ) {
      b.probeZ = true;
      return b;
    }
  }
  if (gZarnWithZAxis == -1) b.maskByte |= 0x10;
  return b;
}

// The probing Z move: down into the workpiece until the probe switches.
void SendProbeZ(const Plan& p, const Ramp& r, int16_t& err) {
  const int32_t probeSpeed = std::min<int32_t>(r.speed, p.v == BohrVariant::kA ? gMoveStartFeed : 125);
  BohrenSendCommand(p.v == BohrVariant::kA ? ZarnCommand::kZMove : ZarnCommand::kProbeMove, err);
  if (err) return;
  const std::array<int, 4> bytes = p.v == BohrVariant::kA ? std::array<int, 4>{probeSpeed, 0, 3, 3}
                                                           : std::array<int, 4>{probeSpeed, 0, 24, 0};
  for (int b : bytes) {
    BohrenSendByte(b, err);
    if (err) return;
  }
  BohrenExpectByte(kZarnAck, err);
  if (!err) BohrenWaitMoveDone(err);
}

// The block on the wire: command and SYN, the lead code, the mask, the
// ramp, the directions and the counts in the variant's form, then ACK and
// the wait for the end.
void SendBlock(const Plan& p, const Ramp& r, const Block& k, int16_t& err) {
  BohrenSendByte(k.command, err);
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
  byte(3 * (p.lead + (p.group ? 28 : 0) + k.offset));
  byte(k.maskByte);
  byte(r.flag);
  const bool fourth = k.command == ZarnByte(ZarnCommand::kMoveWithU) || k.command == kZarnFastMoveWithU;
  if (p.v == BohrVariant::kC) {
    byte(r.start);
    byte(r.speed);
    byte(r.rampSteps);
    for (size_t a = 0; a < (fourth ? 4u : 3u); ++a) byte(p.negative[a] && (p.mask & (1 << a)) ? 255 : 0);
    int24(p.leadCount);
    int24(p.half);
  } else {
    int16(r.start);
    int16(r.speed);
    int dir = 0;
    for (size_t a = 0; a < (p.v == BohrVariant::kA ? 4u : 3u); ++a)
      if (p.negative[a] && (p.mask & (1 << a))) dir |= 1 << a;
    byte(dir);
    int24(p.leadCount);
  }
  for (size_t i = 0; i < (fourth ? 3u : 2u); ++i) int24(i < p.others.size() ? p.others[i] : 0);
  if (err) return;
  BohrenExpectByte(kZarnAck, err);
  if (err) return;
  BohrenWaitMoveDone(err);
}

}  // namespace

BohrVariant BohrenVariantOf(int32_t flags) {
  if (flags & kBohrCapNewest) return BohrVariant::kNewest;
  if (flags & kBohrCapSteps) return BohrVariant::kA;
  if (flags & kBohrCapLinear) return BohrVariant::kB;
  return BohrVariant::kC;
}

BohrVariant BohrenVariant() { return BohrenVariantOf(gZarnFeatureFlags); }

int32_t BohrenClampSpeed(int32_t speed, BohrVariant v) {
  return std::clamp<int32_t>(speed, 1, v == BohrVariant::kC ? 250 : 1000);
}

void BohrenMoveAxes(int16_t axisMask, int16_t relative, int16_t feedMove, int32_t x, int32_t y,
                    int32_t z, int32_t u, int16_t& err) {
  err = 0;
  gZarnAbortRequested = 0;
  // The mode's own move records are the older generations'. The newest
  // generation's move is the one manual control types: the move output's
  // checks, step counts, backlash move, ramp planning and move record, and
  // its wait, under the mode's own stop.
  if (BohrenVariant() == BohrVariant::kNewest) {
    BohrenRunLinkRoutine(
        [&](int16_t& e) { ZarnMoves().StreamZarnMove(axisMask, relative, feedMove, x, y, z, u, e); }, err);
    return;
  }
  if ((axisMask & 8) && !(gZarnFeatureFlags & kBohrCapFourAxes)) {
    err = kZarnMissingFunction;
    return;
  }
  Plan p;
  p.rapid = !feedMove || gZarnFeed == 1000.0f;
  if (!TakeDistances(p, axisMask, relative, {x, y, z, u}) || !CheckTravel(p, err)) return;
  p.v = BohrenVariant();
  if (!TakeCounts(p)) return;
  FindLead(p);
  const Ramp r = PlanRamp(p);
  const Block block = ChooseBlock(p, r, axisMask);
  if (block.probeZ)
    SendProbeZ(p, r, err);
  else
    SendBlock(p, r, block, err);
}

void BohrenWaitMoveDone(int16_t& err) {
  err = 0;
  NoteZarnMotionSent();
  int64_t lastByte = ZarnTickCount();
  bool ended = false;
  bool stray = false;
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
          // The controller's stop report: the axes stand where it says.
          NoteZarnAxesStand();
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
        if (ended) NoteZarnAxesStand();
      } else if (b == kZarnSyn) {
        BohrenSendByte(kZarnSyn, err);
      } else {
        err = kZarnProtocolError;
        stray = true;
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
    return;
  }
  // A byte that is no part of the move's end leaves the move running: it is
  // stopped, its ESC answered once the axes have braked, before the error
  // reaches a box.
  if (stray) {
    int16_t e = 0;
    BohrenSendByteCheckReply(kZarnEsc, e);
  }
}
