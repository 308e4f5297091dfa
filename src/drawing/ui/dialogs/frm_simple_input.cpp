// The value-entry and dimension edit windows.
#include "drawing/ui/dialogs/frm_simple_input.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/text/text_ids.h"
#include "drawing/ui/dialogs/dialog_controls.h"
#include "platform_qt/controls/numeric_edit.h"

// Asks for one or more numbers in a modeless window while its caller waits for the answer. Edit
// fills the fields from the caller's model, shows the window and runs a local event loop; the
// handlers write the input into that same model, and Finish ends the loop. model_ is set only
// while Edit waits, and the handlers do nothing when it is null.
ValueEntryWindow::ValueEntryWindow(QWidget* owner, const char* form, int32_t caption, std::vector<int32_t> labels)
    : QDialog(owner) {
  setObjectName(form);
  setModal(false);
  const int fieldCount = static_cast<int>(labels.size());
  const bool single = fieldCount == 1;
  loadCaption_ = ResText(caption);
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < fieldCount; ++i) {
    // A lone field passes -1 to Named instead of an index, while its focus handler still gets 0,
    // its place in the model.
    const int index = single ? -1 : i;
    Label1.push_back(Named(new QLabel(ResText(labels[static_cast<size_t>(i)]), this), "Label1", index));
    sidbEdit1.push_back(Named(new NumericEdit(this), "sidbEdit1", index));
    sidbEdit1.back()->SetDecimals(2);
    lblUnit.push_back(Named(new QLabel(ResText(texts::kMmBracket), this), "lblUnit", index));
    grid->addWidget(Label1.back(), i, 0);
    grid->addWidget(sidbEdit1.back(), i, 1);
    grid->addWidget(lblUnit.back(), i, 2);
    OnLostFocus(sidbEdit1.back(), [this, i] { sidbEdit1_LostFocus(i); });
  }
  outer->addLayout(grid);
  outer->addLayout(ButtonRow<2>(this, Command1, {4319, 4318}, [this](int i) { Command1_Click(i); }));
  setWindowTitle(loadCaption_);
}

bool ValueEntryWindow::Edit(ValueEntryModel& model, InputDialogWindows& windows) {
  // The form name given to the constructor is the key, so it has to have an entry in the input
  // dialog table; the row is used for showing and hiding.
  const InputDialogRow* row = FindInputDialog(objectName().toStdString());
  model_ = &model;
  // An empty caption brings back the constructor's one, so the text of an earlier opener does not
  // linger.
  setWindowTitle(model.caption.empty() ? loadCaption_ : Q(model.caption));
  for (size_t i = 0; i < sidbEdit1.size() && i < model.fields.size(); ++i) {
    Label1[i]->setText(Q(model.fields[i].label));
    if (!model.fields[i].unit.empty()) lblUnit[i]->setText(Q(model.fields[i].unit));
    ShowField(sidbEdit1[i], model.fields[i]);
  }
  adjustSize();
  // Cleared before the loop starts, or an OK from the previous use could still count.
  confirmed_ = false;
  const DialogOwner owner = ShowInputDialog(*row, windows);
  loop_.exec();
  // The fields' checks end with the dialog.
  model_ = nullptr;
  HideInputDialog(*row, owner, windows);
  return confirmed_;
}

// Takes the text into the model before checking it, and pulls the focus back to the field when the
// check refuses the number.
void ValueEntryWindow::sidbEdit1_LostFocus(int index) {
  if (model_ == nullptr) return;
  NumberField& field = model_->fields[static_cast<size_t>(index)];
  TakeField(sidbEdit1[static_cast<size_t>(index)], field);
  if (CheckField(field, static_cast<int16_t>(index)).outcome == DialogOutcome::kRefused)
    sidbEdit1[static_cast<size_t>(index)]->setFocus();
}

void ValueEntryWindow::Command1_Click(int index) {
  if (model_ == nullptr) return;
  if (index == 0) {
    // All fields are read again, because pressing OK with the Return key need not take the focus
    // from the field being edited.
    for (size_t i = 0; i < sidbEdit1.size(); ++i) TakeField(sidbEdit1[i], model_->fields[i]);
    const DialogAnswer a = ValueEntryOk(*model_);
    if (a.outcome == DialogOutcome::kRefused) {
      // The return keeps the loop running: the window stays open with the focus on the refused
      // field.
      sidbEdit1[static_cast<size_t>(a.focusField)]->setFocus();
      return;
    }
  }
  Finish(index == 0);
}

// Stores the answer before ending the loop, as Edit returns it afterwards.
void ValueEntryWindow::Finish(bool confirmed) {
  confirmed_ = confirmed;
  loop_.quit();
}

void ValueEntryWindow::reject() {
  // QDialog::reject is not called, since hiding is left to HideInputDialog once the loop in Edit
  // has ended.
  if (model_ != nullptr) Finish(false);
}

void ValueEntryWindow::closeEvent(QCloseEvent* event) {
  // The window frame closes it as Abbrechen does.
  event->ignore();
  if (model_ != nullptr) Finish(false);
}
