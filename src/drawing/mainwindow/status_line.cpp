// The status line's logic.
#include "drawing/mainwindow/status_line.h"

#include <charconv>
#include <cmath>

#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/text/number_text.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "startup/state.h"

namespace {

// Changes and describes the drawing state that the status line shows, without touching its
// widgets. The step and toggle functions write the shared globals, and the picture and tool-tip
// functions turn those values into resource numbers, with 0 for a width, type or layer out of
// range. Coordinates go both ways: CursorCoordinateTexts formats the cursor position for four
// cells, and TakeTypedCoordinate turns a typed pair back into a cursor position and passes it on
// as a click.
int16_t Step(int16_t value, bool up, int16_t last) {
  if (up) return value >= last ? int16_t{1} : static_cast<int16_t>(value + 1);
  return value <= 1 ? last : static_cast<int16_t>(value - 1);
}

std::string Pair(float a, float b) { return FormatFixed2(a) + " ,  " + FormatFixed2(b); }

// The angle comes first and the length second, the same order in which a typed polar pair is read.
std::string Polar(int32_t dx, int32_t dy) {
  float angle = 0, length = 0;
  ConvertCartesianToPolar(angle, length, dx, dy);
  return Pair(angle, length);
}

// The whole text must be a number: "12x" fails, as do a leading blank or plus sign. from_chars
// ignores the locale, so the decimal sign is a point.
bool ParseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// A value outside the range is brought back into it: up from 12 gives 1, down from 0 gives 9.
void StepCurrentLayer(bool up) { gCurrentLayer = Step(gCurrentLayer, up, 9); }
void StepCurrentLineType(bool up) { gCurrentLineType = Step(gCurrentLineType, up, 8); }
void StepCurrentLineWidth(bool up) { gCurrentLineWidth = Step(gCurrentLineWidth, up, 3); }

void ToggleConstructionSnap() {
  if (gCadFunction == kCmdPlotWindow) return;
  if ((gGridFlags & 8) != 0) {
    // Keeps the three low bits, so 11 becomes 3.
    gGridFlags = static_cast<int16_t>(gGridFlags & 0x7);
    // A command that picks elements itself still needs the hover search, so it is stopped only
    // when gPickKind is 0.
    if (gPickKind == 0) {
      gPickFlags = 3;
      DrawingAreaHostInForce().SetHoverTimerEnabled(false);
      if (gSelectedElement > 0) {
        Neighbours().SetInfoPanelVisible(false);
        DrawingAreaHostInForce().HighlightSelectedElement(0);
      }
      gPickFlags = 0;
    }
  } else {
    gGridFlags = static_cast<int16_t>(gGridFlags | 8);
    // If bit 1 is already set, the pick flags and the timer are left as they are.
    if ((gPickFlags & 1) == 0) {
      gPickFlags = 1;
      DrawingAreaHostInForce().SetHoverTimerEnabled(true);
    }
  }
}

void ToggleCurrentLayerLock() {
  // A layer number outside the table changes nothing; index 0 is not a layer.
  if (gCurrentLayer < 1 || gCurrentLayer >= static_cast<int16_t>(gLayerFlags.size())) return;
  auto& flags = gLayerFlags[static_cast<size_t>(gCurrentLayer)];
  flags = static_cast<int16_t>(flags ^ 2);
}

int32_t LayerPictureId(int16_t layer) { return layer >= 1 && layer <= 9 ? 300 + layer : 0; }

int32_t LineStylePictureId(int16_t width, int16_t type) {
  if (width < 1 || width > 3 || type < 1 || type > 8) return 0;
  // Each width has a block of eight pictures: width 2 with type 3 gives 400 + 8 + 2 = 410.
  return 400 + 8 * (width - 1) + (type - 1);
}

int32_t LayerLockIconId() {
  if (gCurrentLayer < 1 || gCurrentLayer >= static_cast<int16_t>(gLayerFlags.size())) return 299;
  return (gLayerFlags[static_cast<size_t>(gCurrentLayer)] & 2) != 0 ? 300 : 299;
}

int32_t ConstructionSnapPictureId() { return (gGridFlags & 8) != 0 ? 311 : 310; }

int32_t LineWidthToolTipId(int16_t width) { return width >= 1 && width <= 3 ? 3466 + width : 0; }
int32_t LineTypeToolTipId(int16_t type) { return type >= 1 && type <= 8 ? 3469 + type : 0; }

std::array<std::string, 4> CursorCoordinateTexts() {
  // Positions are whole hundredths of a millimetre, so 1250 is shown as 12.50. The A differences
  // count from the reference point, the R ones from the previous point.
  const int32_t dxA = gCursorX - gReferencePointX, dyA = gCursorY - gReferencePointY;
  const int32_t dxR = gCursorX - gPrevPointX, dyR = gCursorY - gPrevPointY;
  return {Pair(static_cast<float>(dxA) / 100.0f, static_cast<float>(dyA) / 100.0f),
          Pair(static_cast<float>(dxR) / 100.0f, static_cast<float>(dyR) / 100.0f), Polar(dxA, dyA),
          Polar(dxR, dyR)};
}

// With 10 and 5 typed in cell 1 and the previous point at (2000, 3000), the cursor goes to (3000,
// 3500).
TypedCoordinate TakeTypedCoordinate(int16_t cell, const std::string& typed, const std::string& display) {
  std::string first, second;
  if (!ParseCoordinatePairInput(first, second, typed, display)) return TypedCoordinate::kBadFormula;
  double a = 0, b = 0;
  const bool hasFirst = !first.empty() && ParseNumber(first, a);
  const bool hasSecond = !second.empty() && ParseNumber(second, b);
  // Returns before any cursor global has been written.
  if (!hasFirst && !hasSecond) return TypedCoordinate::kNoNumber;
  // Cells 0 and 1 are Cartesian, in millimetres: 12.5 is stored as 1250. Cells 2 and 3 take angle
  // and length.
  if (cell <= 1) {
    if (hasFirst) gCursorX = static_cast<int32_t>(std::nearbyint(a * 100.0));
    if (hasSecond) gCursorY = static_cast<int32_t>(std::nearbyint(b * 100.0));
  } else {
    ConvertPolarToCartesian(hasFirst ? static_cast<float>(a) : 0.0f, hasSecond ? static_cast<float>(b) : 0.0f,
                            gCursorX, gCursorY);
  }
  if ((cell & 1) != 0) {
    if (hasFirst) gCursorX += gPrevPointX;
    if (hasSecond) gCursorY += gPrevPointY;
  } else {
    gCursorX += gReferencePointX;
    gCursorY += gReferencePointY;
  }
  // The pixel position has to match the new point before the click handler and the tracking run.
  MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
  HandleDrawingClick();
  HandleTypedCoordinateMove();
  return TypedCoordinate::kTaken;
}

CellKey ClassifyCellKey(int32_t ch) {
  // Codes 40 to 57 are the digits and ( ) * + , - . / so a formula can be typed; 8 is backspace
  // and 32 the blank.
  if (ch == 8 || ch == 32 || (ch >= 40 && ch <= 57)) return CellKey::kAccept;
  switch (ch) {
    case 9: return CellKey::kNextCell;
    case 13: return CellKey::kTake;
    case 27: return CellKey::kClose;
    case 'k': case 'K': return CellKey::kToKartesian;
    case 'p': case 'P': return CellKey::kToPolar;
    default: return CellKey::kBeep;
  }
}

// Repeating a letter alternates between its two cells: K goes 0, 1, 0 and P goes 3, 2, 3.
int16_t CellForLetter(bool polar, int16_t cell) {
  if (polar) return cell == 3 ? int16_t{2} : int16_t{3};
  return cell == 0 ? int16_t{1} : int16_t{0};
}
