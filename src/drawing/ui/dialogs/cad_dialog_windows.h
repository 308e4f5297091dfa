// The CAD dialogs' windows as the drawing commands and the main window reach
// them through the CadDialogs port: the value dialogs shown by their
// protocol over the main window (the polyline heights' two-value dialog among
// them), the measuring window, and the modal set-up
// and settings dialogs. The layer and line-type dialogs are loaded once with
// the main window and stay loaded; the others are made at each opening.
#pragma once
#include <memory>

#include "drawing/commands/cad_dialogs.h"
#include "drawing/dialogs/input_dialogs.h"

class frmMain;
class frmSimpleInput;
class frmEditDimension;
class frmSimpleInput2;
class frmLayer;
class frmLineType;
class ValueEntryWindow;
class QWidget;

class CadDialogWindows final : public CadDialogs, public InputDialogWindows {
 public:
  CadDialogWindows();
  ~CadDialogWindows() override;
  // The main window's load: the layer and line-type dialogs with their
  // samples and boxes; Unload before the main window goes.
  void Load(frmMain* main);
  void Unload();

  void ShowFormMeasure(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  bool EditValue(ValueDialogCall& call) override;
  // The heights of a polyline's first and last point, by the value dialogs'
  // protocol over the drawing window; the values written back on OK.
  bool ShowFormSimpleInput2(const std::string& caption, DialogNumberField& first,
                            DialogNumberField& second) override;
  bool ShowFormKreisPara() override;
  bool ShowFormCadProps() override;
  bool ShowFormGewindePara() override;
  void ShowFormLayer() override;
  void ShowFormLineType() override;
  void ShowFormFraesPara() override;
  void ShowFormMarkPunktProps() override;
  void RefreshLayerChecks() override;

  // ---- The value dialogs' protocol over the windows. The section window is
  // not part of this edition: as owner it is a window none can enable.
  bool SetOwnerEnabled(DialogOwner owner, bool enabled) override;
  bool CentreAndShow(const InputDialogRow& row, DialogOwner owner) override;
  bool FocusField(const InputDialogRow& row) override;
  bool HideDialog(const InputDialogRow& row) override;
  bool RepaintOwnerArea(DialogOwner owner) override;
  bool FocusOwnerArea(DialogOwner owner) override;

  frmLayer* layerWindow() const { return layer_.get(); }
  frmLineType* lineTypeWindow() const { return lineType_.get(); }

 private:
  QWidget* WindowOf(const InputDialogRow& row) const;
  // The main window's drawing area repainted (a modal dialog has closed).
  void RepaintMain();
  frmMain* main_ = nullptr;
  std::unique_ptr<frmSimpleInput> simpleInput_;
  std::unique_ptr<frmEditDimension> editDimension_;
  // Made at its first use.
  std::unique_ptr<frmSimpleInput2> simpleInput2_;
  std::unique_ptr<frmLayer> layer_;
  std::unique_ptr<frmLineType> lineType_;
};
