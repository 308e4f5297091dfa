// frmDBWerkzeug: the record editor of the machining database. Norm values
// (cutting speed, feed per tooth, teeth, infeed, angles) or the experience
// values the machine works with; "Eingabe wechseln" computes the latter from
// the former. Opened by the tree for the selected record or kind.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "platform/machining_db.h"
#include "tools/db/machining_calc.h"

class frmDBWerkzeug final : public QDialog {
 public:
  // modify: change gDbRecordId; otherwise a new record of kind gDbKindCode
  // ("Alle" offered among the diameters when allDiameters).
  frmDBWerkzeug(QWidget* owner, bool modify, bool allDiameters);

  void comCng_Click();
  void comOK_Click();

  QLineEdit *txtVc, *txtfz, *txts, *txtz, *txtDach, *txtWinkel;
  QComboBox *cboD, *cboTyp, *cboSpindel;
  QCheckBox* chkWerte;
  QPushButton *comCng, *comOK, *comCancel;
  QLineEdit *txtVorschub, *txtZustellung, *txtDrehzahl, *txtDrehstufe, *txtDrehU;
  QLineEdit *txtMaterial, *txtWerkzeug, *txtBemerkung;
  SpindleTable spindles;

 private:
  // uOfEveryKind: the U axis speed goes with the experience group whatever
  // the kind (on opening); otherwise only the turning kinds get it (the switch).
  void SetNormActive(bool norm, bool uOfEveryKind = false);
  bool Drilling() const;
  CuttingData Cutting(double d) const;
  // The record of the boxes for diameter d (mm); false when refused.
  bool RecordOf(double d, MachiningRecord& r);
  bool Refused(const MachiningRecord& r);
  bool modify_;
  int16_t kind_;
};
