// frmWNPEdit: the editor of one workpiece zero point.
#include "machine/ui/frm_wnp_edit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "startup/settings/settings_files.h"

frmWNPEdit::frmWNPEdit(QWidget* owner) : ManualDialog(owner, "frmWNPEdit") {
  setWindowTitle(ResQ(texts::kEditWorkZero));
  auto* main = new QVBoxLayout(this);
  Frame1 = NamedFrame(this, "Frame1", ResQ(texts::kAbsoluteToBaseWorkZero));
  auto* grid = new QGridLayout(Frame1);
  // Decides the captions and the visible rows once, when the dialog is built.
  const bool lathe = ZeroPointTableIsLathe();
  Label7 = NamedLabel(Frame1, "Label7", ResQ(texts::kNumberLabel));
  lblNr = NamedLabel(Frame1, "lblNr", "");
  grid->addWidget(Label7, 0, 0);
  grid->addWidget(lblNr, 0, 1);
  // On a lathe the first field is captioned Z and the third X, while the object names and the
  // model's indexes stay the same. Index 0 is thus ediX in code but Z on the screen.
  Label1 = NamedLabel(Frame1, "Label1", lathe ? "Z:" : "X:");
  Label2 = NamedLabel(Frame1, "Label2", "Y:");
  Label5 = NamedLabel(Frame1, "Label5", lathe ? "X:" : "Z:");
  Label4 = NamedLabel(Frame1, "Label4", "U:");
  // Must follow the order of names, since index i ties a caption to its field, its unit label and
  // the model's axis number.
  QLabel* labels[4] = {Label1, Label2, Label5, Label4};
  const char* names[4] = {"ediX", "ediY", "ediZ", "ediU"};
  for (int i = 0; i < 4; ++i) {
    auto* f = new QLineEdit(Frame1);
    f->setObjectName(names[i]);
    f->installEventFilter(this);
    fields[static_cast<size_t>(i)] = f;
    lblUnit[static_cast<size_t>(i)] = NamedLabel(Frame1, QString("lblUnit(%1)").arg(i), ResQ(texts::kMmBracket));
    grid->addWidget(labels[i], i + 1, 0);
    grid->addWidget(f, i + 1, 1);
    grid->addWidget(lblUnit[static_cast<size_t>(i)], i + 1, 2);
  }
  ediX = fields[0], ediY = fields[1], ediZ = fields[2], ediU = fields[3];
  // A lathe shows only indexes 0 and 2. The fields at 1 and 3 are hidden but still exist, so loops
  // over all four need no special case.
  for (QWidget* w : {static_cast<QWidget*>(ediY), static_cast<QWidget*>(ediU), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(Label4), static_cast<QWidget*>(lblUnit[1]),
                     static_cast<QWidget*>(lblUnit[3])})
    w->setVisible(!lathe);
  Label6 = NamedLabel(Frame1, "Label6", ResQ(texts::kRemarkLabel));
  ediBem = new QLineEdit(Frame1);
  ediBem->setObjectName("ediBem");
  ediBem->setMaxLength(255);
  ediBem->installEventFilter(this);
  grid->addWidget(Label6, 5, 0);
  grid->addWidget(ediBem, 5, 1, 1, 2);
  main->addWidget(Frame1);
  main->addLayout(NamedButtonRow(this, {{Command1, "Command1", ResQ(texts::kApply), [this] { Command1_Click(); }},
                                         {Command2, "Command2", ResQ(texts::kCancel), [this] { Command2_Click(); }},
                                         {comSave, "comSave", ResQ(texts::kSave), [this] { comSave_Click(); }}}));
}

// Loads the selected row into model and overwrites whatever the fields held, so text typed earlier
// does not survive this call.
void frmWNPEdit::Form_Activate() {
  model.Load(gZeroPointTableRow);
  lblNr->setText(QString::number(model.row));
  for (int i = 0; i < 4; ++i) fields[static_cast<size_t>(i)]->setText(Q(model.FieldText(i)));
  ediBem->setText(Q(model.edit.remark));
}

bool frmWNPEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    for (int i = 0; i < 4; ++i)
      if (watched == fields[static_cast<size_t>(i)]) edi_LostFocus(i);
    if (watched == ediBem) ediBem_LostFocus();
  } else if (event->type() == QEvent::FocusIn && watched == ediBem) {
    // Selecting at once would be undone by a mouse click, whose press is handled after the focus
    // change. The zero timer waits until then, and 255 covers the longest remark the field
    // accepts.
    QTimer::singleShot(0, ediBem, [this] { ediBem->setSelection(0, 255); });
  }
  return ManualDialog::eventFilter(watched, event);
}

// The typed text goes through model.Leave and the field then shows what that returns, so the
// display follows the model.
void frmWNPEdit::edi_LostFocus(int axis) {
  QLineEdit* f = fields[static_cast<size_t>(axis)];
  f->setText(Q(model.Leave(axis, f->text().toStdString())));
}

void frmWNPEdit::ediBem_LostFocus() { model.edit.remark = ediBem->text().toStdString(); }

void frmWNPEdit::Command1_Click() {
  // A field still being typed in counts as left.
  for (int i = 0; i < 4; ++i)
    if (fields[static_cast<size_t>(i)]->hasFocus()) edi_LostFocus(i);
  // Needs no focus check, because copying the remark a second time gives the same result.
  ediBem_LostFocus();
  model.Apply();
  done(QDialog::Accepted);
}

void frmWNPEdit::Command2_Click() { done(QDialog::Rejected); }

void frmWNPEdit::comSave_Click() {
  for (int i = 0; i < 4; ++i)
    if (fields[static_cast<size_t>(i)]->hasFocus()) edi_LostFocus(i);
  ediBem_LostFocus();
  // Applied before SaveAllSettings, so that the edit is handed over before the settings are
  // written. Command1_Click then goes through the same steps again and closes with Accepted.
  model.Apply();
  SaveAllSettings();
  Command1_Click();
}
