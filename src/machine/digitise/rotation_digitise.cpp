// Rotation digitising on the U axis.
#include "machine/digitise/rotation_digitise.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/digitise/digitise_state.h"
#include "machine/digitise/point_files.h"
#include "machine/digitise/rotation_stl.h"
#include "machine/digitise/surface_digitise.h"
#include "machine/link/link_env.h"
#include "machine/operator_question.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Scans a part line by line while the U axis turns it, and hands the result to the STL writer.
// Both public functions only fill a Scan and share RunRotationScan, which checks the values,
// probes each line in serpentine order and collects one grid record per contact. After a full turn
// the grid is closed, converted to points, capped at both ends and saved. An error or abort leaves
// the scan without a file. Angles are in 1/100 degree, while the U axis itself is driven in
// increments.
constexpr int16_t kErrNoWholeStep = 173;
constexpr int16_t kErrOutOfRange = 19;
constexpr int32_t kFullTurn = 36000;

// Asked after each move or probe, since an operator's abort sets the global flag and need not set
// err.
bool Ended(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }
// With the default rounding mode a half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t RoundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
// The step must divide the full turn, or the last line would not meet the first. A q of 0, from a
// factor that rounds to 0, drops the second condition.
bool Admissible(int32_t step, int32_t q) { return step > 0 && kFullTurn % step == 0 && (q <= 0 || step % q == 0); }

// Hundredths of a degree per U increment: at 2.5, 200 increments are 500, or 5 degrees.
float UFactor() { return gAxisTravelPerStep[3]; }

// The scan runs from start to end on one axis while cross holds the other one still. ru and rd are
// the retract distances after a rising and a falling contact; only the retract variant uses them.
struct Scan {
  bool retract = false;
  int32_t start = 0, end = 0, resolution = 0, cross = 0;
  int16_t axis = 0;  // 0 lines along X, 1 along Y
  int32_t safety = 0, ru = 0, rd = 0;
};

void MoveToPoint(const Scan& s, int32_t pos, int16_t& err) {
  const int32_t x = s.axis == 0 ? pos : s.cross, y = s.axis == 0 ? s.cross : pos;
  ZarnMoves().StreamZarnMove(3, 0, 0, x, y, 0, 0, err);
}

void SaveRotationStl(int32_t n, int32_t rows, const std::vector<RotationPointRecord>& points,
                     const std::vector<CapFacetRecord>& startCap, const std::vector<CapFacetRecord>& endCap) {
  std::string chosen;
  int32_t filter = 1;
  const bool answered = AskDigitiseSaveName(texts::kSaveStlFile, texts::kStlFileFilter, "", "", chosen, filter);
  ManualControlView& view = ZarnManualView();
  if (answered) {
    gStlPath = FolderOfPath(chosen);
    int16_t runtimeError = 0;
    // One row more than was scanned, because the closing row is already in points. The caller
    // released the cursor clip; it is set again below whether or not a name was chosen.
    if (!WriteRotationGridStl(n, rows + 1, points, WithExtension(chosen, ".stl"), runtimeError, startCap, endCap))
      CallOnZarnWindowThread([runtimeError]() -> int16_t {
        ReportRuntimeError(runtimeError);
        return 0;
      });
  }
  view.ClipCursorToManualWindow();
  view.ClearAsyncKeyStates();
}

void RunRotationScan(Scan s, int32_t angleStep, int32_t length, int16_t& err) {
  gZarnAbortRequested = 0;
  err = 0;
  gDigitisingMode = 3;
  const int64_t t0 = ZarnTickCount();
  // Puts the mode back to 0 on every return path below.
  struct ModeBack {
    ~ModeBack() { gDigitisingMode = 0; }
  } modeBack;
  int32_t step = angleStep, inc = 0;
  // Refused before anything moves: no usable angle step, an empty or
  // endless line.
  if (length <= 0 || s.resolution <= 0 || !NormaliseRotationAngleStep(step, inc)) {
    err = kErrOutOfRange;
    return;
  }
  // Whole steps only; a remainder adds one further down. Length 1050 at resolution 200 gives 5,
  // then 6 steps and 7 points.
  int32_t steps = static_cast<int32_t>(std::abs(length / s.resolution));
  const int32_t lines = static_cast<int32_t>(kFullTurn / (UFactor() * inc));
  if (steps == 0 && lines == 0) {
    err = kErrNoWholeStep;
    return;
  }
  // Z goes to the safety plane before U turns to its zero, so the part does not turn against a
  // lowered probe.
  ZarnMoves().StreamZarnMove(4, 0, 0, 0, 0, -s.safety, 0, err);
  if (Ended(err)) return;
  ZarnMoves().StreamZarnMove(8, 0, 0, 0, 0, 0, 0, err);
  if (Ended(err)) return;
  s.end = s.start + length;
  if (static_cast<int64_t>(steps) * s.resolution < length) ++steps;
  const int32_t n = steps + 1;
  // The turn in U increments, 14400 at a factor of 2.5. With inc = 200 the loop scans 72 lines,
  // the last at 14200.
  const int32_t turn = RoundHalfEven(kFullTurn / UFactor());
  std::vector<RotationScanRecord> grid;
  grid.reserve(static_cast<size_t>(n) * static_cast<size_t>(lines + 1));
  std::vector<int32_t> positions(static_cast<size_t>(n));
  int32_t u = 0, row = 0, r = s.ru, previous = 0;
  bool first = true;
  while (u < turn) {
    const bool forward = row % 2 == 0;
    SerpentinePositions(s.start, s.end, s.resolution, steps, forward, positions.data());
    for (int32_t j = 0; j < n; ++j) {
      const int32_t pos = positions[static_cast<size_t>(j)];
      int32_t z = 0, h = 0;
      if (s.retract) {
        // The first point has no earlier contact to step away from, so it is approached by a plain
        // move; later ones use the guarded step with the current retract r.
        if (first) MoveToPoint(s, pos, err);
        else if (s.axis == 0) ProbeStepXWithLift(pos, r, s.ru, s.safety, err);
        else ProbeStepYWithLift(pos, r, s.ru, s.safety, err);
        // The very first move failing ends the scan at once.
        if (first && Ended(err)) return;
        if (!Ended(err)) ProbeZContactPoint(z, h, err);
        if (!Ended(err)) LiftProbeClear(r, s.safety, err);
      } else {
        MoveToPoint(s, pos, err);
        if (!Ended(err)) ProbeZContactPoint(z, h, err);
        if (!Ended(err)) ZarnMoves().StreamZarnMove(4, 0, 0, 0, 0, -s.safety, 0, err);
      }
      if (Ended(err)) {
        if (j == 0 && (s.retract || !forward)) {
          // At a line's first point the scan ends quietly, without a file.
          err = 0;
          gZarnAbortRequested = 0;
          TakeZarnStopRequest();
          return;
        }
        int16_t liftErr = 0;
        // The lift has an error variable of its own, so the error that ended the scan still
        // reaches the caller.
        ZarnMoves().StreamZarnMove(4, 0, 0, 0, 0, -s.safety, 0, liftErr);
        return;
      }
      grid.push_back({row, pos, h, RoundHalfEven(u * static_cast<double>(UFactor()))});
      if (s.retract) {
        // After a rise the next step retracts by ru, after a fall or an equal height by rd. The
        // first point has nothing to compare with and keeps ru. previous carries over from one
        // line to the next.
        if (!first) r = h > previous ? s.ru : s.rd;
        previous = h;
        first = false;
      }
    }
    ZarnMoves().StreamZarnMove(4, 0, 0, 0, 0, -s.safety, 0, err);
    if (Ended(err)) return;
    u += inc;
    // U also moves to exactly a full turn, though no line is scanned there; the closing row stands
    // for it. A position beyond the turn is not approached.
    if (u <= turn) {
      ZarnMoves().StreamZarnMove(8, 0, 0, 0, 0, 0, u, err);
      if (Ended(err)) return;
    }
    ++row;
  }
  // The grid, the closing row and the mesh follow the lines actually scanned.
  std::vector<RotationPointRecord> points;
  std::vector<RotationPointRecord> startRing, endRing;
  std::vector<CapFacetRecord> startCap, endCap;
  // The order matters: the closing row must be in the grid before the conversion, and the rings
  // are found by the row number of the last point.
  AppendClosingRotationRow(grid, row);
  ConvertRotationGridToCartesian(grid, points);
  ExtractRotationEndRings(s.end, s.start, points, startRing, endRing);
  BuildStartCapFacets(startCap, startRing);
  BuildEndCapFacets(endCap, endRing);
  gDigitisingMode = 0;
  if (row == 0) return;
  ManualControlView& view = ZarnManualView();
  view.ReleaseCursorClip();
  // Taken before the dialog opens, so the wait for a file name does not count as scan time.
  view.ShowMachiningTime(static_cast<int32_t>((ZarnTickCount() - t0) / 1000));
  SaveRotationStl(n, row, points, startCap, endCap);
}

Scan MakeScan(bool retract, int32_t startX, int32_t startY, int32_t resolutionX, int32_t resolutionY,
              int32_t safety, int32_t ru, int32_t rd, int16_t axisFlag) {
  Scan s;
  s.retract = retract;
  // Only the lowest bit counts: 0 scans along X with Y fixed, 1 along Y with X fixed.
  s.axis = static_cast<int16_t>(axisFlag & 1);
  s.start = s.axis == 0 ? startX : startY;
  s.cross = s.axis == 0 ? startY : startX;
  s.resolution = s.axis == 0 ? resolutionX : resolutionY;
  s.safety = safety;
  s.ru = ru;
  s.rd = rd;
  return s;
}

}  // namespace

bool NormaliseRotationAngleStep(int32_t& step, int32_t& inc) {
  const float factor = UFactor();
  if (factor <= 0 || step <= 0) return false;
  const int32_t q = RoundHalfEven(factor);
  int32_t chosen = step;
  if (!Admissible(step, q)) {
    int32_t up = -1, upTries = 0, down = -1, downTries = 0;
    // Searches in steps of 0.1 degree both ways and takes the nearer hit, the smaller on a tie.
    // With a factor of 2, 700 finds 720 after 2 tries upwards and 600 after 10 downwards, so 720
    // is taken and inc is 360. From 1100 both 1000 and 1200 are 10 tries away, and 1000 wins.
    for (int32_t v = step + 10; v <= kFullTurn; v += 10) {
      ++upTries;
      if (Admissible(v, q)) {
        up = v;
        break;
      }
    }
    for (int32_t v = step - 10; v > 0; v -= 10) {
      ++downTries;
      if (Admissible(v, q)) {
        down = v;
        break;
      }
    }
    if (up < 0 && down < 0) return false;
    if (down < 0 || (up >= 0 && upTries < downTries)) chosen = up;
    else chosen = down;
  }
  const int32_t i = RoundHalfEven(chosen / static_cast<double>(factor));
  // A step that rounds to no increment would leave the scan loop at the same angle for ever. step
  // and inc are written only on success.
  if (i < 1) return false;
  step = chosen;
  inc = i;
  return true;
}

void DigitiseRotationWithRetract(int32_t startX, int32_t startY, int32_t angleStep, int32_t lengthX,
                                 int32_t lengthY, int32_t safety, int32_t retractUp, int32_t retractDown,
                                 int32_t resolutionX, int32_t resolutionY, int16_t& axisFlag, int16_t& err) {
  const Scan s = MakeScan(true, startX, startY, resolutionX, resolutionY, safety, retractUp, retractDown, axisFlag);
  RunRotationScan(s, angleStep, s.axis == 0 ? lengthX : lengthY, err);
}

void DigitiseRotationWithSafetyLift(int32_t startX, int32_t startY, int32_t angleStep, int32_t lengthX,
                                    int32_t lengthY, int32_t safety, int32_t resolutionX, int32_t resolutionY,
                                    int16_t& axisFlag, int16_t& err) {
  // The retract distances are 0 because this variant lifts to the safety plane after each point
  // and does not use them.
  const Scan s = MakeScan(false, startX, startY, resolutionX, resolutionY, safety, 0, 0, axisFlag);
  RunRotationScan(s, angleStep, s.axis == 0 ? lengthX : lengthY, err);
}
