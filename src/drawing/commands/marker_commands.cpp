// The machining markers: TECHNOLOGIE (1001) and ZUSATZTECHNOLOGIE (1117),
// anchors of a technology record that their dialogs append; the one-click
// markers BEZUGSPUNKT (1010), WERKSTÜCK-NULLPUNKT (1032),
// AUSSPANNPOSITION (1033, with its height dialog) and WERKSTÜCKBEFESTIGUNG
// (1034); and the zero point and stock lines of a new turning drawing.
#include "drawing/commands/marker_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cam/techno/state.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/next_techno_number.h"
#include "core/services/status_bar.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/element_dialogs.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/frame_markers.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/state.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "machine/settings_names.h"
#include "startup/state.h"
#include "startup/techno_state.h"

namespace {

// Places the machining markers and fills the technology records that belong to them. The click
// steps build a marker at the cursor in the shared gCurrentElement, then either write and paint it
// at once or leave it there for a dialog. Technology markers take two clicks: the first fills
// gCurrentElement and the edit record, the second adds the end point and runs the dialog, so both
// globals must survive in between. The set-up of a turning drawing bypasses gCurrentElement and
// appends its own records straight to the store.
constexpr int16_t kMarkerLayer = 10;
constexpr int32_t kWhite = 0xFFFFFF;

void Prompt(int32_t id) { SetStatusPrompt(LoadResText(id)); }

// A marker of `type` at the cursor in gCurrentElement, as every marker
// starts: layer 10, thin and solid, the zero point and reference point
// white, the technology markers and the unclamp position with their size.
void BuildMarker(int16_t type) {
  OpenCurrentElement(type, gCursorX, gCursorY, -1);
  PutCurrentElementOnLayer(kMarkerLayer);
  // Set after the layer call, so the white holds whatever colour that call leaves.
  if (type == kElWorkZeroPoint || type == kElReferencePoint) gCurrentElement.color = kWhite;
  gCurrentElement.lineWidth = 1;
  if (type == kElUnclampPosition || type == kElTechnology || type == kElAddTechnology) gCurrentElement.value104 = 600;
}

void AppendAndPaint() {
  if (WriteCurrentElement()) PaintNewestAndCross();
}

// The view follows a new workpiece zero point: the window is held relative
// to it.
void ShiftViewByZeroPoint() {
  // Reads the zero point globals, so they must already hold the new point, and it must run once
  // per new point. Both edges move by the same amount, which keeps the window size: 0 to 50000
  // with the zero at 4000 becomes -4000 to 46000.
  gViewXMin -= gWorkpieceZeroX;
  gViewXMax -= gWorkpieceZeroX;
  gViewYMin -= gWorkpieceZeroY;
  gViewYMax -= gWorkpieceZeroY;
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
}

bool IsTechnoAnchor(int16_t type) { return type == kElTechnology || type == kElAddTechnology; }

// A technology or additional-technology marker opens its record for
// correction; no new marker is made.
void CorrectTechnoMarker(const ElementRecord& marker) {
  // -1 stands for a correction; the paths that make a new marker set 0.
  gCorrectingElement = -1;
  gCurrentElement = marker;
  // A negative refIndex would turn into a huge size_t, so it is raised to 0 first. An index beyond
  // the table leaves the edit record unchanged, and the dialog opens all the same.
  const size_t index = static_cast<size_t>(std::max(marker.refIndex, 0));
  gMainWindowMode = 0;
  if (marker.type == kElTechnology) {
    if (index < gTechnoTable.size()) gEditTechno = gTechnoTable[index];
    gTechnoEditExisting = 1;
    RunTechnoDialog();
  } else {
    if (index < gAddTechnoTable.size()) gEditAddTechno = gAddTechnoTable[index];
    RunAddTechnoDialog();
  }
}

// The marker waits for its second point.
void WaitForEndPoint() {
  Prompt(texts::kPickEndPoint);
  gCadFunctionRunning = 1;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SnapForPointInput();
}

// The second click of a technology marker: its end point, then the dialog
// that appends it.
void EndPointThenDialog(void (*dialog)()) {
  gCorrectingElement = 0;
  gCurrentElement.x2 = gCursorX;
  gCurrentElement.y2 = gCursorY;
  gMainWindowMode = 0;
  dialog();
}

// The contour-like types that NewTechnoForElement numbers per layer in lathe mode when the machine
// itself is no lathe. Zones, threads, parting elements and edge contours do not count.
bool IsOpenRun(int16_t type) {
  return type == kElLine || type == kElPolygon || type == kElArc || type == kElCurveInterpolation ||
         type == kElCurveApproximation || type == kElFreehand;
}

}  // namespace

int32_t StlZoneHeight(const ElementRecord& zone) {
  StlExtents ext;
  ComputeRotatedTriangleExtents(zone.triFirst, zone.triLast, zone.stlRotX, zone.stlRotY, zone.stlRotZ, zone.stlScaleX,
                                zone.stlScaleY, zone.stlScaleZ, ext);
  // Adding 0.5 before the cast rounds to the nearest unit, which works because fabs rules out
  // negatives: an extent of 12.346 gives 1235.
  return static_cast<int32_t>(std::fabs(ext.maxZ - ext.minZ) * 100.0f + 0.5f);
}

// Works on a copy of the defaults and overrides it step by step. The order matters: the stock
// depth test needs the number and the STL kind, and the sort key needs the final number and layer.
TechnoRecord NewTechnoForElement(const ElementRecord& picked) {
  const bool lathe = gLatheMode != 0;
  const int16_t type = picked.type;
  TechnoRecord t = gTechnoDefaultMill;
  if (type == kElZoneStl) {
    t = lathe ? gTechnoDefaultStlTurn : gTechnoDefaultStlMill;
    // Set here and not with the other kinds at the end, because the stock depth test below reads
    // it to leave STL zones out.
    t.targetKind = 3;
  } else if (type == kElThread) {
    t.isThread = 1;  // the thread flag
  }
  t.machiningUnit = gMachiningUnit;
  // Entry 1 exists only when the count is above 1; the first record keeps the default distance.
  if (gTechnoCount > 1) t.safetyDistance = gTechnoTable[1].safetyDistance;
  t.layer = picked.layer;
  if (lathe) {
    // Parting is not an open run, so the 64 below cannot overwrite this 128.
    if (type == kElParting) t.machiningKind = 128;
    if (gMachineIsLathe == 0 && IsOpenRun(type)) {
      t.number = NextFreeTechnoNumberForLayer(picked.layer);
      t.machiningKind = 64;
    } else {
      t.number = NextFreeTechnoNumber();
    }
  } else {
    // An STL zone is numbered without regard to its layer; other elements get the next number free
    // for theirs.
    t.number = type == kElZoneStl ? NextFreeTechnoNumber() : NextFreeTechnoNumberForLayer(picked.layer);
  }
  // Technology number 1 of a turning drawing takes the full stock radius as its depth and loses
  // flag bit 0; the other flag bits stay.
  if (t.targetKind < 3 && lathe && t.number == 1) {
    t.totalDepth = gStockOuterRadius;
    t.millingFlags = static_cast<int16_t>(t.millingFlags & ~1);
  }
  t.sortKey = TechnoSortKey(t.number, t.layer);
  if (type == kElZoneRectangle) t.targetKind = 1;
  else if (type == kElZoneCircle) t.targetKind = 2;
  else if (type == kElEdgeContour) t.targetKind = 4;
  else if (type == kElZoneStl) t.totalDepth = t.stlFinishTotalDepth = StlZoneHeight(picked);
  return t;
}

// ---- TECHNOLOGIE (1001)

void TechnologyFirstClick() {
  SetUndoPoint();
  StopHoverSearch();
  gCorrectingElement = 0;
  ElementRecord picked;
  // Without a readable pick no marker is built; only the anchor and the pick settings are
  // prepared.
  if (TakePick() == 0 || !ReadElementAt(gSelectedElement, picked)) {
    gCadFunctionRunning = 0;
    gAnchorX = gCursorX;
    gAnchorY = gCursorY;
    gPickKind = 1;
    gPickFlags = 1;
  } else if (IsTechnoAnchor(picked.type)) {
    CorrectTechnoMarker(picked);
  } else {
    // Clears the 1 that an earlier correction may have left.
    gTechnoEditExisting = 0;
    BuildMarker(kElTechnology);
    gEditTechno = NewTechnoForElement(picked);
    WaitForEndPoint();
  }
  RedrawCursorCross();
}

void TechnologyLaterClick() { EndPointThenDialog(RunTechnoDialog); }

// ---- ZUSATZTECHNOLOGIE (1117)

void AddTechnologyFirstClick() {
  SetUndoPoint();
  DrawingAreaHostInForce().SetHoverTimerEnabled(false);
  Neighbours().SetInfoPanelVisible(false);
  gCorrectingElement = 0;
  ElementRecord picked;
  // Unlike TECHNOLOGIE, this needs no picked element: an empty spot, or any element other than an
  // additional-technology marker, starts a new marker.
  if (TakePick() != 0 && ReadElementAt(gSelectedElement, picked) && picked.type == kElAddTechnology) {
    CorrectTechnoMarker(picked);
  } else {
    BuildMarker(kElAddTechnology);
    gEditAddTechno = gAddTechnoDefault;
    WaitForEndPoint();
  }
  RedrawCursorCross();
}

void AddTechnologyLaterClick() { EndPointThenDialog(RunAddTechnoDialog); }

// ---- BEZUGSPUNKT (1010): one per drawing; a new one replaces the old,
// undoably.

void ReferencePointClick() {
  // Checked before the old point is touched, so a full store does not cost the drawing its
  // reference point.
  if (!StoreHasRoom()) return;
  SetUndoPoint();
  // Bit 2 records that a reference point has been set; without it the scan of the store is
  // skipped.
  if ((gMarkerFlags & 2) != 0) {
    for (int32_t i = 1; i < gElementCount; ++i) {
      int16_t slot = 0;
      ElementRecord* r = SeekStoreRecord(gElementStore, i, slot);
      if (r == nullptr) continue;
      if (r->type != kElReferencePoint || r->deleted != kElementPresent) continue;
      r->deleted = kElementDeletedUndoable;
      // Must follow the change before the next seek, which may make another block the current one.
      gElementStore.MarkCurrentBlockChanged();
      ++gDeletedElementCount;
      gUndoKind = kUndoDeletedAndAppended;
      int32_t background = PicDrawFrame().BackColor();
      int16_t status = 0;
      BeginPersistentPaint();
      // Drawing the old marker in the background colour wipes it from the picture without a full
      // redraw.
      DrawElementRecord(slot, background, status);
      EndPersistentPaint();
    }
  }
  BuildMarker(kElReferencePoint);
  gReferencePointX = gCursorX;
  gReferencePointY = gCursorY;
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 2);
  AppendAndPaint();
  gCadFunctionRunning = 0;
}

// ---- WERKSTÜCK-NULLPUNKT (1032)

void WorkZeroPointClick() {
  if (!StoreHasRoom()) return;
  SetUndoPoint();
  BuildMarker(kElWorkZeroPoint);
  // Must be set before ShiftViewByZeroPoint, which subtracts these values from the window.
  gWorkpieceZeroX = gCursorX;
  gWorkpieceZeroY = gCursorY;
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 1);
  UpdateZeroPointTools();
  ShiftViewByZeroPoint();
  WriteCurrentElement();
  View().SetBusyPointer(true);
  // The window has moved, so painting the new marker alone would leave the rest at its old place;
  // everything is cleared and drawn again.
  PicDrawFrame().Cls();
  RedrawDrawing();
  RedrawCursorCross();
  gCadFunctionRunning = 0;
  View().SetBusyPointer(false);
}

// ---- AUSSPANNPOSITION (1033): the marker goes in with the height its
// dialog asks for.

void UnclampPositionClick() {
  if (!StoreHasRoom()) return;
  SetUndoPoint();
  BuildMarker(kElUnclampPosition);
  Prompt(texts::kEnterHeight);
  ValueDialogCall call;
  call.form = "frmSimpleInput";
  call.caption = LoadResText(texts::kUnclampPosition);
  call.label = LoadResText(texts::kHeightLabel);
  call.unit = LoadResText(texts::kMmBracket);
  call.value = 20.0;
  call.maximum = 320.0;
  call.minimum = 0.5;
  gValueEditKind = 4;
  gMainWindowMode = 0;
  // Nothing is appended in this function; the marker stays in gCurrentElement while the dialog
  // runs.
  RunValueDialog(call);
}

// ---- WERKSTÜCKBEFESTIGUNG (1034): stays active for the next clamp.

void ClampingClick() {
  if (!StoreHasRoom()) return;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SetUndoPoint();
  BuildMarker(kElClamp);
  AppendAndPaint();
  gCadFunctionRunning = 0;
}

// ---- A new turning drawing.

namespace {

// Written at the end of the store without committing: the new drawing is
// not changed by its own set-up.
void WriteSetUpRecord(const ElementRecord& r) {
  AppendStoreRecord(gElementStore, gElementCount, r);
}

// A line across the whole window at `at`, upright or level. It takes its ends from the view limits
// at the time of the call, so the view must already be shifted to the zero point.
ElementRecord StockLine(int32_t at, bool vertical) {
  ElementRecord r;
  r.type = kElSection;
  r.layer = 9;
  r.color = gLayerColors[9];
  r.lineWidth = 1;
  r.linePattern = gLineDashPatterns[2];
  r.visible = -1;
  if (vertical) {
    r.x1 = r.x2 = at;
    r.y1 = gViewYMin;
    r.y2 = gViewYMax;
  } else {
    r.y1 = r.y2 = at;
    r.x1 = gViewXMin;
    r.x2 = gViewXMax;
  }
  return r;
}

}  // namespace

void PlaceLatheZeroAndStockLines() {
  if (gLatheMode == 0) return;
  // Keeps the zero point 2500 clear of the stock's edge for radii from 1500 up: a radius of 2500
  // gives an offset of 3000 and a position of 5000. Smaller stock stays at 4000.
  const int32_t offset = gStockOuterRadius > 1500 ? gStockOuterRadius + 500 : 2000;
  const bool vertical = (gLatheFlags & 1) != 0;
  int32_t x = offset + 2000, y = offset + 2000;
  if (!vertical) {
    // Along the turning axis the flag picks the end. With length 10000 and a right edge of 60000,
    // x is 13000 when bit 2 is clear and 47000 when it is set. The limits hold x to 4000 short of
    // the right edge or to at least 4000.
    x = (gLatheFlags & 2) == 0 ? std::min(gStockLength + 3000, gViewXMax - 4000)
                               : std::max(4000, gViewXMax - gStockLength - 3000);
  } else {
    // The same rule for an upright axis, with bit 4 choosing the end in y.
    y = (gLatheFlags & 4) == 0 ? std::min(gStockLength + 3000, gViewYMax - 4000)
                               : std::max(4000, gViewYMax - gStockLength - 3000);
  }
  ElementRecord zero;
  zero.type = kElWorkZeroPoint;
  zero.layer = kMarkerLayer;
  zero.color = kWhite;
  zero.x1 = x;
  zero.y1 = y;
  zero.lineWidth = 1;
  zero.linePattern = -1;
  zero.visible = -1;
  WriteSetUpRecord(zero);
  gWorkpieceZeroX = x;
  gWorkpieceZeroY = y;
  gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 1);
  UpdateZeroPointTools();
  // Comes before the stock lines, whose positions are measured from the zero point and whose ends
  // are read from the shifted window.
  ShiftViewByZeroPoint();
  WriteSetUpRecord(StockLine(gStockOuterRadius, vertical));
  WriteSetUpRecord(StockLine(-gStockOuterRadius, vertical));
  // Solid stock has inner radius 0, which would put both lines on the axis.
  if (gMachineIsLathe != 0 && gStockInnerRadius > 0) {
    WriteSetUpRecord(StockLine(gStockInnerRadius, vertical));
    WriteSetUpRecord(StockLine(-gStockInnerRadius, vertical));
  }
  RedrawDrawing();
}
