// Turn-milling path points.
#include "model3d/stl/machining/turn_path.h"

#include <algorithm>
#include <cmath>

#include "cam/linker/state.h"
#include "model3d/stl/machining/stl_records.h"

// Moves, clamps and emits the path points shared by the turn-milling strategies. Band heights
// count from the stock top, so ApplyHeightBandsToPath belongs before OffsetPathPoints shifts a
// path to the axis. EmitPathPoints comes last and applies the y mirroring and the sign change of
// z; the rotary scale, mode and speed are read from globals.
int32_t RevolutionUnits() {
  const float scale = gUAxisScale > 0 ? gUAxisScale : 1.0f;
  return static_cast<int32_t>(std::floor(360.0 / scale + 0.5)) * 100;
}

void OffsetPathPoints(StlPath& path, int32_t dx, int32_t dy, int32_t dz) {
  for (StlPathPoint& p : path) p.x += dx, p.y += dy, p.z += dz;
}

int32_t MirrorYForUAxisMode(int32_t value, int16_t orientation) {
  return gUAxisMode == 5 && orientation == kTurnAlongY ? -value : value;
}

void ApplyHeightBandsToPath(StlPath& path, const std::vector<HeightBand>& bands, int16_t orientation) {
  // Bands apply in order, so a later one acts on heights an earlier one changed.
  for (const HeightBand& b : bands)
    for (StlPathPoint& p : path) {
      const int32_t at = orientation == kTurnAlongX ? p.x : p.y;
      if (at <= b.from || at >= b.to) continue;
      if (b.kind == 0) p.z = std::max(p.z, b.height);
      else if (b.kind == 1) p.z = std::min(p.z, b.height);
      else if (b.kind == 2) p.z = b.height;
    }
}

void AppendUAxisPosition(int32_t u, int16_t& error) {
  const float saved = gLinkFeed;
  // AppendProgramRecord stores gLinkFeed in the record, so the rotary feed is put there for this
  // one call.
  gLinkFeed = static_cast<float>(std::floor(gZarnSpeedValue / 2.0 + 0.5));
  AppendProgramRecord(0, 0, 0, u, kStlCmdRapid, 8, 100, error);
  gLinkFeed = saved;
}

void EmitPathPoints(const StlPath& path, int32_t feed, int16_t orientation, int16_t& error) {
  for (const StlPathPoint& p : path) {
    if (error != 0) return;
    AppendProgramRecord(p.x, MirrorYForUAxisMode(p.y, orientation), -p.z, p.u, p.command, p.axisMask, feed, error);
  }
}
