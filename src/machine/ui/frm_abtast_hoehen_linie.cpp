// frmAbtastHoehenLinie: the edge height line's values.
#include "machine/ui/frm_abtast_hoehen_linie.h"

#include <QGridLayout>
#include <algorithm>
#include <QVBoxLayout>

#include "core/text/text_ids.h"
#include "machine/manual/probe_setup.h"
#include "platform_qt/controls/command_buttons.h"

frmAbtastHoehenLinie::frmAbtastHoehenLinie(QWidget* owner) : ManualDialog(owner, "frmAbtastHoehenLinie") {
  // Starts as cancelled; neither this constructor nor the Execute branch below writes another
  // value, which is left to AcceptEdgeHeightLineFields.
  gProbeDialogResult = -1;
  setWindowTitle(ResQ(texts::kProbeEdgeContourLine));
  auto* main = new QVBoxLayout(this);
  Frame[1] = NamedFrame(this, "Frame(1)", ResQ(texts::kSettings));
  auto* grid = new QGridLayout(Frame[1]);
  const int32_t labels[6] = {4470, 4471, 4472, 4473, 3905, 3910};
  // The labels fill rows 0 to 5, but row 0 belongs to Combo1, so field i stands beside label i +
  // 1: sidbEdit1[3], the safety distance, sits in row 4 beside Label1[4].
  for (size_t i = 0; i < 6; ++i) {
    Label1[i] = NamedLabel(Frame[1], QString("Label1(%1)").arg(i), ResQ(labels[i]));
    grid->addWidget(Label1[i], static_cast<int>(i), 0);
  }
  Combo1 = new QComboBox(Frame[1]);
  Combo1->setObjectName("Combo1");
  Combo1->setEditable(true);
  Combo1->addItem(ResQ(texts::kInside));
  Combo1->addItem(ResQ(texts::kOutside));
  Combo1->setCurrentIndex(0);
  grid->addWidget(Combo1, 0, 1);
  const EdgeHeightLineFields start;
  const double values[5] = {start.distance, start.width, start.spacing, start.safety, start.feed};
  for (size_t i = 0; i < 5; ++i) {
    // All five fields share one wide range, so the feed field accepts far more than its target can
    // hold; Command1_Click cuts it to 32767, for example when 40000 is entered.
    sidbEdit1[i] = NamedField(Frame[1], QString("sidbEdit1(%1)").arg(i), 0.01, 1e9);
    sidbEdit1[i]->SetValue(values[i]);
    units[i] = NamedLabel(Frame[1], QString("lblUnit(%1)").arg(i),
                          ResQ(i == 4 ? texts::kTenthMmPerSecondUnit : texts::kMmBracket));
    grid->addWidget(sidbEdit1[i], static_cast<int>(i) + 1, 1);
    grid->addWidget(units[i], static_cast<int>(i) + 1, 2);
  }
  main->addWidget(Frame[1]);
  main->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kExecute), ResQ(texts::kCancel)}, Command1,
                                   [this](int i) { Command1_Click(i); }));
}

void frmAbtastHoehenLinie::Command1_Click(int index) {
  hide();
  if (index == 0) {
    EdgeHeightLineFields f;
    // The box is editable, so the row is looked up by its text: the second entry gives 1, and
    // typed text that matches neither entry gives -1.
    f.sideRow = Combo1->findText(Combo1->currentText());
    f.distance = sidbEdit1[0]->TakeValueWithinLimits();
    f.width = sidbEdit1[1]->TakeValueWithinLimits();
    f.spacing = sidbEdit1[2]->TakeValueWithinLimits();
    f.safety = sidbEdit1[3]->TakeValueWithinLimits();
    // The feed goes into a 16-bit word.
    f.feed = std::min(sidbEdit1[4]->TakeValueWithinLimits(), 32767.0);
    AcceptEdgeHeightLineFields(f);
  } else {
    gProbeDialogResult = -1;
  }
  // The window is already hidden here; done() ends the dialog with the code that tells the caller
  // which button was used.
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}
