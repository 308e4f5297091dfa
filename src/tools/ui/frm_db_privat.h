// frmDBPrivat ("Bearbeitungsdaten ändern"): the user's private machining
// records with new, change and delete; frmDBedPrivat ("Bearbeitungsdaten
// bearbeiten") edits one of them, a new one starting from the feed, partial
// infeed and tool diameter of the technology being edited.
#pragma once
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "tools/ui/machining_list_widget.h"

class frmDBPrivat final : public QDialog {
 public:
  explicit frmDBPrivat(QWidget* owner);

  void FillPrivateList();
  void List1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

  QGroupBox *Frame1, *Frame2;
  MachiningListWidget* List1;
  QPushButton *Command1, *Command2, *Command3, *Command4;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OpenEditor();
  void HideRecordButtons();
};

class frmDBedPrivat final : public QDialog {
 public:
  // Edits gPrivateRecordId, a new record when it is negative.
  explicit frmDBedPrivat(QWidget* owner);

  void Command1_Click();

  QGroupBox* Frame1;
  QLineEdit *txtMaterial, *txtWerkzeug, *txtDurchmesser, *txtVorschub, *txtZustellung, *txtDrehzahl, *txtDrehstufe,
      *txtDrehU, *txtBemerkung;
  QPushButton *Command1, *Command2;
};
