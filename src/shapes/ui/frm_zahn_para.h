// frmZahnPara, the gear dialog: module, tooth count, bore or outer diameter
// (or the rack's orientation) and resolution, laid out for the kind. The
// window reads its controls and calls the logic of shapes/gears/gear_dialog.
#pragma once
#include <QDialog>
#include <array>

#include "shapes/gears/gear_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class NumericEdit;
class WholeNumberEdit;

class frmZahnPara : public QDialog {
  Q_OBJECT
 public:
  // kind: 0 external gear, 1 internal gear, 2 rack.
  frmZahnPara(int16_t kind, QWidget* owner = nullptr);

  QGroupBox* Frame1 = nullptr;
  std::array<QLabel*, 4> Label1{};
  NumericEdit* sidbEdit1 = nullptr;
  WholeNumberEdit* silgEdit1 = nullptr;
  NumericEdit* sidbEdit2 = nullptr;
  QComboBox* Combo1 = nullptr;
  WholeNumberEdit* silgEdit2 = nullptr;
  QLabel* lblUnit = nullptr;
  std::array<QPushButton*, 2> Command1{};

  void Command1_Click(int index);
  void sidbedit1_LostFocus();
  void silgEdit1_LostFocus();
  void Combo1_LostFocus();
  const GearDialogModel& Model() const { return model_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void ReadFields();
  void ShowModel();
  GearDialogModel model_;
};
