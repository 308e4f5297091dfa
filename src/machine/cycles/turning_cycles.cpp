// Grooving and thread turning.
#include "machine/cycles/turning_cycles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/lathe_flags.h"
#include "core/mode_state.h"
#include "machine/cycles/cycle_common.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/sync_move.h"
#include "machine/settings_names.h"

namespace {

// The values of one groove. Heights are above the work zero (Z = -height);
// P is the stepping axis, X or (lathe flag bit 0) Y.
struct Groove {
  bool onY = false;
  int32_t h0 = 0;         // start height
  int32_t gap = 0;        // A: approach gap above the start height
  int32_t bz = 0;         // Z backlash taken up by the moves, 0 none
  int32_t bzEnd = 0;      // the same for the final retract
  bool xBacklash = false; // stepping on X with X backlash
  int32_t o = 0;          // X backlash offset
  int32_t p1 = 0, p2 = 0; // first and last plunge
  int32_t s = 0;          // stepover
  bool wide = false;
};

class GrooveRun {
 public:
  GrooveRun(MotionPort& port, const GroovingArgs& a, const Groove& g, int16_t& err)
      : port_(port), a_(a), g_(g), err_(err) {}

  bool Stops() const { return CycleStops(err_); }
  void Z(int32_t height) { RapidZ(port_, -height, err_); }
  void FeedTo(int32_t height) { FeedZ(port_, -height, err_); }
  // To a height, taking up the Z backlash first when there is one.
  void Up(int32_t height, int32_t bz) {
    if (bz > 0) {
      Z(height + bz);
      if (Stops()) return;
    }
    Z(height);
  }
  void P(int32_t at) {
    if (g_.onY)
      port_.Move(2, 0, 0, 0, at, 0, 0, err_);
    else
      port_.Move(1, 0, 0, at, 0, 0, 0, err_);
  }
  int32_t StepToward(int32_t pc, int32_t end) const {
    return end >= pc ? std::min(pc + g_.s, end) : std::max(pc - g_.s, end);
  }
  // Plunges to `height` at every position from pc to end, with `lift`
  // between them; pc ends at end.
  template <class Lift>
  void Sweep(int32_t& pc, int32_t end, int32_t height, Lift lift) {
    for (;;) {
      FeedTo(height);
      if (Stops() || pc == end) return;
      lift();
      if (Stops()) return;
      pc = StepToward(pc, end);
      P(pc);
      if (Stops()) return;
    }
  }

  void Narrow();
  void WideSingle(int32_t& pc);
  void WideLayersBothWays(int32_t& pc);
  void WideLayers(int32_t& pc);

 private:
  MotionPort& port_;
  const GroovingArgs& a_;
  const Groove& g_;
  int16_t& err_;
};

void GrooveRun::Narrow() {
  if (a_.peck == 0) {
    FeedTo(a_.bottom);
    return;
  }
  // The first chip-break lift is by A, the later ones by the chip retract.
  int32_t d = g_.h0, r = g_.gap;
  do {
    d = std::max(a_.bottom, d - a_.peck);
    FeedTo(d);
    if (Stops()) return;
    if (d > a_.bottom) {
      if (a_.chipRetract > 0) {
        Up(d + r, g_.bz);
        r = a_.chipRetract;
      } else {
        Up(g_.h0 + g_.gap, g_.bz);
      }
      if (Stops()) return;
    }
  } while (d != a_.bottom);
}

void GrooveRun::WideSingle(int32_t& pc) {
  Sweep(pc, g_.p2, a_.bottom, [&] { Up(g_.h0 + g_.gap, g_.bz); });
}

void GrooveRun::WideLayersBothWays(int32_t& pc) {
  int32_t d = g_.h0, last = g_.h0, r = g_.gap;
  const auto lift = [&] { Z(a_.chipRetract > 0 ? last + r : g_.h0 + g_.gap); };
  const auto layerLift = [&] {
    if (a_.chipRetract > 0) r = a_.chipRetract;
    lift();
  };
  do {
    d = std::max(a_.bottom, d - a_.peck);
    Sweep(pc, g_.p2, d, lift);
    if (Stops()) return;
    last = d;
    if (d <= a_.bottom) break;
    layerLift();
    if (Stops()) return;
    d = std::max(a_.bottom, d - a_.peck);
    Sweep(pc, g_.p1, d, lift);
    if (Stops()) return;
    last = d;
    if (d > a_.bottom) {
      layerLift();
      if (Stops()) return;
    }
  } while (d != a_.bottom);
}

void GrooveRun::WideLayers(int32_t& pc) {
  int32_t d = g_.h0, last = g_.h0, r = g_.gap;
  const auto fullLift = [&] { Up(g_.h0 + g_.gap, g_.bz); };
  const auto lift = [&] {
    if (a_.chipRetract > 0)
      Up(last + r, g_.bz);
    else
      fullLift();
  };
  do {
    d = std::max(a_.bottom, d - a_.peck);
    Sweep(pc, g_.p2, d, lift);
    if (Stops()) return;
    last = d;
    if (d <= a_.bottom) break;
    if (g_.xBacklash) {
      fullLift();
      if (a_.chipRetract > 0) r = a_.chipRetract;
    } else {
      if (a_.chipRetract > 0) r = a_.chipRetract;
      lift();
    }
    if (Stops()) return;
    if (g_.xBacklash) {
      P(g_.p1 + g_.o);
      if (Stops()) return;
    }
    P(g_.p1);
    if (Stops()) return;
    pc = g_.p1;
    // On X the next layer starts from just above the last one.
    if (!g_.onY && a_.chipRetract > 0) {
      Z(last + r);
      if (Stops()) return;
    }
  } while (d != a_.bottom);
}

}  // namespace

GroovingArgs GroovingOf(const ProgramRecord& r) {
  return {static_cast<int16_t>(r.axisMask & 0xFFFF), r.x, r.y, r.z, r.u, r.param5, r.value44, r.param2};
}

ThreadTurningArgs ThreadTurningOf(const ProgramRecord& r) {
  return {r.x, r.y, r.value48, r.z, r.u, r.value44, r.value52, static_cast<int16_t>(r.axisMask & 0xFFFF)};
}

namespace {

int32_t Stepover(const GroovingArgs& a) {
  const int32_t tw = 2 * a.halfTool;
  if (a.overlap > 0 && a.overlap < 100)
    return static_cast<int32_t>(std::floor(static_cast<float>(tw) * static_cast<float>(a.overlap) / 100.0f));
  return a.halfTool;
}

bool IsWide(const GroovingArgs& a) { return a.halfTool > 0 && a.width > 0 && a.width > 2 * a.halfTool; }

}  // namespace

int16_t CheckZarnGrooving(const GroovingArgs& a) {
  if (a.peck < 0) return kCycleBadRecord;
  if (IsWide(a) && Stepover(a) <= 0) return kCycleBadRecord;
  return 0;
}

void RunZarnGroovingCycle(MotionPort& port, const GroovingArgs& a, int16_t& err) {
  err = CheckZarnGrooving(a);
  if (err != 0) return;
  Groove g;
  g.onY = (gLatheFlags & 1) != 0;
  g.h0 = gWorkZeroZ - port.Position(2);
  g.gap = std::max<int32_t>(a.safety / 10, 10);
  const bool lathe = gMachineIsLathe != 0;
  const int32_t bx = gAxisBacklash[0], bz = gAxisBacklash[2];
  g.bzEnd = lathe && bz > 0 ? bz : 0;
  // Stepping on Y, only the final retract takes up backlash.
  g.bz = g.onY ? 0 : g.bzEnd;
  g.xBacklash = !g.onY && lathe && bx > 0;
  const int axis = g.onY ? 1 : 0;
  const int32_t c = port.Position(axis) - (g.onY ? gWorkZeroY : gWorkZeroX);
  g.wide = IsWide(a);
  const int32_t tw = 2 * a.halfTool;
  if (a.mode == 1) {
    g.p1 = c - a.width / 2 + a.halfTool;
    g.p2 = g.p1 + a.width - tw;
    g.o = -bx;
  } else {
    g.p1 = c + a.width / 2 - a.halfTool;
    g.p2 = g.p1 - a.width + tw;
    g.o = bx;
  }
  g.s = Stepover(a);
  GrooveRun run(port, a, g, err);
  int32_t pc = g.p1;
  if (g.wide) {
    if (g.bz > 0) {
      run.Z(g.h0 + g.gap + 2 * g.bz);
      if (run.Stops()) return;
    }
    run.Z(g.h0 + g.gap);
    if (run.Stops()) return;
    if (g.xBacklash) {
      run.P(g.p1 + 2 * g.o);
      if (run.Stops()) return;
    }
    run.P(g.p1);
    if (run.Stops()) return;
  }
  RequestIntervalStart(port, err);
  if (run.Stops()) return;
  if (!g.wide)
    run.Narrow();
  else if (a.peck == 0)
    run.WideSingle(pc);
  else if (a.mode == 2)
    run.WideLayersBothWays(pc);
  else
    run.WideLayers(pc);
  if (run.Stops()) return;
  run.Up(g.h0, g.bzEnd);
  if (run.Stops()) return;
  RequestIntervalStop(port, err);
}

namespace {

class ThreadRun {
 public:
  ThreadRun(MotionPort& port, const ThreadTurningArgs& a, int16_t& err) : port_(port), a_(a), err_(err) {
    if (port.threadBacklashMoves) {
      bx_ = gAxisBacklash[0];
      bz_ = gAxisBacklash[2];
    }
    o_ = a.startX < a.endX ? -bx_ : bx_;
  }
  bool Stops() const { return CycleStops(err_); }
  void X(int32_t x) {
    if (bx_ != 0) {
      port_.Move(1, 0, 0, x + o_, 0, 0, 0, err_);
      if (Stops()) return;
    }
    port_.Move(1, 0, 0, x, 0, 0, 0, err_);
  }
  // One pass at Z d from Z `from`, coupled to X up to endX.
  void Pass(int32_t from, int32_t d, int32_t endX) {
    RapidZ(port_, from, err_);
    if (Stops()) return;
    RequestIntervalStart(port_, err_);
    if (Stops()) return;
    FeedZ(port_, d, err_);
    if (Stops()) return;
    port_.SyncMove(a_.mask, 0, 1, endX, 0, 0, a_.leadCount, err_);
    if (Stops()) return;
    RequestIntervalStop(port_, err_);
    if (Stops()) return;
    if (bz_ != 0) {
      RapidZ(port_, -(a_.safety + bz_), err_);
      if (Stops()) return;
    }
    RapidZ(port_, -a_.safety, err_);
  }

 private:
  MotionPort& port_;
  const ThreadTurningArgs& a_;
  int16_t& err_;
  int32_t bx_ = 0, bz_ = 0, o_ = 0;
};

}  // namespace

int16_t CheckZarnThreadTurning(const ThreadTurningArgs& a) {
  if ((a.mask & 1) == 0) return 0;
  // The step count as the coupled move rounds it; every pass but perhaps the
  // first runs from startX, and the offset passes are shifted whole.
  const float travel = static_cast<float>(std::abs(static_cast<int64_t>(a.endX) - a.startX));
  const int32_t count = static_cast<int32_t>(std::floor(travel / gAxisTravelPerStep[0] + 0.5f));
  return std::abs(a.leadCount) < count ? kZarnLeadBelowCount : 0;
}

void RunZarnThreadTurning(MotionPort& port, const ThreadTurningArgs& a, int16_t& err) {
  err = 0;
  const int32_t s = a.startX < a.endX ? a.offset : -a.offset;
  const int32_t gap = std::max<int32_t>(a.safety / 10, 10 * gStepFactor);
  gCycleApproachHeight = gap;
  // Each increment is at least 1, so the passes always reach the depth.
  const int32_t q1 = std::max(1, a.infeed), q2 = std::max(1, a.infeed / 2);
  const int32_t q4 = std::max(1, a.infeed / 4), q8 = std::max(1, a.infeed / 8);
  ThreadRun run(port, a, err);
  if (port.threadBacklashMoves && gAxisBacklash[0] != 0) {
    run.X(a.startX);
    if (run.Stops()) return;
  }
  int32_t d = 0, prev = 0;
  for (;;) {
    const int32_t inc = d < 50 ? q1 : d < 100 ? q2 : d < 200 ? q4 : q8;
    d = std::min(a.depth, d + inc);
    run.Pass(prev - gap, d, a.endX);
    prev = d;
    if (run.Stops()) return;
    if (d >= a.depth) break;
    run.X(a.startX);
    if (run.Stops()) return;
  }
  for (int i = 0; i < 2; ++i) {
    run.X(a.startX);
    if (run.Stops()) return;
    run.Pass(-gap, d, a.endX);
    if (run.Stops()) return;
  }
  if (s == 0) return;
  for (int i = 0; i < 3; ++i) {
    run.X(a.startX + s);
    if (run.Stops()) return;
    run.Pass(-gap, d, a.endX + s);
    if (run.Stops()) return;
  }
}
