// The board commands' element helpers.
#include "cam/pcb/pcb_lines.h"

#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "files/state.h"
#include "startup/state.h"

ElementRecord NewPcbElement(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ElementRecord r;
  r.type = type;
  r.layer = layer;
  r.color = gLayerColors[static_cast<size_t>(layer)];
  r.visible = -1;
  r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  r.lineWidth = gCurrentLineWidth;
  r.linePattern = GeometryView().LineDashPattern(1);
  r.section = gCurrentSection;
  r.viewCode = gSectionViewState;
  return r;
}

void AppendPcbElement(const ElementRecord& r, int16_t& error) {
  if (gElementStoreHasRoom == 0) {
    error = 34;
    return;
  }
  const int32_t index = gElementCount;
  if (!AppendElement(r, error)) return;
  GeometryView().DrawElementRecord(r, index, false);
}

void FlagPcbSourceDeleted(int32_t index, int16_t& error) {
  ElementRecord* r = SeekElement(index, error);
  if (r == nullptr) return;
  r->deleted = kElementDeletedUndoable;
  gElementStore.MarkCurrentBlockChanged();
  ++gDeletedElementCount;
  gDrawingModified = -1;
  gProgramOutdated = -1;
}

void SettlePcbUndo(bool deletedAny) {
  if (!deletedAny || gElementCount != gUndoMark) return;
  // An undo with nothing appended since the mark does nothing at all; with
  // the mark one below the count it restores the deletions up to the end.
  gUndoKind = kUndoDeleted;
  gUndoMark = gElementCount - 1;
}
