// frmFraesPara ("Fräs-Maßstab"): the milling scale as drawing : nature.
#pragma once
#include <string>

#include "drawing/dialogs/dialog_fields.h"

struct MillScaleModel {
  std::string caption, label, drawingLabel, natureLabel, separator;
  NumberField drawing{"", "", 0.01, 999.99, 1, true};
  NumberField nature{"", "", 0.01, 999.99, 1, true};
};

MillScaleModel LoadMillScale();
// OK: both parts inside their limits (else refused with 4375, the field to
// focus named), then the parts and gDrawingScale; a changed factor marks the
// drawing changed and the program list outdated when the drawing mode shows
// a drawing with elements.
DialogAnswer MillScaleOk(const MillScaleModel& m);
