// The small dialogs the inspecting and 3D commands open over the drawing:
// the measuring dialog, and the two height dialogs of the 3D polygon
// conversion. The neutral class says in the status bar that the dialog is
// not available yet and answers as cancelled.
#pragma once
#include <cstdint>
#include <string>

#include "core/port.h"

// One numeric field of a dialog: its label, unit, range and value (mm).
struct DialogNumberField {
  std::string label;
  std::string unit;
  double minimum = 0;
  double maximum = 0;
  double value = 0;
};

class CadDialogs {
 public:
  virtual ~CadDialogs() = default;
  // frmMeasure: the data of the segment from (x1, y1) to (x2, y2), 1/100 mm.
  virtual void ShowFormMeasure(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // frmSimpleInput2 with two fields; true on OK with both values inside
  // their ranges (the dialog refuses others itself).
  virtual bool ShowFormSimpleInput2(const std::string& caption, DialogNumberField& first,
                                    DialogNumberField& second);
  // frmInput3DPoly: corrects the heights of the 3D run holding element about
  // its vertex at (x, y); it changes the drawing itself and returns when
  // closed.
  virtual void ShowFormInput3DPoly(const std::string& caption, DialogNumberField& height, int32_t element,
                                   int32_t x, int32_t y);
};

Port<CadDialogs>& CadDialogsPort();
CadDialogs& CadDialogsInForce();
