// The thinning dialog.
#include "cam/ui/frm_ncs_verduennen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/numeric_edit.h"

frmNcsVerduennen::frmNcsVerduennen(QWidget* owner, ParameterDialogHooks hooks)
    : ParameterDialog("frmNcsVerduennen", owner, std::move(hooks)) {
  setWindowTitle(ResQ(texts::kThin));
  auto* outer = new QVBoxLayout(this);
  QGridLayout* grid = nullptr;
  Frame1 = SettingsFrame(outer, grid);
  const int32_t labels[5] = {3404, 3405, 3406, 3407, 3408};
  for (size_t k = 0; k < 5; ++k) {
    Label1[k] = new QLabel(ResQ(labels[k]));
    Label1[k]->setObjectName(QString("Label1(%1)").arg(k));
  }
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName("Combo1");
  grid->addWidget(Label1[0], 0, 0);
  grid->addWidget(Combo1, 0, 1, 1, 2);
  sidbEdit1[0] = NumberField(Frame1, "sidbEdit1(0)", kThinningRanges[0]);
  lblUnit[0] = new QLabel(ResQ(texts::kMmBracket), Frame1);
  lblUnit[0]->setObjectName("lblUnit(0)");
  grid->addWidget(Label1[1], 1, 0);
  grid->addWidget(sidbEdit1[0], 1, 1);
  grid->addWidget(lblUnit[0], 1, 2);

  // The two treatment frames take the same place; the kind shows one.
  auto* frames = new QWidget(Frame1);
  auto* stack = new QStackedLayout(frames);
  stack->setStackingMode(QStackedLayout::StackAll);
  Frame2[0] = new QGroupBox(ResQ(texts::kArcHandling), frames);
  Frame2[0]->setObjectName("Frame2(0)");
  Check1 = new QCheckBox(ResQ(texts::kResolveArcs), Frame2[0]);
  Check1->setObjectName("Check1");
  (new QVBoxLayout(Frame2[0]))->addWidget(Check1);
  Frame2[1] = new QGroupBox(ResQ(texts::kCornerHandling), frames);
  Frame2[1]->setObjectName("Frame2(1)");
  auto* corner = new QGridLayout(Frame2[1]);
  for (size_t k = 1; k < 4; ++k) {
    sidbEdit1[k] = NumberField(Frame2[1], QString("sidbEdit1(%1)").arg(k), kThinningRanges[k]);
    corner->addWidget(Label1[k + 1], static_cast<int>(k), 0);
    corner->addWidget(sidbEdit1[k], static_cast<int>(k), 1);
    if (k < 3) {
      lblUnit[k] = new QLabel(ResQ(texts::kDegreesUnit), Frame2[1]);
      lblUnit[k]->setObjectName(QString("lblUnit(%1)").arg(k));
      corner->addWidget(lblUnit[k], static_cast<int>(k), 2);
    }
  }
  stack->addWidget(Frame2[0]);
  stack->addWidget(Frame2[1]);
  grid->addWidget(frames, 2, 0, 1, 3);
  outer->addLayout(CommandRow(Command1));
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  FillNcsVerduennenDialog();
}

void frmNcsVerduennen::Refill() {
  Combo1->clear();
  Combo1->addItems({ResQ(texts::kLineSequence), ResQ(texts::kArcSequence)});
  Combo1->setCurrentIndex(0);
  Combo1_Click();
  Check1->setChecked(false);
  const std::array<double, 4> values = ThinningFieldValues();
  for (size_t k = 0; k < 4; ++k) sidbEdit1[k]->SetValue(values[k]);
}

void frmNcsVerduennen::ShowFormNcsVerduennen() {
  Refill();
  ShowModeless();
}

void frmNcsVerduennen::Combo1_Click() {
  const bool lines = Combo1->currentIndex() == 0;
  Frame2[0]->setVisible(lines);
  Frame2[1]->setVisible(!lines);
}

void frmNcsVerduennen::Command1_Click(int index) {
  if (index == 1) return GiveUp();
  TakeTexts({sidbEdit1[0], sidbEdit1[1], sidbEdit1[2], sidbEdit1[3]});
  const int failing =
      AcceptNcsVerduennen(Combo1->currentIndex(), Check1->isChecked(),
                          {sidbEdit1[0]->Value(), sidbEdit1[1]->Value(), sidbEdit1[2]->Value(), sidbEdit1[3]->Value()});
  if (failing != kAccepted) return ShowRangeMessage(sidbEdit1[static_cast<size_t>(failing)]);
  HideAndRepaint();
}
