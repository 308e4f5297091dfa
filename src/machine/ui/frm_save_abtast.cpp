// frmSaveAbtast: go on, save or drop the series.
#include "machine/ui/frm_save_abtast.h"

#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "machine/manual/probe_setup.h"
#include "platform_qt/controls/command_buttons.h"

frmSaveAbtast::frmSaveAbtast(QWidget* owner, int16_t kind, int32_t lastPoint) : ManualDialog(owner, "frmSaveAbtast") {
  const ProbeQuestionTexts t = ProbeQuestionTextsFor(kind, lastPoint);
  setWindowTitle(Q(t.caption));
  onClose = [this] { answer = 2; };
  auto* main = new QVBoxLayout(this);
  Label1 = NamedLabel(this, "Label1", Q(t.question));
  Label2 = NamedLabel(this, "Label2", Q(t.count));
  main->addWidget(Label1);
  main->addWidget(Label2);
  main->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kOkButton), ResQ(texts::kSave), ResQ(texts::kCancel)},
                                   Command1, [this](int i) { Command1_Click(i); }));
}

void frmSaveAbtast::Command1_Click(int index) {
  answer = static_cast<int16_t>(index);
  done(QDialog::Accepted);
}
