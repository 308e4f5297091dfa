// Level machining of the STL height grid: the grid cut from its top down, one
// infeed a level, each level's inner part emitted as one serpentine run of
// feed moves turned about the zone's place; and the border contour milled
// around the model.
#pragma once
#include <cstdint>
#include <vector>

#include "model3d/stl/machining/height_grid.h"

struct GridLevelPass {
  int32_t allowance = 0;
  int32_t toolDiameter = 0;
  int32_t infeed = 0;
  bool rowsDirection = true;  // paths along X (rows), else along Y (columns)
  int32_t stepX = 0, stepY = 0;
  int32_t top = 0;
  int32_t feed = 0;
  int32_t dividerAlong = 1, dividerAcross = 1;
  int32_t zoneX = 0, zoneY = 0;
  double zoneAngle = 0;  // radians
  int32_t safety = 0;
  bool emit = true;
};

// The point turned by angle (degrees) about (cx, cy), rounded half up.
void RotatePoint(int32_t& x, int32_t& y, double angle, int32_t cx, int32_t cy);
// sqrt(a² + b² + c²).
double SqrtOfLong(double a, double b, double c);
// Flags (row, column) of the neighbours inside the tool circle.
std::vector<std::vector<int16_t>> BuildToolFootprintMask(int32_t stepX, int32_t stepY, int32_t dividerAlong,
                                                         int32_t dividerAcross, int32_t toolRadius);
// The heights of every inner point at the level; cuts -1 when one lies at it.
void CalcLevelHeights(HeightGrid& grid, const std::vector<int32_t>& start, int32_t level, const GridLevelPass& p,
                      int32_t nx, int32_t ny, int16_t& cuts, int16_t& progressBase, int16_t increment,
                      int16_t& error);
// Advances k over points on one straight line with point k - 1 (x and z for
// rows, y and z for columns) while they share the row's y (the column's x).
void SkipCollinearGridPoints(const HeightGrid& grid, int32_t& k, int32_t last, bool rowsDirection);
// ncText: the optional NC text (nullptr: none). phase: 1 technology change,
// 2 tool change before the first output, 0 none; set to 0 once written.
void MachineGridLevels(HeightGrid& grid, int32_t nx, int32_t ny, const GridLevelPass& p, GridText* ncText,
                       int16_t& phase, int16_t& error);
// The border contour: two rectangles around the model box (grown by one and
// two tool radii) per level down to the depth limit, with the technology change.
void EmitBorderContour(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, int32_t minZ, int32_t maxZ,
                       int32_t toolDiameter, int32_t infeed, int32_t depthLimit, double zoneAngle, int16_t& error,
                       int32_t zoneX, int32_t zoneY, int32_t feed, int32_t safety);
