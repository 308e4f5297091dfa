// The zone builders behind the linker's machining port.
#include "model3d/zonepaths/zone_link_machining.h"

#include "cam/linker/state.h"
#include "model3d/zonepaths/circle_zone_paths.h"
#include "model3d/zonepaths/rect_zone_paths.h"
#include "model3d/zonepaths/segment_trimming.h"

// Passes the linker's machining calls on to the free functions of the same names, with the overlap
// first turned into a parameter set by ZonePathParamsFromLink. The leading :: is needed, as the
// bare name would find the member itself. The unnamed argument is ignored.
void ZoneLinkMachining::LinkRectZonePaths(float overlap, int16_t, int16_t& error) {
  ::LinkRectZonePaths(ZonePathParamsFromLink(overlap), error);
}

void ZoneLinkMachining::LinkCircleZoneRotatedPaths(float overlap, int16_t, int16_t& error) {
  ::LinkCircleZoneRotatedPaths(ZonePathParamsFromLink(overlap), error);
}

void ZoneLinkMachining::LinkCircleZoneRowPaths(float overlap, int16_t, int16_t reverse, int16_t& error) {
  ::LinkCircleZoneRowPaths(ZonePathParamsFromLink(overlap), reverse, error);
}

void ZoneLinkMachining::ResolvePathSegmentIntersections(std::vector<PathSegmentRecord>& segments, int32_t& last,
                                                        int16_t direction, int32_t firstX, int32_t firstY,
                                                        int32_t lastX, int32_t lastY, int16_t& error) {
  // The trimming has no error output, so error is cleared here. The radius is read from
  // gLinkToolRadius at the time of the call.
  error = 0;
  ::ResolvePathSegmentIntersections(segments, last, direction, firstX, firstY, lastX, lastY, gLinkToolRadius);
}
