// frmSchraffur, the hatching dialog: direction, spacing and target layer of
// the hatch lines, asked before the contour is picked. The window reads its
// controls and calls the logic of shapes/hatch/hatch_dialog.
#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class NumericEdit;

class frmSchraffur : public QDialog {
  Q_OBJECT
 public:
  explicit frmSchraffur(QWidget* owner = nullptr);

  QGroupBox* Frame1 = nullptr;
  std::array<QRadioButton*, 4> Option1{};
  std::array<QLabel*, 2> Label1{};
  NumericEdit* sidbEdit1 = nullptr;
  QLabel* lblUnit = nullptr;
  QComboBox* Combo1 = nullptr;
  std::array<QPushButton*, 2> Command1{};

  void Command1_Click(int index);
  // The range check of the spacing field as it loses the focus.
  void sidbedit1_LostFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void ShowRangeMessage();
};
