// The section window's events as logic.
#include "model3d/section/section_events.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/view_host.h"
#include "drawing/ports.h"
#include "drawing/state.h"
#include "drawing/view_dialogs/grid_dialog.h"
#include "files/state.h"
#include "model3d/section/commands/section_commands.h"
#include "model3d/section/commands/section_hooks.h"
#include "model3d/section/commands/section_routines.h"
#include "model3d/section/section_coords.h"
#include "model3d/section/section_functions.h"
#include "model3d/section/section_hover.h"
#include "model3d/section/section_state.h"
#include "model3d/section/section_view.h"
#include "model3d/section/section_xor.h"
#include "model3d/zones/surface_state.h"
#include "platform/draw_library.h"
#include "platform/int_helpers.h"

namespace {

// Turns pointer, key, tool and timer events of the section window into changes of shared global
// state and repaints through the host. Elements are painted into the persistent image, while the
// cross and the rubber band are XOR strokes on the screen that are removed by drawing them again.
// One shared walk searches for the element under a resting pointer in timer slices, steered by the
// pick flags: 1 for pick box on, 2 for pointer moved, 4 for search finished. Clicks, tools and
// function changes cancel that walk before they act, and choosing a function resets step, flags
// and input mode.
SurfSchnittHoverWalk gWalk;
// Width in pixels offered to the zoom routines; load and resize set it, so a zoom started from a
// tool or a window fits the latest size.
int32_t gUsableWidth = 0;

bool ReadElement(int32_t index, ElementRecord& out) {
  // Valid indices run from 1 to gElementCount - 1, so index 0, which stands for no selection, is
  // refused here as well.
  if (index < 1 || index >= gElementCount) return false;
  bool read = false;
  WalkPagedRecords(gElementStore, index, index, [&](ElementRecord& r, int32_t) {
    out = r;
    read = true;
    return WalkStep::kStop;
  });
  return read;
}

// The picture ready for screen-only strokes.
DrawDevice& XorDevice(DrawFrame& picture) {
  // Auto-redraw must be off before anything is drawn, or the XOR strokes would end up in the
  // persistent image instead of on the screen alone.
  picture.SetAutoRedraw(false);
  picture.SetDrawMode(kDrawModeXorPen);
  return *picture.hDC();
}

void ShowCoordinates(SurfSchnittHost& host) { host.SetCoordinateTexts(SurfSchnittCoordinateTexts()); }

// The records the highlight paints for the element: the whole symbol (pick
// kinds 4, 5, 6, 8), the whole polygon or freehand run, a curve's first
// record, or the element alone.
std::vector<std::pair<int32_t, ElementRecord>> HighlightRecords(int32_t index) {
  std::vector<std::pair<int32_t, ElementRecord>> out;
  ElementRecord r;
  if (!ReadElement(index, r)) return out;
  const int16_t kind = gSurfSchnittPickKind;
  if ((kind == 4 || kind == 5 || kind == 6 || kind == 8) && r.groupSeq != 0) {
    // groupSeq counts from 1 inside a symbol, so the start can be computed: index 57 with groupSeq
    // 3 starts at 55. The walk then runs forward until a record with groupSeq 0 or 1, which is
    // outside the symbol or begins the next one.
    const int32_t first = std::max(1, index - r.groupSeq + 1);
    WalkPagedRecords(gElementStore, first, gElementCount - 1, [&](ElementRecord& e, int32_t i) {
      if (i > first && e.groupSeq < 2) return WalkStep::kStop;
      out.push_back({i, e});
      return WalkStep::kNext;
    });
  } else if (r.type == kElPolygon || r.type == kElFreehand) {
    // Same arithmetic with runSeq; a value of 0 is raised to 1, so such a record counts as its own
    // start. The run ends at another type or at a runSeq below 2, which keeps two adjoining
    // polygons apart.
    const int32_t first = std::max(1, index - std::max(r.runSeq, 1) + 1);
    int16_t type = 0;
    WalkPagedRecords(gElementStore, first, gElementCount - 1, [&](ElementRecord& e, int32_t i) {
      if (i == first) type = e.type;
      else if (e.type != type || e.runSeq < 2) return WalkStep::kStop;
      out.push_back({i, e});
      return WalkStep::kNext;
    });
  } else if (r.type == kElCurveInterpolation || r.type == kElCurveApproximation) {
    const int32_t first = std::max(1, index - std::max(r.runSeq, 1) + 1);
    ElementRecord f;
    if (ReadElement(first, f)) out.push_back({first, f});
  } else {
    out.push_back({index, r});
  }
  return out;
}

}  // namespace

// The highlight is painted into the persistent image, so taking it back means painting the same
// records again in their own colours. The selected index must therefore still be set when this is
// called with flag false; clearing it beforehand would skip the repaint and leave the selection
// colour behind.
void HighlightSurfSchnittSelection(SurfSchnittHost& host, bool flag) {
  if (gSurfSchnittSelectedElement > 0) {
    const auto records = HighlightRecords(gSurfSchnittSelectedElement);
    const int16_t mode = gMainWindowMode;
    // The mode is 0 while the elements are drawn and must be restored before PaintSurfSchnitt,
    // which does nothing unless the mode is 1; otherwise the cross and the rubber band wiped by
    // Cls would stay away.
    gMainWindowMode = 0;
    DrawFrame& picture = host.Picture();
    picture.SetAutoRedraw(false);
    picture.Cls();
    picture.SetDrawMode(kDrawModeCopyPen);
    picture.SetAutoRedraw(true);
    for (const auto& [i, rec] : records) DrawSurfSchnittElement(picture, rec, i, flag ? gSelectionColor : rec.color);
    picture.SetAutoRedraw(false);
    picture.SetDrawMode(kDrawModeXorPen);
    gMainWindowMode = mode;
    picture.Refresh();
    PaintSurfSchnitt(host);
  }
  if (!flag) gSurfSchnittSelectedElement = 0;
}

namespace {

void BeginHover(SurfSchnittHost& host) {
  // The walk takes its start point from the cursor before the old highlight is removed; the
  // removal also sets the selected element to 0.
  gWalk.Begin(gSurfSchnittCursorX, gSurfSchnittCursorY);
  host.FocusPicture();
  HighlightSurfSchnittSelection(host, false);
  host.SetInfoVisible(true);
  host.SetInfo(LoadResText(texts::kSearching));
}

void FinishHover(SurfSchnittHost& host) {
  // The state is taken before Cancel, but the hit's position, index and record are read after it,
  // so Cancel has to leave those values in place.
  const SurfSchnittHoverWalk::State state = gWalk.state();
  gWalk.Cancel();
  // A broken walk leaves without setting flag 4, so a later tick with the pointer at rest can
  // start the search again.
  if (state == SurfSchnittHoverWalk::State::kBroken) {
    host.SetInfoVisible(false);
    gSurfSchnittSelectedElement = 0;
    return;
  }
  // Flag 4 is set before the pointer is moved onto the hit. The small pointer move that follows
  // then counts as one after a finished search and does not drop the new highlight.
  gSurfSchnittPickFlags = static_cast<int16_t>(gSurfSchnittPickFlags | 4);
  std::string text = LoadResText(texts::kNothing);
  if (state == SurfSchnittHoverWalk::State::kFound) {
    gSurfSchnittCursorX = gWalk.hitX();
    gSurfSchnittCursorY = gWalk.hitY();
    MillimeterToPixel(gSurfSchnittCursorX, gSurfSchnittCursorY, gSurfSchnittCursorPixelX, gSurfSchnittCursorPixelY);
    DrawFrame& picture = host.Picture();
    UpdateSurfSchnittCursor(XorDevice(picture));
    picture.Refresh();
    ShowCoordinates(host);
    host.WarpPointer(gSurfSchnittCursorPixelX, gSurfSchnittCursorPixelY);
    gSurfSchnittSelectedElement = gWalk.hit();
    HighlightSurfSchnittSelection(host, true);
    text = SurfSchnittHoverStatusText(gWalk.hitRecord());
  } else {
    gSurfSchnittSelectedElement = 0;
  }
  host.SetInfoVisible(true);
  host.SetInfo(text);
}

// A walk still running ends before anything else touches the window.
void EndHoverWalk() { gWalk.Cancel(); }

}  // namespace

GridSteps SurfSchnittGridTarget::Steps() const {
  // The values are matched by position to the fields of GridSteps: the stored full-view and zoomed
  // steps first, then the two in use.
  return {gSurfSchnittFullSnapStep, gSurfSchnittZoomSnapStep, gSurfSchnittFullGridStep, gSurfSchnittZoomGridStep,
          gSurfSchnittSnapStep,     gSurfSchnittGridStep};
}

void SurfSchnittGridTarget::SetSteps(const GridSteps& s) {
  gSurfSchnittFullSnapStep = s.snapTable;
  gSurfSchnittZoomSnapStep = s.snapZoomed;
  gSurfSchnittFullGridStep = s.gridTable;
  gSurfSchnittZoomGridStep = s.gridZoomed;
  // Both stored pairs are replaced, but the steps in use come from the pair that fits the current
  // view. When zoomed, a new full-view step takes no effect until the view changes.
  const bool full = !SurfSchnittZoomed();
  gSurfSchnittSnapStep = full ? s.snapTable : s.snapZoomed;
  gSurfSchnittGridStep = full ? s.gridTable : s.gridZoomed;
}

bool SurfSchnittGridTarget::AtFullView() const { return !SurfSchnittZoomed(); }
int32_t SurfSchnittGridTarget::ActiveCommand() const { return gSurfSchnittFunction; }
int16_t SurfSchnittGridTarget::PickKind() const { return gSurfSchnittPickKind; }
int16_t SurfSchnittGridTarget::PickFlags() const { return gSurfSchnittPickFlags; }
void SurfSchnittGridTarget::SetPickFlags(int16_t flags) { gSurfSchnittPickFlags = flags; }
int32_t SurfSchnittGridTarget::SelectedElement() const { return gSurfSchnittSelectedElement; }
void SurfSchnittGridTarget::SetHoverTimerEnabled(bool on) { host_.SetHoverTimer(on); }
void SurfSchnittGridTarget::HideInfoPanel() { host_.SetInfoVisible(false); }
void SurfSchnittGridTarget::Highlight(int16_t flag) { HighlightSurfSchnittSelection(host_, flag != 0); }

void SurfSchnittGridTarget::Repaint() {
  host_.SetBusy(true);
  RedrawSurfSchnittView(host_);
  host_.SetBusy(false);
}

void SurfSchnittGridTarget::RefreshPicture() { host_.Picture().Refresh(); }
void SurfSchnittGridTarget::RepaintCovered() { PaintSurfSchnitt(host_); }

void LoadSurfSchnitt(SurfSchnittHost& host, int32_t widthPx, int32_t heightPx, int32_t travelZ) {
  EndHoverWalk();
  gSurfSchnittSkipLostFocus = 0;
  host.SetInfoVisible(false);
  // The window starts with the main drawing's steps.
  gSurfSchnittFullSnapStep = gSnapStepTable;
  gSurfSchnittZoomSnapStep = gSnapStepZoomed;
  gSurfSchnittFullGridStep = gGridStepTable;
  gSurfSchnittZoomGridStep = gGridStepZoomed;
  // The drawn area is one pixel less than the inside of the picture in each direction; the full
  // view and the centred cursor below are computed from these reduced sizes.
  gSurfSchnittWidthPx = widthPx - 1;
  gSurfSchnittHeightPx = heightPx - 1;
  gUsableWidth = gSurfSchnittWidthPx;
  ComputeSurfSchnittFullView(travelZ, gWorkAreaWidth);
  gSurfSchnittCursorPixelX = gSurfSchnittCrossPixelX = gSurfSchnittWidthPx / 2;
  gSurfSchnittCursorPixelY = gSurfSchnittCrossPixelY = gSurfSchnittHeightPx / 2;
  ShowSurfSchnittFullView(host);
  // Both stored views start with the same bounds, read after the full view is set up, so switching
  // to the other stored view has valid bounds even before the first zoom.
  const SurfSchnittView main{gViewXMin, gViewYMax, gViewXMax, gViewYMin};
  gSurfSchnittViewStack[0] = gSurfSchnittViewStack[1] = main;
  gSurfSchnittViewSlot = 0;
  // Tracking may shift the cursor pixel, so the cross position is copied from it again afterwards;
  // cross and cursor must agree before the first pointer move is compared with them.
  TrackSurfSchnittPixel();
  gSurfSchnittCrossPixelX = gSurfSchnittCursorPixelX;
  gSurfSchnittCrossPixelY = gSurfSchnittCursorPixelY;
  gSurfSchnittPrevFunction = -1;
  gSurfSchnittFunction = 0;
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittStep = 0;
  // Function 0 is already the active one here, so the selector does not overwrite the previous
  // function, which stays -1.
  SelectSurfSchnittFunction(host, 0);
  ShowCoordinates(host);
  InstallSurfSchnittHooks(host);
}

void ResizeSurfSchnitt(SurfSchnittHost& host, int32_t w, int32_t d) {
  // Widths under 227 are treated as 227: w = 200 gives 224, w = 800 gives 797. The value is stored
  // even while the section window is not open; the rest of the resize is skipped then.
  gUsableWidth = std::max(w, 227) - 3;
  if (gSurfSchnittOpen == 0) return;
  host.SetBusy(true);
  FitSurfSchnittViewToPicture(w, d);
  host.SizePicture(gSurfSchnittWidthPx + 3, gSurfSchnittHeightPx + 3);
  RedrawSurfSchnittView(host);
  host.SetBusy(false);
}

void PaintSurfSchnitt(SurfSchnittHost& host) {
  if (gMainWindowMode != 1) return;
  DrawFrame& picture = host.Picture();
  XorDevice(picture);
  // Cls removes the old screen-only strokes first. Without it, drawing the cross at an unchanged
  // place in XOR mode would erase it instead of showing it.
  picture.Cls();
  if (gCrossShown == -1)
    XorSurfCross(*picture.hDC(), gSurfSchnittCrossPixelX, gSurfSchnittCrossPixelY, (gSurfSchnittPickFlags & 1) != 0);
  if (gSurfSchnittFunctionRunning != 0) {
    DrawSurfSchnittRubberBand(*picture.hDC(), gSurfSchnittCursorX, gSurfSchnittCursorY);
    // The end point just drawn is remembered because the band can only be removed by drawing the
    // identical one again.
    gSurfSchnittRubberEndX = gSurfSchnittCursorX;
    gSurfSchnittRubberEndY = gSurfSchnittCursorY;
  }
  picture.Refresh();
}

void RedrawSurfSchnittView(SurfSchnittHost& host) {
  ApplySurfSchnittFrame();
  const bool drawable = RedrawSurfSchnittPicture(host.Picture());
  PaintSurfSchnitt(host);
  // The notice comes last, so the picture, cross and rubber band are already up to date behind the
  // message box.
  if (!drawable) host.ShowNotice(LoadResText(texts::kGridTooFine), LoadResText(texts::kAttentionTitle));
}

void ShowSurfSchnittFullView(SurfSchnittHost& host) {
  SetSurfSchnittFullView();
  host.SizePicture(gSurfSchnittWidthPx + 3, gSurfSchnittHeightPx + 3);
  RedrawSurfSchnittView(host);
}

void ZoomSurfSchnittView(SurfSchnittHost& host, int16_t mode, int32_t usableWidth) {
  // When the zoom state is not changed, nothing is resized or repainted and the zoom tools keep
  // their check mark.
  if (!ZoomSurfSchnittViewState(mode, usableWidth, gWorkAreaHeight)) return;
  TrackSurfSchnittPixel();
  ShowCoordinates(host);
  host.SizePicture(gSurfSchnittWidthPx + 3, gSurfSchnittHeightPx + 3);
  RedrawSurfSchnittView(host);
  // Setting the check mark can raise a tool click of its own. With gToolClicksEnabled at 0 the
  // dispatcher ignores it; otherwise the zoom would be toggled again from inside the zoom.
  gToolClicksEnabled = 0;
  host.SetZoomChecked(SurfSchnittZoomed());
  gToolClicksEnabled = -1;
}

void SurfSchnittMouseMove(SurfSchnittHost& host, int32_t px, int32_t py, bool shift, bool ctrl) {
  if (shift && ctrl) {
    host.WarpPointer(gSurfSchnittCrossPixelX, gSurfSchnittCrossPixelY);
    return;
  }
  if (!ctrl) gSurfSchnittCursorPixelY = py;
  if (!shift) gSurfSchnittCursorPixelX = px;
  HandleSurfSchnittMouseMove(host);
}

void HandleSurfSchnittMouseMove(SurfSchnittHost& host) {
  const int32_t px = gSurfSchnittCursorPixelX, py = gSurfSchnittCursorPixelY;
  if (px == gSurfSchnittMovePixelX && py == gSurfSchnittMovePixelY) return;
  // With the pick box on and the search finished (1 and 4), moves under 10 pixels in both
  // directions leave cursor and highlight alone. The distance is measured from the previous event,
  // since the position is stored here too: from (100, 100) a move to (106, 103) is ignored, one to
  // (112, 103) is not.
  if ((gSurfSchnittPickFlags & 5) == 5 && std::abs(px - gSurfSchnittMovePixelX) < 10 &&
      std::abs(py - gSurfSchnittMovePixelY) < 10) {
    gSurfSchnittMovePixelX = px;
    gSurfSchnittMovePixelY = py;
    return;
  }
  if ((gSurfSchnittPickFlags & 1) != 0) {
    host.SetInfoVisible(false);
    HighlightSurfSchnittSelection(host, false);
  }
  // A real move keeps the pick box flag, marks the pointer as moved and drops flag 4, so a new
  // search may start once the pointer rests.
  gSurfSchnittPickFlags = static_cast<int16_t>((gSurfSchnittPickFlags & 1) | 2);
  gSurfSchnittMovePixelX = px;
  gSurfSchnittMovePixelY = py;
  TrackSurfSchnittPixel();
  // After snapping, many moves end on the pixel where the cross already is, and nothing is drawn
  // then. The running rubber band is compared in drawing coordinates instead, because two
  // different points can share one pixel.
  if (gSurfSchnittCursorPixelX == gSurfSchnittCrossPixelX && gSurfSchnittCursorPixelY == gSurfSchnittCrossPixelY &&
      !(gSurfSchnittFunctionRunning != 0 &&
        (gSurfSchnittCursorX != gSurfSchnittRubberEndX || gSurfSchnittCursorY != gSurfSchnittRubberEndY)))
    return;
  DrawFrame& picture = host.Picture();
  UpdateSurfSchnittCursor(XorDevice(picture));
  picture.Refresh();
  ShowCoordinates(host);
}

void HandleSurfSchnittClick(SurfSchnittHost& host) {
  EndHoverWalk();
  RunSurfSchnittClick(host);
}

void HandleSurfSchnittDoubleClickEvent(SurfSchnittHost& host) {
  EndHoverWalk();
  HandleSurfSchnittDoubleClick(host);
}

void ZoomSurfSchnittWindow(SurfSchnittHost& host) { ZoomSurfSchnittView(host, 1, gUsableWidth); }

void SelectSurfSchnittFunction(SurfSchnittHost& host, int32_t id) {
  EndHoverWalk();
  const int32_t active = gSurfSchnittFunction;
  // Choosing the active function again does nothing unless that function is one that restarts.
  if (id == active && !SurfSchnittFunctionRestarts(id)) return;
  if (id != active && !IsSurfSchnittChainFunction(active)) gSurfSchnittPrevFunction = active;
  if (active == kCmdCopy) RedrawSurfSchnittView(host);
  // The highlight has to go before the pick kind is reset below: the pick kind decides whether a
  // whole symbol or a single element is repainted. With 0 already set, parts of a symbol could
  // keep the selection colour.
  if (gSurfSchnittSelectedElement > 0) HighlightSurfSchnittSelection(host, false);
  gSurfSchnittFunction = id;
  host.SetHoverTimer(false);
  host.SetInfoVisible(false);
  gSurfSchnittInputMode = SurfSchnittInputMode::kLineFromAnchor;
  gSurfSchnittStep = 0;
  gSurfSchnittPickKind = 0;
  gSurfSchnittPickFlags = 0;
  gSurfSchnittFunctionRunning = 0;
  const SurfSchnittFunctionRow* row = FindSurfSchnittFunction(id);
  // An unknown id still becomes the active function, but with the neutral state set above, no pick
  // box and the hover timer off.
  if (row == nullptr) {
    host.ShowFunctionNotAvailable();
    return;
  }
  host.SetTitleAndPrompt(LoadResText(row->title), LoadResText(row->prompt));
  gSurfSchnittInputMode = row->inputMode;
  gSurfSchnittPickKind = row->pickKind;
  bool box = row->pickBox;
  // Grid flag 8 forces the pick box on for functions that do not ask for one themselves. Flags of
  // exactly 1 let the first timer tick start a search without waiting for a move.
  if ((gGridFlags & 8) != 0) box = true;
  if (box) gSurfSchnittPickFlags = 1;
  gCrossShown = -1;
  PaintSurfSchnitt(host);
  if (box) host.SetHoverTimer(true);
  if (id == kCmdAutoTrimExtendFollow || id == kCmdThin || id == kCmdRound || id == kCmdChamfer)
    host.ShowParameterDialog(id);
  // The symbol to place comes from the symbol file dialog; its frame then
  // follows the pointer until a click fixes the position.
  if (id == kCmdSymbolLoad && CommandHostInForce().LoadFileForPlacement(5)) {
    gSurfSchnittFunctionRunning = 1;
    host.SetPrompt(LoadResText(texts::kPickPosition));
  }
}

void DispatchSurfSchnittTool(SurfSchnittHost& host, int32_t id) {
  // This is 0 while the code itself sets a zoom check mark, and such clicks must not be carried
  // out.
  if (gToolClicksEnabled == 0) return;
  EndHoverWalk();
  HighlightSurfSchnittSelection(host, false);
  switch (id) {
    case kCmdViewTable: {
      host.SetBusy(true);
      // The new state is the opposite of the check mark shown. Checked goes to the stored view of
      // the current slot, unchecked to the full view.
      const bool checked = !host.ZoomChecked();
      gToolClicksEnabled = 0;
      host.SetZoomChecked(checked);
      gToolClicksEnabled = -1;
      if (checked) ZoomSurfSchnittView(host, 0, gUsableWidth);
      else {
        ShowSurfSchnittFullView(host);
        gToolClicksEnabled = 0;
        host.SetZoomChecked(false);
        gToolClicksEnabled = -1;
      }
      host.SetBusy(false);
      return;
    }
    case kCmdRepaint:
      host.SetBusy(true);
      RedrawSurfSchnittView(host);
      host.SetBusy(false);
      return;
    case kCmdUndo: {
      // Undo is refused while a function is running, except for a loaded symbol that still hangs
      // on the pointer at step 0. Move and delete also refuse it once they are past step 0.
      const bool placing =
          gSurfSchnittFunction == kCmdSymbolLoad && gSurfSchnittFunctionRunning == 1 && gSurfSchnittStep == 0;
      if (gSurfSchnittFunctionRunning != 0 && !placing) return;
      if ((gSurfSchnittFunction == kCmdMove || gSurfSchnittFunction == kCmdDelete) && gSurfSchnittStep != 0) return;
      RestoreUndoPoint();
      RedrawSurfSchnittView(host);
      return;
    }
    case kCmdGridDialog: host.ShowGridDialog(); return;
    case kCmdOtherStoredView:
      host.SetBusy(true);
      // Toggles between slots 0 and 1: (0 + 1) % 2 = 1 and (1 + 1) % 2 = 0. Mode 0 then shows the
      // view of that slot.
      gSurfSchnittViewSlot = static_cast<int16_t>((gSurfSchnittViewSlot + 1) % 2);
      ZoomSurfSchnittView(host, 0, gUsableWidth);
      host.SetBusy(false);
      return;
    case kCmdDeleteLast: host.DeleteLastSectionElement(); return;
    case kCmdView3D: host.ShowZone3DView(); return;
    default: break;
  }
  // The drawing and editing functions the section window runs itself.
  static constexpr int32_t kDrawingFunctions[] = {
      kCmdMove, kCmdDelete, kCmdLine, kCmdArc, kCmdDetail, kCmdRotate, kCmdCopy, kCmdPolygon, kCmdTangent,
      kCmdMirrorVertical, kCmdMirrorVerticalCopy, kCmdMirrorHorizontal, kCmdMirrorHorizontalCopy, kCmdTrimExtend,
      kCmdSymbolLoad, kCmdSymbolSave, kCmdSymbolDissolve, kCmdCurveInterpolation, kCmdCurveApproximation,
      kCmdOuterTangent, kCmdInnerTangent, kCmdMovePoint, kCmdAutoTrimExtendFollow, kCmdThin, kCmdRound, kCmdChamfer,
      kCmdExtend, kCmdTrim, kCmdTrimTwoParts, kCmdExtendTwoParts,
  };
  // Ids outside this table and the cases above are ignored without a message.
  const bool drawing = std::ranges::find(kDrawingFunctions, id) != std::end(kDrawingFunctions);
  if (drawing) SelectSurfSchnittFunction(host, id);
}

bool SurfSchnittHoverRunning() { return gWalk.running(); }

void SurfSchnittHoverTick(SurfSchnittHost& host, int32_t sliceMs) {
  if ((gSurfSchnittPickFlags & 1) == 0) {
    EndHoverWalk();
    return;
  }
  // A search needs flags of exactly 1. After a move they are 3; the next tick clears flag 2 at its
  // end, and the one after that starts the search. When it finishes they are 5, which prevents a
  // repeat until the pointer moves again.
  if (!gWalk.running() && (gSurfSchnittPickFlags & 7) == 1) BeginHover(host);
  if (gWalk.running()) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(sliceMs);
    SurfSchnittHoverWalk::State state = SurfSchnittHoverWalk::State::kRunning;
    // At least one batch of 4096 runs per tick, so the search advances even with a slice of 0 ms;
    // the clock is checked between batches, not inside one.
    do {
      state = gWalk.Run(4096);
    } while (state == SurfSchnittHoverWalk::State::kRunning && std::chrono::steady_clock::now() < until);
    if (state != SurfSchnittHoverWalk::State::kRunning) FinishHover(host);
  }
  gSurfSchnittPickFlags = static_cast<int16_t>(gSurfSchnittPickFlags & ~2);
}

int32_t SurfSchnittHoverSearchAndSnap(SurfSchnittHost& host) {
  // Starting again replaces a walk the timer may have begun. The result is the hit's index, or 0
  // when nothing was found or the walk broke off.
  BeginHover(host);
  gWalk.RunToEnd();
  FinishHover(host);
  return gSurfSchnittSelectedElement;
}

bool SurfSchnittKeyDown(SurfSchnittHost& host, int16_t key, bool shift, bool ctrl, bool alt) {
  // Any key going down clears the mark for F1, so help opens on release only if no other key was
  // pressed in between.
  gHelpKeyDown = 0;
  const bool plain = !shift && !ctrl && !alt;
  if (key == kSurfKeyF1 && plain) {
    gHelpKeyDown = -1;
    return true;
  }
  if (gMainWindowMode != 1) return false;
  if (plain) {
    switch (key) {
      case kSurfKeyF2: gGridFlags = static_cast<int16_t>(gGridFlags ^ 1); return true;
      case kSurfKeyF3:
      case kSurfKeyF4: return true;
      case kSurfKeyF5:
        host.SetBusy(true);
        RedrawSurfSchnittView(host);
        host.SetBusy(false);
        return true;
      case kSurfKeyF9:
        gGridFlags = static_cast<int16_t>(gGridFlags ^ 2);
        host.SetBusy(true);
        RedrawSurfSchnittView(host);
        host.SetBusy(false);
        return true;
      case kSurfKeyF10:
        if (gSurfSchnittFunctionRunning != 0) return false;
        host.DeleteLastSectionElement();
        return true;
      case kSurfKeyF11:
        // Taking back a point belongs to the running point chain; without
        // one the key does nothing.
        if (!IsSurfSchnittChainFunction(gSurfSchnittFunction) || gSurfSchnittFunctionRunning == 0) return false;
        TakeBackSurfSchnittRunPoint(host);
        return true;
      default: return false;
    }
  }
  if (key == kSurfKeyF9 && ctrl && !shift && !alt) {
    EndHoverWalk();
    if ((gGridFlags & 8) != 0) {
      gGridFlags = static_cast<int16_t>(gGridFlags & ~8);
      // A function with a pick kind keeps its pick box when the forced one is switched off; for
      // the others the timer stops, the highlight is removed and the flags end at 0.
      if (gSurfSchnittPickKind == 0) {
        gSurfSchnittPickFlags = 3;
        host.SetHoverTimer(false);
        if (gSurfSchnittSelectedElement > 0) {
          host.SetInfoVisible(false);
          HighlightSurfSchnittSelection(host, false);
        }
        gSurfSchnittPickFlags = 0;
      }
    } else {
      gGridFlags = static_cast<int16_t>(gGridFlags | 8);
      // If the active function already shows a pick box, its flags and timer are left alone, so a
      // finished search is not repeated.
      if ((gSurfSchnittPickFlags & 1) == 0) {
        gSurfSchnittPickFlags = 1;
        host.SetHoverTimer(true);
      }
    }
    PaintSurfSchnitt(host);
    return true;
  }
  return false;
}

bool SurfSchnittKeyPress(SurfSchnittHost& host, char key) {
  if (key == 27) {
    const int32_t id = gSurfSchnittFunction;
    // Clearing the active function first gets past the selector's early return for an unchanged
    // id, so the running command is reset to its first step.
    gSurfSchnittFunction = 0;
    SelectSurfSchnittFunction(host, id);
    return true;
  }
  if ((key == 'w' || key == 'W') && gSurfSchnittFunction == kCmdRotate && gSurfSchnittFunctionRunning == 1 &&
      gSurfSchnittStep == 2) {
    AskSurfSchnittRotationAngle(host);
    return true;
  }
  if (key != ' ') return false;
  if (gSurfSchnittInputMode == SurfSchnittInputMode::kTangentLine && gSurfSchnittFunctionRunning == 1) {
    DrawFrame& picture = host.Picture();
    DrawDevice& dc = XorDevice(picture);
    const float d = PythagSngL(gSurfSchnittCursorX - gTangentCentreX, gSurfSchnittCursorY - gTangentCentreY);
    // The tangent exists only while the cursor is outside the circle. With a radius of 1000, a
    // distance of 1500 erases the old line, flips the side and draws the new one; a distance of
    // 800 flips the side alone. Erasing must come before the flip.
    if (d > gTangentRadiusF) XorSurfLineFromAnchor(dc, gSurfSchnittRubberEndX, gSurfSchnittRubberEndY);
    gSurfSchnittTangentSide = static_cast<int16_t>(gSurfSchnittTangentSide == 0 ? -1 : 0);
    if (d > gTangentRadiusF) DrawSurfSchnittRubberBand(*picture.hDC(), gSurfSchnittCursorX, gSurfSchnittCursorY);
    gSurfSchnittRubberEndX = gSurfSchnittCursorX;
    gSurfSchnittRubberEndY = gSurfSchnittCursorY;
    picture.Refresh();
    return true;
  }
  if (gSurfSchnittInputMode == SurfSchnittInputMode::kStoredBox) {
    gSurfSchnittTangentSide = static_cast<int16_t>(gSurfSchnittTangentSide == 0 ? -1 : 0);
    return true;
  }
  // Space starts a fresh search only when the last one has finished and the pointer has not really
  // moved since; in other states the key is not consumed here.
  if ((gSurfSchnittPickFlags & 7) == 5) {
    gSurfSchnittSelectedElement = SurfSchnittHoverSearchAndSnap(host);
    return true;
  }
  return false;
}

void SurfSchnittKeyUp(SurfSchnittHost& host, int16_t key, bool shift, bool ctrl, bool alt, int32_t toolUnderPointer,
                      bool pointerOverPicture, bool windowActive, bool machiningDbOpen) {
  const bool helpKey = key == kSurfKeyF1 && !shift && !ctrl && !alt && gHelpKeyDown == -1;
  gHelpKeyDown = 0;
  if (!helpKey || !machiningDbOpen) return;
  int32_t topic = 0;
  if (windowActive) {
    // A tool under the pointer takes precedence over the active function. With neither, or with
    // the window inactive, the topic stays 0.
    if (toolUnderPointer > 0) topic = toolUnderPointer;
    else if (pointerOverPicture && gSurfSchnittFunction > 0) topic = gSurfSchnittFunction;
  }
  if (topic == 0) host.Beep();
  host.ShowHelp(topic);
}

bool EnterSurfSchnittTypedPoint(SurfSchnittHost& host, int16_t box, const std::string& typed,
                                const std::string& current) {
  // The current cursor supplies the coordinates that the typed text leaves out. Until the text has
  // been evaluated no global is changed, so a failed entry leaves the cursor where it was.
  int32_t x = gSurfSchnittCursorX, y = gSurfSchnittCursorY;
  if (!SurfSchnittTypedPoint(box, typed, current, x, y)) {
    host.Beep();
    return false;
  }
  gSurfSchnittCursorX = x;
  gSurfSchnittCursorY = y;
  // The pixel is derived from the typed point, not the reverse, so the click works with the exact
  // coordinates instead of values rounded to pixels.
  MillimeterToPixel(x, y, gSurfSchnittCursorPixelX, gSurfSchnittCursorPixelY);
  HandleSurfSchnittClick(host);
  // The cross, the rubber band and the labels follow as after a move there.
  if (gSurfSchnittCursorPixelX != gSurfSchnittCrossPixelX || gSurfSchnittCursorPixelY != gSurfSchnittCrossPixelY) {
    gSurfSchnittPickFlags = static_cast<int16_t>((gSurfSchnittPickFlags & 1) | 2);
    DrawFrame& picture = host.Picture();
    DrawDevice& dc = XorDevice(picture);
    const bool box1 = (gSurfSchnittPickFlags & 1) != 0;
    // The old cross is drawn once more to erase it, so this must happen before the cross pixel is
    // overwritten; the second call then shows it at the new place.
    XorSurfCross(dc, gSurfSchnittCrossPixelX, gSurfSchnittCrossPixelY, box1);
    if (gSurfSchnittFunctionRunning != 0) MoveSurfSchnittRubberBand(*picture.hDC(), x, y);
    gSurfSchnittCrossPixelX = gSurfSchnittCursorPixelX;
    gSurfSchnittCrossPixelY = gSurfSchnittCursorPixelY;
    XorSurfCross(*picture.hDC(), gSurfSchnittCrossPixelX, gSurfSchnittCrossPixelY, box1);
    picture.Refresh();
  }
  ShowCoordinates(host);
  host.FocusPicture();
  return true;
}

void SwitchSurfSchnittSection(SurfSchnittHost& host, int32_t direction) {
  if (gSurfSchnittFunctionRunning != 0) return;
  // Changing the section is blocked in the middle of a command, except at step 2 of move or copy,
  // where it may go on to another section.
  if (gSurfSchnittStep != 0 &&
      !(gSurfSchnittStep == 2 && (gSurfSchnittFunction == kCmdMove || gSurfSchnittFunction == kCmdCopy)))
    return;
  if (gZoneSectionLast < 0) return;
  // The index stops at both ends: with last = 4 and shown = 4, direction +1 gives 4 again, and
  // nothing is repainted.
  const int32_t next = std::clamp(gZoneSectionShown + direction, 0, gZoneSectionLast);
  if (next != gZoneSectionShown) {
    EndHoverWalk();
    const size_t old = static_cast<size_t>(std::clamp(gZoneSectionShown, 0, gZoneSectionLast));
    host.MarkZoneSectionInDrawing(gZoneSections[old].element, gZoneSections[static_cast<size_t>(next)].element);
    ApplySurfSchnittFrame();
    gSurfSchnittSection = gZoneSections[static_cast<size_t>(next)].sectionIndex;
    // The selection is dropped without repainting its elements singly, since the whole view is
    // redrawn for the new section right after.
    gSurfSchnittSelectedElement = 0;
    RedrawSurfSchnittView(host);
  }
  gZoneSectionShown = gZoneSectionIndex = next;
}

void ForgetSurfSchnittHost() {
  EndHoverWalk();
  gSurfSchnittFunctionRunning = 0;
  gSurfSchnittFunction = 0;
  gSurfSchnittStep = 0;
  gSurfSchnittPickFlags = 0;
  gSurfSchnittPickKind = 0;
  gSurfSchnittSelectedElement = 0;
  // With the open flag at 0, a late resize just records the usable width and touches no picture.
  gSurfSchnittOpen = 0;
  RemoveSurfSchnittHooks();
}

void UnloadSurfSchnitt(SurfSchnittHost& host) {
  // The timer stops while the host is still in use; the state and the hooks are cleared next, and
  // the main window is given back last, when nothing of the section window is active any more.
  host.SetHoverTimer(false);
  ForgetSurfSchnittHost();
  host.GiveBackMainWindow();
}
