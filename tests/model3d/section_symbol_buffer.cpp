/*
 * Refills the symbol store with a header and the given records, then sets the placement source
 * extents as passed, without computing them from the records.
 */
#include "section_symbol_buffer.h"

#include "core/state.h"
#include "core/stores/stores.h"
#include "files/legacy/state.h"

void FillSectionSymbolBuffer(const std::vector<ElementRecord>& records, int32_t x1, int32_t y1, int32_t x2,
                             int32_t y2) {
  CloseSymbolStore();
  OpenSymbolStore();
  gSymbolRecordCount = 1;
  ElementRecord header;
  header.type = kElSymbolHeader;
  // Uses the count as the next free record number: the header takes 1, and three records leave it
  // at 5.
  auto put = [](const ElementRecord& r) {
    int16_t slot = 0, block = 0, full = 0;
    SeekSymbolRecord(gSymbolRecordCount, slot, block, -1, full);
    gSymbolStore[slot] = r;
    gSymbolStore.MarkCurrentBlockChanged();
    ++gSymbolRecordCount;
  };
  put(header);
  for (const ElementRecord& r : records) put(r);
  gPlaceSrcX1 = x1, gPlaceSrcY1 = y1, gPlaceSrcX2 = x2, gPlaceSrcY2 = y2;
}
