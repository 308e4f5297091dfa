// Whole-drawing helpers on element records.
#include "core/drawing_state.h"
#include "core/records/element_kinds.h"
#include "core/records/element_record.h"
#include "core/stores/record_access.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"

bool IsRunElementType(int16_t type) { return KindOf(type).run; }

void CommitNewElement() {
  ++gElementCount;
  gDrawingModified = -1;
  gProgramOutdated = -1;
}

void GetElementRunRange(int32_t index, int32_t& first, int32_t& last, int16_t& error) {
  error = 0;
  const ElementRecord* at = SeekElement(index, error);
  if (at == nullptr) return;
  const int16_t type = at->type;
  first = index - at->runSeq + 1;
  last = index;
  // Block by block: long runs (tens of thousands of records) are common.
  WalkPagedRecords(gElementStore, index + 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (r.type != type || r.runSeq <= 1) return WalkStep::kStop;
    last = i;
    return WalkStep::kNext;
  });
}
