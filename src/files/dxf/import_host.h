// What the foreign-format imports ask of the windows above them: the two DXF
// layer windows, the import and export options window, and the machine's work
// area the fit measures against. Installed through ForeignImportPort()
// (files/ports.h); the base class gives the neutral answers (the import type
// dialog confirmed unchanged, the layer dialog cancelled, the default table).
#pragma once
#include "files/dxf/dxf_layers.h"

class ForeignImportHost {
 public:
  virtual ~ForeignImportHost() = default;
  // frmSelDxfImpType, modal over the main window; the model is loaded and
  // holds the button pressed.
  virtual void ShowSelDxfImpType(DxfImportTypeModel& model) { model.Press(0); }
  // frmDxfLayerOrder, modal; the model is filled and holds the lists and the
  // exit index afterwards.
  virtual void ShowDxfLayerOrder(DxfLayerOrderModel& model) { model.Press(2); }
  // frmImportPara, modal over the main window.
  virtual void ShowImportPara() {}
  // frmPcbOptionen, modal over the main window.
  virtual void ShowPcbOptionen() {}
  // The work area of the machine type, hundredths of a millimetre.
  virtual void WorkArea(float& width, float& height) {
    width = 20000;
    height = 32000;
  }
};

ForeignImportHost& ForeignImport();
