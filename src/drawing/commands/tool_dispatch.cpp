// The drawing tools of bars, menus and keys: each acts at once or starts its
// command; F10 removes the element appended last; the zero-point tools follow
// the marker elements of the drawing.
#include <algorithm>
#include <array>

#include "cam/geometry/transform.h"
#include "core/records/element_kinds.h"
#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "drawing/commands/board_commands.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/command_steps.h"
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

// ---- Tools that act at once.

void ToggleViewTools(int32_t) {
  Busy(true);
  const bool on = !Host().ViewToolChecked();
  Host().SetViewToolsChecked(on);
  if (on)
    ZoomToViewWindow(0);
  else
    RelayoutDrawFrame();
  Busy(false);
}

void ViewSectionWindow(int32_t) {
  // At the full view there is nothing to move.
  if (gViewScale != gFullViewScale) ViewDialogsInForce().ShowViewSectionWindow();
}

void Repaint(int32_t) {
  Busy(true);
  RedrawDrawing();
  Busy(false);
}

// Undo only where the running command has stored nothing of its own yet.
void Undo(int32_t) {
  const int32_t f = gCadFunction;
  const bool running = gCadFunctionRunning != 0;
  const bool allowed = (!running && f != 1006 && f != 1007 && f != 1089) ||
                       ((f == 1006 || f == 1007) && !running && gCommandStep == 0) ||
                       (f == 1089 && !running && gCommandStep == 1) ||
                       (running && f == 1053 && gCommandStep == 0) || (running && f == 1134);
  if (allowed) RestoreUndoPoint();
}

void LineTypeDialog(int32_t) {
  if (NoCommandRunning()) CadDialogsInForce().ShowFormLineType();
}
void LayerDialog(int32_t) {
  if (NoCommandRunning()) CadDialogsInForce().ShowFormLayer();
}
void GridDialog(int32_t) { ViewDialogsInForce().ShowGridDialog(); }

void OtherStoredView(int32_t) {
  Busy(true);
  gViewIndex = static_cast<int16_t>(gViewIndex == 0 ? 1 : 0);
  ZoomToViewWindow(0);
  Busy(false);
}

void LastElement(int32_t) { DeleteLastElement(); }
void Scale(int32_t) { ScaleDrawing(); }

// Gears and rack: their dialog first; confirmed, the next click places them.
void Gear(int32_t id) {
  SetActiveCadFunction(id);
  if (Host().ShowGearDialog()) {
    gCadFunctionRunning = 1;
    gCommandStep = 0;
    gInputMode = id == 1060 ? 8 : 7;
  } else {
    gValueEditKind = -1;
    ReturnToPreviousCommand();
  }
}

void Thread(int32_t id) {
  SetActiveCadFunction(id);
  const bool confirmed = CadDialogsInForce().ShowFormGewindePara();
  gThreadParams.status = confirmed ? int16_t{0} : int16_t{-1};
  if (confirmed) {
    gCadFunctionRunning = 1;
    gCommandStep = 0;
    gInputMode = 19;
  } else {
    ReturnToPreviousCommand();
  }
}

void PadsAndTracks(int32_t) { RunPadsAndTracks(); }
void PcbOutlines(int32_t) { RunOutlineMerge(); }
void PolyLayerSelect(int32_t) { Host().ShowPolyLayerSelect(); }
void SectionalView(int32_t) { Host().ToggleModelSectionalView(); }
void NewSection(int32_t) {
  SetUndoPoint();
  int16_t error = 0;
  Host().RunNewSectionCommand(error);
}
void SectionInterpolation(int32_t) {
  int16_t error = 0;
  Host().RunSectionInterpolation(error);
}
void ThreeDWindow(int32_t) { Host().Show3DWindow(); }
void LatheOnly(int32_t id) {
  if (gLatheMode != 0) SetActiveCadFunction(id);
}
void ChangeSection(int32_t) {
  SetUndoPoint();
  int16_t result = 0;
  Host().RunChangeSectionCommand(result);
}
void ScaleWindow(int32_t id) {
  SetUndoPoint();
  SetActiveCadFunction(id);
}
void Activate(int32_t id) { SetActiveCadFunction(id); }

// One row per tool or range of tools (first .. last), ordered; a tool
// without a row does nothing.
struct ToolRow {
  int32_t first;
  int32_t last;
  void (*action)(int32_t id);
};

constexpr std::array kToolRows = std::to_array<ToolRow>({
    {1001, 1001, Activate},
    {1002, 1002, ToggleViewTools},
    {1003, 1003, ViewSectionWindow},
    {1004, 1004, Repaint},
    {1005, 1005, Undo},
    {1006, 1007, Activate},
    {1008, 1008, LineTypeDialog},
    {1009, 1009, LayerDialog},
    {1010, 1010, Activate},
    {1012, 1015, Activate},
    {1018, 1018, GridDialog},
    {1019, 1019, Activate},
    {1020, 1020, OtherStoredView},
    {1022, 1024, Activate},
    {1028, 1040, Activate},
    {1041, 1041, LastElement},
    {1042, 1048, Activate},
    {1049, 1049, Scale},
    {1050, 1057, Activate},
    {1058, 1060, Gear},
    {1061, 1061, PadsAndTracks},
    {1062, 1062, PcbOutlines},
    {1063, 1063, PolyLayerSelect},
    {1064, 1066, Activate},
    {1068, 1068, Activate},
    {1069, 1069, SectionalView},
    {1070, 1070, NewSection},
    {1071, 1071, SectionInterpolation},
    {1072, 1072, ThreeDWindow},
    {1073, 1075, Activate},
    {1076, 1076, LatheOnly},
    {1077, 1081, Activate},
    {1083, 1084, Activate},
    {1111, 1116, Activate},
    {1119, 1127, Activate},
    {1129, 1129, SectionalView},
    {1130, 1130, ChangeSection},
    {1132, 1132, ScaleWindow},
    {1133, 1133, Activate},
    {1134, 1134, Thread},
    {1135, 1135, LatheOnly},
    {1136, 1137, Activate},
    {1139, 1144, Activate},
});

const ToolRow* FindToolRow(int32_t id) {
  const auto it = std::lower_bound(kToolRows.begin(), kToolRows.end(), id,
                                   [](const ToolRow& r, int32_t v) { return r.last < v; });
  return it != kToolRows.end() && it->first <= id ? &*it : nullptr;
}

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
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  if (full != 0) return;
  const int32_t first = std::max<int32_t>(1, index - gElementStore[slot].runSeq + 1);
  for (int32_t i = first; i <= index; ++i) {
    full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full != 0) continue;
    gElementStore[slot].deleted = kElementDeletedUndoable;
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

void DispatchDrawingTool(int32_t id) {
  if (gMainWindowMode != 1 || gDrawFrameReady == 0) return;
  // A tool may set an undo point before anything else, which would make a
  // set waiting for its scale final while it is out of the drawing.
  AbandonPendingScale();
  Host().RestartTimer1();
  HighlightSelectedElement(0);
  if (const ToolRow* row = FindToolRow(id)) row->action(id);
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
  int16_t slot = 0, block = 0, full = 0;
  // Elements deleted already at the end of the store go first.
  while (gElementCount != 1) {
    full = 0;
    SeekElementRecord(gElementCount - 1, slot, block, -1, full);
    if (full != 0 || gElementStore[slot].deleted == kElementPresent) break;
    --gElementCount;
    gUndoMark = gElementCount;
    --gDeletedElementCount;
  }
  if (gElementCount > 1 && full == 0) {
    const int32_t index = gElementCount - 1;
    const ElementRecord& e = gElementStore[slot];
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
  Host().SetToolEnabled(1032, !zeroPoint);
  Host().SetToolEnabled(21032, !zeroPoint);
  Host().SetToolEnabled(1033, !unclamp);
  Host().SetToolEnabled(21033, !unclamp);
}
