// Cycles and depth loops of the translator. Heights and depths here count
// into the workpiece from the zero point (a negative value lies above it),
// as the linker writes them; the linear move's program Z counts upwards, so
// every Z target is handed over turned round.
#include "sim/cycles.h"

#include <algorithm>

#include "core/mode_state.h"
#include "machine/settings_names.h"
#include "sim/cycles/record_cycles.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/operator_waits.h"
#include "sim/relays.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {

constexpr int16_t kRapid = 0, kFeed = 1;

bool Go(int16_t result) { return result == 0 && gSimAbortRequested == 0; }
bool Dispensing() { return gSimDispenseOn != 0; }

// A record without a positive feed leaves the current one in force.
void FeedUpdate(const ProgramRecord& r) {
  if (r.feed > 0) gSimFeed = r.feed;
}

// Steps of one sequence: each runs only while no error and no abort stand.
struct Seq {
  // A reference to the caller's result, so an error set by one move stops the next link of the
  // chain.
  int16_t& result;
  bool ok() const { return Go(result); }
  Seq& Z(int16_t feed, int32_t depth) {
    if (ok()) SimLinearMove(4, 0, feed, 0, 0, depth, result);
    return *this;
  }
  Seq& ZBy(int16_t feed, int32_t down) {
    if (ok()) SimLinearMove(4, -1, feed, 0, 0, down, result);
    return *this;
  }
  Seq& XY(int32_t x, int32_t y) {
    if (ok()) SimLinearMove(3, 0, kRapid, x, y, 0, result);
    return *this;
  }
  Seq& X(int16_t feed, int32_t x) {
    if (ok()) SimLinearMove(1, 0, feed, x, 0, 0, result);
    return *this;
  }
  Seq& Travel() {
    if (ok()) SimTravel();
    return *this;
  }
  Seq& Working() {
    if (ok()) SimWorking();
    return *this;
  }
  Seq& Dispenser(int16_t on) {
    if (ok()) SwitchSimDispenser(on, result);
    // Placed here
    return *this;
  }
  // Dispenser off with dispensing, else travel.
  Seq& OffOrTravel() { return Dispensing() ? Dispenser(0) : Travel(); }
};

// The last level is cut short to end exactly on the total: total 250 and step 100 give 100, 200,
// 250.
int32_t NextLevel(const SimDepthLoop& l) { return std::min(l.total, l.depth + l.step); }

// The level step of an opening record; a step of 0 or less would never reach
// the total depth, so the loop is refused when it opens.
bool TakeStep(SimDepthLoop& l, int32_t step, int16_t& result) {
  // With dispensing the whole depth is one step, so the loop has a single level.
  l.step = Dispensing() ? l.total : step;
  if (l.step <= 0) {
    result = 19;
    return false;
  }
  return true;
}

void JumpBack(SimPass& p) { p.next = p.depthLoop.start; }

void CloseShift(SimDepthLoop& l) {
  // The flag makes a second call harmless; without it an old saved zero would overwrite the
  // current one.
  if (!l.zeroShifted) return;
  gSimZeroZ = l.savedZeroZ;
  l.zeroShifted = false;
}

// A loop that shifts the Z zero per level: an earlier shift closed, the
// record's clearance, and a retract above its second height by a tenth of the
// gap between the two (10 at least).
void OpenShiftedLoop(SimDepthLoop& l, const ProgramRecord& r) {
  // An earlier shift has to be undone before the zero is saved below, or the shifted value would
  // be kept as the true one.
  CloseShift(l);
  l.zeroShifted = true;
  l.savedZeroZ = gSimZeroZ;
  l.clearance = r.value44;
  // With heights of 500 and 200 the retract is 200 + 300 / 10 = 230; a gap under 100 uses the
  // minimum of 10.
  l.retract = r.value48 + std::max((r.value44 - r.value48) / 10, 10);
}

// Three relative moves that add up to zero, so the tool ends at its starting height. With
// clearance 1000, depth 500 and a rest of 100 they are 900 rapid, 600 at feed and -1500 rapid. The
// rest is the part of the clearance already covered at feed: a tenth of it, but at least 50 step
// factors.
void Drill81(int16_t& result) {
  Seq s{result};
  const int32_t u = gStepFactor;
  const int32_t round10 = SimRound(static_cast<float>(gSimCycleClearance) * 0.1f);
  const int32_t rest = std::max(round10, 50 * u);
  gSimPassDepth = gSimCycleDepth + rest;
  s.ZBy(kRapid, gSimCycleClearance - rest).ZBy(kFeed, gSimPassDepth).ZBy(kRapid, -(gSimCycleClearance + gSimCycleDepth));
}

void Peck281(const ProgramRecord& r, int16_t& result) {
  Seq s{result};
  s.Travel().Z(kRapid, gSimCycleClearance).XY(r.x, r.y).Z(kRapid, gSimCycleApproachZ);
  if (!Dispensing()) {
    // A depth of 0 or less passes this test, since the refusal concerns a positive depth that the
    // steps cannot reach.
    if (gSimCyclePeckStep <= 0 && gSimCycleDepth > 0) {
      result = 19;  // the pecks would never reach the depth
      return;
    }
    gSimPassDepth = 0;
    s.Working();
    while (s.ok()) {
      // Depth 250 with a peck of 100 feeds to 100, 200 and 250; the test after the feed then
      // leaves the loop without another retract.
      gSimPassDepth = std::min(gSimCycleDepth, gSimPassDepth + gSimCyclePeckStep);
      s.Z(kFeed, gSimPassDepth);
      if (gSimPassDepth >= gSimCycleDepth) break;
      s.Z(kRapid, gSimPassDepth - gSimCyclePeckStep).Z(kRapid, gSimPassDepth + gSimCycleApproachZ);
    }
    s.Travel();
  } else {
    // Dispensing makes one stroke to full depth and switches the dispenser on and off there.
    s.Z(kFeed, gSimCycleDepth).Dispenser(-1).Dispenser(0);
  }
  s.Z(kRapid, gSimCycleClearance);
}

// The pocket at the tool: work Z 0 (the surface) lies one clearance below it
// while the pocket runs.
void Pocket79(int16_t kind, int16_t& result) {
  const int32_t keptZero = gSimZeroZ;
  // The pocket functions count from the work zero, so it is moved to the surface for the call. It
  // is put back below whatever result they leave.
  gSimZeroZ = gSimPosZ + gSimCycleClearance;
  const int32_t x = gSimPosX - gSimZeroX, y = gSimPosY - gSimZeroY;
  // The cast drops the fraction: 45.7 becomes 45.
  const auto angle = static_cast<int32_t>(gSimCycleAngle);
  if (kind == 87)
    SimulateRectPocket(x, y, gSimCycleSizeX, gSimCycleSizeY, gSimCycleDepth, gSimCycleClearance, gSimCycleInfeed,
                       gSimCycleToolRadius, angle, gSimMillingDirection, result);
  else if (kind == 88)
    SimulateSlotPocket(x, y, gSimCycleSizeX, gSimCycleSizeY, gSimCycleDepth, gSimCycleClearance, gSimCycleInfeed,
                       gSimCycleToolRadius, angle, 0, gSimMillingDirection, 3, result);
  else
    SimulateCirclePocket(x, y, gSimCycleSizeX, gSimCycleDepth, gSimCycleClearance, gSimCycleInfeed,
                         gSimCycleToolRadius, 0, gSimMillingDirection, result);
  gSimZeroZ = keptZero;
}

}  // namespace

void SimCycleCall(SimPass& p, const ProgramRecord& r, int16_t& result) {
  if (gSimCycleKind == 281) SetSimToolRadiusPx(r);
  else gSimToolRadiusPx = static_cast<int16_t>(std::max(0, static_cast<int32_t>(gSimCycleToolRadius * gSimScaleXY)));
  FeedUpdate(r);
  // Bit 0x10 marks a record that brings its own angle; otherwise the last one stays. This happens
  // before the execute test, so skipped records count too.
  if (r.param2 & 0x10) gSimCycleAngle = static_cast<float>(r.u);
  if (!p.execute) return;
  const int16_t kind = gSimCycleKind;
  if (kind == 81 || kind == 87 || kind == 88 || kind == 89) {
    // The offset remembers that the tool already stands one clearance above the surface after the
    // previous cycle. If Z has changed since then, that no longer holds.
    if (gSimPosZ != gSimCycleLastZ) gSimCycleZOffset = 0;
    int32_t d = 0;
    // With clearance 200 and a relative Z of 300, the first call gives d = 100 and the next, with
    // the offset at 200, gives 300. Without a Z word the first call gives -200 and the next 0.
    if (gSimRelative != 0) d = r.z + gSimCycleZOffset - gSimCycleClearance;
    else if (r.axisMask & 4) d = (gSimZeroZ + r.z) - gSimPosZ - gSimCycleClearance;
    else d = gSimCycleZOffset - gSimCycleClearance;
    gSimCycleZOffset = gSimCycleClearance;
    Seq s{result};
    // The Z bit is masked out of the plane move because Z is travelled separately by d.
    auto position = [&] {
      if (s.ok())
        SimLinearMoveU(static_cast<int16_t>(r.axisMask & ~4), gSimRelative, kRapid, r.x, r.y, 0, r.u, result);
    };
    // A positive d leads deeper, so the plane position is taken up first; otherwise the Z step
    // comes first.
    if (d > 0) {
      position();
      s.ZBy(kRapid, d);
    } else {
      s.ZBy(kRapid, d);
      position();
    }
    if (s.ok()) {
      if (kind == 81) Drill81(result);
      else Pocket79(kind, result);
    }
  } else if (kind == 281) {
    Peck281(r, result);
  } else {
    result = 42;
  }
  // Kept for the comparison at the next call, also after a failed cycle.
  gSimCycleLastZ = gSimPosZ;
}

void SimDepthLoopOpen(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  FeedUpdate(r);
  if (!p.execute) return;
  SimDepthLoop& l = p.depthLoop;
  l.previous = 0;
  // The complement is 0 only when the mask has all 16 bits set; then the later reapproach is
  // skipped.
  l.reapproach = static_cast<int16_t>(~static_cast<int16_t>(r.axisMask));
  l.startX = r.x;
  l.startY = r.y;
  l.total = r.z;
  l.clearance = r.value44;
  if (!TakeStep(l, r.u, result)) return;
  // A tenth of the clearance, at least 10: 500 gives 50, 60 gives 10.
  l.retract = std::max(l.clearance / 10, 10);
  // JumpBack returns here for each further level, so it must be set before a closing record runs.
  l.start = p.current;
  Seq s{result};
  s.Travel().Z(kRapid, -l.clearance).XY(l.startX, l.startY);
  l.depth = NextLevel(l);
  // Only code 324 plunges at once. Other codes stop at the clearance and leave the plunge to a
  // later record.
  if (r.code != 324) return;
  s.Z(kRapid, -l.retract);
  if (Dispensing()) s.Z(kFeed, l.depth).Dispenser(-1);
  else s.Working().Z(kFeed, l.depth);
}

void SimDepthLoopRetract(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  FeedUpdate(r);
  if (!p.execute) return;
  Seq s{result};
  if (Dispensing()) s.Dispenser(0);
  s.Z(kRapid, -p.depthLoop.clearance);
}

void SimDepthLoopPlunge(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  FeedUpdate(r);
  if (!p.execute) return;
  Seq s{result};
  s.Z(kRapid, -p.depthLoop.retract).Z(kFeed, p.depthLoop.depth);
  if (Dispensing()) s.Dispenser(-1);
}

// While depth is left, the level just finished becomes the previous one and the body repeats one
// step deeper. Nothing moves here in that case; the approach is up to the records of the body.
void SimDepthLevelEnd(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  if (!p.execute) return;
  SimDepthLoop& l = p.depthLoop;
  if (l.depth < l.total) {
    l.previous = l.depth;
    l.depth = NextLevel(l);
    ToggleSimPathColour();
    JumpBack(p);
    return;
  }
  Seq s{result};
  s.OffOrTravel().Z(kRapid, -l.clearance);
}

void SimDepthLevelApproach(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  if (!p.execute) return;
  SimDepthLoop& l = p.depthLoop;
  Seq s{result};
  // A dispensing loop takes the total as its step, so this already holds on its first level.
  const bool lastWithDispensing = l.depth == l.total && Dispensing();
  if (lastWithDispensing) {
    // The last level of a dispensing loop is laid once, without a helix.
    s.Dispenser(0).Z(kRapid, -l.clearance).XY(r.x, r.y).Z(kRapid, l.previous - l.retract).Z(kFeed, l.depth);
    s.Dispenser(-1);
    return;
  }
  // The rapid stops one retract above the previous level, so the tool does not meet uncut material
  // at rapid speed.
  s.Travel().Z(kRapid, -l.clearance).XY(r.x, r.y).Z(kRapid, l.previous - l.retract).Working();
  if (r.code == 396) {
    s.Z(kFeed, l.depth);
    return;
  }
  // Feed covers the remaining retract, then the helix descends from the previous level to the
  // current one. Code 396 above feeds straight down instead.
  s.Z(kFeed, l.previous);
  if (s.ok()) SimHelicalCircle(r.x, r.y, r.z, r.u, l.previous, l.depth, static_cast<int16_t>(r.axisMask), result);
}

void SimDepthLevelReapproach(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  if (!p.execute) return;
  SimDepthLoop& l = p.depthLoop;
  Seq s{result};
  if (l.depth >= l.total) {
    s.OffOrTravel().Z(kRapid, -l.clearance);
    return;
  }
  // Without a reapproach the tool stays where the body ended and simply feeds to the next level.
  if (l.reapproach != 0) {
    const int32_t down = r.code == 397 ? l.previous - l.retract : -l.retract;
    s.Travel().Z(kRapid, -l.clearance).XY(l.startX, l.startY).Z(kRapid, down).Working();
  }
  // Updated only after the reapproach above has used the old value, and before the depth moves on.
  if (r.code == 397) l.previous = l.depth;
  l.depth = NextLevel(l);
  ToggleSimPathColour();
  s.Z(kFeed, l.depth);
  JumpBack(p);
}

void SimTurningLoopOpen(SimPass& p, const ProgramRecord& r, int16_t& result) {
  // Set ahead of the execute test, so a skipped pass also marks the spindle as on.
  gSimSpindleOn = -1;
  SetSimToolRadiusPx(r);
  FeedUpdate(r);
  if (!p.execute) return;
  SimDepthLoop& l = p.depthLoop;
  l.reapproach = static_cast<int16_t>(~static_cast<int16_t>(r.axisMask));
  l.startX = r.x;
  l.startY = r.y;
  l.total = r.z;
  if (!TakeStep(l, r.u, result)) return;
  // Saves the unshifted zero, so it has to run before gSimZeroZ is changed below.
  OpenShiftedLoop(l, r);
  l.depth = NextLevel(l);
  // The body is played at full depth against a raised zero. With total 300 and step 100 the shift
  // is -200, then -100, and 0 on the last level.
  gSimZeroZ = l.savedZeroZ + l.depth - l.total;
  l.start = p.current;
  Seq s{result};
  // The record's Y is used as a Z height in the feed below, so the plane move gets 0 for Y.
  s.Travel().Z(kRapid, -l.clearance).XY(l.startX, 0).Z(kRapid, -l.retract);
  if (Dispensing()) s.Z(kFeed, -l.startY).Dispenser(-1);
  else s.Working().Z(kFeed, -l.startY);
}

void SimTurningLoopEnd(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  FeedUpdate(r);
  if (!p.execute) return;
  SimDepthLoop& l = p.depthLoop;
  Seq s{result};
  if (l.depth < l.total) {
    // These moves still count from the old level's zero; the shift follows only after them.
    if (l.reapproach != 0) s.Travel().Z(kRapid, -l.clearance).XY(l.startX, 0).Z(kRapid, -l.retract).Working();
    l.depth = NextLevel(l);
    gSimZeroZ = l.savedZeroZ + l.depth - l.total;
    ToggleSimPathColour();
    s.Z(kFeed, -l.startY);
    JumpBack(p);
    return;
  }
  gSimSpindleOn = 0;
  // The zero is restored first, so the final clearance counts from the true surface.
  CloseShift(l);
  s.OffOrTravel().Z(kRapid, -l.clearance);
}

void SimULoopOpen(SimPass& p, const ProgramRecord& r, int16_t& result) {
  FeedUpdate(r);
  if (!p.execute) return;
  SimDepthLoop& l = p.depthLoop;
  l.total = r.z;
  l.startX = r.x;
  l.startY = r.y;
  if (!TakeStep(l, r.u, result)) return;
  // Supplies clearance and retract here; the zero itself is saved but not moved, as the depth goes
  // straight into the Z moves.
  OpenShiftedLoop(l, r);
  l.depth = NextLevel(l);
  l.start = p.current;
  Seq s{result};
  s.Travel().Z(kRapid, -l.clearance).XY(l.startX, 0).Z(kRapid, -l.retract);
  if (Dispensing()) s.Z(kFeed, l.depth).Dispenser(-1);
  else s.Working().Z(kFeed, l.depth);
}

void SimULoopEnd(SimPass& p, const ProgramRecord&, int16_t& result) {
  if (!p.execute) return;
  SimDepthLoop& l = p.depthLoop;
  Seq s{result};
  // Placed here
  if (l.depth < l.total) {
    // One level for the return of X and U, one for the next pass of the body.
    l.depth = NextLevel(l);
    ToggleSimPathColour();
    s.Z(kFeed, l.depth);
    // Mask 9 moves X and U together, back to the start X and to U 0.
    if (s.ok()) SimLinearMoveU(9, 0, kFeed, l.startX, 0, 0, 0, result);
    if (!s.ok()) return;
    // With total 250 and step 100 the opening cuts 100, the return 200 and the repeated body 250.
    // With total 200 the return is already the last level and control falls through to the closing
    // moves.
    if (l.depth < l.total) {
      l.depth = NextLevel(l);
      JumpBack(p);
      ToggleSimPathColour();
      s.Z(kFeed, l.depth);
      return;
    }
  }
  CloseShift(l);
  s.OffOrTravel().Z(kRapid, -l.clearance);
}

void SimUDivideOpen(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  FeedUpdate(r);
  if (!p.execute) return;
  SimUDivide& u = p.divide;
  u.start = p.current;
  // Counts the repeats after the first run: a count of 2 plays the body three times.
  u.count = static_cast<int16_t>(r.axisMask);
  u.angle = r.x;
  u.step = r.y;
  SimLinearMoveU(8, 0, kFeed, 0, 0, 0, u.angle, result);
}

void SimUDivideRepeat(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  if (!p.execute) return;
  SimUDivide& u = p.divide;
  if (u.count <= 0) return;
  --u.count;
  // The angle is accumulated and approached as an absolute U target: start 0 and step 90 give 90,
  // then 180.
  u.angle += u.step;
  SimLinearMoveU(8, 0, kFeed, 0, 0, 0, u.angle, result);
  p.next = u.start;
}

void SimTurningPeck(SimPass& p, const ProgramRecord& r, int16_t& result) {
  SetSimToolRadiusPx(r);
  FeedUpdate(r);
  if (!p.execute || gMachineIsLathe == 0) return;
  Seq s{result};
  s.Travel();
  // The shared cycle variables are reused along X: pass depth holds the starting X and cycle depth
  // the final, smaller X.
  gSimCycleClearance = r.x;
  gSimCycleApproachZ = r.y;
  gSimPassDepth = r.z;
  gSimCycleDepth = r.u;
  gSimCyclePeckStep = r.value44;
  gSimCycleRetract = r.value48;
  if (gSimCyclePeckStep <= 0 && gSimPassDepth > gSimCycleDepth) {
    result = 19;  // the pecks would never reach the final X
    return;
  }
  s.X(kRapid, gSimCycleClearance).X(kRapid, gSimPassDepth + gSimCycleApproachZ).Working();
  int32_t workX = gSimPassDepth;
  while (s.ok()) {
    // X falls towards the final value and is held there: from 1000 to 750 with a peck of 100 it
    // feeds to 900, 800 and 750.
    workX = std::max(gSimCycleDepth, workX - gSimCyclePeckStep);
    s.X(kFeed, workX);
    if (gSimCycleDepth >= workX) break;
    // A retract below 1 means the pecks follow each other without backing off.
    if (gSimCycleRetract >= 1) s.X(kRapid, workX + gSimCycleRetract).X(kRapid, workX + gSimCycleApproachZ);
  }
  s.Travel().X(kRapid, gSimCycleClearance);
}

// Gives code outside this namespace a way to restore the zero of a loop that has not reached its
// end; without an open shift it changes nothing.
void CloseSimDepthLoopShift(SimPass& pass) { CloseShift(pass.depthLoop); }

