// The contour-tracing dialog.
#include "cam/ui/frm_ncs_kontur.h"

#include <QLabel>

#include "cam/toolpaths/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/numeric_edit.h"

frmNcsKontur::frmNcsKontur(QWidget* owner, ParameterDialogHooks hooks)
    : ParameterDialog("frmNcsKontur", owner, std::move(hooks)) {
  setWindowTitle(ResQ(texts::kAutoTrimExtendFollow));
  SingleFieldLayout(texts::kSnapRadius, kTraceRange, Label1, sidbEdit1, lblUnit, Command1);
  FillNcsKonturDialog();
}

void frmNcsKontur::FillNcsKonturDialog() { sidbEdit1->SetValue(gTraceCaptureRadius); }

void frmNcsKontur::ShowFormNcsKontur() {
  sidbEdit1->SetValue(gTraceCaptureRadius);
  ShowModeless();
}

void frmNcsKontur::Command1_Click(int index) {
  if (index == 1) return GiveUp();
  TakeTexts({sidbEdit1});
  if (AcceptNcsKontur(sidbEdit1->Value()) != kAccepted) return ShowRangeMessage(sidbEdit1);
  HideAndRepaint();
}
