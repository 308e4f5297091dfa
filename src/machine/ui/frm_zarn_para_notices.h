// The notices before and after the machine parameter dialog: frmWarningEdit
// (safety notice, its "OK" opens the dialog for editing) and
// frmHinweisLoadParams (parameters taken over; "Prüfen..." opens the
// read-only view).
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class frmZarnPara;

class frmWarningEdit : public QDialog {
 public:
  // The dialog is filled by the caller before the notice shows.
  frmWarningEdit(frmZarnPara& zarnPara, QWidget* owner);
  QLabel* lblWarningEdit = nullptr;
  QPushButton* cmdOK = nullptr;
  void cmdOK_Click();

 private:
  frmZarnPara& zarnPara_;
};

class frmHinweisLoadParams : public QDialog {
 public:
  frmHinweisLoadParams(frmZarnPara& zarnPara, QWidget* owner);
  QLabel* lblHinweisLoadParams = nullptr;
  QPushButton* cmdCheck = nullptr;
  QPushButton* cmdOK = nullptr;
  void cmdCheck_Click();
  void cmdOK_Click();

 private:
  frmZarnPara& zarnPara_;
};
