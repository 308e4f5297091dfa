// Directions, angle sums and the helix radius shared by the tool-path steps,
// the machine cycles, the simulation and the spooler. Coordinates in
// hundredths of a millimetre.
#pragma once
#include <cstdint>

// Direction of (dx, dy) in radians, 0 to below 2 pi, in double precision;
// exact on the axes, the null vector gives 0.
double VectorAngleRadians(int32_t dx, int32_t dy);
// Direction of (dx, dy) in degrees, 0 to below 360, rounded to hundredths of
// a degree off the axes; the null vector gives 0.
float VectorAngleDegrees(int32_t dx, int32_t dy);
// a + b in single precision, brought once into 0 .. 360 (a sum further out
// stays out: 800 gives 440).
float AddAnglesMod360(const float& a, const float& b);
// The helix radius of a tool of radius toolRadius (hundredths) at percent of
// it: at least 20 hundredths.
int32_t GetHelixRadius(int32_t toolRadius, int16_t percent);
