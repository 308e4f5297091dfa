// Spindle speed and control voltage of a converter spindle: the straight line
// through the unit's two calibration points (speed against the voltage at
// the converter), and the check the manual-control fields go through when a
// voltage (0 to 25 V scale of the analogue output) gives their speed.
#pragma once
#include <cstdint>

// The line itself: SpindleRpmFromVoltage (the lower speed when both points
// share one voltage) and SpindleVoltageFromRpm.
#include "machine/params/spindle_line.h"

// The speed for the output value v (0..25). Unless the control voltage over
// umax is the hardware divider exactly, a v that asks the converter for more
// than umax warns "Die angegebene Spannung ist zu groß!", is lowered to the
// value that gives umax (written back to v and to sidbVoltage(0)) and the
// speed of umax is returned. From the machine thread the notice is posted to
// the window thread.
float CheckManualSpindleVoltage(float& v, int32_t nmax, int32_t nmin, float umax, float umin);

// The same with the installed unit's characteristic (gActiveSpindleCurve).
float CheckManualSpindleVoltage(float& v);

// The output value (0..25) of the speed n. A speed that needs more than full
// output warns "Die angegebene Drehzahl kann nicht erreicht werden!", puts
// the speed at full output into sidbSpindleRPM and returns 25. Without a
// usable line, control voltage or divider: 0.
float CheckManualSpindleRpm(int32_t n, int32_t nmax, int32_t nmin, float umax, float umin);
float CheckManualSpindleRpm(int32_t n);
