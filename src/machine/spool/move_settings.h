// The settings a spooled move reads, as the plain move and the look-ahead's
// feed segment both read them: the work zero of an axis, a length in steps,
// the speed limits by the number of moving axes and the angle window.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "machine/settings_names.h"
#include "startup/state.h"

namespace spool_detail {

inline int32_t InSteps(int32_t hundredths, int axis) {
  return static_cast<int32_t>(
      std::floor(static_cast<double>(hundredths) / gAxisTravelPerStep[static_cast<size_t>(axis)] + 0.5));
}

// The speed-setting values by the number of moving axes (1..4, five as four).
inline int16_t FeedMax(int n) { return gCutMaxFeed[static_cast<size_t>(std::clamp(n, 1, 4) - 1)]; }
inline int16_t RapidMax(int n) { return gRapidMaxFeed[static_cast<size_t>(std::clamp(n, 1, 4) - 1)]; }

inline bool InAngleWindow(int32_t a) { return a >= gAngleWindowFrom && a <= gAngleWindowTo; }

}  // namespace spool_detail
