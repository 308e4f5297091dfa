// Reference run and reference approach moves.
#include "machine/link/reference.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/geometry/vector_angle.h"
#include "core/mode_state.h"
#include "machine/link/commands.h"
#include "machine/link/function_state.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/ramp_plan.h"
#include "machine/link/ramps.h"
#include "machine/link/spindle.h"
#include "machine/link/uploads.h"
#include "machine/link/waits.h"
#include "machine/ports.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

double D(double v) { return v; }
int32_t Int(double v) { return static_cast<int32_t>(std::floor(v)); }
int32_t AtLeast1(double v) { return std::max(1, Int(v)); }

bool Oldest() { return !ZarnIsNewest() && !ZarnHas(kCapIntermediate) && !ZarnHas(kCapGeneration108); }

// The distance an axis may travel towards its switch; 0 when it stays.
struct Approach {
  int32_t distance = 0;  // 1/100 mm
  int32_t steps = 0;
  bool farEnd = false;
};

Approach ApproachOf(int axis) {
  Approach a;
  const int32_t p = gZarnMachinePos[axis], t = gZarnAxisTravel[axis];
  const bool farAllowed = (ZarnIsNewest() || ZarnHas(kCapIntermediate)) && ZarnHas(kCapEndSwitchByte) &&
                          (gReferenceDirections & (1 << axis));
  if (farAllowed) {
    if (p <= t - 1000) {
      a.distance = t - p - 1000;
      a.farEnd = true;
    }
  } else if (p > 1000 && p <= t) {
    a.distance = p - 1000;
  }
  if (a.distance <= 0) {
    a.distance = 0;
    return a;
  }
  const float f = gAxisTravelPerStep[axis] > 0 ? gAxisTravelPerStep[axis] : 1.0f;
  a.steps = static_cast<int32_t>(std::floor(static_cast<float>(a.distance) / f + 0.5f));
  return a;
}

int FirstAxis(int16_t set) {
  for (int i = 0; i < 3; ++i)
    if (set & (1 << i)) return i;
  return -1;
}

int16_t AxisMaskCode(int axis) { return static_cast<int16_t>(axis == 2 ? 0x14 : 1 << axis); }
int16_t LeadCode(int axis) { return static_cast<int16_t>((axis + 3) * 3); }

void ShowFeed(int32_t value) { ZarnManualView().ShowRealFeed(static_cast<int16_t>(value)); }

// Newest generation: start speed, plan, the shown feed and command 33.
void SendNewestMove(int lead, int16_t axes, int32_t v, int32_t l, int32_t second, uint8_t dirBits,
                    double shownFeed, int16_t& err) {
  if (!ZarnHasLevelTable()) {
    err = kZarnMissingFunction;
    return;
  }
  v = std::min<int32_t>(v, 8000);
  gZarnRampStartSpeed = v <= 8 * gMoveStartFeed ? v * 10 : 80 * gMoveStartFeed;
  int32_t target = v * 10, constant = 0;
  int16_t a = 0, b = 0, c = 0;
  PlanZarnRampSegment(gZarnRampStartSpeed, target, l, constant, a, b, c);
  v = static_cast<int32_t>(std::nearbyint(target / 10.0));
  // Shown is what the axis runs: the speed of the level sent (a speed the
  // plan leaves unsnapped runs at the level it got).
  v = ZarnRunSpeed(b, v);
  const float f = gAxisTravelPerStep[lead];
  const int32_t feed = Int(v * f + 0.5);
  if (shownFeed > 0 && feed > 0)
    ShowFeed(Int(shownFeed / (static_cast<double>(l) / feed) + 0.5));
  else
    ShowFeed(feed);
  DeclareZarnMotionLevel(b);
  RunZarnCommand(ZarnCommand::kMove,
                 {D(LeadCode(lead)), D(axes), D(constant), D(a), D(b), D(c), D(dirBits), D(l), D(second), 0}, err,
                 ZarnMoveDeadlineMs(l, std::max<int32_t>(1, gZarnRampStartSpeed / 10)));
  gZarnDeclaredMotionRate = -1;  // unused when the command failed before its wait
}

// Speed of an approach before its planning (all but the oldest generation).
int32_t ApproachSpeed(int axis) {
  int32_t v = AtLeast1(gRapidMaxFeed[0] * static_cast<double>(gSpeedFactorAll) / 100);
  if (axis == 2) v = AtLeast1(v * static_cast<double>(gSpeedFactorZ) / 100);
  const float f = gAxisTravelPerStep[axis] > 0 ? gAxisTravelPerStep[axis] : 1.0f;
  return Int(v / f);
}

// Capability 0x20 (and the zero move): ramp, shown feed and command 33.
void SendGeneration108Move(int axis, int32_t v, int32_t s, int16_t& err) {
  v = std::min<int32_t>(v, 1000);
  const int32_t r = gMoveStartFeed;
  int32_t start = 0, kind = 0;
  if (v <= r) {
    start = v;
    kind = 3;
  } else {
    start = r;
    kind = 0;
    const int32_t n = v - start + 1;
    if (n >= s / 2) {
      v = s / 2 + start - 1;
      if (v % 2 == 0) --v;
      if (v <= r) {
        start = v;
        kind = 3;
      }
    }
  }
  ShowFeed(Int(v * gAxisTravelPerStep[axis] + 0.5));
  RunZarnCommand(ZarnCommand::kMove, {D(LeadCode(axis)), D(AxisMaskCode(axis)), D(kind), D(start), D(v), 7, D(s), 0, 0},
                 err, ZarnMoveDeadlineMs(s, std::max<int32_t>(1, start)));
}

void ApproachOldest(int axis, const Approach& a, int16_t& err) {
  int32_t v = Int(4500.0 * gSpeedFactorAll / 100);
  if (axis == 2) v = Int(v * static_cast<double>(gSpeedFactorZ) / 100);
  const int32_t l = a.distance, h = l / 2;
  int32_t top = 0, start = 0, count = 0, kind = 0, feed = 0;
  ZarnCommand command = ZarnCommand::kMove;
  if (v <= 2500) {
    top = std::max(1, v / 10);
    if (top <= 100) {
      start = count = top;
      kind = 3;
    } else {
      start = 100;
      count = top - 99;
      if (count >= h) {
        top = h + 99;
        if (top % 2 == 0) --top;
        if (top <= 100) {
          start = count = top;
          kind = 3;
        } else {
          count = top - 99;
        }
      }
    }
    feed = top;
  } else {
    command = ZarnCommand::kFastMove;
    top = std::max(1, (v - 1000) / 14);
    if (top >= h) {
      top = h;
      if (top % 2 == 0) --top;
    }
    start = 1;
    count = top;
    feed = Int((top * 14 + 1000) / 10.0 + 0.5);
  }
  ShowFeed(feed);
  std::vector<double> values{D(LeadCode(axis)), D(AxisMaskCode(axis)), D(kind), D(start & 0xFF), D(top & 0xFF),
                             D(count & 0xFF)};
  for (int i = 0; i < 3; ++i) values.push_back(i == axis ? 255 : 0);
  for (double x : {D(l), D(h), 0.0, 0.0}) values.push_back(x);
  RunZarnCommand(command, values, err);
}

// ---- The reference run -------------------------------------------------------

struct ReferenceSpeeds {
  int32_t base = 1, z = 1, u = 1, c = 1;
};

ReferenceSpeeds SpeedsOfRun() {
  ReferenceSpeeds s;
  double base = 0;
  if (ZarnIsNewest() || ZarnHas(kCapIntermediate))
    base = Int(gMoveStartFeed * static_cast<double>(gSpeedFactorAll) / 100);
  else
    base = Int(gSpeedFactorAll * 150.0 / 100);
  s.base = AtLeast1(base);
  s.z = AtLeast1(Int(s.base * static_cast<double>(gSpeedFactorZ) / 100));
  s.u = AtLeast1(Int(s.base * static_cast<double>(gSpeedFactorU) / 100));
  s.c = s.u;
  return s;
}

double SpeedValue(int32_t speed) {
  if (!ZarnIsNewest()) return speed & 0xFF;
  int32_t divider = 0;
  ComputeZarnStepDivider(static_cast<int16_t>(std::min<int32_t>(speed, 32767)), divider);
  return divider;
}

void ShowAxisFeed(int axis, int32_t speed) {
  if (ZarnIsNewest() || ZarnHas(kCapIntermediate))
    ShowFeed(Int(speed * gAxisTravelPerStep[axis] + 0.5));
  else
    ShowFeed(speed);
}

bool Going(int16_t status) { return status == 0 && !gZarnAbortRequested; }

// The way (steps) a reference command of axis (0 X .. 3 U) may travel: to
// its switch from where the host knows the axis (the whole travel when it
// does not), and the 10 mm of the switch's zone the controller may run off
// it again.
int64_t ReferenceSteps(int axis) {
  const int32_t p = gZarnMachinePos[axis], t = gZarnAxisTravel[axis];
  const bool farEnd = axis < 3 && (ZarnIsNewest() || ZarnHas(kCapIntermediate)) && ZarnHas(kCapEndSwitchByte) &&
                      (gReferenceDirections & (1 << axis));
  int64_t way = t;
  if (p >= 0 && p <= t) way = farEnd ? t - p : p;
  way += 1000;
  // U counts motor increments already.
  const float f = axis < 3 && gAxisTravelPerStep[axis] > 0 ? gAxisTravelPerStep[axis] : 1.0f;
  return static_cast<int64_t>(std::ceil(static_cast<double>(way) / f));
}

// The way (steps) a reference command of the C axis may turn: back from
// where the host counts it to its zero, and one whole turn more to find the
// switch wherever it lies. Without a known step angle the controller's turn
// is not known either: no bound of its own.
int64_t ReferenceStepsOfC() {
  if (!(gZarnCAxisAnglePerStep > 0)) return -1;
  const int64_t turn = static_cast<int64_t>(std::ceil(36000.0 / gZarnCAxisAnglePerStep));
  return std::abs(static_cast<int64_t>(gZarnMachinePos[4])) + turn;
}

// The bound of a reference command's wait: its way at the reference speed
// (ten steps a second per unit, the rate ZarnMoveDeadlineMs takes), with
// that bound's margin. A reference run starts at its speed; it has no ramp.
int64_t ReferenceBoundMs(std::initializer_list<int> axes, int32_t speed) {
  int64_t steps = 0;
  for (int axis : axes) {
    const int64_t way = axis == 4 ? ReferenceStepsOfC() : ReferenceSteps(axis);
    if (way < 0) return kZarnLongestMoveMs;
    steps = std::max(steps, way);
  }
  return ZarnMoveDeadlineMs(static_cast<int32_t>(std::min<int64_t>(steps, INT32_MAX)), std::max<int32_t>(1, speed));
}

// Approach, then reference command c of axis (0 X, 1 Y, 2 Z, 3 U).
void ReferenceAxis(int axis, ZarnCommand command, int32_t speed, int16_t& status) {
  if (!Going(status)) return;
  if (axis < 3) ApproachZarnReferenceSwitch(static_cast<int16_t>(1 << axis), status);
  if (!Going(status)) return;
  ShowAxisFeed(axis, speed);
  DeclareZarnMotionRate(10.0 * speed);  // ten steps a second per unit
  RunZarnCommand(command, {SpeedValue(speed)}, status, ReferenceBoundMs({axis}, speed));
  gZarnDeclaredMotionRate = -1;
  if (status == 0 && ZarnIsNewest() && axis < 3) SetZarnAxisDirectionAfterReference(static_cast<int16_t>(1 << axis));
}

// U with the spindle output off around it; relay is the spindle output of the generation.
void ReferenceU(const ReferenceSpeeds& s, int16_t& status) {
  if (!Going(status)) return;
  int16_t st = 0;
  if (!ReadZarnFlag246(st) || st) return;
  const bool spindleWasOn = ZarnIsNewest() ? gZarnSpindleOn != 0 : !(gZarnOutputFlags & 0x10);
  if (spindleWasOn) {
    SwitchZarnSpindleRelay(0, status);
    WaitTicksOrStop(495);
  }
  if (Going(status)) StopZarnSpindle(status);
  if (status == kZarnMissingFunction) status = 0;
  if (Going(status)) {
    ShowAxisFeed(3, s.u);
    if ((ZarnIsNewest() || ZarnHas(kCapIntermediate)) && gUAxisUse == 0 && gUAxisEndSwitch == -1)
      ResetZarnUAxis(status);
    else
      RunZarnCommand(ZarnCommand::kReferenceU, {SpeedValue(s.u)}, status, ReferenceBoundMs({3}, s.u));
  }
  if (spindleWasOn && status == 0) SwitchZarnSpindleRelay(1, status);
}

void ReferenceXYTogether(int16_t mask, const ReferenceSpeeds& s, int16_t& status) {
  if ((mask & 3) == 3 && ZarnIsNewest()) {
    ApproachZarnReferenceXY(1, 2, status);
    if (!Going(status)) return;
    ShowAxisFeed(0, s.base);
    RunZarnCommand(ZarnCommand::kReferenceXY, {SpeedValue(s.base)}, status, ReferenceBoundMs({0, 1}, s.base));
    if (status == 0) SetZarnAxisDirectionAfterReference(3);
    return;
  }
  if (mask & 1) ReferenceAxis(0, ZarnCommand::kReferenceX, s.base, status);
  if (mask & 2) ReferenceAxis(1, ZarnCommand::kReferenceY, s.base, status);
}

void ReferenceC(const ReferenceSpeeds& s, int16_t& status) {
  if (!Going(status) || !gZarnCAxisEnabled) return;
  if (gZarnSpindleDriveState) {
    int16_t on = 0, dir = 0;
    int32_t rpm = 0;
    SetZarnSpindleState(on, dir, rpm, status);
    if (!Going(status)) return;
  }
  QueryZarnCAxis(status);
  if (!Going(status)) return;
  // A set in use whose C axis positions (mode 0) has its reference switch.
  auto referenced = [](const CAxisSettings& c) { return c.activated != 0 && c.mode == 0; };
  if (gZarnCAxisType == 1) {
    // The normal C axis runs its reference at the controller's own speed;
    // the host's C speed of the run stands for it in the bound.
    if (referenced(gCAxis))
      RunZarnCommand(ZarnCommand::kReferenceC, {}, status, ReferenceBoundMs({4}, s.c));
    else
      ResetZarnCAxis(status);
    gZarnCAxisSpindleMode = 0;
  } else if (gZarnCAxisType == 0) {
    if (referenced(gHighPowerCAxis)) {
      if (gZarnCServoPending) {
        SwitchZarnCAxisServo(1, status);
        gZarnCServoPending = 0;
        Wait600Ms();
      }
      if (status == 0)
        RunZarnCommand(ZarnCommand::kReferenceHighPowerC, {SpeedValue(s.c)}, status, ReferenceBoundMs({4}, s.c));
    } else {
      ResetZarnCAxis(status);
    }
    gZarnCAxisSpindleMode = 0;
  }
}

}  // namespace

int64_t ZarnReferenceBoundMs(int axis, int32_t speed) { return ReferenceBoundMs({axis}, speed); }

void ApproachZarnReferenceSwitch(int16_t axisSet, int16_t& err) {
  if (gZarnAbortRequested) return;
  const int axis = FirstAxis(axisSet);
  if (axis < 0) return;
  const Approach a = ApproachOf(axis);
  if (Oldest()) {
    if (a.farEnd || a.distance <= 0 || a.steps == 0) return;
    ApproachOldest(axis, a, err);
    return;
  }
  if (a.steps == 0) return;
  uint8_t dirBits = 7;
  if (a.farEnd) dirBits = static_cast<uint8_t>(dirBits & ~(1 << axis));
  if (ZarnIsNewest()) {
    const int16_t flag = a.farEnd ? 0 : -1;
    ZarnMoves().SendZarnBacklashMove(static_cast<int16_t>(1 << axis), flag, flag, flag, err);
    if (err || gZarnAbortRequested) return;
    SendNewestMove(axis, AxisMaskCode(axis), ApproachSpeed(axis), a.steps, 0, dirBits, 0, err);
    return;
  }
  int32_t v = ApproachSpeed(axis);
  if (ZarnHas(kCapIntermediate)) {
    v = std::min<int32_t>(v, 1000);
    int16_t start = 0, top = static_cast<int16_t>(v);
    int32_t kind = 0;
    const int16_t r = gMoveStartFeed;
    if (top <= r) {
      start = top;
      kind = 3;
    } else {
      start = r;
      FindZarnRampIndex(start, top, a.steps / 2);
      if (top <= r) {
        start = top;
        kind = 3;
      }
    }
    ShowFeed(Int(top * gAxisTravelPerStep[axis] + 0.5));
    std::vector<double> values{D(LeadCode(axis)), D(AxisMaskCode(axis)), D(kind), D(start), D(top)};
    if (ZarnHas(kCapFineFeed)) values.push_back(0);
    for (double x : {D(dirBits), D(a.steps), 0.0, 0.0}) values.push_back(x);
    RunZarnCommand(ZarnCommand::kMove, values, err, ZarnMoveDeadlineMs(a.steps, std::max<int16_t>(1, start)));
    return;
  }
  if (a.farEnd) return;  // capability 0x20 approaches its near end only
  SendGeneration108Move(axis, v, a.steps, err);
}

void ApproachZarnReferenceXY(int16_t axisX, int16_t axisY, int16_t& err) {
  if (gZarnAbortRequested) return;
  int16_t set = static_cast<int16_t>((axisX & 0xFF) | axisY);
  uint8_t dirBits = 7;
  Approach ax, ay;
  int16_t xFlag = -1, yFlag = -1;
  if (set & 1) {
    ax = ApproachOf(0);
    if (ax.steps == 0) set = static_cast<int16_t>(set & ~1);
    else if (ax.farEnd) dirBits &= ~1, xFlag = 0;
  }
  if (set & 2) {
    ay = ApproachOf(1);
    if (ay.steps == 0) set = static_cast<int16_t>(set & ~2);
    else if (ay.farEnd) dirBits &= ~2, yFlag = 0;
  }
  set &= 3;
  if (set == 0) return;
  ZarnMoves().SendZarnBacklashMove(set, xFlag, yFlag, -1, err);
  if (err || gZarnAbortRequested) return;
  const int32_t sx = (set & 1) ? ax.steps : 0, sy = (set & 2) ? ay.steps : 0;
  const int lead = (set & 1) && (sx >= sy || !(set & 2)) ? 0 : 1;
  const int32_t l = lead == 0 ? sx : sy, second = lead == 0 ? sy : sx;
  const int32_t angle = GetVectorAngle36000(l, second);
  const float r = std::sqrt(static_cast<float>(sx) * sx + static_cast<float>(sy) * sy);
  int32_t v = 0;
  if (set == 3) {
    v = std::max<int32_t>(1, gRapidMaxFeed[1]);
    if (v > gAngleWindowStartFeed && angle >= gAngleWindowFrom && angle <= gAngleWindowTo)
      v = AtLeast1(v * static_cast<double>(gAngleWindowPercent) / 100);
  } else {
    v = std::max<int32_t>(1, gRapidMaxFeed[0]);
  }
  v = Int(v * static_cast<double>(gSpeedFactorAll) / 100);
  const float f = gAxisTravelPerStep[lead] > 0 ? gAxisTravelPerStep[lead] : 1.0f;
  v = AtLeast1(v / f);
  SendNewestMove(lead, set, v, l, second, dirBits, r, err);
}

void MoveZarnAxisToZero(int16_t axisSet, int16_t& err) {
  if (!ZarnHas(kCapGeneration108) || gZarnAbortRequested) return;
  const int axis = FirstAxis(axisSet);
  if (axis < 0) return;
  int32_t v = AtLeast1(gMoveStartFeed * static_cast<double>(gSpeedFactorAll) / 100);
  if (axis == 2) v = AtLeast1(v * static_cast<double>(gSpeedFactorZ) / 100);
  const float f = gAxisTravelPerStep[axis] > 0 ? gAxisTravelPerStep[axis] : 1.0f;
  const int32_t s = static_cast<int32_t>(std::floor(static_cast<float>(gZarnMachinePos[axis]) / f + 0.5f));
  if (s == 0) return;
  v = Int(v / f);
  SendGeneration108Move(axis, v, s, err);
}

namespace {

void ReferenceRunOf(int16_t mask, int16_t& status);

}  // namespace

void RunZarnReferenceRun(int16_t mask, int16_t& status) {
  status = 0;
  mask = static_cast<int16_t>(mask & 0x2F);
  if (mask <= 0) mask = 0x2F;
  ReferenceRunOf(mask, status);
  // Every axis of the table at its switch: the position is the machine's
  // again (a lathe has no Y).
  const int16_t table = gMachineIsLathe ? 5 : 7;
  if (Going(status) && (mask & table) == table) NoteZarnReferenceRunDone();
}

namespace {

void ReferenceRunOf(int16_t mask, int16_t& status) {
  const ReferenceSpeeds s = SpeedsOfRun();
  const bool u = gUAxisInstalled != 0;
  if (ZarnIsNewest()) {
    if (mask & 4) ReferenceAxis(2, ZarnCommand::kReferenceZ, s.z, status);
    if (mask & 0x20) ReferenceC(s, status);
    if (u && gUAxisUse != 1) {
      if ((mask & 2) && !gMachineIsLathe) ReferenceAxis(1, ZarnCommand::kReferenceY, s.base, status);
      if (mask & 1) ReferenceAxis(0, ZarnCommand::kReferenceX, s.base, status);
      if (mask & 8) ReferenceU(s, status);
    } else if (u || !gMachineIsLathe) {
      ReferenceXYTogether(mask, s, status);
    } else if (mask & 1) {
      ReferenceAxis(0, ZarnCommand::kReferenceX, s.base, status);
    }
    return;
  }
  if (ZarnHas(kCapGeneration108)) {
    for (int axis : {2, 0, 1}) {
      if (!(mask & (1 << axis)) || !Going(status)) continue;
      ApproachZarnReferenceSwitch(static_cast<int16_t>(1 << axis), status);
      if (Going(status)) MoveZarnAxisToZero(static_cast<int16_t>(1 << axis), status);
    }
    return;
  }
  // Capability 4 and the oldest generations share the order.
  if (mask & 4) ReferenceAxis(2, ZarnCommand::kReferenceZ, s.z, status);
  if (u && ZarnHas(kCapFourthAxis) && gUAxisUse != 1) {
    if (mask & 2) ReferenceAxis(1, ZarnCommand::kReferenceY, s.base, status);
    if (mask & 1) ReferenceAxis(0, ZarnCommand::kReferenceX, s.base, status);
    if (mask & 8) ReferenceU(s, status);
  } else {
    if (mask & 1) ReferenceAxis(0, ZarnCommand::kReferenceX, s.base, status);
    if (mask & 2) ReferenceAxis(1, ZarnCommand::kReferenceY, s.base, status);
  }
}

}  // namespace
