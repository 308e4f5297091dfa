// RECHTECK, LANGLOCH and ELLIPSE: two-click shapes; input without extent
// leaves a point, a line or a circle instead.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"

namespace {

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

void BecomePoint(ElementRecord& e) {
  e.type = kElPoint;
  e.x2 = e.y2 = 0;
}

// The first point stays; the shape has none of its own when the clicks
// share an x or a y: a point or the line between them.
bool DegenerateToPointOrLine(ElementRecord& e, int32_t x2, int32_t y2) {
  if (e.x1 == x2 && e.y1 == y2) {
    BecomePoint(e);
    return true;
  }
  if (e.x1 == x2 || e.y1 == y2) {
    e.type = kElLine;
    e.x2 = x2;
    e.y2 = y2;
    return true;
  }
  return false;
}

}  // namespace

// ---- RECHTECK (1029): first point the first corner, second point the extents.

void RectangleFirstClick() { StartElement(kElRectangle, false, texts::kSecondCorner); }

void RectangleLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  ElementRecord& e = gCurrentElement;
  if (!DegenerateToPointOrLine(e, gCursorX, gCursorY)) {
    const int32_t dx = gCursorX - e.x1, dy = gCursorY - e.y1;
    e.angle1 = dx < 0 ? kPiSingle : 0.0f;
    e.angle2 = dy < 0 ? kThreeHalfPiSingle : kHalfPiSingle;
    e.x2 = std::abs(dx);
    e.y2 = std::abs(dy);
  }
  CommitCurrentElement();
  Prompt(texts::kFirstCorner);
}

// ---- LANGLOCH (1056): the bounding box by two corners. The first point lies
// on the long side right of the length direction, half the width in from the
// end where the first click was; the second point is (length, width).

void SlotFirstClick() { StartElement(kElSlot, false, texts::kSecondCorner); }

void SlotLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  ElementRecord& e = gCurrentElement;
  const int32_t x1 = e.x1, y1 = e.y1, x2 = gCursorX, y2 = gCursorY;
  const int32_t dx = x2 - x1, dy = y2 - y1;
  if (!DegenerateToPointOrLine(e, x2, y2)) {
    if (std::abs(dx) == std::abs(dy)) {
      // A square box holds a circle touching the first click's side.
      e.type = kElCircle;
      e.x2 = RoundEven((static_cast<double>(x1) + x2) / 2.0);
      e.y2 = RoundEven((static_cast<double>(y1) + y2) / 2.0);
      e.x1 = e.x2;
      e.y1 = y1;
    } else if (std::abs(dx) > std::abs(dy)) {
      const int32_t w = std::abs(dy) / 2;
      if (dx >= 0) {
        e.angle1 = 0.0f;
        e.angle2 = kHalfPiSingle;
        e.x1 = x1 + w;
        e.y1 = std::min(y1, y2);
      } else {
        e.angle1 = kPiSingle;
        e.angle2 = kThreeHalfPiSingle;
        e.x1 = x1 - w;
        e.y1 = std::max(y1, y2);
      }
      e.x2 = std::abs(dx);
      e.y2 = std::abs(dy);
    } else {
      const int32_t w = std::abs(dx) / 2;
      if (dy >= 0) {
        e.angle1 = kHalfPiSingle;
        e.angle2 = kPiSingle;
        e.x1 = std::max(x1, x2);
        e.y1 = y1 + w;
      } else {
        e.angle1 = kThreeHalfPiSingle;
        e.angle2 = 0.0f;
        e.x1 = std::min(x1, x2);
        e.y1 = y1 - w;
      }
      e.x2 = std::abs(dy);
      e.y2 = std::abs(dx);
    }
  }
  CommitCurrentElement();
  Prompt(texts::kFirstCorner);
}

// ---- ELLIPSE (1057): the centre, then a corner of the bounding box; equal
// or missing semi-axes leave a circle or a point.

void EllipseFirstClick() { StartElement(kElEllipse, true, texts::kCorner); }

void EllipseLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  ElementRecord& e = gCurrentElement;
  e.x1 = gCursorX;
  e.y1 = gCursorY;
  const int32_t cx = e.x2, cy = e.y2;
  const int32_t a = std::abs(e.x1 - cx), b = std::abs(e.y1 - cy);
  if (a == 0 && b == 0) {
    e.x1 = cx;
    e.y1 = cy;
    BecomePoint(e);
  } else if (a == b || b == 0) {
    e.type = kElCircle;
    e.y1 = cy;
  } else if (a == 0) {
    e.type = kElCircle;
    e.x1 = cx;
  }
  CommitCurrentElement();
  Prompt(texts::kPickCentre);
}
