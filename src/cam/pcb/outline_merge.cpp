// The outline merge. The layer-1 outlines (lines, polygon records, the sides
// of rectangles) become plain segments, flagged deleted in the drawing. From
// the lowest-leftmost segment a walk follows the outlines: on the current
// segment it looks for the nearest point ahead where another segment starts
// or crosses, preferring at equal distance the sharpest left turn (and the
// longer rest), and steps onto it. A walk that comes back within 3
// hundredths of its start is a contour and is kept; every segment it visited
// leaves the set either way, and the next walk starts from what is left.
// The contours are appended as lines on layer 1.
//
// The segments are the merge's own list, never the program store, so a
// program list loaded or interpreted before stays; the lists grow as needed.
#include <cstdlib>
#include <new>
#include <vector>

#include "cam/pcb/pcb_commands.h"
#include "cam/pcb/pcb_lines.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/geometry/slot_outline.h"
#include "core/services/error_report.h"
#include "core/services/user_abort.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"

namespace {

constexpr int16_t kErrStoreFull = 34;
constexpr int16_t kErrNoSegmentRoom = 64;
constexpr int16_t kErrStopped = 126;

bool IsOutline(const ElementRecord& r) {
  return r.layer == 1 && (r.type == kElLine || r.type == kElRectangle || r.type == kElPolygon);
}

int Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
int32_t Manhattan(int32_t ax, int32_t ay, int32_t bx, int32_t by) { return std::abs(ax - bx) + std::abs(ay - by); }

// Groups led by an outline element that hold other members too: those
// members leave the group as copies of their own at the end of the drawing.
void DetachOutlineGroupMembers(int16_t& error) {
  struct Member {
    int32_t index;
    ElementRecord record;
  };
  std::vector<Member> members;
  const int32_t last = gUndoMark - 1;
  std::vector<Member> group;
  bool foreign = false;
  const auto close = [&] {
    if (foreign)
      for (const Member& m : group)
        if (!IsOutline(m.record)) members.push_back(m);
    group.clear();
    foreign = false;
  };
  const WalkResult walk = WalkPagedRecords(gElementStore, 1, last, [&](ElementRecord& r, int32_t i) {
    if (!group.empty() && r.groupSeq >= 2) {
      group.push_back({i, r});
      foreign = foreign || !IsOutline(r);
      return WalkStep::kNext;
    }
    close();
    if (r.deleted == 0 && IsOutline(r) && r.groupSeq == 1) group.push_back({i, r});
    return WalkStep::kNext;
  });
  close();
  if (walk.failed) {
    error = -1;
    return;
  }
  for (const Member& m : members) {
    if (gElementStoreHasRoom == 0) {
      error = kErrStoreFull;
      return;
    }
    FlagPcbSourceDeleted(m.index, error);
    if (error != 0) return;
    ElementRecord copy = m.record;
    copy.groupSeq = 0;
    AppendPcbElement(copy, error);
    if (error != 0) return;
  }
}

class OutlineMerge {
 public:
  // Takes the layer-1 outlines into the segment list, flagging them deleted.
  void Extract(int16_t& error) {
    std::vector<int32_t> taken;
    const WalkResult walk = WalkPagedRecords(gElementStore, 1, gUndoMark - 1, [&](ElementRecord& r, int32_t) {
      if (r.deleted != 0 || r.layer != 1) return WalkStep::kNext;
      if (r.type == kElLine || r.type == kElPolygon) {
        if (!Push(segments_, {r.x1, r.y1, r.x2, r.y2}, error)) return WalkStep::kStop;
      } else if (r.type == kElRectangle) {
        std::array<int32_t, 4> xs{}, ys{};
        ComputeSlotOutline(r, xs, ys);
        for (const int k : {0, 3, 2, 1}) {
          const int n = (k + 3) % 4;  // 0 -> 3, 3 -> 2, 2 -> 1, 1 -> 0
          if (!Push(segments_, {xs[static_cast<size_t>(k)], ys[static_cast<size_t>(k)], xs[static_cast<size_t>(n)],
                                ys[static_cast<size_t>(n)]},
                    error))
            return WalkStep::kStop;
        }
      } else {
        return WalkStep::kNext;
      }
      r.deleted = kElementDeletedUndoable;
      ++gDeletedElementCount;
      return WalkStep::kChanged;
    });
    if (walk.failed && error == 0) error = -1;
    if (walk.changed > 0) {
      deleted_ = true;
      gDrawingModified = -1;
      gProgramOutdated = -1;
    }
  }

  bool deleted() const { return deleted_; }
  bool empty() const { return segments_.empty(); }

  // The walk's elements: every segment of some length, shown in layer 1's colour.
  void Load(int16_t& error) {
    for (const OutlineSegment& s : segments_) {
      if (s.x1 == s.x2 && s.y1 == s.y2) continue;
      if (!Push(elements_, {s, SegmentDirectionCode(s.x2 - s.x1, s.y2 - s.y1)}, error)) return;
      GeometryView().DrawElementRecord(NewPcbElement(kElLine, 1, s.x1, s.y1, s.x2, s.y2), 0, false);
    }
    segments_.clear();
  }

  void Trace(int16_t& error) {
    visited_.assign(elements_.size(), 0);
    while (error == 0) {
      const int32_t s = FindTraceStart();
      if (s < 0) return;
      const size_t contour = segments_.size();
      const bool closed = Walk(s, error);
      if (error != 0) return;
      RemoveVisited();
      if (!closed) segments_.resize(contour);
    }
  }

  void Write(int16_t& error) {
    for (const OutlineSegment& s : segments_) {
      if (s.x1 == s.x2 && s.y1 == s.y2) continue;
      AppendPcbElement(NewPcbElement(kElLine, 1, s.x1, s.y1, s.x2, s.y2), error);
      if (error != 0) return;
    }
  }

 private:
  struct MergeElement {
    OutlineSegment s;
    int16_t code = 0;
  };

  template <class T>
  static bool Push(std::vector<T>& list, const T& value, int16_t& error) {
    try {
      list.push_back(value);
      return true;
    } catch (const std::bad_alloc&) {
      error = kErrNoSegmentRoom;
      return false;
    }
  }

  // The lowest-leftmost first point, the lowest index among equals.
  int32_t FindTraceStart() const {
    int32_t best = -1, bx = 2000000000, by = 2000000000;
    for (int32_t i = 0; i < static_cast<int32_t>(elements_.size()); ++i) {
      const OutlineSegment& s = elements_[static_cast<size_t>(i)].s;
      if (s.x1 < bx || (s.x1 == bx && s.y1 < by)) {
        best = i;
        bx = s.x1;
        by = s.y1;
      }
    }
    return best;
  }

  // One walk from element s; true when it closed.
  bool Walk(int32_t s, int16_t& error) {
    OutlineSegment c = elements_[static_cast<size_t>(s)].s;
    int32_t curX = c.x1, curY = c.y1, e = s;
    int sx = Sign(c.x2 - c.x1), sy = Sign(c.y2 - c.y1);
    int16_t dir = elements_[static_cast<size_t>(s)].code;
    int32_t startX = 0, startY = 0;
    bool first = true;
    visited_[static_cast<size_t>(s)] = 1;
    // A walk that goes round without coming home ends open.
    const size_t maxSteps = 2 * elements_.size();
    for (size_t step = 0; step < maxSteps; ++step) {
      int32_t distance = Manhattan(c.x2, c.y2, curX, curY), best = -1, rest = 0;
      int16_t bestDir = 0;
      int32_t bestX = 0, bestY = 0;
      for (int32_t i = 0; i < static_cast<int32_t>(elements_.size()); ++i) {
        PollUserAbort(error);
        if (error != 0) return false;
        if (i == e) continue;
        const MergeElement& m = elements_[static_cast<size_t>(i)];
        int32_t x = 0, y = 0;
        int16_t kind = 0;
        IntersectOutlineSegments(c, m.s, x, y, kind);
        if (kind != 1 || !IsPointAhead(sx, sy, x - curX, y - curY)) continue;
        const int32_t d = Manhattan(x, y, curX, curY);
        if (d <= 0) continue;
        const int32_t r = Manhattan(m.s.x2, m.s.y2, x, y);
        bool take = false;
        if (d < distance) {
          take = TurnRank(dir, m.code) >= TurnRank(dir, bestDir != 0 ? bestDir : dir);
        } else if (d == distance) {
          const int16_t rc = TurnRank(dir, m.code), rb = TurnRank(dir, bestDir);
          take = rc > rb || (rc == rb && r > rest) || (rc < rb && bestDir == 0);
        }
        if (take) {
          distance = d;
          best = i;
          bestDir = m.code;
          rest = r;
          bestX = x;
          bestY = y;
        }
      }
      // Nothing chosen (nothing met, or only right turns before the end): the walk ends open.
      if (best < 0) return false;
      visited_[static_cast<size_t>(best)] = 1;
      if (!first && !Push(segments_, {curX, curY, bestX, bestY}, error)) return false;
      c = elements_[static_cast<size_t>(best)].s;
      curX = bestX;
      curY = bestY;
      sx = Sign(c.x2 - c.x1);
      sy = Sign(c.y2 - c.y1);
      e = best;
      dir = bestDir;
      if (first) {
        first = false;
        startX = curX;
        startY = curY;
      } else if (std::abs(curX - startX) < 4 && std::abs(curY - startY) < 4) {
        return true;
      }
    }
    return false;
  }

  void RemoveVisited() {
    size_t kept = 0;
    for (size_t i = 0; i < elements_.size(); ++i)
      if (visited_[i] == 0) elements_[kept++] = elements_[i];
    elements_.resize(kept);
    visited_.assign(kept, 0);
  }

  std::vector<OutlineSegment> segments_;
  std::vector<MergeElement> elements_;
  std::vector<uint8_t> visited_;
  bool deleted_ = false;
};

}  // namespace

void MergePcbOutlines(int16_t& error) {
  error = 0;
  if (gElementCount <= 1) return;
  SetUndoPoint();
  gUndoKind = kUndoDeletedAndAppended;
  ResetAllElementStates();
  OutlineMerge merge;
  DetachOutlineGroupMembers(error);
  if (error == 0) merge.Extract(error);
  if (error == 0 && !merge.empty()) {
    GeometryView().BeginCopyPaint();
    merge.Load(error);
    if (error == 0) merge.Trace(error);
    if (error == 0) merge.Write(error);
    GeometryView().EndCopyPaint();
    View().RedrawDrawing();
  }
  SettlePcbUndo(merge.deleted());
  if (error == kErrNoSegmentRoom) ReportFileError(error);
}
