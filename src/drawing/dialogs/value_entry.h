// frmSimpleInput and frmEditDimension as their windows show them: the
// caption and one or two number fields filled by the command that opens the
// dialog, and the rotate command's own use of the dialog (the angle typed
// instead of pointed).
#pragma once
#include <vector>

#include "drawing/commands/element_dialogs.h"
#include "drawing/dialogs/dialog_fields.h"

struct ValueEntryModel {
  std::string form;
  std::string caption;
  std::vector<NumberField> fields;  // one, or the value and the text height
};

// The model of an opener's call; the dimension dialog's second field is the
// text height, 0.01 to 320 mm.
ValueEntryModel ValueEntryFromCall(const ValueDialogCall& call);
// The values of the model back into the call.
void ValueEntryToCall(const ValueEntryModel& model, ValueDialogCall& call);
// OK: every field inside its limits; else refused at the first field outside.
DialogAnswer ValueEntryOk(const ValueEntryModel& model);

// ---- The rotate command's angle ("w" at its angle step).
// The call the key opens: "Radeza", "Drehwinkel :", "[°]", -360 to 360, 0.
ValueDialogCall RotationAngleCall();
// degrees into 1/100 degree, brought into 0 to 35999 by one correction.
int32_t RotationAngleHundredths(double degrees);
// What OK (confirmed) and Abbrechen do: OK rotates the selection by the
// angle (0 included); both then start the rotate command over at its first
// step.
void FinishRotationAngle(bool confirmed, double degrees);
// The key's whole use: the angle asked through the dialogs in force, then
// FinishRotationAngle.
void AskRotationAngle();
