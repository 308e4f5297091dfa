// The thread figure window.
#include "drawing/ui/dialogs/frm_gewinde_para.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "drawing/ui/dialogs/dialog_controls.h"
#include "platform_qt/controls/combo_items.h"
#include "platform_qt/controls/numeric_edit.h"

// Edits a thread figure in a working model that is loaded first and supplies the captions, list
// entries and measures. Before a model function computes with the measures, TakeFields reads the
// typed text into the model, and ShowFields then displays the result. The focus check, the buttons
// and the window frame share closing_, which keeps a dialog on its way out from being checked or
// cancelled again. Only an OK that ends in kStored sets confirmed_.
frmGewindePara::frmGewindePara(QWidget* owner) : QDialog(owner) {
  setObjectName("frmGewindePara");
  setModal(true);
  m_ = LoadThreadFigure();
  setWindowTitle(Q(m_.caption));
  auto* outer = new QVBoxLayout(this);
  Frame1 = Named(new QGroupBox(Q(m_.frame), this), "Frame1");
  auto* grid = new QGridLayout(Frame1);
  for (int i = 0; i < 6; ++i) {
    Label1[static_cast<size_t>(i)] = Named(new QLabel(Q(m_.labels[static_cast<size_t>(i)]), Frame1), "Label1", i);
    grid->addWidget(Label1[static_cast<size_t>(i)], i, 0);
  }
  cboGewTyp = Named(new QComboBox(Frame1), "cboGewTyp");
  cboGewDrehDir = Named(new QComboBox(Frame1), "cboGewDrehDir");
  cboMGewinde = Named(new QComboBox(Frame1), "cboMGewinde");
  // Two bits of flags choose the entries: bit 0 the kind and bit 1 the hand. With flags 2, for
  // example, the kind list shows entry 0 and the hand list entry 1.
  ShowComboItems(cboGewTyp, m_.kinds, m_.record.flags & 1);
  ShowComboItems(cboGewDrehDir, m_.hands, (m_.record.flags >> 1) & 1);
  ShowComboItems(cboMGewinde, m_.sizes, m_.record.standardThread);
  grid->addWidget(cboGewTyp, 0, 1, 1, 2);
  grid->addWidget(cboGewDrehDir, 1, 1, 1, 2);
  grid->addWidget(cboMGewinde, 2, 1, 1, 2);
  for (int i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    sidbEdit1[k] = Named(new NumericEdit(Frame1), "sidbEdit1", i);
    sidbEdit1[k]->SetDecimals(2);
    lblUnit[k] = Named(new QLabel(Q(m_.unit), Frame1), "lblUnit", i);
    grid->addWidget(sidbEdit1[k], 3 + i, 1);
    grid->addWidget(lblUnit[k], 3 + i, 2);
    OnLostFocus(sidbEdit1[k], [this, i] { sidbedit1_LostFocus(i); });
  }
  Command2 = Named(new QPushButton(Q(m_.recompute), Frame1), "Command2");
  grid->addWidget(Command2, 6, 0, 1, 3);
  outer->addWidget(Frame1);
  outer->addLayout(ButtonRow<2>(this, Command1, {4319, 4318}, [this](int i) { Command1_Click(i); }));
  ShowFields();
  // activated is emitted for a choice by the user and not when the program sets the index, so
  // filling the lists starts none of these handlers.
  connect(cboGewTyp, &QComboBox::activated, this, [this](int index) {
    // Text still being typed has to reach the model first, or ShowFields would overwrite it with
    // the older values.
    TakeFields();
    ThreadKindChosen(m_, index);
    ShowFields();
  });
  // The choice of hand goes to the model alone; the measures are neither read nor shown again for
  // it.
  connect(cboGewDrehDir, &QComboBox::activated, this, [this](int index) { ThreadHandChosen(m_, index); });
  connect(cboMGewinde, &QComboBox::activated, this, [this](int index) {
    TakeFields();
    ThreadSizeChosen(m_, index);
    ShowFields();
  });
  connect(Command2, &QPushButton::clicked, this, &frmGewindePara::Command2_Click);
}

void frmGewindePara::TakeFields() {
  for (size_t k = 0; k < 3; ++k) TakeField(sidbEdit1[k], m_.fields[k]);
}

void frmGewindePara::ShowFields() {
  for (size_t k = 0; k < 3; ++k) ShowField(sidbEdit1[k], m_.fields[k]);
  Command2->setEnabled(m_.recomputeEnabled);
}

void frmGewindePara::Command2_Click() {
  TakeFields();
  UpdateThreadValues(m_);
  ShowFields();
}

void frmGewindePara::sidbedit1_LostFocus(int index) {
  // Closing the dialog moves the focus as well; without this test a field could be checked, and
  // the focus pulled back, while the dialog is going away.
  if (closing_) return;
  TakeField(sidbEdit1[static_cast<size_t>(index)], m_.fields[static_cast<size_t>(index)]);
  // A refused value stays in the model and in the field, and the focus returns there for
  // correction.
  if (CheckField(m_.fields[static_cast<size_t>(index)], static_cast<int16_t>(index)).outcome == DialogOutcome::kRefused)
    sidbEdit1[static_cast<size_t>(index)]->setFocus();
}

void frmGewindePara::Command1_Click(int index) {
  if (index == 1) {
    ThreadFigureCancel();
  } else {
    TakeFields();
    const DialogAnswer a = ThreadFigureOk(m_);
    // A refusal leaves the dialog open with closing_ still false, so the focus checks go on
    // working. focusField is the index of the field to correct.
    if (a.outcome == DialogOutcome::kRefused) {
      sidbEdit1[static_cast<size_t>(a.focusField)]->setFocus();
      return;
    }
    confirmed_ = a.outcome == DialogOutcome::kStored;
  }
  // Set before done, because done hides the window and that can take the focus from a field.
  closing_ = true;
  done(confirmed_ ? Accepted : Rejected);
}

void frmGewindePara::closeEvent(QCloseEvent* event) {
  // The frame closes the dialog as Abbrechen: nothing is accepted.
  if (!closing_) {
    ThreadFigureCancel();
    closing_ = true;
  }
  QDialog::closeEvent(event);
}
