// TANGENTE (1035: from a picked circle to a point), TANGENTE ÄUSSERE (1073)
// and TANGENTE INNERE (1074) between two picked circles or arcs. After the
// first pick the pointer tracking shows the tangent from that circle to the
// pointer (input mode 12); the space key flips the side (gPreviewToggle).
#include <cmath>

#include "cam/geometry/tangent_lines.h"
#include "core/command_ids.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "platform/int_helpers.h"

namespace {

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

int16_t Opposite(int16_t side) { return static_cast<int16_t>(~side); }

// The radius of a picked circle or arc: its first point lies on it, its
// second point is the centre.
void RadiusOf(const ElementRecord& c, int32_t& r, float& rf) {
  r = PythagLong(c.x1 - c.x2, c.y1 - c.y2);
  rf = PythagSngL(c.x1 - c.x2, c.y1 - c.y2);
}

// The line stored (a point when its ends coincide).
void CommitLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  gCurrentElement.x1 = x1;
  gCurrentElement.y1 = y1;
  gCurrentElement.x2 = x2;
  gCurrentElement.y2 = y2;
  PointWhenPointsCoincide();
  CommitCurrentElement();
}

// Back at the first pick with the search on.
void BackToPicking(int32_t promptId) {
  Prompt(promptId);
  ResumeHoverSearch(2, 3);
}

}  // namespace

void TangentFirstClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  ElementRecord circle;
  if (TakePick() == 0 || !ReadElementAt(gSelectedElement, circle)) return;
  if (gCadFunction == kCmdTangent) {
    gPickFlags = 0;
    gPickKind = 0;
    gPreviewToggle = 0;
  }
  // The two-circle tangents keep searching for the second circle.
  DrawingAreaHostInForce().SetHoverTimerEnabled(false);
  Neighbours().SetInfoPanelVisible(false);
  SetUndoPoint();
  OpenCurrentElement(kElLine, gCursorX, gCursorY, gDashWord);
  gTangentCentreX = circle.x2;
  gTangentCentreY = circle.y2;
  RadiusOf(circle, gTangentRadius, gTangentRadiusF);
  gTangentRadiusSq = gTangentRadiusF * gTangentRadiusF;
  Prompt(gCadFunction == kCmdTangent ? texts::kPickEndPoint : texts::kSecondCircle);
  if ((gGridFlags & 8) != 0) gPickFlags = 1;
  RedrawCursorCross();
  gCadFunctionRunning = 1;
  gInputMode = InputMode::kTangentLine;
}

void TangentLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  gInputMode = InputMode::kLineFromAnchor;
  // The tangent point as the pointer tracking showed it last.
  CommitLine(gAnchorX, gAnchorY, gCursorX, gCursorY);
  BackToPicking(texts::kCircleOrArc);
}

// The two-circle tangents: the tangent from one centre to a circle whose
// radius is the difference (outer) or the sum (inner) of the two radii, then
// moved sideways by the smaller circle's radius.
void CircleTangentLaterClick() {
  if (!StoreHasRoom()) return;
  ElementRecord second;
  if (TakePick() == 0 || !ReadElementAt(gSelectedElement, second)) return;
  const int16_t side = gPreviewToggle;
  gCadFunctionRunning = 0;
  gInputMode = InputMode::kLineFromAnchor;
  const int32_t c1x = gTangentCentreX, c1y = gTangentCentreY, r1 = gTangentRadius;
  const float r1f = gTangentRadiusF;
  const int32_t c2x = second.x2, c2y = second.y2;
  int32_t r2 = 0;
  float r2f = 0;
  RadiusOf(second, r2, r2f);
  int32_t sx = c1x, sy = c1y, ex = c2x, ey = c2y;
  bool found = false;
  float offset = 0;
  int16_t offsetSide = side;
  if (gCadFunction == kCmdOuterTangent) {
    if (r2 > r1) {
      found = ComputePointAtRadiusBeside(ex, ey, c1x, c1y, c2x, c2y, r2f - r1f, Opposite(side)) != 0;
      offset = r1f;
    } else if (r2 == r1) {
      found = true;
      offset = r2f;
    } else {
      found = ComputePointAtRadiusBeside(sx, sy, c2x, c2y, c1x, c1y, r1f - r2f, side) != 0;
      offset = r2f;
    }
  } else if (r2 > r1) {
    found = ComputePointAtRadiusBeside(ex, ey, c1x, c1y, c2x, c2y, r1f + r2f, side) != 0;
    offset = r1f;
  } else {
    found = ComputePointAtRadiusBeside(sx, sy, c2x, c2y, c1x, c1y, r1f + r2f, side) != 0;
    offset = r2f;
    offsetSide = Opposite(side);
  }
  if (found) {
    OffsetLineParallel(sx, sy, ex, ey, offset, offsetSide);
    CommitLine(sx, sy, ex, ey);
  }
  // An impossible tangent stores nothing, without a message.
  BackToPicking(texts::kFirstCircle);
}
