// The set-ups of the commands and the activation of a command.
#include <cmath>

#include "core/drawing_state.h"
#include "core/command_ids.h"
#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_actions.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/redraw.h"
#include "drawing/display/view_host.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/pointer/input_previews.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "startup/state.h"

namespace {

// A modal parameter dialog: the command goes on only when it was confirmed.
void ModalDialog(bool confirmed) {
  if (!confirmed) ReturnToPreviousCommand();
}

// 1053 and 1998: the placement runs once a file was loaded.
void LoadForPlacement(int16_t kind) {
  gInputMode = InputMode::kOffsetBox;
  if (CommandHostInForce().LoadFileForPlacement(kind)) {
    gCadFunctionRunning = 1;
    SetStatusPrompt(LoadResText(texts::kPickPosition));
  } else {
    ReturnToPreviousCommand();
  }
}

void ShowPlotScaleInfo() {
  Neighbours().SetInfoPanelVisible(true);
  // The scale as the printed footer gives it: the numbers of the page
  // set-up's fields in their order ("Zeichnung", "Drucker") read the other
  // way round from the sheet's scale.
  const auto [paper, drawing] =
      PrintScaleSides(PrintScaleOfFields(static_cast<float>(gPrintScaleDrawing), static_cast<float>(gPrintScalePrinter)));
  SetStatusInfo(FormatResText2(texts::kPlotScale, paper, drawing));
}

}  // namespace

// ---- Set-ups.

void SetUpCorrectTexts() { gCorrectingElement = -1; }
void SetUpCircularArray() { ModalDialog(CadDialogsInForce().ShowFormKreisPara()); }
void SetUpProperties() { ModalDialog(CadDialogsInForce().ShowFormCadProps()); }
void SetUpHatching() { ModalDialog(CommandHostInForce().ShowHatchingDialog()); }

void SetUpPathCorrection() { CommandHostInForce().ShowFormBahnKorr(); }
void SetUpPocket() { CommandHostInForce().ShowFormNcsFlaeche(); }
void SetUpContourTracing() { CommandHostInForce().ShowFormNcsKontur(); }
void SetUpThinning() { CommandHostInForce().ShowFormNcsVerduennen(); }
void SetUpRoundOrChamfer() { CommandHostInForce().ShowFormRundenFasen(); }

void SetUpSymbolLoad() { LoadForPlacement(5); }
void SetUpPictureLoad() { LoadForPlacement(12); }

void SetUpExternalGear() { gValueEditKind = 0; }
void SetUpInternalGear() { gValueEditKind = 1; }
void SetUpRack() { gValueEditKind = 2; }

void SetUpTurningAxis() {
  gCadFunctionRunning = 1;
  gInputMode = (gLatheFlags & 1) != 0 ? InputMode::kVerticalGuide : InputMode::kHorizontalGuide;
}

void SetUpSplit() { gSplitAtFootPoint = 0; }
void SetUpConvertToPolygon() { gConversionKind = 1; }
void SetUpConvertToLine() { gConversionKind = 2; }

// The plot windows switch construction snap off.
void SetUpPlotWindow() {
  gGridFlags = static_cast<int16_t>(gGridFlags & 7);
  DrawingAreaHostInForce().ShowConstructionSnapState();
}
void SetUpPlotFixedSection() {
  SetUpPlotWindow();
  ShowPlotScaleInfo();
  ComputePlotPaperSize();
  gCadFunctionRunning = 1;
}
void SetUpPlotVariableSection() {
  SetUpPlotWindow();
  ShowPlotScaleInfo();
}

namespace {

// Leaving a polygon or curve after exactly one stored segment: that segment
// becomes a plain line, or a point when its ends coincide.
void SettleSingleSegmentRun(int32_t oldId) {
  const int16_t runType = oldId == kCmdPolygon ? kElPolygon : oldId == kCmdCurveInterpolation ? kElCurveInterpolation : kElCurveApproximation;
  if (gRunSequence != 2 || gElementCount <= 1) return;
  ElementRecord* r = SeekElement(gElementCount - 1);
  if (r == nullptr) return;
  if (r->type != runType || r->runSeq != 1) return;
  if (r->x1 == r->x2 && r->y1 == r->y2) {
    r->type = kElPoint;
    r->x2 = r->y2 = 0;
  } else {
    r->type = kElLine;
  }
  r->runSeq = 0;
  gElementStore.MarkCurrentBlockChanged();
}

// The first rubber band of a command that its set-up started running.
void FirstRubberBand() {
  gPreviewX = gCursorX;
  gPreviewY = gCursorY;
  if (const InputPreview p = PreviewOf(gInputMode); p.shownOnActivation) p.figure(gCursorX, gCursorY);
}

}  // namespace

void SetActiveCadFunction(int32_t id) {
  // An id without a row leaves the command in force exactly as it was.
  const DrawingCommand* row = FindCadFunctionRow(id);
  if (row == nullptr) {
    ShowFunctionNotAvailable();
    return;
  }
  // Whatever waits on the command being left is settled first: a scaled set
  // comes back, a waiting section interpolation is given up.
  AbandonPendingScale();
  AbandonWaitingInterpolation();
  const int32_t oldId = gCadFunction;
  if (id == oldId) {
    if (!row->Has(kSetUpAfresh)) return;
  } else {
    switch (oldId) {
      case kCmdReferencePoint: case kCmdWorkZero: case kCmdUnclampPosition:
        break;
      case kCmdPolygon: case kCmdCurveInterpolation: case kCmdCurveApproximation:
        SettleSingleSegmentRun(oldId);
        break;
      default:
        gPreviousCadFunction = oldId;
    }
  }
  if (oldId == kCmdCopy) RedrawDrawing();

  gCadFunction = id;
  DrawingAreaHostInForce().SetHoverTimerEnabled(false);
  Neighbours().SetInfoPanelVisible(false);
  gInputMode = InputMode::kLineFromAnchor;
  gCommandStep = 0;
  gPickKind = 0;
  gPickFlags = 0;
  gCorrectingElement = 0;
  gCadFunctionRunning = 0;
  // The guide-line choice belongs to the section interpolation alone: no
  // other command may inherit it.
  gModelLineMode = 0;

  SetStatusTitleAndPrompt(LoadResText(row->titleText), LoadResText(row->promptText));
  gInputMode = row->inputMode;
  if (row->pickKind != kNoPick) {
    gPickFlags = 1;
    gPickKind = row->pickKind;
  }
  if (row->setUp != nullptr) row->setUp();

  // With construction snap on the hover search runs for every command.
  if ((gGridFlags & 8) != 0) gPickFlags = 1;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  if (gCadFunction == kCmdNewSection || gCadFunction == kCmdSectionInterpolation || gCadFunction == kCmdTurningAxis) {
    gCrossShown = 0;
  } else {
    DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
    if ((gPickFlags & 1) != 0) DrawingAreaHostInForce().SetHoverTimerEnabled(true);
    gCrossShown = -1;
  }
  if (gCadFunctionRunning == 1) FirstRubberBand();
  frame.Refresh();
}
