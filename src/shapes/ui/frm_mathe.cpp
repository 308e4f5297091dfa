// The formula-curve dialog.
#include "shapes/ui/frm_mathe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/command_buttons.h"

// Builds the formula dialog and turns its buttons into callbacks. OK gathers the texts for
// CheckFormulaDialog: a rejected field gets a beep or a message and then the focus, while a valid
// entry hides the dialog and goes to accepted. Cancelling or closing the window calls cancelled.
// The widgets have the dialog or its boxes as parents, so Qt deletes them with it.
frmMathe::frmMathe(QWidget* owner) : QDialog(owner) {
  setObjectName("frmMathe");
  setWindowTitle(ResQ(texts::kMathFunctions));
  auto* outer = new QVBoxLayout(this);
  for (int i = 0; i < 2; ++i) {
    Frame1[static_cast<size_t>(i)] = new QGroupBox(ResQ(i == 0 ? texts::kFunction : texts::kValueRange), this);
    Frame1[static_cast<size_t>(i)]->setObjectName(QString("Frame1_%1").arg(i));
    outer->addWidget(Frame1[static_cast<size_t>(i)]);
  }
  auto* top = new QHBoxLayout(Frame1[0]);
  Label1[0] = new QLabel(ResQ(texts::kYEquals), Frame1[0]);
  Text1 = new QLineEdit(Frame1[0]);
  Text1->setObjectName("Text1");
  Text1->setMinimumWidth(260);
  top->addWidget(Label1[0]);
  top->addWidget(Text1);
  auto* grid = new QGridLayout(Frame1[1]);
  for (int i = 0; i < 4; ++i) {
    Label1[static_cast<size_t>(i + 1)] = new QLabel(ResQ(3430 + i), Frame1[1]);
    Text2[static_cast<size_t>(i)] = new QLineEdit(Frame1[1]);
    Text2[static_cast<size_t>(i)]->setObjectName(QString("Text2_%1").arg(i));
    // Label 0 belongs to the formula, so range i uses label i + 1. Two pairs share a row: i = 3
    // goes to row 1, columns 2 and 3.
    grid->addWidget(Label1[static_cast<size_t>(i + 1)], i / 2, (i % 2) * 2);
    grid->addWidget(Text2[static_cast<size_t>(i)], i / 2, (i % 2) * 2 + 1);
  }
  for (int i = 0; i < 5; ++i) Label1[static_cast<size_t>(i)]->setObjectName(QString("Label1_%1").arg(i));
  outer->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kOkButton), ResQ(texts::kCancel)}, Command1,
                                    [this](int i) { Command1_Click(i); }));
  Command1[0]->setDefault(true);
}

void frmMathe::Command1_Click(int index) {
  if (index == 1) {
    SetStatusTitleAndPrompt(LoadResText(texts::kTitleFormulaFrame), LoadResText(texts::kFirstCorner));
    hide();
    // The callback may be unset, and calling an empty std::function would throw.
    if (cancelled) cancelled();
    return;
  }
  FormulaDialogEntry entry;
  entry.formula = Text1->text().toStdString();
  for (size_t i = 0; i < 4; ++i) entry.ranges[i] = Text2[i]->text().toStdString();
  const FormulaDialogCheck check = CheckFormulaDialog(entry);
  if (check.problem != FormulaDialogCheck::Problem::kNone) {
    // Field 0 is the formula and 1 to 4 are the ranges, so field 3 means Text2[2].
    QLineEdit* field = check.field == 0 ? Text1 : Text2[static_cast<size_t>(check.field - 1)];
    if (check.problem == FormulaDialogCheck::Problem::kEmpty)
      QApplication::beep();
    else
      ShowMessageBox(LoadResText(texts::kBadFormula) + "\n" + field->text().toStdString(), kMbIconExclamation,
                     FormatResText1(texts::kErrorTitle, kProductName));
    field->setFocus();
    return;
  }
  hide();
  // The fields run Xmin, Xmax, Ymin, Ymax, but the callback takes both minima first, hence the
  // order 0, 2, 1, 3.
  if (accepted) accepted(entry.formula, check.values[0], check.values[2], check.values[1], check.values[3]);
}

void frmMathe::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  // Hiding a dialog raises no close event, so the cancel button does not lead here and cancelled
  // runs once either way.
  if (cancelled) cancelled();
}
