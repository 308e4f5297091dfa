// SYMBOL LADEN (1053) and BILD LADEN (1998) place the loaded symbol or
// picture, one copy per position and size click; SYMBOL SPEICHERN (1054)
// saves a window's elements as a symbol about an insertion point; SYMBOL
// AUFLÖSEN (1055) dissolves a picked symbol, or every symbol in a window.
#include "cam/geometry/window_select.h"
#include "core/command_ids.h"
#include "core/services/status_bar.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/pointer/state.h"
#include "drawing/state.h"
#include "shapes/pictures/picture_elements.h"
#include "shapes/symbols/symbol_buffer.h"

namespace {

// The placement frame at the click, unscaled, for the next copy.
void PlaceFrameAtClick() {
  gPlaceOffsetX = gCursorX;
  gPlaceOffsetY = gCursorY;
  gPlaceScaleX = gPlaceScaleY = 1;
  // The destination box equals the source box, which matches the scale of 1 set above.
  gPlaceDstX1 = gPlaceSrcX1, gPlaceDstY1 = gPlaceSrcY1;
  gPlaceDstX2 = gPlaceSrcX2, gPlaceDstY2 = gPlaceSrcY2;
  gPreviewToggle = 0;
}

void FinishWindowStep() {
  SnapForPointInput();
  RedrawCursorCross();
}

}  // namespace

// Clicks alternate between position (step 0) and size (step 1). The running flag stays 1 after a
// copy is placed, so the next click starts another copy at step 0.
void PlacementLaterClick() {
  // A full store leaves the step and the frame untouched.
  if (!StoreHasRoom()) return;
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  if (gCommandStep == 0) {
    // One undo point per placed copy.
    SetUndoPoint();
    PlaceFrameAtClick();
    gInputMode = InputMode::kStoredBox;
    gCommandStep = 1;
    gCadFunctionRunning = 1;
    SetStatusPrompt(LoadResText(texts::kChooseSize));
    return;
  }
  if (gCadFunction == kCmdSymbolLoad)
    InsertSymbolBufferAndPaintNew();
  else
    AddPictureElement();
  SetStatusPrompt(LoadResText(texts::kPickPosition));
  gInputMode = InputMode::kOffsetBox;
  gCommandStep = 0;
  gCadFunctionRunning = 1;
  // Clears the scaling of the copy just placed, so that the next preview starts unscaled from this
  // click.
  PlaceFrameAtClick();
}

// Serves two clicks of the command: the first corner, and later the insertion point.
// SymbolSaveLaterClick clears the running flag but leaves gCommandStep at 1, and that 1 is how
// this method recognises the insertion point.
void SymbolSaveFirstClick() {
  if (gCommandStep != 1) {
    gCadFunctionRunning = 1;
    gCommandStep = 1;
    SetUndoPoint();
    StopHoverSearch();
    gAnchorX = gCursorX;
    gAnchorY = gCursorY;
    SetStatusPrompt(LoadResText(texts::kSecondCorner));
  } else {
    gCommandStep = 0;
    gCadFunctionRunning = 0;
    SetStatusPrompt(LoadResText(texts::kPleaseWait));
    // The insertion point is handed over in the placement offsets, because the save takes no
    // arguments; they must be set before it runs.
    gPlaceOffsetX = gCursorX;
    gPlaceOffsetY = gCursorY;
    SaveSelectionAsSymbolFile();
    SetStatusPrompt(LoadResText(texts::kFirstCorner));
  }
  FinishWindowStep();
}

void SymbolSaveLaterClick() {
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  // The window spans the anchor stored at the first corner and the present cursor. The marked
  // elements have to stay marked until the insertion click saves them.
  MarkElementsInsideWindow(gAnchorX, gAnchorY, gCursorX, gCursorY);
  gCadFunctionRunning = 0;
  SetStatusPrompt(LoadResText(texts::kInsertionPoint));
  SnapForPointInput();
}

void SymbolDissolveFirstClick() {
  gCadFunctionRunning = 1;
  SetUndoPoint();
  StopHoverSearch();
  // A picked element dissolves its symbol at once and the command waits for a new first input.
  // Without a pick the click becomes the first window corner, and the running flag stays 1 for the
  // second.
  if (gSelectedElement >= 1) {
    SetStatusPrompt(LoadResText(texts::kPleaseWait));
    int16_t status = 0;
    ExplodeGroupAtElement(gSelectedElement, status);
    SetStatusPrompt(LoadResText(texts::kSymbolOrFirstCorner));
    gCadFunctionRunning = 0;
    // Cleared so that the next click cannot take the old index for a new pick.
    gSelectedElement = 0;
    ResumeHoverSearch(6, 3);
    return;
  }
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SetStatusPrompt(LoadResText(texts::kSecondCorner));
  FinishWindowStep();
}

void SymbolDissolveLaterClick() {
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  ExplodeGroupsInWindow(gAnchorX, gAnchorY, gCursorX, gCursorY);
  gCadFunctionRunning = 0;
  SetStatusPrompt(LoadResText(texts::kSymbolOrFirstCorner));
  // The same pick kind and flags as after dissolving a single symbol, so either a symbol or a
  // corner can follow.
  gPickKind = 6;
  gPickFlags = 3;
}
