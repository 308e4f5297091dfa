// The circular array and milling scale windows.
#include "drawing/ui/dialogs/frm_kreis_para.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "drawing/ui/dialogs/dialog_controls.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/controls/whole_number_edit.h"

// Runs two small parameter dialogs, each on a working model that is loaded at opening and handed
// over only on OK. The circular array corrects its values whenever a field loses the focus: the
// field is read, the model adjusted and everything shown again. The milling scale does without
// such checks and has its two numbers judged together on OK, where a refusal keeps the dialog
// open.
frmKreisPara::frmKreisPara(QWidget* owner) : QDialog(owner) {
  setObjectName("frmKreisPara");
  setModal(true);
  m_ = LoadCircularArray();
  setWindowTitle(Q(m_.caption));
  auto* outer = new QVBoxLayout(this);
  Frame1 = Named(new QGroupBox(Q(m_.frame), this), "Frame1");
  auto* grid = new QGridLayout(Frame1);
  Label1[0] = Named(new QLabel(Q(m_.angleLabel), Frame1), "Label1", 0);
  sidbEdit1 = Named(new NumericEdit(Frame1), "sidbEdit1");
  sidbEdit1->SetDecimals(2);
  Label2 = Named(new QLabel(Q(m_.angleUnit), Frame1), "Label2");
  Label1[1] = Named(new QLabel(Frame1), "Label1", 1);
  silgEdit1 = Named(new WholeNumberEdit(Frame1), "silgEdit1");
  grid->addWidget(Label1[0], 0, 0);
  grid->addWidget(sidbEdit1, 0, 1);
  grid->addWidget(Label2, 0, 2);
  grid->addWidget(Label1[1], 1, 0);
  grid->addWidget(silgEdit1, 1, 1);
  outer->addWidget(Frame1);
  outer->addLayout(ButtonRow<2>(this, Command1, {4319, 4318}, [this](int i) { Command1_Click(i); }));
  OnLostFocus(sidbEdit1, [this] { sidbEdit1_LostFocus(); });
  OnLostFocus(silgEdit1, [this] { silgEdit1_LostFocus(); });
  Show();
}

// Shows both fields whichever one was left, since correcting one value may change the other or the
// count's label and enabled state. The label's text is set here and not in the constructor for
// that reason.
void frmKreisPara::Show() {
  ShowField(sidbEdit1, m_.angle);
  ShowField(silgEdit1, m_.count);
  Label1[1]->setText(Q(m_.countLabel));
  Label1[1]->setEnabled(m_.count.enabled);
}

void frmKreisPara::sidbEdit1_LostFocus() {
  // The model must hold the typed number before it is corrected; Show then replaces the text with
  // the corrected value.
  TakeField(sidbEdit1, m_.angle);
  CircularArrayAngleLeft(m_);
  Show();
}

void frmKreisPara::silgEdit1_LostFocus() {
  TakeField(silgEdit1, m_.count);
  CircularArrayCountLeft(m_);
  Show();
}

void frmKreisPara::Command1_Click(int index) {
  if (index == 0) {
    // The fields as they stand, corrected as when they lose the focus.
    TakeField(sidbEdit1, m_.angle);
    // Both fields are read before either correction runs. Reading the count after the angle's
    // correction would overwrite a count which that step had just adjusted.
    TakeField(silgEdit1, m_.count);
    // The corrections are repeated here because OK can be triggered by the Enter key while a field
    // still has the focus, so its lost-focus step has not run.
    CircularArrayAngleLeft(m_);
    CircularArrayCountLeft(m_);
    CircularArrayOk(m_);
    confirmed_ = true;
    accept();
    return;
  }
  // Leaves confirmed_ false, and the working model is dropped with the dialog.
  reject();
}

frmFraesPara::frmFraesPara(QWidget* owner) : QDialog(owner) {
  setObjectName("frmFraesPara");
  setModal(true);
  m_ = LoadMillScale();
  setWindowTitle(Q(m_.caption));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // The separator appears twice because the labels form two rows: label, number, separator, number
  // above, and the two captions with their separator beneath the numbers.
  const std::string texts[5] = {m_.label, m_.separator, m_.drawingLabel, m_.separator, m_.natureLabel};
  for (int i = 0; i < 5; ++i) Label1[static_cast<size_t>(i)] = Named(new QLabel(Q(texts[i]), this), "Label1", i);
  for (int i = 0; i < 2; ++i) {
    sidbEdit1[static_cast<size_t>(i)] = Named(new NumericEdit(this), "sidbEdit1", i);
    sidbEdit1[static_cast<size_t>(i)]->SetDecimals(2);
  }
  // The fields are filled once; no lost-focus step is attached, so wrong entries stay unnoticed
  // until OK.
  ShowField(sidbEdit1[0], m_.drawing);
  ShowField(sidbEdit1[1], m_.nature);
  grid->addWidget(Label1[0], 0, 0);
  grid->addWidget(sidbEdit1[0], 0, 1);
  grid->addWidget(Label1[1], 0, 2);
  grid->addWidget(sidbEdit1[1], 0, 3);
  grid->addWidget(Label1[2], 1, 1);
  grid->addWidget(Label1[3], 1, 2);
  grid->addWidget(Label1[4], 1, 3);
  outer->addLayout(grid);
  outer->addLayout(ButtonRow<2>(this, Command1, {4319, 4318}, [this](int i) { Command1_Click(i); }));
}

void frmFraesPara::Command1_Click(int index) {
  if (index != 0) {
    reject();
    return;
  }
  TakeField(sidbEdit1[0], m_.drawing);
  TakeField(sidbEdit1[1], m_.nature);
  // Both numbers are in the model by now, so they can be judged as a pair. On refusal focusField,
  // 0 for the drawing and 1 for the nature value, selects the field to correct, and accept is not
  // reached.
  const DialogAnswer a = MillScaleOk(m_);
  if (a.outcome == DialogOutcome::kRefused) {
    sidbEdit1[static_cast<size_t>(a.focusField)]->setFocus();
    return;
  }
  accept();
}
