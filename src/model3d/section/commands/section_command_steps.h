// The steps the section window's click handlers share: prompts, the start
// of a pick or a window, the cross and the hover search, the append and the
// read and write of element records, and the handlers of the editing
// commands that live in their own file.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"
#include "drawing/display/draw_frame.h"
#include "model3d/section/section_events.h"
#include "platform/draw_library.h"

namespace section_steps {

constexpr int32_t kVerticalAxis = 3189;
constexpr int32_t kHorizontalAxis = 3190;

int32_t& PX();
int32_t& PY();
void Prompt(SurfSchnittHost& host, int32_t id);
void Wait(SurfSchnittHost& host);
bool Picked();
// The cross with the pick box; the hover search runs while the box shows.
void DrawCross(SurfSchnittHost& host);
void StopHover(SurfSchnittHost& host);
// The first click of every selecting, trimming and extending command.
void BeginPick(SurfSchnittHost& host, bool clearSelection);
void SnapFallback();
void SetAnchor(int32_t x, int32_t y);
// No element under the cursor: the click is a window's first corner.
void WindowStart(SurfSchnittHost& host);
void RestartHover(SurfSchnittHost& host, int16_t kind, int16_t flags);
bool StoreRoom();
void Notice(int32_t id);
// Appends gCurrentElement; draws it unless told not to.
bool AppendCurrent(SurfSchnittHost& host, bool draw = true);
void PlotMarker(SurfSchnittHost& host, int32_t x, int32_t y);
// The control segment of a curve record, drawn as it is entered.
void DrawControlSegment(SurfSchnittHost& host, const ElementRecord& r);
bool ReadRecord(int32_t index, ElementRecord& out);
bool WriteRecord(int32_t index, const ElementRecord& r);
// Drops the store's last record by stepping the count back; the undo mark
// never points beyond the end afterwards.
void DropLastRecord();

// Copy pen with the persistent image on while f paints, then XOR again.
template <typename F>
void PaintPersistent(SurfSchnittHost& host, F&& f) {
  DrawFrame& picture = host.Picture();
  picture.SetDrawMode(kDrawModeCopyPen);
  picture.SetAutoRedraw(true);
  f(picture);
  picture.SetAutoRedraw(false);
  picture.SetDrawMode(kDrawModeXorPen);
}

// Trim and extend (1048, 1139 to 1142) and the construction point move (1075).
void TrimFirst(SurfSchnittHost& host);
void MovePointFirst(SurfSchnittHost& host);
void MovePointSecond(SurfSchnittHost& host);

}  // namespace section_steps
