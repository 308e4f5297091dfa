// G74, G76 and G77 on the simulated table: to the workpiece zero, the
// reference run and the unclamp position. Heights here count into the
// workpiece (a negative value lies above the zero), so each Z target is
// handed to the linear move, whose program Z counts upwards, turned over.
#include <algorithm>

#include "drawing/state.h"
#include "machine/settings_names.h"
#include "sim/displays.h"
#include "sim/moves.h"
#include "sim/state.h"
#include "sim/views.h"
#include "sim/zero_shift.h"
#include "startup/state.h"

namespace {

constexpr int16_t kRapid = 0, kFeed = 1;

int32_t Units() { return gStepFactor; }
// The simulation zero point (1/100 mm) in table units.
int32_t Wnp(size_t axis) { return gSimZeroPoint[axis] * Units(); }

bool Go(int16_t& err) { return err == 0 && gSimAbortRequested == 0; }

void Z(int16_t feed, int32_t depth, int16_t& err) { SimLinearMove(4, 0, feed, 0, 0, depth, err); }
void XY(int16_t mask, int32_t x, int32_t y, int16_t& err) { SimLinearMove(mask, 0, kRapid, x, y, 0, err); }

}  // namespace

void SimulateMoveToWorkZero(int16_t& err) {
  const int32_t u = Units();
  if (gSimPosX == Wnp(0) && gSimPosY == Wnp(1)) {
    const int32_t dz = Wnp(2) - gSimPosZ;
    if (dz > 50 * u) {
      Z(kRapid, -50 * u, err);
      if (Go(err)) Z(kFeed, 0, err);
    } else if (dz >= 0) {
      Z(kFeed, 0, err);
    } else {
      Z(kRapid, 0, err);
    }
    return;
  }
  const int32_t v = Wnp(2);
  if (v == 0) {
    Z(kRapid, 0, err);
    if (Go(err)) XY(3, 0, 0, err);
  } else if (v < 100 * u) {
    Z(kRapid, -v, err);
    if (Go(err)) XY(3, 0, 0, err);
    if (Go(err)) Z(kFeed, 0, err);
  } else {
    const int32_t lift = std::min(std::max(3000 * u, v - gSimPosZ), v);
    Z(kRapid, -lift, err);
    if (Go(err)) XY(3, 0, 0, err);
    if (Go(err)) Z(kRapid, -50 * u, err);
    if (Go(err)) Z(kFeed, 0, err);
  }
}

void SimulateReferenceRun(int16_t mask, int16_t& err) {
  err = 0;
  int16_t m = static_cast<int16_t>(mask & 15);
  if (m == 0) m = 15;
  if (gLowPortFlag == 0) {
    Z(kRapid, -gSimZeroZ, err);
    if (Go(err)) XY(3, -gSimZeroX, -gSimZeroY, err);
    return;
  }
  if (m & 4) {
    Z(kRapid, -gSimZeroZ, err);
    if (!Go(err)) return;
  }
  if (gUAxisInstalled != 0) {
    if (m & 2) {
      XY(2, 0, -gSimZeroY, err);
      if (!Go(err)) return;
    }
    if (m & 1) {
      XY(1, -gSimZeroX, 0, err);
      if (!Go(err)) return;
      gSimPosU = 0;
      UpdateSimPositionDisplay();
    }
  } else {
    if (m & 1) {
      XY(1, -gSimZeroX, 0, err);
      if (!Go(err)) return;
    }
    if (m & 2) XY(2, 0, -gSimZeroY, err);
  }
}

void SimulateUnclampPosition(int16_t& err) {
  Z(kRapid, -Wnp(2), err);
  if (Go(err)) XY(3, -Wnp(0), SimRound(gWorkAreaHeight * static_cast<float>(Units()) - static_cast<float>(Wnp(1))), err);
}
