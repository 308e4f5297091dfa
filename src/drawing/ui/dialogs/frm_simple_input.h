// frmSimpleInput ("Eingabe", one value), frmEditDimension ("KORREKTUR
// Bemaßung", the dimension value and its text height) and frmSimpleInput2
// ("Eingabe", the heights of the first and the last point of a polyline):
// modeless over the drawing window, each number checked when it loses the
// focus and on OK. The opener may replace caption, labels and units.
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
  // One field per label text; the caption and labels are resource texts.
  ValueEntryWindow(QWidget* owner, const char* form, int32_t caption, std::vector<int32_t> labels);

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
  explicit frmSimpleInput(QWidget* owner) : ValueEntryWindow(owner, "frmSimpleInput", 3538, {3539}) {}
};

class frmEditDimension final : public ValueEntryWindow {
  Q_OBJECT
 public:
  explicit frmEditDimension(QWidget* owner) : ValueEntryWindow(owner, "frmEditDimension", 9980, {3539, 4226}) {}
};

// "Z-Wert erster Punkt :" and "Z-Wert letzter Punkt :".
class frmSimpleInput2 final : public ValueEntryWindow {
  Q_OBJECT
 public:
  explicit frmSimpleInput2(QWidget* owner) : ValueEntryWindow(owner, "frmSimpleInput2", 3538, {9892, 9893}) {}
};
