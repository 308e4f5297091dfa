// KORREKTUR TEXTE (1024): a picked text, dimension, unclamp position or
// information text opens the dialog that made it, on a copy. The dialog's OK
// deletes the picked element and appends the copy, so an undo brings the old
// one back.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/stores/store_state.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/element_dialogs.h"
#include "drawing/commands/state.h"
#include "drawing/state.h"
#include "platform/richtext/twips.h"

namespace {

// Ties an element type to the editor form that corrects it; title and caption are text ids,
// resolved only when the editor is opened.
struct TextEditorRow {
  int16_t type;
  int32_t title;
  const char* form;
  int32_t caption;
};
// Types missing here are either corrected as a value or refused, so a new text type needs a row to
// become editable.
constexpr std::array kTextEditors = std::to_array<TextEditorRow>({
    {kElRichLabel, 3211, "frmRtfEdit", 3212},
    {kElRichEngraving, 3221, "frmRtfEdit", 3222},
    {kElStrokeLabel, 9768, "frmOldTextEdit", 3256},
    {kElStrokeEngraving, 9769, "frmOldTextEdit", 3259},
    {kElStrokeLabelMulti, 9770, "frmOldTextEditMulti", 3268},
    {kElStrokeEngravingMulti, 9771, "frmOldTextEditMulti", 3271},
    {kElTrueTypeOnArc, 1469, "frmRtfEditPath", 3222},
    {kElStrokeOnArc, 1477, "frmOldTextEditPath", 3259},
});

// An index outside the text table gives an empty text, so the editor opens empty instead of
// reading past the table.
std::string StoredText(int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < gTextTable.size() ? gTextTable[static_cast<size_t>(index)] : "";
}

// Expects the picked element in gCurrentElement: both the frame width and the text index are read
// from there.
void CorrectText(const TextEditorRow& row) {
  SetStatusTitleAndPrompt(LoadResText(row.title), LoadResText(texts::kEditText));
  TextEditorCall call;
  call.form = row.form;
  call.caption = LoadResText(row.caption);
  // The text on an arc is rich too, but it gets no right margin below, as only the two frame texts
  // wrap.
  const bool rich = row.type == kElRichLabel || row.type == kElRichEngraving || row.type == kElTrueTypeOnArc;
  // The frame texts wrap at the frame width.
  if (row.type == kElRichLabel || row.type == kElRichEngraving) call.rightMarginTwips = HundredthsMmToTwips(gCurrentElement.x2);
  if (rich) gSuppressRtfChange = -1;
  call.text = StoredText(gCurrentElement.refIndex);
  if (rich) gSuppressRtfChange = 0;
  RunTextEditor(call);
}

// The value dialogs: the stored 1/100 units shown as millimetres (degrees).
void CorrectValue(int16_t type) {
  ValueDialogCall call;
  const ElementRecord& e = gCurrentElement;
  // Relies on the dimension types being numbered without a gap from horizontal to radius, with the
  // angle among them.
  if (type >= kElDimHorizontal && type <= kElDimRadius) {
    call.form = "frmEditDimension";
    const bool angle = type == kElDimAngle;
    call.label = LoadResText(angle                  ? texts::kNewAngleLabel
                             : type == kElDimRadius ? texts::kNewRadiusLabel
                                                    : texts::kNewLengthLabel);
    // Angles may be negative and go from -360 to 360; lengths and radii go from 0 to 9999.
    call.minimum = angle ? -360 : 0;
    call.maximum = angle ? 360 : 9999;
    // A stored measure of 12550 is shown as 125.5. The text height is scaled the same way and
    // travels along as a second value.
    call.value = e.measure / 100.0;
    call.hasHeight = true;
    call.height = e.value104 / 100.0;
    // The kind tells the corrections apart: 0 length, 1 angle, 2 radius, and below 5 unclamp
    // position and 6 text height. These numbers overlap with those the gear dialogs use in the
    // same variable.
    gValueEditKind = static_cast<int16_t>(angle ? 1 : type == kElDimRadius ? 2 : 0);
  } else {
    const bool unclamp = type == kElUnclampPosition;
    call.form = "frmSimpleInput";
    call.caption = LoadResText(unclamp ? texts::kCorrectUnclampPosition : texts::kCorrectTextHeight);
    call.label = LoadResText(unclamp ? texts::kLabelNewHeight : texts::kTextHeight);
    call.unit = LoadResText(texts::kMmBracket);
    call.minimum = 0.5;
    call.maximum = 320;
    // An unclamp position is corrected in its measure, an information text in its height,
    // value104.
    call.value = (unclamp ? e.measure : e.value104) / 100.0;
    gValueEditKind = unclamp ? 5 : 6;
  }
  RunValueDialog(call);
}

// Must accept only types CorrectValue can handle: its second branch treats whatever is neither a
// dimension nor an unclamp position as an information text.
bool HasValueDialog(int16_t type) {
  return (type >= kElDimHorizontal && type <= kElDimRadius) || type == kElUnclampPosition ||
         (type >= kElInfoFileName && type <= kElInfoToday);
}

}  // namespace

// Reads the pick, sets the undo point, then chooses the dialog by element type: the editor table
// is searched first, the value dialogs come second.
void CorrectTextClick() {
  ElementRecord picked;
  // Without a readable pick nothing changes, and the hover search keeps running.
  if (TakePick() == 0 || !ReadElementAt(gSelectedElement, picked)) return;
  StopHoverSearch();
  SetUndoPoint();
  // Set before a dialog opens, because a correction both deletes and appends a record and the undo
  // has to reverse the two together.
  gUndoKind = kUndoDeletedAndAppended;
  const auto editor = std::find_if(kTextEditors.begin(), kTextEditors.end(),
                                   [&](const TextEditorRow& r) { return r.type == picked.type; });
  if (editor == kTextEditors.end() && !HasValueDialog(picked.type)) {
    // Not a type this command corrects: keep picking.
    SetStatusTitleAndPrompt(LoadResText(texts::kCorrectTexts), LoadResText(texts::kPickPart));
    ResumeHoverSearch(3, 3);
    return;
  }
  // Both correction paths take their start values from this copy, so it has to be filled before
  // either is called.
  gCurrentElement = picked;
  gMainWindowMode = 0;
  if (editor != kTextEditors.end())
    CorrectText(*editor);
  else
    CorrectValue(picked.type);
}
