// Pointer tracking over the drawing frame.
#include "drawing/pointer/tracking.h"

#include <cmath>
#include <cstdlib>

#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/guide_lines.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

constexpr int32_t kBlack = 0;

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool GuideMode(int16_t mode) { return mode == 9 || mode == 10 || mode == 18; }

void MoveCross() {
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  DrawCursorCrossAt(gCursorPixelX, gCursorPixelY);
}

// The figure of the modes that are one plain rubber band at a position.
void PlainFigure(int16_t mode, int32_t x, int32_t y) {
  switch (mode) {
    case 1: return XorCircleAroundAnchor(x, y);
    case 2: case 11: return XorRectFromAnchor(x, y);
    case 5: return XorCircleAroundCursor(x, y);
    case 6: return XorEllipseFromAnchor(x, y);
    case 7: return XorCircleStoredRadius(x, y);
    case 8: return XorBoxAtCursor(x, y);
    case 9: return DrawModelHorizontalGuide(y);
    case 13: return XorOffsetBoxAtCursor(x, y);
    case 14: return XorStoredBoxAtAnchor();
    case 15: return XorTwoLinesToCursor(x, y);
    case 16: return XorPlotFrameAtCursor(x, y);
    case 17: return XorPlotFrameFromAnchor(x, y);
    case 18: return DrawModelVerticalGuide(x);
    case 19: return XorThreadCircleAtCursor(x, y);
    case 20: return XorArcMoveCentre(x, y);
    case 21: return XorArcMoveStart(x, y);
    case 22: return XorArcMoveEnd(x, y);
    default: return XorLineFromAnchor(x, y);
  }
}

// Mode 10: the old state with the background colour as label colour, then
// the new one in black. Mode 1 moves the lower line, 2 the upper one.
void LimitLines(int32_t oldY, int32_t newY) {
  const int32_t background = PicDrawFrame().BackColor();
  switch (gModelLineMode) {
    case 0:
      DrawModelLimitLinesSymmetric(oldY, background);
      DrawModelLimitLinesSymmetric(newY, kBlack);
      break;
    case 1:
      DrawModelUpperLimitLine(gModelUpperLineY, kBlack);
      DrawModelUpperLimitLine(gModelUpperLineY, kBlack);
      DrawModelLowerLimitLine(oldY, background);
      DrawModelLowerLimitLine(newY, kBlack);
      break;
    case 2:
      DrawModelLowerLimitLine(gModelLowerLineY, kBlack);
      DrawModelLowerLimitLine(gModelLowerLineY, kBlack);
      DrawModelUpperLimitLine(oldY, background);
      DrawModelUpperLimitLine(newY, kBlack);
      break;
    default:
      DrawModelLimitLinesShifted(oldY, background);
      DrawModelLimitLinesShifted(newY, kBlack);
      break;
  }
}

void ShowPlotScale() {
  const float s = ComputePlotScale(std::abs(gCursorX - gAnchorX), std::abs(gCursorY - gAnchorY));
  if (s <= 0 || s > 1000) {
    Neighbours().SetInfoPanelVisible(false);
    return;
  }
  Neighbours().SetInfoPanelVisible(true);
  if (s >= 1)
    SetStatusInfo(FormatResText1(texts::kScaleUp, FormatFixed1Compact(s)));
  else
    SetStatusInfo(FormatResText1(texts::kScaleDown, FormatFixed1Compact(1.0f / s)));
}

// Mode 12: the anchor is the tangent point on the picked circle, the line
// runs from it to the pointer; inside the circle the line goes and the anchor stays.
void TangentPreview() {
  XorLineFromAnchor(gPreviewX, gPreviewY);
  if (ComputeTangentAnchor()) XorLineFromAnchor(gCursorX, gCursorY);
}

// Mode 14: the pointer rescales the placement frame while the toggle is on.
void PlacementPreview() {
  if (gPreviewToggle == 0) return;
  XorStoredBoxAtAnchor();
  gPlaceScaleX = static_cast<float>(std::abs(gCursorX - gPlaceOffsetX)) / gPlaceMaxAbsX;
  gPlaceScaleY = static_cast<float>(std::abs(gCursorY - gPlaceOffsetY)) / gPlaceMaxAbsY;
  const float s = std::max(gPlaceScaleX, gPlaceScaleY);
  auto scaled = [s](int32_t v) { return static_cast<int32_t>(std::floor(static_cast<double>(v) * s + 0.5)); };
  gPlaceDstX1 = scaled(gPlaceSrcX1);
  gPlaceDstY1 = scaled(gPlaceSrcY1);
  gPlaceDstX2 = scaled(gPlaceSrcX2);
  gPlaceDstY2 = scaled(gPlaceSrcY2);
  XorStoredBoxAtAnchor();
}

// Mode 4: each handled move closes one segment at the pointer and opens the next there.
void FreehandStep() {
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    gCadFunctionRunning = 0;
    return;
  }
  gCurrentElement.x2 = gCursorX;
  gCurrentElement.y2 = gCursorY;
  gCurrentElement.runSeq = gRunSequence;
  ++gRunSequence;
  DrawFrame& frame = PicDrawFrame();
  frame.SetDrawMode(kDrawModeCopyPen);
  frame.SetAutoRedraw(true);
  WinLongLineVE(frame.hDC(), gCurrentElement.x1, gCurrentElement.y1, gCurrentElement.x2, gCurrentElement.y2,
                gCurrentElement.color, kSolidPattern, 1);
  frame.SetAutoRedraw(false);
  frame.SetDrawMode(kDrawModeXorPen);
  if (!AppendElement(gCurrentElement)) {
    gCadFunctionRunning = 0;
  } else {
    gCurrentElement = gBlankElement;
    gCurrentElement.type = 11;
    gCurrentElement.layer = gCurrentLayer;
    gCurrentElement.x1 = gCursorX;
    gCurrentElement.y1 = gCursorY;
    gCurrentElement.color = gLayerColors[static_cast<size_t>(gCurrentLayer)];
    gCurrentElement.lineWidth = gCurrentLineWidth;
    gCurrentElement.linePattern = kSolidPattern;
    gCurrentElement.section = gCurrentSection;
    gCurrentElement.viewCode = gSectionState1;
    gCurrentElement.viewFlag = gSectionState2;
    gCurrentElement.visible = -1;
    gAnchorX = gCursorX;
    gAnchorY = gCursorY;
  }
  frame.Refresh();
}

// Step 11 of a move: the preview for gPreviewX/Y removed, drawn for gCursorX/Y.
void UpdatePreview() {
  switch (gInputMode) {
    case 4: return FreehandStep();
    case 10: return LimitLines(gPreviewY, gCursorY);
    case 11:
      XorRectFromAnchor(gPreviewX, gPreviewY);
      XorRectFromAnchor(gCursorX, gCursorY);
      return ShowPlotScale();
    case 12: return TangentPreview();
    case 14: return PlacementPreview();
    default:
      PlainFigure(gInputMode, gPreviewX, gPreviewY);
      PlainFigure(gInputMode, gCursorX, gCursorY);
  }
}

// The snapped coordinate and whether it needed pulling back into the view.
int32_t SnapAxis(int32_t v, int32_t lo, int32_t hi) {
  int32_t s = RoundEven(static_cast<double>(v) / gSnapStep) * gSnapStep;
  if (s < lo)
    s += gSnapStep;
  else if (s > hi)
    s -= gSnapStep;
  return s;
}

// Steps 5 to 8 of the typed move: back to the pointer, snapped whenever the
// grid snap is on, shown, and the cross drawn there.
void BackToPointer() {
  gCursorPixelX = gLastCursorPixelX;
  gCursorPixelY = gLastCursorPixelY;
  PixelToMillimeter(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  // A snap step of 0 means no snapping (the rounding would divide by 0).
  if ((gGridFlags & 1) != 0 && gSnapStep > 0) {
    gCursorX = SnapAxis(gCursorX, gViewXMin, gViewXMax);
    gCursorY = SnapAxis(gCursorY, gViewYMin, gViewYMax);
    MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  }
  MainViewControls().ShowCursorCoordinates();
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
}

// Steps 12 to 14 of a move.
void StoreAndShow() {
  gLastCursorPixelX = gCursorPixelX;
  gLastCursorPixelY = gCursorPixelY;
  gPreviewX = gCursorX;
  gPreviewY = gCursorY;
  MainViewControls().ShowCursorCoordinates();
}

}  // namespace

void HandleDrawMouseMove() {
  if (gCursorPixelX == gLastMovePixelX && gCursorPixelY == gLastMovePixelY) return;
  // While a finished search stands at the pointer, small moves are jitter;
  // each becomes the new reference, so slow drifting never ends the highlight.
  if ((gPickFlags & 5) == 5 && std::abs(gCursorPixelX - gLastMovePixelX) < 10 &&
      std::abs(gCursorPixelY - gLastMovePixelY) < 10) {
    gLastMovePixelX = gCursorPixelX;
    gLastMovePixelY = gCursorPixelY;
    return;
  }
  if ((gPickFlags & 1) != 0) {
    Neighbours().SetInfoPanelVisible(false);
    HighlightSelectedElement(0);
  }
  gPickFlags = static_cast<int16_t>((gPickFlags & 1) | 2);
  gLastMovePixelX = gCursorPixelX;
  gLastMovePixelY = gCursorPixelY;
  PixelToMillimeter(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  bool snapped = false;
  if ((gGridFlags & 1) != 0 && (gPickFlags & 1) == 0 && gSnapStep > 0) {
    const int32_t sx = SnapAxis(gCursorX, gViewXMin, gViewXMax);
    const int32_t sy = SnapAxis(gCursorY, gViewYMin, gViewYMax);
    const int64_t step = gSnapStep;
    // Only where the view is wide enough for a neighbouring grid point on
    // at least one side in one axis.
    if (sx + step <= gViewXMax || sx - step >= gViewXMin || sy + step <= gViewYMax || sy - step >= gViewYMin) {
      gCursorX = sx;
      gCursorY = sy;
      MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
      snapped = true;
    }
  }
  // Zoomed beyond one pixel per 1/100 mm the cross jumps in whole hundredths.
  if (!snapped && gViewScale > 1.0f) MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  if (gCursorPixelX == gLastCursorPixelX && gCursorPixelY == gLastCursorPixelY) return;
  const bool recording = gInputMode == 4 && gCadFunctionRunning != 0;
  if (!recording && !GuideMode(gInputMode)) MoveCross();
  if (gCadFunctionRunning != 0) UpdatePreview();
  StoreAndShow();
}

void HandleTypedCoordinateMove() {
  if (gCursorPixelX == gLastCursorPixelX && gCursorPixelY == gLastCursorPixelY) return;
  gPickFlags = static_cast<int16_t>((gPickFlags & 1) | 2);
  if (!GuideMode(gInputMode)) MoveCross();
  if (gCadFunctionRunning != 0) UpdatePreview();
  BackToPointer();
}

void RefreshCursorAfterSnap() {
  if (gViewScale > 1.0f) MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  if (!(gInputMode == 4 && gCadFunctionRunning != 0)) MoveCross();
  if (gCadFunctionRunning != 0) {
    if (GuideMode(gInputMode)) {
      XorLineFromAnchor(gPreviewX, gPreviewY);
      XorLineFromAnchor(gCursorX, gCursorY);
    } else {
      UpdatePreview();
    }
  }
  StoreAndShow();
}

void DrawCrossAndRubberBand() {
  gPickFlags = static_cast<int16_t>((gPickFlags & 1) | 2);
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  if (gCadFunctionRunning != 0) {
    switch (gInputMode) {
      case 4: FreehandStep(); break;
      case 9: case 10: case 12: case 18: XorLineFromAnchor(gPreviewX, gPreviewY); break;
      case 11:
        XorRectFromAnchor(gPreviewX, gPreviewY);
        ShowPlotScale();
        break;
      case 14: XorStoredBoxAtAnchor(); break;
      case 20: case 21: case 22: PlainFigure(gInputMode, gCursorX, gCursorY); break;
      default: PlainFigure(gInputMode, gPreviewX, gPreviewY);
    }
  }
  BackToPointer();
}

void DrawPreviewForRepaint() {
  DrawFrame& frame = PicDrawFrame();
  switch (gInputMode) {
    case 4: return;
    case 9: case 18:
      frame.Cls();
      return PlainFigure(gInputMode, gCursorX, gCursorY);
    case 10:
      switch (gModelLineMode) {
        case 0: return DrawModelLimitLinesSymmetric(gCursorY, kBlack);
        case 1:
          DrawModelUpperLimitLine(gModelUpperLineY, kBlack);
          return DrawModelLowerLimitLine(gCursorY, kBlack);
        case 2:
          DrawModelLowerLimitLine(gModelLowerLineY, kBlack);
          return DrawModelUpperLimitLine(gCursorY, kBlack);
        default: return DrawModelLimitLinesShifted(gCursorY, kBlack);
      }
    case 12: return XorLineFromAnchor(gCursorX, gCursorY);
    default: return PlainFigure(gInputMode, gCursorX, gCursorY);
  }
}

bool ComputeTangentAnchor() {
  const int32_t dx = gCursorX - gTangentCentreX, dy = gCursorY - gTangentCentreY;
  float a = CalcVectorAngle(dx, dy);
  const float d = PythagSngL(dx, dy);
  if (!(d > gTangentRadiusF)) return false;
  const int32_t t = RoundEven(std::sqrt(static_cast<double>(d) * d - gTangentRadiusSq));
  const float b = CalcVectorAngle(t, gTangentRadius);
  a = gPreviewToggle != 0 ? AddAnglesRad(a + b, kThreeHalfPiSingle) : AddAnglesRad(a - b, kHalfPiSingle);
  gAnchorX = gTangentCentreX + RoundEven(std::cos(a) * gTangentRadiusF);
  gAnchorY = gTangentCentreY + RoundEven(std::sin(a) * gTangentRadiusF);
  return true;
}

float ComputePlotScale(int32_t width, int32_t height) {
  float fx = 0, fy = 0;
  auto factor = [](float paper, int32_t side) { return side == 0 ? 0.0f : paper / static_cast<float>(side); };
  if (width > height) {
    fx = factor(gPlotPaperHeight, width);
    fy = factor(gPlotPaperWidth, height);
  } else {
    fx = factor(gPlotPaperWidth, width);
    fy = factor(gPlotPaperHeight, height);
  }
  auto round3 = [](float f) { return static_cast<float>(std::floor(f * 1000.0f + 0.5f) / 1000.0f); };
  const float s = std::min(round3(fx), round3(fy));
  return static_cast<float>(std::floor(s * 1000.0f) / 1000.0f);
}
