// Lengths of the drawing in the rich-text editors' unit.
#pragma once
#include <cmath>
#include <cstdint>

// 1/100 mm to twips (1/1440 inch): v x 72 / 127, to the nearest, halves to
// the even neighbour.
inline int32_t HundredthsMmToTwips(int32_t v) {
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(v) * 72.0 / 127.0));
}
