// The scratch area. The program store keeps several blocks in memory and
// writes a changed one to its file only when it leaves memory, so the moves
// go through its own seek: every record is copied before its slot can be
// overwritten (parking runs from the last record down, unparking from the
// first up), which keeps a run intact even where it overlaps its old place.
#include "cam/linker/scratch_area.h"

#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/services/user_abort.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "platform/temp_blocks.h"

namespace {

ProgramRecord* Slot(int32_t index, int16_t& error) {
  ProgramRecord* r = SeekStoreRecord(gProgramStore, index);
  if (r == nullptr) {
    error = -1;
    return nullptr;
  }
  return r;
}

// Moves one record and clears its old slot.
bool MoveRecord(int32_t from, int32_t to, int16_t& error) {
  ProgramRecord* src = Slot(from, error);
  if (src == nullptr) return false;
  const ProgramRecord r = *src;
  *src = ProgramRecord{};
  gProgramStore.MarkCurrentBlockChanged();
  ProgramRecord* dst = Slot(to, error);
  if (dst == nullptr) return false;
  *dst = r;
  gProgramStore.MarkCurrentBlockChanged();
  return true;
}

}  // namespace

int32_t GetScratchRecordIndex() {
  const int16_t length = gProgramStore.blockLength;
  int16_t slot = 0, block = 0;
  GetIndexBlock(gProgramRecordIndex + 256, length, slot, block);
  return GetGlobalIndex(static_cast<int16_t>(length - 1), static_cast<int16_t>(block + 1), length);
}

void MoveRunToScratch(int16_t& error) {
  error = 0;
  for (int32_t i = gProgramRecordIndex; i >= gLinkAppendIndex; --i) {
    --gScratchRecordIndex;
    if (!MoveRecord(i, gScratchRecordIndex, error)) return;
    PollUserAbort(error);
    if (error != 0) return;
  }
}

void MoveRunFromScratch(int32_t last, int16_t& error) {
  error = 0;
  const int32_t count = last - gScratchRecordIndex + 1;
  for (int32_t k = 0; k < count; ++k) {
    AdvanceProgramRecordIndex(error);
    if (error != 0) return;
    if (!MoveRecord(gScratchRecordIndex, gProgramRecordIndex, error)) return;
    ++gScratchRecordIndex;
  }
}
