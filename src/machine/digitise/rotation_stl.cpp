// The rotation scan's grid to a closed STL surface.
#include "machine/digitise/rotation_stl.h"

#include <cmath>

#include "machine/digitise/point_files.h"

namespace {

// Builds a closed surface from a rotation scan and writes it as an STL. The grid passes through in
// a fixed order: the first row is repeated as the last, heights and angles become points around
// the x axis, the rings at both ends are picked out, and each ring is closed by a fan of facets.
// The writer then puts out the mantle and both caps under one facet count announced at the start.
// Rows alternate in direction throughout, and each neighbour index depends on that.
constexpr float kPi = 3.141593f;

using Vec = std::array<double, 3>;

Vec Cross(const Vec& p, const Vec& q) {
  return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}

Vec Unit(const Vec& n) {
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A degenerate facet keeps a zero normal instead of dividing by zero.
  if (len == 0) return {0, 0, 0};
  return {n[0] / len, n[1] / len, n[2] / len};
}

void BuildCap(std::vector<CapFacetRecord>& facets, const std::vector<RotationPointRecord>& ring, bool start) {
  facets.clear();
  const size_t s = ring.size();
  for (size_t k = 0; k < s; ++k) {
    const RotationPointRecord& a = ring[k];
    // The last point joins up with the first, so a ring of s points gives s facets. The ring must
    // therefore not hold the closing row's point as well.
    const RotationPointRecord& b = ring[(k + 1) % s];
    CapFacetRecord f;
    f.vertex[0] = {a.x, a.y, a.z};
    f.vertex[1] = {a.x, 0, 0};
    f.vertex[2] = {b.x, b.y, b.z};
    const Vec c1{a.x, a.y, a.z};
    const Vec e2{a.x - c1[0], 0 - c1[1], 0 - c1[2]};
    const Vec e3{b.x - c1[0], b.y - c1[1], b.z - c1[2]};
    // The two caps face opposite ways. With a at angle 0 and b at 90 degrees, e2 x e3 points to
    // +x, out of the end cap; the swapped order points to -x, out of the start cap.
    const Vec n = start ? ComputeUnitCrossProduct(e3, e2) : ComputeUnitCrossProduct(e2, e3);
    f.normal = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
    facets.push_back(f);
  }
}

void WriteCapFacet(StlFile& file, const CapFacetRecord& f) {
  std::array<float, 12> v{f.normal[0], f.normal[1], f.normal[2]};
  // Only the vertices are scaled to mm; the normal already has unit length, so this bypasses
  // WriteStlFacet, which would divide it too.
  for (size_t i = 0; i < 3; ++i)
    for (size_t c = 0; c < 3; ++c) v[3 + 3 * i + c] = f.vertex[i][c] / 100;
  WriteStlFacetFloats(file, v);
}

}  // namespace

Vec ComputeUnitCrossProduct(const Vec& p, const Vec& q) { return Unit(Cross(p, q)); }

void AppendClosingRotationRow(std::vector<RotationScanRecord>& grid, int32_t rows) {
  if (rows <= 0 || grid.empty()) return;
  const size_t p = grid.size() / static_cast<size_t>(rows);
  const size_t n = grid.size();
  // Resized before the loop, because src refers into the grid and growing it there could move the
  // records.
  grid.resize(n + p);
  for (size_t j = 0; j < p; ++j) {
    // The copy continues the serpentine: after 3 rows of 4 points row 3 runs backwards and takes
    // records 3, 2, 1, 0. It keeps the first row's angle, so both rows convert to the same points
    // and the seam closes.
    const RotationScanRecord& src = grid[rows % 2 == 0 ? j : p - 1 - j];
    grid[n + j] = {rows, src.position, src.height, src.angle};
  }
}

void ConvertRotationGridToCartesian(const std::vector<RotationScanRecord>& grid,
                                    std::vector<RotationPointRecord>& points) {
  points.resize(grid.size());
  for (size_t i = 0; i < grid.size(); ++i) {
    const RotationScanRecord& s = grid[i];
    const float a = static_cast<float>(s.angle) / 100.0f * kPi / 180.0f;
    // A height of 0 would put the point on the axis, where cap facets collapse; a radius of 1/100
    // mm avoids that. Height 1000 at 90 degrees gives y = 1000 and z near 0.
    const float r = s.height == 0 ? 1.0f : static_cast<float>(s.height);
    points[i] = {s.row, static_cast<float>(s.position), r * std::sin(a), r * std::cos(a)};
  }
}

void ExtractRotationEndRings(int32_t endPos, int32_t startPos, const std::vector<RotationPointRecord>& points,
                             std::vector<RotationPointRecord>& startRing, std::vector<RotationPointRecord>& endRing) {
  startRing.clear();
  endRing.clear();
  if (points.empty()) return;
  const size_t p = points.size() / static_cast<size_t>(points.back().row + 1);
  // Stops before the closing row: 3 scanned rows of 4 points make 16 points with it, p is 4, and i
  // ends at 11.
  for (size_t i = 0; i + p < points.size(); ++i) {
    // The exact comparison holds because x was made by the same cast from the same whole number.
    // If both positions are equal, the start ring gets the point.
    if (points[i].x == static_cast<float>(startPos)) startRing.push_back(points[i]);
    else if (points[i].x == static_cast<float>(endPos)) endRing.push_back(points[i]);
  }
}

void BuildStartCapFacets(std::vector<CapFacetRecord>& facets, const std::vector<RotationPointRecord>& ring) {
  BuildCap(facets, ring, true);
}

void BuildEndCapFacets(std::vector<CapFacetRecord>& facets, const std::vector<RotationPointRecord>& ring) {
  BuildCap(facets, ring, false);
}

bool WriteRotationGridStl(int32_t n, int32_t m, const std::vector<RotationPointRecord>& points,
                          const std::string& path, int16_t& runtimeError, const std::vector<CapFacetRecord>& startCap,
                          const std::vector<CapFacetRecord>& endCap) {
  const int64_t mantle = 2LL * std::max(0, n - 1) * std::max(0, m - 1);
  StlFile file;
  if (!BeginStlFile(path, static_cast<uint32_t>(mantle + static_cast<int64_t>(startCap.size() + endCap.size())),
                    file)) {
    runtimeError = 75;
    return false;
  }
  auto at = [&](int64_t i) -> Vec {
    if (i < 0 || static_cast<size_t>(i) >= points.size()) return {0, 0, 0};
    const RotationPointRecord& p = points[static_cast<size_t>(i)];
    return {p.x, p.y, p.z};
  };
  for (int32_t i = 0; i + 1 < m; ++i) {
    for (int32_t j = 0; j + 1 < n; ++j) {
      const int64_t r = static_cast<int64_t>(n) * i, r1 = static_cast<int64_t>(n) * (i + 1);
      // Indices count from 0 here, and the next row is read from its end: with n = 4, i = 0, j = 0
      // the corners are 0, 1, 7 and 6.
      const Vec q0 = at(r + j), q1 = at(r + j + 1), q2 = at(r1 + n - 1 - j), q3 = at(r1 + n - 2 - j);
      const FacetTriangle f[2] = {{q0, q1, q2}, {q1, q2, q3}};
      for (int facet = 0; facet < 2; ++facet) {
        const FacetTriangle& t = f[facet];
        Vec a{}, b{};
        for (size_t c = 0; c < 3; ++c) {
          a[c] = (t[0][c] - t[1][c]) / 100;
          b[c] = (t[0][c] - t[2][c]) / 100;
        }
        // Facet 1 of even rows and facet 2 of odd rows take a x b.
        const bool ab = (facet == 0) == (i % 2 == 0);
        const Vec nn = Unit(ab ? Cross(a, b) : Cross(b, a));
        // Scaled by 100 because WriteStlFacet divides the normal together with the vertices.
        WriteStlFacet(file, t, nn[0] * 100, nn[1] * 100, nn[2] * 100);
      }
    }
  }
  for (const CapFacetRecord& c : startCap) WriteCapFacet(file, c);
  for (const CapFacetRecord& c : endCap) WriteCapFacet(file, c);
  return EndStlFile(file, runtimeError);
}
