// The rounding dialog.
#include "cam/ui/frm_runden_fasen.h"

#include <QLabel>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/numeric_edit.h"

frmRundenFasen::frmRundenFasen(QWidget* owner, ParameterDialogHooks hooks)
    : ParameterDialog("frmRundenFasen", owner, std::move(hooks)) {
  setWindowTitle(ResQ(texts::kRound));
  SingleFieldLayout(texts::kRadiusLabel, kFilletRange, Label1, sidbEdit1, lblUnit, Command1);
}

void frmRundenFasen::ShowFormRundenFasen(int32_t cadFunction) {
  cadFunction_ = cadFunction;
  const RundenFasenView v = RundenFasenFor(cadFunction);
  setWindowTitle(ResQ(v.caption));
  Label1->setText(ResQ(v.label));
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
