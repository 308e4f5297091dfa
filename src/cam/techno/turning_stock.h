// The turning stock window frmDrehRad ("Rohteil - Abmessungen") as plain
// logic: outer diameter, length and, on a lathe, the bore of the raw part.
// The fields show diameters in millimetres; the stock is kept as radii in
// hundredths (gStockOuterRadius, gStockInnerRadius) with its length
// (gStockLength). Only OK changes the three values.
#pragma once
#include <cstdint>

#include "cam/techno/techno_dialog_model.h"

TechnoDialogModel MakeDrehRadModel();

// What the load computes of the window, in twips.
struct DrehRadGeometry {
  int buttonsTop = 0;
  int innerHeight = 0;  // the window's client height
};

// Form_Load: captions, the bore row shown on a lathe only, the buttons below
// the last row.
DrehRadGeometry DrehRadFormLoad(TechnoDialogModel& w);

// Form_Activate: the fields from the stock (20 mm and 100 mm where none is
// set, the length cut to its limit), the length bound from the work area's
// extent along the turning axis (hundredths of a millimetre), the focus into
// the outer diameter. On a machine that is not a lathe the bore shows 0.
// Nothing of the stock changes here.
void DrehRadActivate(TechnoDialogModel& w, float workAreaAlongAxis);
// The work area's extent along the turning axis: its height when the axis
// runs along it (bit 0 of the lathe flags), else its width.
float TurningAxisExtent(int16_t latheFlags, float workAreaWidth, float workAreaHeight);

// Leaving sidbEdit1(index): false when the value lies outside the field's
// bounds (its message shown, the focus asked back into the field).
bool DrehRadFieldLostFocus(TechnoDialogModel& w, int index);

// OK: the three values from the fields (diameters halved toward zero).
void DrehRadOk(const TechnoDialogModel& w);

// "sidbEdit1(i)".
const char* DrehRadField(int index);
