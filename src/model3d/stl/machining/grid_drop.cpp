// Facets dropped onto the height grid.
#include "model3d/stl/machining/grid_drop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/services/message_services.h"
#include "core/services/user_abort.h"
#include "model3d/stl/stl_facet_file.h"

// Facet coordinates are indexed axis first, then vertex. Both edges point towards V0, and
// FacetPlaneHeight relies on using the two with the same sign.
void GetFacetEdgeVectors(const FacetVertices& v, Vector3D& v0, Vector3D& e1, Vector3D& e2) {
  v0 = {v[0][0], v[1][0], v[2][0]};
  e1 = {v[0][0] - v[0][1], v[1][0] - v[1][1], v[2][0] - v[2][1]};
  e2 = {v[0][0] - v[0][2], v[1][0] - v[1][2], v[2][0] - v[2][2]};
}

void GetFacetGridWindow(const FacetVertices& v, int32_t minX, int32_t minY, int32_t stepX, int32_t stepY,
                        int32_t& firstColumn, int32_t& lastColumn, int32_t& firstRow, int32_t& lastRow, int32_t nx,
                        int32_t ny) {
  auto lo = [](const std::array<double, 3>& c) { return std::nearbyint(std::min({c[0], c[1], c[2]})); };
  auto hi = [](const std::array<double, 3>& c) { return std::nearbyint(std::max({c[0], c[1], c[2]})); };
  // Clamping keeps the window inside the grid even for a facet beside it; CompareFacetX and
  // CompareFacetY then reject the points. With minX 0, stepX 100 and x from 250 to 420, the
  // columns are floor(1.5) = 1 to floor(5.2) = 5.
  auto clamp = [](double value, int32_t n) {
    return static_cast<int32_t>(std::clamp(std::floor(value), 0.0, static_cast<double>(std::max(0, n - 1))));
  };
  firstColumn = clamp((lo(v[0]) - minX) / stepX - 1, nx);
  lastColumn = clamp((hi(v[0]) - minX) / stepX + 1, nx);
  firstRow = clamp((lo(v[1]) - minY) / stepY - 1, ny);
  lastRow = clamp((hi(v[1]) - minY) / stepY + 1, ny);
}

namespace {

int16_t CompareAxis(const std::array<double, 3>& c, double p, int16_t& beyond, int16_t& before) {
  beyond = before = 0;
  // The upper side has up to one unit of slack: for vertices at 10.4, 12.7 and 15.2 a value is
  // beyond only above 16, and before only below 10.
  if (p > std::floor(c[0] + 1) && p > std::floor(c[1] + 1) && p > std::floor(c[2] + 1)) {
    beyond = -1;
    return 0;
  }
  if (p < std::floor(c[0]) && p < std::floor(c[1]) && p < std::floor(c[2])) {
    before = -1;
    return 0;
  }
  return -1;
}

}  // namespace

int16_t CompareFacetX(const FacetVertices& v, double x, int16_t& right, int16_t& left) {
  return CompareAxis(v[0], x, right, left);
}

int16_t CompareFacetY(const FacetVertices& v, double y, int16_t& above, int16_t& below) {
  return CompareAxis(v[1], y, above, below);
}

bool IsGridPointInFacet(const FacetVertices& v, double x, double y) {
  for (int e = 0; e < 3; ++e) {
    const int a = e, b = (e + 1) % 3, c = (e + 2) % 3;
    const double nx = v[1][a] - v[1][b], ny = v[0][b] - v[0][a];
    // The signs of side and point tell on which side of edge a-b the third vertex and the tested
    // point lie. A product of 0, for a point on the edge or a facet without area in the top view,
    // counts as inside. For (0,0), (10,0), (0,10) and the point (2,-1), the first edge gives 100 *
    // -10, so the point is out.
    const double side = nx * (v[0][c] - v[0][a]) + ny * (v[1][c] - v[1][a]);
    const double point = nx * (x - v[0][a]) + ny * (y - v[1][a]);
    if (side * point < 0) return false;
  }
  return true;
}

double FacetPlaneHeight(const Vector3D& v0, const Vector3D& e1, const Vector3D& e2, double x, double y) {
  const double dx = x - v0.x, dy = y - v0.y;
  const double det = e1.x * e2.y - e2.x * e1.y;
  // A facet that is upright or has no area in the top view has no single height at (x, y), so V0's
  // height stands in and the division by zero is avoided.
  if (det == 0) return v0.z;
  // Solves (dx, dy) = a * e1 + b * e2. With V0 at the origin, e1 = (-10, 0, -5) and e2 = (0, -10,
  // 0), the point (4, 0) gives a = -0.4, b = 0 and a height of 2.
  const double a = (dx * e2.y - e2.x * dy) / det;
  const double b = (e1.x * dy - dx * e1.y) / det;
  return v0.z + a * e1.z + b * e2.z;
}

void DropFacetsOnGrid(HeightGrid& grid, const std::string& facetFile, int32_t nx, int32_t ny, int32_t minX,
                      int32_t maxX, int32_t minY, int32_t maxY, int32_t stepX, int32_t stepY, int16_t& error) {
  (void)maxX, (void)maxY;
  std::vector<int16_t> hit(grid.size(), 0);
  FacetFileReader file;
  if (!file.Open(facetFile)) {
    error = 53;
    return;
  }
  FacetVertices v{};
  double fnx = 0, fny = 0, fnz = 0;
  while (!file.AtEnd()) {
    PollUserAbort(error);
    if (error == 126) {
      file.Close();
      grid.clear();
      return;
    }
    if (!file.Read(v, fnx, fny, fnz)) break;
    // Reading the facets fills the first 30 percent of the progress display; MachineGridLevels
    // goes on from 30.
    if (file.Length() > 0) SetProgressPercent(static_cast<int16_t>(file.Position() * 30 / file.Length()));
    Vector3D v0, e1, e2;
    GetFacetEdgeVectors(v, v0, e1, e2);
    int32_t c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    GetFacetGridWindow(v, minX, minY, stepX, stepY, c0, c1, r0, r1, nx, ny);
    bool nextFacet = false;
    for (int32_t r = r0; r <= r1 && !nextFacet; ++r) {
      for (int32_t c = c0; c <= c1; ++c) {
        // The grid is in plain row order here, not in one of the serpentine orders.
        GridPoint& p = grid[static_cast<size_t>(c + r * nx)];
        int16_t right = 0, left = 0, above = 0, below = 0;
        const int16_t inX = CompareFacetX(v, p.x, right, left);
        const int16_t inY = CompareFacetY(v, p.y, above, below);
        if (inX == -1 && inY == -1 && IsGridPointInFacet(v, p.x, p.y)) {
          const int32_t z = static_cast<int32_t>(std::nearbyint(FacetPlaneHeight(v0, e1, e2, p.x, p.y)));
          // Heights only rise, so the order of the facets does not matter and an uncovered point
          // keeps its starting height.
          p.z = std::max(p.z, z);
          hit[static_cast<size_t>(c + r * nx)] = -1;
        }
        // Rows ascend in y, so once a row lies above the facet the later ones do too. For the last
        // facet AtEnd already holds and the remaining points just fail the inY test.
        if (above != 0 && !file.AtEnd()) {
          nextFacet = true;
          break;
        }
        // Further columns lie still more to the right, and a row below the facet is below it in
        // every column, so the rest of the row is skipped.
        if (right != 0 || below != 0) break;
      }
    }
  }
  file.Close();
  for (size_t k = 0; k < grid.size(); ++k) {
    PollUserAbort(error);
    if (error == 126) {
      grid.clear();
      return;
    }
  }
}
