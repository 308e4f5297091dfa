// Helices: the helical plunge of the pockets and bores (one full circle of
// chords with Z changing evenly), and thread milling: an optional chamfer
// cleared in rings with the chamfer tool, then the thread helices of the
// thread tool, pass by pass out to (inside) or in to (outside) the final
// radius.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/geometry/chord_points.h"
#include "core/geometry/tool_angles.h"
#include "core/geometry/vector_angle.h"
#include "core/text/number_text.h"
#include "platform/int_helpers.h"
#include "sim/arcs.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/state.h"
#include "sim/views.h"

namespace {

// Halves go towards plus infinity on both sides of zero: 2.5 gives 3, -2.5 gives -2.
int32_t FloorHalfUp(float v) { return static_cast<int32_t>(std::floor(v + 0.5f)); }

// The point at `degrees` on the circle of radius r about (cx, cy).
void PointAt(int32_t cx, int32_t cy, float r, float degrees, int32_t& x, int32_t& y) {
  const float rad = degrees / 180.0f * 3.141593f;
  x = cx + FloorHalfUp(r * std::cos(rad));
  y = cy + FloorHalfUp(r * std::sin(rad));
}

}  // namespace

// Spreads z1 - z0 evenly over the chords. The moves begin at point 1, since the tool is expected
// to stand on the start already. Fewer than two points give no move and leave err as it was.
void SimHelicalCircle(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t z0, int32_t z1, int16_t clockwise,
                      int16_t& err) {
  SimCycle c{err};
  std::vector<ChordPointRecord> points;
  CircleToChordPoints(sx, sy, cx, cy, clockwise == 0 ? int16_t{-1} : int16_t{0}, points);
  const auto n = static_cast<int32_t>(points.size()) - 1;
  if (n < 1) return;
  const float dz = static_cast<float>(z1 - z0) / static_cast<float>(n);
  float sum = 0;
  for (int32_t i = 1; i <= n - 1 && c.ok(); ++i) {
    // The running sum is rounded, not the step, so rounding errors don't pile up: from 0 to 100 in
    // 8 chords dz is 12.5 and Z runs 13, 25, 38, 50.
    sum += dz;
    c.XYZ(kSimFeed, points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y, z0 + FloorHalfUp(sum));
  }
  c.XYZ(kSimFeed, sx, sy, z1);
}

// Cuts the whole turns first, then an arc for the rest. With zS = -100, zE = 1150 and p = 500
// there are 2.5 turns: the whole ones end at 400 and 900, and half a circle leads on to 1150.
void SimThreadHelix(int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t zS, int32_t zE, int32_t p,
                    int16_t leftHand, int16_t& err) {
  if (zS == zE) return;
  if (p <= 0) {
    err = kSimCycleBadRecord;
    return;
  }
  SimCycle c{err};
  const bool down = zE >= zS;
  const int32_t sign = down ? 1 : -1;
  float turns = static_cast<float>(std::abs(zE - zS)) / static_cast<float>(p);
  const int32_t whole = GetIntegerPartOfSingle(turns);
  const float part = GetFractionPartOfSingle(turns);
  const int16_t direction = leftHand != 0 ? int16_t{-1} : int16_t{0};
  int32_t ex = sx, ey = sy;
  if (part != 0) {
    const float start = static_cast<float>(GetVectorAngle36000(sx - cx, sy - cy)) / 100.0f;
    const float end = AddAnglesMod360(start, part * (leftHand != 0 ? 360.0f : -360.0f));
    PointAt(cx, cy, PythagSngL(sx - cx, sy - cy), end, ex, ey);
  }
  std::vector<ChordPointRecord> points;
  CircleToChordPoints(sx, sy, cx, cy, direction, points);
  const auto n = static_cast<int32_t>(points.size()) - 1;
  if (n < 1) return;
  const float dz = static_cast<float>(p) / static_cast<float>(n);
  float acc = 0;
  int32_t done = 0;
  for (int32_t k = 1; k <= whole && c.ok(); ++k) {
    for (int32_t i = 1; i <= n - 1 && c.ok(); ++i) {
      acc += dz;
      const ChordPointRecord& q = points[static_cast<size_t>(i)];
      c.XYZ(kSimFeed, q.x, q.y, zS + sign * FloorHalfUp(acc));
    }
    done += p;
    // Restarting from the whole pitches done keeps float error within one turn.
    acc = static_cast<float>(done);
    c.XYZ(kSimFeed, sx, sy, zS + sign * done);
  }
  if (part == 0 || !c.ok()) return;
  std::vector<ChordPointRecord> arc;
  ArcToChordPoints(sx, sy, cx, cy, ex, ey, direction, arc);
  // The last point is left to the closing move, which ends exactly on zE. Writing i + 1 < size
  // also copes with an empty arc, where size - 1 would wrap round.
  for (size_t i = 1; i + 1 < arc.size() && c.ok(); ++i) {
    acc += dz;
    const int32_t z = zS + sign * FloorHalfUp(acc);
    // dz was worked out for the chords of a full circle, so the sum need not meet zE exactly on
    // the arc; Z is held at zE rather than running past it.
    c.XYZ(kSimFeed, arc[i].x, arc[i].y, down ? std::min(z, zE) : std::max(z, zE));
  }
  c.XYZ(kSimFeed, ex, ey, zE);
}

void SimClearRings(int32_t cx, int32_t cy, int32_t rFrom, int32_t rTo, int32_t rTool, int16_t arcWord,
                   int16_t outside, int16_t& err) {
  SimCycle c{err};
  const int32_t w = SimStepover(rTool);
  // With no stepover r would stand still and the loop might never reach rTo.
  if (w <= 0) return;
  // One step back, so that the first ring lies on rFrom itself: inside, from 1000 to 1500 with w =
  // 300, the rings are 1000, 1300 and 1500.
  int32_t r = outside != 0 ? rFrom + w : rFrom - w;
  SimUnitSteps unit;
  do {
    r = outside != 0 ? std::max(rTo, r - w) : std::min(rTo, r + w);
    c.XY(kSimFeed, cx + r, cy);
    if (c.ok())
      SimArcMove(outside != 0 ? int16_t{0} : int16_t{1}, 18, arcWord != 0 ? int16_t{27} : int16_t{26}, 0, r, r,
                 r - 1, 4 * SimRound(static_cast<float>(r) * 1.414214f), err);
    c.Yield();
  } while (c.ok() && r != rTo);
}

void SimulateThreadMilling(int32_t cx, int32_t cy, int32_t D, int32_t d, int32_t p, int32_t zE, int32_t cl,
                           int16_t a, int16_t rt, int16_t e, int32_t rc, int16_t flags, int16_t chamferMode,
                           int16_t finishPasses, int16_t arcWord, int16_t& err) {
  if (rt == 0 || (chamferMode != 0 && rc == 0)) {
    err = kSimCycleNoTool;
    return;
  }
  const bool outside = (flags & 1) != 0;
  // A pitch, radial infeed or chamfer infeed of 0 or less never gets there.
  if (p <= 0 || a <= 0 || (chamferMode != 0 && e <= 0)) {
    err = kSimCycleBadRecord;
    return;
  }
  err = 0;
  SimCycle c{err};
  const int16_t lh = (flags & 2) != 0 ? int16_t{1} : int16_t{0};
  c.Travel();
  c.Z(kSimRapid, -cl);
  gSimApproachHeight = SimApproachHeight(cl);
  const int32_t h = gSimApproachHeight;
  // The inside tool has to fit the minor diameter: d = 1000 with rt = 600 fails, as 500 < 600. The
  // code of an earlier failed move is kept.
  if (!outside && d / 2 < rt) {
    if (c.ok()) err = kSimCycleTooSmall;
    return;
  }
  if (chamferMode != 0) {
    // Each chamfer pass goes deeper but clears a narrower band, which leaves the slope. Inside
    // with D = 1000, d = 800, rc = 200, e = 50 and mode 1, r starts at 350 and rE is 200: the
    // rings reach 300 at Z 50, 250 at Z 100 and 200 at Z 150.
    int32_t r = outside ? FloorHalfUp(static_cast<float>(d) * 0.9f) / 2 + rc
                        : FloorHalfUp(static_cast<float>(D) * 1.1f) / 2 - rc;
    const int32_t rE = outside ? D / 2 + rc : d / 2 - rc;
    const int32_t x = outside ? std::max(0, rE - r) : std::max(0, r - rE);
    // Mode 2 steps sideways by the square root of 3 times the depth step, so the slope lies 60
    // degrees from the tool axis; otherwise both steps are equal and it is 45.
    const int32_t dr = chamferMode == 2 ? FloorHalfUp(static_cast<float>(e) * 1.732051f) : e;
    const int32_t zT = chamferMode == 2 ? FloorHalfUp(static_cast<float>(x) / 1.732051f) : x;
    int32_t z = 0;
    c.X(kSimRapid, cx + rE);
    c.Z(kSimRapid, z - h);
    do {
      r = outside ? std::min(rE, r + dr) : std::max(rE, r - dr);
      c.Working();
      z = std::min(zT, z + e);
      c.Z(kSimFeed, z);
      if (c.ok()) SimClearRings(cx, cy, rE, r, rc, arcWord, outside ? int16_t{1} : int16_t{0}, err);
      c.Travel();
      if (r != rE) {
        c.Z(kSimRapid, z - h);
        c.X(kSimRapid, cx + rE);
      }
    } while (c.ok() && r != rE);
    c.Z(kSimRapid, -cl);
  }
  bool retreat = false;
  if (!outside) {
    int32_t r = d / 2 - rt;
    const int32_t rF = D / 2 - rt;
    int32_t extra = finishPasses;
    for (bool first = true; c.ok(); first = false) {
      // The first pass is cut even if r already equals rF; after that, passes at rF use up the
      // finishing count. From r = 300 to rF = 450 with a = 100 and one finishing pass, the radii
      // are 400, 450 and 450.
      if (first || r != rF) r = std::min(rF, r + a);
      else if (extra-- <= 0) break;
      // Back to the axis before Z rises, or the tool would be pulled up through the thread it has
      // just cut.
      c.XY(kSimRapid, cx, cy);
      c.Z(kSimRapid, -h);
      c.Working();
      c.X(kSimRapid, cx + r);
      if (c.ok()) SimThreadHelix(cx + r, cy, cx, cy, -h, zE, p, lh, err);
      c.Travel();
    }
    c.XY(kSimRapid, cx, cy);
  } else {
    const int32_t x0 = cx + D / 2 + rt;
    int32_t r = D / 2 + rt;
    const int32_t rF = d / 2 + rt;
    const float f = GetFractionPartOfSingle(static_cast<float>(zE + h) / static_cast<float>(p));
    int32_t bx = 0, by = 0;
    if (f != 0) {
      retreat = true;
      // With a part turn left over, the helix does not end on the +X side, and going straight to
      // x0 could cross the thread. The tool backs out at the helix's end angle instead, to the
      // radius r has before the first infeed, and rises there. Half a turn puts this point at cx -
      // r.
      PointAt(cx, cy, static_cast<float>(r), AddAnglesMod360(0.0f, f * (lh != 0 ? 360.0f : -360.0f)), bx, by);
    }
    int32_t extra = finishPasses;
    for (bool first = true; c.ok(); first = false) {
      if (first || r != rF) r = std::max(rF, r - a);
      else if (extra-- <= 0) break;
      c.XY(kSimRapid, x0, cy);
      c.Z(kSimRapid, -h);
      c.Working();
      c.X(kSimRapid, cx + r);
      if (c.ok()) SimThreadHelix(cx + r, cy, cx, cy, -h, zE, p, lh, err);
      c.Travel();
      if (retreat) {
        c.XY(kSimRapid, bx, by);
        c.Z(kSimRapid, -cl);
      }
    }
    if (!retreat) c.XY(kSimRapid, x0, cy);
  }
  c.Travel();
  if (!retreat) c.Z(kSimRapid, -cl);
}
