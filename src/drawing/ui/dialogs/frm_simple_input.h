// frmSimpleInput ("Eingabe", one value) and frmEditDimension ("KORREKTUR
// Bemaßung", the dimension value and its text height): modeless over the
// drawing window, each number checked when it loses the focus and on OK.
#pragma once
#include <QDialog>
#include <QEventLoop>
#include <array>
#include <vector>

#include "drawing/dialogs/input_dialogs.h"
#include "drawing/dialogs/value_entry.h"

class QLabel;
class QPushButton;
class NumericEdit;

class ValueEntryWindow : public QDialog {
  Q_OBJECT
 public:
  ValueEntryWindow(QWidget* owner, const char* form, int fieldCount);

  std::vector<QLabel*> Label1;
  std::vector<NumericEdit*> sidbEdit1;
  std::vector<QLabel*> lblUnit;
  std::array<QPushButton*, 2> Command1{};

  // Shows the model by the value dialogs' protocol and waits until OK,
  // Abbrechen or the window frame closes it; true on OK, the values in model.
  bool Edit(ValueEntryModel& model, InputDialogWindows& windows);
  void Command1_Click(int index);
  void sidbEdit1_LostFocus(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc: as Abbrechen.
  void reject() override;

 private:
  void Finish(bool confirmed);
  QString loadCaption_;
  ValueEntryModel* model_ = nullptr;
  QEventLoop loop_;
  bool confirmed_ = false;
};

class frmSimpleInput final : public ValueEntryWindow {
  Q_OBJECT
 public:
  explicit frmSimpleInput(QWidget* owner) : ValueEntryWindow(owner, "frmSimpleInput", 1) {}
};

class frmEditDimension final : public ValueEntryWindow {
  Q_OBJECT
 public:
  explicit frmEditDimension(QWidget* owner) : ValueEntryWindow(owner, "frmEditDimension", 2) {}
};
