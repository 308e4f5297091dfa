// frmAnreisTab ("Automation", frame "Koordinaten"): the 51 strokes of the
// scribing table. A double-click edits a row's start or end point; the "OK"
// beside a field takes it into the row; the run button "OK" takes the lists
// into the table and closes with Accepted once depth and points are inside
// the travel (the caller then runs the table); "Schließen" drops the edits.
#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "machine/manual/scribing_setup.h"
#include "machine/ui/manual_window_parts.h"

class frmAnreisTab final : public ManualDialog {
 public:
  explicit frmAnreisTab(QWidget* owner);

  void List1_DblClick();
  void List2_DblClick();
  void Command3_Click();
  void Command4_Click();
  void Command1_Click();
  void Command2_Click();

  QGroupBox* Frame1;
  QLabel *Label1, *Label2;
  QListWidget *List1, *List2;
  QLineEdit *Text1, *Text2;
  QPushButton *Command3, *Command4, *Command1, *Command2;
  // The rows as edited so far; the table takes them on the run button.
  std::array<ScribeTableRow, kScribeTableRows> rows{};
  int editedRow = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void Edit(QLineEdit* field, int row);
  QString previous_;
};
