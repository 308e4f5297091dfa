// POLYGON, KURVE INTERPOLATION, KURVE APPROXIMATION and FREIHAND: runs of
// one record per straight segment, each stored as soon as it is known, so
// the run grows in the element store while the user draws.
#include "core/records/element_record.h"
#include "core/command_ids.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/curve_painter.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/view_host.h"
#include "drawing/state.h"
#include "platform/draw_library.h"

namespace {

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

int16_t RunTypeOf(int32_t id) {
  switch (id) {
    case kCmdCurveInterpolation: return kElCurveInterpolation;
    case kCmdCurveApproximation: return kElCurveApproximation;
    case kCmdFreehand: return kElFreehand;
    default: return kElPolygon;
  }
}

// Curve and freehand segments are drawn solid whatever the layer.
int16_t SegmentDash(int16_t type) { return type == kElPolygon ? gDashWord : kSolidPattern; }

// The segment in gCurrentElement as a solid thin chord in the persistent layer.
void PaintChord() {
  const ElementRecord& e = gCurrentElement;
  BeginPersistentPaint();
  WinLongLineVE(PicDrawFrame().hDC(), e.x1, e.y1, e.x2, e.y2, e.color, kSolidPattern, 1);
  EndPersistentPaint();
}

// Stores the open segment ending at (x, y) and, with openNext, opens the
// next one there. A store that cannot grow ends the run with what is stored.
void StoreSegment(int32_t x, int32_t y, bool openNext) {
  ElementRecord& e = gCurrentElement;
  e.x2 = x;
  e.y2 = y;
  e.runSeq = gRunSequence;
  ++gRunSequence;
  if (!AppendElement(e)) {
    gCadFunctionRunning = 0;
    return;
  }
  if (e.type == kElPolygon)
    PaintNewestElement();
  else
    PaintChord();
  if (!openNext) return;
  const int16_t type = e.type;
  OpenCurrentElement(type, x, y, SegmentDash(type));
  gAnchorX = x;
  gAnchorY = y;
}

// A run of one segment is no run: that segment becomes a plain line, or a
// point when its ends coincide.
void SettleSingleSegment() {
  ElementRecord* r = SeekElement(gElementCount - 1);
  if (r == nullptr) return;
  if (r->x1 == r->x2 && r->y1 == r->y2) {
    r->type = kElPoint;
    r->x2 = r->y2 = 0;
  } else {
    r->type = kElLine;
  }
  r->runSeq = 0;
  gElementStore.MarkCurrentBlockChanged();
}

// The stored chords of a curve replaced by the curve itself.
void FinishCurve() {
  BeginPersistentPaint();
  FinishPolylineInput();
  EndPersistentPaint();
}

}  // namespace

void RunFirstClick() {
  const int16_t type = RunTypeOf(gCadFunction);
  if (!StartElement(type, false, texts::kNextPoint)) return;
  gCurrentElement.linePattern = SegmentDash(type);
  gRunSequence = 1;
}

void RunLaterClick() {
  if (!StoreHasRoom()) return;
  if (gCursorX != gAnchorX || gCursorY != gAnchorY) {
    StoreSegment(gCursorX, gCursorY, true);
    return;
  }
  // A click on the last point ends the run; the open segment is dropped.
  gCadFunctionRunning = 0;
  if (gCurrentElement.type == kElPolygon) {
    if (gRunSequence == 2) SettleSingleSegment();
  } else if (gRunSequence > 1) {
    FinishCurve();
  }
  Prompt(texts::kPickStartPoint);
}

void RunDoubleClick() {
  const bool polygon = gCadFunction == kCmdPolygon;
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
  } else {
    ElementRecord& e = gCurrentElement;
    gPrevPointX = gCursorX;
    gPrevPointY = gCursorY;
    e.x2 = gCursorX;
    e.y2 = gCursorY;
    e.runSeq = gRunSequence;
    PaintChord();
    const bool hasLength = e.x1 != e.x2 || e.y1 != e.y2;
    bool committed = false;
    if (hasLength)
      committed = CommitCurrentElement();
    else if (polygon && gRunSequence == 2)
      SettleSingleSegment();
    gCadFunctionRunning = 0;
    MainViewControls().ShowCursorCoordinates();
    // A curve with no stored segment has nothing to finish: the element
    // before it stays as it is.
    if (!polygon && (committed || gRunSequence > 1)) FinishCurve();
    Prompt(texts::kPickStartPoint);
    return;
  }
  gCadFunctionRunning = 0;
  MainViewControls().ShowCursorCoordinates();
  Prompt(texts::kPickStartPoint);
}

void FreehandFirstClick() {
  if (!StartElement(kElFreehand, false, texts::kMoveMouse)) return;
  gCurrentElement.linePattern = kSolidPattern;
  gRunSequence = 1;
}

void FreehandLaterClick() {
  if (!StoreHasRoom()) return;
  StoreSegment(gCursorX, gCursorY, false);
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  gCadFunctionRunning = 0;
  Prompt(texts::kPickStartPoint);
}
