// Spooled straight moves of every controller kind. One preparation serves
// the program moves (1/100 mm), the chord moves (steps), the look-ahead and
// the moves sent at once; each of these ends in its own routine below, from
// the shared steps.
#include "machine/spool/spool_moves.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/geometry/vector_angle.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramp_plan.h"
#include "machine/link/ramps.h"
#include "machine/link/spindle.h"
#include "machine/link/waits.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/spool/feed_segment.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/move_settings.h"
#include "machine/spool/spool_spindle.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"

using spool_detail::FeedMax;
using spool_detail::InAngleWindow;
using spool_detail::InSteps;
using spool_detail::RapidMax;

namespace {

constexpr int kAxes = 5;  // X, Y, Z, U, C
constexpr int16_t kAxisBit[kAxes] = {1, 2, 4, 8, 32};
// The lowest C position the travel check lets pass (C steps).
constexpr int32_t kLowestC = -1048575;

enum class Kind { kNewest, kFineFeed, kBasic };

Kind ControllerKind() {
  if (ZarnIsNewest()) return Kind::kNewest;
  return ZarnHas(kCapFineFeed) ? Kind::kFineFeed : Kind::kBasic;
}

// To two decimals: Int(v x 100 + 0.5) / 100.
float TwoDecimals(float v) { return static_cast<float>(std::floor(static_cast<double>(v) * 100 + 0.5) / 100); }

struct Call {
  int16_t mask;
  int16_t relative;
  int16_t feed;
  int32_t v[kAxes];
  bool withC;
};

// Where a move's bytes go: into the spool stream, or over the link at once
// (the controller then reports the step counters).
enum class Route { kSpool, kLink };

// One move as its steps work it out. In step units (the chord, look-ahead
// chord and direct moves) X, Y and Z come in motor steps against the host's
// step counters and U against the machine position; otherwise in 1/100 mm
// against the spooled positions.
struct Move {
  Move(const Call& c, ZarnMoveUnits units, Kind k, Route r)
      : call(c), inSteps(units == ZarnMoveUnits::kSteps), kind(k), route(r) {}
  bool Moves(int i) const { return (mask & kAxisBit[i]) != 0; }
  int32_t Signed(int i) const { return neg[i] ? -steps[i] : steps[i]; }

  const Call& call;
  const bool inSteps;
  const Kind kind;
  const Route route;
  int16_t feed = 0;
  int16_t mask = 0;
  int32_t d[kAxes] = {};  // distances, then their amounts
  bool neg[kAxes] = {};
  float len[kAxes] = {};
  int32_t steps[kAxes] = {};
  bool spindleWasOn = false;  // the spindle output was switched off for U
  int16_t spindleErr = 0;     // the status of that switch
  // The leading axis (the most steps, ties to the earlier axis) and the
  // others in block order.
  int lead = 0;
  int others[4] = {};
  int otherCount = 0;
  int16_t dirBits = 0;
  float leadLen = 0, pathLen = 0;
  int n = 0;  // moving axes
  bool withU = false, withC = false;
  // Speed: v in levels (fv the fine-feed rate), then the ramp plan.
  bool fineFeedMove = false;
  int32_t v = 1;
  float fv = 0.01f;
  int32_t constantSteps = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0, rampKind = 3, speedField = 0, divisorByte = 0;
  int32_t startSpeed = 0, topSpeed = 0;
  // The block; zLift when the move is the Z lift under depth regulation
  // instead.
  int16_t command = 0;
  int code = 0;
  int16_t recordMask = 0;
  bool zLift = false;
};

// The longest way of a lift and its rate. The lift carries no way: the
// controller lifts Z as its depth regulation decides, at most the whole
// travel of Z (and never less than the move that asked for it), at the
// speed it is given. That speed is no faster than a ramp's start, so the
// lift runs at it from the first step; the controller reads its low byte
// alone.
void ZLiftWay(int32_t speed, int32_t moveSteps, int32_t& steps, int32_t& rate) {
  const double perStep = gAxisTravelPerStep[2] > 0 ? gAxisTravelPerStep[2] : 1.0;
  const double travel = std::ceil(std::abs(static_cast<double>(gZarnAxisTravel[2])) / perStep);
  steps = static_cast<int32_t>(std::min<double>(std::max<double>(travel, std::abs(moveSteps)), INT32_MAX));
  rate = speed;
  if ((speed & 0xFF) > 0) rate = std::min<int32_t>(rate, speed & 0xFF);
  rate = std::max<int32_t>(1, rate);
}

// The Z lift under depth regulation: the Z move, speed, 0, then two bytes;
// in the controller's memory for its longest way at its rate.
void SpoolZLift(int32_t speed, int32_t moveSteps, uint8_t tail, int16_t& err) {
  int32_t steps = 0, rate = 0;
  ZLiftWay(speed, moveSteps, steps, rate);
  NoteZarnSpoolMoveTime(5, steps, 10.0 * rate);
  const int32_t bytes[] = {ZarnByte(ZarnCommand::kZMove), speed & 0xFF, 0, tail, tail};
  for (int32_t b : bytes) {
    SpoolZarnByte(b, err);
    if (err) return;
  }
}

// The bound of the lift's wait: its longest way at its rate.
int64_t ZLiftBoundMs(int32_t speed, int32_t moveSteps) {
  int32_t steps = 0, rate = 0;
  ZLiftWay(speed, moveSteps, steps, rate);
  return ZarnMoveDeadlineMs(steps, rate);
}

// The same lift sent at once: command, the four bytes, ACK, completion; a
// lift that does not end within its bound is stopped.
void SendZLift(int32_t speed, int32_t moveSteps, int16_t& err) {
  // One exchange up to the ACK: a stop meanwhile is taken in the wait for
  // the motion's end.
  std::optional<ZarnCommandHandshake> handshake(std::in_place);
  SendZarnCommand(ZarnCommand::kZMove, kZarnSyn, err, 1);
  const int32_t bytes[] = {speed & 0xFF, 0, 2, 2};
  for (int32_t b : bytes)
    if (err == 0) SendZarnByte(b, err);
  if (err == 0) ExpectZarnByte(kZarnAck, err);
  handshake.reset();
  if (err) return;
  WaitZarnCommandDone(err, ZLiftBoundMs(speed, moveSteps));
}

// The spindle output around U moves: spooled, or switched at once.
void SwitchSpindleOutput(Route route, int16_t on, int16_t& err) {
  if (route == Route::kLink)
    SwitchZarnSpindleRelay(on, err);
  else
    SpoolZarnSpindleRelay(on, err);
}

// ---- The shared steps ---------------------------------------------------------

// The axes the move may use; false (err set) for U without a fourth axis.
bool TakeAxes(Move& m, int16_t& err) {
  const Call& call = m.call;
  m.feed = call.feed;
  m.mask = static_cast<int16_t>(call.mask & (call.withC ? 0x2F : 0x0F));
  ZarnManualView().ShowFeedRate();
  err = 0;
  if ((m.mask & 8) && !ZarnHas(kCapFourthAxis)) {
    err = kZarnMissingFunction;
    return false;
  }
  if (call.withC && !(ZarnIsNewest() && gZarnCAxisEnabled)) m.mask &= ~0x20;
  if (m.inSteps) {
    if (!ZarnHas(kCapIntermediate) && m.feed && gZarnFeed == 1000) m.feed = 0;
    for (size_t i = 0; i < 4; ++i) gZarnLastTarget[i] = call.v[i];
  }
  if (gZarnWithZAxis != -1) m.mask &= ~4;
  return true;
}

// The signed distance of each axis; an axis that stays drops out. False
// when none moves.
bool TakeDistances(Move& m) {
  const Call& call = m.call;
  for (int i = 0; i < kAxes; ++i) {
    if (!m.Moves(i)) continue;
    const size_t a = static_cast<size_t>(i);
    if (call.relative)
      m.d[i] = call.v[i];
    else if (m.inSteps && i < 3)
      m.d[i] = InSteps(WorkZeroOfAxis(i), i) + call.v[i] - gZarnStepPos[a];
    else if (m.inSteps && i == 3)
      m.d[i] = WorkZeroOfAxis(3) + call.v[3] - gZarnMachinePos[3];
    else
      m.d[i] = WorkZeroOfAxis(i) + call.v[i] - gZarnSpoolPos[a];
    if (m.d[i] == 0) m.mask &= static_cast<int16_t>(~kAxisBit[i]);
  }
  return m.mask != 0;
}

// The high-power C servo comes back after an abort before the first C move.
void ResumeCServo(const Move& m) {
  if (!m.Moves(4) || gZarnCAxisType != 0 || gHighPowerCAxis.activated != -1 || !gZarnCServoPending) return;
  int16_t e = 0;
  SpoolZarnCAxisServo(1, e);
  gZarnCServoPending = 0;
  Wait600Ms();
}

// The travel limits: every axis past its limit sets its bit in err (U 8 and
// C 32 then give 132.. and 203..), the others turn into amounts and
// directions. The spindle output goes off while U moves, limits or not.
bool CheckTravel(Move& m, int16_t& err) {
  for (int i = 0; i < kAxes; ++i) {
    if (!m.Moves(i)) continue;
    const size_t a = static_cast<size_t>(i);
    int64_t target = 0, low = 0, high = gZarnAxisTravel[a];
    if (m.inSteps && i < 3) {
      target = static_cast<int64_t>(gZarnStepPos[a]) + m.d[i];
      high = InSteps(gZarnAxisTravel[a], i);
    } else if (m.inSteps && i == 3) {
      target = static_cast<int64_t>(gZarnMachinePos[3]) + m.d[i];
    } else {
      target = static_cast<int64_t>(gZarnSpoolPos[a]) + m.d[i];
    }
    if (i == 4) low = kLowestC;
    if (target < low || target > high) {
      err = static_cast<int16_t>(err | kAxisBit[i]);
    } else {
      m.neg[i] = m.d[i] < 0;
      m.d[i] = std::abs(m.d[i]);
    }
    if (i == 3 && gZarnSpindleOn) {
      m.spindleWasOn = true;
      SwitchSpindleOutput(m.route, 0, m.spindleErr);
      if (m.spindleErr == 0) WaitTicksOrStop(495);
    }
  }
  if (err == 0) return true;
  if (err >= 32)
    err = static_cast<int16_t>(err + 171);
  else if (err >= 8)
    err = static_cast<int16_t>(err + 124);
  return false;
}

// Lengths and steps: X, Y and Z in 1/100 mm become steps, U and C (and
// everything in step units) are steps already. False when none is left.
bool TakeSteps(Move& m) {
  for (int i = 0; i < kAxes; ++i) {
    if (!m.Moves(i)) continue;
    const size_t a = static_cast<size_t>(i);
    if (m.inSteps || i >= 3) {
      m.steps[i] = m.d[i];
      m.len[i] = static_cast<float>(m.d[i]);
      if (!m.inSteps && i == 3) m.len[i] = gAxisTravelPerStep[3] * static_cast<float>(m.d[i]);
    } else {
      m.len[i] = static_cast<float>(m.d[i]);
      m.steps[i] = static_cast<int32_t>(std::floor(m.len[i] / gAxisTravelPerStep[a] + 0.5f));
    }
    if (m.steps[i] == 0) m.mask &= static_cast<int16_t>(~kAxisBit[i]);
  }
  return m.mask != 0;
}

// Up to the steps: false when the call ends there (err set, or nothing to
// move).
bool Measure(Move& m, int16_t& err) {
  if (!TakeAxes(m, err) || !TakeDistances(m)) return false;
  ResumeCServo(m);
  return CheckTravel(m, err) && TakeSteps(m);
}

// Newest generation: the play of the reversing axes before the move,
// spooled or sent at once. False when the call ends there.
bool CompensatePlay(const Move& m, int16_t& err) {
  const int16_t x = m.neg[0] ? -1 : 0, y = m.neg[1] ? -1 : 0, z = m.neg[2] ? -1 : 0;
  if (m.route == Route::kLink)
    ZarnMoves().SendZarnBacklashMove(m.mask, x, y, z, err);
  else
    SpoolZarnBacklashMove(m.mask, x, y, z, err);
  return !err && !gZarnAbortRequested;
}

// Newest generation: the step counters before the move, of X, Y, Z and U.
void KeepPreviousSteps(const Move& m) {
  for (size_t i = 0; i < 4; ++i)
    if (m.Moves(static_cast<int>(i))) gZarnPrevStepPos[i] = gZarnStepPos[i];
}

// The host's step counters move with a spooled move.
void CountSteps(const Move& m) {
  for (size_t i = 0; i < kAxes; ++i)
    if (m.Moves(static_cast<int>(i))) gZarnStepPos[i] += m.Signed(static_cast<int>(i));
}

// The leading axis, the others in block order, the direction bits and the
// lengths the speed rules use.
void FindLead(Move& m) {
  m.withU = m.Moves(3);
  m.withC = m.Moves(4);
  for (int i = 1; i < kAxes; ++i)
    if (m.steps[i] > m.steps[m.lead]) m.lead = i;
  const int pool = m.withC ? 5 : m.withU ? 4 : 3;
  for (int i = 0; i < pool; ++i)
    if (i != m.lead) m.others[m.otherCount++] = i;
  for (int i = 0; i < kAxes; ++i)
    if (m.Moves(i) && m.neg[i]) m.dirBits = static_cast<int16_t>(m.dirBits | (i == 4 ? 16 : kAxisBit[i]));
  m.leadLen = m.len[m.lead];
  double sum = 0;
  for (float l : m.len) sum += static_cast<double>(l) * l;
  m.pathLen = static_cast<float>(std::sqrt(sum));
  for (int i = 0; i < kAxes; ++i)
    if (m.Moves(i)) ++m.n;
}

// The angle window of the speed rule: the angles to the other axes (0 for
// one that does not move), worked out only as far as they are asked for.
bool WindowHit(const Move& m) {
  auto inWindow = [&](int k) {
    return k < m.otherCount && m.steps[m.others[k]] ? ZarnStepsInAngleWindow(m.steps[m.lead], m.steps[m.others[k]])
                                                     : InAngleWindow(0);
  };
  if (m.n < 2) return false;
  if (inWindow(0)) return true;
  if (m.n >= 3 && inWindow(1)) return true;
  return m.n >= 4 && inWindow(2);
}

// The fine-feed controllers' feed move: a rate in hundredths of a level.
void FineFeedSpeed(Move& m) {
  float fv = std::max(0.01f, gZarnFeed.load());
  fv = std::min<float>(fv, FeedMax(m.n));
  if (m.n >= 2 && fv > gAngleWindowStartFeed && WindowHit(m))
    fv = std::max(0.01f, TwoDecimals(fv * gAngleWindowPercent / 100));
  fv = std::max(0.01f, fv * gSpeedFactorAll / 100);
  fv = std::max(0.01f, TwoDecimals(fv * m.leadLen / m.pathLen));
  auto share = [&](float l, int16_t pct) {
    const int32_t r = std::max<int32_t>(1, static_cast<int32_t>(std::floor(l * 100 / m.leadLen)));
    if (r > pct) fv = std::max(0.01f, TwoDecimals(fv * pct / static_cast<float>(r)));
  };
  if (m.Moves(2)) share(m.len[2], gSpeedFactorZ);
  if (m.withU) share(m.len[3], gSpeedFactorU);
  if (m.lead < 3) fv = std::max(0.01f, fv / gAxisTravelPerStep[static_cast<size_t>(m.lead)]);
  m.fv = std::min(TwoDecimals(fv), 1000.0f);
}

// Every other move: the speed in whole levels.
void LevelSpeed(Move& m) {
  const bool feed = m.feed != 0;
  int32_t v = feed ? std::min<int32_t>(std::max<int32_t>(1, static_cast<int32_t>(std::floor(gZarnFeed))), FeedMax(m.n))
                   : std::max<int32_t>(1, RapidMax(m.n));
  if (m.n >= 2 && v > gAngleWindowStartFeed && WindowHit(m)) v = std::max<int32_t>(1, v * gAngleWindowPercent / 100);
  if (feed) {
    v = std::max<int32_t>(1, v * gSpeedFactorAll / 100);
    v = std::max<int32_t>(1, static_cast<int32_t>(std::floor(m.leadLen * static_cast<float>(v) / m.pathLen)));
  } else {
    v = v * gSpeedFactorAll / 100;
  }
  auto share = [&](float l, int16_t pct) {
    const int32_t r = std::max<int32_t>(1, static_cast<int32_t>(std::floor(l * 100 / m.leadLen)));
    if (r > pct) {
      v = v * pct / r;
      if (feed) v = std::max<int32_t>(1, v);
    }
  };
  if (m.Moves(2)) share(m.len[2], gSpeedFactorZ);
  if (m.withU) share(m.len[3], gSpeedFactorU);
  const bool newest = m.kind == Kind::kNewest;
  if (m.lead < 3)
    v = std::max<int32_t>(1, static_cast<int32_t>(std::floor(static_cast<float>(v) /
                                                             gAxisTravelPerStep[static_cast<size_t>(m.lead)])));
  else if (m.lead == 3 && newest)
    v = std::max<int32_t>(1, v * 8);
  else if (m.lead == 3)
    v = std::min<int32_t>(std::max<int32_t>(1, v), 1000);  // a U lead on older kinds: unconverted
  else
    v = std::min<int32_t>(v, 200);
  m.v = std::min<int32_t>(v, newest ? 8000 : 1000);
}

// Newest generation: the ramp segment from the start speed to the top.
void NewestRamp(Move& m) {
  gZarnRampStartSpeed = 10 * std::min<int32_t>(m.v, 8 * gMoveStartFeed);
  m.topSpeed = 10 * m.v;
  PlanZarnRampSegment(gZarnRampStartSpeed, m.topSpeed, m.steps[m.lead], m.constantSteps, m.startLevel, m.topLevel,
                      m.endLevel);
  m.startSpeed = gZarnRampStartSpeed;
  m.v = static_cast<int32_t>(std::nearbyint(m.topSpeed / 10.0));
}

// Older kinds: from the start level up the ramp table as far as half the
// lead allows; rampKind 0 a ramp, 3 none.
void LevelRamp(Move& m) {
  const int32_t half = m.steps[m.lead] / 2;
  if (m.v > gMoveStartFeed) {
    m.startLevel = gMoveStartFeed;
    m.rampKind = 0;
    int16_t level = static_cast<int16_t>(m.v);
    FindZarnRampIndex(m.startLevel, level, half);
    m.v = level;
    if (m.v <= gMoveStartFeed) {
      m.startLevel = static_cast<int16_t>(m.v);
      m.rampKind = 3;
    }
  } else {
    m.startLevel = static_cast<int16_t>(m.v);
  }
  m.speedField = static_cast<int16_t>(m.v);
}

// Fine feed: a rate above the start level ramps as a level does; one below
// it goes as a level and a divisor.
void FineFeedRamp(Move& m) {
  const int32_t half = m.steps[m.lead] / 2;
  int16_t level = 0, divisor = 1;
  if (m.fv > gMoveStartFeed) {
    level = static_cast<int16_t>(std::floor(m.fv + 0.5f));
    m.startLevel = gMoveStartFeed;
    m.rampKind = 0;
    FindZarnRampIndex(m.startLevel, level, half);
    if (level <= gMoveStartFeed) {
      m.startLevel = level;
      m.rampKind = 3;
    }
  } else {
    const int32_t rate = static_cast<int32_t>(std::floor(m.fv * 100 + 0.5f));
    SplitZarnRateFactors(rate, level, divisor);
    m.startLevel = level;
  }
  m.speedField = level;
  m.divisorByte = static_cast<int16_t>(std::max(0, divisor - 1));
}

// Under depth regulation a lone Z move up that ends above the work zero is
// the Z lift (the spooled or machine Z plus the Z steps as a length).
bool IsZLift(const Move& m) {
  if (!m.Moves(2) || m.neg[2]) return false;
  const double base = m.inSteps ? gZarnMachinePos[2] : gZarnSpoolPos[2];
  return static_cast<double>(gWorkZeroZ) < base + m.steps[2] * static_cast<double>(gAxisTravelPerStep[2]);
}

// The command, the lead code and the record mask; a feed move under depth
// regulation without Z keeps Z in the record (codes 42..).
void ChooseBlock(Move& m) {
  m.command = ZarnByte(ZarnCommand::kMove);
  m.code = m.lead + 3;
  m.recordMask = static_cast<int16_t>(m.mask & 0x2F);
  if (m.withC) {
    m.command = ZarnByte(ZarnCommand::kMoveWithC);
    m.code = m.lead + 33;
  } else if (m.withU) {
    m.command = ZarnByte(ZarnCommand::kMoveWithU);
    m.code = m.lead + 32;
  } else if (m.feed && gZarnM71Active && gZarnWithZAxis) {
    if ((m.call.mask & 7) < 4) {
      m.code = m.lead + 42;
      m.recordMask = static_cast<int16_t>(m.recordMask | 4);
    } else if ((m.call.mask & 7) == 4 && IsZLift(m)) {
      m.zLift = true;
      return;
    }
  }
  if (gZarnWithZAxis) m.recordMask = static_cast<int16_t>(m.recordMask | 16);
}

// From the steps to the block: lead, speed, ramp, command.
void Plan(Move& m) {
  FindLead(m);
  m.fineFeedMove = m.kind == Kind::kFineFeed && m.feed;
  if (m.fineFeedMove)
    FineFeedSpeed(m);
  else
    LevelSpeed(m);
  if (m.kind == Kind::kNewest)
    NewestRamp(m);
  else if (m.fineFeedMove)
    FineFeedRamp(m);
  else
    LevelRamp(m);
  ChooseBlock(m);
}

// The Z lift's speed, kept to the start level of the kind.
int32_t ZLiftSpeed(const Move& m) {
  if (m.kind == Kind::kNewest) return std::min<int32_t>(m.v, 8 * gMoveStartFeed);
  if (m.kind == Kind::kBasic) return std::min<int32_t>(m.v, gMoveStartFeed);
  return std::max<int32_t>(1, std::min<int32_t>(static_cast<int32_t>(std::floor(m.fv + 0.5f)), gMoveStartFeed));
}

// The Z lift's last two bytes in the stream.
uint8_t ZLiftTail(const Move& m) { return m.inSteps ? 2 : (m.kind == Kind::kBasic && !m.call.withC) ? 2 : 3; }

// The path speed a level or newest-generation move runs at, tenths of a
// millimetre a second; false when it has none.
bool PathSpeedOf(const Move& m, double& tenths) {
  // A move in steps (a chord) has its lengths in steps: over the lead's step
  // length the same path speed as one in hundredths.
  const float factor =
      m.lead == 4 ? gZarnCAxisAnglePerStep / 100 : gAxisTravelPerStep[static_cast<size_t>(std::min(m.lead, 3))];
  // The newest generation runs the level it is sent with: shown is that
  // level's speed, also where the plan left the speed asked for unsnapped
  // (between two levels, or below the slowest).
  const int32_t v = m.kind == Kind::kNewest ? ZarnRunSpeed(m.topLevel, m.v) : m.speedField;
  const double t = m.leadLen / (static_cast<double>(v) * factor);
  if (!(t > 0)) return false;
  tenths = m.pathLen / t;
  return true;
}

// The path speed the move runs at, in the manual-control view.
void ShowPathSpeed(const Move& m) {
  ManualControlView& view = ZarnManualView();
  if (m.fineFeedMove) {
    const float e = m.divisorByte >= 1 ? static_cast<float>(m.speedField) / (m.divisorByte + 1) : m.speedField;
    const float t = m.leadLen / (e * gAxisTravelPerStep[static_cast<size_t>(std::min(m.lead, 3))]);
    view.ShowRealFeedThreeDecimals(TwoDecimals(m.pathLen / t));
    return;
  }
  double tenths = 0;
  if (PathSpeedOf(m, tenths)) view.ShowRealFeed(static_cast<int16_t>(std::floor(tenths + 0.5)));
}

// The record of the controller kind, spooled; err stays at the first fault.
void SpoolRecord(const Move& m, int16_t& err) {
  ZarnSpoolBlock block;
  block.Byte(m.command);
  block.Byte(m.code * 3);
  block.Byte(m.recordMask);
  if (m.kind == Kind::kNewest) {
    block.Int24(m.constantSteps);
    block.Int16(m.startLevel);
    block.Int16(m.topLevel);
    block.Int16(m.endLevel);
  } else {
    block.Byte(m.rampKind);
    block.Int16(m.startLevel);
    block.Int16(m.speedField);
    if (m.kind == Kind::kFineFeed) block.Byte(m.divisorByte);
  }
  block.Byte(m.dirBits);
  block.Int24(m.steps[m.lead]);
  for (int k = 0; k < m.otherCount; ++k) block.Int24(m.steps[m.others[k]]);
  // The longest the controller takes for it: the way at its slowest speed
  // (the newest generation's slowest level; the older ones' start rate,
  // steps a tenth of a second; the fine feed's is not known here).
  if (m.kind == Kind::kNewest) {
    NoteZarnSpoolLevelMoveTime(block.count, m.steps[m.lead], m.startLevel, m.topLevel, m.endLevel);
  } else {
    NoteZarnSpoolMoveTime(block.count, m.steps[m.lead], m.kind != Kind::kFineFeed ? 10.0 * m.startLevel : 0.0);
  }
  block.Spool(err);
}

// The newest generation's record sent at once: the command with its echo,
// the fields as the link sends them, ACK and the motion end.
void SendRecord(const Move& m, int16_t& err) {
  auto b = [&](int32_t value) {
    if (err == 0) SendZarnByte(value, err);
  };
  auto w16 = [&](int32_t value) {
    if (err == 0) SendZarnInt16(static_cast<int16_t>(value), err);
  };
  auto w24 = [&](int32_t value) {
    if (err == 0) SendZarnInt24(value, err);
  };
  // One exchange up to the ACK: a stop meanwhile is taken in the wait for
  // the motion's end.
  std::optional<ZarnCommandHandshake> handshake(std::in_place);
  SendZarnCommand(static_cast<uint8_t>(m.command), kZarnSyn, err, 1);
  b(m.code * 3);
  b(m.recordMask);
  w24(m.constantSteps);
  w16(m.startLevel);
  w16(m.topLevel);
  w16(m.endLevel);
  b(m.dirBits);
  w24(m.steps[m.lead]);
  for (int k = 0; k < m.otherCount; ++k) w24(m.steps[m.others[k]]);
  if (err) return;
  ExpectZarnByte(kZarnAck, err);
  handshake.reset();
  if (err) return;
  // The move's bound: all of it at its start level's speed (steps a second).
  const size_t start = static_cast<size_t>(std::max<int32_t>(0, m.startLevel));
  const int32_t startRate = start < gZarnLevelSpeeds.size() ? gZarnLevelSpeeds[start] / 10 : 1;
  WaitZarnCommandDone(err, ZarnMoveDeadlineMs(m.steps[m.lead], std::max<int32_t>(1, startRate)));
}

// The spindle output back on after a U move that switched it off.
void RestoreSpindle(Move& m) {
  if (m.withU && !gZarnAbortRequested && m.spindleErr == 0 && m.spindleWasOn)
    SwitchSpindleOutput(m.route, -1, m.spindleErr);
}

// The block fields and step counts the look-ahead takes over.
void HandOver(const Move& m, PreparedZarnMove& out) {
  out.command = m.command;
  out.leadCode = static_cast<int16_t>(m.code * 3);
  out.recordMask = m.recordMask;
  out.directionBits = m.dirBits;
  out.constantSteps = m.constantSteps;
  out.startLevel = m.startLevel;
  out.topLevel = m.topLevel;
  out.endLevel = m.endLevel;
  out.startSpeed = m.startSpeed;
  out.topSpeed = m.topSpeed;
  out.cruise = m.v;
  out.stepCounts[0] = m.steps[m.lead];
  for (int k = 0; k < m.otherCount; ++k) out.stepCounts[k + 1] = m.steps[m.others[k]];
  out.otherCount = m.otherCount;
  for (int i = 0; i < kAxes; ++i) out.signedSteps[i] = m.Signed(i);
  out.hasFourth = m.withU;
  out.feedMove = m.feed != 0;
}

// ---- One routine per mode ---------------------------------------------------------

// A spooled move past the look-ahead: a program move (1/100 mm) in the
// record of the connected kind, or a chord (steps) of the newest generation.
void SpoolStraightMove(const Call& call, ZarnMoveUnits units, int16_t& err) {
  Move m(call, units, units == ZarnMoveUnits::kSteps ? Kind::kNewest : ControllerKind(), Route::kSpool);
  if (!Measure(m, err)) return;
  if (m.kind == Kind::kNewest) {
    // The five-axis move goes without the play of the reversing axes.
    if (!call.withC && !CompensatePlay(m, err)) return;
    KeepPreviousSteps(m);
  }
  CountSteps(m);
  Plan(m);
  if (m.zLift) {
    SpoolZLift(ZLiftSpeed(m), m.steps[2], ZLiftTail(m), err);
    return;
  }
  ShowPathSpeed(m);
  SpoolRecord(m, err);
  RestoreSpindle(m);
  UpdateZarnStepPositions();
}

// A newest-generation move prepared for the look-ahead: the block is handed
// over instead of spooled (true), without the play compensation, which the
// look-ahead's blocks leave out. A Z lift flushes the look-ahead and is
// spooled at once (false, as when nothing moves).
bool PrepareForLookAhead(const Call& call, ZarnMoveUnits units, PreparedZarnMove& out, int16_t& err) {
  Move m(call, units, Kind::kNewest, Route::kSpool);
  if (!Measure(m, err)) return false;
  // A chord's counters before the move are those of its arc.
  if (units == ZarnMoveUnits::kHundredths) KeepPreviousSteps(m);
  CountSteps(m);
  Plan(m);
  if (m.zLift) {
    const int32_t speed = ZLiftSpeed(m);
    FlushZarnLookAhead(err);
    if (err == 0) SpoolZLift(speed, m.steps[2], ZLiftTail(m), err);
    return false;
  }
  ShowPathSpeed(m);
  HandOver(m, out);
  return true;
}

// A newest-generation move (steps) sent at once, waiting for its end; the
// step counters are left to the controller's report.
void SendDirectMove(const Call& call, int16_t& err) {
  Move m(call, ZarnMoveUnits::kSteps, Kind::kNewest, Route::kLink);
  if (!Measure(m, err) || !CompensatePlay(m, err)) return;
  Plan(m);
  if (m.zLift) {
    SendZLift(ZLiftSpeed(m), m.steps[2], err);
    return;
  }
  ShowPathSpeed(m);
  SendRecord(m, err);
  RestoreSpindle(m);
}

}  // namespace

// SpoolZarnLinearMove (defined beside the look-ahead) past the look-ahead:
// its flush, then the plain move.
void SpoolZarnPlainLinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                              int32_t u, int16_t& err) {
  if (ZarnIsNewest() && gLookAheadActive) {
    FlushZarnLookAhead(err);
    if (err) return;
  }
  SpoolStraightMove({mask, relative, feed, {x, y, z, u, 0}, false}, ZarnMoveUnits::kHundredths, err);
}

void SpoolZarnLinearMoveWithC(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                              int32_t u, int32_t c, int16_t& err) {
  err = 0;
  if (ZarnIsNewest() && gLookAheadActive) {
    if (!(mask & 0x28) && feed) {
      AppendZarnLookAheadLine(mask, relative, feed, x, y, z, u, err);
      return;
    }
    FlushZarnLookAhead(err);
    if (err) return;
  }
  SpoolStraightMove({mask, relative, feed, {x, y, z, u, c}, true}, ZarnMoveUnits::kHundredths, err);
}

void SpoolZarnChordMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z,
                        int32_t u, int16_t& err) {
  err = 0;
  if (gLookAheadActive) {
    if (!(mask & 8) && feed) {
      AppendZarnLookAheadChord(mask, relative, feed, x, y, z, u, err);
      return;
    }
    FlushZarnLookAhead(err);
    if (err) return;
  }
  SpoolStraightMove({mask, relative, feed, {x, y, z, u, 0}, false}, ZarnMoveUnits::kSteps, err);
}

void SendQL5LinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                       int16_t& err) {
  err = 0;
  SendDirectMove({mask, relative, feed, {x, y, z, u, 0}, false}, err);
}

bool PlanZarnChordMove(int16_t mask, int16_t feed, const int32_t (&steps)[4], ZarnChordPlan& out) {
  out = ZarnChordPlan{};
  if (!ZarnIsNewest()) return false;
  const Call call{mask, 1, feed, {steps[0], steps[1], steps[2], steps[3], 0}, false};
  Move m(call, ZarnMoveUnits::kSteps, Kind::kNewest, Route::kLink);
  // The axes and distances as the chord move takes them, without its
  // display, its targets kept and its travel check.
  m.feed = feed;
  m.mask = static_cast<int16_t>(mask & 0x0F);
  if (!ZarnHas(kCapIntermediate) && m.feed && gZarnFeed == 1000) m.feed = 0;
  if (gZarnWithZAxis != -1) m.mask &= ~4;
  if ((m.mask & 8) && !ZarnHas(kCapFourthAxis)) return false;
  for (int i = 0; i < 4; ++i) {
    if (!m.Moves(i)) continue;
    m.neg[i] = steps[i] < 0;
    m.d[i] = std::abs(steps[i]);
    if (m.d[i] == 0) m.mask &= static_cast<int16_t>(~kAxisBit[i]);
  }
  if (m.mask == 0 || !TakeSteps(m)) return false;
  FindLead(m);
  LevelSpeed(m);
  out.askedLeadSpeed = 10 * m.v;
  // The planner hands its start speed on in a global of its own.
  const int32_t startSpeed = gZarnRampStartSpeed;
  NewestRamp(m);
  gZarnRampStartSpeed = startSpeed;
  out.feedMove = m.feed != 0;
  out.lead = m.lead;
  out.leadSteps = m.steps[m.lead];
  out.topLevel = m.topLevel;
  out.runLeadSpeed = 10 * ZarnRunSpeed(m.topLevel, m.v);
  for (int i = 0; i < 4; ++i) out.length[i] = m.len[i];
  out.leadLength = m.leadLen;
  out.pathLength = m.pathLen;
  double tenths = 0;
  if (PathSpeedOf(m, tenths)) out.shownFeed = static_cast<int16_t>(std::floor(tenths + 0.5));
  out.runPathSpeed = tenths / 10;
  return true;
}

bool PrepareZarnLookAheadMove(ZarnMoveUnits units, int16_t mask, int16_t relative, int16_t feed, int32_t x,
                              int32_t y, int32_t z, int32_t u, PreparedZarnMove& move, int16_t& err) {
  const Call call{mask, relative, feed, {x, y, z, u, 0}, false};
  bool handed = false;
  const int32_t values[4] = {x, y, z, u};
  if (PrepareZarnFeedSegment(values, mask, relative, feed, units == ZarnMoveUnits::kSteps, move, handed, err))
    return handed;
  return PrepareForLookAhead(call, units, move, err);
}

void SpoolZarnSpindleRelay(int16_t on, int16_t& err) {
  err = 0;
  if (ZarnIsNewest() && gLookAheadActive) {
    FlushZarnLookAhead(err);
    if (err) return;
  }
  int16_t bit = 0x10;
  if (ZarnIsNewest()) {
    bit = 0x40;
  } else if (ZarnHas(kCapSpindleCommand)) {
    SpoolZarnSpindleSwitch(on, err);
    return;
  }
  if (on)
    gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~bit);
  else
    gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | bit);
  NoteZarnSpoolBlockTime(2, 0);  // outputs switch at once
  SpoolZarnByte(ZarnByte(ZarnCommand::kSetOutputs), err);
  if (err == 0) SpoolZarnByte(EncodeZarnOutputByte(gZarnOutputFlags), err);
}

void SpoolZarnSpindleSwitch(int16_t on, int16_t& err) {
  err = 0;
  if (ZarnIsNewest() && gLookAheadActive) {
    FlushZarnLookAhead(err);
    if (err) return;
  }
  gZarnSpindleOn = on ? -1 : 0;
  if (ZarnIsNewest()) {
    if (on)
      gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & ~0x40);
    else
      gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | 0x40);
    SpoolZarnOutputByte(err);
    return;
  }
  NoteZarnSpoolBlockTime(2, 0);  // an output: switches at once
  SpoolZarnByte(ZarnByte(ZarnCommand::kSwitchSpindle), err);
  if (err == 0) SpoolZarnByte(on & 0xFF, err);
}

void SpoolZarnBacklashMove(int16_t mask, int16_t xNegative, int16_t yNegative, int16_t zNegative, int16_t& err) {
  err = 0;
  if (!ZarnIsNewest()) return;
  const int16_t flags[3] = {xNegative, yNegative, zNegative};
  bool use[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    if (!(mask & kAxisBit[i])) continue;
    if (flags[i] == gZarnLastAxisDirection[i]) continue;
    gZarnLastAxisDirection[i] = flags[i];
    use[i] = true;
  }
  if (gZarnWithZAxis != -1) use[2] = false;
  int32_t steps[3] = {};
  int count = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (!use[i]) continue;
    steps[i] = static_cast<int32_t>(std::floor(gAxisBacklash[i] / gAxisTravelPerStep[i] + 0.5f));
    if (steps[i] <= 0) {
      use[i] = false;
      steps[i] = 0;
    } else {
      ++count;
    }
  }
  if (count == 0) return;
  int lead = 2, second = 0, third = 1;
  if (steps[0] >= steps[1] && steps[0] >= steps[2]) {
    lead = 0, second = 1, third = 2;
  } else if (steps[1] >= steps[0] && steps[1] >= steps[2]) {
    lead = 1, second = 0, third = 2;
  }
  int32_t v = std::max<int32_t>(1, RapidMax(count));
  if (count >= 2 && v > gAngleWindowStartFeed) {
    bool hit = InAngleWindow(GetVectorAngle36000(steps[lead], steps[second]));
    if (!hit && count == 3) hit = InAngleWindow(GetVectorAngle36000(steps[lead], steps[third]));
    if (hit) v = std::max<int32_t>(1, v * gAngleWindowPercent / 100);
  }
  v = v * gSpeedFactorAll / 100;
  if (use[2]) {
    const int32_t leadPlay = gAxisBacklash[static_cast<size_t>(lead)];
    const int32_t z = leadPlay > 0 ? std::max<int32_t>(1, gAxisBacklash[2] * 100 / leadPlay) : 1;
    if (z > gSpeedFactorZ) v = v * gSpeedFactorZ / z;
  }
  v = std::clamp<int32_t>(static_cast<int32_t>(std::floor(v / gAxisTravelPerStep[static_cast<size_t>(lead)])), 1,
                          8000);
  const int32_t r = gMoveStartFeed * 8;
  int32_t start = v <= r ? v * 10 : r * 10;
  int32_t top = v * 10;
  int32_t constant = 0;
  int16_t sl = 0, tl = 0, el = 0;
  PlanZarnRampSegment(start, top, steps[lead], constant, sl, tl, el);
  int16_t axisMask = 0;
  for (size_t i = 0; i < 3; ++i)
    if (use[i]) axisMask = static_cast<int16_t>(axisMask | kAxisBit[i]);
  if (gZarnWithZAxis) axisMask = static_cast<int16_t>(axisMask | 0x10);
  const int16_t dirBits = static_cast<int16_t>((xNegative ? 1 : 0) | (yNegative ? 2 : 0) | (zNegative ? 4 : 0));
  NoteZarnSpoolLevelMoveTime(22, steps[lead], sl, tl, el);
  SpoolZarnByte(ZarnByte(ZarnCommand::kBacklashMove), err);
  if (err == 0) SpoolZarnByte((lead + 3) * 3, err);
  if (err == 0) SpoolZarnByte(axisMask, err);
  if (err == 0) SpoolZarnInt24(constant, err);
  if (err == 0) SpoolZarnInt16(sl, err);
  if (err == 0) SpoolZarnInt16(tl, err);
  if (err == 0) SpoolZarnInt16(el, err);
  if (err == 0) SpoolZarnByte(dirBits, err);
  if (err == 0) SpoolZarnInt24(steps[lead], err);
  if (err == 0) SpoolZarnInt24(steps[second], err);
  if (err == 0) SpoolZarnInt24(steps[third], err);
}
