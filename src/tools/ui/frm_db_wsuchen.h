// frmDBWSuchen ("Bearbeitungs - Datenbank"): the machining records by
// material kind, tool kind and tool diameter; "Daten übernehmen" writes the
// chosen record into the technology dialog being edited and stores its id in
// the edited technology.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "platform/machining_db.h"
#include "tools/ui/machining_list_widget.h"

class frmDBWSuchen final : public QDialog {
 public:
  explicit frmDBWSuchen(QWidget* owner);

  void Option1_Click(int index);
  void Option2_Click(int index);
  void Text1_Change();
  void List2_Click(QListWidgetItem* item);
  void List1_Click();
  void comOK_Click();

  QLabel* lblWarnung;
  QGroupBox *Werkstoff, *Frame1, *Frame2;
  std::array<QRadioButton*, 7> Option1{};
  std::array<QRadioButton*, 6> Option2{};
  QLineEdit* Text1;
  QListWidget* List2;
  MachiningListWidget* List1;
  QPushButton *comOK, *comDBNew;
  // The filters in force (all at each opening).
  MachiningSearchFilter filter;

 private:
  void Refill();
  bool receiver_ = false;
};

// Writes record r into the open technology dialog that the working mode and
// the edited technology's class choose, field by field through the dialog's
// own checks, and stores the record's id in gEditTechno. False when no such
// dialog is open, its STL tab names no pass, or a check refused a value (the
// dialog has said so; the id is then not stored).
bool TakeOverMachiningRecord(const MachiningRecord& r);
