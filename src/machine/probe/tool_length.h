// Tool-length measurement at the tool sensor: the switching height against
// the previous measurement's shifts the base zero point's Z, so that the
// workpiece zero stays where it was for a tool of another length. The
// taught point is gToolMeasurePoint (all 0: not taught), the previous
// height gToolReferenceLength, and gToolReferencePending is -1 after
// teaching (the next measurement only takes the reference).
#pragma once
#include <cstdint>

constexpr int16_t kToolPointNotTaught = 171;

// ResetMachineState (machine/state.h) puts the shift back as at program start.
// The Z difference the last measurement found (new height minus the reference).
inline int32_t gToolLengthShift = 0;

// Measures at the current X and Y.
void RunToolLengthMeasurement(int16_t& err);
// Z up to machine 0, over the taught point, down to its Z, measure, Z up.
void MeasureToolLengthAtTaughtPoint(int16_t& err);
