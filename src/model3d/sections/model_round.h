// The model's rounding of a computed position or height to a whole number.
#pragma once
#include <cstdint>

#include "core/text/number_format.h"

// Nearest whole number, a half to the even neighbour, held inside 32 bits.
inline int32_t RoundToWhole(double v) { return SaturateToInt32(RoundHalfEven(v)); }
