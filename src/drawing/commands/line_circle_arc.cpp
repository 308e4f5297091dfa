// GERADE, KREIS, BOGEN and PUNKT: the elementary two- and three-click
// commands.
#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/arc_centre_fit.h"
#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"

namespace {

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

}  // namespace

// ---- GERADE (1012)

void LineFirstClick() { StartElement(kElLine, false, texts::kPickEndPoint); }

void LineLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  gCurrentElement.x2 = gCursorX;
  gCurrentElement.y2 = gCursorY;
  PointWhenPointsCoincide();
  CommitCurrentElement();
  Prompt(texts::kPickStartPoint);
}

// ---- KREIS (1013): the centre first, then a point on the circle.

void CircleFirstClick() { StartElement(kElCircle, true, texts::kPointOnCircle); }

void CircleLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  gCurrentElement.x1 = gCursorX;
  gCurrentElement.y1 = gCursorY;
  // A point on the centre leaves a point element there.
  PointWhenPointsCoincide();
  CommitCurrentElement();
  Prompt(texts::kPickCentre);
}

// ---- PUNKT (1030): one click, painted as a point mark.

void PointClick() {
  if (!StartElementQuietly(kElPoint, false)) return;
  gMainWindowMode = 0;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  BeginPersistentPaint();
  DrawVarPointVE(frame.hDC(), gCursorX, gCursorY, gCurrentElement.color, 3);
  EndPersistentPaint();
  RedrawCursorCross();
  gMainWindowMode = 1;
  gCadFunctionRunning = 0;
  WriteCurrentElement();
}

// ---- BOGEN (1014): start, end, then a click near the centre. The arc runs
// clockwise from the start to the end.

void ArcFirstClick() { CollectArcEnds(kElArc, texts::kPickEndPoint, texts::kPickCentre); }

void ArcLaterClick() {
  if (!StoreHasRoom()) return;
  ElementRecord& e = gCurrentElement;
  const int32_t sx = e.x1, sy = e.y1, ex = e.x2, ey = e.y2;
  const int32_t cx = gCursorX, cy = gCursorY;
  if (sx == ex && sy == ey) {
    e.type = kElCircle;
    e.x2 = cx;
    e.y2 = cy;
  } else if (cx == sx && cy == sy) {
    e.type = kElPoint;
    e.x2 = e.y2 = 0;
  } else if (cx == ex && cy == ey) {
    e.type = kElCircle;
  } else {
    int32_t mx = cx, my = cy;
    FitArcCentre(sx, sy, ex, ey, mx, my);
    e.angle1 = CalcVectorAngle(sx - mx, sy - my);
    e.angle2 = CalcVectorAngle(ex - mx, ey - my);
    e.x2 = mx;
    e.y2 = my;
  }
  if (WriteCurrentElement()) {
    BeginPersistentPaint();
    PlotPointMarker(PicDrawFrame().hDC(), e.x1, e.y1, gSelectionColor);
    EndPersistentPaint();
    PaintNewestElement();
  }
  gCadFunctionRunning = 0;
  gCommandStep = 0;
  Prompt(texts::kPickStartPoint);
}
