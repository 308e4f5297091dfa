// A plastic zone made into an STL zone: the zone's section profiles sampled
// every 0.5 mm into a regular grid, written as a binary STL surface, the zone
// with its sections deleted and the file imported as an STL zone where the
// surface lay, in one undoable step.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model3d/stl/machining/height_grid.h"
#include "model3d/zones/profile_trace.h"
#include "model3d/zones/zone_model.h"

// Samples per 0.5 mm.
constexpr int32_t kZoneSampleStep = 50;

struct ZoneSurfaceExtents {
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
};

// The longest row's length (sum of |end x - start x|, rounded) and the box of
// rows 0..last; fills every section's profileLength with its row's length.
int32_t MeasureZoneSurfaceRows(const ProfileArray& rows, SectionList& sections, int32_t last,
                               ZoneSurfaceExtents& e);
// Largest minus smallest x of the row's segment ends.
int32_t GetZoneRowXSpan(const ProfileArray& rows, const SectionList& sections, int32_t row);
// z on the straight line through p1 and p2 at (x, y), extended beyond them.
int32_t InterpolateSegmentZ(int32_t x, int32_t y, const GridPoint& p1, const GridPoint& p2);
// p samples per row, spread evenly over each row's own x span.
void ResampleZoneRowsToGrid(HeightGrid& grid, const ProfileArray& rows, int32_t last, const SectionList& sections,
                            double step, int32_t p);
// The grid (in serpentine order along its longer side) as binary STL, or
// text STL when text is set; false with a runtime error number.
bool WriteZoneGridStl(const HeightGrid& grid, int32_t p, int32_t r, const std::string& path, bool text,
                      int16_t& error);
// The conversion of the zone at element (message 4508 below two sections).
void ConvertPlasticZoneToStl(int32_t element, int16_t& error);
