// The tool-path 3D view's model.
#include "view3d/toolpath_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/geometry/chord_points.h"
#include "machine/spool/arc_math.h"

namespace {

// Records a run as points, raw segments and moves, then turns them once into a drawable model. The
// Add calls find or append points, which widens the shared box, and file each raw segment as zero
// point, rapid or feed. PrepareView3DModel lays these out in contiguous ranges, points the moves
// at them, adds the frame and centres the points. A new recording has to start with
// ClearView3DModel, because preparing drops the raw segments and the look-up table and leaves the
// points in centred coordinates.
constexpr double kPi = 3.14159265358979;
// An equal point is found among this many newest points.
constexpr int32_t kSearchWindow = 1001;

struct PointKey {
  double x, y, z;
  bool operator==(const PointKey&) const = default;
};

// Keys that compare equal must hash equal, and -0.0 == 0.0 although their bits differ.
uint64_t Bits(double v) {
  v += 0.0;  // -0.0 and 0.0 are one point
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

struct PointKeyHash {
  size_t operator()(const PointKey& k) const {
    uint64_t h = Bits(k.x) * 0x9E3779B97F4A7C15ull;
    h ^= Bits(k.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= Bits(k.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
  }
};

// The newest index of each point among the newest kSearchWindow points: the
// search is one look-up instead of a scan. Points that fall out of the window
// leave the table, so it stays small enough to live in the cache.
std::unordered_map<PointKey, int32_t, PointKeyHash> gNewest;

// Drops just the one point before first, which is enough because each append slides the window by
// one: after index 1001, first is 1 and point 0 goes. The entry is erased only while it still
// names that index, since a newer equal point may have taken it over.
void ForgetPointsBefore(int32_t first) {
  const int32_t old = first - 1;
  if (old < 0 || static_cast<size_t>(old) >= gV3Points.size()) return;
  const View3DPointRecord& p = gV3Points[static_cast<size_t>(old)];
  const auto it = gNewest.find(PointKey{p.x + 0.0, p.y + 0.0, p.z + 0.0});
  if (it != gNewest.end() && it->second == old) gNewest.erase(it);
}

// The first point sets the box instead of widening it, because ClearView3DModel leaves the
// previous run's box in place.
int32_t AppendPoint(double x, double y, double z) {
  const int32_t index = ++gV3PointLast;
  gV3Points.push_back({x, y, z, 0, 0, 0});
  if (index == 0) {
    gV3MinX = gV3MaxX = x;
    gV3MinY = gV3MaxY = y;
    gV3MinZ = gV3MaxZ = z;
  } else {
    gV3MinX = MinDoubleByValue(gV3MinX, x);
    gV3MinY = MinDoubleByValue(gV3MinY, y);
    gV3MinZ = MinDoubleByValue(gV3MinZ, z);
    gV3MaxX = MaxDoubleByValue(gV3MaxX, x);
    gV3MaxY = MaxDoubleByValue(gV3MaxY, y);
    gV3MaxZ = MaxDoubleByValue(gV3MaxZ, z);
  }
  return index;
}

int32_t AddRaw(int16_t kind, int32_t from, int32_t to) {
  gV3RawSegments.push_back({kind, from, to});
  return static_cast<int32_t>(gV3RawSegments.size()) - 1;
}

// A new move has remapped 0: its segment still counts in gV3RawSegments until PrepareView3DModel
// converts it.
void AddMove(int16_t kind, int32_t segment, int32_t chord) {
  gV3Moves.push_back({kind, 0, segment, chord});
  gV3MoveLast = static_cast<int32_t>(gV3Moves.size()) - 1;
}

// Round toward minus infinity.
int32_t Int(double v) { return static_cast<int32_t>(std::floor(v)); }

}  // namespace

void ClearView3DModel() {
  gV3Points.clear();
  gV3Points.shrink_to_fit();
  gV3PointLast = -1;
  gV3RawSegments = {};
  gV3Moves = {};
  gV3MoveLast = -1;
  gV3ZeroIdx = {};
  gV3RapidIdx = {};
  gV3FeedIdx = {};
  gV3Segments = {};
  gV3ZeroFirst = gV3RapidFirst = gV3FeedFirst = gV3FrameFirst = 0;
  gV3ZeroLast = gV3RapidLast = gV3FeedLast = gV3FrameLast = -1;
  gNewest = {};
}

// Reusing an index is what lets SegmentDrawer see that one segment continues the last. Without
// search the point is appended in any case and becomes the newest entry for its coordinates.
int32_t FindOrAddView3DPoint(double x, double y, double z, bool search) {
  const PointKey key{x + 0.0, y + 0.0, z + 0.0};
  if (search) {
    const auto it = gNewest.find(key);
    if (it != gNewest.end() && it->second >= gV3PointLast - (kSearchWindow - 1)) return it->second;
  }
  const int32_t index = AppendPoint(x, y, z);
  gNewest[key] = index;
  ForgetPointsBefore(index - (kSearchWindow - 1));
  return index;
}

// Radius 1000 gives n = 72; the loop then tries 64, 56 and 50 and stops at 50, as 9 * 50 = 450. An
// n above 450 starts with e = 0 and ends at 450, so no step exceeds 45 degrees.
int16_t ArcChordStepTenthDeg(double radius) {
  const double a = ArcCosOrZero((radius - 2) / radius);
  int32_t n = std::max(1, Int(2 * a * 1800 / kPi));
  // The largest divisor of 450 that is not above n.
  int32_t e = Int(450.0 / n);
  while (e * n < 450) {
    ++e;
    if (e > 450) break;
    n = Int(450.0 / e);
  }
  return static_cast<int16_t>(std::max(1, n));
}

// A clockwise arc is computed as the counter-clockwise arc from its end to its start, and the last
// loop emits the chords backwards to restore program order. Both given end points are kept
// exactly; only the points between them come from the radius.
void AddView3DArcMove(bool ccw, int32_t startX, int32_t startY, int32_t centreX, int32_t centreY, int32_t endX,
                      int32_t endY, int32_t z) {
  const int32_t sx = ccw ? startX : endX, sy = ccw ? startY : endY;
  const int32_t ex = ccw ? endX : startX, ey = ccw ? endY : startY;
  const double r = std::hypot(static_cast<double>(sx - centreX), static_cast<double>(sy - centreY));
  if (!(r > 0)) {
    // An arc about its own start has no chords: a single feed line.
    AddView3DLineMove(true, startX, startY, z, endX, endY, z);
    return;
  }
  // At least 5 degrees per chord bounds the work for large radii: a full circle has 72 chords when
  // it starts on the grid, otherwise 73.
  const int32_t step = std::max<int32_t>(50, ArcChordStepTenthDeg(r));
  int32_t a0 = GetAngleTenthDeg(sx - centreX, sy - centreY);
  int32_t a1 = GetAngleTenthDeg(ex - centreX, ey - centreY);
  if (a0 > a1) a1 += 3600;
  // Equal angles mean a full turn, not an empty arc: 900 and 900 become 900 and 4500.
  if (a1 == a0) a1 += 3600;
  std::vector<int32_t> px{sx}, py{sy};
  // Inner points lie strictly between the ends on multiples of step. With step 50, a0 = 30 and a1
  // = 200 they are 50, 100 and 150, so there are four chords. A span of at most one step puts k
  // beyond last and leaves a single chord.
  int32_t k = a1 - a0 > step ? (a0 / step + 1) * step : a0 + step;
  int32_t last = (a1 / step) * step;
  if (last == a1) last -= step;
  for (; k <= last; k += step) {
    px.push_back(Int(r * std::cos(k * kPi / 1800) + 0.5) + centreX);
    py.push_back(Int(r * std::sin(k * kPi / 1800) + 0.5) + centreY);
  }
  px.push_back(ex);
  py.push_back(ey);
  const int32_t count = static_cast<int32_t>(px.size()) - 1;
  const size_t firstMove = gV3Moves.size();
  for (int32_t c = 1; c <= count; ++c) {
    const int32_t i0 = ccw ? c - 1 : count - c + 1, i1 = ccw ? c : count - c;
    const int32_t from = FindOrAddView3DPoint(px[i0], py[i0], z, true);
    const int32_t to = FindOrAddView3DPoint(px[i1], py[i1], z, true);
    const int32_t seg = AddRaw(1, from, to);
    gV3FeedIdx.push_back(seg);
    AddMove(2, seg, c);
  }
  // A lone chord is stored as a plain feed line, so the redraw does not look for an arc group
  // around it.
  if (count == 1) {
    gV3Moves[firstMove].kind = 1;
    gV3Moves[firstMove].chord = 0;
  }
}

// The segment from the point to itself is a placeholder: its three lines need the final box, which
// is known only after the run. It gets no move, so single stepping passes over it.
void AddView3DZeroPoint(double x, double y, double z) {
  const int32_t p = FindOrAddView3DPoint(x, y, z, true);
  gV3ZeroIdx.push_back(AddRaw(-1, p, p));
}

void AddView3DLineMove(bool feed, double x0, double y0, double z0, double x1, double y1, double z1) {
  const int32_t from = FindOrAddView3DPoint(x0, y0, z0, true);
  const int32_t to = FindOrAddView3DPoint(x1, y1, z1, true);
  const int16_t kind = feed ? 1 : 0;
  const int32_t seg = AddRaw(kind, from, to);
  (feed ? gV3FeedIdx : gV3RapidIdx).push_back(seg);
  AddMove(kind, seg, 0);
}

void InitView3D() {
  gV3AngleStep = 5;
  gV3PanX = gV3PanY = gV3ScrollX = gV3ScrollY = 0;
  gV3AngleX = 345;
  gV3AngleY = 0;
  gV3AngleZ = 15;
  gV3Zoom[0] = gV3Zoom[1] = gV3Zoom[2] = 1;
}

// The move at index must be a chord, as chord 0 would put first behind it. Chord 3 at index 12
// gives first = 10. The forward scan stops at a chord numbered 1, which keeps two adjacent arcs
// apart.
void GetView3DArcGroup(int32_t index, int32_t& first, int32_t& last) {
  first = index - gV3Moves[static_cast<size_t>(index)].chord + 1;
  last = index;
  while (last < gV3MoveLast && gV3Moves[static_cast<size_t>(last) + 1].kind == 2 &&
         gV3Moves[static_cast<size_t>(last) + 1].chord >= 2)
    ++last;
}

void PrepareView3DModel(double width, double height) {
  gV3Segments.clear();
  gV3Segments.reserve(gV3ZeroIdx.size() * 3 + gV3RapidIdx.size() + gV3FeedIdx.size() + 12);
  gV3ZeroFirst = 0;
  for (const int32_t raw : gV3ZeroIdx) {
    const View3DSegmentRecord base = gV3RawSegments[static_cast<size_t>(raw)];
    // The point is copied because FindOrAddView3DPoint may grow gV3Points and move its storage
    // while p is still in use. The new line ends lie on the box, so they don't widen it.
    const View3DPointRecord p = gV3Points[static_cast<size_t>(base.fromPoint)];
    const double ends[3][6] = {{gV3MinX, p.y, p.z, gV3MaxX, p.y, p.z},
                               {p.x, gV3MinY, p.z, p.x, gV3MaxY, p.z},
                               {p.x, p.y, gV3MinZ, p.x, p.y, gV3MaxZ}};
    for (const auto& e : ends) {
      View3DSegmentRecord s = base;
      s.fromPoint = FindOrAddView3DPoint(e[0], e[1], e[2], true);
      s.toPoint = FindOrAddView3DPoint(e[3], e[4], e[5], true);
      gV3Segments.push_back(s);
    }
  }
  gV3ZeroLast = static_cast<int32_t>(gV3Segments.size()) - 1;
  // Each raw segment belongs to exactly one move; one table from raw index
  // to final index remaps all moves in one pass.
  std::vector<int32_t> finalIndex(gV3RawSegments.size(), -1);
  auto copyRange = [&](const std::vector<int32_t>& idx, int32_t& first, int32_t& last) {
    first = static_cast<int32_t>(gV3Segments.size());
    for (const int32_t raw : idx) {
      finalIndex[static_cast<size_t>(raw)] = static_cast<int32_t>(gV3Segments.size());
      gV3Segments.push_back(gV3RawSegments[static_cast<size_t>(raw)]);
    }
    last = static_cast<int32_t>(gV3Segments.size()) - 1;
  };
  copyRange(gV3RapidIdx, gV3RapidFirst, gV3RapidLast);
  copyRange(gV3FeedIdx, gV3FeedFirst, gV3FeedLast);
  for (View3DMoveRecord& m : gV3Moves) {
    if (m.remapped != 0) continue;
    m.segment = finalIndex[static_cast<size_t>(m.segment)];
    m.remapped = -1;
  }
  // The corners are appended without a search, because the edge table needs eight consecutive
  // indexes even when a flat box makes corners coincide.
  const int32_t corner = gV3PointLast + 1;
  const double bx[2] = {gV3MinX, gV3MaxX}, by[2] = {gV3MinY, gV3MaxY}, bz[2] = {gV3MinZ, gV3MaxZ};
  const int corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (const auto& c : corners) {
    gV3Points.push_back({bx[c[0]], by[c[1]], bz[c[2]], 0, 0, 0});
    ++gV3PointLast;
  }
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 5},
                            {5, 6}, {6, 7}, {7, 4}, {7, 3}, {6, 2}, {5, 1}};
  gV3FrameFirst = static_cast<int32_t>(gV3Segments.size());
  for (const auto& e : edges) gV3Segments.push_back({-2, corner + e[0], corner + e[1]});
  gV3FrameLast = gV3FrameFirst + 11;
  gV3RawSegments = {};
  gNewest = {};
  InitView3D();
  // The box diagonal is its longest extent at any rotation, so scaling it to the smaller picture
  // side keeps the whole model in view at zoom 1. A box of 300 × 400 × 0 has extent 500; a picture
  // of 1000 × 800 then gives scale 1.6.
  const double dx = gV3MaxX - gV3MinX, dy = gV3MaxY - gV3MinY, dz = gV3MaxZ - gV3MinZ;
  gV3Extent = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A run whose points all coincide has no size of its own: scale 1.
  gV3Scale = gV3Extent > 0 ? MinDoubleByValue(width, height) / gV3Extent : 1.0;
  gV3CentreX = static_cast<int32_t>(std::lround(width)) / 2;
  gV3CentreY = static_cast<int32_t>(std::lround(height)) / 2;
  const double cx = (gV3MinX + gV3MaxX) / 2, cy = (gV3MinY + gV3MaxY) / 2, cz = (gV3MinZ + gV3MaxZ) / 2;
  for (View3DPointRecord& p : gV3Points) {
    p.x -= cx;
    p.y -= cy;
    p.z = cz - p.z;
  }
  // Modes 2 and 4 start at the last move, the others at the first. An empty run gives 0, which the
  // redraw rejects because gV3MoveLast is -1.
  gV3StepPos = (gV3StepMode == 2 || gV3StepMode == 4) ? std::max(gV3MoveLast, 0) : 0;
  gV3Buffer = 0;
}
