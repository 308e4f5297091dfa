// Editing by copy.
#include "cam/geometry/element_edit.h"

#include <cmath>

#include "core/services/error_report.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "platform/int_helpers.h"

ElementRecord* SeekElement(int32_t index, int16_t& error) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  if (full != 0) {
    error = full;
    return nullptr;
  }
  return &gElementStore[slot];
}

bool AppendElement(const ElementRecord& r, int16_t& error) {
  const ElementRecord copy = r;  // r may live in the block the seek replaces
  ElementRecord* slot = SeekElement(gElementCount, error);
  if (slot == nullptr) return false;
  *slot = copy;
  gElementStore.MarkCurrentBlockChanged();
  CommitNewElement();
  return true;
}

void MarkElementDeleted(ElementRecord& r) {
  r.deleted = kElementDeletedUndoable;
  ++gDeletedElementCount;
  gElementStore.MarkCurrentBlockChanged();
}

CurvePoint ArcEndPoint(const ElementRecord& r) {
  const double radius = PythagSngL(r.x1 - r.x2, r.y1 - r.y2);
  const double e = r.angle2;
  return {r.x2 + static_cast<int32_t>(std::nearbyint(radius * std::cos(e))),
          r.y2 + static_cast<int32_t>(std::nearbyint(radius * std::sin(e)))};
}

bool AppendCommandCopy(const ElementRecord& r, int16_t& error) {
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    RollBackToUndoPoint();
    error = -1;
    return false;
  }
  if (AppendElement(r, error)) return true;
  RollBackToUndoPoint();
  error = -1;
  return false;
}
