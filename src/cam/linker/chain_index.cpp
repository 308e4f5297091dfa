// The end-point index of the chain searches and the start grids of the
// next-part search.
#include "cam/linker/chain_index.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "cam/linker/chain_geometry.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/stores/store_state.h"
#include "platform/int_helpers.h"

namespace {

constexpr int kCellShift = 3;  // 8 units: a window of 5 units spans at most 2 cells per axis

// The casts through uint32_t keep a negative cy from spreading its sign into the cx half. Besides
// grid cells, the key also packs exact centres and layer/colour pairs.
uint64_t CellKey(int32_t cx, int32_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

void Add(LinkPoint p, int32_t index) {
  // The shift rounds down, so -1 lands in cell -1; a division would put it in cell 0 together with
  // small positive values.
  gChainEndIndex.cellsAdded.emplace_back(CellKey(p.x >> kCellShift, p.y >> kCellShift), index);
}

// The cells from what was added: per cell its elements in the order added,
// an element added to a cell twice in a row kept once.
void FinishCells() {
  ChainEndIndex& x = gChainEndIndex;
  // Has to be stable: elements of one cell keep the order in which they were added, and the check
  // for repeats below compares neighbours only.
  std::stable_sort(x.cellsAdded.begin(), x.cellsAdded.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  x.cellKeys.clear();
  x.cellFirst.clear();
  x.cellEntries.clear();
  x.cellEntries.reserve(x.cellsAdded.size());
  for (size_t k = 0; k < x.cellsAdded.size(); ++k) {
    const auto [key, index] = x.cellsAdded[k];
    if (x.cellKeys.empty() || x.cellKeys.back() != key) {
      x.cellKeys.push_back(key);
      x.cellFirst.push_back(static_cast<uint32_t>(x.cellEntries.size()));
    } else if (x.cellEntries.back() == index) {
      // For example both ends of a short line that fall into one cell.
      continue;
    }
    x.cellEntries.push_back(index);
  }
  // A closing entry, so that cell k always spans cellFirst[k] up to cellFirst[k + 1], the last
  // cell included.
  x.cellFirst.push_back(static_cast<uint32_t>(x.cellEntries.size()));
  x.cellHint = 0;
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<std::pair<uint64_t, int32_t>>().swap(x.cellsAdded);
}

// The first place whose key is not below key, searched outward from hint
// (steps doubling), then by halving within the bracket found.
size_t LowerBoundFrom(const std::vector<uint64_t>& k, size_t hint, uint64_t key) {
  const size_t n = k.size();
  if (hint > n) hint = n;
  size_t lo = hint, hi = hint;
  // Upward search: everything below lo is below key. With keys 10, 20, 30, 40, 50, hint 1 and key
  // 45, lo moves to 2, 3, 4 while hi moves to 2, 3, 5; the halving in [4, 5) then gives 4.
  if (hint < n && k[hint] < key) {
    size_t step = 1;
    lo = hi = hint + 1;
    while (hi < n && k[hi] < key) {
      lo = hi + 1;
      step <<= 1;
      hi = hint + step;
    }
    // The last doubled step may have jumped past the end.
    hi = std::min(hi, n);
  } else {
    // Downward search: hi is the end or a key not below the one sought. The loop stops once the
    // key before lo is below it, or at the front.
    size_t step = 1;
    while (lo > 0 && k[lo - 1] >= key) {
      hi = lo - 1;
      step <<= 1;
      lo = hint >= step ? hint - step : 0;
    }
  }
  return static_cast<size_t>(std::lower_bound(k.begin() + static_cast<std::ptrdiff_t>(lo),
                                              k.begin() + static_cast<std::ptrdiff_t>(hi), key) -
                             k.begin());
}

// Elements of these types are stored as several records in a row, numbered by runSeq from 1.
bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kEl3DPolygon || t == kEl3DInterpolation;
}

// The types the chain marking chains; every other type it sets done.
bool IsChainedType(int16_t t) {
  return t == kElLine || t == kElArc || IsRunType(t) || t == kElCircle || t == kElRectangle || t == kElSlot ||
         t == kElEllipse || t == kElPoint || t == kElRichEngraving || t == kElTrueTypeOnArc ||
         t == kElStrokeEngraving || t == kElStrokeEngravingMulti || t == kElStrokeOnArc;
}

LinkPoint RectangleInset(const ElementRecord& e) {
  const int32_t w = e.linkX2, h = e.linkY2;
  const float hw = std::floor(static_cast<float>(w) / 2.0f), hh = std::floor(static_cast<float>(h) / 2.0f);
  const float c1 = std::cos(e.angle1), s1 = std::sin(e.angle1);
  const LinkPoint centre{e.linkX1 + RoundEven(hw * c1) + RoundEven(hh * std::cos(e.angle2)),
                         e.linkY1 + RoundEven(hw * s1) + RoundEven(hh * std::sin(e.angle2))};
  // Takes the same steps as RectanglePocketEnd. Sides 40 and 100 from (0, 0), with angles 0 and a
  // quarter turn, give the centre (20, 50) and m 20; the half sides become 0 and 30, and the point
  // is (20, 80).
  const float m = std::floor(static_cast<float>(cMinLong(w, h)) / 4.0f) * 2.0f;
  const float hw2 = hw - m, hh2 = hh - m;
  return {centre.x + RoundEven(hw2 * c1 - hh2 * s1), centre.y + RoundEven(hw2 * s1 + hh2 * c1)};
}

// Sorts the starts into cells sized so that a cell holds about one start.
void FillGrid(NearestStartGrid& g, std::vector<NearestStart> starts) {
  g = NearestStartGrid{};
  // Set before the empty return, so a grid without starts still counts as built.
  g.built = true;
  if (starts.empty()) return;
  int64_t minX = std::numeric_limits<int64_t>::max(), minY = minX, maxX = std::numeric_limits<int64_t>::min(),
          maxY = maxX;
  for (const NearestStart& s : starts) {
    minX = std::min<int64_t>(minX, s.x);
    minY = std::min<int64_t>(minY, s.y);
    maxX = std::max<int64_t>(maxX, s.x);
    maxY = std::max<int64_t>(maxY, s.y);
  }
  const double area = static_cast<double>(maxX - minX + 1) * static_cast<double>(maxY - minY + 1);
  // Side of a square that holds one start on average: 100 starts spread over 1000 by 1000 units
  // give 100.
  const double side = std::sqrt(area / static_cast<double>(starts.size()));
  int64_t cell = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(side)));
  // At most about four cells per start, whatever the spread.
  while (((maxX - minX) / cell + 1) * ((maxY - minY) / cell + 1) > 4 * static_cast<int64_t>(starts.size()) + 16)
    cell *= 2;
  // The doubling above may go past 32 bits; the cap keeps the cell size within int32_t.
  cell = std::min<int64_t>(cell, int64_t{1} << 30);
  g.cell = static_cast<int32_t>(cell);
  g.originX = static_cast<int32_t>(minX);
  g.originY = static_cast<int32_t>(minY);
  g.columns = static_cast<int32_t>((maxX - minX) / cell + 1);
  g.rows = static_cast<int32_t>((maxY - minY) / cell + 1);
  const size_t cells = static_cast<size_t>(g.columns) * static_cast<size_t>(g.rows);
  auto cellOf = [&](const NearestStart& s) {
    const int64_t cx = (static_cast<int64_t>(s.x) - minX) / cell, cy = (static_cast<int64_t>(s.y) - minY) / cell;
    return static_cast<size_t>(cy) * static_cast<size_t>(g.columns) + static_cast<size_t>(cx);
  };
  g.cellFirst.assign(cells + 1, 0);
  // Counts are stored one place up, so the running sum turns them into first places: counts of 2,
  // 0 and 3 give 0, 2, 2, 5.
  for (const NearestStart& s : starts) ++g.cellFirst[cellOf(s) + 1];
  for (size_t c = 0; c < cells; ++c) g.cellFirst[c + 1] += g.cellFirst[c];
  g.entries.resize(starts.size());
  // A copy that moves on as entries are placed, leaving cellFirst itself unchanged. Starts of one
  // cell keep their order.
  std::vector<uint32_t> fill(g.cellFirst.begin(), g.cellFirst.end() - 1);
  for (const NearestStart& s : starts) g.entries[fill[cellOf(s)]++] = s;
  g.cellEnd.assign(g.cellFirst.begin() + 1, g.cellFirst.end());
}

}  // namespace

int NearestModeClass(int16_t mode) {
  // The bit of value 2 wins over the bit of value 4: mode 6 gives class 2, mode 4 class 1, mode 1
  // class 0.
  if ((mode & 2) != 0) return 2;
  return (mode & 6) != 0 ? 1 : 0;
}

// Each entry has two points: the tested one, by which FillGrid chooses the cell, and the start
// kept beside it. sub numbers an element's entries from 0. The layer is left to the caller, and
// run types add nothing, because their end lies in a later record.
void NearestStartsOf(const ElementRecord& e, int32_t index, int modeClass, std::vector<NearestStart>& out) {
  const bool bit1 = modeClass == 2, bits12 = modeClass != 0;
  const int16_t t = e.type;
  int16_t sub = 0;
  auto add = [&](LinkPoint tested, LinkPoint start) {
    out.push_back({tested.x, tested.y, start.x, start.y, index, sub++, t});
  };
  const LinkPoint p = LinkFirst(e);
  switch (t) {
    case kElLine: add(p, p); add(LinkSecond(e), LinkSecond(e)); break;
    case kElArc:
    case kElTrueTypeOnArc:
    case kElStrokeOnArc: {
      const LinkPoint q = LinkArcEndPoint(e);
      add(p, p);
      add(q, q);
      break;
    }
    // Class 0 tests the stored point on the circle, the other classes its centre; the start is the
    // point on the circle either way.
    case kElCircle: add(bits12 ? LinkSecond(e) : p, p); break;
    case kElRectangle:
      if (!bit1) {
        LinkPoint q{};
        RectangleOppositeCorner(e, q.x, q.y);
        add(p, p);
        add(q, q);
      } else {
        add(RectangleInset(e), p);
      }
      break;
    case kElSlot:
      if (!bits12) {
        add(p, p);
      } else {
        const float r = static_cast<float>(std::floor(e.linkY2 / 2.0));
        // Classes 1 and 2 test the centre of the slot's end arc, half the width from the stored
        // corner along angle2.
        add({p.x + RoundEven(std::cos(e.angle2) * r), p.y + RoundEven(std::sin(e.angle2) * r)}, p);
      }
      break;
    case kElEllipse: {
      const int32_t dx = std::abs(e.linkX1 - e.linkX2), dy = std::abs(e.linkY1 - e.linkY2);
      const LinkPoint start{e.linkX1, e.linkY2};
      // With the centre (100, 100), linkX1 70 and linkY1 110, dx is 30 and dy 10: classes 0 and 1
      // test (70, 100), class 2 tests (110, 100).
      if (!bit1) add({e.linkX2 - dx, e.linkY2}, start);
      else add(dx > dy ? LinkPoint{e.linkX2 + dy, e.linkY2} : LinkPoint{e.linkX2, e.linkY2 + dx}, start);
      break;
    }
    case kElRichEngraving:
    case kElPoint:
    case kElStrokeEngraving:
    case kElStrokeEngravingMulti: add(p, p); break;
    default: break;
  }
}

// Gathers all points in one pass and sorts them into cells at the end. If an element can't be
// read, the whole index is dropped and built stays false. The clearing at the start also discards
// the nearest-start grids, which live in the same object.
void BuildChainEndIndex() {
  ClearChainEndIndex();
  int32_t runHead = 0, runLength = 0;
  int16_t runType = 0;
  LinkPoint runEnd{};
  std::vector<int32_t> singleRuns;
  auto closeRun = [&] {
    if (runHead != 0) {
      // The end of a run is filed under its head's index, so a run is found from either end by its
      // first record.
      Add(runEnd, runHead);
      if (runLength == 1) singleRuns.push_back(runHead);
    }
    runHead = 0;
  };
  std::vector<int16_t> layers(static_cast<size_t>(std::max<int32_t>(gElementCount, 1)), 0);
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t error = 0;
    const ElementRecord* e = LinkElement(i, error);
    if (e == nullptr) {
      ClearChainEndIndex();
      return;
    }
    const int16_t t = e->type;
    layers[static_cast<size_t>(i)] = e->layer;
    // Has to come before the switch: a new head would overwrite runHead, and the end point of the
    // run before it would be lost.
    if (runHead != 0 && (t != runType || e->runSeq <= 1)) closeRun();
    if (!IsChainedType(t)) gChainEndIndex.passedOver[e->layer].push_back(i);
    const LinkPoint p = LinkFirst(*e);
    switch (t) {
      case kElLine: Add(p, i); Add(LinkSecond(*e), i); break;
      case kElArc: case kElTrueTypeOnArc: case kElStrokeOnArc: Add(p, i); Add(LinkArcEndPoint(*e), i); break;
      case kElRectangle: {
        LinkPoint q{};
        RectangleOppositeCorner(*e, q.x, q.y);
        Add(p, i);
        Add(q, i);
        break;
      }
      case kElEllipse: Add({e->linkX1, e->linkY2}, i); Add({e->linkX2, e->linkY1}, i); break;
      case kElCircle:
        Add(p, i);
        // Here the key holds the exact centre and not a cell, so only circles with equal centres
        // share a list.
        gChainEndIndex.circlesByCentre[CellKey(e->linkX2, e->linkY2)].push_back(i);
        break;
      case kElPoint:
        Add(p, i);
        gChainEndIndex.pointsByColour[CellKey(e->layer, e->color)].push_back(i);
        break;
      case kElRichEngraving: case kElSlot:
      case kElStrokeEngraving: case kElStrokeEngravingMulti: Add(p, i); break;
      default:
        if (!IsRunType(t)) break;
        // Only a record numbered 1 opens a run; a later record without an open run adds nothing.
        if (e->runSeq == 1) {
          Add(p, i);
          if (t != kEl3DPolygon && t != kEl3DInterpolation) gChainEndIndex.planeRunHeads[e->layer].push_back(i);
          runHead = i;
          runType = t;
          runLength = 0;
        }
        if (runHead != 0) {
          // Overwritten by each further record, so at closing it holds the end of the last one.
          runEnd = LinkSecond(*e);
          ++runLength;
        }
        break;
    }
  }
  // Closes a run that reaches the last element. It must come before FinishCells, which uses up the
  // gathered points.
  closeRun();
  FinishCells();
  // The one-record runs join the passed-over lists in element order.
  for (int32_t head : singleRuns) {
    const int16_t layer = layers[static_cast<size_t>(head)];
    auto& list = gChainEndIndex.passedOver[layer];
    list.insert(std::upper_bound(list.begin(), list.end(), head), head);
    gChainEndIndex.singleRuns[layer].push_back(head);
  }
  // Set last, so a partly filled index is never taken for a finished one.
  gChainEndIndex.built = true;
}

void DropFinishedElements(std::vector<int32_t>& list, const std::vector<int32_t>& finished) {
  if (finished.empty()) return;
  // Works on a sorted copy, so finished may come in any order; the elements that remain in list
  // keep theirs.
  std::vector<int32_t> sorted = finished;
  std::sort(sorted.begin(), sorted.end());
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](int32_t i) { return std::binary_search(sorted.begin(), sorted.end(), i); }),
             list.end());
}

void ClearChainEndIndex() { gChainEndIndex = ChainEndIndex{}; }

// Gives every element filed in a cell that the window of 2 units around (x, y) touches. That is
// coarser than the window itself, so a candidate can still lie several units away.
void ChainEndCandidates(int32_t x, int32_t y, std::vector<int32_t>& out) {
  out.clear();
  ChainEndIndex& index = gChainEndIndex;
  // x = 8 covers 6 to 10 and so cells 0 and 1; x = 4 covers 2 to 6 and needs cell 0 only.
  for (int32_t cx = (x - 2) >> kCellShift; cx <= (x + 2) >> kCellShift; ++cx)
    for (int32_t cy = (y - 2) >> kCellShift; cy <= (y + 2) >> kCellShift; ++cy) {
      const uint64_t key = CellKey(cx, cy);
      const size_t at = LowerBoundFrom(index.cellKeys, index.cellHint, key);
      // Remembered for the next lookup, which is often close by. A search therefore changes the
      // index, although it affects only the speed and not the result.
      index.cellHint = at;
      if (at == index.cellKeys.size() || index.cellKeys[at] != key) continue;
      out.insert(out.end(), index.cellEntries.begin() + index.cellFirst[at],
                 index.cellEntries.begin() + index.cellFirst[at + 1]);
    }
  // An element with entries in two of the cells arrives twice; afterwards each index stands once,
  // in ascending order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Builds the grids of a mode class on first request and returns the stored ones afterwards. Null
// means that the end-point index is not built or an element could not be read. The grids belong to
// gChainEndIndex, so a pointer must not be kept across ClearChainEndIndex or a rebuild.
NearestStartGrid* NearestStartsFor(int16_t mode, int16_t layer) {
  if (!gChainEndIndex.built) return nullptr;
  const int modeClass = NearestModeClass(mode);
  NearestStartGrid& grid = gChainEndIndex.nearest[static_cast<size_t>(modeClass)];
  auto& layers = gChainEndIndex.nearestByLayer[static_cast<size_t>(modeClass)];
  if (layer == 0 ? grid.built : !layers.empty()) {
    if (layer == 0) return &grid;
    const auto it = layers.find(layer);
    if (it != layers.end()) return &it->second;
    // One shared empty grid serves all layers without starts, so the caller gets a grid and not
    // null, which would mean failure.
    static NearestStartGrid none = [] {
      NearestStartGrid g;
      g.built = true;
      return g;
    }();
    return &none;
  }
  std::vector<NearestStart> starts;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t error = 0;
    const ElementRecord* e = LinkElement(i, error);
    // Nothing has been stored yet, so the next call starts again from the first element.
    if (e == nullptr) return nullptr;
    if (!IsRunType(e->type)) {
      const size_t before = starts.size();
      NearestStartsOf(*e, i, modeClass, starts);
      // NearestStartsOf leaves the layer open; it is filled in for just the entries this element
      // added.
      for (size_t k = before; k < starts.size(); ++k) starts[k].layer = e->layer;
      continue;
    }
    // Later records of a run are reached through their head only.
    if (e->runSeq != 1) continue;
    // A run is measured at its head's start and its last record's end.
    const int16_t type = e->type, runLayer = e->layer;
    const LinkPoint p = LinkFirst(*e);
    LinkPoint q = LinkSecond(*e);
    int32_t last = i;
    for (int32_t j = i + 1; j < gElementCount; ++j) {
      const ElementRecord* r = LinkElement(j, error);
      if (r == nullptr) return nullptr;
      if (r->type != type || r->runSeq <= 1) break;
      q = LinkSecond(*r);
      last = j;
    }
    if (last == i) continue;  // a run of one record is never measured
    starts.push_back({p.x, p.y, p.x, p.y, i, 0, type, runLayer});
    starts.push_back({q.x, q.y, q.x, q.y, i, 1, type, runLayer});
    // The loop's own increment then goes on behind the run's last record.
    i = last;
  }
  if (layer == 0) {
    FillGrid(grid, std::move(starts));
    return &grid;
  }
  // A search for one layer reads only that layer's starts: one grid each,
  // made in one pass. An empty table of layers stays unbuilt, so a drawing
  // without starts gets the empty grid below.
  std::unordered_map<int16_t, std::vector<NearestStart>> byLayer;
  for (const NearestStart& st : starts) byLayer[st.layer].push_back(st);
  std::vector<NearestStart>().swap(starts);
  for (auto& [l, list] : byLayer) FillGrid(layers[l], std::move(list));
  if (layers.empty()) layers[0].built = true;  // built, and never asked for
  // Goes one level deep only: the table now has at least one entry, so the call takes the early
  // branch and returns the layer's grid or the empty one.
  return NearestStartsFor(mode, layer);
}
