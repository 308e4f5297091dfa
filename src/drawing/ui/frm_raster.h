// frmRaster, the ruler, grid and snap dialog "Lineal-Raster-Fang": four
// frames with a switch each, two step fields in the snap and grid frames.
// The window reads its controls and calls the logic of
// drawing/view_dialogs/grid_dialog.
#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class NumericEdit;
class GridTarget;

class frmRaster : public QDialog {
  Q_OBJECT
 public:
  // Works on the steps of target: the main drawing window's unless the
  // window that opens the dialog hands its own.
  explicit frmRaster(QWidget* owner = nullptr);
  frmRaster(QWidget* owner, GridTarget& target);

  std::array<QGroupBox*, 4> Frame1{};
  std::array<QCheckBox*, 4> Check1{};
  std::array<QLabel*, 4> Label1{};
  std::array<NumericEdit*, 4> sidbEdit1{};
  std::array<QLabel*, 4> lblUnit{};
  std::array<QPushButton*, 2> Command1{};

  void Command1_Click(int index);
  // The range check of a field that loses the focus.
  void sidbedit1_LostFocus(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Form_Load();

  GridTarget& target_;
};
