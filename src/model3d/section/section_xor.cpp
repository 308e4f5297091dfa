// XOR figures of the section picture.
#include "model3d/section/section_xor.h"

#include <algorithm>
#include <cmath>

#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/text/number_format.h"
#include "drawing/state.h"
#include "model3d/section/section_state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

int32_t RoundEven(double v) { return SaturateToInt32(RoundHalfEven(v)); }

void DrawArc(DrawDevice& dc, int16_t pattern) {
  const float aS = CalcVectorAngle(gArcStartX - gArcCentreX, gArcStartY - gArcCentreY);
  const float aE = CalcVectorAngle(gArcEndX - gArcCentreX, gArcEndY - gArcCentreY);
  const int32_t r = PythagLong(gArcStartX - gArcCentreX, gArcStartY - gArcCentreY);
  dc.WinLongArcVE(gArcCentreX, gArcCentreY, r, gRubberBandColor, aE, aS, pattern, 1);
}

// Keeps the centre on the chord's perpendicular bisector when the two radii
// differ by more than 2 units.
void CorrectArcCentre() {
  const int32_t r1 = PythagLong(gArcStartX - gArcCentreX, gArcStartY - gArcCentreY);
  const int32_t r3 = PythagLong(gArcEndX - gArcCentreX, gArcEndY - gArcCentreY);
  if (std::abs(r3 - r1) <= 2) return;
  const int32_t hx = RoundEven((gArcEndX - gArcStartX) / 2.0);
  const int32_t hy = RoundEven((gArcEndY - gArcStartY) / 2.0);
  const int32_t mx = gArcStartX + hx, my = gArcStartY + hy;
  const int32_t h = PythagLong(hx, hy);
  if (h >= r1) {
    gArcCentreX = mx;
    gArcCentreY = my;
    return;
  }
  const float c = CalcVectorAngle(gArcEndX - gArcStartX, gArcEndY - gArcStartY);
  const float o = CalcVectorAngle(gArcCentreX - mx, gArcCentreY - my);
  float e = o - c;
  if (e < 0) e += 6.283185f;
  float n = (e >= 0 && e < 3.1415929f) ? c + 1.570796f : c + 4.712389f;
  if (n >= 6.283185f) n -= 6.283185f;
  const float hs = PythagSngL(hx, hy);
  const double dist = std::sqrt(static_cast<double>(r1) * r1 - static_cast<double>(hs) * hs);
  gArcCentreX = RoundEven(gArcStartX + hx + RoundEven(dist * std::cos(n)));
  gArcCentreY = RoundEven(gArcStartY + hy + RoundEven(dist * std::sin(n)));
}

// The tangent point for the pointer at (x, y); false inside the circle.
bool TangentAnchor(int32_t x, int32_t y) {
  const int32_t dx = x - gTangentCentreX, dy = y - gTangentCentreY;
  const float a = CalcVectorAngle(dx, dy);
  const float d = PythagSngL(dx, dy);
  if (!(d > gTangentRadiusF)) return false;
  const int32_t t = RoundEven(std::sqrt(static_cast<double>(d) * d - gTangentRadiusSq));
  const float b = CalcVectorAngle(t, gTangentRadius);
  const float p = gSurfSchnittTangentSide != 0 ? AddAnglesRad(a + b, 4.712389f) : AddAnglesRad(a - b, 1.570796f);
  gSurfSchnittAnchorX = gTangentCentreX + RoundEven(std::cos(p) * gTangentRadiusF);
  gSurfSchnittAnchorY = gTangentCentreY + RoundEven(std::sin(p) * gTangentRadiusF);
  return true;
}

// An axis on which the object has no extent (a straight symbol, a set of
// one point) gives no ratio, as in the main window's size step.
void ScalePlacementFrame(int32_t x, int32_t y) {
  gPlaceScaleX = gPlaceMaxAbsX > 0 ? std::fabs(static_cast<float>(x - gPlaceOffsetX)) / gPlaceMaxAbsX : 0.0f;
  gPlaceScaleY = gPlaceMaxAbsY > 0 ? std::fabs(static_cast<float>(y - gPlaceOffsetY)) / gPlaceMaxAbsY : 0.0f;
  const float s = std::max(gPlaceScaleX, gPlaceScaleY);
  gPlaceDstX1 = static_cast<int32_t>(std::floor(gPlaceSrcX1 * s + 0.5f));
  gPlaceDstY1 = static_cast<int32_t>(std::floor(gPlaceSrcY1 * s + 0.5f));
  gPlaceDstX2 = static_cast<int32_t>(std::floor(gPlaceSrcX2 * s + 0.5f));
  gPlaceDstY2 = static_cast<int32_t>(std::floor(gPlaceSrcY2 * s + 0.5f));
}

}  // namespace

void XorSurfCross(DrawDevice& dc, int32_t px, int32_t py, bool box) {
  if (box) {
    dc.WinLongLineDirect(px - 5, py - 5, px + 5, py - 5, gCrossColor, kSolidPattern, 1);
    dc.WinLongLineDirect(px + 5, py - 5, px + 5, py + 5, gCrossColor, kSolidPattern, 1);
    dc.WinLongLineDirect(px + 5, py + 5, px - 5, py + 5, gCrossColor, kSolidPattern, 1);
    dc.WinLongLineDirect(px - 5, py + 5, px - 5, py - 5, gCrossColor, kSolidPattern, 1);
  }
  dc.WinLongLineDirect(px, 0, px, gSurfSchnittHeightPx, gCrossColor, kSolidPattern, 1);
  dc.WinLongLineDirect(0, py, gSurfSchnittWidthPx, py, gCrossColor, kSolidPattern, 1);
}

void XorSurfLineFromAnchor(DrawDevice& dc, int32_t x, int32_t y) {
  dc.WinLongLine(gSurfSchnittAnchorX, gSurfSchnittAnchorY, x, y, gRubberBandColor);
}
void XorSurfRectFromAnchor(DrawDevice& dc, int32_t x, int32_t y) {
  dc.WinLongLineB(gSurfSchnittAnchorX, gSurfSchnittAnchorY, x, y, gRubberBandColor);
}
void XorSurfCircleAroundAnchor(DrawDevice& dc, int32_t x, int32_t y) {
  dc.WinLongCircle(x, y, PythagLong(gSurfSchnittAnchorX - x, gSurfSchnittAnchorY - y), gRubberBandColor);
}
void XorSurfOffsetBoxAtCursor(DrawDevice& dc, int32_t x, int32_t y) {
  dc.WinLongLineB(x + gPlaceSrcX1, y + gPlaceSrcY1, x + gPlaceSrcX2, y + gPlaceSrcY2, gRubberBandColor);
}
void XorSurfBoxAtAnchor(DrawDevice& dc) {
  dc.WinLongLineB(gPlaceOffsetX + gPlaceDstX1, gPlaceOffsetY + gPlaceDstY1, gPlaceOffsetX + gPlaceDstX2,
                  gPlaceOffsetY + gPlaceDstY2, gRubberBandColor);
}
void XorSurfTwoLinesToCursor(DrawDevice& dc, int32_t x, int32_t y) {
  dc.WinLongLine(gSurfSchnittAnchorX, gSurfSchnittAnchorY, x, y, gRubberBandColor);
  dc.WinLongLine(gSecondAnchorX, gSecondAnchorY, x, y, gRubberBandColor);
}

void XorSurfArcMoveCentre(DrawDevice& dc, int32_t x, int32_t y) {
  gArcCentreX = x;
  gArcCentreY = y;
  gArcStartX = gSurfSchnittAnchorX;
  gArcStartY = gSurfSchnittAnchorY;
  CorrectArcCentre();
  DrawArc(dc, -1);
}
void XorSurfArcMoveStart(DrawDevice& dc, int32_t x, int32_t y) {
  gArcStartX = x;
  gArcStartY = y;
  CorrectArcCentre();
  DrawArc(dc, gLineDashPatterns[1]);
}
void XorSurfArcMoveEnd(DrawDevice& dc, int32_t x, int32_t y) {
  gArcEndX = x;
  gArcEndY = y;
  CorrectArcCentre();
  DrawArc(dc, gLineDashPatterns[1]);
}

void DrawSurfSchnittRubberBand(DrawDevice& dc, int32_t x, int32_t y) {
  switch (gSurfSchnittInputMode) {
    case SurfSchnittInputMode::kRectangleFromAnchor: XorSurfRectFromAnchor(dc, x, y); break;
    case SurfSchnittInputMode::kCircleAroundAnchor: XorSurfCircleAroundAnchor(dc, x, y); break;
    case SurfSchnittInputMode::kTangentLine:
      if (TangentAnchor(x, y)) XorSurfLineFromAnchor(dc, x, y);
      break;
    case SurfSchnittInputMode::kOffsetBox: XorSurfOffsetBoxAtCursor(dc, x, y); break;
    case SurfSchnittInputMode::kStoredBox: XorSurfBoxAtAnchor(dc); break;
    case SurfSchnittInputMode::kTwoLinesToCursor: XorSurfTwoLinesToCursor(dc, x, y); break;
    case SurfSchnittInputMode::kArcMoveCentre: XorSurfArcMoveCentre(dc, x, y); break;
    case SurfSchnittInputMode::kArcMoveStart: XorSurfArcMoveStart(dc, x, y); break;
    case SurfSchnittInputMode::kArcMoveEnd: XorSurfArcMoveEnd(dc, x, y); break;
    default: XorSurfLineFromAnchor(dc, x, y); break;
  }
}

void MoveSurfSchnittRubberBand(DrawDevice& dc, int32_t x, int32_t y) {
  const int32_t ox = gSurfSchnittRubberEndX, oy = gSurfSchnittRubberEndY;
  switch (gSurfSchnittInputMode) {
    case SurfSchnittInputMode::kTangentLine: {
      // The old line goes from the anchor in force; the anchor then follows
      // the pointer round the circle.
      const float d = PythagSngL(ox - gTangentCentreX, oy - gTangentCentreY);
      if (d > gTangentRadiusF) XorSurfLineFromAnchor(dc, ox, oy);
      if (TangentAnchor(x, y)) XorSurfLineFromAnchor(dc, x, y);
      break;
    }
    case SurfSchnittInputMode::kStoredBox:
      if (gSurfSchnittTangentSide != 0) {
        XorSurfBoxAtAnchor(dc);
        ScalePlacementFrame(x, y);
        XorSurfBoxAtAnchor(dc);
      }
      break;
    default:
      DrawSurfSchnittRubberBand(dc, ox, oy);
      DrawSurfSchnittRubberBand(dc, x, y);
      break;
  }
  gSurfSchnittRubberEndX = x;
  gSurfSchnittRubberEndY = y;
}

void UpdateSurfSchnittCursor(DrawDevice& dc) {
  if (gSurfSchnittScale > 1.0f)
    MillimeterToPixel(gSurfSchnittCursorX, gSurfSchnittCursorY, gSurfSchnittCursorPixelX, gSurfSchnittCursorPixelY);
  const bool box = (gSurfSchnittPickFlags & 1) != 0;
  XorSurfCross(dc, gSurfSchnittCrossPixelX, gSurfSchnittCrossPixelY, box);
  XorSurfCross(dc, gSurfSchnittCursorPixelX, gSurfSchnittCursorPixelY, box);
  if (gSurfSchnittFunctionRunning != 0) MoveSurfSchnittRubberBand(dc, gSurfSchnittCursorX, gSurfSchnittCursorY);
  gSurfSchnittCrossPixelX = gSurfSchnittCursorPixelX;
  gSurfSchnittCrossPixelY = gSurfSchnittCursorPixelY;
  gSurfSchnittRubberEndX = gSurfSchnittCursorX;
  gSurfSchnittRubberEndY = gSurfSchnittCursorY;
}
