// The drawing tools of bars, menus and keys: each acts at once or starts its
// command; F10 removes the element appended last; the zero-point tools follow
// the marker elements of the drawing.
#include <algorithm>

#include "cam/geometry/transform.h"
#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/element_kinds.h"
#include "core/records/techno_record.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "drawing/commands/board_commands.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_actions.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_host.h"
#include "drawing/display/view_window.h"
#include "drawing/state.h"
#include "files/file_hooks.h"

namespace {

CommandHost& Host() { return CommandHostInForce(); }

void Busy(bool on) { MainViewControls().SetBusyPointer(on); }

bool NoCommandRunning() { return gCadFunctionRunning == 0; }

// ---- F10.

// E leaves the drawing: cut from the end, flagged for the undo.
void CutLast(ElementRecord& e) {
  --gElementCount;
  e.deleted = kElementDeletedUndoable;
  gElementStore.MarkCurrentBlockChanged();
}

void CutLastReleasing(ElementRecord& e) {
  CutLast(e);
  e.ownsRef = 1;
}

// A curve or freehand run goes whole, every record flagged.
void CutRun(int32_t index) {
  const ElementRecord* last = SeekElement(index);
  if (last == nullptr) return;
  const int32_t first = std::max<int32_t>(1, index - last->runSeq + 1);
  for (int32_t i = first; i <= index; ++i) {
    ElementRecord* r = SeekElement(i);
    if (r == nullptr) continue;
    r->deleted = kElementDeletedUndoable;
    gElementStore.MarkCurrentBlockChanged();
  }
  gElementCount = first;
}

// Removes the last element (global index, slot in the current block) as its type says.
void DeleteByType(int32_t index, int16_t slot) {
  ElementRecord& e = gElementStore[slot];
  if (IsTextRefType(e.type)) return CutLastReleasing(e);
  switch (e.type) {
    case kElCurveInterpolation: case kElCurveApproximation: case kElFreehand:
      return CutRun(index);
    case kElWorkZeroPoint:
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~1);
      UpdateZeroPointTools();
      // The visible window is held relative to the zero point.
      gViewXMin += gWorkpieceZeroX;
      gViewXMax += gWorkpieceZeroX;
      gViewYMin += gWorkpieceZeroY;
      gViewYMax += gWorkpieceZeroY;
      ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
      gWorkpieceZeroX = gWorkpieceZeroY = 0;
      return CutLast(e);
    case kElUnclampPosition:
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~4);
      UpdateZeroPointTools();
      return CutLast(e);
    case kElTechnology:
      CutLastReleasing(e);
      if (e.refIndex >= 0 && static_cast<size_t>(e.refIndex) < gTechnoTable.size())
        gTechnoTable[static_cast<size_t>(e.refIndex)].slotState = kSlotRemoved;
      return;
    case kElReferencePoint:
      gMarkerFlags = static_cast<int16_t>(gMarkerFlags & ~2);
      gReferencePointX = gReferencePointY = 0;
      MainViewControls().ShowCursorCoordinates();
      return CutLast(e);
    case kElSection:
      return;
    case kElZoneRectangle: {
      // A copy: the zone routines seek other records, so the slot may name
      // another one by then.
      const ElementRecord zone = e;
      CutLast(e);
      return ZoneDeletionsInForce().DeletePlasticZoneSections(zone);
    }
    case kElZoneCircle: case kElZoneSection: {
      const ElementRecord section = e;
      CutLast(e);
      return ZoneDeletionsInForce().DeleteZoneSectionElements(section);
    }
    case kElAddTechnology:
      CutLastReleasing(e);
      if (e.refIndex >= 0 && static_cast<size_t>(e.refIndex) < gAddTechnoTable.size())
        gAddTechnoTable[static_cast<size_t>(e.refIndex)].slotState = kSlotRemoved;
      return;
    default:
      return CutLast(e);
  }
}

}  // namespace

// ---- Tools that act at once.

void ToolToggleViewTools(int32_t) {
  Busy(true);
  const bool on = !Host().ViewToolChecked();
  Host().SetViewToolsChecked(on);
  if (on)
    ZoomToViewWindow(0);
  else
    RelayoutDrawFrame();
  Busy(false);
}

void ToolViewSectionWindow(int32_t) {
  // At the full view there is nothing to move.
  if (gViewScale != gFullViewScale) ViewDialogsInForce().ShowViewSectionWindow();
}

void ToolRepaint(int32_t) {
  Busy(true);
  RedrawDrawing();
  Busy(false);
}

// Undo only where the running command has stored nothing of its own yet.
void ToolUndo(int32_t) {
  const int32_t f = gCadFunction;
  const bool running = gCadFunctionRunning != 0;
  const bool allowed = (!running && f != kCmdMove && f != kCmdDelete && f != kCmdZoneSection) ||
                       ((f == kCmdMove || f == kCmdDelete) && !running && gCommandStep == 0) ||
                       (f == kCmdZoneSection && !running && gCommandStep == 1) ||
                       (running && f == kCmdSymbolLoad && gCommandStep == 0) || (running && f == kCmdThread);
  if (allowed) RestoreUndoPoint();
}

void ToolLineTypeDialog(int32_t) {
  if (NoCommandRunning()) CadDialogsInForce().ShowFormLineType();
}
void ToolLayerDialog(int32_t) {
  if (NoCommandRunning()) CadDialogsInForce().ShowFormLayer();
}
void ToolGridDialog(int32_t) { ViewDialogsInForce().ShowGridDialog(); }

void ToolOtherStoredView(int32_t) {
  Busy(true);
  gViewIndex = static_cast<int16_t>(gViewIndex == 0 ? 1 : 0);
  ZoomToViewWindow(0);
  Busy(false);
}

void ToolLastElement(int32_t) { DeleteLastElement(); }
void ToolScaleDrawing(int32_t) { ScaleDrawing(); }

// Gears and rack: their dialog first; confirmed, the next click places them.
void ToolGear(int32_t id) {
  SetActiveCadFunction(id);
  if (Host().ShowGearDialog()) {
    gCadFunctionRunning = 1;
    gCommandStep = 0;
    gInputMode = id == kCmdRack ? InputMode::kBoxAtCursor : InputMode::kCircleStoredRadius;
  } else {
    gValueEditKind = -1;
    ReturnToPreviousCommand();
  }
}

void ToolThread(int32_t id) {
  SetActiveCadFunction(id);
  const bool confirmed = CadDialogsInForce().ShowFormGewindePara();
  gThreadParams.status = confirmed ? int16_t{0} : int16_t{-1};
  if (confirmed) {
    gCadFunctionRunning = 1;
    gCommandStep = 0;
    gInputMode = InputMode::kThreadCircle;
  } else {
    ReturnToPreviousCommand();
  }
}

void ToolPadsAndTracks(int32_t) { RunPadsAndTracks(); }
void ToolPcbOutlines(int32_t) { RunOutlineMerge(); }
void ToolPolyLayerSelect(int32_t) { Host().ShowPolyLayerSelect(); }
void ToolSectionalView(int32_t) { Host().ToggleModelSectionalView(); }
void ToolNewSection(int32_t) {
  SetUndoPoint();
  int16_t error = 0;
  Host().RunNewSectionCommand(error);
}
void ToolSectionInterpolation(int32_t) {
  int16_t error = 0;
  Host().RunSectionInterpolation(error);
}
void ToolThreeDWindow(int32_t) { Host().Show3DWindow(); }
void ToolLatheOnly(int32_t id) {
  if (gLatheMode != 0) SetActiveCadFunction(id);
}
void ToolChangeSection(int32_t) {
  SetUndoPoint();
  int16_t result = 0;
  Host().RunChangeSectionCommand(result);
}
void ToolScaleWindow(int32_t id) {
  SetUndoPoint();
  SetActiveCadFunction(id);
}
void ToolActivate(int32_t id) { SetActiveCadFunction(id); }

void DispatchDrawingTool(int32_t id) {
  if (gMainWindowMode != 1 || gDrawFrameReady == 0) return;
  // A tool may set an undo point before anything else, which would make a
  // set waiting for its scale final while it is out of the drawing.
  AbandonPendingScale();
  Host().RestartTimer1();
  HighlightSelectedElement(0);
  // An id whose row names no tool action does nothing.
  if (const DrawingCommand* row = FindDrawingCommand(id); row != nullptr && row->toolAction != nullptr)
    row->toolAction(id);
}

void DeleteLastElement() {
  AbandonPendingScale();
  if (gElementCount <= 1) {
    gElementStoreHasRoom = -1;
    return;
  }
  if (gLatheMode != 0) FileHooks().RemoveLatheContourElements();
  Busy(true);
  SetUndoPoint();
  gDrawingModified = -1;
  gProgramOutdated = -1;
  int16_t slot = 0;
  const ElementRecord* last = nullptr;
  // Elements deleted already at the end of the store go first.
  while (gElementCount != 1) {
    last = SeekStoreRecord(gElementStore, gElementCount - 1, slot);
    if (last == nullptr || last->deleted == kElementPresent) break;
    --gElementCount;
    gUndoMark = gElementCount;
    --gDeletedElementCount;
  }
  if (gElementCount > 1 && last != nullptr) {
    const int32_t index = gElementCount - 1;
    const ElementRecord& e = *last;
    const int16_t layerFlags =
        e.layer >= 0 && static_cast<size_t>(e.layer) < gLayerFlags.size() ? gLayerFlags[static_cast<size_t>(e.layer)] : 0;
    if (e.pickLock == 0 && e.contourId == 0 && (layerFlags & 3) == 3) {
      DeleteByType(index, slot);
      RedrawDrawing();
    }
  }
  Busy(false);
  gElementStoreHasRoom = -1;
}

void UpdateZeroPointTools() {
  const bool zeroPoint = (gMarkerFlags & 1) != 0;
  const bool unclamp = (gMarkerFlags & 4) != 0;
  Host().SetToolEnabled(kCmdWorkZero, !zeroPoint);
  Host().SetToolEnabled(21032, !zeroPoint);
  Host().SetToolEnabled(kCmdUnclampPosition, !unclamp);
  Host().SetToolEnabled(21033, !unclamp);
}
