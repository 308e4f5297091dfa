// Whole-drawing helpers on element records.
#include "core/records/element_record.h"
#include "core/records/element_kinds.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"

bool IsRunElementType(int16_t type) { return KindOf(type).run; }

void CommitNewElement() {
  ++gElementCount;
  gDrawingModified = -1;
  gProgramOutdated = -1;
}

void GetElementRunRange(int32_t index, int32_t& first, int32_t& last, int16_t& error) {
  int16_t slot = 0, block = 0;
  error = 0;
  SeekElementRecord(index, slot, block, -1, error);
  if (error != 0) return;
  const int16_t type = gElementStore[slot].type;
  first = index - gElementStore[slot].runSeq + 1;
  last = index;
  // Block by block: long runs (tens of thousands of records) are common.
  WalkPagedRecords(gElementStore, index + 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (r.type != type || r.runSeq <= 1) return WalkStep::kStop;
    last = i;
    return WalkStep::kNext;
  });
}
