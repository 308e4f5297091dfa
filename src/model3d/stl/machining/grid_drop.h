// Dropping the upward facets of a facet file onto the height grid: every grid
// point a facet covers rises to the facet's plane there.
#pragma once
#include <cstdint>
#include <string>

#include "model3d/stl/machining/height_grid.h"
#include "model3d/stl/stl_mesh.h"

// V0, V0 - V1 and V0 - V2 of the facet.
void GetFacetEdgeVectors(const FacetVertices& v, Vector3D& v0, Vector3D& e1, Vector3D& e2);
// The grid columns and rows the facet's box reaches, one step of margin.
void GetFacetGridWindow(const FacetVertices& v, int32_t minX, int32_t minY, int32_t stepX, int32_t stepY,
                        int32_t& firstColumn, int32_t& lastColumn, int32_t& firstRow, int32_t& lastRow, int32_t nx,
                        int32_t ny);
// -1 unless the point lies right of (x > every Int(vx + 1)) or left of
// (x < every Int(vx)) the facet.
int16_t CompareFacetX(const FacetVertices& v, double x, int16_t& right, int16_t& left);
int16_t CompareFacetY(const FacetVertices& v, double y, int16_t& above, int16_t& below);
// On no edge are the point and the third vertex on opposite sides.
bool IsGridPointInFacet(const FacetVertices& v, double x, double y);
// z of the facet's plane at (x, y).
double FacetPlaneHeight(const Vector3D& v0, const Vector3D& e1, const Vector3D& e2, double x, double y);
// The grid is released on a user stop (126).
void DropFacetsOnGrid(HeightGrid& grid, const std::string& facetFile, int32_t nx, int32_t ny, int32_t minX,
                      int32_t maxX, int32_t minY, int32_t maxY, int32_t stepX, int32_t stepY, int16_t& error);
