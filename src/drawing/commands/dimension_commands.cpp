// BEMASSUNG HORIZONTAL, VERTIKAL, SCHRÄG (1036 to 1038: two points and the
// dimension line), RADIUS (1039: a picked circle or arc and the direction)
// and WINKEL (1040: two points, the vertex and the arc's position). The
// measured value is computed once, when the last input comes, and stored.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/command_ids.h"
#include "core/geometry/angles.h"
#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

constexpr int16_t kDimensionLayer = 9;

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

// A length in drawing units as the measured value: scaled, rounded half up.
int32_t ScaledValue(int32_t length) {
  return static_cast<int32_t>(std::floor(static_cast<float>(length) * gDrawingScale + 0.5f));
}

// Every dimension starts here: undo point, layer 9 in its colour, solid and
// thin, the current text height.
void StartDimension(int16_t type, int32_t x, int32_t y) {
  SetUndoPoint();
  OpenCurrentElement(type, x, y, -1);
  PutCurrentElementOnLayer(kDimensionLayer);
  gCurrentElement.lineWidth = 1;
  gCurrentElement.value104 = gDimensionTextHeight;
  gCommandStep = 1;
}

// The commit of the first-stage dimensions, with the cursor cross after it.
void CommitDimension() {
  gMainWindowMode = 0;
  if (WriteCurrentElement()) PaintNewestAndCross();
  gMainWindowMode = 1;
}

}  // namespace

// ---- 1036, 1037, 1038: every click is a first click.

void LinearDimensionClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  const int32_t f = gCadFunction;
  ElementRecord& e = gCurrentElement;
  if (gCommandStep == 0) {
    StartDimension(static_cast<int16_t>(kElDimHorizontal + (f - kCmdDimensionHorizontal)), gCursorX, gCursorY);
    if (f == kCmdDimensionHorizontal) {
      e.y1 = 0;
      e.y2 = gCursorY;
      e.angle1 = static_cast<float>(gCursorY);
    } else if (f == kCmdDimensionVertical) {
      e.x1 = 0;
      e.x2 = gCursorX;
      e.angle1 = static_cast<float>(gCursorX);
    }
    Prompt(texts::kPickEndPoint);
    return;
  }
  if (gCommandStep == 1) {
    if (f != kCmdDimensionVertical) e.x2 = gCursorX;
    if (f != kCmdDimensionHorizontal) e.y2 = gCursorY;
    gCommandStep = 2;
    Prompt(texts::kDimensionLine);
    return;
  }
  if (f == kCmdDimensionHorizontal) {
    e.y1 = gCursorY;
    e.measure = ScaledValue(std::abs(e.x2 - e.x1));
  } else if (f == kCmdDimensionVertical) {
    e.x1 = gCursorX;
    e.measure = ScaledValue(std::abs(e.y2 - e.y1));
  } else {
    e.angle1 = static_cast<float>(gCursorX);
    e.angle2 = static_cast<float>(gCursorY);
    e.measure = ScaledValue(PythagLong(e.x2 - e.x1, e.y2 - e.y1));
  }
  CommitDimension();
  gCommandStep = 0;
  Prompt(texts::kPickStartPoint);
}

// ---- 1039

void RadiusDimensionFirstClick() {
  if (!StoreHasRoom()) return;
  ElementRecord circle;
  if (TakePick() == 0 || !ReadElementAt(gSelectedElement, circle)) return;
  gCadFunctionRunning = 0;
  StopHoverSearch();
  RedrawCursorCross();
  StartDimension(kElDimRadius, circle.x2, circle.y2);
  const int32_t r = PythagLong(circle.x1 - circle.x2, circle.y1 - circle.y2);
  gCurrentElement.x2 = r;
  gCurrentElement.y2 = 0;
  gCurrentElement.measure = ScaledValue(r);
  gAnchorX = circle.x2;
  gAnchorY = circle.y2;
  gCadFunctionRunning = 1;
  Prompt(texts::kDimensionLine);
}

void RadiusDimensionLaterClick() {
  if (!StoreHasRoom()) return;
  gCurrentElement.angle1 = CalcVectorAngle(gCursorX - gCurrentElement.x1, gCursorY - gCurrentElement.y1);
  CommitCurrentElement();
  gCadFunctionRunning = 0;
  Prompt(texts::kCircleOrArc);
  ResumeHoverSearch(2, 3);
}

// ---- 1040

void AngleDimensionFirstClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  ElementRecord& e = gCurrentElement;
  if (gCommandStep == 0) {
    StartDimension(kElDimAngle, gCursorX, gCursorY);
    Prompt(texts::kSecondPoint);
  } else if (gCommandStep == 1) {
    e.x2 = gCursorX;
    e.y2 = gCursorY;
    gCommandStep = 2;
    Prompt(texts::kPickCentre);
  } else {
    // The vertex waits in the two angle fields.
    e.angle1 = static_cast<float>(gCursorX);
    e.angle2 = static_cast<float>(gCursorY);
    Prompt(texts::kDimensionLine);
    gCadFunctionRunning = 1;
  }
}

// The sector between the two rays that holds the click: from the smaller to
// the larger ray direction when the click lies between them, the other way
// round otherwise.
void AngleDimensionLaterClick() {
  if (!StoreHasRoom()) return;
  ElementRecord& e = gCurrentElement;
  const int32_t p1x = e.x1, p1y = e.y1, p2x = e.x2, p2y = e.y2;
  const int32_t cx = static_cast<int32_t>(std::lround(e.angle1)), cy = static_cast<int32_t>(std::lround(e.angle2));
  const int32_t qx = gCursorX, qy = gCursorY;
  const bool degenerate = (p1x == p2x && p1y == p2y) || (cx == p1x && cy == p1y) || (cx == p2x && cy == p2y) ||
                          (qx == cx && qy == cy);
  if (!degenerate) {
    e.x2 = cx;
    e.y2 = cy;
    float a1 = CalcVectorAngle(p1x - cx, p1y - cy);
    float a2 = CalcVectorAngle(p2x - cx, p2y - cy);
    const float aq = CalcVectorAngle(qx - cx, qy - cy);
    const float r = PythagSngL(qx - cx, qy - cy);
    if (a1 > a2) std::swap(a1, a2);
    const bool between = a1 <= aq && aq <= a2;
    const float start = between ? a2 : a1;
    const float end = between ? a1 : a2;
    e.angle1 = start;
    e.angle2 = end;
    e.x1 = cx + static_cast<int32_t>(std::lround(std::cos(start) * r));
    e.y1 = cy + static_cast<int32_t>(std::lround(std::sin(start) * r));
    e.measure = static_cast<int32_t>(std::lround(AddAnglesRad(start, -end) * 18000.0f / kPiSingle));
    CommitCurrentElement();
  }
  gCommandStep = 0;
  gCadFunctionRunning = 0;
  Prompt(texts::kFirstPoint);
}
