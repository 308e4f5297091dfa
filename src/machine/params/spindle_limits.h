// The checks a technology's spindle speed and control voltage go through:
// the output value 0..25 of the analogue output for a speed, and the speed
// of an output value, each kept within what the output and the converter can
// deliver. The technology dialogs call them on the window thread with the
// fields of the edited technology.
#pragma once
#include <cstdint>

#include "machine/params/spindle_line.h"

// The output value (25 = full scale of the control voltage) for the speed n
// on the line through (umin, nmin) and (umax, nmax), with the hardware
// divider between output and converter. A speed that needs more than full
// output warns "Die angegebene Drehzahl kann nicht erreicht werden!", n is
// lowered to the speed at full output (rounded, halves to even) and 25 is
// returned. Callers pass the technology's spindleRpm as n.
// A line without slope, or no control voltage or divider, converts nothing:
// 0 comes back and n stays.
float CheckSpindleRpmReachable(int32_t& n, int32_t nmax, int32_t nmin, float umax, float umin);

// The speed (single precision) of the output value v. Unless the control
// voltage over umax is the divider exactly, a v that asks the converter for
// more than umax warns "Die angegebene Spannung ist zu groß!" and is lowered
// to the value that gives umax. Callers pass the technology's controlVoltage
// as v. Without a usable line, control voltage or divider: 0, v stays.
float CheckSpindleVoltageLimit(float& v, int32_t nmax, int32_t nmin, float umax, float umin);

// Both with the characteristic in force (gActiveSpindleCurve).
float CheckSpindleRpmReachable(int32_t& n);
float CheckSpindleVoltageLimit(float& v);

// True when the conversions between speed and output value are defined: the
// line has a slope, and the control voltage and the divider are above 0.
bool SpindleOutputUsable(int32_t nmax, int32_t nmin, float umax, float umin);
