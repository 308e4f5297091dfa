// The contour-tracing dialog.
#include "cam/ui/frm_ncs_kontur.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "cam/toolpaths/state.h"
#include "core/text/res_text.h"
#include "platform_qt/controls/command_buttons.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

QString Text(int32_t id) { return QString::fromStdString(LoadResText(id)); }

}  // namespace

frmNcsKontur::frmNcsKontur(QWidget* owner, ParameterDialogHooks hooks)
    : ParameterDialog("frmNcsKontur", owner, std::move(hooks)) {
  setWindowTitle(Text(1500));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  Label1 = new QLabel(Text(3419), this);
  Label1->setObjectName("Label1");
  sidbEdit1 = NumberField(this, "sidbEdit1", kTraceRange);
  lblUnit = new QLabel(Text(4328), this);
  lblUnit->setObjectName("lblUnit");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(sidbEdit1, 0, 1);
  grid->addWidget(lblUnit, 0, 2);
  outer->addLayout(CommandButtonRow(this, "Command1", {Text(4319), Text(4318)}, Command1,
                                    [this](int i) { Command1_Click(i); }));
  cancelButton = Command1[1];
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
