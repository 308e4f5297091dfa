// Tool-length measurement at the tool sensor.
#include "machine/probe/tool_length.h"

#include "core/text/number_text.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Lowers Z onto the tool sensor and moves the base zero point by the change in switching height.
// The taught-point routine travels there in rapid, calls the measurement and retracts. Stops are
// tested between moves because the measurement clears the flag.
bool Stopped(int16_t err) { return err != 0 || gZarnAbortRequested != 0; }

void Rapid(int16_t mask, int32_t x, int32_t y, int32_t z, int16_t& err) {
  ZarnMoves().StreamZarnMove(mask, 0, 0, x, y, z, 0, err);
}

}  // namespace

void RunToolLengthMeasurement(int16_t& err) {
  err = 0;
  gZarnAbortRequested = 0;
  ProbeLowerZToToolSensor(err);
  if (Stopped(err)) return;
  const int32_t z = gZarnMachinePos[2];
  if (gToolReferencePending != 0) {
    gToolReferenceLength = z;
    gToolReferencePending = 0;
    return;
  }
  // The shift needs the old reference, so it is computed before the overwrite: 8150 against 8000
  // moves the base zero by 150.
  gToolLengthShift = z - gToolReferenceLength;
  gToolReferenceLength = z;
  gZeroPointTable[1].z += gToolLengthShift;
  const int16_t n = gCurrentZeroPointNo;
  gWorkZeroZ = gZeroPointTable[1].z;
  if (n > 1 && n <= kZeroPointCount) gWorkZeroZ += gZeroPointTable[static_cast<size_t>(n)].z;
  ZarnManualView().SetControlText("lblZKoord", FormatFixed2(static_cast<float>((gWorkZeroZ - gZarnMachinePos[2]) / 100.0)));
}

void MeasureToolLengthAtTaughtPoint(int16_t& err) {
  err = 0;
  const auto& p = gToolMeasurePoint;
  if (p[0] == 0 && p[1] == 0 && p[2] == 0) {
    err = kToolPointNotTaught;
    return;
  }
  // Z rises to machine 0 before X and Y travel; minus the work zero is machine 0 in work
  // coordinates.
  Rapid(4, 0, 0, -gWorkZeroZ, err);
  if (Stopped(err)) return;
  Rapid(3, p[0] - gWorkZeroX, p[1] - gWorkZeroY, 0, err);
  if (Stopped(err)) return;
  Rapid(4, 0, 0, p[2] - gWorkZeroZ, err);
  if (Stopped(err)) return;
  RunToolLengthMeasurement(err);
  if (!Stopped(err)) Rapid(4, 0, 0, -gWorkZeroZ, err);
}
