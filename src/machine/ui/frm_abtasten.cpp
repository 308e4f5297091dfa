// frmAbtasten: the rectangle kind's values.
#include "machine/ui/frm_abtasten.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "machine/manual/probe_setup.h"
#include "platform_qt/controls/command_buttons.h"

frmAbtasten::frmAbtasten(QWidget* owner) : ManualDialog(owner, "frmAbtasten") {
  // The dialog counts as cancelled from the start, before a button is used.
  gProbeDialogResult = -1;
  setWindowTitle(ResQ(texts::kProbeRectangularArea));
  auto* main = new QVBoxLayout(this);
  Frame1 = NamedFrame(this, "Frame1", ResQ(texts::kCircularArraySettings));
  auto* grid = new QGridLayout(Frame1);
  const int32_t rowTexts[6] = {3611, 3612, 3613, 3614, 3615, 3616};
  for (int r = 0; r < 6; ++r) {
    rowLabels[static_cast<size_t>(r)] = NamedLabel(Frame1, QString("Label1(%1)").arg(r), ResQ(rowTexts[r]));
    grid->addWidget(rowLabels[static_cast<size_t>(r)], r, 0);
  }
  const std::array<double, 9> values = RectangleFieldsOfSetUp();
  for (int i = 0; i < 9; ++i) {
    // Rows 0..2 carry an X and a Y field, rows 3..5 one Z field.
    const int row = i < 6 ? i / 2 : i - 3;
    // Each field takes three columns for axis label, value and unit: X starts at column 1, Y at 4,
    // Z at 7. Field 3 gives row 1, column 4, so it is the Y field of the second row; field 7 gives
    // row 4, column 7.
    const int column = i < 6 ? 1 + 3 * (i % 2) : 7;
    const int32_t axisText = i < 6 ? (i % 2 ? 3618 : 3617) : 3619;
    auto* f = NamedField(Frame1, QString("sidbEdit1(%1)").arg(i), -9999.99, 9999.99);
    f->SetValue(values[static_cast<size_t>(i)]);
    sidbEdit1[static_cast<size_t>(i)] = f;
    axisLabels[static_cast<size_t>(i)] = NamedLabel(Frame1, QString("Label2(%1)").arg(i), ResQ(axisText));
    units[static_cast<size_t>(i)] = NamedLabel(Frame1, QString("Label3(%1)").arg(i), ResQ(texts::kMmBracket));
    grid->addWidget(axisLabels[static_cast<size_t>(i)], row, column);
    grid->addWidget(f, row, column + 1);
    grid->addWidget(units[static_cast<size_t>(i)], row, column + 2);
  }
  const bool retract = ZarnHasRetractCapabilities();
  // Without retract capabilities the last two Z fields are greyed out with their labels and units;
  // i - 3 is their row, 4 or 5. Field 6 in row 3 stays open for entry.
  for (int i = 7; i < 9; ++i) {
    sidbEdit1[static_cast<size_t>(i)]->setEnabled(retract);
    axisLabels[static_cast<size_t>(i)]->setEnabled(retract);
    units[static_cast<size_t>(i)]->setEnabled(retract);
    rowLabels[static_cast<size_t>(i - 3)]->setEnabled(retract);
  }
  main->addWidget(Frame1);
  main->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kExecute), ResQ(texts::kCancel)}, Command1,
                                   [this](int i) { Command1_Click(i); }));
}

void frmAbtasten::Command1_Click(int index) {
  // Reset at every click, so Cancel leaves -1 and Execute starts from it too.
  gProbeDialogResult = -1;
  if (index == 0) {
    std::array<double, 9> mm{};
    for (size_t i = 0; i < 9; ++i) mm[i] = sidbEdit1[i]->TakeValueWithinLimits();
    // All nine values are passed on, disabled fields included. The enabled state of field 7
    // carries the constructor's capability answer along, so the flag matches what the user could
    // edit.
    AcceptRectangleFields(mm, sidbEdit1[7]->isEnabled());
  }
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}
