// frmSchnittAbtasten: the single section's values.
#include "machine/ui/frm_schnitt_abtasten.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "machine/manual/probe_setup.h"
#include "platform_qt/controls/command_buttons.h"

frmSchnittAbtasten::frmSchnittAbtasten(QWidget* owner) : ManualDialog(owner, "frmSchnittAbtasten") {
  gProbeDialogResult = -1;
  setWindowTitle(ResQ(texts::kProbeSingleSection));
  auto* main = new QVBoxLayout(this);
  Frame1 = NamedFrame(this, "Frame1", ResQ(texts::kCircularArraySettings));
  auto* grid = new QGridLayout(Frame1);
  const int32_t rows[3] = {3622, 3613, 3614};
  const int32_t axis = gDigitiseSectionAxis == 1 ? 3618 : 3617;
  const int32_t axes[3] = {axis, axis, 3619};
  const std::array<double, 3> values = SectionFieldsOfSetUp();
  for (size_t i = 0; i < 3; ++i) {
    const int r = static_cast<int>(i);
    Label1[i] = NamedLabel(Frame1, QString("Label1(%1)").arg(r), ResQ(rows[i]));
    Label2[i] = NamedLabel(Frame1, QString("Label2(%1)").arg(r), ResQ(axes[i]));
    sidbEdit1[i] = NamedField(Frame1, QString("sidbEdit1(%1)").arg(r), -9999.99, 9999.99);
    sidbEdit1[i]->SetValue(values[i]);
    Label3[i] = NamedLabel(Frame1, QString("Label3(%1)").arg(r), ResQ(texts::kMmBracket));
    grid->addWidget(Label1[i], r, 0);
    grid->addWidget(Label2[i], r, 1);
    grid->addWidget(sidbEdit1[i], r, 2);
    grid->addWidget(Label3[i], r, 3);
  }
  main->addWidget(Frame1);
  main->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kExecute), ResQ(texts::kCancel)}, Command1,
                                   [this](int i) { Command1_Click(i); }));
}

void frmSchnittAbtasten::Command1_Click(int index) {
  if (index == 0) {
    std::array<double, 3> mm{};
    for (size_t i = 0; i < 3; ++i) mm[i] = sidbEdit1[i]->TakeValueWithinLimits();
    AcceptSectionFields(mm);
  } else {
    gProbeDialogResult = -1;
  }
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}
