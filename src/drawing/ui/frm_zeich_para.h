// frmZeichPara "Zeichenbereich", the drawing-area format dialog, and
// frmAnsicht "Ausschnitt", the simulation's view-range dialog. Both are
// modal, centred, and unloaded by each of their buttons; their logic is
// drawing/view_dialogs/format_dialogs.
#pragma once
#include <QDialog>
#include <array>

#include "drawing/view_dialogs/format_dialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmZeichPara : public QDialog, public FormatDialogHost {
  Q_OBJECT
 public:
  explicit frmZeichPara(QWidget* owner = nullptr);

  QLabel* Label1;
  QComboBox* Combo1;
  QPushButton* Command1;  // OK
  QPushButton* Command2;  // Speichern
  QPushButton* Command3;  // Abbrechen

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  // FormatDialogHost
  void HideDialog() override { hide(); }
  void SetBusyPointer(bool busy) override;

 protected:
  void hideEvent(QHideEvent* event) override;
};

class frmAnsicht : public QDialog {
  Q_OBJECT
 public:
  explicit frmAnsicht(QWidget* owner = nullptr);

  QGroupBox* Frame1;
  std::array<QLabel*, 6> Label{};  // Label1 .. Label6
  std::array<QLabel*, 6> Label7{};
  std::array<QLineEdit*, 6> Text1{};
  QPushButton* comOK;
  QPushButton* comSave;
  QPushButton* comCancel;

  void comOK_Click();
  void comSave_Click();
  void comCancel_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};
