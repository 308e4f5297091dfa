// The value-entry and dimension dialogs' models and the typed rotation angle.
#include "drawing/dialogs/value_entry.h"

#include "cam/geometry/state.h"
#include "cam/geometry/transform.h"
#include "core/mode_state.h"
#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"

namespace {
constexpr int16_t kRotateAction = 3;
}  // namespace

// The order of the fields is fixed: value first, text height second. ValueEntryToCall and the
// index reported by ValueEntryOk rely on these positions.
ValueEntryModel ValueEntryFromCall(const ValueDialogCall& call) {
  ValueEntryModel m;
  m.form = call.form;
  m.caption = call.caption;
  m.fields.push_back({call.label, call.unit, call.minimum, call.maximum, call.value, true});
  if (call.hasHeight)
    m.fields.push_back({LoadResText(texts::kTextHeight), LoadResText(texts::kMmBracket), 0.01, 320, call.height, true});
  return m;
}

// Works by position and guards each access, so a model with one field leaves call.height as it
// was, and an empty model changes nothing.
void ValueEntryToCall(const ValueEntryModel& model, ValueDialogCall& call) {
  if (!model.fields.empty()) call.value = model.fields[0].value;
  if (model.fields.size() > 1) call.height = model.fields[1].value;
}

DialogAnswer ValueEntryOk(const ValueEntryModel& model) {
  // Stops at the first field outside its limits; its index goes into CheckField to tell the fields
  // apart.
  for (size_t i = 0; i < model.fields.size(); ++i)
    if (!model.fields[i].InRange()) return CheckField(model.fields[i], static_cast<int16_t>(i));
  return {};
}

ValueDialogCall RotationAngleCall() {
  ValueDialogCall call;
  call.form = "frmSimpleInput";
  call.caption = LoadResText(texts::kRotateCaption);
  call.label = LoadResText(texts::kRotateLabel);
  call.unit = LoadResText(texts::kDegreesUnit);
  call.minimum = -360;
  call.maximum = 360;
  call.value = 0;
  return call;
}

int32_t RotationAngleHundredths(double degrees) {
  int32_t a = ToHundredths(degrees);
  // One correction is enough because the dialog's limits are -360 to 360: -90 gives -9000 and then
  // 27000, while 360 and -360 both end at 0.
  if (a >= 36000) a -= 36000;
  else if (a < 0) a += 36000;
  return a;
}

void FinishRotationAngle(bool confirmed, double degrees) {
  if (confirmed) {
    SetStatusPrompt(LoadResText(texts::kPleaseWait));
    // RotateSelectionByInput takes no arguments, so the angle has to be stored before the call.
    gRotateAngle = RotationAngleHundredths(degrees);
    gSelectedElement = 0;
    RotateSelectionByInput();
  }
  // The rotate command starts over with the next set.
  gCommandStep = 0;
  gInputMode = InputMode::kRectangleFromAnchor;
  gCadFunctionRunning = 0;
  SetStatusPrompt(LoadResText(texts::kPickOrFirstCorner));
  gPickKind = 8;
  gPickFlags = 3;
  // Cls removes the screen-only strokes, so the cursor cross is drawn after it; the other way
  // round it would be wiped.
  PicDrawFrame().Cls();
  RedrawCursorCross();
}

void AskRotationAngle() {
  gRotateAngle = 0;
  gValueEditKind = kRotateAction;
  ValueDialogCall call = RotationAngleCall();
  // Mode 0 covers the dialog and the rotation; it goes to 1 only after FinishRotationAngle has
  // reset the command.
  gMainWindowMode = 0;
  const bool confirmed = CadDialogsInForce().EditValue(call);
  FinishRotationAngle(confirmed, call.value);
  gMainWindowMode = 1;
}
