// The speed-voltage line of the spindle converters.
#include "machine/params/spindle_line.h"

namespace {
// Slope in rpm per volt and offset in rpm, in double precision; the rpm
// difference is a 32-bit difference.
void Line(int32_t maxRpm, int32_t minRpm, float maxVolt, float minVolt, double& slope, double& offset) {
  const double d = static_cast<double>(maxVolt) - static_cast<double>(minVolt);
  slope = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(maxRpm) - static_cast<uint32_t>(minRpm))) / d;
  offset = (static_cast<double>(maxVolt) * minRpm - static_cast<double>(minVolt) * maxRpm) / d;
}
}  // namespace

float SpindleVoltageFromRpm(int32_t rpm, int32_t maxRpm, int32_t minRpm, float maxVolt, float minVolt) {
  double m = 0, b = 0;
  Line(maxRpm, minRpm, maxVolt, minVolt, m, b);
  return static_cast<float>((rpm - b) / m);
}

double SpindleRpmFromVoltage(float voltage, int32_t maxRpm, int32_t minRpm, float maxVolt, float minVolt) {
  // Both points at one voltage give no line: keep to the lower speed.
  if (static_cast<double>(maxVolt) == static_cast<double>(minVolt)) return minRpm;
  double m = 0, b = 0;
  Line(maxRpm, minRpm, maxVolt, minVolt, m, b);
  return static_cast<double>(voltage) * m + b;
}
