// Region offsets for pocket clearing, on Clipper's union.
//
// Three things keep a level cheap. Each ring is thinned first (Douglas-
// Peucker within one unit): curves that were digitised or rounded to the unit
// come with many short edges whose noise costs the union a crossing per
// corner. What the thinning moves toward the offset side is added to that
// ring's distance, so the result never comes closer to the boundary than
// asked. Second, the raw offset of a ring puts one mitre point at each corner
// where the mitre lies within the arc tolerance of the round join or, at an
// inner corner, where the two offset edges cross within their halves; only
// the other corners get round joins or a detour through the corner (which the
// union removes). Third, the raw rings are united in clusters of rings that
// come near each other (sharing a cell of a grid): 5,000 islands make 5,000
// small unions instead of one wide one. A cluster lying inside rings of other
// clusters is united with that winding added (as rectangles round it), which
// turns its rings into the holes they are.
#include "platform/pocketlib/region_offset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>

namespace pocketlib::detail {
namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// Thinning tolerance: one unit, less for offsets below a hundred units.
double ThinTolerance(double delta) { return std::min(1.0, std::fabs(delta) / 100); }

// Douglas-Peucker over a closed ring (split at its first point and the one
// farthest from it). Returns the largest distance by which a dropped point
// lies on the given side of its new edge (+1 right of the travel, -1 left).
double ThinRing(const Path& raw, double tol, int side, Path& out) {
  Path ring;
  ring.reserve(raw.size());
  for (const IntPoint& p : raw) if (ring.empty() || !(ring.back() == p)) ring.push_back(p);
  while (ring.size() > 1 && ring.back() == ring.front()) ring.pop_back();
  const size_t n = ring.size();
  if (n < 5 || tol <= 0) {
    out = std::move(ring);
    return 0;
  }
  auto pt = [&](size_t i) -> const IntPoint& { return ring[i % n]; };
  size_t far = 0;
  double farD = -1;
  for (size_t i = 1; i < n; ++i) {
    const double dx = static_cast<double>(ring[i].X - ring[0].X), dy = static_cast<double>(ring[i].Y - ring[0].Y);
    if (dx * dx + dy * dy > farD) { farD = dx * dx + dy * dy; far = i; }
  }
  std::vector<char> keep(n, 0);
  keep[0] = keep[far] = 1;
  const double tol2 = tol * tol;
  std::vector<std::pair<size_t, size_t>> stack{{0, far}, {far, n}};
  while (!stack.empty()) {
    const auto [a, b] = stack.back();
    stack.pop_back();
    if (b <= a + 1) continue;
    const double ax = static_cast<double>(pt(a).X), ay = static_cast<double>(pt(a).Y);
    const double dx = static_cast<double>(pt(b).X) - ax, dy = static_cast<double>(pt(b).Y) - ay;
    const double l2 = dx * dx + dy * dy;
    double best = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      const double px = static_cast<double>(ring[i].X) - ax, py = static_cast<double>(ring[i].Y) - ay;
      const double t = l2 == 0 ? 0 : (px * dx + py * dy) / l2;
      double d2;
      if (t <= 0) d2 = px * px + py * py;
      else if (t >= 1) d2 = (px - dx) * (px - dx) + (py - dy) * (py - dy);
      else { const double c = px * dy - py * dx; d2 = c * c / l2; }
      if (d2 > best) { best = d2; at = i; }
    }
    if (best > tol2) {
      keep[at] = 1;
      stack.push_back({a, at});
      stack.push_back({at, b});
    }
  }
  out.clear();
  double unsafe = 0;
  size_t last = 0;
  for (size_t i = 1; i <= n; ++i) {
    if (i < n && !keep[i]) continue;
    // The points dropped between the kept points last and i.
    const IntPoint& u = ring[last];
    const IntPoint& w = pt(i);
    const double dx = static_cast<double>(w.X - u.X), dy = static_cast<double>(w.Y - u.Y);
    const double l = std::hypot(dx, dy);
    for (size_t k = last + 1; k < i && l > 0; ++k) {
      const double px = static_cast<double>(ring[k].X - u.X), py = static_cast<double>(ring[k].Y - u.Y);
      unsafe = std::max(unsafe, side * (px * dy - py * dx) / l);
    }
    out.push_back(u);
    last = i;
  }
  return unsafe;
}

IntPoint Rounded(double x, double y) {
  return {static_cast<cInt>(std::llround(x)), static_cast<cInt>(std::llround(y))};
}

// The raw offset of one ring along the right-hand normals by delta.
void RawRing(const Path& p, double delta, double arcTolerance, Path& dest) {
  dest.clear();
  const size_t n = p.size();
  if (n < 3) return;
  std::vector<double> nx(n), ny(n), len(n);
  for (size_t i = 0; i < n; ++i) {
    const IntPoint& a = p[i];
    const IntPoint& b = p[(i + 1) % n];
    const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
    len[i] = std::hypot(dx, dy);
    nx[i] = len[i] > 0 ? dy / len[i] : 0;
    ny[i] = len[i] > 0 ? -dx / len[i] : 0;
  }
  const double ad = std::fabs(delta);
  const double tol = std::min(arcTolerance, ad * 0.25);
  const double stepsPerRad = M_PI / std::acos(1 - tol / ad) / (2 * M_PI);
  dest.reserve(n + n / 2);
  size_t k = n - 1;
  while (k > 0 && len[k] == 0) --k;
  for (size_t j = 0; j < n; ++j) {
    if (len[j] == 0) continue;
    const double px = static_cast<double>(p[j].X), py = static_cast<double>(p[j].Y);
    double sinA = nx[k] * ny[j] - nx[j] * ny[k];
    const double cosA = nx[k] * nx[j] + ny[k] * ny[j];
    const size_t in = k;
    k = j;
    if (std::fabs(sinA * delta) < 1.0 && cosA > 0) {
      dest.push_back(Rounded(px + nx[in] * delta, py + ny[in] * delta));
      continue;
    }
    sinA = std::clamp(sinA, -1.0, 1.0);
    const double mitre = delta / (1 + cosA);
    if (sinA * delta < 0) {
      // An inner corner: the crossing of the two offset edges when it lies
      // within their halves, else a detour through the corner.
      const double along = ad * std::fabs(sinA) / (1 + cosA);
      if (cosA > -0.99 && along <= 0.5 * std::min(len[in], len[j])) {
        dest.push_back(Rounded(px + (nx[in] + nx[j]) * mitre, py + (ny[in] + ny[j]) * mitre));
      } else {
        dest.push_back(Rounded(px + nx[in] * delta, py + ny[in] * delta));
        dest.push_back(p[j]);
        dest.push_back(Rounded(px + nx[j] * delta, py + ny[j] * delta));
      }
      continue;
    }
    const double a = std::atan2(sinA, cosA);
    if (ad * (1 / std::cos(a / 2) - 1) <= tol) {
      dest.push_back(Rounded(px + (nx[in] + nx[j]) * mitre, py + (ny[in] + ny[j]) * mitre));
      continue;
    }
    const int steps = std::max(static_cast<int>(std::llround(stepsPerRad * std::fabs(a))), 1);
    const double sn = std::sin(a / steps), cs = std::cos(a / steps);
    double x = nx[in], y = ny[in];
    for (int s = 0; s < steps; ++s) {
      dest.push_back(Rounded(px + x * delta, py + y * delta));
      const double x2 = x;
      x = x * cs - sn * y;
      y = x2 * sn + y * cs;
    }
    dest.push_back(Rounded(px + nx[j] * delta, py + ny[j] * delta));
  }
}

struct Bounds {
  cInt x0 = std::numeric_limits<cInt>::max(), y0 = std::numeric_limits<cInt>::max();
  cInt x1 = std::numeric_limits<cInt>::min(), y1 = std::numeric_limits<cInt>::min();
  void Add(const IntPoint& p) {
    x0 = std::min(x0, p.X); y0 = std::min(y0, p.Y);
    x1 = std::max(x1, p.X); y1 = std::max(y1, p.Y);
  }
  void Add(const Bounds& b) {
    x0 = std::min(x0, b.x0); y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1); y1 = std::max(y1, b.y1);
  }
  bool Contains(const IntPoint& p) const { return p.X >= x0 && p.X <= x1 && p.Y >= y0 && p.Y <= y1; }
};

Bounds BoundsOf(const Path& p) {
  Bounds b;
  for (const IntPoint& q : p) b.Add(q);
  return b;
}

// The winding number of ring round p (p off the ring).
int Winding(const Path& ring, const IntPoint& p) {
  int w = 0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const IntPoint& a = ring[i];
    const IntPoint& b = ring[(i + 1) % n];
    if (a.Y <= p.Y) {
      if (b.Y > p.Y) {
        const double c = static_cast<double>(b.X - a.X) * static_cast<double>(p.Y - a.Y) -
                         static_cast<double>(p.X - a.X) * static_cast<double>(b.Y - a.Y);
        if (c > 0) ++w;
      }
    } else if (b.Y <= p.Y) {
      const double c = static_cast<double>(b.X - a.X) * static_cast<double>(p.Y - a.Y) -
                       static_cast<double>(p.X - a.X) * static_cast<double>(b.Y - a.Y);
      if (c < 0) --w;
    }
  }
  return w;
}

// A coarse grid of ring bounds, for the rings whose bounds hold a point.
class BoundsGrid {
 public:
  BoundsGrid(const std::vector<Bounds>& bounds, const Bounds& all) : bounds_(bounds), all_(all) {
    const double w = static_cast<double>(all.x1 - all.x0) + 1, h = static_cast<double>(all.y1 - all.y0) + 1;
    cw_ = w / kCells;
    ch_ = h / kCells;
    cells_.resize(kCells * kCells);
    for (size_t i = 0; i < bounds.size(); ++i)
      for (int y = Cell(bounds[i].y0, all.y0, ch_); y <= Cell(bounds[i].y1, all.y0, ch_); ++y)
        for (int x = Cell(bounds[i].x0, all.x0, cw_); x <= Cell(bounds[i].x1, all.x0, cw_); ++x)
          cells_[static_cast<size_t>(y * kCells + x)].push_back(static_cast<uint32_t>(i));
  }
  template <typename F>
  void Holding(const IntPoint& p, F&& f) const {
    if (!all_.Contains(p)) return;
    for (uint32_t i : cells_[static_cast<size_t>(Cell(p.Y, all_.y0, ch_) * kCells + Cell(p.X, all_.x0, cw_))])
      if (bounds_[i].Contains(p)) f(i);
  }

 private:
  static constexpr int kCells = 64;
  static int Cell(cInt v, cInt origin, double size) {
    return std::clamp(static_cast<int>(static_cast<double>(v - origin) / size), 0, kCells - 1);
  }
  const std::vector<Bounds>& bounds_;
  Bounds all_;
  double cw_ = 1, ch_ = 1;
  std::vector<std::vector<uint32_t>> cells_;
};

// Point-in-ring tests against one large ring: its edges by horizontal band,
// so a test looks at the edges of one band only.
class BandedRing {
 public:
  explicit BandedRing(const Path& ring) : ring_(ring) {
    const Bounds b = BoundsOf(ring);
    y0_ = b.y0;
    bands_ = std::clamp<size_t>(ring.size() / 8, 1, 4096);
    height_ = (static_cast<double>(b.y1 - b.y0) + 1) / static_cast<double>(bands_);
    edges_.resize(bands_);
    for (size_t i = 0; i < ring.size(); ++i) {
      const IntPoint& a = ring[i];
      const IntPoint& c = ring[(i + 1) % ring.size()];
      for (size_t k = Band(std::min(a.Y, c.Y)); k <= Band(std::max(a.Y, c.Y)); ++k)
        edges_[k].push_back(static_cast<uint32_t>(i));
    }
  }
  // Whether p lies inside (even-odd, as Clipper's rings are simple).
  bool Inside(const IntPoint& p) const {
    if (p.Y < y0_) return false;
    const size_t k = Band(p.Y);
    if (k >= bands_) return false;
    bool in = false;
    for (uint32_t i : edges_[k]) {
      const IntPoint& a = ring_[i];
      const IntPoint& c = ring_[(i + 1) % ring_.size()];
      if ((a.Y > p.Y) != (c.Y > p.Y) &&
          static_cast<double>(p.X - a.X) <
              static_cast<double>(c.X - a.X) * static_cast<double>(p.Y - a.Y) / static_cast<double>(c.Y - a.Y))
        in = !in;
    }
    return in;
  }

 private:
  size_t Band(cInt y) const { return static_cast<size_t>(static_cast<double>(y - y0_) / height_); }
  const Path& ring_;
  cInt y0_ = 0;
  size_t bands_ = 1;
  double height_ = 1;
  std::vector<std::vector<uint32_t>> edges_;
};

size_t Find(std::vector<size_t>& parent, size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Clusters of raw rings that may cross. A ring about as large as the median
// stands in a grid by its bounds, a larger one by the bounds of its edges
// (long ones in pieces); two rings join where those bounds overlap, two large
// ones wherever they share a cell. Whatever crosses a cluster's rings, or
// separates two of them, is thereby in the cluster, so the rings of other
// clusters wind the same number of times all over it.
std::vector<std::vector<size_t>> Clusters(const Paths& rings, const std::vector<Bounds>& bounds, const Bounds& all) {
  const size_t n = rings.size();
  std::vector<size_t> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<double> extent(n);
  for (size_t r = 0; r < n; ++r)
    extent[r] = static_cast<double>(std::max(bounds[r].x1 - bounds[r].x0, bounds[r].y1 - bounds[r].y0));
  std::vector<double> sorted = extent;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n / 2), sorted.end());
  const double w = static_cast<double>(all.x1 - all.x0), h = static_cast<double>(all.y1 - all.y0);
  const double cell = std::max({sorted[n / 2], w / 4096, h / 4096, 1.0});
  const uint64_t cols = static_cast<uint64_t>(w / cell) + 1;
  struct Entry { uint32_t ring; bool large; Bounds box; };
  std::vector<Entry> entries;
  std::vector<std::pair<uint64_t, uint32_t>> cells;  // cell, entry
  auto add = [&](uint32_t ring, bool large, const Bounds& b) {
    const uint32_t e = static_cast<uint32_t>(entries.size());
    entries.push_back({ring, large, b});
    const uint64_t cx0 = static_cast<uint64_t>(static_cast<double>(b.x0 - all.x0) / cell);
    const uint64_t cx1 = static_cast<uint64_t>(static_cast<double>(b.x1 - all.x0) / cell);
    const uint64_t cy0 = static_cast<uint64_t>(static_cast<double>(b.y0 - all.y0) / cell);
    const uint64_t cy1 = static_cast<uint64_t>(static_cast<double>(b.y1 - all.y0) / cell);
    for (uint64_t cy = cy0; cy <= cy1; ++cy)
      for (uint64_t cx = cx0; cx <= cx1; ++cx) cells.push_back({cy * cols + cx, e});
  };
  for (size_t r = 0; r < n; ++r) {
    const uint32_t ring = static_cast<uint32_t>(r);
    if (extent[r] <= 2 * cell) {
      add(ring, false, bounds[r]);
      continue;
    }
    // A large ring: its edges gathered into runs about a cell long.
    const Path& p = rings[r];
    Bounds run;
    double runLength = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const IntPoint& a = p[i];
      const IntPoint& b = p[(i + 1) % p.size()];
      const double len = std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
      const int pieces = static_cast<int>(len / cell) + 1;
      for (int k = 0; k < pieces; ++k) {
        run.Add(k == 0 ? a : Rounded(static_cast<double>(a.X) + static_cast<double>(b.X - a.X) * k / pieces,
                                     static_cast<double>(a.Y) + static_cast<double>(b.Y - a.Y) * k / pieces));
        run.Add(k + 1 == pieces ? b : Rounded(static_cast<double>(a.X) + static_cast<double>(b.X - a.X) * (k + 1) / pieces,
                                              static_cast<double>(a.Y) + static_cast<double>(b.Y - a.Y) * (k + 1) / pieces));
        runLength += len / pieces;
        if (runLength >= cell) {
          add(ring, true, run);
          run = Bounds();
          runLength = 0;
        }
      }
    }
    if (runLength > 0) add(ring, true, run);
  }
  std::sort(cells.begin(), cells.end());
  auto overlap = [](const Bounds& a, const Bounds& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
  };
  auto unite = [&](size_t a, size_t b) {
    a = Find(parent, a);
    b = Find(parent, b);
    if (a != b) parent[a] = b;
  };
  for (size_t i = 0; i < cells.size();) {
    size_t j = i;
    while (j < cells.size() && cells[j].first == cells[i].first) ++j;
    if (j - i > 1) {
      uint32_t firstLarge = std::numeric_limits<uint32_t>::max();
      for (size_t a = i; a < j; ++a) {
        const Entry& ea = entries[cells[a].second];
        if (ea.large) {
          if (firstLarge == std::numeric_limits<uint32_t>::max()) firstLarge = ea.ring;
          else unite(firstLarge, ea.ring);
          continue;
        }
        for (size_t b = i; b < j; ++b) {
          const Entry& eb = entries[cells[b].second];
          if (eb.ring == ea.ring || (!eb.large && b < a)) continue;
          if (overlap(ea.box, eb.box)) unite(ea.ring, eb.ring);
        }
      }
    }
    i = j;
  }
  std::vector<std::vector<size_t>> clusters;
  std::vector<size_t> index(n, std::numeric_limits<size_t>::max());
  for (size_t r = 0; r < n; ++r) {
    const size_t root = Find(parent, r);
    if (index[root] == std::numeric_limits<size_t>::max()) {
      index[root] = clusters.size();
      clusters.emplace_back();
    }
    clusters[index[root]].push_back(r);
  }
  return clusters;
}

// The raw rings of the region; delta per ring after thinning.
Paths RawRings(const Paths& region, double delta, double arcTolerance) {
  Paths raw;
  raw.reserve(region.size());
  const double tol = ThinTolerance(delta);
  const int side = delta > 0 ? 1 : -1;
  Path thin, ring;
  for (const Path& p : region) {
    const double unsafe = ThinRing(p, tol, side, thin);
    RawRing(thin, delta + side * unsafe, arcTolerance, ring);
    if (ring.size() >= 3) raw.push_back(ring);
  }
  return raw;
}

bool SameRect(const Path& p, const Path& rect) {
  if (p.size() != 4) return false;
  const Bounds b = BoundsOf(p);
  return b.x0 == rect[0].X && b.y0 == rect[0].Y && b.x1 == rect[2].X && b.y1 == rect[2].Y;
}

void AddPieces(const ClipperLib::PolyTree& tree, std::vector<Paths>& pieces, std::vector<Path>& looseHoles,
               const Path* dropOuter) {
  std::vector<const ClipperLib::PolyNode*> todo;
  for (const ClipperLib::PolyNode* n : tree.Childs) {
    if (dropOuter != nullptr && SameRect(n->Contour, *dropOuter)) {
      // The rectangle round a cluster inside other rings: its holes belong
      // to an outer ring of another cluster.
      for (const ClipperLib::PolyNode* h : n->Childs) {
        looseHoles.push_back(h->Contour);
        for (const ClipperLib::PolyNode* inner : h->Childs) todo.push_back(inner);
      }
      continue;
    }
    todo.push_back(n);
  }
  while (!todo.empty()) {
    const ClipperLib::PolyNode* n = todo.back();
    todo.pop_back();
    Paths piece{n->Contour};
    for (const ClipperLib::PolyNode* h : n->Childs) {
      piece.push_back(h->Contour);
      for (const ClipperLib::PolyNode* inner : h->Childs) todo.push_back(inner);
    }
    pieces.push_back(std::move(piece));
  }
}

// The region where the raw rings wind at least once, as Clipper's union
// gives it: as rings into out, or as pieces.
void Unite(const Paths& raw, Paths* out, std::vector<Paths>* pieces) {
  Bounds all;
  std::vector<Bounds> bounds;
  bounds.reserve(raw.size());
  for (const Path& r : raw) {
    bounds.push_back(BoundsOf(r));
    all.Add(bounds.back());
  }
  if (raw.empty()) return;
  const std::vector<std::vector<size_t>> clusters =
      raw.size() == 1 ? std::vector<std::vector<size_t>>{{0}} : Clusters(raw, bounds, all);
  std::vector<size_t> clusterOf(raw.size());
  for (size_t c = 0; c < clusters.size(); ++c)
    for (size_t r : clusters[c]) clusterOf[r] = c;
  const BoundsGrid grid(bounds, all);
  std::vector<Path> looseHoles;
  for (size_t c = 0; c < clusters.size(); ++c) {
    // The winding of the other clusters' rings, the same all over this one.
    int base = 0;
    if (clusters.size() > 1) {
      const IntPoint p = raw[clusters[c][0]][0];
      grid.Holding(p, [&](uint32_t r) { if (clusterOf[r] != c) base += Winding(raw[r], p); });
    }
    ClipperLib::Clipper clip;
    Bounds box;
    for (size_t r : clusters[c]) {
      clip.AddPath(raw[r], ClipperLib::ptSubject, true);
      box.Add(bounds[r]);
    }
    Path rect{IntPoint(box.x0 - 10, box.y0 - 10), IntPoint(box.x1 + 10, box.y0 - 10), IntPoint(box.x1 + 10, box.y1 + 10),
              IntPoint(box.x0 - 10, box.y1 + 10)};
    if (base < 0) std::reverse(rect.begin(), rect.end());
    for (int k = 0; k < std::abs(base); ++k) clip.AddPath(rect, ClipperLib::ptSubject, true);
    if (base < 0) std::reverse(rect.begin(), rect.end());
    if (pieces != nullptr) {
      ClipperLib::PolyTree tree;
      clip.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftPositive, ClipperLib::pftPositive);
      AddPieces(tree, *pieces, looseHoles, base > 0 ? &rect : nullptr);
    } else {
      Paths part;
      clip.Execute(ClipperLib::ctUnion, part, ClipperLib::pftPositive, ClipperLib::pftPositive);
      for (Path& p : part) {
        if (base > 0 && SameRect(p, rect)) continue;
        out->push_back(std::move(p));
      }
    }
  }
  if (pieces == nullptr || looseHoles.empty()) return;
  // Each loose hole goes to the smallest outer ring that holds it.
  std::vector<Bounds> outerBounds;
  Bounds outerAll;
  for (const Paths& piece : *pieces) {
    outerBounds.push_back(BoundsOf(piece[0]));
    outerAll.Add(outerBounds.back());
  }
  const BoundsGrid outers(outerBounds, outerAll);
  std::vector<double> areas(pieces->size(), -1);
  std::vector<std::unique_ptr<BandedRing>> banded(pieces->size());
  // The outer rings are looked at while holes are handed out, so they are
  // added after.
  std::vector<size_t> owner(looseHoles.size(), pieces->size());
  for (size_t h = 0; h < looseHoles.size(); ++h) {
    const Path& hole = looseHoles[h];
    size_t& best = owner[h];
    double bestArea = std::numeric_limits<double>::max();
    outers.Holding(hole[0], [&](uint32_t o) {
      if (areas[o] < 0) areas[o] = std::fabs(ClipperLib::Area((*pieces)[o][0]));
      if (areas[o] >= bestArea) return;
      if (!banded[o]) banded[o] = std::make_unique<BandedRing>((*pieces)[o][0]);
      if (banded[o]->Inside(hole[0])) {
        bestArea = areas[o];
        best = o;
      }
    });
  }
  banded.clear();
  for (size_t h = 0; h < looseHoles.size(); ++h)
    if (owner[h] < pieces->size()) (*pieces)[owner[h]].push_back(std::move(looseHoles[h]));
}

}  // namespace

Paths OffsetRegion(const Paths& region, double delta, double arcTolerance) {
  if (std::fabs(delta) < 0.5) return region;
  Paths out;
  Unite(RawRings(region, delta, arcTolerance), &out, nullptr);
  return out;
}

std::vector<Paths> OffsetRegionPieces(const Paths& region, double delta, double arcTolerance) {
  std::vector<Paths> pieces;
  Unite(std::fabs(delta) < 0.5 ? region : RawRings(region, delta, arcTolerance), nullptr, &pieces);
  // Deterministic order: by the lowest, then leftmost point of the outer ring.
  auto key = [](const Paths& p) {
    IntPoint m = p[0][0];
    for (const IntPoint& q : p[0]) if (q.Y < m.Y || (q.Y == m.Y && q.X < m.X)) m = q;
    return std::make_pair(m.Y, m.X);
  };
  std::sort(pieces.begin(), pieces.end(), [&](const Paths& a, const Paths& b) { return key(a) < key(b); });
  return pieces;
}

}  // namespace pocketlib::detail
