// Small integer helpers shared by the geometry and the stores.
#pragma once
#include <cmath>
#include <cstdint>
#include <utility>

// Length of the vector (dx, dy), rounded once to the nearest integer (a root
// of an integer never lies halfway). The squares are exact for the drawing's
// coordinates and the root is rounded correctly, so this is the exact length
// rounded, without hypot's slower scaling (it runs for every circle and arc
// of a repaint).
inline int32_t PythagLong(int32_t dx, int32_t dy) {
  const double x = dx, y = dy;
  return static_cast<int32_t>(std::llround(std::sqrt(x * x + y * y)));
}
inline int16_t cMaxInt(int16_t a, int16_t b) { return a > b ? a : b; }
inline int16_t cMinInt(int16_t a, int16_t b) { return a < b ? a : b; }
inline int32_t cMaxLong(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t cMinLong(int32_t a, int32_t b) { return a < b ? a : b; }
// Bit mask of bit n (0..15); 0 outside that range.
inline int16_t cPower2(int16_t n) {
  return (n < 0 || n > 15) ? int16_t{0} : static_cast<int16_t>(static_cast<uint16_t>(1u << n));
}
inline void cSwapShort(int16_t& a, int16_t& b) { std::swap(a, b); }
inline void cSwapLong(int32_t& a, int32_t& b) { std::swap(a, b); }
// Length of the vector (dx, dy) as a single, from the exact length (the
// squares and the root as in PythagLong).
inline float PythagSngL(int32_t dx, int32_t dy) {
  const double x = dx, y = dy;
  return static_cast<float>(std::sqrt(x * x + y * y));
}
inline float cMaxSng(float a, float b) { return a > b ? a : b; }
inline float cMinSng(float a, float b) { return a < b ? a : b; }
