// The element index: grids of cells over the drawing, each cell listing the
// elements whose extent meets it, and a list of the elements that may show
// anywhere. It is built in one pass over the store (block order) and kept
// while the store's change counter and element count stay as they were; a
// question then costs the cells it meets and one merge, not a pass over
// every record.
#include "drawing/display/element_index.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/records/element_kinds.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "drawing/display/curve_painter.h"

namespace {

// Grids over the drawing's extent, from fine to coarse: an element goes to
// the first grid where it meets at most kMostCells cells, else to the list of
// everywhere, so a question meets few elements much larger than its box.
constexpr int kCellsAcross[] = {128, 40, 12};
constexpr int64_t kMostCells = 36;

struct Grid {
  double cell = 1;
  int nx = 0, ny = 0;
  std::vector<std::vector<int32_t>> cells;
  // The cells a box meets, clamped to the grid.
  bool Range(const ExtentBox& b, double x0, double y0, int& cx0, int& cy0, int& cx1, int& cy1) const {
    if (nx == 0) return false;
    const double fx0 = (b.x0 - x0) / cell, fx1 = (b.x1 - x0) / cell;
    const double fy0 = (b.y0 - y0) / cell, fy1 = (b.y1 - y0) / cell;
    if (fx1 < 0 || fy1 < 0 || fx0 >= nx || fy0 >= ny) return false;
    cx0 = static_cast<int>(std::clamp(fx0, 0.0, nx - 1.0));
    cx1 = static_cast<int>(std::clamp(fx1, 0.0, nx - 1.0));
    cy0 = static_cast<int>(std::clamp(fy0, 0.0, ny - 1.0));
    cy1 = static_cast<int>(std::clamp(fy1, 0.0, ny - 1.0));
    return true;
  }
};

struct ElementIndex {
  bool built = false;
  uint64_t changes = 0;
  int32_t count = 0;
  double x0 = 0, y0 = 0;
  Grid grids[std::size(kCellsAcross)];
  std::vector<int32_t> everywhere;
};

ElementIndex gIndex;

bool IsCurve(int16_t type) { return type == kElCurveInterpolation || type == kElCurveApproximation; }

void Build(ElementIndex& x) {
  struct Placed {
    int32_t index;
    ExtentBox box;
  };
  std::vector<Placed> placed;
  placed.reserve(static_cast<size_t>(std::max(0, gElementCount)));
  x.everywhere.clear();
  const uint64_t changes = PagedStore<ElementRecord>::changes;
  const int32_t count = gElementCount;
  for (int32_t i = 1; i <= count - 1; ++i) {
    const ElementRecord* r = SeekElement(i);
    if (r == nullptr) {
      x.everywhere.push_back(i);
      continue;
    }
    ExtentBox box;
    if (IsCurve(r->type)) {
      // A curve's later records paint nothing; its first one the whole run.
      if (r->runSeq != 1) continue;
      int32_t bx0, by0, bx1, by1;
      const bool known = CurveRunExtent(i, bx0, by0, bx1, by1);
      if (!known) {
        x.everywhere.push_back(i);
        continue;
      }
      box = {static_cast<double>(bx0), static_cast<double>(by0), static_cast<double>(bx1), static_cast<double>(by1)};
    } else if (!RecordExtent(*r, box)) {
      x.everywhere.push_back(i);
      continue;
    }
    if (!(std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1))) {
      x.everywhere.push_back(i);
      continue;
    }
    placed.push_back({i, box});
  }
  // Working out a curve reads other records: the counter is the one before.
  x.changes = changes;
  x.count = count;
  x.built = true;
  for (Grid& g : x.grids) {
    g.cells.clear();
    g.nx = g.ny = 0;
  }
  if (placed.empty()) return;
  double ax0 = placed[0].box.x0, ay0 = placed[0].box.y0, ax1 = placed[0].box.x1, ay1 = placed[0].box.y1;
  for (const Placed& p : placed) {
    ax0 = std::min(ax0, p.box.x0);
    ay0 = std::min(ay0, p.box.y0);
    ax1 = std::max(ax1, p.box.x1);
    ay1 = std::max(ay1, p.box.y1);
  }
  x.x0 = ax0;
  x.y0 = ay0;
  for (size_t k = 0; k < std::size(x.grids); ++k) {
    Grid& g = x.grids[k];
    g.cell = std::max(1.0, std::max(ax1 - ax0, ay1 - ay0) / kCellsAcross[k]);
    g.nx = std::clamp(static_cast<int>((ax1 - ax0) / g.cell) + 1, 1, kCellsAcross[k] + 1);
    g.ny = std::clamp(static_cast<int>((ay1 - ay0) / g.cell) + 1, 1, kCellsAcross[k] + 1);
    g.cells.assign(static_cast<size_t>(g.nx) * static_cast<size_t>(g.ny), {});
  }
  std::vector<int32_t> wide;
  for (const Placed& p : placed) {
    bool put = false;
    for (Grid& g : x.grids) {
      int cx0, cy0, cx1, cy1;
      if (!g.Range(p.box, x.x0, x.y0, cx0, cy0, cx1, cy1)) continue;
      if (int64_t{cx1 - cx0 + 1} * (cy1 - cy0 + 1) > kMostCells) continue;
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) g.cells[static_cast<size_t>(cy) * g.nx + cx].push_back(p.index);
      put = true;
      break;
    }
    if (!put) wide.push_back(p.index);
  }
  std::vector<int32_t> all;
  all.reserve(x.everywhere.size() + wide.size());
  std::merge(x.everywhere.begin(), x.everywhere.end(), wide.begin(), wide.end(), std::back_inserter(all));
  x.everywhere.swap(all);
}

}  // namespace

bool ElementsMayReach(const ExtentBox& box, std::vector<int32_t>& out) {
  out.clear();
  if (!gElementStore.IsOpen()) return false;
  if (!gIndex.built || gIndex.changes != PagedStore<ElementRecord>::changes || gIndex.count != gElementCount)
    Build(gIndex);
  out = gIndex.everywhere;
  for (const Grid& g : gIndex.grids) {
    int cx0, cy0, cx1, cy1;
    if (!g.Range(box, gIndex.x0, gIndex.y0, cx0, cy0, cx1, cy1)) continue;
    for (int cy = cy0; cy <= cy1; ++cy)
      for (int cx = cx0; cx <= cx1; ++cx) {
        const auto& c = g.cells[static_cast<size_t>(cy) * g.nx + cx];
        out.insert(out.end(), c.begin(), c.end());
      }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
}
