// Program records of the STL paths.
#include "model3d/stl/machining/stl_records.h"

#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"

namespace {

// Appends STL moves and change markers to the end of the program store. Both public functions
// obtain their record from NextSlot and fill it from the linker's globals, so technology, element,
// tool and feed must be set before the call. NextSlot advances the append index only on success;
// on failure it sets error and nothing is written.
ProgramRecord* NextSlot(int16_t& error) {
  if (gProgramStoreHasRoom != -1) {
    error = kLinkErrStoreFull;
    return nullptr;
  }
  ProgramRecord* r = SeekStoreRecord(gProgramStore, gLinkAppendIndex);
  if (r == nullptr) {
    // The flag was -1 on entry, so a 0 here was set during the seek and means a full store.
    error = gProgramStoreHasRoom == 0 ? kLinkErrStoreFull : int16_t{-1};
    return nullptr;
  }
  gProgramRecordIndex = gLinkAppendIndex;
  ++gLinkAppendIndex;
  gProgramStore.MarkCurrentBlockChanged();
  return r;
}

}  // namespace

void AppendProgramRecord(int32_t x, int32_t y, int32_t z, int32_t u, int16_t command, int32_t axisMask,
                         int32_t parameter, int16_t& error) {
  ProgramRecord* r = NextSlot(error);
  if (r == nullptr) return;
  r->stepNo = gLinkTechnoNumber;
  r->axisMask = static_cast<int16_t>(axisMask);
  r->elementNo = gLinkElementNo;
  r->code = command;
  // Only the low 16 bits are kept: 70000 is stored as 4464.
  r->param1 = static_cast<int16_t>(parameter & 0xFFFF);
  r->param2 = 0;
  r->param3 = 0;
  r->param5 = static_cast<int16_t>(gLinkToolRadius & 0xFFFF);
  r->x = x, r->y = y, r->z = z, r->u = u;
  r->feed = gLinkFeed;
}

void AppendStlChangeMarker(int16_t& error) {
  if (error != 0) return;
  ProgramRecord* r = NextSlot(error);
  if (r == nullptr) return;
  r->stepNo = gLinkTechnoNumber;
  r->code = kCodeStlChangeMarker;
  r->elementNo = gLinkElementNo;
  r->axisMask = 0;
  r->param1 = gLinkFeedCode;
  r->feed = gLinkFeed;
}
