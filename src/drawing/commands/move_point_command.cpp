// KONSTRUKTIONSPUNKT VERSCHIEBEN: one construction point of an element is
// grabbed with a click and dropped with the next. The stored record is never
// edited in place: it is flagged deleted and an edited copy appended (a run
// is written again whole, in order), so one undo brings the old shape back.
// Lines and markers, circles, arcs, ellipses and runs are handled here; the
// box-shaped elements in move_corner.cpp.
#include <cstdlib>

#include "cam/geometry/element_edit.h"
#include "core/geometry/angles.h"
#include "core/geometry/arc_centre_fit.h"
#include "core/records/element_kinds.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/move_corner.h"
#include "drawing/commands/state.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"

namespace {

bool IsRunType(int16_t t) {
  return t == kElPolygon || t == kElCurveInterpolation || t == kElCurveApproximation || t == kElEdgeContour;
}
bool IsTwoPointType(int16_t t) { return t == kElLine || t == kElTechnology || t == kElAddTechnology; }
bool At(int32_t x, int32_t y) { return gCursorX == x && gCursorY == y; }

void SetAnchor(int32_t x, int32_t y) {
  gAnchorX = x;
  gAnchorY = y;
}

// The grabbed vertex of a run: the record ending there and, inside the run,
// the record starting there.
bool DecideRunPoint(const ElementRecord& r, int32_t picked) {
  if (At(r.x1, r.y1) && r.runSeq != 1) {
    ElementRecord before;
    int16_t error = 0;
    const ElementRecord* b = SeekElement(picked - 1, error);
    if (b == nullptr) return false;
    before = *b;
    gFirstPickedElement = picked - 1;
    gSecondPickedElement = picked;
    gMovePointIndex = 2;
    gSecondAnchorX = r.x2;
    gSecondAnchorY = r.y2;
    SetAnchor(before.x1, before.y1);
    gInputMode = InputMode::kTwoLinesToCursor;
    return true;
  }
  if (At(r.x1, r.y1)) {
    gMovePointIndex = 1;
    SetAnchor(r.x2, r.y2);
    gInputMode = InputMode::kLineFromAnchor;
    return true;
  }
  int32_t first = 0, last = 0;
  int16_t error = 0;
  GetElementRunRange(picked, first, last, error);
  if (error != 0) return false;
  gMovePointIndex = 2;
  SetAnchor(r.x1, r.y1);
  if (picked == last) {
    gInputMode = InputMode::kLineFromAnchor;
    return true;
  }
  const ElementRecord* next = SeekElement(picked + 1, error);
  if (next == nullptr) return false;
  gSecondPickedElement = picked + 1;
  gSecondAnchorX = next->x2;
  gSecondAnchorY = next->y2;
  gInputMode = InputMode::kTwoLinesToCursor;
  return true;
}

// Which point the click grabbed, the fixed point and the rubber band; false
// for an element this command does not reshape.
bool DecidePoint(const ElementRecord& r, int32_t picked) {
  if (IsTwoPointType(r.type)) {
    const bool first = At(r.x1, r.y1);
    gMovePointIndex = first ? 1 : 2;
    if (first) SetAnchor(r.x2, r.y2);
    else SetAnchor(r.x1, r.y1);
    gInputMode = InputMode::kLineFromAnchor;
    return true;
  }
  switch (r.type) {
    case kElCircle:
      gMovePointIndex = 1;
      SetAnchor(r.x2, r.y2);
      gInputMode = InputMode::kCircleAroundAnchor;
      return true;
    case kElArc: {
      const CurvePoint end = ArcEndPoint(r);
      gArcCentreX = r.x2;
      gArcCentreY = r.y2;
      gArcEndX = end.x;
      gArcEndY = end.y;
      if (At(r.x1, r.y1)) {
        gMovePointIndex = 1;
        gInputMode = InputMode::kArcMoveStart;
      } else if (At(end.x, end.y)) {
        gMovePointIndex = 2;
        gArcStartX = r.x1;
        gArcStartY = r.y1;
        gInputMode = InputMode::kArcMoveEnd;
      } else {
        gMovePointIndex = 3;
        SetAnchor(r.x1, r.y1);
        gInputMode = InputMode::kArcMoveCentre;
      }
      return true;
    }
    case kElEllipse:
      gMovePointIndex = 1;
      SetAnchor(r.x2, r.y2);
      gInputMode = InputMode::kEllipseFromAnchor;
      return true;
    default:
      return IsRunType(r.type) && DecideRunPoint(r, picked);
  }
}

// The reshaped arc from start S, end E and centre C; a circle or a point
// where the points meet.
void ReshapeArc(ElementRecord& c) {
  const CurvePoint end = ArcEndPoint(c);
  int32_t sx = c.x1, sy = c.y1, ex = end.x, ey = end.y, cx = c.x2, cy = c.y2;
  if (gMovePointIndex == 1) sx = gCursorX, sy = gCursorY;
  else if (gMovePointIndex == 2) ex = gCursorX, ey = gCursorY;
  else cx = gCursorX, cy = gCursorY;
  c.x1 = sx;
  c.y1 = sy;
  c.x2 = cx;
  c.y2 = cy;
  if (sx == ex && sy == ey) {
    c.type = kElCircle;
    return;
  }
  if (cx == sx && cy == sy) {
    c.type = kElPoint;
    c.x2 = c.y2 = 0;
    return;
  }
  if (cx == ex && cy == ey) {
    c.type = kElCircle;
    return;
  }
  FitArcCentre(sx, sy, ex, ey, cx, cy);
  c.angle1 = CalcVectorAngle(sx - cx, sy - cy);
  c.angle2 = CalcVectorAngle(ex - cx, ey - cy);
  c.x2 = cx;
  c.y2 = cy;
}

// The ellipse's grabbed corner: a circle when its half axes are equal or
// one of them is 0, a point when both are.
void ReshapeEllipse(ElementRecord& c) {
  c.x1 = gCursorX;
  c.y1 = gCursorY;
  const int32_t a = std::abs(c.x1 - c.x2), b = std::abs(c.y1 - c.y2);
  if (a == 0 && b == 0) {
    c.type = kElPoint;
    c.x1 = c.x2;
    c.y1 = c.y2;
    c.x2 = c.y2 = 0;
  } else if (a == b || b == 0) {
    c.type = kElCircle;
    c.y1 = c.y2;
  } else if (a == 0) {
    c.type = kElCircle;
    c.x1 = c.x2;
  }
}

// The copy of a single record with the point moved; false when nothing is to
// be appended.
bool Reshape(ElementRecord& c) {
  if (IsTwoPointType(c.type)) {
    if (gMovePointIndex == 1) c.x1 = gCursorX, c.y1 = gCursorY;
    else c.x2 = gCursorX, c.y2 = gCursorY;
    if (c.x1 == c.x2 && c.y1 == c.y2) {
      c.type = kElPoint;
      c.x2 = c.y2 = 0;
    }
    return true;
  }
  switch (c.type) {
    case kElCircle:
      c.x1 = gCursorX;
      c.y1 = gCursorY;
      if (c.x1 == c.x2 && c.y1 == c.y2) {
        c.type = kElPoint;
        c.x2 = c.y2 = 0;
      }
      return true;
    case kElArc: ReshapeArc(c); return true;
    case kElEllipse: ReshapeEllipse(c); return true;
    default: return RebuildBoxCorner(c);
  }
}

// The run written again whole at the end of the store with the vertex moved.
// A store that fills part-way takes the drawing back to the undo point.
void RewriteRun() {
  int32_t first = 0, last = 0;
  int16_t error = 0;
  GetElementRunRange(gFirstPickedElement, first, last, error);
  if (error != 0) return;
  for (int32_t i = first; i <= last && error == 0; ++i) {
    ElementRecord* r = SeekElement(i, error);
    if (r == nullptr) break;
    ElementRecord c = *r;
    MarkElementDeleted(*r);
    if (i == gFirstPickedElement) {
      if (gMovePointIndex == 1) c.x1 = gCursorX, c.y1 = gCursorY;
      else c.x2 = gCursorX, c.y2 = gCursorY;
    }
    if (i == gSecondPickedElement) {
      if (gMovePointIndex == 2) c.x1 = gCursorX, c.y1 = gCursorY;
      else c.x2 = gCursorX, c.y2 = gCursorY;
    }
    AppendCommandCopy(c, error);
  }
}

void ReplaceSingleRecord() {
  int16_t error = 0;
  ElementRecord* r = SeekElement(gFirstPickedElement, error);
  if (r == nullptr) return;
  ElementRecord c = *r;
  c.state = 0;
  // A reshape that is refused keeps the old record as it was.
  if (!Reshape(c)) return;
  MarkElementDeleted(*r);
  AppendCommandCopy(c, error);
}

}  // namespace

void MovePointFirstClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  if (gSelectedElement < 1) return;
  DrawingAreaHostInForce().SetHoverTimerEnabled(false);
  Neighbours().SetInfoPanelVisible(false);
  gFirstPickedElement = gSecondPickedElement = -1;
  gMovePointIndex = 0;
  int16_t error = 0;
  const ElementRecord* found = SeekElement(gSelectedElement, error);
  if (found != nullptr && found->groupSeq == 0) {
    const ElementRecord r = *found;
    gFirstPickedElement = gSelectedElement;
    const BoxCornerStart box = StartBoxCorner(r);
    const bool start = box == BoxCornerStart::kStarted || (box == BoxCornerStart::kNotBox && DecidePoint(r, gSelectedElement));
    if (start) {
      SetUndoPoint();
      gUndoKind = kUndoDeletedAndAppended;
      gPrevPointX = gAnchorX;
      gPrevPointY = gAnchorY;
      gCadFunctionRunning = 1;
      gPickFlags = 0;
      SetStatusPrompt(LoadResText(texts::kNewPointPosition));
    } else {
      gFirstPickedElement = -1;
      gMovePointIndex = 0;
      gInputMode = InputMode::kLineFromAnchor;
    }
  }
  if ((gGridFlags & 8) != 0) gPickFlags = 1;
  RedrawCursorCross();
}

void MovePointLaterClick() {
  if (!StoreHasRoom()) return;
  if (gFirstPickedElement >= 1) {
    int16_t error = 0;
    const ElementRecord* r = SeekElement(gFirstPickedElement, error);
    if (r != nullptr) {
      if (IsRunType(r->type)) RewriteRun();
      else ReplaceSingleRecord();
    }
  }
  gCadFunctionRunning = 0;
  gInputMode = InputMode::kLineFromAnchor;
  gSelectedElement = 0;
  RedrawDrawing();
  gPickKind = 4;
  gPickFlags = 3;
  SetStatusPrompt(LoadResText(texts::kPickPart));
  DrawingAreaHostInForce().SetHoverTimerEnabled(true);
}
