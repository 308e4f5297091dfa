// The building blocks of the command steps: one way to start, write, commit
// and paint an element, to go back to the first step and to put the cursor
// cross back.
#include <cstddef>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/state.h"
#include "files/state.h"
#include "startup/state.h"

int16_t CurrentDashWord() {
  const int16_t style = gCurrentLayer == 9 ? gCurrentLineType : int16_t{1};
  if (style < 1 || static_cast<size_t>(style) >= gLineDashPatterns.size()) return gLineDashPatterns[1];
  return gLineDashPatterns[static_cast<size_t>(style)];
}

void OpenCurrentElement(int16_t type, int32_t x, int32_t y, int16_t lineDash) {
  gCurrentElement = gBlankElement;
  gCurrentElement.type = type;
  gCurrentElement.layer = gCurrentLayer;
  gCurrentElement.x1 = x;
  gCurrentElement.y1 = y;
  if (gCurrentLayer >= 0 && static_cast<size_t>(gCurrentLayer) < gLayerColors.size())
    gCurrentElement.color = gLayerColors[static_cast<size_t>(gCurrentLayer)];
  gCurrentElement.lineWidth = gCurrentLineWidth;
  gCurrentElement.linePattern = lineDash;
  gCurrentElement.section = gCurrentSection;
  gCurrentElement.viewCode = gSectionState1;
  gCurrentElement.viewFlag = gSectionState2;
  gCurrentElement.visible = -1;
}

bool StartElementQuietly(int16_t type, bool asCentre) {
  if (gElementStoreHasRoom == 0) {
    ShowStoreFullMessage();
    return false;
  }
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SetUndoPoint();
  OpenCurrentElement(type, gCursorX, gCursorY, gDashWord);
  if (asCentre) {
    gCurrentElement.x2 = gCursorX;
    gCurrentElement.y2 = gCursorY;
    gCurrentElement.x1 = gCurrentElement.y1 = 0;
  }
  return true;
}

bool StartElement(int16_t type, bool asCentre, int32_t promptId) {
  if (!StartElementQuietly(type, asCentre)) return false;
  gCadFunctionRunning = 1;
  SetStatusPrompt(LoadResText(promptId));
  return true;
}

bool StoreHasRoom() {
  if (gElementStoreHasRoom != 0) return true;
  ShowStoreFullMessage();
  return false;
}

bool WriteCurrentElement() {
  if (!StoreHasRoom()) return false;
  // The seek has told the user when the store could not grow.
  return AppendElement(gCurrentElement);
}

void BeginPersistentPaint() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetDrawMode(kDrawModeCopyPen);
  frame.SetAutoRedraw(true);
}

void EndPersistentPaint() {
  DrawFrame& frame = PicDrawFrame();
  frame.SetAutoRedraw(false);
  frame.SetDrawMode(kDrawModeXorPen);
}

void PaintNewestElement() {
  int16_t slot = 0;
  ElementRecord* r = SeekStoreRecord(gElementStore, gElementCount - 1, slot);
  if (r == nullptr) return;
  int32_t colour = r->color;
  int16_t status = 0;
  BeginPersistentPaint();
  DrawElementRecord(slot, colour, status);
  EndPersistentPaint();
}

bool CommitCurrentElement() {
  if (!WriteCurrentElement()) return false;
  PaintNewestElement();
  return true;
}

void PointWhenPointsCoincide() {
  if (gCurrentElement.x1 != gCurrentElement.x2 || gCurrentElement.y1 != gCurrentElement.y2) return;
  gCurrentElement.type = kElPoint;
  gCurrentElement.x2 = gCurrentElement.y2 = 0;
}

void ReturnToFirstStep(int32_t promptId) {
  gCadFunctionRunning = 0;
  gCommandStep = 0;
  SetStatusPrompt(LoadResText(promptId));
}

void RedrawCursorCross() {
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  if ((gPickFlags & 1) != 0) DrawingAreaHostInForce().SetHoverTimerEnabled(true);
  gCrossShown = -1;
}

void StopHoverSearch() {
  gPickFlags = 0;
  DrawingAreaHostInForce().SetHoverTimerEnabled(false);
  Neighbours().SetInfoPanelVisible(false);
}

void ResumeHoverSearch(int16_t pickKind, int16_t pickFlags) {
  gPickKind = pickKind;
  gPickFlags = pickFlags;
  RedrawCursorCross();
}

int32_t TakePick() { return gSelectedElement >= 1 ? gSelectedElement : 0; }

void SnapForPointInput() {
  if ((gGridFlags & 8) == 0) return;
  gPickKind = 0;
  gPickFlags = 1;
}

void ReturnToPreviousCommand() { SetActiveCadFunction(IsParameterDialogFunction() != 0 ? 0 : gPreviousCadFunction); }

void MarkConstructionPoint(int32_t x, int32_t y) {
  gMainWindowMode = 0;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  BeginPersistentPaint();
  PlotPointMarker(frame.hDC(), x, y, gSelectionColor);
  EndPersistentPaint();
  RedrawCursorCross();
  gMainWindowMode = 1;
}

void CollectArcEnds(int16_t type, int32_t endPrompt, int32_t centrePrompt) {
  if (gCommandStep == 0) {
    if (!StartElementQuietly(type, false)) return;
    // The next click comes to the first-click stage again.
    gCommandStep = 1;
    MarkConstructionPoint(gCursorX, gCursorY);
    SetStatusPrompt(LoadResText(endPrompt));
    return;
  }
  if (!StoreHasRoom()) return;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  gCurrentElement.x2 = gCursorX;
  gCurrentElement.y2 = gCursorY;
  gCadFunctionRunning = 1;
  MarkConstructionPoint(gCursorX, gCursorY);
  SetStatusPrompt(LoadResText(centrePrompt));
}
