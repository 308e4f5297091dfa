// The path-correction dialog.
#include "cam/ui/frm_bahn_korr.h"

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

// Builds a small form with a side list and a tool diameter, and hands both to AcceptBahnKorr on
// OK. Controls are created first, then filled with start values. The buttons share one handler,
// told apart by index, and the dialog hides rather than ends, so its entries remain for the next
// showing.
frmBahnKorr::frmBahnKorr(QWidget* owner, ParameterDialogHooks hooks)
    : ParameterDialog("frmBahnKorr", owner, std::move(hooks)) {
  setWindowTitle(ResQ(texts::kPathCorrection));
  auto* outer = new QVBoxLayout(this);
  QGridLayout* grid = nullptr;
  Frame1 = SettingsFrame(outer, grid);
  Label1[0] = new QLabel(ResQ(texts::kPathCorrectionLabel), Frame1);
  Label1[0]->setObjectName("Label1(0)");
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName("Combo1");
  Label1[1] = new QLabel(ResQ(texts::kTechnoZudidaToolDiameter), Frame1);
  Label1[1]->setObjectName("Label1(1)");
  sidbEdit1 = NumberField(Frame1, "sidbEdit1", {-1e300, 1e300});
  Label2 = new QLabel(ResQ(texts::kMmBracket), Frame1);
  Label2->setObjectName("Label2");
  grid->addWidget(Label1[0], 0, 0);
  grid->addWidget(Combo1, 0, 1, 1, 2);
  grid->addWidget(Label1[1], 1, 0);
  grid->addWidget(sidbEdit1, 1, 1);
  grid->addWidget(Label2, 1, 2);
  outer->addLayout(CommandRow(Command1));
  FillBahnKorrCombo();
}

void frmBahnKorr::FillBahnKorrCombo() {
  Combo1->clear();
  // The list position itself is passed on as the side, so the order matters: 0 is inside/left, 1
  // outside/right.
  Combo1->addItems({ResQ(texts::kInsideLeft), ResQ(texts::kOutsideRight)});
  Combo1->setCurrentIndex(0);
  sidbEdit1->SetValue(0);
}

void frmBahnKorr::Command1_Click(int index) {
  if (index == 1) return GiveUp();
  // Must precede Value(), so that text still being typed is counted.
  TakeTexts({sidbEdit1});
  AcceptBahnKorr(Combo1->currentIndex(), sidbEdit1->Value());
  HideAndRepaint();
}
