// The rubber-band figures, drawn through the drawing library into picDrawFrame.
#include "drawing/pointer/rubber_bands.h"

#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/arc_centre_fit.h"
#include "core/text/number_text.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "shapes/state.h"
#include "startup/state.h"

namespace {

DrawDevice* Dc() { return PicDrawFrame().hDC(); }

// Int(v + 0.5) with Int rounding down.
int32_t IntHalfUp(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

// The shared method of the three arc bands: the centre is moved onto the
// perpendicular bisector of the chord, on the side where it (or the pointer)
// lies, so that start and end sit on one circle of the start's radius; then
// the arc is drawn clockwise from start to end (the library's arc runs
// counter-clockwise, so the end angle goes first).
void DrawReshapedArc(bool integerSquare, int16_t pattern) {
  FitArcCentre(gArcStartX, gArcStartY, gArcEndX, gArcEndY, gArcCentreX, gArcCentreY,
               integerSquare ? ArcRadiusSquare::kInteger : ArcRadiusSquare::kSingle);
  const float as = CalcVectorAngle(gArcStartX - gArcCentreX, gArcStartY - gArcCentreY);
  const float ae = CalcVectorAngle(gArcEndX - gArcCentreX, gArcEndY - gArcCentreY);
  const int32_t r = PythagLong(gArcStartX - gArcCentreX, gArcStartY - gArcCentreY);
  WinLongArcVE(Dc(), gArcCentreX, gArcCentreY, r, gRubberBandColor, ae, as, pattern, 1);
}

}  // namespace

void XorLineFromAnchor(int32_t x, int32_t y) { WinLongLine(Dc(), gAnchorX, gAnchorY, x, y, gRubberBandColor); }

void XorRectFromAnchor(int32_t x, int32_t y) { WinLongLineB(Dc(), gAnchorX, gAnchorY, x, y, gRubberBandColor); }

void XorCircleAroundAnchor(int32_t x, int32_t y) {
  WinLongCircle(Dc(), gAnchorX, gAnchorY, PythagLong(x - gAnchorX, y - gAnchorY), gRubberBandColor);
}

void XorCircleAroundCursor(int32_t x, int32_t y) {
  WinLongCircle(Dc(), x, y, PythagLong(x - gAnchorX, y - gAnchorY), gRubberBandColor);
}

void XorEllipseFromAnchor(int32_t x, int32_t y) { WinLongEllipse(Dc(), gAnchorX, gAnchorY, x, y, gRubberBandColor); }

void XorCircleStoredRadius(int32_t x, int32_t y) { WinLongCircle(Dc(), x, y, gGearPreviewSize, gRubberBandColor); }

void XorBoxAtCursor(int32_t x, int32_t y) {
  WinLongLineB(Dc(), x, y, x + gGearDiameter, y + gGearPreviewSize, gRubberBandColor);
}

void XorOffsetBoxAtCursor(int32_t x, int32_t y) {
  WinLongLineB(Dc(), x + gPlaceSrcX1, y + gPlaceSrcY1, x + gPlaceSrcX2, y + gPlaceSrcY2, gRubberBandColor);
}

void XorStoredBoxAtAnchor() {
  WinLongLineB(Dc(), gPlaceOffsetX + gPlaceDstX1, gPlaceOffsetY + gPlaceDstY1, gPlaceOffsetX + gPlaceDstX2,
               gPlaceOffsetY + gPlaceDstY2, gRubberBandColor);
}

void XorTwoLinesToCursor(int32_t x, int32_t y) {
  WinLongLine(Dc(), gAnchorX, gAnchorY, x, y, gRubberBandColor);
  WinLongLine(Dc(), gSecondAnchorX, gSecondAnchorY, x, y, gRubberBandColor);
}

void XorThreadCircleAtCursor(int32_t x, int32_t y) {
  WinLongCircle(Dc(), x, y, gThreadDiameter / 2, gRubberBandColor);
}

void PlotFrameSides(int32_t& sideX, int32_t& sideY) {
  // The section the print takes at a fixed scale: the paper upright in
  // "Hochformat", its long side along X in "Querformat", at the page set-up's
  // scale.
  const bool portrait = gPrintPortrait != 0;
  const float paperX = portrait ? gPlotPaperWidth : gPlotPaperHeight;
  const float paperY = portrait ? gPlotPaperHeight : gPlotPaperWidth;
  // A zero scale has no frame; the page set-up never makes one.
  const float scale = gPrintScaleFactor != 0 ? gPrintScaleFactor : 1.0f;
  sideX = IntHalfUp(paperX / scale);
  sideY = IntHalfUp(paperY / scale);
}

void XorPlotFrameAtCursor(int32_t x, int32_t y) {
  int32_t fx = 0, fy = 0;
  PlotFrameSides(fx, fy);
  WinLongLineB(Dc(), x, y, x + fx, y + fy, gRubberBandColor);
}

void XorPlotFrameFromAnchor(int32_t x, int32_t y) {
  int32_t sideX = 0, sideY = 0;
  PlotFrameSides(sideX, sideY);
  const int64_t ddx = static_cast<int64_t>(x) - gAnchorX, ddy = static_cast<int64_t>(y) - gAnchorY;
  int32_t dx = static_cast<int32_t>(std::min<int64_t>(std::llabs(ddx), sideX));
  int32_t dy = static_cast<int32_t>(std::min<int64_t>(std::llabs(ddy), sideY));
  if (ddx < 0) dx = -dx;
  if (ddy < 0) dy = -dy;
  WinLongLineB(Dc(), gAnchorX, gAnchorY, gAnchorX + dx, gAnchorY + dy, gRubberBandColor);
}

void XorArcMoveCentre(int32_t x, int32_t y) {
  gArcStartX = gAnchorX;
  gArcStartY = gAnchorY;
  gArcCentreX = x;
  gArcCentreY = y;
  DrawReshapedArc(true, kSolidPattern);
}

void XorArcMoveStart(int32_t x, int32_t y) {
  gArcStartX = x;
  gArcStartY = y;
  DrawReshapedArc(false, gLineDashPatterns[1]);
}

void XorArcMoveEnd(int32_t x, int32_t y) {
  gArcEndX = x;
  gArcEndY = y;
  DrawReshapedArc(false, gLineDashPatterns[1]);
}

std::pair<std::string, std::string> PrintScaleSides(float s) {
  if (s >= 1) return {FormatFixed1Compact(s), "1"};
  return {"1", FormatFixed1Compact(1.0f / s)};
}

float PrintScaleOfFields(float drawing, float printer) {
  if (drawing == 0) return 1;
  return static_cast<float>(std::floor(static_cast<double>(printer) / drawing * 100.0 + 0.5) / 100.0);
}
