// The horizontal plane cut of the STL working copy.
#include "model3d/stl/stl_plane_cut.h"

#include <cmath>
#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/drawing_state.h"
#include "core/geometry/rotate_point.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "startup/state.h"

namespace {

struct P3 {
  float x = 0, y = 0, z = 0;
};

// The sum is formed in double and rounded to float once, which keeps the error small where a
// result is compared with 0 or used as a divisor.
float Dot(const P3& a, const P3& b) {
  return static_cast<float>(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                            static_cast<double>(a.z) * b.z);
}

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double HalfUp(double v) { return std::floor(v + 0.5); }

struct R3 {
  double x, y, z;
  bool operator==(const R3&) const = default;
};
R3 Rounded(const P3& p) { return {HalfUp(p.x), HalfUp(p.y), HalfUp(p.z)}; }

// Compares each axis by itself. This catches points that rounding separates, such as 2.4 and 2.6,
// which become 2 and 3.
bool Near(const P3& a, const P3& b) {
  return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1 && std::fabs(a.z - b.z) < 1;
}

// Walks from p along d, made unit length, to the plane through p0 with normal n. d must not be
// parallel to the plane, or c is 0. With p at the origin, d = (30, 0, 40), p0 at z = 20 and n =
// (0, 0, 1), c is 0.8 and t is 25, which gives (15, 0, 20).
P3 Intersect(const P3& p, P3 d, const P3& p0, const P3& n) {
  const float a = Dot(n, p0), b = Dot(n, p);
  const float len = static_cast<float>(std::sqrt(static_cast<double>(Dot(d, d))));
  d = {d.x / len, d.y / len, d.z / len};
  const float c = Dot(n, d);
  const float t = (a - b) / c;
  return {p.x + t * d.x, p.y + t * d.y, p.z + t * d.z};
}

// x already lies on the line through a and b, so the box is enough to tell whether it is between
// them. The bounds are inclusive, so a corner lying in the plane counts for its edges.
bool InBox(const P3& x, const P3& a, const P3& b) {
  return x.x >= std::fmin(a.x, b.x) && x.x <= std::fmax(a.x, b.x) && x.y >= std::fmin(a.y, b.y) &&
         x.y <= std::fmax(a.y, b.y) && x.z >= std::fmin(a.z, b.z) && x.z <= std::fmax(a.z, b.z);
}

SectionSegmentRecord Piece(const P3& a, const P3& b) { return {a.x, a.y, a.z, b.x, b.y, b.z, 0}; }

struct VertexKey {
  float x, y, z;
  // Orders by x, then y, then z, as the map needs. There is no tolerance: two facets share a
  // vertex only if their floats are equal.
  bool operator<(const VertexKey& o) const {
    if (x != o.x) return x < o.x;
    if (y != o.y) return y < o.y;
    return z < o.z;
  }
  bool operator==(const VertexKey&) const = default;
};

// The faces lying in the plane: an edge of one of them is a border edge
// unless another of them has exactly the edge's two vertices in common with it.
class InPlaneFaces {
 public:
  // Only a reference to the facets is kept, and the map holds indices into them, so the vector
  // must outlive this object and stay unchanged.
  explicit InPlaneFaces(const std::vector<TriangleRecord>& flat) : flat_(flat) {
    for (size_t i = 0; i < flat_.size(); ++i) {
      const auto v = Verts(flat_[i]);
      byEdge_[Key(v[0], v[1])].push_back(i);
      byEdge_[Key(v[1], v[2])].push_back(i);
      byEdge_[Key(v[0], v[2])].push_back(i);
    }
  }
  // The border edges of face i: 1-2, 2-3, 1-3.
  void Pieces(size_t i, std::vector<SectionSegmentRecord>& out) const {
    const auto v = Verts(flat_[i]);
    const int edges[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    for (const auto& e : edges) {
      bool shared = false;
      // No test for end() is needed, as the constructor entered this same edge for face i.
      const auto it = byEdge_.find(Key(v[e[0]], v[e[1]]));
      // The list includes face i, but that has three vertices in common with itself and so doesn't
      // count. For a square made of two triangles, the diagonal finds the other face with two
      // common vertices and is dropped; the four outer edges remain.
      for (size_t j : it->second)
        if (Common(v, Verts(flat_[j])) == 2) shared = true;
      if (!shared) {
        const VertexKey a = v[e[0]], b = v[e[1]];
        out.push_back({a.x, a.y, a.z, b.x, b.y, b.z, 0});
      }
    }
  }

 private:
  static std::array<VertexKey, 3> Verts(const TriangleRecord& t) {
    return {VertexKey{t.x1, t.y1, t.z1}, VertexKey{t.x2, t.y2, t.z2}, VertexKey{t.x3, t.y3, t.z3}};
  }
  static std::pair<VertexKey, VertexKey> Key(VertexKey a, VertexKey b) {
    // The smaller vertex goes first, so both faces at an edge get the same key whatever their
    // direction.
    return b < a ? std::make_pair(b, a) : std::make_pair(a, b);
  }
  static int Common(const std::array<VertexKey, 3>& a, const std::array<VertexKey, 3>& b) {
    int n = 0;
    for (const VertexKey& p : a)
      if (p == b[0] || p == b[1] || p == b[2]) ++n;
    return n;
  }
  const std::vector<TriangleRecord>& flat_;
  std::map<std::pair<VertexKey, VertexKey>, std::vector<size_t>> byEdge_;
};

struct EndsKey {
  int64_t a[6];
  bool operator==(const EndsKey&) const = default;
};
struct EndsHash {
  size_t operator()(const EndsKey& k) const {
    size_t h = 1469598103934665603ull;
    // The hash depends on the order of the values, so a piece and its reverse are looked up as two
    // separate keys.
    for (int64_t v : k.a) h = (h ^ static_cast<size_t>(v)) * 1099511628211ull;
    return h;
  }
};

// Drops every piece whose ends (scaled, rounded) match a kept earlier piece
// in either direction.
std::vector<SectionSegmentRecord> DropDuplicates(const std::vector<SectionSegmentRecord>& in, double scale) {
  std::unordered_set<EndsKey, EndsHash> kept;
  std::vector<SectionSegmentRecord> out;
  for (const SectionSegmentRecord& s : in) {
    if (s.flag != 0) continue;
    auto r = [&](float v) { return static_cast<int64_t>(HalfUp(static_cast<double>(v) * scale)); };
    const EndsKey fwd{{r(s.x1), r(s.y1), r(s.z1), r(s.x2), r(s.y2), r(s.z2)}};
    const EndsKey rev{{r(s.x2), r(s.y2), r(s.z2), r(s.x1), r(s.y1), r(s.z1)}};
    // Only the forward key is stored; looking up both covers either direction. At scale 1000, ends
    // at 1.2341 and 1.2344 both become 1234 and match. The earlier piece stays, with its own
    // unrounded coordinates.
    if (kept.count(fwd) != 0 || kept.count(rev) != 0) continue;
    kept.insert(fwd);
    out.push_back(s);
  }
  return out;
}

void AppendSectionSegmentElement(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& number, int32_t& count,
                                 int16_t& error) {
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    // A value other than 0 ends the loop in StoreSectionContours, so the message isn't repeated
    // for the remaining pieces.
    error = -1;
    return;
  }
  if (x1 == x2 && y1 == y2) {
    // Nothing is stored for a piece without length, so the caller's two increments are taken back
    // and the numbering has no gap.
    --number;
    --count;
    return;
  }
  ElementRecord& e = gCurrentElement;
  // gCurrentElement is shared, so it is reset first; otherwise fields not set below would keep the
  // values of an earlier element.
  e = ElementRecord{};
  e.type = kElPolygon;
  e.layer = 9;
  e.color = gLayerColors[9];
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  e.runSeq = number;
  e.groupSeq = count;  // the whole cut is one part: picked and deleted together
  e.lineWidth = gCurrentLineWidth;
  const size_t dash = static_cast<size_t>(gCurrentLineType);
  // As size_t, a negative line type becomes a huge number, so this one comparison covers both ends
  // of the table; outside it the pattern is -1.
  e.linePattern = dash < gLineDashPatterns.size() ? gLineDashPatterns[dash] : int16_t{-1};
  e.section = gCurrentSection;
  e.viewCode = gSectionState1;
  e.viewFlag = gSectionState2;
  e.visible = -1;
  e.deleted = kElementPresent;
  AppendElement(e, error);
}

void StoreSectionContours(const std::vector<ContourSegmentRecord>& contours, int32_t& count, int16_t& error) {
  const ElementRecord& zone = gCurrentZoneElement;
  const int32_t saveX = gRotateCentreX, saveY = gRotateCentreY;
  // The centre is shared state. It is zeroed because the contour is turned about the model's own
  // origin, and only afterwards moved by the zone's x1 and y1.
  gRotateCentreX = 0;
  gRotateCentreY = 0;
  int32_t number = 0, current = -1;
  for (const ContourSegmentRecord& s : contours) {
    // Contours count from 0, so the initial -1 makes the first piece open a new one. number
    // restarts at 1 in each contour, while count runs on from the caller's value through the whole
    // cut.
    if (s.contour != current) {
      current = s.contour;
      number = 0;
    }
    ++number;
    ++count;
    int32_t x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    RotatePointAboutCentre(x1, y1, zone.angle1);
    RotatePointAboutCentre(x2, y2, zone.angle1);
    AppendSectionSegmentElement(x1 + zone.x1, y1 + zone.y1, x2 + zone.x1, y2 + zone.y1, number, count, error);
    if (error != 0) break;
  }
  // The centre of rotation is left at (0, 0), as the rotate commands expect
  // to set it themselves; keep the caller's only when nothing was cut.
  if (contours.empty()) gRotateCentreX = saveX, gRotateCentreY = saveY;
}

}  // namespace

// Both comparisons include h, so a facet that meets the plane with one corner, or lies in it,
// counts too. For z values 0, 5 and 10 the result is -1 at h = 10 and 0 at h = 11.
int16_t TriangleTouchesHeight(const TriangleRecord& t, float h) {
  const bool above = t.z1 >= h || t.z2 >= h || t.z3 >= h;
  const bool below = t.z1 <= h || t.z2 <= h || t.z3 <= h;
  return above && below ? -1 : 0;
}

// Facets lying in the plane contribute only their border edges. Each other facet has its three
// edges cut with the plane, and the points found are reduced to at most one piece. The pieces come
// out unordered and may repeat, since neighbouring facets can yield the same edge.
std::vector<SectionSegmentRecord> CollectSectionSegments(const std::vector<TriangleRecord>& touching, float h,
                                                         const MeshExtentsRecord& e) {
  std::vector<SectionSegmentRecord> pieces;
  std::vector<TriangleRecord> flat;
  for (const TriangleRecord& t : touching)
    if (t.z1 == h && t.z2 == h && t.z3 == h) flat.push_back(t);
  // The plane through (xmax, ymin, h) spanned by the box's x and y sides.
  const P3 p0{e.xMax, e.yMin, h};
  const double ux = static_cast<double>(e.xMin) - e.xMax, vy = static_cast<double>(e.yMax) - e.yMin;
  const double nz = ux * vy;
  P3 n{0, 0, -1};
  // Only the sign of the cross product is kept. A box from 0 to 10 in x and y gives -100 and so
  // -1. Either sign finds the same points, as it cancels in Intersect; a box without area keeps
  // the default, which avoids 0 / 0.
  if (nz != 0) n = {0, 0, static_cast<float>(nz / std::fabs(nz))};
  const InPlaneFaces faces(flat);
  size_t flatIndex = 0;
  for (const TriangleRecord& t : touching) {
    if (t.z1 == h && t.z2 == h && t.z3 == h) {
      // flat was filled from touching by the same test and in the same order, so the running index
      // points to this facet. The two tests have to stay alike.
      faces.Pieces(flatIndex++, pieces);
      continue;
    }
    const P3 v[3] = {{t.x1, t.y1, t.z1}, {t.x2, t.y2, t.z2}, {t.x3, t.y3, t.z3}};
    const int edges[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    P3 x[3];
    bool cut[3];
    for (int k = 0; k < 3; ++k) {
      const P3& a = v[edges[k][0]];
      const P3& b = v[edges[k][1]];
      const P3 d{b.x - a.x, b.y - a.y, b.z - a.z};
      cut[k] = false;
      // An edge parallel to the plane yields no point. If it lies in the plane, the other two
      // edges deliver its ends. x[k] is meaningful only where cut[k] is true.
      if (Dot(n, d) == 0) continue;
      x[k] = Intersect(a, d, p0, n);
      cut[k] = InBox(x[k], a, b);
    }
    const P3 &x12 = x[0], &x23 = x[1], &x13 = x[2];
    R3 r12{}, r23{}, r13{};
    if (cut[0]) r12 = Rounded(x12);
    if (cut[1]) r23 = Rounded(x23);
    if (cut[2]) r13 = Rounded(x13);
    if (cut[0] && cut[1] && cut[2]) {
      // Three points usually mean that the plane passes through a corner, which both edges there
      // report. If 1-2 and 1-3 both meet it at (0, 0, h) and 2-3 is cut at (8, 0, h), r12 equals
      // r13 and the piece runs from x12 to x23.
      if (r12 == r23) {
        if (!(r12 == r13)) pieces.push_back(Piece(x12, x13));
      } else if (r12 == r13) {
        if (!(r12 == r23)) pieces.push_back(Piece(x12, x23));
      } else if (r23 == r13) {
        if (!(r12 == r23)) pieces.push_back(Piece(x12, x23));
      } else if (Near(x12, x23)) {
        // Here the three rounded points all differ. Two that lie within one unit are taken as a
        // single corner split by rounding, and the piece leads to the third.
        if (!(r12 == r13)) pieces.push_back(Piece(x12, x13));
      } else if (Near(x12, x13) || Near(x23, x13)) {
        if (!(r12 == r23)) pieces.push_back(Piece(x12, x23));
      }
    } else if (cut[0] && cut[1]) {
      // Two points that round to the same place are a mere touch at a corner and give no piece.
      if (!(r12 == r23)) pieces.push_back(Piece(x12, x23));
    } else if (cut[1] && cut[2]) {
      if (!(r23 == r13)) pieces.push_back(Piece(x23, x13));
    } else if (cut[0] && cut[2]) {
      if (!(r12 == r13)) pieces.push_back(Piece(x12, x13));
    }
  }
  return pieces;
}

std::vector<SectionSegmentRecord> CleanSectionSegments(const std::vector<SectionSegmentRecord>& pieces) {
  // The first pass compares at 1/1000 of a unit. Rounding to whole units can then make further
  // pieces equal, as 9.6 and 10.4 both become 10, so a second pass is needed. Last, pieces shrunk
  // to a point are removed.
  std::vector<SectionSegmentRecord> s = DropDuplicates(pieces, 1000.0);
  for (SectionSegmentRecord& p : s) {
    p.x1 = static_cast<float>(HalfUp(p.x1)), p.y1 = static_cast<float>(HalfUp(p.y1));
    p.z1 = static_cast<float>(HalfUp(p.z1)), p.x2 = static_cast<float>(HalfUp(p.x2));
    p.y2 = static_cast<float>(HalfUp(p.y2)), p.z2 = static_cast<float>(HalfUp(p.z2));
  }
  s = DropDuplicates(s, 1.0);
  std::vector<SectionSegmentRecord> out;
  for (const SectionSegmentRecord& p : s)
    if (!(p.x1 == p.x2 && p.y1 == p.y2 && p.z1 == p.z2)) out.push_back(p);
  return out;
}

// Each free piece, in index order, starts a contour that grows at its tail and then at its head,
// with pieces reversed where needed. From (0,0)-(10,0), (10,10)-(10,0) and (10,10)-(0,0), the tail
// takes the second reversed, reaches (10,10), then takes the third and is back at (0,0).
std::vector<ContourSegmentRecord> ChainSectionSegments(const std::vector<SectionSegmentRecord>& pieces) {
  const size_t m = pieces.size();
  struct Seg {
    int32_t x1, y1, x2, y2;
  };
  // The coordinates are whole numbers after CleanSectionSegments, so the casts lose nothing and
  // ends can be matched exactly.
  std::vector<Seg> s(m);
  for (size_t i = 0; i < m; ++i)
    s[i] = {static_cast<int32_t>(pieces[i].x1), static_cast<int32_t>(pieces[i].y1),
            static_cast<int32_t>(pieces[i].x2), static_cast<int32_t>(pieces[i].y2)};
  // Free pieces by each end point, the lowest index first; index 0 is only
  // ever a seed, as the scans start at 1.
  auto key = [](int32_t x, int32_t y) { return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y); };
  std::unordered_map<uint64_t, std::set<size_t>> byEnd;
  for (size_t i = 1; i < m; ++i) {
    byEnd[key(s[i].x1, s[i].y1)].insert(i);
    byEnd[key(s[i].x2, s[i].y2)].insert(i);
  }
  std::vector<char> taken(m, 0);
  auto take = [&](size_t i) {
    taken[i] = 1;
    if (i == 0) return;
    // The piece is removed under both ends, or it would be found again from the other one.
    byEnd[key(s[i].x1, s[i].y1)].erase(i);
    byEnd[key(s[i].x2, s[i].y2)].erase(i);
  };
  auto lowestAt = [&](int32_t x, int32_t y) -> size_t {
    auto it = byEnd.find(key(x, y));
    // m is no valid index and stands for "none", which ends the two growing loops.
    return it == byEnd.end() || it->second.empty() ? m : *it->second.begin();
  };
  std::vector<ContourSegmentRecord> out;
  int32_t k = 0;
  for (size_t i = 0; i < m; ++i) {
    if (taken[i]) continue;
    std::vector<ContourSegmentRecord> f{{s[i].x1, s[i].y1, s[i].x2, s[i].y2, k}}, b;
    take(i);
    int32_t hx = s[i].x1, hy = s[i].y1, tx = s[i].x2, ty = s[i].y2;
    // Each pass takes one piece out of byEnd, so the loop ends even when the contour closes on
    // itself.
    for (size_t j; (j = lowestAt(tx, ty)) < m;) {
      take(j);
      if (s[j].x1 == tx && s[j].y1 == ty) {
        f.push_back({s[j].x1, s[j].y1, s[j].x2, s[j].y2, k});
        tx = s[j].x2, ty = s[j].y2;
      } else {
        f.push_back({s[j].x2, s[j].y2, s[j].x1, s[j].y1, k});
        tx = s[j].x1, ty = s[j].y1;
      }
    }
    for (size_t j; (j = lowestAt(hx, hy)) < m;) {
      take(j);
      if (s[j].x1 == hx && s[j].y1 == hy) {
        // Pieces found at the head are stored so that they end there, which keeps the direction of
        // the contour.
        b.push_back({s[j].x2, s[j].y2, s[j].x1, s[j].y1, k});
        hx = s[j].x2, hy = s[j].y2;
      } else {
        b.push_back({s[j].x1, s[j].y1, s[j].x2, s[j].y2, k});
        hx = s[j].x1, hy = s[j].y1;
      }
    }
    // b was collected from the head outwards, so it is copied backwards: the outermost piece comes
    // first and each end meets the next start.
    out.insert(out.end(), b.rbegin(), b.rend());
    out.insert(out.end(), f.begin(), f.end());
    ++k;
  }
  return out;
}

// Needs a working copy made beforehand, with h in the units of that copy. The facets touching h
// become raw pieces, then cleaned pieces, then contours, then drawing elements. If none touches,
// count and error stay as they were.
void CutStlMeshAtPlane(int16_t& error, float h, int32_t& count) {
  MeshExtentsRecord e;
  GetStlMeshExtents(e);
  std::vector<TriangleRecord> touching;
  const int32_t n = gStlWorkLast - gStlWorkFirst;
  for (int32_t p = 0; p <= n; ++p) {
    const TriangleRecord t = ReadWorkingTriangle(p);
    if (TriangleTouchesHeight(t, h) != 0) touching.push_back(t);
  }
  if (touching.empty()) return;
  // Cleaning has to come before chaining: duplicates would be chained as extra pieces, and
  // unrounded ends would not match.
  const std::vector<SectionSegmentRecord> pieces = CleanSectionSegments(CollectSectionSegments(touching, h, e));
  StoreSectionContours(ChainSectionSegments(pieces), count, error);
}
