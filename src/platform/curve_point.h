// A point of a computed curve, in hundredths of a millimetre.
#pragma once
#include <cstdint>

struct CurvePoint {
  int32_t x = 0;
  int32_t y = 0;
};
