// Sections, points and rectangular areas probed on Z.
#include "machine/digitise/surface_digitise.h"

#include <algorithm>
#include <cmath>

#include "machine/digitise/digitise_host.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/point_files.h"
#include "machine/link/link_env.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// Given when no axis has room for a whole step; both users return it before the first move.
constexpr int16_t kErrNoWholeStep = 173;

// An abort sets only the global flag and may leave err at 0, so a caller that looked at err alone
// would go on moving.
bool Ended(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }

// h is a height above the work zero, but machine Z grows downwards (see Height), hence the minus
// sign.
void ZToSafety(int32_t h, int16_t& err) { ZarnMoves().StreamZarnMove(4, 0, 0, 0, 0, -h, 0, err); }
void MoveXY(int32_t x, int32_t y, int16_t& err) { ZarnMoves().StreamZarnMove(3, 0, 0, x, y, 0, 0, err); }

int32_t WorkX() { return gZarnMachinePos[0] - gWorkZeroX; }
int32_t WorkY() { return gZarnMachinePos[1] - gWorkZeroY; }
int32_t Height() { return gWorkZeroZ - gZarnMachinePos[2]; }

// Rounds towards zero: 1050 by 100 gives 10 steps. A step of 0 gives 0 instead of dividing by
// zero.
int32_t Steps(int32_t length, int32_t step) { return step != 0 ? length / step : 0; }

// The continue/save/cancel question after a section or a point.
void AskAfterSeries(int16_t kind) {
  // The global holds the index of the last point, so one more is the count shown. Any answer other
  // than 1 or 2 keeps the points, and the next section or point adds to the same list.
  gProbeDialogResult = DigitiseWindows().AskContinueSaveCancel(kind, gDigitisedPointLast + 1);
  if (gProbeDialogResult == 1) {
    SaveDigitisedPointFile();
    ClearDigitisedPoints();
  } else if (gProbeDialogResult == 2) {
    gDigitiseSessionOpen = 0;
    ClearDigitisedPoints();
  }
  ZarnManualView().ClearAsyncKeyStates();
}

}  // namespace

// out needs room for n + 1 values. Both directions visit the same places even when the last step
// is shorter: a 0, b 1050, s 100, n 11 gives 0, 100, ... 1000, 1050 forward and 1050, 1000, ... 0
// backward. The sums are 64-bit so that they cannot overflow before the clamp.
void SerpentinePositions(int32_t a, int32_t b, int32_t s, int32_t n, bool forward, int32_t* out) {
  for (int32_t j = 0; j <= n; ++j) {
    const int64_t f = static_cast<int64_t>(a) + static_cast<int64_t>(j) * s;
    const int64_t back = static_cast<int64_t>(a) + static_cast<int64_t>(s) * (n - j);
    out[j] = forward ? static_cast<int32_t>(std::min<int64_t>(f, b))
                     : j == 0 ? b : static_cast<int32_t>(std::max<int64_t>(back, a));
  }
}

// Runs along Y when axis is 1, otherwise along X, from wherever the probe stands at the call.
void DigitiseSingleSection(int32_t length, int32_t step, int32_t safety, int16_t axis, int16_t& err) {
  err = 0;
  const int32_t x0 = WorkX(), y0 = WorkY();
  const int32_t n = step > 0 ? length / step : 0;
  if (n <= 0) {
    err = kErrNoWholeStep;
    return;
  }
  ZToSafety(safety, err);
  if (Ended(err)) return;
  gDigitisingMode = 3;
  // The rest that makes no whole step is not probed: length 1050 with step 100 ends at 1000.
  const int32_t cut = std::min<int64_t>(length, static_cast<int64_t>(step) * n);
  const int32_t start = axis == 1 ? y0 : x0;
  const int32_t end = start + cut;
  // One step before the start, so that the first pass probes the start itself; 10 steps give 11
  // points.
  int32_t pos = start - step;
  do {
    pos = std::min(pos + step, end);
    const int32_t x = axis == 1 ? x0 : pos, y = axis == 1 ? pos : y0;
    MoveXY(x, y, err);
    if (Ended(err)) break;
    int32_t z = 0, h = 0;
    ProbeZContactPoint(z, h, err);
    if (Ended(err)) break;
    ZToSafety(safety, err);
    if (Ended(err)) break;
    // Stored only once the probe is clear again, so a point whose lift failed is not in the list.
    AppendDigitisedPoint(x, y, h);
  } while (pos < end);
  // Reached after a break too: the points taken before an error or abort are still offered for
  // saving.
  gDigitisingMode = 0;
  AskAfterSeries(1);
}

void DigitiseSinglePoint(int16_t& err) {
  err = 0;
  const int32_t x0 = WorkX(), y0 = WorkY(), h0 = Height();
  gDigitisingMode = 3;
  int32_t z = 0, h = 0;
  ProbeZContactPoint(z, h, err);
  gDigitisingMode = 0;
  if (Ended(err)) return;
  // Goes back to the height the probe had at the call, as this routine is given no safety height.
  ZToSafety(h0, err);
  if (Ended(err)) return;
  AppendDigitisedPoint(x0, y0, h);
  AskAfterSeries(2);
}

namespace {

// The area scan of both variants; following: the retract variant.
void ScanArea(bool following, int32_t x0, int32_t y0, int32_t wx, int32_t wy, int32_t h, int32_t ru, int32_t rd,
              int32_t sx, int32_t sy, int16_t& err) {
  err = 0;
  const int64_t t0 = ZarnTickCount();
  int32_t nx = std::max(0, Steps(wx, sx)), ny = std::max(0, Steps(wy, sy));
  // One axis may have no step: the scan is then a single line along the other.
  if (nx == 0 && ny == 0) {
    err = kErrNoWholeStep;
    return;
  }
  ZToSafety(h, err);
  if (Ended(err)) return;
  int32_t x1 = 0, y1 = 0;
  if (!following) {
    // Here the remainder is left out: wx 1050 with sx 100 ends at x0 + 1000.
    x1 = x0 + static_cast<int32_t>(std::min<int64_t>(wx, static_cast<int64_t>(sx) * nx));
    y1 = y0 + static_cast<int32_t>(std::min<int64_t>(wy, static_cast<int64_t>(sy) * ny));
  } else {
    // Here the full width is kept: wx 1050 with sx 100 ends at x0 + 1050, and nx grows from 10 to
    // 11 for the short step.
    x1 = x0 + static_cast<int32_t>(std::max<int64_t>(wx, static_cast<int64_t>(sx) * nx));
    y1 = y0 + static_cast<int32_t>(std::max<int64_t>(wy, static_cast<int64_t>(sy) * ny));
    // A shorter last step only where there is a step: an axis with step 0
    // stays a single position.
    if (sx > 0 && static_cast<int64_t>(sx) * nx < wx) ++nx;
    if (sy > 0 && static_cast<int64_t>(sy) * ny < wy) ++ny;
    if (sx <= 0) x1 = x0;
    if (sy <= 0) y1 = y0;
  }
  gSurfacePoints.assign(static_cast<size_t>(nx + 1) * static_cast<size_t>(ny + 1), {});
  int32_t last = -1;
  gDigitisingMode = 3;
  // Lines run along the axis with more steps, which keeps the line changes few; a tie goes to X.
  const bool alongX = nx >= ny;
  // Line axis a (positions along the line), cross axis c (one per line).
  const int32_t na = alongX ? nx : ny, nc = alongX ? ny : nx;
  const int32_t a0 = alongX ? x0 : y0, a1 = alongX ? x1 : y1, as = alongX ? sx : sy;
  const int32_t c0 = alongX ? y0 : x0, c1 = alongX ? y1 : x1, cs = alongX ? sy : sx;
  std::vector<int32_t> along(static_cast<size_t>(na) + 1), cross(static_cast<size_t>(nc) + 1);
  SerpentinePositions(c0, c1, cs, nc, true, cross.data());
  int32_t r = ru, previous = 0;
  bool first = true;
  // The breaks below leave only the inner loop; this condition then ends the scan.
  for (int32_t line = 0; line <= nc && !Ended(err); ++line) {
    // Odd lines run backwards, so each starts at the end where the one before stopped.
    SerpentinePositions(a0, a1, as, na, line % 2 == 0, along.data());
    for (int32_t j = 0; j <= na; ++j) {
      const int32_t x = alongX ? along[static_cast<size_t>(j)] : cross[static_cast<size_t>(line)];
      const int32_t y = alongX ? cross[static_cast<size_t>(line)] : along[static_cast<size_t>(j)];
      int32_t z = 0, height = 0;
      if (!following) {
        MoveXY(x, y, err);
        if (Ended(err)) break;
        ProbeZContactPoint(z, height, err);
        if (Ended(err)) break;
        ZToSafety(h, err);
        if (Ended(err)) break;
      } else {
        if (first) {
          MoveXY(x, y, err);
        } else {
          // Within a line along the line's axis, at a line change across.
          const bool stepX = (j == 0) != alongX;
          // With lines along X, j = 0 steps in Y to the new line and j = 3 steps in X.
          if (stepX) ProbeStepXWithLift(x, r, ru, h, err);
          else ProbeStepYWithLift(y, r, ru, h, err);
        }
        if (Ended(err)) break;
        ProbeZContactPoint(z, height, err);
        if (Ended(err)) break;
        LiftProbeClear(r, h, err);
        if (Ended(err)) break;
        // Chosen for the next step and the lift after it: ru if the surface rose, rd if it fell or
        // stayed level. The first point has nothing to compare with and keeps ru.
        if (!first) r = height > previous ? ru : rd;
        previous = height;
        first = false;
      }
      // Records lie in the order of travel, so every second line is reversed in the array.
      gSurfacePoints[static_cast<size_t>(++last)] = {0, x, y, height};
    }
  }
  gDigitisingMode = 0;
  // Unlike a section, a broken-off area keeps none of its points.
  if (Ended(err)) {
    gSurfacePoints.clear();
    return;
  }
  // The last lift was only the small retract; the other variant is already at safety height.
  if (following) {
    ZToSafety(h, err);
    if (Ended(err)) {
      gSurfacePoints.clear();
      return;
    }
  }
  if (last < 0) {
    gSurfacePoints.clear();
    return;
  }
  ManualControlView& view = ZarnManualView();
  view.ReleaseCursorClip();
  view.ShowMachiningTime(static_cast<int32_t>((ZarnTickCount() - t0) / 1000));
  // Takes points per axis and the last index, not the count: 10 by 5 steps pass 11, 6 and 65.
  SaveSurfaceArea(nx + 1, ny + 1, last, following ? 0 : 14);
}

}  // namespace

// The two unnamed arguments are ignored, and the retracts are 0 because this variant does not read
// them.
void DigitiseRectangularArea(int32_t, int32_t, int32_t x0, int32_t y0, int32_t wx, int32_t wy, int32_t safety,
                             int32_t sx, int32_t sy, int16_t& err) {
  ScanArea(false, x0, y0, wx, wy, safety, 0, 0, sx, sy, err);
}

void DigitiseRectangularAreaFollowing(int32_t, int32_t, int32_t x0, int32_t y0, int32_t wx, int32_t wy,
                                      int32_t safety, int32_t retractUp, int32_t retractDown, int32_t sx,
                                      int32_t sy, int16_t& err) {
  ScanArea(true, x0, y0, wx, wy, safety, retractUp, retractDown, sx, sy, err);
}
