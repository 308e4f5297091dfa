// The pocket dialog.
#include "cam/ui/frm_ncs_flaeche.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/numeric_edit.h"

// Builds the pocket form, four rows of which the last, the angle, appears only for one kind of
// clearing. The list's signal drives that row, and OK passes all values to AcceptNcsFlaeche, which
// either takes them or names the failing field. Giving up bypasses that check.
frmNcsFlaeche::frmNcsFlaeche(QWidget* owner, ParameterDialogHooks hooks)
    : ParameterDialog("frmNcsFlaeche", owner, std::move(hooks)) {
  setWindowTitle(ResQ(texts::kPocket));
  auto* outer = new QVBoxLayout(this);
  QGridLayout* grid = nullptr;
  Frame1 = SettingsFrame(outer, grid);
  // Row 0 belongs to the list, so label k + 1 stands beside field k and unit k.
  const int32_t labels[4] = {3413, 3398, 3414, 3415};
  const int32_t units[3] = {4328, 4333, 4331};
  for (size_t k = 0; k < 4; ++k) {
    Label1[k] = new QLabel(ResQ(labels[k]), Frame1);
    Label1[k]->setObjectName(QString("Label1(%1)").arg(k));
    grid->addWidget(Label1[k], static_cast<int>(k), 0);
  }
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName("Combo1");
  grid->addWidget(Combo1, 0, 1, 1, 2);
  for (size_t k = 0; k < 3; ++k) {
    sidbEdit1[k] = NumberField(Frame1, QString("sidbEdit1(%1)").arg(k), kPocketRanges[k]);
    lblUnit[k] = new QLabel(ResQ(units[k]), Frame1);
    lblUnit[k]->setObjectName(QString("lblUnit(%1)").arg(k));
    grid->addWidget(sidbEdit1[k], static_cast<int>(k) + 1, 1);
    grid->addWidget(lblUnit[k], static_cast<int>(k) + 1, 2);
  }
  outer->addLayout(CommandRow(Command1));
  // Connected before the fill, whose list changes already fire it; the labels and fields it shows
  // or hides must therefore exist by now.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  FillNcsFlaecheDialog();
}

void frmNcsFlaeche::FillNcsFlaecheDialog() {
  Combo1->clear();
  Combo1->addItems({ResQ(texts::kContourParallel), ResQ(texts::kAngleParallel)});
  Combo1->setCurrentIndex(0);
  // Called directly as well, because setting an index that is already current sends no signal.
  Combo1_Click();
  for (size_t k = 0; k < 3; ++k) sidbEdit1[k]->SetValue(kPocketStartValues[k]);
}

void frmNcsFlaeche::Combo1_Click() {
  const bool shown = PocketAngleShown(Combo1->currentIndex());
  // Label 3, field 2 and unit 2 form the same grid row and must change together.
  Label1[3]->setVisible(shown);
  sidbEdit1[2]->setVisible(shown);
  lblUnit[2]->setVisible(shown);
}

void frmNcsFlaeche::Command1_Click(int index) {
  if (index == 1) return GiveUp();
  TakeTexts({sidbEdit1[0], sidbEdit1[1], sidbEdit1[2]});
  // A hidden angle is passed on too. The result is a field index or kAccepted; on a failing field
  // the message is shown and the dialog stays open for correction.
  const int failing = AcceptNcsFlaeche(Combo1->currentIndex(),
                                       {sidbEdit1[0]->Value(), sidbEdit1[1]->Value(), sidbEdit1[2]->Value()});
  if (failing != kAccepted) return ShowRangeMessage(sidbEdit1[static_cast<size_t>(failing)]);
  HideAndRepaint();
}
