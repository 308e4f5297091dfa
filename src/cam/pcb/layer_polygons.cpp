// Polygon runs by layer. On each chosen layer the loose lines and polygon
// records are chained: the highest-indexed piece left seeds a chain, then
// passes downward through the lower pieces attach every piece whose end meets
// the chain's head or tail (within one hundredth), head before tail, first
// and second point in this order; passes repeat while one attached anything.
// Each chain becomes one polygon run through its pieces' start points.
//
// A pass is followed exactly without scanning every piece: the next piece a
// pass attaches is the highest-indexed piece below the pass position whose
// end lies near the head or the tail, and a grid of end points finds those.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <vector>

#include "cam/pcb/pcb_commands.h"
#include "cam/pcb/pcb_lines.h"
#include "core/drawing_state.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"

namespace {

struct Piece {
  int32_t index = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool free = true;      // not yet in a chain
  bool reversed = false; // in its chain from the second point to the first
};

struct Point {
  int32_t x = 0, y = 0;
};

bool Meet(int32_t ax, int32_t ay, Point p) { return std::abs(ax - p.x) <= 1 && std::abs(ay - p.y) <= 1; }

bool IsCandidate(const ElementRecord& r, int16_t layer) {
  return r.layer == layer && r.deleted == 0 && r.pickLock == 0 && r.groupSeq == 0 && r.contourId == 0 &&
         r.zoneSection == 0 && (r.type == kElLine || r.type == kElPolygon);
}

// End points by cells of 2 by 2: points within 1 of each other lie in the
// same or a neighbouring cell.
class EndGrid {
 public:
  void Add(int32_t x, int32_t y, int32_t piece) { cells_[Key(Cell(x), Cell(y))].push_back(piece); }
  // Calls f(piece) for the pieces with an end in the cells round (x, y).
  template <class F>
  void Near(Point p, F&& f) const {
    const int64_t cx = Cell(p.x), cy = Cell(p.y);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        if (auto it = cells_.find(Key(cx + dx, cy + dy)); it != cells_.end())
          for (const int32_t k : it->second) f(k);
  }

 private:
  static int64_t Cell(int32_t v) { return (static_cast<int64_t>(v) + (int64_t{1} << 32)) >> 1; }
  static uint64_t Key(int64_t cx, int64_t cy) { return (static_cast<uint64_t>(cx) << 32) ^ static_cast<uint64_t>(cy); }
  std::unordered_map<uint64_t, std::vector<int32_t>> cells_;
};

class LayerChains {
 public:
  LayerChains(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {
    for (int32_t k = 0; k < static_cast<int32_t>(pieces_.size()); ++k) {
      grid_.Add(pieces_[static_cast<size_t>(k)].x1, pieces_[static_cast<size_t>(k)].y1, k);
      grid_.Add(pieces_[static_cast<size_t>(k)].x2, pieces_[static_cast<size_t>(k)].y2, k);
    }
    seed_ = static_cast<int32_t>(pieces_.size()) - 1;
  }

  // The next chain in order from its lowest order number; empty when no piece is left.
  std::deque<int32_t> NextChain() {
    std::deque<int32_t> chain;
    while (seed_ >= 0 && !pieces_[static_cast<size_t>(seed_)].free) --seed_;
    if (seed_ < 0) return chain;
    Piece& s = pieces_[static_cast<size_t>(seed_)];
    s.free = false;
    chain.push_back(seed_);
    Point head{s.x1, s.y1}, tail{s.x2, s.y2};
    bool attached = true;
    while (attached) {
      attached = false;
      int32_t position = seed_;
      for (;;) {
        // The piece this pass meets next: the highest free one below the position near the head or tail.
        int32_t next = -1;
        const auto consider = [&](int32_t k) {
          if (k < position && k > next && pieces_[static_cast<size_t>(k)].free) next = k;
        };
        grid_.Near(head, consider);
        grid_.Near(tail, consider);
        // Near in the grid is not yet near enough: look on below it.
        while (next >= 0 && !Attach(next, head, tail, chain)) {
          position = next;
          next = -1;
          grid_.Near(head, consider);
          grid_.Near(tail, consider);
        }
        if (next < 0) break;
        attached = true;
        position = next;
      }
    }
    return chain;
  }

  const Piece& piece(int32_t k) const { return pieces_[static_cast<size_t>(k)]; }

 private:
  // The four tests of a pass in their order; true when the piece joined.
  bool Attach(int32_t k, Point& head, Point& tail, std::deque<int32_t>& chain) {
    Piece& p = pieces_[static_cast<size_t>(k)];
    if (Meet(p.x1, p.y1, head)) {
      p.reversed = true;
      head = {p.x2, p.y2};
      chain.push_front(k);
    } else if (Meet(p.x2, p.y2, head)) {
      head = {p.x1, p.y1};
      chain.push_front(k);
    } else if (Meet(p.x1, p.y1, tail)) {
      tail = {p.x2, p.y2};
      chain.push_back(k);
    } else if (Meet(p.x2, p.y2, tail)) {
      p.reversed = true;
      tail = {p.x1, p.y1};
      chain.push_back(k);
    } else {
      return false;
    }
    p.free = false;
    return true;
  }

  std::vector<Piece> pieces_;
  EndGrid grid_;
  int32_t seed_ = -1;
};

void WriteChain(const LayerChains& chains, const std::deque<int32_t>& chain, int16_t layer, int16_t& error) {
  const auto start = [&](const Piece& p) { return p.reversed ? Point{p.x2, p.y2} : Point{p.x1, p.y1}; };
  const auto end = [&](const Piece& p) { return p.reversed ? Point{p.x1, p.y1} : Point{p.x2, p.y2}; };
  if (chain.size() == 1) {
    const Piece& p = chains.piece(chain.front());
    AppendPcbElement(NewPcbElement(kElLine, layer, p.x1, p.y1, p.x2, p.y2), error);
    return;
  }
  Point from = start(chains.piece(chain.front()));
  int32_t seq = 1;
  for (size_t k = 1; k < chain.size() && error == 0; ++k, ++seq) {
    const Point to = start(chains.piece(chain[k]));
    ElementRecord r = NewPcbElement(kElPolygon, layer, from.x, from.y, to.x, to.y);
    r.runSeq = seq;
    AppendPcbElement(r, error);
    from = to;
  }
  if (error != 0) return;
  const Point last = end(chains.piece(chain.back()));
  ElementRecord r = NewPcbElement(kElPolygon, layer, from.x, from.y, last.x, last.y);
  r.runSeq = seq;
  AppendPcbElement(r, error);
}

}  // namespace

void GenerateLayerPolygons(int16_t mask, int16_t& error) {
  error = 0;
  SetUndoPoint();
  gUndoKind = kUndoDeletedAndAppended;
  const int32_t n = gElementCount - 1;
  bool deletedAny = false;
  for (int16_t i = 0; i < 8 && error == 0; ++i) {
    if ((mask & (1 << i)) == 0) continue;
    const int16_t layer = static_cast<int16_t>(i + 1);
    ResetAllElementStates();
    std::vector<Piece> pieces;
    const WalkResult walk = WalkPagedRecords(gElementStore, 1, n, [&](ElementRecord& r, int32_t index) {
      if (!IsCandidate(r, layer)) return WalkStep::kNext;
      pieces.push_back({index, r.x1, r.y1, r.x2, r.y2});
      r.deleted = kElementDeletedUndoable;
      ++gDeletedElementCount;
      return WalkStep::kChanged;
    });
    if (walk.failed) {
      error = -1;
      break;
    }
    if (pieces.empty()) continue;
    deletedAny = true;
    gDrawingModified = -1;
    gProgramOutdated = -1;
    LayerChains chains(std::move(pieces));
    for (std::deque<int32_t> chain = chains.NextChain(); !chain.empty() && error == 0; chain = chains.NextChain())
      WriteChain(chains, chain, layer, error);
  }
  SettlePcbUndo(deletedAny);
}
