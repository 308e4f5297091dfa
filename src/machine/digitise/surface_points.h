// One surface point, and the array of them that the area digitising fills
// and the surface point-file import reads into: one type and one array for
// both, each of them emptying it when it is done.
#pragma once
#include <cstdint>
#include <vector>

struct SurfacePointRecord {
  // The import's row: 0 until its points are sorted, then the row from 1 on,
  // -1 for a point it dropped. Digitised points keep 0.
  int32_t row = 0;
  // 1/100 mm. Digitised points: X and Y relative to the work zero, Z the
  // height above it (positive upwards).
  int32_t x = 0, y = 0, z = 0;
  bool operator==(const SurfacePointRecord&) const = default;
};
static_assert(sizeof(SurfacePointRecord) == 16);

// ResetDigitiseState (machine/digitise/digitise_state.h) puts the points back as at program start.
inline std::vector<SurfacePointRecord> gSurfacePoints;
