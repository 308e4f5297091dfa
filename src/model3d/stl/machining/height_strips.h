// Height strips of the turned STL model: the model placed on the rotation
// axis, turned step by step, and at every step the highest upward facet
// sampled along the axis over the tool's width.
#pragma once
#include <cstdint>
#include <array>
#include <map>
#include <vector>

#include "model3d/stl/machining/height_grid.h"
#include "model3d/stl/machining/turn_path.h"
#include "model3d/stl/stl_mesh.h"

struct FacetExtents {
  double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
};

struct StripCoordinates {
  std::vector<double> along;   // positions along the rotation axis
  std::vector<double> across;  // across it, from the tool centre
};

struct HeightStrip {
  int32_t angle = 0;  // rotary-axis units
  int32_t depth = 0;  // current layer depth, 0 at the stock top
  int16_t done = 0;
  std::vector<std::vector<double>> heights;         // [along][across]
  std::vector<std::vector<std::array<int32_t, 2>>> layers;  // (position along, z) each
};

// The upward facets with a proper XY projection, by their x width, then by
// the x they start at.
using FacetIndex = std::vector<std::map<int32_t, std::vector<int32_t>>>;

void GetFacetArrayExtents(const FacetArray& a, FacetExtents& e);
void CentreFacetArray(FacetArray& a, const FacetExtents& e);
void MoveFacetArrayCentre(FacetArray& a, const FacetExtents& e, double x, double y, double z);
// The box centre onto the rotation axis, the model from 0 along it.
void PlaceFacetArrayOnAxis(FacetArray& a, int16_t orientation, int32_t stockDiameter, const FacetExtents& e);
void BuildStripCoordinates(StripCoordinates& c, int32_t start, int32_t width, int32_t accuracy, int32_t length);
// Error 43 with text 4509 when no facet can be indexed.
void BuildFacetIndex(const FacetArray& a, FacetIndex& index, const FacetExtents& e, int16_t& error);
bool IsPointInFacetXY(const TriangleRecord& t, double x, double y);
// The highest facet plane over (x, y); hits: how many facets cover it.
double GetHeightAtPoint(const FacetArray& a, const FacetIndex& index, double x, double y, int32_t& hits);
void SampleHeightStrip(const FacetArray& a, const StripCoordinates& c, const FacetExtents& e, HeightStrip& s,
                       int16_t orientation, int32_t axisLevel, int16_t& error);
// (x, y, z) of every sample, across index first.
std::vector<GridPoint> FlattenHeightStrip(const StripCoordinates& c, const HeightStrip& s, int16_t orientation);
// The highest sample under a square tool of width w at (x, y), at least the model's bottom.
int32_t GetFootprintTop(const std::vector<GridPoint>& points, int32_t x, int32_t y, const FacetExtents& e,
                        int32_t width);
void ApplyHeightBandsToStrips(std::vector<HeightStrip>& strips, const StripCoordinates& c,
                              const std::vector<HeightBand>& bands);
// The model turned by degrees about the rotation axis and put back on it.
void TurnFacetArrayOnAxis(FacetArray& a, double degrees, int16_t orientation, int32_t stockDiameter,
                          FacetExtents& e);
