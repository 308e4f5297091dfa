// The surface import's point reader for the digitised-file target.
#include "surface_read_back.h"

#include "model3d/zones/surface_import.h"

// Goes through the reader's global store, emptied before the read and after the copy, so no call
// sees an earlier one's points.
bool ReadBackSurfacePoints(const std::string& path, std::vector<std::array<int32_t, 3>>& points) {
  gSurfacePoints.clear();
  gSurfacePointCount = 0;
  int16_t error = 0, fileError = 0;
  ReadSurfacePointFile(path, error, fileError, false);
  points.clear();
  // Runs even after an error, so points can be filled although the result is false.
  for (int32_t i = 0; i < gSurfacePointCount; ++i) {
    const SurfacePointRecord& p = gSurfacePoints[static_cast<size_t>(i)];
    points.push_back({p.x, p.y, p.z});
  }
  gSurfacePoints.clear();
  gSurfacePointCount = 0;
  return error == 0 && fileError == 0;
}
