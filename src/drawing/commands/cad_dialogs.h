// The CAD dialogs the drawing commands and the main window open: the value
// dialogs over the drawing window (value entry, dimension edit, the two
// height dialogs of the 3D polygon conversion), the measuring dialog, and the
// modal set-up and settings dialogs (circular array, element properties,
// thread figure, layers, line types, milling scale, marker points). The
// neutral class says in the status bar that the dialog is not available yet
// and answers as cancelled.
#pragma once
#include <cstdint>
#include <string>

#include "core/port.h"
#include "drawing/commands/element_dialogs.h"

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
  // frmSimpleInput (one value) or frmEditDimension (call.hasHeight: the
  // value and the text height), shown over the drawing window until OK or
  // Abbrechen; true on OK, the values written back into call.
  virtual bool EditValue(ValueDialogCall& call);
  // The modal set-up dialogs: true when confirmed (the dialog has stored
  // its values).
  virtual bool ShowFormKreisPara();
  virtual bool ShowFormCadProps();
  virtual bool ShowFormGewindePara();
  // The modal settings dialogs, which take their choice themselves.
  virtual void ShowFormLayer();
  virtual void ShowFormLineType();
  virtual void ShowFormFraesPara();
  virtual void ShowFormMarkPunktProps();
  // The layer dialog's boxes from gLayerFlags (a drawing was read or
  // started); nothing while no layer dialog is loaded.
  virtual void RefreshLayerChecks() {}
};

Port<CadDialogs>& CadDialogsPort();
CadDialogs& CadDialogsInForce();
