// The rounding dialog.
#include "cam/ui/frm_runden_fasen.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "platform_qt/controls/command_buttons.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

QString Text(int32_t id) { return QString::fromStdString(LoadResText(id)); }

}  // namespace

frmRundenFasen::frmRundenFasen(QWidget* owner, ParameterDialogHooks hooks)
    : ParameterDialog("frmRundenFasen", owner, std::move(hooks)) {
  setWindowTitle(Text(1208));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  Label1 = new QLabel(Text(3422), this);
  Label1->setObjectName("Label1");
  sidbEdit1 = NumberField(this, "sidbEdit1", kFilletRange);
  lblUnit = new QLabel(Text(4328), this);
  lblUnit->setObjectName("lblUnit");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(sidbEdit1, 0, 1);
  grid->addWidget(lblUnit, 0, 2);
  outer->addLayout(CommandButtonRow(this, "Command1", {Text(4319), Text(4318)}, Command1,
                                    [this](int i) { Command1_Click(i); }));
  cancelButton = Command1[1];
}

void frmRundenFasen::ShowFormRundenFasen(int32_t cadFunction) {
  cadFunction_ = cadFunction;
  const RundenFasenView v = RundenFasenFor(cadFunction);
  setWindowTitle(Text(v.caption));
  Label1->setText(Text(v.label));
  sidbEdit1->SetValue(v.value);
  ShowModeless();
}

void frmRundenFasen::showEvent(QShowEvent* event) {
  ParameterDialog::showEvent(event);
  sidbEdit1->setFocus();
}

void frmRundenFasen::Command1_Click(int index) {
  if (index == 1) return GiveUp();
  TakeTexts({sidbEdit1});
  if (AcceptRundenFasen(cadFunction_, sidbEdit1->Value()) != kAccepted) return ShowRangeMessage(sidbEdit1);
  HideAndRepaint();
}
