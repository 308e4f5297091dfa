// The height correction of function 1138 over the dialogs in force: the
// correction window (and, for its last option, the profile editor) through
// SectionDialogs; every other dialog is handed on unchanged to the CAD
// dialogs it is built over.
#pragma once
#include "drawing/commands/cad_dialogs.h"

class PolylineHeightDialogs final : public CadDialogs {
 public:
  explicit PolylineHeightDialogs(CadDialogs& others) : others_(others) {}
  void ShowFormMeasure(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    others_.ShowFormMeasure(x1, y1, x2, y2);
  }
  bool ShowFormSimpleInput2(const std::string& caption, DialogNumberField& first,
                            DialogNumberField& second) override {
    return others_.ShowFormSimpleInput2(caption, first, second);
  }
  void ShowFormInput3DPoly(const std::string& caption, DialogNumberField& height, int32_t element, int32_t x,
                           int32_t y) override;
  bool EditValue(ValueDialogCall& call) override { return others_.EditValue(call); }
  bool ShowFormKreisPara() override { return others_.ShowFormKreisPara(); }
  bool ShowFormCadProps() override { return others_.ShowFormCadProps(); }
  bool ShowFormGewindePara() override { return others_.ShowFormGewindePara(); }
  void ShowFormLayer() override { others_.ShowFormLayer(); }
  void ShowFormLineType() override { others_.ShowFormLineType(); }
  void ShowFormFraesPara() override { others_.ShowFormFraesPara(); }
  void ShowFormMarkPunktProps() override { others_.ShowFormMarkPunktProps(); }
  void RefreshLayerChecks() override { others_.RefreshLayerChecks(); }

 private:
  CadDialogs& others_;
  // The option chosen last stays chosen for the next use.
  int16_t mode_ = 0;
};
