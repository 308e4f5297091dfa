// The pick data of every live element in one compact table, for the searches
// that run per pointer rest (the hover search and the element hit test). A
// search tests the table instead of seeking record after record through the
// paged store: each entry carries what the pick filters read (type, layer,
// flags, section, memberships) and the box around every point the element
// can snap to, and the points themselves lie in one pool (first and second
// point, then the type's outline corners, arc end or dimension points). The
// table is rebuilt when the element store's change counter or the element
// count has moved since it was built.
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/element_record.h"
#include "drawing/pointer/dimension_points.h"

struct PickEntry {
  int32_t index = 0;       // global element index
  int16_t type = 0;
  int16_t layer = 0;
  int16_t pickable = 0;    // the record's pickable word
  int16_t pickLock = 0;
  int16_t section = 0;
  int16_t sectionState = 0;  // first section-state word
  int32_t runSeq = 0;
  int32_t symbolSeq = 0;     // symbol part counter
  int32_t contour = 0;       // contour membership
  int32_t island = 0;        // island membership
  float rotation = 0;        // first angle field
  // Box over every point the element can snap to, 1/100 mm; an element whose
  // test reaches beyond its points (view edges, one axis only) spans all.
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  uint32_t firstPoint = 0;   // pool position of P1; P2 follows, then the extras
  uint8_t extraCount = 0;
};

// Pool slots after the first point.
constexpr int kPoolP2 = 1;
constexpr int kPoolExtra = 2;  // C0..C3, or the arc end, or the dimension points

class PickTable {
 public:
  // Brings the table in step with the element store; false when a block of
  // the store could not be read (the table is then empty).
  bool Refresh();
  // Forgets the table, so the next Refresh rebuilds it.
  void Invalidate() { built_ = false; }
  const std::vector<PickEntry>& Entries() const { return entries_; }
  const PickPoint* Points(const PickEntry& e) const { return points_.data() + e.firstPoint; }
  // Position of the first entry whose index is above `index`.
  size_t FirstAfter(int32_t index) const;
  // Builds the entry of one record (also for callers outside the table).
  void Append(const ElementRecord& r, int32_t index);

 private:
  std::vector<PickEntry> entries_;
  std::vector<PickPoint> points_;
  bool built_ = false;
  uint64_t changes_ = 0;
  int32_t count_ = 0;
};

// The table the hover search and the hit test share.
PickTable& ElementPickTable();
