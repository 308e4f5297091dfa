// Editing by copy.
#include "cam/geometry/element_edit.h"

#include <cmath>

#include "core/services/error_report.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "platform/int_helpers.h"

void MarkElementDeleted(ElementRecord& r) {
  r.deleted = kElementDeletedUndoable;
  ++gDeletedElementCount;
  gElementStore.MarkCurrentBlockChanged();
}

// The first point sets the radius and angle2 the direction: start (100, 0) about centre (0, 0)
// with an angle of pi/2 gives (0, 100).
CurvePoint ArcEndPoint(const ElementRecord& r) {
  const double radius = PythagSngL(r.x1 - r.x2, r.y1 - r.y2);
  const double e = r.angle2;
  return {r.x2 + static_cast<int32_t>(std::nearbyint(radius * std::cos(e))),
          r.y2 + static_cast<int32_t>(std::nearbyint(radius * std::sin(e)))};
}

// Room is tested before appending. Both failures roll back here, so callers just stop; the message
// is shown here for the no-room case.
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
