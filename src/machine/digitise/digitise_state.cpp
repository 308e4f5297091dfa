// The digitising settings and point lists.
#include "machine/digitise/digitise_state.h"

#include "startup/state.h"

std::string CurrentSurfaceFolder() { return gSurfacePath.empty() ? gDefaultPathSurface : gSurfacePath; }

void AppendDigitisedPoint(int32_t x, int32_t y, int32_t z) {
  // Capacity is the highest usable index, not a count: the first append after a clear makes 101
  // entries for indices 0 to 100.
  if (gDigitisedPointLast < 0 && gDigitisedPointCapacity < 100) {
    gDigitisedPointCapacity = 100;
    gDigitisedPoints.assign(101, {});
  }
  ++gDigitisedPointLast;
  // The 102nd point has index 101, so capacity becomes 200 and the vector 201 entries.
  if (gDigitisedPointLast > gDigitisedPointCapacity) {
    gDigitisedPointCapacity += 100;
    gDigitisedPoints.resize(static_cast<size_t>(gDigitisedPointCapacity) + 1);
  }
  gDigitisedPoints[static_cast<size_t>(gDigitisedPointLast)] = {0, x, y, z};
}

void ClearDigitisedPoints() {
  gDigitisedPointLast = -1;
  gDigitisedPointCapacity = 0;
  gDigitisedPoints.clear();
}

void ResetDigitiseState() {
  // Assigned in place, so references such as gDigitiseKind stay bound to its fields.
  gDigitise = DigitiseSettings{};
  gDigitiseSessionOpen = 0;
  gProbeDialogResult = 0;
  ClearDigitisedPoints();
  gSurfacePoints.clear();
  gSurfacePath.clear();
  gStlPath.clear();
}
