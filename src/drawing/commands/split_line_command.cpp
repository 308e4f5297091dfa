// AUFTRENNEN: a picked line is replaced by two lines that meet at the foot of
// the perpendicular from the second click; "AUFTRENNEN mit Lotpunkt" also
// leaves a point on layer 9 where the click was.
#include <algorithm>

#include "cam/geometry/element_edit.h"
#include "core/records/element_kinds.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/painters/dimension_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"
#include "files/state.h"

namespace {

constexpr int16_t kLinePick = 9;
constexpr int16_t kDocumentationLayer = 9;

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

void SnapForNextPoint() {
  if ((gGridFlags & 8) == 0) return;
  gPickKind = 0;
  gPickFlags = 1;
}

// The marker point of the variant at the click.
void AppendFootMarker(int16_t& error) {
  const int16_t layer = gCurrentLayer;
  gCurrentLayer = kDocumentationLayer;
  OpenCurrentElement(kElPoint, gCursorX, gCursorY, CurrentDashWord());
  gCurrentLayer = layer;
  AppendCommandCopy(gCurrentElement, error);
}

// Splits gFirstPickedElement at the foot of the cursor; true when both halves
// were written. A store that fills between the halves takes the drawing back
// to the undo point, so the line is never left half replaced.
bool SplitLineAtFootPoint() {
  gUndoKind = kUndoDeletedAndAppended;
  int16_t error = 0;
  ElementRecord* stored = SeekElement(gFirstPickedElement, error);
  if (stored == nullptr) return false;
  ElementRecord a = *stored;
  if (a.x1 == a.x2 && a.y1 == a.y2) return false;
  // The foot, rounded half up in each coordinate.
  int32_t fx = a.x1, fy = a.y1;
  IntersectLines(fx, fy, a.x1, a.y1, a.x2, a.y2, gCursorX, gCursorY);
  const bool inBox = fx >= std::min(a.x1, a.x2) && fx <= std::max(a.x1, a.x2) && fy >= std::min(a.y1, a.y2) &&
                     fy <= std::max(a.y1, a.y2);
  if (!inBox || (fx == a.x1 && fy == a.y1) || (fx == a.x2 && fy == a.y2)) return false;
  if (!StoreHasRoom()) return false;
  ElementRecord b = a;
  a.state = b.state = 0;
  a.x2 = b.x1 = fx;
  a.y2 = b.y1 = fy;
  MarkElementDeleted(*stored);
  const bool split = AppendCommandCopy(a, error) && AppendCommandCopy(b, error);
  if (split && gSplitAtFootPoint != 0) {
    // Without room for the marker the split stands on its own.
    if (StoreHasRoom()) {
      AppendFootMarker(error);
    }
  }
  RedrawDrawing();
  return split;
}

}  // namespace

void SplitLineClick() {
  StopHoverSearch();
  if (gCommandStep == 0) {
    SetUndoPoint();
    ResetAllElementStates();
    gCadFunctionRunning = 0;
    if (gSelectedElement < 1) {
      gPickKind = kLinePick;
      gPickFlags = 3;
    } else {
      Prompt(texts::kPointOnLine);
      gCommandStep = 1;
      gFirstPickedElement = gSelectedElement;
      SnapForNextPoint();
    }
    RedrawCursorCross();
    return;
  }
  gCadFunctionRunning = 0;
  if (SplitLineAtFootPoint()) {
    gPickKind = kLinePick;
    gPickFlags = 3;
    gCommandStep = 0;
    Prompt(texts::kPickLine);
    gSelectedElement = 0;
    gFirstPickedElement = 0;
  } else {
    SnapForNextPoint();
  }
  RedrawCursorCross();
}
