// Spooled straight moves of every controller kind. One preparation serves
// the program moves (1/100 mm), the chord moves (steps) and the look-ahead;
// the record of the controller kind is spooled from its result.
#include "machine/spool/spool_moves.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/geometry/vector_angle.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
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

enum class Mode { kLinear, kChord, kLookAheadLine, kLookAheadChord, kDirect };

struct Call {
  int16_t mask;
  int16_t relative;
  int16_t feed;
  int32_t v[kAxes];
  bool withC;
};

// The Z lift under depth regulation: the Z move, speed, 0, then two bytes.
void SpoolZLift(int32_t speed, uint8_t tail, int16_t& err) {
  const int32_t bytes[] = {ZarnByte(ZarnCommand::kZMove), speed & 0xFF, 0, tail, tail};
  for (int32_t b : bytes) {
    SpoolZarnByte(b, err);
    if (err) return;
  }
}

// The same lift sent at once: command, the four bytes, ACK, completion.
void SendZLift(int32_t speed, int16_t& err) {
  SendZarnCommand(ZarnCommand::kZMove, kZarnSyn, err, 1);
  const int32_t bytes[] = {speed & 0xFF, 0, 2, 2};
  for (int32_t b : bytes)
    if (err == 0) SendZarnByte(b, err);
  if (err == 0) ExpectZarnByte(kZarnAck, err);
  if (err == 0) WaitZarnCommandDone(err);
}

// The spindle output around U moves: spooled, or switched at once.
void SwitchSpindleOutput(bool direct, int16_t on, int16_t& err) {
  if (direct)
    SwitchZarnSpindleRelay(on, err);
  else
    SpoolZarnSpindleRelay(on, err);
}

// The whole move. out: the look-ahead modes stop before spooling and hand
// the block over; false then when nothing is handed over.
bool SpoolMove(const Call& call, Mode mode, PreparedZarnMove* out, int16_t& err) {
  const bool direct = mode == Mode::kDirect;
  const bool chord = mode == Mode::kChord || mode == Mode::kLookAheadChord || direct;
  const bool forLookAhead = mode == Mode::kLookAheadLine || mode == Mode::kLookAheadChord;
  const Kind kind = chord || forLookAhead ? Kind::kNewest : ControllerKind();
  ManualControlView& view = ZarnManualView();
  int16_t feed = call.feed;
  int16_t mask = static_cast<int16_t>(call.mask & (call.withC ? 0x2F : 0x0F));
  view.ShowFeedRate();
  err = 0;
  if ((mask & 8) && !ZarnHas(kCapFourthAxis)) {
    err = kZarnMissingFunction;
    return false;
  }
  if (call.withC && !(ZarnIsNewest() && gZarnCAxisEnabled)) mask &= ~0x20;
  if (chord) {
    if (!ZarnHas(kCapIntermediate) && feed && gZarnFeed == 1000) feed = 0;
    for (size_t i = 0; i < 4; ++i) gZarnLastTarget[i] = call.v[i];
  }
  if (gZarnWithZAxis != -1) mask &= ~4;

  // Distances.
  int32_t d[kAxes] = {};
  for (int i = 0; i < kAxes; ++i) {
    if (!(mask & kAxisBit[i])) continue;
    if (call.relative)
      d[i] = call.v[i];
    else if (chord && i < 3)
      d[i] = InSteps(WorkZeroOfAxis(i), i) + call.v[i] - gZarnStepPos[static_cast<size_t>(i)];
    else if (chord && i == 3)
      d[i] = WorkZeroOfAxis(3) + call.v[3] - gZarnMachinePos[3];
    else
      d[i] = WorkZeroOfAxis(i) + call.v[i] - gZarnSpoolPos[static_cast<size_t>(i)];
    if (d[i] == 0) mask &= static_cast<int16_t>(~kAxisBit[i]);
  }
  if (mask == 0) return false;

  // The high-power C servo comes back after an abort before the first C move.
  if ((mask & 0x20) && gZarnCAxisType == 0 && gHighPowerCAxis.activated == -1 && gZarnCServoPending) {
    int16_t e = 0;
    SpoolZarnCAxisServo(1, e);
    gZarnCServoPending = 0;
    Wait600Ms();
  }

  // Travel limits.
  bool neg[kAxes] = {};
  bool spindleWasOn = false;
  int16_t e2 = 0;
  for (int i = 0; i < kAxes; ++i) {
    if (!(mask & kAxisBit[i])) continue;
    int64_t target = 0, low = 0, high = gZarnAxisTravel[static_cast<size_t>(i)];
    if (chord && i < 3) {
      target = static_cast<int64_t>(gZarnStepPos[static_cast<size_t>(i)]) + d[i];
      high = InSteps(gZarnAxisTravel[static_cast<size_t>(i)], i);
    } else if (chord && i == 3) {
      target = static_cast<int64_t>(gZarnMachinePos[3]) + d[i];
    } else {
      target = static_cast<int64_t>(gZarnSpoolPos[static_cast<size_t>(i)]) + d[i];
    }
    if (i == 4) low = kLowestC;
    if (target < low || target > high) {
      err = static_cast<int16_t>(err | kAxisBit[i]);
    } else {
      neg[i] = d[i] < 0;
      d[i] = std::abs(d[i]);
    }
    if (i == 3 && gZarnSpindleOn) {
      // The spindle output stays off while U moves.
      spindleWasOn = true;
      SwitchSpindleOutput(direct, 0, e2);
      if (e2 == 0) WaitTicksOrStop(495);
    }
  }
  if (err) {
    if (err >= 32)
      err = static_cast<int16_t>(err + 171);
    else if (err >= 8)
      err = static_cast<int16_t>(err + 124);
    return false;
  }

  // Lengths and steps.
  float len[kAxes] = {};
  int32_t steps[kAxes] = {};
  for (int i = 0; i < kAxes; ++i) {
    if (!(mask & kAxisBit[i])) continue;
    if (chord || i >= 3) {
      steps[i] = d[i];
      len[i] = static_cast<float>(d[i]);
      if (!chord && i == 3) len[i] = gAxisTravelPerStep[3] * static_cast<float>(d[i]);
    } else {
      len[i] = static_cast<float>(d[i]);
      steps[i] = static_cast<int32_t>(std::floor(len[i] / gAxisTravelPerStep[static_cast<size_t>(i)] + 0.5f));
    }
    if (steps[i] == 0) mask &= static_cast<int16_t>(~kAxisBit[i]);
  }
  if (mask == 0) return false;

  if (kind == Kind::kNewest) {
    if (direct) {
      ZarnMoves().SendZarnBacklashMove(mask, neg[0] ? -1 : 0, neg[1] ? -1 : 0, neg[2] ? -1 : 0, err);
      if (err || gZarnAbortRequested) return false;
    } else if (!forLookAhead && !call.withC) {
      SpoolZarnBacklashMove(mask, neg[0] ? -1 : 0, neg[1] ? -1 : 0, neg[2] ? -1 : 0, err);
      if (err || gZarnAbortRequested) return false;
    }
    if (mode != Mode::kLookAheadChord && !direct)
      for (size_t i = 0; i < 4; ++i)
        if (mask & kAxisBit[i]) gZarnPrevStepPos[i] = gZarnStepPos[i];
  }
  // The direct move leaves the counters to the controller's report.
  if (!direct)
    for (size_t i = 0; i < kAxes; ++i)
      if (mask & kAxisBit[i]) gZarnStepPos[i] += neg[i] ? -steps[i] : steps[i];

  const bool withU = (mask & 8) != 0;
  const bool withC = (mask & 0x20) != 0;
  // Leading axis: the most steps, ties to the earlier axis.
  int lead = 0;
  for (int i = 1; i < kAxes; ++i)
    if (steps[i] > steps[lead]) lead = i;
  const int pool = withC ? 5 : withU ? 4 : 3;
  int others[4] = {};
  int otherCount = 0;
  for (int i = 0; i < pool; ++i)
    if (i != lead) others[otherCount++] = i;
  const int32_t half = steps[lead] / 2;
  int16_t dirBits = 0;
  for (int i = 0; i < kAxes; ++i)
    if ((mask & kAxisBit[i]) && neg[i]) dirBits = static_cast<int16_t>(dirBits | (i == 4 ? 16 : kAxisBit[i]));

  const float leadLen = len[lead];
  double sum = 0;
  for (float l : len) sum += static_cast<double>(l) * l;
  const float pathLen = static_cast<float>(std::sqrt(sum));
  int n = 0;
  for (int i = 0; i < kAxes; ++i)
    if (mask & kAxisBit[i]) ++n;
  // The angles to the other axes (0 for one that does not move), worked out
  // only where the angle window asks for them.
  auto inWindow = [&](int k) {
    return k < otherCount && steps[others[k]] ? ZarnStepsInAngleWindow(steps[lead], steps[others[k]]) : InAngleWindow(0);
  };
  auto windowHit = [&] {
    if (n < 2) return false;
    if (inWindow(0)) return true;
    if (n >= 3 && inWindow(1)) return true;
    return n >= 4 && inWindow(2);
  };
  const bool zMoves = (mask & 4) != 0;

  // Speed.
  int32_t v = 1;
  float fv = 0.01f;
  const bool fineFeedMove = kind == Kind::kFineFeed && feed;
  if (fineFeedMove) {
    fv = std::max(0.01f, gZarnFeed);
    fv = std::min<float>(fv, FeedMax(n));
    if (n >= 2 && fv > gAngleWindowStartFeed && windowHit())
      fv = std::max(0.01f, TwoDecimals(fv * gAngleWindowPercent / 100));
    fv = std::max(0.01f, fv * gSpeedFactorAll / 100);
    fv = std::max(0.01f, TwoDecimals(fv * leadLen / pathLen));
    auto share = [&](float l, int16_t pct) {
      const int32_t r = std::max<int32_t>(1, static_cast<int32_t>(std::floor(l * 100 / leadLen)));
      if (r > pct) fv = std::max(0.01f, TwoDecimals(fv * pct / static_cast<float>(r)));
    };
    if (zMoves) share(len[2], gSpeedFactorZ);
    if (withU) share(len[3], gSpeedFactorU);
    if (lead < 3) fv = std::max(0.01f, fv / gAxisTravelPerStep[static_cast<size_t>(lead)]);
    fv = std::min(TwoDecimals(fv), 1000.0f);
  } else {
    if (feed) {
      v = std::max<int32_t>(1, static_cast<int32_t>(std::floor(gZarnFeed)));
      v = std::min<int32_t>(v, FeedMax(n));
    } else {
      v = std::max<int32_t>(1, RapidMax(n));
    }
    if (n >= 2 && v > gAngleWindowStartFeed && windowHit())
      v = std::max<int32_t>(1, v * gAngleWindowPercent / 100);
    if (feed) {
      v = std::max<int32_t>(1, v * gSpeedFactorAll / 100);
      v = std::max<int32_t>(1, static_cast<int32_t>(std::floor(leadLen * static_cast<float>(v) / pathLen)));
    } else {
      v = v * gSpeedFactorAll / 100;
    }
    auto share = [&](float l, int16_t pct) {
      const int32_t r = std::max<int32_t>(1, static_cast<int32_t>(std::floor(l * 100 / leadLen)));
      if (r > pct) {
        v = v * pct / r;
        if (feed) v = std::max<int32_t>(1, v);
      }
    };
    if (zMoves) share(len[2], gSpeedFactorZ);
    if (withU) share(len[3], gSpeedFactorU);
    if (lead < 3)
      v = std::max<int32_t>(1, static_cast<int32_t>(std::floor(static_cast<float>(v) /
                                                               gAxisTravelPerStep[static_cast<size_t>(lead)])));
    else if (lead == 3 && kind == Kind::kNewest)
      v = std::max<int32_t>(1, v * 8);
    else if (lead == 3)
      v = std::min<int32_t>(std::max<int32_t>(1, v), 1000);  // a U lead on older kinds: unconverted
    else
      v = std::min<int32_t>(v, 200);
    v = std::min<int32_t>(v, kind == Kind::kNewest ? 8000 : 1000);
  }

  // Ramp plan.
  int32_t constantSteps = 0;
  int16_t startLevel = 0, topLevel = 0, endLevel = 0, rampKind = 3, speedField = 0, divisorByte = 0;
  int32_t startSpeed = 0, target = 0;
  if (kind == Kind::kNewest) {
    gZarnRampStartSpeed = 10 * std::min<int32_t>(v, 8 * gMoveStartFeed);
    target = 10 * v;
    PlanZarnRampSegment(gZarnRampStartSpeed, target, steps[lead], constantSteps, startLevel, topLevel, endLevel);
    startSpeed = gZarnRampStartSpeed;
    v = static_cast<int32_t>(std::nearbyint(target / 10.0));
  } else if (!fineFeedMove) {
    if (v > gMoveStartFeed) {
      startLevel = gMoveStartFeed;
      rampKind = 0;
      int16_t level = static_cast<int16_t>(v);
      FindZarnRampIndex(startLevel, level, half);
      v = level;
      if (v <= gMoveStartFeed) {
        startLevel = static_cast<int16_t>(v);
        rampKind = 3;
      }
    } else {
      startLevel = static_cast<int16_t>(v);
    }
    speedField = static_cast<int16_t>(v);
  } else {
    int16_t level = 0, divisor = 1;
    if (fv > gMoveStartFeed) {
      level = static_cast<int16_t>(std::floor(fv + 0.5f));
      startLevel = gMoveStartFeed;
      rampKind = 0;
      FindZarnRampIndex(startLevel, level, half);
      if (level <= gMoveStartFeed) {
        startLevel = level;
        rampKind = 3;
      }
    } else {
      const int32_t rate = static_cast<int32_t>(std::floor(fv * 100 + 0.5f));
      SplitZarnRateFactors(rate, level, divisor);
      startLevel = level;
    }
    speedField = level;
    divisorByte = static_cast<int16_t>(std::max(0, divisor - 1));
  }

  // Command, lead code and record mask.
  int16_t command = ZarnByte(ZarnCommand::kMove);
  int code = lead + 3;
  int16_t recordMask = static_cast<int16_t>(mask & 0x2F);
  if (withC) {
    command = ZarnByte(ZarnCommand::kMoveWithC);
    code = lead + 33;
  } else if (withU) {
    command = ZarnByte(ZarnCommand::kMoveWithU);
    code = lead + 32;
  } else if (feed && gZarnM71Active && gZarnWithZAxis) {
    if ((call.mask & 7) < 4) {
      code = lead + 42;
      recordMask = static_cast<int16_t>(recordMask | 4);
    } else if ((call.mask & 7) == 4 && (mask & 4) && !neg[2]) {
      // The lift test in one unit: the spooled (or machine) Z plus the Z
      // steps as a length, against the work zero.
      const double base = chord ? gZarnMachinePos[2] : gZarnSpoolPos[2];
      if (static_cast<double>(gWorkZeroZ) < base + steps[2] * static_cast<double>(gAxisTravelPerStep[2])) {
        int32_t speed = 0;
        if (kind == Kind::kNewest)
          speed = std::min<int32_t>(v, 8 * gMoveStartFeed);
        else if (kind == Kind::kBasic)
          speed = std::min<int32_t>(v, gMoveStartFeed);
        else
          speed = std::max<int32_t>(1, std::min<int32_t>(static_cast<int32_t>(std::floor(fv + 0.5f)), gMoveStartFeed));
        if (forLookAhead) {
          FlushZarnLookAhead(err);
          if (err) return false;
        }
        const uint8_t tail = chord ? 2 : (kind == Kind::kBasic && !call.withC) ? 2 : 3;
        if (direct)
          SendZLift(speed, err);
        else
          SpoolZLift(speed, tail, err);
        return false;
      }
    }
  }
  if (gZarnWithZAxis) recordMask = static_cast<int16_t>(recordMask | 16);

  // Displayed path speed.
  if (kind == Kind::kFineFeed && fineFeedMove) {
    const float e = divisorByte >= 1 ? static_cast<float>(speedField) / (divisorByte + 1) : speedField;
    const float t = leadLen / (e * gAxisTravelPerStep[static_cast<size_t>(std::min(lead, 3))]);
    view.ShowRealFeedThreeDecimals(TwoDecimals(pathLen / t));
  } else {
    const float factor = lead == 4 ? gZarnCAxisAnglePerStep / 100 : chord ? 1.0f : gAxisTravelPerStep[static_cast<size_t>(lead)];
    const double t = leadLen / (static_cast<double>(kind == Kind::kNewest ? v : speedField) * factor);
    if (t > 0) view.ShowRealFeed(static_cast<int16_t>(std::floor(pathLen / t + 0.5)));
  }

  if (out) {
    out->command = command;
    out->leadCode = static_cast<int16_t>(code * 3);
    out->recordMask = recordMask;
    out->directionBits = dirBits;
    out->constantSteps = constantSteps;
    out->startLevel = startLevel;
    out->topLevel = topLevel;
    out->endLevel = endLevel;
    out->startSpeed = startSpeed;
    out->topSpeed = target;
    out->cruise = v;
    out->stepCounts[0] = steps[lead];
    for (int k = 0; k < otherCount; ++k) out->stepCounts[k + 1] = steps[others[k]];
    out->otherCount = otherCount;
    for (int i = 0; i < kAxes; ++i) out->signedSteps[i] = neg[i] ? -steps[i] : steps[i];
    out->hasFourth = withU;
    out->feedMove = feed != 0;
    return true;
  }

  // The record of the controller kind, byte by byte while err stays 0.
  ZarnSpoolBlock block;
  block.Byte(command);
  block.Byte(code * 3);
  block.Byte(recordMask);
  if (kind == Kind::kNewest) {
    block.Int24(constantSteps);
    block.Int16(startLevel);
    block.Int16(topLevel);
    block.Int16(endLevel);
  } else {
    block.Byte(rampKind);
    block.Int16(startLevel);
    block.Int16(speedField);
    if (kind == Kind::kFineFeed) block.Byte(divisorByte);
  }
  block.Byte(dirBits);
  block.Int24(steps[lead]);
  for (int k = 0; k < otherCount; ++k) block.Int24(steps[others[k]]);
  if (direct) {
    // The command with its echo, then the fields as the link sends them.
    auto b = [&](int32_t value) {
      if (err == 0) SendZarnByte(value, err);
    };
    auto w16 = [&](int32_t value) {
      if (err == 0) SendZarnInt16(static_cast<int16_t>(value), err);
    };
    auto w24 = [&](int32_t value) {
      if (err == 0) SendZarnInt24(value, err);
    };
    SendZarnCommand(static_cast<uint8_t>(command), kZarnSyn, err, 1);
    b(code * 3);
    b(recordMask);
    w24(constantSteps);
    w16(startLevel);
    w16(topLevel);
    w16(endLevel);
    b(dirBits);
    w24(steps[lead]);
    for (int k = 0; k < otherCount; ++k) w24(steps[others[k]]);
  } else {
    block.Spool(err);
  }
  if (direct && err == 0) {
    ExpectZarnByte(kZarnAck, err);
    if (err == 0) WaitZarnCommandDone(err);
  }
  if (withU && !gZarnAbortRequested && e2 == 0 && spindleWasOn) SwitchSpindleOutput(direct, -1, e2);
  if (!direct) UpdateZarnStepPositions();
  return false;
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
  SpoolMove({mask, relative, feed, {x, y, z, u, 0}, false}, Mode::kLinear, nullptr, err);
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
  SpoolMove({mask, relative, feed, {x, y, z, u, c}, true}, Mode::kLinear, nullptr, err);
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
  SpoolMove({mask, relative, feed, {x, y, z, u, 0}, false}, Mode::kChord, nullptr, err);
}

void SendQL5LinearMove(int16_t mask, int16_t relative, int16_t feed, int32_t x, int32_t y, int32_t z, int32_t u,
                       int16_t& err) {
  err = 0;
  SpoolMove({mask, relative, feed, {x, y, z, u, 0}, false}, Mode::kDirect, nullptr, err);
}

bool PrepareZarnLookAheadMove(ZarnMoveUnits units, int16_t mask, int16_t relative, int16_t feed, int32_t x,
                              int32_t y, int32_t z, int32_t u, PreparedZarnMove& move, int16_t& err) {
  const Mode mode = units == ZarnMoveUnits::kSteps ? Mode::kLookAheadChord : Mode::kLookAheadLine;
  const Call call{mask, relative, feed, {x, y, z, u, 0}, false};
  bool handed = false;
  const int32_t values[4] = {x, y, z, u};
  if (PrepareZarnFeedSegment(values, mask, relative, feed, mode == Mode::kLookAheadChord, move, handed, err))
    return handed;
  return SpoolMove(call, mode, &move, err);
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
