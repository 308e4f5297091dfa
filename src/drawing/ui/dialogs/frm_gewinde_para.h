// frmGewindePara ("Gewinde"): the thread figure's kind, hand, standard size
// and the three measures. Modal, made anew at each opening; closing by the
// window frame counts as Abbrechen.
#pragma once
#include <QDialog>
#include <array>

#include "drawing/dialogs/thread_figure.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class NumericEdit;

class frmGewindePara final : public QDialog {
  Q_OBJECT
 public:
  explicit frmGewindePara(QWidget* owner);

  QGroupBox* Frame1;
  std::array<QLabel*, 6> Label1{};
  QComboBox* cboGewTyp;
  QComboBox* cboGewDrehDir;
  QComboBox* cboMGewinde;
  std::array<NumericEdit*, 3> sidbEdit1{};
  std::array<QLabel*, 3> lblUnit{};
  QPushButton* Command2;
  std::array<QPushButton*, 2> Command1{};

  void Command1_Click(int index);
  void Command2_Click();
  void sidbedit1_LostFocus(int index);
  // True after a valid OK.
  bool confirmed() const { return confirmed_; }
  const ThreadFigureModel& model() const { return m_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void TakeFields();
  void ShowFields();
  ThreadFigureModel m_;
  bool confirmed_ = false;
  bool closing_ = false;
};
