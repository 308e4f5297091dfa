// frmKreisPara ("Kreisförmig Anordnen"): the total angle and the number of
// copies of the circular array. The count may not exceed one copy per step
// of the angle field; a leaving field is corrected silently.
#pragma once
#include <string>

#include "drawing/dialogs/dialog_fields.h"

struct CircularArrayModel {
  std::string caption, frame, angleLabel, angleUnit, countLabel;
  NumberField angle{"", "", 0.02, 360, 360, true};  // degrees, two decimals
  NumberField count{"", "", 1, 36000, 12, true};    // whole copies
};

// The load: the angle and count in force (an angle of 0 or below counts as a
// full circle), the count's limit and its label.
CircularArrayModel LoadCircularArray();
// Lost focus of the angle: clamped into its limits, the count's limit
// follows (tenths of a degree) and the count with it.
void CircularArrayAngleLeft(CircularArrayModel& m);
// Lost focus of the count: clamped into its limits.
void CircularArrayCountLeft(CircularArrayModel& m);
// OK: gRotateAngle and gRotateCopyCount (never below 0.02 degrees and one
// copy) and the prompt for the set. Abbrechen changes nothing here: the
// command's set-up returns to the previous command.
void CircularArrayOk(const CircularArrayModel& m);
