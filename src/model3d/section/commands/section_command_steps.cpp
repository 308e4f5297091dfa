// The shared steps of the section window's click handlers.
#include "model3d/section/commands/section_command_steps.h"

#include <algorithm>

#include "cam/geometry/element_edit.h"
#include "core/drawing_state.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "model3d/section/section_events.h"
#include "model3d/section/section_state.h"
#include "model3d/section/section_view.h"
#include "platform/draw_library.h"

namespace section_steps {

int32_t& PX() { return gSurfSchnittCursorX; }
int32_t& PY() { return gSurfSchnittCursorY; }

void Prompt(SurfSchnittHost& host, int32_t id) { host.SetPrompt(LoadResText(id)); }
void Wait(SurfSchnittHost& host) { Prompt(host, texts::kPleaseWait); }

bool Picked() { return gSurfSchnittSelectedElement > 0; }

// The cross with the pick box; the hover search runs while the box shows.
void DrawCross(SurfSchnittHost& host) {
  PaintSurfSchnitt(host);
  if ((gSurfSchnittPickFlags & 1) != 0) host.SetHoverTimer(true);
}

void StopHover(SurfSchnittHost& host) {
  gSurfSchnittPickFlags = 0;
  host.SetHoverTimer(false);
  host.SetInfoVisible(false);
}

// The first click of every selecting, trimming and extending command.
void BeginPick(SurfSchnittHost& host, bool clearSelection) {
  SetUndoPoint();
  if (clearSelection) ResetAllElementStates();
  StopHover(host);
}

void SnapFallback() {
  if ((gGridFlags & 8) == 0) return;
  gSurfSchnittPickKind = 0;
  gSurfSchnittPickFlags = 1;
}

void SetAnchor(int32_t x, int32_t y) {
  gSurfSchnittAnchorX = gSurfSchnittRubberEndX = x;
  gSurfSchnittAnchorY = gSurfSchnittRubberEndY = y;
}

// No element under the cursor: the click is a window's first corner.
void WindowStart(SurfSchnittHost& host) {
  gSurfSchnittFunctionRunning = 1;
  gSurfSchnittInputMode = SurfSchnittInputMode::kRectangleFromAnchor;
  SetAnchor(PX(), PY());
  Prompt(host, texts::kSecondCorner);
}

void RestartHover(SurfSchnittHost& host, int16_t kind, int16_t flags) {
  gSurfSchnittPickKind = kind;
  gSurfSchnittPickFlags = flags;
  if ((flags & 1) != 0) host.SetHoverTimer(true);
}

bool StoreRoom() {
  if (gElementStoreHasRoom != 0) return true;
  ShowStoreFullMessage();
  return false;
}

void Notice(int32_t id) {
  ShowMessageBox(LoadResText(id), kMbOk | kMbIconStop, FormatResText1(texts::kNoticeTitle, kProductName));
}

// Appends gCurrentElement; draws it unless told not to.
bool AppendCurrent(SurfSchnittHost& host, bool draw) {
  int16_t error = 0;
  if (!AppendElement(gCurrentElement, error)) return false;
  if (draw) {
    const ElementRecord r = gCurrentElement;
    const int32_t index = gElementCount - 1;
    PaintPersistent(host, [&](DrawFrame& picture) { DrawSurfSchnittElement(picture, r, index, r.color); });
  }
  return true;
}

void PlotMarker(SurfSchnittHost& host, int32_t x, int32_t y) {
  PaintPersistent(host, [&](DrawFrame& picture) { picture.hDC()->DrawVarPointVE(x, y, gSelectionColor, 3); });
}

// The control segment of a curve record, drawn as it is entered.
void DrawControlSegment(SurfSchnittHost& host, const ElementRecord& r) {
  PaintPersistent(host, [&](DrawFrame& picture) { picture.hDC()->WinLongLineVE(r.x1, r.y1, r.x2, r.y2, r.color, -1, 1); });
}

bool ReadRecord(int32_t index, ElementRecord& out) {
  int16_t error = 0;
  const ElementRecord* r = SeekElement(index, error);
  if (r == nullptr) return false;
  out = *r;
  return true;
}

bool WriteRecord(int32_t index, const ElementRecord& r) {
  int16_t error = 0;
  ElementRecord* slot = SeekElement(index, error);
  if (slot == nullptr) return false;
  *slot = r;
  gElementStore.MarkCurrentBlockChanged();
  return true;
}

// Drops the store's last record by stepping the count back; the undo mark
// never points beyond the end afterwards.
void DropLastRecord() {
  gElementCount = std::max(1, gElementCount - 1);
  gUndoMark = std::min(gUndoMark, gElementCount);
}

}  // namespace section_steps
