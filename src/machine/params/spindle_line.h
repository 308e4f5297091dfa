// The straight line of a spindle converter between speed and input voltage,
// through (minimum voltage, minimum rpm) and (maximum voltage, maximum rpm).
// Nothing is checked: equal voltages or equal speeds divide by zero, so
// callers test the line first (SpindleLineUsable).
#pragma once
#include <cstdint>

#include "startup/settings/settings_values.h"

// The converter voltage of an rpm, in single precision.
float SpindleVoltageFromRpm(int32_t rpm, int32_t maxRpm, int32_t minRpm, float maxVolt, float minVolt);
// The rpm of a converter voltage (unrounded).
double SpindleRpmFromVoltage(float voltage, int32_t maxRpm, int32_t minRpm, float maxVolt, float minVolt);
inline float SpindleVoltageFromRpm(int32_t rpm, const SpindleCurve& s) {
  return SpindleVoltageFromRpm(rpm, s.maxRpm, s.minRpm, s.maxVolt, s.minVolt);
}
inline double SpindleRpmFromVoltage(float voltage, const SpindleCurve& s) {
  return SpindleRpmFromVoltage(voltage, s.maxRpm, s.minRpm, s.maxVolt, s.minVolt);
}
// Two different voltages and two different speeds: the line has a slope.
inline bool SpindleLineUsable(const SpindleCurve& s) { return s.maxVolt != s.minVolt && s.maxRpm != s.minRpm; }
