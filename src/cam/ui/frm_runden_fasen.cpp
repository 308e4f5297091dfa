// The rounding dialog.
#include "cam/ui/frm_runden_fasen.h"

#include <QLabel>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

QString Text(int32_t id) { return QString::fromStdString(LoadResText(id)); }

}  // namespace

frmRundenFasen::frmRundenFasen(QWidget* owner, ParameterDialogHooks hooks)
    : ParameterDialog("frmRundenFasen", owner, std::move(hooks)) {
  setWindowTitle(Text(texts::kRound));
  SingleFieldLayout(texts::kRadiusLabel, kFilletRange, Label1, sidbEdit1, lblUnit, Command1);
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
