// Height strips of the turned model.
#include "model3d/stl/machining/height_strips.h"

#include <algorithm>
#include <cmath>

#include "core/services/ui_services.h"
#include "core/services/user_abort.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "model3d/stl/machining/grid_drop.h"

namespace {

// Turns a triangle model about its rotation axis and samples it into strips of heights.
// TurnFacetArrayOnAxis brings the model into position and leaves its extents up to date;
// SampleHeightStrip then indexes the facets and asks GetHeightAtPoint for each pair of along and
// across positions. The extents travel beside the array as a separate value, so whoever moves the
// array must measure it again before the next step that uses them. Flattening, footprint and band
// functions work on the sampled heights alone.
constexpr int16_t kErrNotTurnable = 43;

// Floors rather than truncates, so -0.5 belongs to cell -1 and the index cells stay one unit wide
// across zero.
int32_t IntOf(double v) { return static_cast<int32_t>(std::floor(v)); }
int32_t HalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// Only the corners move, since a shift leaves the normals as they are.
void Move(FacetArray& a, double dx, double dy, double dz) {
  for (TriangleRecord& t : a) {
    t.x1 = static_cast<float>(t.x1 + dx), t.y1 = static_cast<float>(t.y1 + dy), t.z1 = static_cast<float>(t.z1 + dz);
    t.x2 = static_cast<float>(t.x2 + dx), t.y2 = static_cast<float>(t.y2 + dy), t.z2 = static_cast<float>(t.z2 + dz);
    t.x3 = static_cast<float>(t.x3 + dx), t.y3 = static_cast<float>(t.y3 + dy), t.z3 = static_cast<float>(t.z3 + dz);
  }
}

}  // namespace

void GetFacetArrayExtents(const FacetArray& a, FacetExtents& e) {
  if (a.empty()) {
    e = {};
    return;
  }
  // Starting from a real corner instead of zeros keeps a model that lies away from the origin from
  // being stretched to include it.
  e = {a[0].x1, a[0].y1, a[0].z1, a[0].x1, a[0].y1, a[0].z1};
  for (const TriangleRecord& t : a) {
    const float xs[3] = {t.x1, t.x2, t.x3}, ys[3] = {t.y1, t.y2, t.y3}, zs[3] = {t.z1, t.z2, t.z3};
    for (int k = 0; k < 3; ++k) {
      e.minX = std::min<double>(static_cast<float>(e.minX), xs[k]), e.maxX = std::max<double>(static_cast<float>(e.maxX), xs[k]);
      e.minY = std::min<double>(static_cast<float>(e.minY), ys[k]), e.maxY = std::max<double>(static_cast<float>(e.maxY), ys[k]);
      e.minZ = std::min<double>(static_cast<float>(e.minZ), zs[k]), e.maxZ = std::max<double>(static_cast<float>(e.maxZ), zs[k]);
    }
  }
}

void CentreFacetArray(FacetArray& a, const FacetExtents& e) {
  Move(a, -(e.minX + e.maxX) / 2, -(e.minY + e.maxY) / 2, -(e.minZ + e.maxZ) / 2);
}

// (x, y, z) is where the box centre lands: a box from 10 to 30 with x = 5 is shifted by -15 and
// then spans -5 to 15. The extents in e are not updated.
void MoveFacetArrayCentre(FacetArray& a, const FacetExtents& e, double x, double y, double z) {
  Move(a, -(e.minX + (e.maxX - e.minX) / 2 - x), -(e.minY + (e.maxY - e.minY) / 2 - y),
       -(e.minZ + (e.maxZ - e.minZ) / 2 - z));
}

// The axis lies half the stock diameter below z = 0, so with a diameter of 5000 the model's centre
// goes to z -2500. An orientation other than the two axes centres the model on the origin.
void PlaceFacetArrayOnAxis(FacetArray& a, int16_t orientation, int32_t stockDiameter, const FacetExtents& e) {
  if (orientation == kTurnAlongX) MoveFacetArrayCentre(a, e, (e.maxX - e.minX) / 2, 0, -stockDiameter / 2.0);
  else if (orientation == kTurnAlongY) MoveFacetArrayCentre(a, e, 0, (e.maxY - e.minY) / 2, -stockDiameter / 2.0);
  else MoveFacetArrayCentre(a, e, 0, 0, 0);
}

void BuildStripCoordinates(StripCoordinates& c, int32_t start, int32_t width, int32_t accuracy, int32_t length) {
  const int32_t r = HalfUp(width / 2.0);
  // At least 1, or an accuracy of zero would keep the loop below from ever reaching its end.
  const double step = std::max<int32_t>(1, accuracy);
  auto fill = [&](std::vector<double>& out, double first, double last) {
    out.clear();
    out.push_back(first);
    for (double v = first + step; v < last; v += step) out.push_back(v);
    // The far end is sampled even when the step misses it, and not twice when the step hits it:
    // width 600 with accuracy 200 gives -299, -99, 101, 299.
    if (last != out.back()) out.push_back(last);
  };
  fill(c.across, 1 - r, r - 1);
  fill(c.along, start + 1, start + length - 1);
}

// A facet from x 10.2 to 12.9 goes to width class 3 under start cell 10. GetHeightAtPoint relies
// on a facet in class s being narrower than s.
void BuildFacetIndex(const FacetArray& a, FacetIndex& index, const FacetExtents& e, int16_t& error) {
  const int32_t classes = IntOf(e.maxX) + 1 - IntOf(e.minX);
  index.assign(static_cast<size_t>(std::max(1, classes + 1)), {});
  bool any = false;
  for (size_t i = 0; i < a.size(); ++i) {
    const TriangleRecord& t = a[i];
    // Steep facets count as vertical: a normal z of 0.004 rounds to 0 hundredths and is left out,
    // 0.006 rounds to 1 and stays.
    if (!IsFacetProjectionUsable(VerticesOf(t)) || HalfUp(static_cast<double>(t.nz) * 100) <= 0) continue;
    const double lo = std::min({t.x1, t.x2, t.x3}), hi = std::max({t.x1, t.x2, t.x3});
    const int32_t w = IntOf(hi - lo) + 1;
    if (w < 0 || static_cast<size_t>(w) >= index.size()) index.resize(static_cast<size_t>(std::max(w, 0)) + 1);
    index[static_cast<size_t>(w)][IntOf(lo)].push_back(static_cast<int32_t>(i));
    any = true;
  }
  while (!index.empty() && index.back().empty()) index.pop_back();
  if (!any) {
    ShowMessageBox(LoadResText(texts::kNotClosed), kMbOk, FormatResText1(texts::kNoticeTitle, kProductName));
    error = kErrNotTurnable;
  }
}

// For each edge the point must not lie on the other side from the third corner. A point on an edge
// gives 0 and counts as inside, so neighbouring facets both cover their common edge. A triangle
// that is a line in XY would accept every point, which is why BuildFacetIndex filters first.
bool IsPointInFacetXY(const TriangleRecord& t, double x, double y) {
  const double vx[3] = {t.x1, t.x2, t.x3}, vy[3] = {t.y1, t.y2, t.y3};
  for (int e = 0; e < 3; ++e) {
    const int a = e, b = (e + 1) % 3, c = (e + 2) % 3;
    const double nx = vy[a] - vy[b], ny = vx[b] - vx[a];
    if ((nx * (vx[c] - vx[a]) + ny * (vy[c] - vy[a])) * (nx * (x - vx[a]) + ny * (y - vy[a])) < 0) return false;
  }
  return true;
}

double GetHeightAtPoint(const FacetArray& a, const FacetIndex& index, double x, double y, int32_t& hits) {
  hits = 0;
  double best = 0;
  const int32_t xi = IntOf(x);
  const double rx = std::nearbyint(x), ry = std::nearbyint(y);
  for (size_t s = 0; s < index.size(); ++s) {
    const auto& entries = index[s];
    if (entries.empty()) continue;
    // A facet of class s that covers x can start no earlier than cell xi - s and no later than xi.
    // For x = 12.5 and class 3 that is cells 9 to 12; upper_bound leaves out lo itself.
    const int32_t lo = xi - static_cast<int32_t>(s) - 1, hi = xi + 1;
    for (auto it = entries.upper_bound(lo); it != entries.end() && it->first < hi; ++it)
      for (int32_t f : it->second) {
        const TriangleRecord& t = a[static_cast<size_t>(f)];
        if (!IsPointInFacetXY(t, rx, ry)) continue;
        Vector3D v0, e1, e2;
        GetFacetEdgeVectors(VerticesOf(t), v0, e1, e2);
        const double z = FacetPlaneHeight(v0, e1, e2, x, y);
        // The first hit is taken whatever its sign, because heights below the stock top are
        // negative and would lose against the initial 0.
        if (hits == 0 || z > best) best = z;
        ++hits;
      }
  }
  // Without a hit this is 0, which is also a possible height, so callers must look at hits.
  return best;
}

void SampleHeightStrip(const FacetArray& a, const StripCoordinates& c, const FacetExtents& e, HeightStrip& s,
                       int16_t orientation, int32_t axisLevel, int16_t& error) {
  // Built anew for each strip, as it holds only for the array's present turn.
  FacetIndex index;
  BuildFacetIndex(a, index, e, error);
  if (error != 0) return;
  s.heights.assign(c.along.size(), std::vector<double>(c.across.size(), axisLevel));
  for (size_t j = 0; j < c.across.size(); ++j)
    for (size_t k = 0; k < c.along.size(); ++k) {
      const double x = orientation == kTurnAlongX ? c.along[k] : c.across[j];
      const double y = orientation == kTurnAlongX ? c.across[j] : c.along[k];
      int32_t hits = 0;
      const double z = GetHeightAtPoint(a, index, x, y, hits);
      s.heights[k][j] = hits > 0 ? z : axisLevel;
      PollUserAbort(error);
      // A stop leaves the remaining samples at axisLevel, so the strip is complete only when error
      // is still 0.
      if (error > 0) return;
    }
}

// The sample at across j and along k ends up at index j * along.size() + k, although heights is
// addressed [k][j]. The strip must have been sampled with the same coordinates.
std::vector<GridPoint> FlattenHeightStrip(const StripCoordinates& c, const HeightStrip& s, int16_t orientation) {
  std::vector<GridPoint> out;
  out.reserve(c.along.size() * c.across.size());
  for (size_t j = 0; j < c.across.size(); ++j)
    for (size_t k = 0; k < c.along.size(); ++k) {
      const int32_t along = HalfUp(c.along[k]), across = HalfUp(c.across[j]), z = HalfUp(s.heights[k][j]);
      out.push_back(orientation == kTurnAlongX ? GridPoint{along, across, z} : GridPoint{across, along, z});
    }
  return out;
}

int32_t GetFootprintTop(const std::vector<GridPoint>& points, int32_t x, int32_t y, const FacetExtents& e,
                        int32_t width) {
  const int32_t r = HalfUp(width / 2.0);
  // The model's bottom is the result when no sample lies under the tool.
  int32_t top = static_cast<int32_t>(std::nearbyint(e.minZ));
  for (const GridPoint& p : points)
    if (std::abs(p.x - x) <= r && std::abs(p.y - y) <= r) top = std::max(top, p.z);
  return top;
}

void ApplyHeightBandsToStrips(std::vector<HeightStrip>& strips, const StripCoordinates& c,
                              const std::vector<HeightBand>& bands) {
  for (const HeightBand& b : bands)
    for (HeightStrip& s : strips)
      for (size_t k = 0; k < c.along.size() && k < s.heights.size(); ++k) {
        const int32_t at = HalfUp(c.along[k]);
        // Both ends are exclusive: a band from 100 to 200 changes positions 101 to 199. Bands
        // apply in list order, each to the result of the one before.
        if (at <= b.from || at >= b.to) continue;
        for (double& h : s.heights[k]) {
          // Kind 0 raises to at least the band height, kind 1 cuts down to at most it, kind 2 sets
          // it. A height of -500 with a band at -300 becomes -300, -500 and -300.
          if (b.kind == 0) h = std::max<double>(h, b.height);
          else if (b.kind == 1) h = std::min<double>(h, b.height);
          else if (b.kind == 2) h = b.height;
        }
      }
}

// On entry e must describe a as it stands, because the centring uses it unchecked.
void TurnFacetArrayOnAxis(FacetArray& a, double degrees, int16_t orientation, int32_t stockDiameter,
                          FacetExtents& e) {
  CentreFacetArray(a, e);
  if (orientation == kTurnAlongX) TransformFacetArray(a, 0, 0, 0, degrees, 0, 0, 1, 1, 1);
  else TransformFacetArray(a, 0, 0, 0, 0, degrees, 0, 1, 1, 1);
  // Turning changes the box, and the placement needs the new one; the second measurement gives the
  // caller the final position.
  GetFacetArrayExtents(a, e);
  PlaceFacetArrayOnAxis(a, orientation, stockDiameter, e);
  GetFacetArrayExtents(a, e);
}
