// frmZTeilInfo, the information window of one drawing element: the general
// frame, the frames of the element's kind and the table, copied from the
// page that the load builds for gSelectedElement. Modal over its owner; OK
// and the close box both unload it.
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "drawing/info/info_page.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmZTeilInfo : public QDialog {
  Q_OBJECT
 public:
  // onUnload runs when the window closes (the owner repaints its drawing).
  explicit frmZTeilInfo(QWidget* owner, std::function<void()> onUnload = {});

  std::array<QGroupBox*, kInfoFrameSlots> Frame{};
  std::array<QLabel*, 46> Label1{}, Label2{}, Label3{}, Label8{}, Label9{}, Label10{};
  QTreeWidget* ListView1 = nullptr;
  QPushButton* Command = nullptr;

  // The label of the page's reference, nullptr for one the window lacks.
  QLabel* LabelAt(LabelRef label);

 protected:
  void done(int result) override;

 private:
  void Form_Load();
  void Command_Click();
  void ShowPage(const InfoPage& page);
  void FillTable(const InfoPage& page);
  // The label array Label<array>, nullptr for a number the form has none of.
  std::array<QLabel*, 46>* LabelArray(int16_t array);

  std::function<void()> onUnload_;
  bool unloaded_ = false;
};
