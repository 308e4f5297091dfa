// Angles and the conversions between cartesian values in hundredths of a
// millimetre and the polar values (degrees, millimetres) of the coordinate
// boxes. Directions are measured from the positive x axis toward positive y.
#pragma once
#include <cstdint>

// The single-precision constants every angle routine uses.
inline constexpr float kPiSingle = 3.141593f;
inline constexpr float kTwoPiSingle = 6.283185f;
inline constexpr float kHalfPiSingle = 1.570796f;
inline constexpr float kThreeHalfPiSingle = 4.712389f;

// a + b in hundredths of a degree, wrapped once into 0 .. 35999 (a sum two
// turns out stays out of range).
int32_t AddAnglesCentiDeg(int32_t a, int32_t b);
// a + b in radians, wrapped once into 0 .. 2 pi.
float AddAnglesRad(float a, float b);
// d wrapped once into 0 .. 360 degrees.
float WrapDegrees360(float d);

// Direction of (dx, dy) in radians, 0 to below 2 pi; axis-parallel vectors give
// the constants above exactly, the null vector gives 0.
float CalcVectorAngle(int32_t dx, int32_t dy);
float CalcVectorAngleSingle(float dx, float dy);

// Radians to degrees in full double precision.
float ConvertRadToDeg(float radians);

// (dx, dy) in hundredths of a millimetre to an angle in degrees and a length
// in millimetres, each rounded half up to 0.01.
void ConvertCartesianToPolar(float& angle, float& length, int32_t dx, int32_t dy);
// Angle in degrees and length in millimetres to components in hundredths of a
// millimetre, rounded half up.
void ConvertPolarToCartesian(float angle, float length, int32_t& x, int32_t& y);
