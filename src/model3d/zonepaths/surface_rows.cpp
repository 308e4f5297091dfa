// Zone surface rows for the STL conversion.
#include "model3d/zonepaths/surface_rows.h"

#include <cmath>

#include "files/state.h"  // gCurrentZoneElement

// Collects the sections of the current zone and turns each into one row of paths. The sections
// must be collected first, since their count sizes paths; with none, the function returns with
// paths empty but rowStep already set. One chain and its last index are lent to every section in
// turn.
void BuildPlasticZoneSurfaceRows(float overlapPercent, float drawingScale, int16_t& error, ProfileArray& paths,
                                 SectionList& sections, int32_t& lastSection, int32_t& rowStep) {
  ZonePathParams p;
  p.overlapPercent = overlapPercent;
  p.drawingScale = drawingScale;
  const ElementRecord& zone = gCurrentZoneElement;
  rowStep = ZoneRowStep(p.overlapPercent, p.toolRadius);
  sections.assign(11, SectionProfileRecord{});
  lastSection = -1;
  CollectZoneSections(0, zone.zoneId, zone.x1, zone.y1, zone.angle1, sections, lastSection);
  paths.clear();
  if (lastSection < 0) return;
  paths.resize(static_cast<size_t>(lastSection) + 1);
  SectionPathOptions options;
  options.offsetX = zone.x1;
  options.slots = false;
  SegmentChain chain;
  int32_t last = -1;
  for (int32_t k = 0; k <= lastSection; ++k)
    PrepareSectionPath(p, zone.zoneId, sections[static_cast<size_t>(k)], k, options, paths, chain, last, error);
}

double ArcCosClamped(double x) {
  if (x >= 0.999999999) return 0;
  if (x < -0.999999999) return 3.14159265358979;
  // At exactly 1 or -1 the root would be zero. For 0.5 the sum is -0.5236 + 1.5708 = 1.0472.
  return std::atan(-x / std::sqrt(1 - x * x)) + 2 * std::atan(1.0);
}
