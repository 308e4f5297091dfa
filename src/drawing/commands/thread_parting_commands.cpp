// GEWINDE (1134) places one thread element per click with the thread
// dialog's parameters; ABSTECHEN/EINSTECHEN (1135) spans a parting or
// grooving rectangle of the turning mode with two clicks.
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/lathe_flags.h"
#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "platform/int_helpers.h"

void ThreadClick() {
  if (!StoreHasRoom()) return;
  if (gCommandStep != 0) return;
  SetUndoPoint();
  // Thin threads would vanish beside their contour: they are drawn medium at least.
  const int16_t width = gCurrentLineWidth == 1 ? int16_t{2} : gCurrentLineWidth;
  OpenCurrentElement(kElThread, gCursorX, gCursorY, gLineDashPatterns[1]);
  gCurrentElement.x2 = gThreadParams.nominalDiameter;
  gCurrentElement.y2 = gThreadParams.coreDiameter;
  gCurrentElement.size = gThreadParams.pitch;
  gCurrentElement.value104 = gThreadParams.flags;
  gCurrentElement.value108 = gThreadParams.standardThread;
  gCurrentElement.lineWidth = width;
  CommitCurrentElement();
}

void PartingFirstClick() { StartElement(kElParting, false, texts::kSecondCorner); }

void PartingLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  ElementRecord& e = gCurrentElement;
  e.x2 = gCursorX;
  e.y2 = gCursorY;
  if (e.x1 == e.x2 && e.y1 == e.y2) {
    PointWhenPointsCoincide();
  } else if (e.x1 == e.x2 || e.y1 == e.y2) {
    e.type = kElLine;
  } else {
    // Stored as its top corner on the side the tool comes from: left, or
    // right with the lathe's mirrored x.
    const bool fromRight = (gLatheFlags & 1) != 0;
    e.word112 = fromRight ? int16_t{1} : int16_t{0};
    if (fromRight ? e.x1 < e.x2 : e.x1 > e.x2) cSwapLong(e.x1, e.x2);
    if (e.y1 < e.y2) cSwapLong(e.y1, e.y2);
    const int32_t dx = e.x2 - e.x1, dy = e.y2 - e.y1;
    e.angle1 = dx < 0 ? kPiSingle : 0.0f;
    e.angle2 = dy < 0 ? kThreeHalfPiSingle : kHalfPiSingle;
    e.x2 = std::abs(dx);
    e.y2 = std::abs(dy);
  }
  if (!CommitCurrentElement()) return;
  ReturnToFirstStep(texts::kFirstCorner);
}
