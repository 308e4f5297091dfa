// The tool-path record of the 3D view and its hand-over.
#include "sim/view3d_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/geometry/chord_points.h"

namespace {

// Found among the newest this many points.
constexpr int32_t kSearchWindow = 1000;

// Key compares with ==, under which both zeros are equal. They must therefore give the same bits
// here, or equal keys would hash apart and a lookup would miss.
uint64_t Bits(double v) {
  v += 0.0;  // -0.0 and 0.0 are one point
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Call it after the point is appended: a size of 1 marks the first point, which sets the box
// alone. Without that case the box would also take in the origin from its zero defaults.
void Widen(View3DRecording& r, const View3DPoint& p) {
  if (r.points.size() == 1) {
    r.minX = r.maxX = p.x;
    r.minY = r.maxY = p.y;
    r.minZ = r.maxZ = p.z;
    return;
  }
  r.minX = std::min(r.minX, p.x);
  r.maxX = std::max(r.maxX, p.x);
  r.minY = std::min(r.minY, p.y);
  r.maxY = std::max(r.maxY, p.y);
  r.minZ = std::min(r.minZ, p.z);
  r.maxZ = std::max(r.maxZ, p.z);
}

int32_t AddMove(View3DRecording& r, int16_t kind, int32_t from, int32_t to) {
  r.moves.push_back({kind, from, to});
  return static_cast<int32_t>(r.moves.size()) - 1;
}

}  // namespace

size_t View3DRecording::KeyHash::operator()(const Key& k) const {
  uint64_t h = Bits(k.x) * 0x9E3779B97F4A7C15ull;
  h ^= Bits(k.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
  h ^= Bits(k.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
  return static_cast<size_t>(h);
}

void ClearView3DRecording() { gView3D = View3DRecording{}; }

// newest holds just the last index of a point, so appending an equal point again replaces the
// older index.
int32_t FindOrAddView3DPoint(double x, double y, double z, int16_t search) {
  View3DRecording& r = gView3D;
  const View3DRecording::Key key{x + 0.0, y + 0.0, z + 0.0};
  const int32_t count = static_cast<int32_t>(r.points.size());
  if (search == -1) {
    const auto it = r.newest.find(key);
    // With 1500 points, index 500 is still accepted, while 499 is too old and the point is
    // appended once more.
    if (it != r.newest.end() && it->second >= count - kSearchWindow) return it->second;
  }
  r.points.push_back({x, y, z});
  Widen(r, r.points.back());
  r.newest[key] = count;
  return count;
}

// The points go into gView3D, so record has to be gView3D, as RecordView3DArc passes it, for the
// move indices to fit. The unnamed first argument is ignored.
void AddView3DArcMove(int16_t, int16_t direction, int32_t x0, int32_t y0, int32_t cx, int32_t cy, int32_t x1,
                      int32_t y1, int32_t z, View3DRecording& record) {
  std::vector<ChordPointRecord> chords;
  // Equal start and end mean a full circle, not an arc of no length.
  if (x0 == x1 && y0 == y1) CircleToChordPoints(x0, y0, cx, cy, direction != 0 ? -1 : 0, chords);
  else ArcToChordPoints(x0, y0, cx, cy, x1, y1, direction != 0 ? -1 : 0, chords);
  // Neighbouring chord points make one feed move: five points give chords 1 to 4, fewer than two
  // give none. Counting from 1 leaves chord 0 to the straight lines.
  for (size_t i = 1; i < chords.size(); ++i) {
    const int32_t from = FindOrAddView3DPoint(chords[i - 1].x, chords[i - 1].y, z, -1);
    const int32_t to = FindOrAddView3DPoint(chords[i].x, chords[i].y, z, -1);
    const int32_t move = AddMove(record, 1, from, to);
    record.feedMoves.push_back(move);
    record.draw.push_back({2, 0, move, static_cast<int32_t>(i)});
  }
}

// A move that starts where the last one ended finds that point again, so joined moves share an
// index. A kind other than 0 is listed as a feed.
void RecordView3DMove(int16_t kind, int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1, int32_t z1) {
  View3DRecording& r = gView3D;
  const int32_t from = FindOrAddView3DPoint(x0, y0, z0, -1);
  const int32_t to = FindOrAddView3DPoint(x1, y1, z1, -1);
  const int32_t move = AddMove(r, kind, from, to);
  (kind != 0 ? r.feedMoves : r.rapidMoves).push_back(move);
  r.draw.push_back({kind, 0, move, 0});
}

void RecordView3DArc(int16_t direction, int32_t x0, int32_t y0, int32_t cx, int32_t cy, int32_t x1, int32_t y1,
                     int32_t z) {
  AddView3DArcMove(0, direction, x0, y0, cx, cy, x1, y1, z, gView3D);
}

void RecordView3DPathStart(int32_t x, int32_t y, int32_t z) {
  View3DRecording& r = gView3D;
  // BuildView3DLines steps through pathStarts in threes, one marker per axis, so the three must
  // stay together. They get no draw entry.
  for (int i = 0; i < 3; ++i) {
    const int32_t p = FindOrAddView3DPoint(x, y, z, -1);
    r.pathStarts.push_back(AddMove(r, -1, p, p));
  }
}

double MinDoubleByValue(double a, double b) { return a >= b ? b : a; }

// Every path start becomes three lines through the whole box, one per axis;
// then the rapid and the feed moves follow (their draw entries renamed to the
// new line numbers), then the twelve edges of the box. The points are
// centred on the box with Z turned over, so the view looks down on the table.
void BuildView3DLines(int32_t width, int32_t height) {
  View3DRecording& r = gView3D;
  View3DLines out;
  std::vector<View3DMove>& lines = out.lines;
  lines.reserve(r.moves.size() + 12);
  out.crossFirst = 0;
  for (size_t i = 0; i < r.pathStarts.size(); i += 3) {
    // Copied, because FindOrAddView3DPoint below may grow r.points and move its storage.
    const View3DPoint p = r.points[static_cast<size_t>(r.moves[static_cast<size_t>(r.pathStarts[i])].from)];
    const double lo[3] = {r.minX, r.minY, r.minZ}, hi[3] = {r.maxX, r.maxY, r.maxZ};
    for (size_t axis = 0; axis < 3 && i + axis < r.pathStarts.size(); ++axis) {
      View3DMove m = r.moves[static_cast<size_t>(r.pathStarts[i + axis])];
      View3DPoint a = p, b = p;
      double* ca = axis == 0 ? &a.x : axis == 1 ? &a.y : &a.z;
      double* cb = axis == 0 ? &b.x : axis == 1 ? &b.y : &b.z;
      *ca = lo[axis];
      *cb = hi[axis];
      // For a start at (10, 20, 5) in a box with X from 0 to 100, axis 0 runs from (0, 20, 5) to
      // (100, 20, 5). Both ends lie within the box, so adding them does not widen it.
      m.from = FindOrAddView3DPoint(a.x, a.y, a.z, -1);
      m.to = FindOrAddView3DPoint(b.x, b.y, b.z, -1);
      lines.push_back(m);
    }
  }
  out.crossLast = static_cast<int32_t>(lines.size()) - 1;
  // Moves are renamed by an index from move to draw entries, so the renaming
  // stays linear in the number of moves.
  std::vector<int32_t> firstDraw(r.moves.size(), -1), nextDraw(r.draw.size(), -1);
  // Going backwards and putting each entry at the head of its move's chain leaves the chain in
  // ascending draw order.
  for (size_t d = r.draw.size(); d-- > 0;) {
    const size_t move = static_cast<size_t>(r.draw[d].move);
    if (move >= firstDraw.size()) continue;
    nextDraw[d] = firstDraw[move];
    firstDraw[move] = static_cast<int32_t>(d);
  }
  auto copyGroup = [&](const std::vector<int32_t>& group, int32_t& first, int32_t& last) {
    first = static_cast<int32_t>(lines.size());
    for (const int32_t move : group) {
      const int32_t k = static_cast<int32_t>(lines.size());
      lines.push_back(r.moves[static_cast<size_t>(move)]);
      for (int32_t d = firstDraw[static_cast<size_t>(move)]; d >= 0; d = nextDraw[static_cast<size_t>(d)]) {
        View3DDrawEntry& e = r.draw[static_cast<size_t>(d)];
        // The chains were built from the old move numbers, before the renaming, and an entry that
        // already names a line must not be renamed again.
        if (e.remapped != 0) continue;
        e.move = k;
        e.remapped = -1;
      }
    }
    last = static_cast<int32_t>(lines.size()) - 1;
  };
  copyGroup(r.rapidMoves, out.rapidFirst, out.rapidLast);
  copyGroup(r.feedMoves, out.feedFirst, out.feedLast);
  out.boxFirst = static_cast<int32_t>(lines.size());
  // The corners are appended directly, not through FindOrAddView3DPoint, which could return an
  // older equal point. The edges rely on the corners having the indices c to c + 7.
  const int32_t c = static_cast<int32_t>(r.points.size());
  const double bx[2] = {r.minX, r.maxX}, by[2] = {r.minY, r.maxY}, bz[2] = {r.minZ, r.maxZ};
  const int corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (const auto& k : corner) r.points.push_back({bx[k[0]], by[k[1]], bz[k[2]]});
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 5},
                            {5, 6}, {6, 7}, {7, 4}, {7, 3}, {6, 2}, {5, 1}};
  for (const auto& e : edges) lines.push_back({-2, c + e[0], c + e[1]});
  out.boxLast = static_cast<int32_t>(lines.size()) - 1;
  // The draw entries now name lines of the hand-over. The group lists still hold indices into the
  // emptied moves, so a recording can be built just once.
  r.moves.clear();
  r.moves.shrink_to_fit();
  const double dx = r.maxX - r.minX, dy = r.maxY - r.minY, dz = r.maxZ - r.minZ;
  // A box of 3000 by 4000 by 0 has the diagonal 5000; in a picture of 400 by 300 pixels the zoom
  // becomes 300 / 5000 = 0.06.
  out.diagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A path without extent has no scale of its own.
  out.zoom = out.diagonal > 0 ? MinDoubleByValue(height, width) / out.diagonal : 1.0;
  out.centreX = width / 2;
  out.centreY = height / 2;
  const double cx = (r.minX + r.maxX) / 2, cy = (r.minY + r.maxY) / 2, cz = (r.minZ + r.maxZ) / 2;
  // The points change in place, so the indices held by the lines stay valid, while the box values
  // in r keep the old coordinates.
  for (View3DPoint& p : r.points) p = {p.x - cx, p.y - cy, cz - p.z};
  out.ready = -1;
  out.shownLast = (gView3DDisplayFlags & 2) != 0 ? static_cast<int32_t>(r.draw.size()) - 1 : 0;
  out.bufferIndex = 0;
  gView3DHandOver = std::move(out);
}
