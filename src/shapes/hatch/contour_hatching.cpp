// Following the picked contour and building its segments. The elements are
// read once; the chain search then looks up end points in a grid index,
// taking at a branch the element with the lowest index, as a scan of the
// drawing in index order would.
#include "shapes/hatch/contour_hatching.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/geometry/curve_points.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"

namespace {

// Turns a picked element into the closed outline around it and hands that outline to the scan line
// generator. A ContourSearch does this in three steps that must run in order: Read copies the
// elements, Follow marks the members and their direction, and BuildSegments turns the marks into
// segments. The steps share two tables indexed by element number, with slot 0 unused. Segments
// come out in element order, not in the order in which the chain was followed.
int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool Meet(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  // Ends may differ by up to 2 units on each axis: 100 and 102 meet, 100 and 103 do not. The
  // 64-bit difference cannot overflow for far apart coordinates.
  return std::abs(int64_t{ax} - bx) < 3 && std::abs(int64_t{ay} - by) < 3;
}

// Types stored as several records numbered by runSeq. They join a chain as a whole run, not part
// by part.
bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElFreehand ||
         t == kEl3DPolygon || t == kEl3DInterpolation;
}
bool JoinsChains(int16_t t) { return t == kElLine || t == kElArc || IsRunType(t); }

// What the contour search keeps of an element.
struct Item {
  int16_t type = 0, layer = 0, deleted = 0, orientation = 0;
  int32_t runSeq = 0;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float a1 = 0, a2 = 0;
  int32_t ex = 0, ey = 0;  // where the element ends: an arc's end point, else the second point
};

// Contour membership: 2 followed forwards, 1 backwards.
enum : int8_t { kNotInvolved = 0, kBackwards = 1, kForwards = 2, kCandidate = 3 };

// Serves a single search: units_ and grid_ are filled but not cleared, so a second Follow on the
// same object would enter its units twice.
class ContourSearch {
 public:
  ContourSearch(int16_t layerMask) : mask_(layerMask) {}

  bool Read(int16_t& status) {
    const int32_t count = gElementCount;
    // Keeps at least one slot, so an empty drawing still gives valid tables.
    items_.assign(static_cast<size_t>(std::max(count, 1)), Item{});
    state_.assign(items_.size(), kNotInvolved);
    for (int32_t i = 1; i < count; ++i) {
      const ElementRecord* at = SeekElement(i, status);
      if (at == nullptr) return false;
      const ElementRecord& r = *at;
      Item& it = items_[static_cast<size_t>(i)];
      it.type = r.type, it.layer = r.layer, it.deleted = r.deleted, it.orientation = r.textAlign;
      it.runSeq = r.runSeq;
      it.x1 = r.x1, it.y1 = r.y1, it.x2 = r.x2, it.y2 = r.y2;
      it.a1 = r.angle1, it.a2 = r.angle2;
      it.ex = r.x2, it.ey = r.y2;
      // An arc stores its start point and its centre, so the end must be computed from angle2.
      // Start (1000, 0), centre (0, 0) and an angle of pi / 2 give the end (0, 1000).
      if (r.type == kElArc) {
        const float rad = static_cast<float>(std::hypot(static_cast<double>(r.x1) - r.x2, static_cast<double>(r.y1) - r.y2));
        it.ex = r.x2 + Round(rad * std::cos(static_cast<double>(r.angle2)));
        it.ey = r.y2 + Round(rad * std::sin(static_cast<double>(r.angle2)));
      }
    }
    return true;
  }

  // The closed contour's members are marked; false when it is open.
  bool Follow(int32_t picked) {
    if (picked < 1 || picked >= static_cast<int32_t>(items_.size())) return false;
    const Item& p = items_[static_cast<size_t>(picked)];
    if (p.deleted != kElementPresent || !OnMaskedLayer(p)) return false;
    // These shapes are closed by themselves and need neither neighbours nor the grid.
    if (p.type == kElCircle || p.type == kElRectangle || p.type == kElSlot) {
      state_[static_cast<size_t>(picked)] = kForwards;
      return true;
    }
    if (!JoinsChains(p.type)) return false;
    // Must run before the picked piece is marked, because it sets eligible elements to candidate
    // and would overwrite the mark. Marking afterwards also takes the picked piece out of the
    // choice.
    MarkCandidatesAndIndex();
    int32_t startX = 0, startY = 0, freeX = 0, freeY = 0;
    if (IsRunType(p.type)) {
      // Steps back from the picked part to part 1: part 3 at index 12 belongs to a run that starts
      // at index 10.
      const int32_t first = p.runSeq >= 1 ? picked - p.runSeq + 1 : picked;
      const int32_t last = RunLast(first);
      SetRun(first, last, kForwards);
      startX = items_[static_cast<size_t>(first)].x1, startY = items_[static_cast<size_t>(first)].y1;
      freeX = items_[static_cast<size_t>(last)].x2, freeY = items_[static_cast<size_t>(last)].y2;
      // A run that ends where it begins is a complete contour.
      if (Meet(freeX, freeY, startX, startY)) return true;
    } else {
      state_[static_cast<size_t>(picked)] = kForwards;
      startX = p.x1, startY = p.y1;
      freeX = p.ex, freeY = p.ey;
    }
    // The start stays fixed while the free end moves on. The loop ends because each join takes a
    // unit out of the candidates, and a free end that nothing meets means an open contour.
    for (;;) {
      if (!JoinNext(freeX, freeY)) return false;
      if (Meet(freeX, freeY, startX, startY)) return true;
    }
  }

  void BuildSegments(std::vector<HatchSegment>& segments, HatchBox& box) const {
    segments.clear();
    for (size_t i = 1; i < items_.size(); ++i) {
      const int8_t s = state_[i];
      // Candidates that were never joined still carry their mark and are passed over here.
      if (s != kForwards && s != kBackwards) continue;
      const Item& it = items_[i];
      switch (it.type) {
        case kElLine:
        case kElPolygon:
        case kElFreehand:
        case kEl3DPolygon:
          if (s == kForwards)
            Straight(segments, box, it.x1, it.y1, it.x2, it.y2);
          else
            Straight(segments, box, it.x2, it.y2, it.x1, it.y1);
          break;
        case kElCircle:
          segments.push_back({HatchSegmentKind::kCircle, it.x1, it.y1, it.x2, it.y2, 0, 0});
          box.AddCircle(it.x2, it.y2, Radius(it.x1, it.y1, it.x2, it.y2));
          break;
        case kElRectangle: Rectangle(segments, box, it); break;
        // Followed backwards, the arc swaps its ends and also its sense, so the segment still
        // describes the same piece of the circle.
        case kElArc:
          if (s == kForwards)
            Arc(segments, box, HatchSegmentKind::kClockwiseArc, it.x1, it.y1, it.x2, it.y2, it.ex, it.ey,
                Radius(it.x1, it.y1, it.x2, it.y2));
          else
            Arc(segments, box, HatchSegmentKind::kCounterClockwiseArc, it.ex, it.ey, it.x2, it.y2, it.x1, it.y1,
                Radius(it.x1, it.y1, it.x2, it.y2));
          break;
        case kElCurveInterpolation:
        case kElCurveApproximation:
        case kEl3DInterpolation:
          // The curve is computed once for the whole run, from its first part; the other parts add
          // nothing. Polygon parts, in contrast, each give their own straight segment.
          if (it.runSeq == 1) CurveRun(segments, box, static_cast<int32_t>(i));
          break;
        case kElSlot: Slot(segments, box, it); break;
        default: break;
      }
    }
  }

 private:
  bool OnMaskedLayer(const Item& it) const {
    // Layer n is bit n - 1, so layer 3 tests the value 4. The range test comes first to keep the
    // shift within the 16 bits of the mask.
    return it.layer >= 1 && it.layer <= 16 && (mask_ & (1 << (it.layer - 1))) != 0;
  }

  // The last part of the run starting at first: the parts after it of the same
  // type numbered 2 and up; deleted records are passed over.
  int32_t RunLast(int32_t first) const {
    const int16_t type = items_[static_cast<size_t>(first)].type;
    int32_t last = first;
    for (size_t j = static_cast<size_t>(first) + 1; j < items_.size(); ++j) {
      const Item& it = items_[j];
      if (it.deleted != kElementPresent) continue;
      // Another type or a new part 1 ends the run: parts numbered 1, 2, 3, 1 at indexes 10 to 13
      // give 12 as the last.
      if (it.type != type || it.runSeq < 2) break;
      last = static_cast<int32_t>(j);
    }
    return last;
  }

  void SetRun(int32_t first, int32_t last, int8_t s) {
    // Deleted records inside the run keep their old mark, so they produce no segments.
    for (int32_t j = first; j <= last; ++j)
      if (items_[static_cast<size_t>(j)].deleted == kElementPresent) state_[static_cast<size_t>(j)] = s;
  }

  static int64_t Cell(int32_t x, int32_t y) {
    // Cells are 3 units wide. Rounding down keeps them equally wide across zero: -1 falls in cell
    // -1, where integer division would put it in cell 0 together with 1.
    const int64_t cx = static_cast<int64_t>(std::floor(x / 3.0)), cy = static_cast<int64_t>(std::floor(y / 3.0));
    // Packs the column into the upper and the row into the lower 32 bits, masked so that a
    // negative row does not spill into the column.
    return (cx << 32) ^ (cy & 0xffffffff);
  }

  // A joinable piece: a line or arc, or a run looked at by its first part.
  struct Unit {
    int32_t first = 0, last = 0;
    int32_t ax = 0, ay = 0, bx = 0, by = 0;  // its first point and its end
  };

  void MarkCandidatesAndIndex() {
    for (size_t i = 1; i < items_.size(); ++i) {
      const Item& it = items_[i];
      if (it.deleted == kElementPresent && OnMaskedLayer(it) && JoinsChains(it.type)) state_[i] = kCandidate;
    }
    for (size_t i = 1; i < items_.size(); ++i) {
      if (state_[i] != kCandidate) continue;
      const Item& it = items_[i];
      Unit u;
      u.first = u.last = static_cast<int32_t>(i);
      u.ax = it.x1, u.ay = it.y1, u.bx = it.ex, u.by = it.ey;
      if (IsRunType(it.type)) {
        // Later parts of a run are no joining points of their own; the run is entered once,
        // through its first part.
        if (it.runSeq != 1) continue;
        u.last = RunLast(u.first);
        u.bx = items_[static_cast<size_t>(u.last)].x2, u.by = items_[static_cast<size_t>(u.last)].y2;
      }
      const size_t n = units_.size();
      units_.push_back(u);
      // Both ends are indexed, since a chain may reach the unit from either side. The grid holds
      // positions and not pointers, because units_ still grows here.
      grid_[Cell(u.ax, u.ay)].push_back(n);
      grid_[Cell(u.bx, u.by)].push_back(n);
    }
  }

  // Joins the candidate with the lowest index that meets the free end.
  bool JoinNext(int32_t& freeX, int32_t& freeY) {
    const Unit* best = nullptr;
    // Meeting ends differ by at most 2 units, less than a cell, so the free end's cell and its
    // eight neighbours are enough. A free end at x = 2 lies in cell 0, and a match at x = 4 lies
    // in cell 1.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const auto found = grid_.find(Cell(freeX + dx * 3, freeY + dy * 3));
        if (found == grid_.end()) continue;
        for (size_t n : found->second) {
          const Unit& u = units_[n];
          // The mark of the first part stands for the whole unit, so pieces already in the contour
          // are not taken twice.
          if (state_[static_cast<size_t>(u.first)] != kCandidate) continue;
          if (!Meet(u.ax, u.ay, freeX, freeY) && !Meet(u.bx, u.by, freeX, freeY)) continue;
          // Compared by element index, so the order in which cells are visited does not affect the
          // choice at a branch.
          if (best == nullptr || u.first < best->first) best = &u;
        }
      }
    }
    if (best == nullptr) return false;
    // If both ends meet the free end, forwards wins. A unit reached by its far end is followed
    // backwards and leaves its first point as the new free end.
    const bool forwards = Meet(best->ax, best->ay, freeX, freeY);
    SetRun(best->first, best->last, forwards ? kForwards : kBackwards);
    freeX = forwards ? best->bx : best->ax;
    freeY = forwards ? best->by : best->ay;
    return true;
  }

  static int32_t Radius(int32_t x, int32_t y, int32_t cx, int32_t cy) {
    return Round(std::hypot(static_cast<double>(x) - cx, static_cast<double>(y) - cy));
  }

  static void Straight(std::vector<HatchSegment>& out, HatchBox& box, int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
    out.push_back({HatchSegmentKind::kStraight, sx, sy, 0, 0, ex, ey});
    box.Add(sx, sy);
    box.Add(ex, ey);
  }

  static void Arc(std::vector<HatchSegment>& out, HatchBox& box, HatchSegmentKind kind, int32_t sx, int32_t sy,
                  int32_t cx, int32_t cy, int32_t ex, int32_t ey, int32_t r) {
    out.push_back({kind, sx, sy, cx, cy, ex, ey});
    // Adds the full circle, so the box may reach beyond the arc itself but does contain it.
    box.AddCircle(cx, cy, r);
  }

  // The corners P0 .. P3 of a rectangle or slot from its corner, two side
  // lengths and their directions.
  static void Corners(const Item& it, double l1, double l2, int32_t (&px)[4], int32_t (&py)[4]) {
    px[0] = it.x1, py[0] = it.y1;
    px[1] = px[0] + Round(l1 * std::cos(static_cast<double>(it.a1)));
    py[1] = py[0] + Round(l1 * std::sin(static_cast<double>(it.a1)));
    px[2] = px[1] + Round(l2 * std::cos(static_cast<double>(it.a2)));
    py[2] = py[1] + Round(l2 * std::sin(static_cast<double>(it.a2)));
    // Taken from the other corners instead of being rounded again, so opposite sides match
    // exactly: (0, 0), (100, 0), (100, 50) give (0, 50).
    px[3] = px[2] - (px[1] - px[0]);
    py[3] = py[2] - (py[1] - py[0]);
  }

  static void Rectangle(std::vector<HatchSegment>& out, HatchBox& box, const Item& it) {
    int32_t px[4], py[4];
    // For a rectangle x2 and y2 hold the side lengths, not a second point.
    Corners(it, it.x2, it.y2, px, py);
    for (int k = 0; k < 4; ++k) Straight(out, box, px[k], py[k], px[(k + 1) % 4], py[(k + 1) % 4]);
  }

  static void Slot(std::vector<HatchSegment>& out, HatchBox& box, const Item& it) {
    int32_t px[4], py[4];
    // The overall length includes both round ends: a slot of 100 by 20 has straight sides of 80
    // and end arcs of radius 10.
    const double length = static_cast<double>(it.x2) - it.y2, width = it.y2;
    Corners(it, length, width, px, py);
    // The 64-bit sum cannot overflow, and halves are rounded down for negative coordinates too: -3
    // and 0 give -2.
    const auto half = [](int64_t a, int64_t b) { return static_cast<int32_t>(std::floor((a + b) / 2.0)); };
    const int32_t c1x = half(px[1], px[2]), c1y = half(py[1], py[2]);
    const int32_t c2x = half(px[3], px[0]), c2y = half(py[3], py[0]);
    // Both end arcs turn the same way, counterclockwise for orientation 0 or 3 and clockwise
    // otherwise.
    const HatchSegmentKind kind = (it.orientation == 0 || it.orientation == 3) ? HatchSegmentKind::kCounterClockwiseArc
                                                                               : HatchSegmentKind::kClockwiseArc;
    const auto r = static_cast<int32_t>(std::floor(width / 2));
    Straight(out, box, px[0], py[0], px[1], py[1]);
    Arc(out, box, kind, px[1], py[1], c1x, c1y, px[2], py[2], r);
    Straight(out, box, px[2], py[2], px[3], py[3]);
    Arc(out, box, kind, px[3], py[3], c2x, c2y, px[0], py[0], r);
  }

  void CurveRun(std::vector<HatchSegment>& out, HatchBox& box, int32_t first) const {
    const int32_t last = RunLast(first);
    // A longer run yields no segments; the point count below is an int16_t.
    if (last - first + 1 > 32000) return;
    std::vector<CurvePoint> points;
    if (state_[static_cast<size_t>(first)] == kForwards) {
      for (int32_t j = last; j >= first; --j) {
        const Item& it = items_[static_cast<size_t>(j)];
        if (it.deleted == kElementPresent) points.push_back({it.x2, it.y2});
      }
      // A run of n present parts gives n + 1 support points, so the outer end of the last part
      // read is added separately.
      points.push_back({items_[static_cast<size_t>(first)].x1, items_[static_cast<size_t>(first)].y1});
    } else {
      for (int32_t j = first; j <= last; ++j) {
        const Item& it = items_[static_cast<size_t>(j)];
        if (it.deleted == kElementPresent) points.push_back({it.x1, it.y1});
      }
      points.push_back({items_[static_cast<size_t>(last)].x2, items_[static_cast<size_t>(last)].y2});
    }
    const int16_t c = CountCurvePoints(points);
    if (c <= 0) return;
    std::vector<CurvePoint> curve(static_cast<size_t>(2 * c + 1));
    int16_t n = 0;
    const int16_t type = items_[static_cast<size_t>(first)].type;
    if (type == kElCurveApproximation)
      Curves().ComputeApproximationCurve(points, curve, n);
    else
      Curves().ComputeInterpolationCurve(points, curve, n);
    // n serves as the index of the last curve point, so it must lie inside the buffer; otherwise
    // the run adds nothing.
    if (n < 0 || static_cast<size_t>(n) >= curve.size()) return;
    box.Add(curve[0].x, curve[0].y);
    size_t used = 0;
    for (size_t k = 1; k <= static_cast<size_t>(n); ++k) {
      // Repeated points would give segments without length. The points A, A, B give the single
      // segment A to B.
      if (curve[k].x == curve[k - 1].x && curve[k].y == curve[k - 1].y) continue;
      Straight(out, box, curve[used].x, curve[used].y, curve[k].x, curve[k].y);
      used = k;
    }
  }

  int16_t mask_;
  std::vector<Item> items_;
  // Runs parallel to items_ and holds the membership marks.
  std::vector<int8_t> state_;
  std::vector<Unit> units_;
  // Maps a cell key to positions in units_.
  std::unordered_map<int64_t, std::vector<size_t>> grid_;
};

}  // namespace

bool CollectHatchContour(int32_t picked, int16_t layerMask, std::vector<HatchSegment>& segments, HatchBox& box,
                         int16_t& status) {
  // An open contour returns false with status 0, while a failed read returns false with the status
  // set by the store, so callers can tell them apart.
  status = 0;
  box = HatchBox{};
  segments.clear();
  ContourSearch search(layerMask);
  if (!search.Read(status)) return false;
  if (!search.Follow(picked)) return false;
  search.BuildSegments(segments, box);
  // A contour can close and still yield nothing, for example when its one curve run was given up.
  return !segments.empty();
}

HatchOutcome HatchPickedContour(int32_t picked, int16_t layerMask, const ElementRecord& base) {
  ViewHooks& view = View();
  view.SetBusyPointer(true);
  ResetAllElementStates();
  std::vector<HatchSegment> segments;
  HatchBox box;
  HatchOutcome outcome;
  // If no contour is found, the outcome keeps its defaults apart from the status. There is no
  // early return, so the states are reset and the busy pointer is switched off in that case too.
  if (CollectHatchContour(picked, layerMask, segments, box, outcome.status))
    outcome = GenerateHatchScanLines(segments, box, base);
  ResetAllElementStates();
  view.SetBusyPointer(false);
  return outcome;
}
