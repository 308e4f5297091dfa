// The HPGL reader's element writer: the store's room and the records behind it.
#include "files/hpgl/hpgl_writer.h"

#include "core/stores/record_access.h"

namespace hpgl_detail {

bool ElementWriter::TakeRoom() {
  roomFirst_ = gElementCount;
  room_ = ElementAppendRoom(roomSlot_);
  next_ = roomSlot_;
  return room_ > 0;
}

ElementRecord& ElementWriter::Seek(int32_t index) {
  room_ = 0;
  if (ElementRecord* r = SeekElement(index)) return *r;
  // The block could not be brought in: the record stays as it is.
  unreachable_ = ElementRecord{};
  return unreachable_;
}

void ElementWriter::Finish() {
  if (open_ && length_ == 1) EndLoneLine(runFirst_);
  open_ = false;
  if (gElementCount - first_ > 2) return;
  for (int32_t i = first_; i < gElementCount; ++i) {
    ElementRecord& r = At(i);
    if (r.type == kElPolygon) {
      r.type = kElLine;
      r.runSeq = 0;
      gElementStore.MarkCurrentBlockChanged();
    }
    EndLoneLine(i);
  }
}

}  // namespace hpgl_detail
