// The HPGL reader's elements into the drawing: appended at the element
// store's end, straight into the store's block there, and joined into polygon
// runs as they come.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"

namespace hpgl_detail {

// Appends the plot's elements at the element store's end, straight into the
// store's block there (seeking only when a block is full), and joins them as
// they come: a line that starts where the line before it on the same layer
// ended continues a polygon run with it (kElPolygon, runSeq 1, 2, ...), and a
// line that joins nothing and has no length is a point. A run can only grow
// at its end, so besides the record being written only the one before it
// ever changes, and nothing is read back. A plot of two elements or fewer is
// not joined.
class ElementWriter {
 public:
  explicit ElementWriter(int32_t first) : first_(first) {}

  // Appends r; false when the store had no room for it.
  bool Put(const ElementRecord& r) {
    if (room_ == 0 && !TakeRoom()) return false;
    const int32_t index = gElementCount;
    ElementRecord& out = gElementStore.records.Put(static_cast<size_t>(next_++), r);
    --room_;
    bool secondOfRun = false;
    int32_t lone = -1;  // a line left alone by r
    if (r.type == kElLine && open_ && r.layer == layer_ && r.x1 == endX_ && r.y1 == endY_) {
      out.type = kElPolygon;
      out.runSeq = ++length_;
      secondOfRun = length_ == 2;
    } else {
      if (open_ && length_ == 1) lone = runFirst_;
      open_ = r.type == kElLine;
      runFirst_ = index;
      length_ = 1;
      layer_ = r.layer;
    }
    endX_ = r.x2;
    endY_ = r.y2;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
    if (secondOfRun) {
      ElementRecord& head = At(runFirst_);
      head.type = kElPolygon;
      head.runSeq = 1;
      gElementStore.MarkCurrentBlockChanged();
    }
    if (lone >= 0) EndLoneLine(lone);
    return true;
  }

  // After the plot's last element.
  void Finish();

 private:
  // The store's block at its end made current, and its free slots taken.
  bool TakeRoom();
  // The record of index, already appended. Within the block being filled it
  // is at hand; else the seek makes its block current and the room is sought
  // again for the next element.
  ElementRecord& At(int32_t index) {
    if (room_ > 0 && index >= roomFirst_ && index < gElementCount)
      return gElementStore[static_cast<int16_t>(roomSlot_ + (index - roomFirst_))];
    return Seek(index);
  }
  ElementRecord& Seek(int32_t index);
  void EndLoneLine(int32_t index) {
    ElementRecord& r = At(index);
    if (r.type == kElLine && r.x1 == r.x2 && r.y1 == r.y2) {
      r.type = kElPoint;
      r.x2 = r.y2 = 0;
      gElementStore.MarkCurrentBlockChanged();
    }
  }

  int32_t first_;
  int16_t roomSlot_ = 0;  // the slot of roomFirst_ in the block being filled
  int32_t next_ = 0;      // the slot of gElementCount
  int32_t room_ = 0;      // free slots from next_ on
  int32_t roomFirst_ = 0;
  // The run the last element belongs to, while it is a line.
  bool open_ = false;
  int32_t runFirst_ = 0, length_ = 0;
  int16_t layer_ = 0;
  int32_t endX_ = 0, endY_ = 0;
  ElementRecord unreachable_;
};

}  // namespace hpgl_detail
