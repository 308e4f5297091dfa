// The gear dialog.
#include "shapes/ui/frm_zahn_para.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/command_buttons.h"
#include "core/ui/qt_ui_services.h"
#include "platform_qt/controls/numeric_edit.h"
#include "platform_qt/controls/whole_number_edit.h"

namespace {

// Shows a GearDialogModel in a window and keeps the two in step while the user edits. Leaving the
// module, tooth count or orientation control runs one cycle: ReadFields copies the controls into
// the model, a gear function applies its rule, and ShowModel writes the result back. OK runs the
// rules for the remaining fields as well before the model is stored; Cancel closes without
// storing.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The bounds go in first, so the value is set under the range that belongs to it.
void ShowField(NumericEdit* e, const GearDialogField& f) {
  e->SetRange(f.minimum, f.maximum);
  e->SetValue(f.value);
}

}  // namespace

// The model is opened in the initialiser list because Form_Load, called at the end, already reads
// its caption, kind and fields.
frmZahnPara::frmZahnPara(int16_t kind, QWidget* owner) : QDialog(owner), model_(OpenGearDialog(kind)) {
  setObjectName("frmZahnPara");
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kCircularArraySettings), this);
  Frame1->setObjectName("Frame1");
  outer->addWidget(Frame1);
  auto* grid = new QGridLayout(Frame1);
  for (int i = 0; i < 4; ++i) {
    Label1[static_cast<size_t>(i)] = new QLabel(Frame1);
    Label1[static_cast<size_t>(i)]->setObjectName(QString("Label1_%1").arg(i));
    grid->addWidget(Label1[static_cast<size_t>(i)], i, 0);
  }
  sidbEdit1 = new NumericEdit(Frame1);
  sidbEdit1->setObjectName("sidbEdit1");
  sidbEdit1->SetDecimals(2);
  silgEdit1 = new WholeNumberEdit(Frame1);
  silgEdit1->setObjectName("silgEdit1");
  sidbEdit2 = new NumericEdit(Frame1);
  sidbEdit2->setObjectName("sidbEdit2");
  sidbEdit2->SetDecimals(2);
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName("Combo1");
  Combo1->addItems({ResQ(texts::kHorizontal), ResQ(texts::kVertical)});
  silgEdit2 = new WholeNumberEdit(Frame1);
  silgEdit2->setObjectName("silgEdit2");
  lblUnit = new QLabel(ResQ(texts::kMmBracket), Frame1);
  lblUnit->setObjectName("lblUnit");
  grid->addWidget(sidbEdit1, 0, 1);
  grid->addWidget(lblUnit, 0, 2);
  grid->addWidget(silgEdit1, 1, 1);
  // The rack's orientation list takes the place of the diameter field.
  grid->addWidget(sidbEdit2, 2, 1);
  // Both widgets sit in row 2, column 1; Form_Load shows one and hides the other.
  grid->addWidget(Combo1, 2, 1);
  grid->addWidget(silgEdit2, 3, 1);
  // Only these three controls have a rule that runs on leaving. Diameter and resolution are
  // brought into bounds when OK is pressed.
  for (QWidget* w : {static_cast<QWidget*>(sidbEdit1), static_cast<QWidget*>(silgEdit1),
                     static_cast<QWidget*>(Combo1)})
    w->installEventFilter(this);
  outer->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kOkButton), ResQ(texts::kCancel)}, Command1,
                                    [this](int i) { Command1_Click(i); }));
  Command1[0]->setDefault(true);
  Form_Load();
}

void frmZahnPara::Form_Load() {
  setWindowTitle(Q(model_.caption));
  const bool rack = model_.Rack();
  // A rack has no resolution row. The label of row 2 stays visible for both layouts, since the
  // orientation list uses it too.
  for (QWidget* w : {static_cast<QWidget*>(sidbEdit2), static_cast<QWidget*>(silgEdit2),
                     static_cast<QWidget*>(Label1[3])})
    w->setVisible(!rack);
  Combo1->setVisible(rack);
  lblUnit->setVisible(true);
  Combo1->setCurrentIndex(0);
  ShowModel();
  adjustSize();
  CenterFormOnScreen(this, width(), height());
}

void frmZahnPara::ShowModel() {
  ShowField(sidbEdit1, model_.module);
  ShowField(silgEdit1, model_.teeth);
  ShowField(sidbEdit2, model_.diameter);
  ShowField(silgEdit2, model_.resolution);
  Label1[0]->setText(Q(model_.moduleLabel));
  Label1[1]->setText(Q(model_.teethLabel));
  Label1[2]->setText(Q(model_.diameterLabel));
  Label1[3]->setText(Q(model_.resolutionLabel));
  Label1[1]->setEnabled(!model_.teethLocked);
  // A locked tooth count is still shown and read back, but cannot be edited.
  silgEdit1->setEnabled(!model_.teethLocked);
}

// Takes over all the fields, not just the one being left: ShowModel rewrites them all afterwards,
// and text typed elsewhere would otherwise be lost. Hidden fields are read as well and return what
// ShowModel put there.
void frmZahnPara::ReadFields() {
  for (NumericEdit* e : {sidbEdit1, static_cast<NumericEdit*>(silgEdit1), sidbEdit2,
                         static_cast<NumericEdit*>(silgEdit2)})
    e->TakeText();
  model_.module.value = sidbEdit1->Value();
  model_.teeth.value = silgEdit1->Value();
  model_.diameter.value = sidbEdit2->Value();
  model_.resolution.value = silgEdit2->Value();
  model_.vertical = Combo1->currentIndex() == 1;
}

void frmZahnPara::sidbedit1_LostFocus() {
  ReadFields();
  GearModuleLeft(model_);
  ShowModel();
}

void frmZahnPara::silgEdit1_LostFocus() {
  ReadFields();
  GearTeethLeft(model_);
  ShowModel();
}

void frmZahnPara::Combo1_LostFocus() {
  ReadFields();
  GearOrientationLeft(model_);
  ShowModel();
}

void frmZahnPara::Command1_Click(int index) {
  if (index == 0) {
    // The fields hold their bounds as they are left.
    ReadFields();
    GearModuleLeft(model_);
    GearTeethLeft(model_);
    model_.diameter.Clamp();
    // Rounding comes before the clamp so that the bounds have the last word: 12.5 becomes 13 and
    // is then held to the range.
    model_.resolution.value = std::round(model_.resolution.value);
    model_.resolution.Clamp();
    // The controls take the corrected values before the model is stored, so window and stored data
    // agree.
    ShowModel();
    StoreGearDialog(model_);
    accept();
  } else {
    reject();
  }
}

bool frmZahnPara::eventFilter(QObject* watched, QEvent* event) {
  // Focus changes while the window is hidden must not run the rules.
  if (event->type() == QEvent::FocusOut && isVisible()) {
    if (watched == sidbEdit1) sidbedit1_LostFocus();
    if (watched == silgEdit1) silgEdit1_LostFocus();
    if (watched == Combo1) Combo1_LostFocus();
  }
  return QDialog::eventFilter(watched, event);
}
