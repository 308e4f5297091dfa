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
#include "drawing/pointer/input_previews.h"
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

// The preview of the running command's input mode.
InputPreview Current() { return PreviewOf(gInputMode); }

// Every switch on a preview kind names each kind: a new one is a build error
// until each step of tracking says what it draws.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

// The guide lines stand across the frame: no cross is drawn with them.
bool GuideMode() {
  switch (Current().kind) {
    case PreviewKind::kGuide:
    case PreviewKind::kLimitLines: return true;
    case PreviewKind::kRubberBand:
    case PreviewKind::kRubberBandAtCursor:
    case PreviewKind::kPlotRectangle:
    case PreviewKind::kTangentLine:
    case PreviewKind::kPlacement:
    case PreviewKind::kFreehand: return false;
  }
  return false;
}

bool Recording() { return Current().kind == PreviewKind::kFreehand && gCadFunctionRunning != 0; }

void MoveCross() {
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  DrawCursorCrossAt(gCursorPixelX, gCursorPixelY);
}

// The limit lines: the old state with the background colour as label colour,
// then the new one in black. Line mode 1 moves the lower line, 2 the upper one.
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

// The tangent line: the anchor is the tangent point on the picked circle, the line
// runs from it to the pointer; inside the circle the line goes and the anchor stays.
void TangentPreview() {
  XorLineFromAnchor(gPreviewX, gPreviewY);
  if (ComputeTangentAnchor()) XorLineFromAnchor(gCursorX, gCursorY);
}

// The placement: the pointer rescales the placement frame while the toggle is
// on. An axis on which the object has no extent (a straight symbol, a symbol
// of one point) gives no ratio, as in the size step of SKALIEREN: the other
// axis scales it, and the copy placed with this scale stays finite.
void PlacementPreview() {
  if (gPreviewToggle == 0) return;
  XorStoredBoxAtAnchor();
  gPlaceScaleX = gPlaceMaxAbsX > 0 ? static_cast<float>(std::abs(gCursorX - gPlaceOffsetX)) / gPlaceMaxAbsX : 0.0f;
  gPlaceScaleY = gPlaceMaxAbsY > 0 ? static_cast<float>(std::abs(gCursorY - gPlaceOffsetY)) / gPlaceMaxAbsY : 0.0f;
  const float s = std::max(gPlaceScaleX, gPlaceScaleY);
  auto scaled = [s](int32_t v) { return static_cast<int32_t>(std::floor(static_cast<double>(v) * s + 0.5)); };
  gPlaceDstX1 = scaled(gPlaceSrcX1);
  gPlaceDstY1 = scaled(gPlaceSrcY1);
  gPlaceDstX2 = scaled(gPlaceSrcX2);
  gPlaceDstY2 = scaled(gPlaceSrcY2);
  XorStoredBoxAtAnchor();
}

// Freehand: each handled move closes one segment at the pointer and opens the next there.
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
  const InputPreview p = Current();
  switch (p.kind) {
    case PreviewKind::kFreehand: return FreehandStep();
    case PreviewKind::kLimitLines: return LimitLines(gPreviewY, gCursorY);
    case PreviewKind::kTangentLine: return TangentPreview();
    case PreviewKind::kPlacement: return PlacementPreview();
    case PreviewKind::kPlotRectangle:
      p.figure(gPreviewX, gPreviewY);
      p.figure(gCursorX, gCursorY);
      return ShowPlotScale();
    case PreviewKind::kRubberBand:
    case PreviewKind::kRubberBandAtCursor:
    case PreviewKind::kGuide:
      p.figure(gPreviewX, gPreviewY);
      return p.figure(gCursorX, gCursorY);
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
  if (!Recording() && !GuideMode()) MoveCross();
  if (gCadFunctionRunning != 0) UpdatePreview();
  StoreAndShow();
}

void HandleTypedCoordinateMove() {
  if (gCursorPixelX == gLastCursorPixelX && gCursorPixelY == gLastCursorPixelY) return;
  gPickFlags = static_cast<int16_t>((gPickFlags & 1) | 2);
  const int32_t typedX = gCursorPixelX, typedY = gCursorPixelY;
  const bool crossMoved = !GuideMode();
  if (crossMoved) MoveCross();
  if (gCadFunctionRunning != 0) UpdatePreview();
  BackToPointer();
  // The cross goes back to the pointer whole: the one shown at the typed
  // point would stand there beside it (no later move or click knows of it)
  // until the frame happened to be painted anew.
  if (crossMoved) DrawCursorCrossAt(typedX, typedY);
}

void RefreshCursorAfterSnap() {
  if (gViewScale > 1.0f) MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  if (!Recording()) MoveCross();
  if (gCadFunctionRunning != 0) {
    if (GuideMode()) {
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
    const InputPreview p = Current();
    switch (p.kind) {
      case PreviewKind::kFreehand: FreehandStep(); break;
      case PreviewKind::kGuide:
      case PreviewKind::kLimitLines:
      case PreviewKind::kTangentLine: XorLineFromAnchor(gPreviewX, gPreviewY); break;
      case PreviewKind::kPlotRectangle:
        p.figure(gPreviewX, gPreviewY);
        ShowPlotScale();
        break;
      case PreviewKind::kRubberBandAtCursor: p.figure(gCursorX, gCursorY); break;
      case PreviewKind::kRubberBand:
      case PreviewKind::kPlacement: p.figure(gPreviewX, gPreviewY); break;
    }
  }
  BackToPointer();
}

void DrawPreviewForRepaint() {
  const InputPreview p = Current();
  switch (p.kind) {
    case PreviewKind::kFreehand: return;
    case PreviewKind::kGuide:
      PicDrawFrame().Cls();
      return p.figure(gCursorX, gCursorY);
    case PreviewKind::kLimitLines:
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
    case PreviewKind::kRubberBand:
    case PreviewKind::kRubberBandAtCursor:
    case PreviewKind::kPlotRectangle:
    case PreviewKind::kTangentLine:
    case PreviewKind::kPlacement: return p.figure(gCursorX, gCursorY);
  }
}

#pragma GCC diagnostic pop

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
