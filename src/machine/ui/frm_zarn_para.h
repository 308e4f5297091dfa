// frmZarnPara, the machine parameter dialog: a tab bar over nine pages. The
// controls are built from the dialog's control model (machine/params) and
// carry its names as objectName; every event hands the control's new value
// to the model, whose handlers decide, and the window shows the model again.
#pragma once
#include <QDialog>
#include <array>
#include <map>
#include <string>

#include "machine/params/zarn_para.h"

class QTabBar;
class QStackedWidget;
class QPushButton;
class QWidget;
class QButtonGroup;

class frmZarnPara : public QDialog {
 public:
  explicit frmZarnPara(QWidget* owner = nullptr);

  // The public methods of the window.
  void InitFormZarnPara();
  void DisableEditZarnPara();

  ZarnParaDialog& Dialog() { return d_; }
  // Shows the model again (after code changed it).
  void Refresh();

  QTabBar* TabStrip1 = nullptr;
  QStackedWidget* pages = nullptr;
  std::array<QWidget*, kZarnParaPages> fraTabStrip1{};
  std::array<QPushButton*, 3> Command2{};
  std::array<QPushButton*, kZarnParaPages> Command1{};
  QPushButton* Command3 = nullptr;
  QPushButton* cmdAdvanced = nullptr;
  QPushButton* cmdBAEEinstellung = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  QWidget* MakeControl(const ZarnControl& c);
  void Connect(const ZarnControl& c, QWidget* w);
  void AfterEvent();
  void TabStrip1_Click(int index);
  void Command2_Click(int index);
  void EditFinished(const std::string& name);

  ZarnParaDialog d_;
  std::map<std::string, QWidget*> widgets_;
  std::map<std::string, QButtonGroup*> groups_;
  bool refreshing_ = false;
};

// The bitmap of a machining unit (1075 to 1079), drawn by the program.
class QPixmap;
QPixmap MachiningUnitPicture(int bitmap);
