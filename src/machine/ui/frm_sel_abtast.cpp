// frmSelAbtast: the probing kind.
#include "machine/ui/frm_sel_abtast.h"

#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "machine/manual/probe_setup.h"
#include "platform_qt/controls/command_buttons.h"

frmSelAbtast::frmSelAbtast(QWidget* owner) : ManualDialog(owner, "frmSelAbtast") {
  OpenProbeKindChoice();
  onClose = [] { CancelProbeKindChoice(); };
  setWindowTitle(ResQ(texts::kProbingKind));
  auto* main = new QVBoxLayout(this);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  auto* column = new QVBoxLayout(Frame1);
  const int32_t texts[7] = {3606, 3607, 3608, 3609, 4382, 4469, 4960};
  for (int i = 0; i < 8; ++i) {
    const QString caption = i < 7 ? ResQ(texts[i]) : QStringLiteral("Kreisfigur optimiert abtasten");
    auto* o = new QRadioButton(caption, Frame1);
    o->setObjectName(QString("Option1(%1)").arg(i));
    column->addWidget(o);
    Option1[static_cast<size_t>(i)] = o;
  }
  Option1[static_cast<size_t>(ProbeKindOptionOfSetUp())]->setChecked(true);
  main->addWidget(Frame1);
  main->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kOkButton), ResQ(texts::kCancel)}, Command1,
                                   [this](int i) { Command1_Click(i); }));
}

void frmSelAbtast::Command1_Click(int index) {
  if (index == 0) {
    int option = 0;
    for (int i = 0; i < 8; ++i)
      if (Option1[static_cast<size_t>(i)]->isChecked()) option = i;
    AcceptProbeKindChoice(option);
    done(QDialog::Accepted);
  } else {
    CancelProbeKindChoice();
    done(QDialog::Rejected);
  }
}
