// The lathe's grooving cycle: from the tool's position a radial plunge to
// the groove bottom, in one stroke or in pecks, repeated at lateral steps
// across a groove wider than the tool, one way or alternating level by level.
// Radial positions are heights (program Z, upwards); lateral positions are
// program X, or program Y on a lathe whose spindle axis lies along Y. The
// backlash overshoots make the last approach of every retract come from the
// same side.
#include <algorithm>
#include <cmath>

#include "core/lathe_flags.h"
#include "core/mode_state.h"
#include "machine/settings_names.h"
#include "sim/cycles/cycle_frame.h"
#include "sim/cycles/record_cycles.h"
#include "sim/state.h"

namespace {

struct Groove {
  SimCycle& c;
  bool alongY;
  int32_t h0, R, bz;

  void Lateral(int32_t x) {
    if (alongY) c.Y(kSimRapid, x);
    else c.X(kSimRapid, x);
  }
  // To height h, through h + bz first when the Z backlash applies.
  void Retract(int32_t h, bool withBacklash = true) {
    if (withBacklash && bz > 0) c.Height(kSimRapid, h + bz);
    c.Height(kSimRapid, h);
  }
  void FullRetract(bool withBacklash = true) { Retract(h0 + R, withBacklash); }
};

}  // namespace

void SimulateLatheGrooving(int16_t order, int32_t bottom, int32_t peck, int32_t lift, int32_t W, int16_t hw,
                           int32_t clearance, int16_t percent, int16_t& err) {
  SimCycle c{err};
  const bool alongY = (gLatheFlags & 1) != 0;
  const bool lathe = gMachineIsLathe != 0;
  // The backlash is kept in 1/100 mm.
  const int32_t bz = lathe && gAxisBacklash[2] > 0 ? gAxisBacklash[2] * gStepFactor : 0;
  const bool bxApplies = lathe && gAxisBacklash[0] > 0;
  const int32_t bx = (order == 1 ? -1 : 1) * gAxisBacklash[0] * gStepFactor;
  Groove g{c, alongY, gSimZeroZ - gSimPosZ, std::max(clearance / 10, 10), bz};
  const int32_t x0 = alongY ? gSimPosY - gSimZeroY : gSimPosX - gSimZeroX;
  const bool wide = hw > 0 && W > 2 * hw;
  const int32_t xs = order == 1 ? x0 - W / 2 + hw : x0 + W / 2 - hw;
  const int32_t xe = order == 1 ? xs + W - 2 * hw : xs - W + 2 * hw;
  // A step below one unit would never get across.
  const int32_t s = percent >= 1 && percent <= 99
                        ? std::max<int32_t>(1, static_cast<int32_t>(std::floor(2.0f * hw * percent / 100.0f)))
                        : hw;
  auto towards = [&](int32_t x, int32_t target) {
    return target >= x ? std::min(target, x + s) : std::max(target, x - s);
  };
  if (wide) {
    if (alongY) {
      c.Height(kSimRapid, g.h0 + g.R);
      c.Y(kSimRapid, xs);
    } else {
      if (bz > 0) c.Height(kSimRapid, g.h0 + g.R + 2 * bz);
      c.Height(kSimRapid, g.h0 + g.R);
      if (bz > 0) c.X(kSimRapid, xs + 2 * bx);
      c.X(kSimRapid, xs);
    }
  }
  c.Working();
  if (!wide) {
    if (peck == 0) {
      c.Height(kSimFeed, bottom);
    } else {
      int32_t h = g.h0, d = g.R;
      do {
        h = std::max(bottom, h - peck);
        c.Height(kSimFeed, h);
        if (h > bottom) {
          if (lift > 0) {
            g.Retract(h + d);
            d = lift;
          } else {
            g.FullRetract();
          }
        }
      } while (c.ok() && h != bottom);
    }
  } else if (peck == 0) {
    int32_t x = xs;
    while (c.ok()) {
      c.Height(kSimFeed, bottom);
      if (x == xe) break;
      g.FullRetract(!alongY);
      x = order == 1 ? std::min(xe, x + s) : std::max(xe, x - s);
      g.Lateral(x);
    }
  } else {
    int32_t x = xs, h = g.h0, p = g.h0, d = g.R;
    if (order == 2) {
      // Level by level, forth and back, without backlash moves.
      auto sweep = [&](int32_t target) {
        while (c.ok()) {
          c.Height(kSimFeed, h);
          if (x == target) break;
          c.Height(kSimRapid, lift > 0 ? p + d : g.h0 + g.R);
          x = towards(x, target);
          g.Lateral(x);
        }
        p = h;
        if (h > bottom) {
          if (lift > 0) {
            d = lift;
            c.Height(kSimRapid, p + d);
          } else {
            c.Height(kSimRapid, g.h0 + g.R);
          }
        }
      };
      do {
        h = std::max(bottom, h - peck);
        sweep(xe);
        if (h != bottom && c.ok()) {
          h = std::max(bottom, h - peck);
          sweep(xs);
        }
      } while (c.ok() && h != bottom);
    } else {
      do {
        h = std::max(bottom, h - peck);
        while (c.ok()) {
          c.Height(kSimFeed, h);
          if (x == xe) break;
          if (lift > 0) g.Retract(p + d, !alongY);
          else g.FullRetract(!alongY);
          x = towards(x, xe);
          g.Lateral(x);
        }
        p = h;
        if (h > bottom) {
          if (alongY) {
            if (lift > 0) {
              d = lift;
              c.Height(kSimRapid, p + d);
            } else {
              c.Height(kSimRapid, g.h0 + g.R);
            }
            c.Y(kSimRapid, xs);
          } else {
            if (bxApplies) {
              g.FullRetract();
              if (lift > 0) d = lift;
            } else if (lift > 0) {
              d = lift;
              g.Retract(p + d);
            } else {
              g.FullRetract();
            }
            if (bxApplies) c.X(kSimRapid, xs + bx);
            c.X(kSimRapid, xs);
            if (lift > 0) c.Height(kSimRapid, p + d);
          }
          x = xs;
        }
      } while (c.ok() && h != bottom);
    }
  }
  if (!c.ok()) return;
  g.Retract(g.h0);
  c.Travel();
}
