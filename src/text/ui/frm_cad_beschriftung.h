// frmCadBeschriftung ("Schrift-Parameter"): the unit of text heights in all
// text windows and the documentation text height of new dimensions and
// information texts.
#pragma once
#include <QDialog>
#include <functional>

class NumericEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmCadBeschriftung final : public QDialog {
  Q_OBJECT
 public:
  // unitChanged: the text windows' height lists and labels filled again.
  frmCadBeschriftung(QWidget* owner, std::function<void()> unitChanged, std::function<void()> saveAll);
  QGroupBox* Frame1 = nullptr;
  QLabel* Label3 = nullptr;
  QRadioButton* Option1[2] = {nullptr, nullptr};
  QGroupBox* Frame2 = nullptr;
  QLabel* Label1 = nullptr;
  NumericEdit* sidbEdit1 = nullptr;  // index 0, the only one
  QLabel* Label2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

  void Option1_Click();
  void sidbEdit1_LostFocus();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();
  int16_t choice_ = 0;
  std::function<void()> unitChanged_, saveAll_;
};
