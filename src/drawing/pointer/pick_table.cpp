// The compact pick table of the element store.
#include "drawing/pointer/pick_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/geometry/slot_outline.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "platform/int_helpers.h"

namespace {

// Types whose four outline corners some pick kind tests.
bool HasOutline(int16_t type) {
  switch (type) {
    case kElRectangle: case kElRichLabel: case kElRichEngraving: case kElSlot:
    case kElStrokeLabelMulti: case kElStrokeEngravingMulti: case kElZoneRectangle:
    case kElZoneStl: case kElPicture: case kElParting:
      return true;
    default:
      return false;
  }
}

bool HasArcEnd(int16_t type) { return type == kElArc || type == kElTrueTypeOnArc || type == kElStrokeOnArc; }

// Tests that look at one axis or at the view's edges rather than at points.
bool SpansEverything(int16_t type) {
  return type == kElSection || type == kElTurningAxis || type == kElWorkZeroPoint;
}

// End of an arc: the centre plus the start's distance along the end angle,
// each product rounded to the nearest (halves to even).
PickPoint ArcEnd(const ElementRecord& r) {
  const float radius = PythagSngL(r.x1 - r.x2, r.y1 - r.y2);
  return {r.x2 + static_cast<int32_t>(std::nearbyint(radius * std::cos(r.angle2))),
          r.y2 + static_cast<int32_t>(std::nearbyint(radius * std::sin(r.angle2)))};
}

void Widen(PickEntry& e, PickPoint p) {
  e.minX = std::min(e.minX, p.x);
  e.maxX = std::max(e.maxX, p.x);
  e.minY = std::min(e.minY, p.y);
  e.maxY = std::max(e.maxY, p.y);
}

}  // namespace

void PickTable::Append(const ElementRecord& r, int32_t index) {
  PickEntry e;
  e.index = index;
  e.type = r.type;
  e.layer = r.layer;
  e.pickable = r.visible;
  e.pickLock = r.pickLock;
  e.section = r.section;
  e.sectionState = r.viewCode;
  e.runSeq = r.runSeq;
  e.symbolSeq = r.groupSeq;
  e.contour = r.contourId;
  e.island = r.islandOf;
  e.rotation = r.angle1;
  e.firstPoint = static_cast<uint32_t>(points_.size());
  points_.push_back({r.x1, r.y1});
  points_.push_back({r.x2, r.y2});
  if (HasOutline(r.type)) {
    std::array<int32_t, 4> xs{}, ys{};
    ComputeSlotOutline(r, xs, ys);
    for (int k = 0; k < 4; ++k) points_.push_back({xs[static_cast<size_t>(k)], ys[static_cast<size_t>(k)]});
    e.extraCount = 4;
  } else if (HasArcEnd(r.type)) {
    points_.push_back(ArcEnd(r));
    e.extraCount = 1;
  } else if (r.type >= kElDimAligned && r.type <= kElDimRadius) {
    std::array<PickPoint, 4> dim{};
    const int n = DimensionConstructionPoints(r, dim);
    for (int k = 0; k < n; ++k) points_.push_back(dim[static_cast<size_t>(k)]);
    e.extraCount = static_cast<uint8_t>(n);
  }
  if (SpansEverything(r.type)) {
    e.minX = e.minY = std::numeric_limits<int32_t>::min();
    e.maxX = e.maxY = std::numeric_limits<int32_t>::max();
  } else {
    const PickPoint* p = points_.data() + e.firstPoint;
    e.minX = e.maxX = p[0].x;
    e.minY = e.maxY = p[0].y;
    Widen(e, p[1]);
    for (int k = 0; k < e.extraCount; ++k) Widen(e, p[kPoolExtra + k]);
    // Ellipse corners and thread points are made of the first and second
    // point's coordinates and values; the box holds them too.
    if (r.type == kElThread) {
      Widen(e, {r.x1 + r.x2 / 2, r.y1});
      Widen(e, {r.x1 + r.y2 / 2, r.y1});
    }
  }
  entries_.push_back(e);
}

bool PickTable::Refresh() {
  const uint64_t changes = PagedStore<ElementRecord>::changes;
  if (built_ && changes == changes_ && count_ == gElementCount) return true;
  entries_.clear();
  points_.clear();
  built_ = false;
  if (gElementCount <= 1) {
    built_ = true;
    changes_ = changes;
    count_ = gElementCount;
    return true;
  }
  entries_.reserve(static_cast<size_t>(gElementCount));
  points_.reserve(static_cast<size_t>(gElementCount) * 2 + 16);
  const WalkResult walk = WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    // Deleted records are no candidates of any pick.
    if (r.deleted == kElementPresent) Append(r, i);
    return WalkStep::kNext;
  });
  if (walk.failed) {
    entries_.clear();
    points_.clear();
    return false;
  }
  built_ = true;
  changes_ = changes;
  count_ = gElementCount;
  return true;
}

size_t PickTable::FirstAfter(int32_t index) const {
  return static_cast<size_t>(
      std::upper_bound(entries_.begin(), entries_.end(), index,
                       [](int32_t i, const PickEntry& e) { return i < e.index; }) -
      entries_.begin());
}

PickTable& ElementPickTable() {
  static PickTable table;
  return table;
}
