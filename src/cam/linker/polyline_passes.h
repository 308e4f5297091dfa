// The machining of an edge height line: the passes beside its stored
// outline laid over its probed heights and run again and again at levels
// one partial infeed apart; a pass point is held at the level until the
// level reaches the surface (offset by the total depth), then follows it.
#pragma once
#include <cstdint>

#include "machine/digitise/outline_passes.h"

// The extents of the start points.
void GetPathSegmentExtents(const SegmentList& s, int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY,
                           int32_t& minZ, int32_t& maxZ);
// z1 of every pass point: the level while the surface lies below it, else
// the highest probed point within the tool's square; allOnSurface -1 when
// no point was held at the level.
void RaisePassToSurface(SegmentList& passes, const SegmentList& probed, int32_t toolDiameter, int32_t floorZ,
                        int32_t level, int16_t& allOnSurface);
// The run whose first record is element; 19 for an infeed of 0 or less or a
// pass distance below 2, 174 for an open outline, the store's errors.
void LinkPolylinePasses(int32_t element, int16_t& error);
