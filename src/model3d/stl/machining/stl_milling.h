// The STL milling passes of a milling drawing: the zone's model written to a
// facet file, moved so its top is at Z 0, reduced to its upward facets,
// dropped onto a height grid and cut level by level; roughing and finishing
// along X and along Y as the technology selects.
#pragma once
#include <cstdint>
#include <string>

#include "cam/ports.h"
#include "model3d/stl/machining/height_grid.h"

// Pass bits.
constexpr int16_t kStlRoughX = 1, kStlFinishX = 2, kStlRoughY = 4, kStlFinishY = 8;

struct StlMillingPass {
  int32_t feed = 0;
  int32_t toolDiameter = 0;
  int32_t infeed = 0;
  int32_t dividerAlong = 1, dividerAcross = 1;
  int32_t allowance = 0;
  int32_t firstTriangle = 0, lastTriangle = -1;
  int32_t depth = 0;  // minus the total depth
  bool negativeForm = false;
  int32_t zoneX = 0, zoneY = 0;
  int16_t borderMarker = 0;  // 0 none, 1 the border is milled here, 2 the grid makes room for it
  double zoneAngle = 0;
  float scale = 1;
  bool alongX = true;
  int32_t safety = 0;
};

// The zone's triangles (gCurrentZoneElement's scale and angles) as a facet file.
void WriteModelFacetFile(int32_t first, int32_t last, const std::string& path, int16_t& error);
void TranslateFacetFile(double dx, double dy, double dz, const std::string& path, int16_t& error);
// The facets with an upward normal whose XY projection is a proper triangle,
// moved so the source's box starts at x = y = 0 with its top at z = 0.
void FilterUpwardFacets(const std::string& source, const std::string& target, float scale, double rx, double ry,
                        double rz, int16_t& error);
void CalcGridSize(int32_t& nx, int32_t& ny, int32_t stepX, int32_t stepY, int32_t minX, int32_t maxX, int32_t minY,
                  int32_t maxY);
void InitHeightGrid(HeightGrid& grid, int32_t nx, int32_t ny, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                    int32_t bottom, int32_t stepX, int32_t stepY);
void ClampGridHeights(HeightGrid& grid, int32_t lowest, int32_t highest);
// The model upside down about an axis parallel to Y.
void InvertGridHeights(HeightGrid& grid, int32_t nx, int32_t ny, int32_t bottom);
void ShiftGrid(HeightGrid& grid, int32_t targetX, int32_t targetY, int32_t count, GridExtents& e);

// One pass; phase as the level machining takes it.
void RunStlMillingPass(const StlMillingPass& pass, int16_t& phase, int16_t& error);
// The selected passes in the order roughing X, roughing Y, finishing X,
// finishing Y, each under the progress window; stops at the first error.
void RunStlMachiningPasses(const StlPassRequest& request, int16_t& error);
