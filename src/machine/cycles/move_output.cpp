// The direct move output of every controller generation, its five-axis form
// and the newest generation's backlash move.
#include "machine/cycles/move_output.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/geometry/vector_angle.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/move_speed.h"
#include "machine/link/capabilities.h"
#include "machine/link/command_bytes.h"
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
  const ZarnCommandHandshake handshake;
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
}

struct MoveCall {
  int16_t mask;
  int16_t relative;
  int16_t useFeed;
  int32_t v[kZarnMoveAxes];
  bool multi;
  // X, Y and Z targets in the controller's steps, in place of v's.
  bool toSteps = false;
  int32_t steps[3] = {};
};

// The U move's spindle output comes back on, when the move has gone well,
// as the move ends.
struct SpindleBack {
  bool wanted;
  int16_t& spindleErr;
  int16_t& err;
  ~SpindleBack() {
    if (wanted && err == 0 && spindleErr == 0 && !gZarnAbortRequested) SwitchZarnSpindleRelay(-1, spindleErr);
  }
};

// What the speed rules take of a move: the axes left once those of no
// steps are dropped, their step counts and lengths, the leading axis (the
// most steps, ties to the earlier axis) and the others of the command's pool
// in axis order.
struct MoveShape {
  int16_t mask = 0;
  float length[kZarnMoveAxes] = {};
  int32_t count[kZarnMoveAxes] = {};
  bool withC = false, withU = false;
  int pool = 3;  // the axes the command carries: 3, 4 with U, 5 with C
  int lead = 0;
  int others[4] = {};
  int otherCount = 0;
};

// The axes of a move as this machine takes them and whether it runs at the
// feed; false for a U move without a fourth axis. (The older generations run
// a feed of 1000 as a rapid move; without a Z axis Z stays out.)
bool TakeMoveAxes(ZarnGeneration gen, int16_t axes, float feedValue, bool withZ, bool& feed, int16_t& mask) {
  mask = axes;
  if ((mask & 8) && !ZarnHas(kCapFourthAxis)) return false;
  if ((gen == ZarnGeneration::kLinear || gen == ZarnGeneration::kOldest) && feed && feedValue == 1000.0f)
    feed = false;
  if (!withZ) mask &= ~4;
  return true;
}

// Step counts and lengths from the distances (magnitudes); an axis of no
// steps leaves the mask. The linear generation has no U; C rides along in
// the mask byte only below the newest generation.
void CountMoveSteps(ZarnGeneration gen, const int32_t (&distance)[kZarnMoveAxes], MoveShape& s) {
  const bool newest = gen == ZarnGeneration::kNewest;
  if (gen == ZarnGeneration::kLinear) s.mask &= ~8;
  for (int i = 0; i < kZarnMoveAxes; ++i) {
    if (!(s.mask & kZarnAxisBit[i])) continue;
    if (i == 4 && !newest) continue;
    if (gen == ZarnGeneration::kOldest) {
      s.count[i] = distance[i];
      s.length[i] = static_cast<float>(s.count[i]);
    } else if (i < 3) {
      s.length[i] = static_cast<float>(distance[i]);
      s.count[i] = IntOf(s.length[i] / gAxisTravelPerStep[static_cast<size_t>(i)] + 0.5f);
    } else if (i == 3) {
      s.count[i] = distance[i];
      s.length[i] = gAxisTravelPerStep[3] * static_cast<float>(s.count[i]);
    } else {
      s.count[i] = distance[i];
      s.length[i] = gZarnCAxisAnglePerStep * static_cast<float>(s.count[i]);
    }
    if (s.count[i] == 0) s.mask = static_cast<int16_t>(s.mask & ~kZarnAxisBit[i]);
  }
}

// The kind (with C, with U, or three axes), the lead and the others.
void PickMoveLead(ZarnGeneration gen, MoveShape& s) {
  s.withC = gen == ZarnGeneration::kNewest && (s.mask & 0x20);
  s.withU = (s.mask & 8) != 0;
  s.pool = s.withC ? 5 : s.withU ? 4 : 3;
  for (int i = 1; i < s.pool; ++i)
    if (s.count[i] > s.count[s.lead]) s.lead = i;
  for (int i = 0; i < s.pool; ++i)
    if (i != s.lead) s.others[s.otherCount++] = i;
}

ZarnSpeedPlan PlanMoveSpeed(ZarnGeneration gen, bool feed, float feedValue, const MoveShape& s) {
  ZarnSpeedInput in;
  in.generation = gen;
  in.feedMove = feed;
  in.feed = feedValue;
  in.mask = static_cast<int16_t>(s.mask & (gen == ZarnGeneration::kNewest ? 0x2F : 0x0F));
  in.lead = s.lead;
  in.leadCount = s.count[s.lead];
  in.halfCount = s.count[s.lead] / 2;
  double squares = 0, countSquares = 0;
  for (int i = 0; i < kZarnMoveAxes; ++i) {
    in.length[i] = s.length[i];
    squares += static_cast<double>(s.length[i] * s.length[i]);
    countSquares += static_cast<double>(s.count[i]) * s.count[i];
  }
  in.leadLength = s.length[s.lead];
  in.pathLength = std::sqrt(static_cast<float>(squares));
  in.pathLengthOldest = std::sqrt(countSquares);
  for (int k = 0; k < 3 && k < s.otherCount; ++k)
    in.angle[k] = s.count[s.others[k]] ? GetVectorAngle36000(s.count[s.lead], s.count[s.others[k]]) : 0;
  ZarnSpeedPlan plan;
  PlanZarnMoveSpeed(in, plan);
  return plan;
}

// One direct move from the call to its awaited end, a routine a step: the
// axes that move and their distances, the travel check, the C servo, the
// step counts, the backlash move, the lead axis, the speed plan, then the
// probing move or the generation's move command. A step returning false
// ends the move (done, or failed with err).
class MoveRun {
 public:
  MoveRun(const MoveCall& call, int16_t& err)
      : call_(call), err_(err), view_(ZarnManualView()), gen_(ZarnMoveGeneration()),
        newest_(gen_ == ZarnGeneration::kNewest) {}

  void Run() {
    view_.ShowFeedRate();
    err_ = 0;
    if (!TakeAxes() || !TakeDistances() || !CheckTravel()) return;
    const SpindleBack spindleBack{spindleWasOn_, spindleErr_, err_};
    if (!BringBackCServo() || !CountSteps() || !TakeUpBacklash()) return;
    PickLead();
    const ZarnSpeedPlan plan = PlanSpeed();
    if (SendProbeMove(plan)) return;
    SendMove(plan);
  }

 private:
  bool On(int axis) const { return (mask_ & kZarnAxisBit[axis]) != 0; }
  void Drop(int axis) { mask_ = static_cast<int16_t>(mask_ & ~kZarnAxisBit[axis]); }

  // The axes of the call, the feed flag and the last targets; 18 for a U
  // move without a fourth axis.
  bool TakeAxes() {
    feed_ = call_.useFeed != 0;
    if (!TakeMoveAxes(gen_, static_cast<int16_t>(call_.mask & (call_.multi ? 0x2F : 0x0F)), gZarnFeed,
                      gZarnWithZAxis == -1, feed_, mask_)) {
      err_ = kZarnMissingFunction;
      return false;
    }
    for (size_t i = 0; i < (call_.multi ? 5u : 4u); ++i) gZarnLastTarget[i] = call_.v[i];
    return true;
  }

  // Whether the axis stands on a step that is no whole hundredth, the steps
  // the host keeps agreeing with its hundredths (a controller that keeps
  // step counts).
  bool StandsBetweenHundredths(int i) const {
    if (!ZarnKeepsStepCounts()) return false;
    const size_t a = static_cast<size_t>(i);
    const double units = static_cast<double>(gZarnStepPos[a]) * gAxisTravelPerStep[a];
    return std::abs(units - gZarnMachinePos[a]) < 1.0 && ZarnStepsOfPosition(i, gZarnMachinePos[a]) != gZarnStepPos[a];
  }

  // The steps to go to a target step, and machine units for the travel
  // check and the speed plan: never 0 where a step is to go.
  void TakeStepsTo(int i, int32_t target) {
    stepDelta_[i] = target - gZarnStepPos[static_cast<size_t>(i)];
    const double units = stepDelta_[i] * static_cast<double>(gAxisTravelPerStep[static_cast<size_t>(i)]);
    int32_t d = static_cast<int32_t>(std::lround(units));
    if (d == 0 && stepDelta_[i] != 0) d = stepDelta_[i] > 0 ? 1 : -1;
    distance_[i] = d;
    if (stepDelta_[i] == 0) Drop(i);
  }

  // Each axis's distance from where it stands; an axis already there leaves
  // the mask, and with none left nothing moves.
  bool TakeDistances() {
    for (int i = 0; i < kZarnMoveAxes; ++i) {
      if (!On(i)) continue;
      if (call_.toSteps && i < 3) {
        TakeStepsTo(i, call_.steps[i]);
        continue;
      }
      if (!call_.relative && i < 3 && StandsBetweenHundredths(i)) {
        // An axis a stop or a jog left between two hundredths: the move goes
        // to its target's step, where the hundredths' distance from the
        // rounded start would leave it off by the rounding for the rest of
        // the run.
        bySteps_[i] = true;
        TakeStepsTo(i, ZarnStepsOfPosition(i, WorkZeroOfAxis(i) + call_.v[i]));
        continue;
      }
      const int64_t d = call_.relative ? call_.v[i]
                                       : static_cast<int64_t>(WorkZeroOfAxis(i)) + call_.v[i] -
                                             gZarnMachinePos[static_cast<size_t>(i)];
      distance_[i] = static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN + 1, INT32_MAX));
      if (d == 0) Drop(i);
    }
    return mask_ != 0;
  }

  // Travel limits, leaving the distances as magnitudes and directions; the
  // spindle output goes off for any U move and stays off when the move fails.
  bool CheckTravel() {
    for (int i = 0; i < kZarnMoveAxes; ++i) {
      if (!On(i)) continue;
      // An axis taken to a target step ends at that target: its start and
      // its distance each rounded to the hundredth may add up to one past it
      // (a stop's half-hundredth step and a target at the travel's end).
      const bool toStep = i < 3 && (call_.toSteps || bySteps_[i]);
      const int64_t end = toStep ? static_cast<int64_t>(WorkZeroOfAxis(i)) + call_.v[i]
                                 : static_cast<int64_t>(gZarnMachinePos[static_cast<size_t>(i)]) + distance_[i];
      const int64_t low = i == 4 ? kLowestC : 0;
      if (end < low || end > gZarnAxisTravel[static_cast<size_t>(i)]) {
        err_ = static_cast<int16_t>(err_ | kZarnAxisBit[i]);
      } else {
        negative_[i] = distance_[i] < 0;
        distance_[i] = std::abs(distance_[i]);
      }
      if (i == 3 && gZarnSpindleOn) {
        spindleWasOn_ = true;
        SwitchZarnSpindleRelay(0, spindleErr_);
        if (spindleErr_ == 0) WaitTicksOrStop(kSpindleOffPauseMs);
      }
    }
    if (err_ == 0) return true;
    if (err_ >= 32)
      err_ = static_cast<int16_t>(err_ + 171);
    else if (err_ >= 8)
      err_ = static_cast<int16_t>(err_ + 124);
    return false;
  }

  // The high-power C servo an abort switched off comes back before the move.
  bool BringBackCServo() {
    if (!((mask_ & 0x20) && gZarnCAxisType == 0 && gHighPowerCAxis.activated == -1 && gZarnCServoPending))
      return true;
    SwitchZarnCAxisServo(1, err_);
    if (err_) return false;
    gZarnCServoPending = 0;
    Wait600Ms();
    return true;
  }

  // Step counts and lengths; an axis of no steps leaves the mask. The older
  // generations have no command for C alone (18).
  bool CountSteps() {
    CountMoveSteps(gen_, distance_, s_);
    if (call_.toSteps || bySteps_[0] || bySteps_[1] || bySteps_[2]) {
      for (int i = 0; i < 3; ++i) {
        if (!(call_.toSteps || bySteps_[i]) || stepDelta_[i] == 0 || !(call_.mask & kZarnAxisBit[i])) continue;
        s_.count[i] = std::abs(stepDelta_[i]);
        s_.length[i] = static_cast<float>(s_.count[i]) * gAxisTravelPerStep[static_cast<size_t>(i)];
        mask_ = static_cast<int16_t>(mask_ | kZarnAxisBit[i]);
      }
    }
    if (mask_ == 0) return false;
    if (!newest_ && (mask_ & 0x0F) == 0) {
      err_ = kZarnMissingFunction;
      return false;
    }
    return true;
  }

  // The newest generation's backlash move in front of a four-axis move.
  bool TakeUpBacklash() {
    if (!newest_ || call_.multi) return true;
    StreamZarnBufferFill(mask_, negative_[0] ? -1 : 0, negative_[1] ? -1 : 0, negative_[2] ? -1 : 0, err_);
    return err_ == 0 && !gZarnAbortRequested;
  }

  // The kind (with C, with U, or three axes), the lead axis of the most
  // steps, the others in axis order and the direction bits.
  void PickLead() {
    PickMoveLead(gen_, s_);
    for (int i = 0; i < pool_; ++i)
      if (On(i) && negative_[i]) directionBits_ = static_cast<int16_t>(directionBits_ | (1 << i));
  }

  ZarnSpeedPlan PlanSpeed() const { return PlanMoveSpeed(gen_, feed_, gZarnFeed, s_); }

  // Probe-monitored cutting moves of kind 0: one without Z is sent with the
  // monitored code (below); Z alone down into the work is a probing move
  // that stops at the contact, sent and awaited here (true).
  bool SendProbeMove(const ZarnSpeedPlan& plan) {
    maskByte_ = static_cast<int16_t>(mask_ & 0x2F);
    if (!(feed_ && pool_ == 3 && gen_ != ZarnGeneration::kLinear && gZarnM71Active && gZarnWithZAxis)) return false;
    if (!(call_.mask & 4)) {
      codeOffset_ = 42;
      maskByte_ = static_cast<int16_t>(maskByte_ | 4);
      return false;
    }
    if (!((call_.mask & 7) == 4 && (mask_ & 4) && !negative_[2] &&
          static_cast<int64_t>(gZarnMachinePos[2]) + distance_[2] > gWorkZeroZ))
      return false;
    const int32_t speed = ProbeSpeed(plan);
    ZarnCommand command = ZarnCommand::kZMove;
    std::vector<WireValue> bytes{{1, speed}, {1, 0}, {1, 2}, {1, 2}};
    if (gen_ == ZarnGeneration::kOldest) {
      view_.ShowRealFeed(static_cast<int16_t>(speed));
      command = ZarnCommand::kProbeMove;
      bytes = {{1, speed}, {1, 0}, {1, 16}, {1, 0}};
    }
    {
      const ZarnCommandHandshake handshake;
      SendZarnCommand(command, kZarnSyn, err_, 1);
      for (const WireValue& w : bytes)
        if (err_ == 0) SendZarnByte(w.value, err_);
      if (err_ == 0) ExpectZarnByte(kZarnAck, err_);
    }
    if (err_ == 0) AwaitMove(ZarnMoveDeadlineMs(count_[2], speed), false, err_);
    return true;
  }

  // The probing move's speed, held down to the start feed.
  int32_t ProbeSpeed(const ZarnSpeedPlan& plan) const {
    if (gen_ == ZarnGeneration::kNewest) return std::min<int32_t>(plan.speed, 8 * gMoveStartFeed);
    if (gen_ == ZarnGeneration::kTable) return std::min<int32_t>(plan.speed, gMoveStartFeed);
    if (gen_ == ZarnGeneration::kDecimal)
      return std::max<int32_t>(
          1, std::min<int32_t>(IntOf(static_cast<double>(plan.speed) / plan.divisor + 0.5), gMoveStartFeed));
    return std::min<int32_t>(plan.speed, 125);
  }

  // The command byte, with the code offset that goes with it.
  uint8_t CommandByte(const ZarnSpeedPlan& plan) {
    uint8_t command = ZarnByte(ZarnCommand::kMove);
    if (withC_) {
      command = ZarnByte(ZarnCommand::kMoveWithC);
      codeOffset_ = 33;
    } else if (withU_) {
      command = ZarnByte(ZarnCommand::kMoveWithU);
      codeOffset_ = 32;
    }
    if (plan.fastRapid) {
      // The fast block of the older generations, with U a byte of its own.
      command = withU_ ? kZarnFastMoveWithU : ZarnByte(ZarnCommand::kFastMove);
      codeOffset_ = withU_ ? 28 : 0;
    }
    return command;
  }

  // The move command's values in wire order, as the generation reads them.
  std::vector<WireValue> Payload(const ZarnSpeedPlan& plan) const {
    std::vector<WireValue> payload{{1, 3 * (lead_ + codeOffset_)}, {1, maskByte_}};
    switch (gen_) {
      case ZarnGeneration::kNewest:
        payload.insert(payload.end(), {{3, plan.constantSteps}, {2, plan.startLevel}, {2, plan.topLevel},
                                       {2, plan.endLevel}, {1, directionBits_}});
        break;
      case ZarnGeneration::kDecimal:
        payload.insert(payload.end(), {{1, plan.rampMode}, {2, plan.startRate}, {2, plan.topRate},
                                       {1, std::max(0, plan.divisor - 1)}, {1, directionBits_}});
        break;
      case ZarnGeneration::kTable:
      case ZarnGeneration::kLinear:
        payload.insert(payload.end(),
                       {{1, plan.rampMode}, {2, plan.startRate}, {2, plan.topRate}, {1, directionBits_}});
        break;
      case ZarnGeneration::kOldest:
        payload.insert(payload.end(),
                       {{1, plan.rampMode}, {1, plan.startRate}, {1, plan.topRate}, {1, plan.rampSteps}});
        for (int i = 0; i < pool_; ++i) payload.push_back({1, negative_[i] && On(i) ? 255 : 0});
        break;
    }
    payload.push_back({3, count_[lead_]});
    if (gen_ == ZarnGeneration::kOldest) payload.push_back({3, count_[lead_] / 2});
    for (int k = 0; k < otherCount_; ++k) payload.push_back({3, count_[others_[k]]});
    return payload;
  }

  // The move command, its real feed shown, then the wait for its end.
  void SendMove(const ZarnSpeedPlan& plan) {
    const uint8_t command = CommandByte(plan);
    if (gZarnWithZAxis) maskByte_ = static_cast<int16_t>(maskByte_ | 0x10);
    if (plan.realFeedThreeDecimals)
      view_.ShowRealFeedThreeDecimals(plan.realFeed);
    else
      view_.ShowRealFeed(static_cast<int16_t>(std::clamp<float>(plan.realFeed, -32768, 32767)));
    if (newest_) DeclareZarnMotionLevel(plan.topLevel);
    SendMotionCommand(command, Payload(plan), err_);
    if (err_) {
      gZarnDeclaredMotionRate = -1;
      return;
    }
    const int32_t slowest =
        newest_ ? std::max<int32_t>(1, plan.startRate / 10) : std::max<int32_t>(1, plan.startRate);
    AwaitMove(ZarnMoveDeadlineMs(count_[lead_], slowest), false, err_);
  }

  const MoveCall& call_;
  int16_t& err_;
  ManualControlView& view_;
  const ZarnGeneration gen_;
  const bool newest_;
  MoveShape s_;
  int16_t& mask_ = s_.mask;
  bool feed_ = false;
  // After the travel check magnitudes, with their directions.
  int32_t distance_[kZarnMoveAxes] = {};
  bool bySteps_[3] = {};  // an absolute target taken in steps (StandsBetweenHundredths)
  bool negative_[kZarnMoveAxes] = {};
  int32_t stepDelta_[3] = {};
  const int32_t (&count_)[kZarnMoveAxes] = s_.count;
  bool spindleWasOn_ = false;
  int16_t spindleErr_ = 0;
  const bool& withC_ = s_.withC;
  const bool& withU_ = s_.withU;
  const int& pool_ = s_.pool;
  const int& lead_ = s_.lead;
  const int (&others_)[4] = s_.others;
  const int& otherCount_ = s_.otherCount;
  int16_t directionBits_ = 0;
  int codeOffset_ = 3;
  int16_t maskByte_ = 0;
};

void RunMove(const MoveCall& call, int16_t& err) { MoveRun(call, err).Run(); }

}  // namespace

bool PlanZarnDirectMove(bool feed, int16_t mask, const int32_t (&distance)[kZarnMoveAxes], ZarnSpeedPlan& plan) {
  int32_t leadSteps = 0;
  return PlanZarnDirectMoveAt(gZarnFeed, gZarnWithZAxis == -1, feed, mask, distance, plan, leadSteps);
}

bool PlanZarnDirectMoveAt(float feedValue, bool withZ, bool feed, int16_t mask,
                          const int32_t (&distance)[kZarnMoveAxes], ZarnSpeedPlan& plan, int32_t& leadSteps) {
  const ZarnGeneration gen = ZarnMoveGeneration();
  MoveShape s;
  if (!TakeMoveAxes(gen, static_cast<int16_t>(mask & (gen == ZarnGeneration::kNewest ? 0x2F : 0x0F)), feedValue,
                    withZ, feed, s.mask))
    return false;
  for (int i = 0; i < kZarnMoveAxes; ++i)
    if ((s.mask & kZarnAxisBit[i]) && distance[i] == 0) s.mask = static_cast<int16_t>(s.mask & ~kZarnAxisBit[i]);
  CountMoveSteps(gen, distance, s);
  if (s.mask == 0 || (gen != ZarnGeneration::kNewest && (s.mask & 0x0F) == 0)) return false;
  PickMoveLead(gen, s);
  // The planners hand the start speed on in a global of their own; a plan
  // that sends nothing leaves it as it was.
  const int32_t startSpeed = gZarnRampStartSpeed;
  plan = PlanMoveSpeed(gen, feed, feedValue, s);
  gZarnRampStartSpeed = startSpeed;
  leadSteps = s.count[s.lead];
  return true;
}

double ZarnOlderPlanLeadRate(const ZarnSpeedPlan& plan) {
  if (plan.fastRapid) return plan.speed * 14.0 + 1000;
  return 10.0 * plan.speed / std::max<int16_t>(1, plan.divisor);
}

void StreamZarnMove(int16_t mask, int16_t relative, int16_t useFeed, int32_t x, int32_t y, int32_t z, int32_t u,
                    int16_t& err) {
  RunMove({mask, relative, useFeed, {x, y, z, u, 0}, false}, err);
}

void StreamZarnMoveMulti(int16_t mask, int16_t relative, int16_t useFeed, int32_t x, int32_t y, int32_t z,
                         int32_t u, int32_t c, int16_t& err) {
  RunMove({mask, relative, useFeed, {x, y, z, u, c}, true}, err);
}

bool ZarnKeepsStepCounts() { return ZarnHas(kCapNewest | kCapIntermediate); }

int32_t ZarnStepsOfPosition(int axis, int32_t machinePos) {
  return IntOf(static_cast<double>(machinePos) / gAxisTravelPerStep[static_cast<size_t>(axis)] + 0.5);
}

void StreamZarnMoveToSteps(int16_t mask, int16_t useFeed, int32_t xSteps, int32_t ySteps, int32_t zSteps, int32_t u,
                           int16_t& err) {
  MoveCall call{mask, 0, useFeed, {0, 0, 0, u, 0}, false};
  call.toSteps = true;
  const int32_t steps[3] = {xSteps, ySteps, zSteps};
  for (int i = 0; i < 3; ++i) {
    call.steps[i] = steps[i];
    // The target as the host will know it once there, for the last targets.
    const int32_t units = static_cast<int32_t>(
        std::floor(static_cast<double>(steps[i]) * gAxisTravelPerStep[static_cast<size_t>(i)] + 0.5));
    call.v[i] = units - WorkZeroOfAxis(i);
  }
  RunMove(call, err);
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
  DeclareZarnMotionLevel(topLevel);
  SendMotionCommand(ZarnByte(ZarnCommand::kBacklashMove), payload, err);
  if (err) {
    gZarnDeclaredMotionRate = -1;
    return;
  }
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
