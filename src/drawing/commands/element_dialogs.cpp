// The dialog entry points of the drawing commands and what their OK and
// cancel do to the drawing.
#include "drawing/commands/element_dialogs.h"

#include <cmath>
#include <vector>

#include "cam/techno/techno_rel7.h"
#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/records/techno_record.h"
#include "core/services/rich_text_service.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/command_table.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/display/element_painter.h"
#include "drawing/display/redraw.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/mainwindow/state.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "startup/state.h"
#include "text/editors/editor_fields.h"
#include "text/layout_cache.h"
#include "text/rtf_text_elements.h"
#include "text/state.h"

bool ElementDialogs::EditText(TextEditorCall& call) {
  ShowNotAvailableYet(call.form);
  return false;
}
bool ElementDialogs::EditTechno() {
  ShowNotAvailableYet("ShowFormTechnoDialog");
  return false;
}
bool ElementDialogs::EditAddTechno() {
  ShowNotAvailableYet("ShowFormTechnoAddDispense");
  return false;
}

namespace {

ElementDialogs gNeutralDialogs;
constinit Port<ElementDialogs> gDialogsPort("ElementDialogs", gNeutralDialogs);

int32_t Hundredths(double v) { return static_cast<int32_t>(std::lround(v * 100.0)); }

// Paints the record at index in colour (the frame's background erases it).
void PaintRecordAt(int32_t index, bool erase) {
  int16_t slot = 0;
  ElementRecord* r = SeekStoreRecord(gElementStore, index, slot);
  if (r == nullptr) return;
  int32_t colour = erase ? PicDrawFrame().BackColor() : r->color;
  int16_t status = 0;
  BeginPersistentPaint();
  DrawElementRecord(slot, colour, status);
  EndPersistentPaint();
}

// The corrected element leaves the drawing until an undo. replacedMark 1:
// its text slot is freed when the deletion becomes final.
void RemoveCorrectedElement(int16_t replacedMark = -1) {
  ElementRecord* r = SeekElement(gSelectedElement);
  if (r == nullptr) return;
  if (r->deleted != kElementPresent) return;
  r->deleted = kElementDeletedUndoable;
  if (replacedMark >= 0) r->ownsRef = replacedMark;
  gElementStore.MarkCurrentBlockChanged();
  ++gDeletedElementCount;
}

// Undoes RemoveCorrectedElement and shows the element again.
void RestoreCorrectedElement() {
  ElementRecord* r = SeekElement(gSelectedElement);
  if (r == nullptr) return;
  if (r->deleted != kElementDeletedUndoable) return;
  r->deleted = kElementPresent;
  gElementStore.MarkCurrentBlockChanged();
  --gDeletedElementCount;
  PaintRecordAt(gSelectedElement, false);
}

// The correction command is ready for the next pick.
void BackToCorrecting() {
  gPickFlags = 3;
  gPickKind = 3;
  gSelectedElement = 0;
  SetStatusTitleAndPrompt(LoadResText(texts::kCorrectTexts), LoadResText(texts::kPickPart));
}

void CommandTitleAndFirstPrompt() {
  if (const DrawingCommand* row = FindCadFunctionRow(gCadFunction))
    SetStatusTitleAndPrompt(LoadResText(row->titleText), LoadResText(row->promptText));
}

bool IsTrueTypeText(int16_t type) { return type == kElRichLabel || type == kElRichEngraving || type == kElTrueTypeOnArc; }

// The single-line stroke texts store blanks too.
bool TextHasContent(int16_t type, const std::string& text) {
  if (type == kElStrokeLabel || type == kElStrokeEngraving) return SingleLineTextHasContent(text);
  return StrokeTextHasContent(text);
}

// The text block's height as it is stored: a frame text drawn and measured
// at once, a text on an arc measured in the one-line layout box.
int32_t MeasureRichText(const ElementRecord& e, const std::string& rtf) {
  if (e.type == kElTrueTypeOnArc) {
    rtbTempSL.SetTextRTF(rtf);
    const int32_t m = RtfLines().cRtfGetTotalTextHeightG(rtbTempSL);
    EmptyLayoutBox(rtbTempSL);
    return m;
  }
  DrawDevice* dc = PicDrawFrame().hDC();
  BeginPersistentPaint();
  const int32_t m = e.type == kElRichLabel
                        ? DrawRtfTextMeasured(dc, e.x1, e.y1, e.x2, e.y2, e.angle1, rtf, e.plane, e.color)
                        : DrawRtfTextRotatedMeasured(dc, e.x1, e.y1, e.x2, e.y2, e.angle1, rtf, e.plane, e.color,
                                                     e.textAlign);
  EndPersistentPaint();
  return m;
}

}  // namespace

Port<ElementDialogs>& ElementDialogsPort() { return gDialogsPort; }
ElementDialogs& ElementDialogsInForce() { return gDialogsPort.Get(); }

void RunTextEditor(TextEditorCall call) {
  const bool ok = ElementDialogsInForce().EditText(call);
  const bool correcting = gCorrectingElement != 0;
  const int16_t type = gCurrentElement.type;
  if (ok) {
    const bool trueType = IsTrueTypeText(type);
    const bool empty = trueType ? call.text.empty() : !TextHasContent(type, call.text);
    int16_t slot = call.textSlot;
    if (!empty && slot <= 0) slot = TakeFreeTextSlot();
    const bool store = !empty && slot > 0;
    gMainWindowMode = 0;
    // An emptied TrueType text removes the element; an emptied stroke text
    // changes nothing; with the text store full nothing changes.
    if (correcting && (store || (empty && trueType))) RemoveCorrectedElement(trueType ? int16_t{1} : int16_t{0});
    if (correcting && empty && trueType) {
      // Only a deletion to undo: the undo point counts it as the delete
      // command does.
      gUndoKind = kUndoDeleted;
      gUndoMark = gElementCount - 1;
    }
    if (store) {
      gTextTable[static_cast<size_t>(slot)] = call.text;
      gCurrentElement.refIndex = slot;
      if (trueType) {
        SetStatusPrompt(LoadResText(texts::kPleaseWait));
        gCurrentElement.size = MeasureRichText(gCurrentElement, call.text);
      }
      // A store that cannot take the element keeps the picked one and frees
      // the slot again.
      if (!WriteCurrentElement()) {
        gTextTable[static_cast<size_t>(slot)].clear();
        if (correcting) RestoreCorrectedElement();
      }
    }
  }
  RedrawDrawing();
  if (correcting) {
    BackToCorrecting();
  } else {
    CommandTitleAndFirstPrompt();
    if (type == kElTrueTypeOnArc || type == kElStrokeOnArc) gInputMode = InputMode::kCircleAroundCursor;
  }
  gMainWindowMode = 1;
}

void RunValueDialog(ValueDialogCall call) {
  bool ok = false;
  while ((ok = CadDialogsInForce().EditValue(call))) {
    if (call.value >= call.minimum && call.value <= call.maximum) break;
    ShowMessageBox(LoadResText(texts::kOutOfRange), kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
  }
  const int16_t kind = gValueEditKind;
  if (kind == 4) {
    // A new unclamp position: the marker goes in only with its height.
    if (ok) {
      gCurrentElement.measure = Hundredths(call.value);
      gMainWindowMode = 0;
      // The marker's tools go off only once the marker is in the store.
      if (CommitCurrentElement()) {
        gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 4);
        UpdateZeroPointTools();
      }
      gMainWindowMode = 1;
    }
    SetActiveCadFunction(gPreviousCadFunction);
    return;
  }
  if (ok) {
    RemoveCorrectedElement();
    PaintRecordAt(gSelectedElement, true);
    if (kind == 6) {
      gCurrentElement.value104 = Hundredths(call.value);
    } else {
      gCurrentElement.measure = Hundredths(call.value);
      if (call.hasHeight) gCurrentElement.value104 = Hundredths(call.height);
    }
    // A store that cannot take the copy keeps the picked element as it was.
    if (!CommitCurrentElement()) RestoreCorrectedElement();
  } else {
    // The pick highlight goes.
    PaintRecordAt(gSelectedElement, false);
  }
  RedrawCursorCross();
  gMainWindowMode = 1;
  BackToCorrecting();
}

namespace {

// Back from a technology dialog the command waits for the next part: the
// cross and its pick box are drawn again and the hover search runs again
// (its timer was stopped when the part was picked).
void TechnoDialogClosed(bool pickNext) {
  gCadFunctionRunning = 0;
  if (pickNext) {
    gPickFlags = 3;
    gPickKind = 1;
  }
  RedrawCursorCross();
  gMainWindowMode = 1;
  CommandTitleAndFirstPrompt();
}

// A corrected marker leaves the drawing, its record marked replaced.
template <class Record>
void ReplaceCorrectedMarker(std::vector<Record>& table) {
  const int32_t old = gCurrentElement.refIndex;
  RemoveCorrectedElement();
  // The next undo point frees the old record's slot.
  if (ElementRecord* r = SeekElement(gSelectedElement)) {
    r->ownsRef = 1;
    gElementStore.MarkCurrentBlockChanged();
  }
  PaintRecordAt(gSelectedElement, true);
  if (old >= 1 && static_cast<size_t>(old) < table.size()) table[static_cast<size_t>(old)].slotState = kSlotRemoved;
  // Undo brings the old marker and its record back and drops the new one.
  gUndoKind = kUndoDeletedAndAppended;
}

}  // namespace

namespace {

// The drawing's technologies are for the machine's tool changer from now on;
// the caption shows or drops "WW".
void FollowMachineToolChanger() {
  if (gToolChangerOn == gDrawingToolChangeFlag) return;
  gDrawingToolChangeFlag = gToolChangerOn;
  gCaptionToolChange = gToolChangerOn;
  const std::string name =
      gCurrentFileName == LoadResText(texts::kNoNamePlaceholder) ? std::string() : gCurrentFileName;
  FileCommands().SetMainCaption(gDrawingFolder, name);
}

// OK stores the edited record in a new slot of its table and appends the
// marker naming it.
template <class Record>
void StoreRecordAndMarker(bool confirmed, int16_t (*alloc)(), std::vector<Record>& table, Record& edited) {
  if (!confirmed) return;
  const int16_t slot = alloc();
  if (gCorrectingElement != 0) ReplaceCorrectedMarker(table);
  edited.slotState = kSlotInUse;
  table[static_cast<size_t>(slot)] = edited;
  gCurrentElement.refIndex = slot;
  CommitCurrentElement();
}

}  // namespace

void RunTechnoDialog() {
  const bool turningDialog = ChooseTechnoDialog() == "frmTechnoZudida";
  const bool confirmed = ElementDialogsInForce().EditTechno();
  // The picked part is shown in its own colour again; a corrected marker is
  // erased instead.
  if ((!confirmed || gCorrectingElement == 0) && gSelectedElement > 0) PaintRecordAt(gSelectedElement, false);
  StoreRecordAndMarker(confirmed, AllocTechnoSlot, gTechnoTable, gEditTechno);
  if (confirmed) {
    SpreadSafetyDistance();
    FollowMachineToolChanger();
  }
  TechnoDialogClosed(true);
  // After the turning dialog, technology number 1 (kept or cancelled) has
  // the whole drawing repainted.
  if (turningDialog && gEditTechno.number == 1) View().RedrawDrawing();
}

void RunAddTechnoDialog() {
  const bool confirmed = ElementDialogsInForce().EditAddTechno();
  if ((!confirmed || gCorrectingElement == 0) && gSelectedElement > 0) PaintRecordAt(gSelectedElement, false);
  StoreRecordAndMarker(confirmed, AllocAddTechnoSlot, gAddTechnoTable, gEditAddTechno);
  // Picked from the technology function, the command waits for the next part.
  TechnoDialogClosed(gCadFunction == kCmdTechnology);
}
