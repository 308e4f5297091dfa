// The key tables of the main window's key preview and the handlers they name.
#include "drawing/mainwindow/main_keys.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/dialogs/value_entry.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/painters/clipboard_picture.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_window.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/mainwindow/state.h"
#include "drawing/mainwindow/status_line.h"
#include "drawing/pointer/guide_lines.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "startup/state.h"

namespace {

constexpr int16_t kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117, kF7 = 118, kF8 = 119,
                  kF9 = 120, kF10 = 121, kF11 = 122, kDelete = 46, kKeyC = 67;

bool NoCommandRunning() { return gCadFunctionRunning == 0; }
bool Layer10Pickable() { return (gLayerFlags[10] & 3) == 3; }

void Busy(MainKeyHost& h, void (*work)(MainKeyHost&)) {
  h.SetBusyPointer(true);
  work(h);
  h.SetBusyPointer(false);
}

void ToggleGridBit(MainKeyHost& h, int16_t bit, bool redraw) {
  gGridFlags = static_cast<int16_t>(gGridFlags ^ bit);
  h.ShowConstructionSnapState();
  if (redraw) Busy(h, [](MainKeyHost&) { RedrawDrawing(); });
}

// F11: the last stored segment of the run becomes the next free slot again,
// is painted over in the background colour and gives the rubber band its start.
void RemoveLastRunPoint(MainKeyHost&) {
  --gRunSequence;
  --gElementCount;
  ElementRecord* r = SeekElement(gElementCount);
  if (r == nullptr) return;
  gCurrentElement = *r;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  frame.SetAutoRedraw(true);
  frame.SetDrawMode(kDrawModeCopyPen);
  WinLongLineVE(frame.hDC(), gCurrentElement.x1, gCurrentElement.y1, gCurrentElement.x2, gCurrentElement.y2,
                frame.BackColor(), kSolidPattern, 1);
  frame.SetDrawMode(kDrawModeXorPen);
  frame.SetAutoRedraw(false);
  frame.Refresh();
  gAnchorX = gCurrentElement.x1;
  gAnchorY = gCurrentElement.y1;
}

// The walk of both marker deletions: every live element moves the undo mark,
// the first of the type is deleted and handed to `onFound`.
void DeleteFirstMarker(int16_t type, void (*onFound)()) {
  SetUndoPoint();
  gDrawingModified = -1;
  for (int32_t i = 1; i < gElementCount; ++i) {
    ElementRecord* r = SeekElement(i);
    if (r == nullptr) break;
    if (r->deleted != 0) continue;
    gUndoKind = 2;
    gUndoMark = gElementCount - 1;
    if (r->type != type) continue;
    onFound();
    r->deleted = 1;
    gElementStore.MarkCurrentBlockChanged();
    ++gDeletedElementCount;
    gElementStoreHasRoom = -1;
    break;
  }
  RedrawDrawing();
}

void DeleteReferencePoint(MainKeyHost& h) {
  h.SetBusyPointer(true);
  DeleteFirstMarker(23, [] {
    gMarkerFlags = static_cast<int16_t>(gMarkerFlags & 0x5);
    gReferencePointX = gReferencePointY = 0;
    MainViewControls().ShowCursorCoordinates();
  });
  h.SetBusyPointer(false);
}

bool ConfirmZeroPointDeletion() {
  const std::string crlf2 = "\r\n\r\n";
  const std::string prompt = LoadResText(texts::kAboutToDeleteWorkZero) + crlf2 +
                             LoadResText(texts::kPartsMayBecomeInvisible) + crlf2 +
                             LoadResText(texts::kAreYouReallySure);
  return ShowMessageBox(prompt, 276, FormatResText1(texts::kWarningTitle, kProductName)) == 6;
}

void DeleteZeroPoint(MainKeyHost& h) {
  h.SetBusyPointer(true);
  DeleteFirstMarker(19, [] {
    gViewXMin += gWorkpieceZeroX;
    gViewXMax += gWorkpieceZeroX;
    gViewYMin += gWorkpieceZeroY;
    gViewYMax += gWorkpieceZeroY;
    ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
    gWorkpieceZeroX = gWorkpieceZeroY = 0;
    gMarkerFlags = static_cast<int16_t>(gMarkerFlags & 0x6);
    MainViewControls().ShowCursorCoordinates();
  });
  h.SetBusyPointer(false);
}

// One row of a key table: the key with this modifier state is consumed when
// the condition holds (no condition: always) and then runs the action.
struct KeyRow {
  int16_t shift;
  int16_t key;
  bool (*condition)(MainKeyHost&);
  void (*action)(MainKeyHost&);
};

const std::array<KeyRow, 21> kDrawingKeys = {{
    {0, kF2, nullptr, [](MainKeyHost& h) { ToggleGridBit(h, 1, false); }},
    {0, kF3, nullptr,
     [](MainKeyHost& h) {
       Busy(h, [](MainKeyHost& w) {
         if (!w.ViewToolChecked()) return;
         w.SetViewToolsChecked(false);
         RelayoutDrawFrame();
       });
     }},
    {0, kF4, nullptr,
     [](MainKeyHost& h) {
       Busy(h, [](MainKeyHost& w) {
         if (w.ViewToolChecked()) return;
         w.SetViewToolsChecked(true);
         ZoomToViewWindow(0);
       });
     }},
    {0, kF5, nullptr, [](MainKeyHost& h) { Busy(h, [](MainKeyHost&) { RedrawDrawing(); }); }},
    {0, kF9, nullptr, [](MainKeyHost& h) { ToggleGridBit(h, 2, true); }},
    {0, kF10, [](MainKeyHost&) { return (gNoEditMask & 1) != 1 && NoCommandRunning(); },
     [](MainKeyHost&) { DeleteLastElement(); }},
    {0, kF11,
     [](MainKeyHost&) {
       return (gCadFunction == kCmdPolygon || gCadFunction == kCmdCurveInterpolation ||
               gCadFunction == kCmdCurveApproximation) &&
              gRunSequence >= 2;
     },
     RemoveLastRunPoint},
    {0, kDelete,
     [](MainKeyHost& h) {
       return NoCommandRunning() && (gMarkerFlags & 2) != 0 && Layer10Pickable() && !h.CoordinateBoxOpen();
     },
     DeleteReferencePoint},
    {2, kF4, nullptr, [](MainKeyHost&) { CenterViewAtCursor(); }},
    {2, kF5, nullptr, [](MainKeyHost&) {}},
    {2, kF6, nullptr, [](MainKeyHost& h) { ToggleGridBit(h, 4, true); }},
    {2, kF7, nullptr,
     [](MainKeyHost& h) {
       gCurrentLineWidth = static_cast<int16_t>(gCurrentLineWidth % 3 + 1);
       h.ShowCurrentLineStyle();
     }},
    {2, kF8, nullptr,
     [](MainKeyHost& h) {
       gCurrentLineType = static_cast<int16_t>(gCurrentLineType % 8 + 1);
       h.ShowCurrentLineStyle();
     }},
    {2, kF9, [](MainKeyHost&) { return gCadFunction != kCmdPlotWindow; },
     [](MainKeyHost& h) {
       ToggleConstructionSnap();
       h.ShowConstructionSnapState();
       h.RefreshDrawFrame();
     }},
    {2, kKeyC, nullptr, [](MainKeyHost&) { CopyDrawingToClipboard(); }},
    {2, kDelete,
     [](MainKeyHost& h) {
       return NoCommandRunning() && (gMarkerFlags & 1) != 0 && Layer10Pickable() && !h.CoordinateBoxOpen() &&
              ConfirmZeroPointDeletion();
     },
     DeleteZeroPoint},
}};

// Shift+F1..F9 choose the layer while no command runs (always consumed).
bool ShiftLayerKey(MainKeyHost& h, int16_t& key, int16_t shift) {
  if (shift != 1 || key < kF1 || key > kF9) return false;
  if (NoCommandRunning()) {
    gCurrentLayer = static_cast<int16_t>(key - 111);
    h.ShowCurrentLayer();
  }
  key = 0;
  return true;
}

void OpenFirstAllowed(MainKeyHost& h, int16_t& ch, int16_t a, int16_t b) {
  if (!h.StatusLineVisible()) return;
  for (int16_t cell : {a, b}) {
    if (IsCoordinateModeAllowed(cell) != 0) {
      h.OpenCoordinateBox(cell);
      ch = 0;
      return;
    }
  }
}

void SpaceKey(int16_t& ch) {
  if (gInputMode == InputMode::kLimitLines) {
    gModelLineMode = static_cast<int16_t>((gModelLineMode + 1) % 4);
    PicDrawFrame().Cls();
    if (gModelLineMode == 0 || gModelLineMode == 3) {
      // The labels in the frame's fore colour, the lines in the rubber-band colour.
      const int32_t fore = PicDrawFrame().ForeColor();
      DrawModelLowerLimitLine(gModelLowerLineY, fore);
      DrawModelUpperLimitLine(gModelUpperLineY, fore);
    }
    ch = 0;
  } else if (gInputMode == InputMode::kTangentLine && gCadFunctionRunning != 0) {
    gPreviewToggle = static_cast<int16_t>(gPreviewToggle == 0 ? -1 : 0);
    // The band drawn last stands at the preview position.
    XorLineFromAnchor(gPreviewX, gPreviewY);
    if (ComputeTangentAnchor()) XorLineFromAnchor(gCursorX, gCursorY);
    ch = 0;
  } else if (gInputMode == InputMode::kStoredBox) {
    gPreviewToggle = static_cast<int16_t>(gPreviewToggle == 0 ? -1 : 0);
    ch = 0;
  } else if ((gPickFlags & 7) == 5) {
    gSelectedElement = IdentifyElementUnderCursor(gCursorX, gCursorY);
    ch = 0;
  }
}

void EscapeKey() {
  const int32_t m = gCadFunction;
  // Only a run with a stored segment has a curve to finish; otherwise the
  // element drawn before it would be taken for the run.
  if ((m == kCmdCurveInterpolation || m == kCmdCurveApproximation) && gCadFunctionRunning != 0 && gRunSequence > 1) {
    gMainWindowMode = 0;
    DrawFrame& frame = PicDrawFrame();
    frame.Cls();
    frame.SetDrawMode(kDrawModeCopyPen);
    frame.SetAutoRedraw(true);
    FinishPolylineInput();
    frame.SetAutoRedraw(false);
    frame.SetDrawMode(kDrawModeXorPen);
    DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
    gMainWindowMode = 1;
  }
  gCadFunction = 0;
  if (IsGearGenerator(m)) return DispatchDrawingTool(m);
  if (m == kCmdScale) RedrawDrawing();
  SetActiveCadFunction(m);
}

}  // namespace

void MainKeyDown(MainKeyHost& host, int16_t& key, int16_t shift) {
  gF1Pressed = 0;
  if (key == kF1 && shift == 0) {
    gF1Pressed = -1;
    key = 0;
    return;
  }
  if (key == kServiceChordKey && shift == kServiceChordShift) {
    Neighbours().ShowServiceFunctions();
    key = 0;
    return;
  }
  if (gMainWindowMode != 1) return;
  if (ShiftLayerKey(host, key, shift)) return;
  for (const KeyRow& row : kDrawingKeys) {
    if (row.shift != shift || row.key != key) continue;
    if (row.condition && !row.condition(host)) return;
    key = 0;
    row.action(host);
    return;
  }
}

void MainKeyPress(MainKeyHost& host, int16_t& ch) {
  if (gMainWindowMode != 1) return;
  switch (ch) {
    case 'k': case 'K': return OpenFirstAllowed(host, ch, 0, 1);
    case 'p': case 'P': return OpenFirstAllowed(host, ch, 3, 2);
    case 'l': case 'L':
      if (gCadFunction != kCmdSplit) {
        gSplitAtFootPoint = 0;
        return;
      }
      gSplitAtFootPoint = static_cast<int16_t>(gSplitAtFootPoint == 0 ? -1 : 0);
      SetStatusTitle(LoadResText(gSplitAtFootPoint != 0 ? texts::kSplitWithPerpendicular : texts::kSplitHeading));
      ch = 0;
      return;
    case ' ': return SpaceKey(ch);
    case 'w': case 'W':
      // The rotation angle typed instead of pointed.
      if (gCadFunction == kCmdRotate && gCadFunctionRunning != 0 && gCommandStep == 2) AskRotationAngle();
      return;
    case 27: return EscapeKey();
    default: return;
  }
}

bool MainKeyUpWantsHelp(int16_t key, int16_t shift) {
  const bool wanted = key == kF1 && shift == 0 && gF1Pressed == -1 && Neighbours().MachiningDbOpen() != 0;
  if (key == kF1) gF1Pressed = 0;
  return wanted;
}
