// A rectangular zone's section profiles as rows of straight pieces in
// drawing coordinates, for the STL conversion: the section preparation of
// the zone paths without the tool's sideways move and without joining.
#pragma once
#include <cstdint>

#include "model3d/zonepaths/zone_records.h"

// The zone in gCurrentZoneElement: its sections in ascending position
// (turned about the zone's own first point) and row k of paths holding
// section k's pieces, scaled by the drawing scale, each with its length.
// The rows take no state of an earlier link: no tool radius, no path
// correction, the zone's real first point. lastSection -1 when no section
// holds a profile (paths is then left empty). rowStep as the zone paths
// compute it; error: the tracing's.
void BuildPlasticZoneSurfaceRows(float overlapPercent, float drawingScale, int16_t& error, ProfileArray& paths,
                                 SectionList& sections, int32_t& lastSection, int32_t& rowStep);

// acos of x; 0 from 0.999999999 up, 3.14159265358979 below -0.999999999.
double ArcCosClamped(double x);
