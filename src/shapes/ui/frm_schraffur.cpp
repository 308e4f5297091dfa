// The hatching dialog.
#include "shapes/ui/frm_schraffur.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "platform_qt/controls/command_buttons.h"
#include "core/ui/qt_ui_services.h"
#include "platform_qt/controls/numeric_edit.h"
#include "shapes/hatch/hatch_dialog.h"

// Builds the hatching dialog, fills it from the stored hatch values and writes them back when OK
// is pressed. The constructor creates the controls and ends in Form_Load, which loads the values
// into them. A focus change out of the spacing field reaches its range check through eventFilter,
// while OK gathers all the controls and closes the window only if StoreHatchDialog accepts them.
// Both paths report a bad spacing through the same message, which puts the focus back in the
// field.
frmSchraffur::frmSchraffur(QWidget* owner) : QDialog(owner) {
  setObjectName("frmSchraffur");
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kCircularArraySettings), this);
  Frame1->setObjectName("Frame1");
  outer->addWidget(Frame1);
  auto* grid = new QGridLayout(Frame1);
  const int32_t directions[4] = {3371, 3370, 3489, 3490};
  for (int i = 0; i < 4; ++i) {
    Option1[static_cast<size_t>(i)] = new QRadioButton(ResQ(directions[i]), Frame1);
    Option1[static_cast<size_t>(i)]->setObjectName(QString("Option1_%1").arg(i));
    // Two buttons to a row: i = 3 lands in row 1, column 1 and spans two columns, so the
    // right-hand options cover both the field and the unit column below.
    grid->addWidget(Option1[static_cast<size_t>(i)], i / 2, i % 2 == 0 ? 0 : 1, 1, i % 2 == 0 ? 1 : 2);
  }
  Label1[0] = new QLabel(ResQ(texts::kDistanceLabel), Frame1);
  Label1[0]->setObjectName("Label1_0");
  sidbEdit1 = new NumericEdit(Frame1);
  sidbEdit1->setObjectName("sidbEdit1");
  sidbEdit1->SetDecimals(2);
  sidbEdit1->SetRange(kHatchSpacingMinMm, kHatchSpacingMaxMm);
  sidbEdit1->installEventFilter(this);
  lblUnit = new QLabel(ResQ(texts::kMmBracket), Frame1);
  lblUnit->setObjectName("lblUnit");
  Label1[1] = new QLabel(ResQ(texts::kTargetLayerLabel), Frame1);
  Label1[1]->setObjectName("Label1_1");
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName("Combo1");
  grid->addWidget(Label1[0], 2, 0);
  grid->addWidget(sidbEdit1, 2, 1);
  grid->addWidget(lblUnit, 2, 2);
  grid->addWidget(Label1[1], 3, 0);
  grid->addWidget(Combo1, 3, 1, 1, 2);
  outer->addLayout(CommandButtonRow(this, "Command1", {ResQ(texts::kOkButton), ResQ(texts::kCancel)}, Command1,
                                    [this](int i) { Command1_Click(i); }));
  Command1[0]->setDefault(true);
  Form_Load();
}

void frmSchraffur::Form_Load() {
  setWindowTitle(ResQ(texts::kHatch));
  // An empty list has index -1, so the two entries go in once and a second load would not double
  // them.
  if (Combo1->currentIndex() < 0) Combo1->addItems({ResQ(texts::kLayer9), ResQ(texts::kCurrentLayerShort)});
  const HatchDialogValues v = LoadHatchDialog();
  Combo1->setCurrentIndex(v.layerChoice);
  // The direction indexes the array directly and must be 0 to 3. Checking one button clears its
  // siblings in the frame.
  Option1[static_cast<size_t>(v.direction)]->setChecked(true);
  sidbEdit1->SetValue(v.spacingMm);
  adjustSize();
  CenterFormOnScreen(this, width(), height());
}

void frmSchraffur::ShowRangeMessage() {
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
  sidbEdit1->setFocus();
}

void frmSchraffur::sidbedit1_LostFocus() {
  sidbEdit1->TakeText();
  if (HatchSpacingInRange(sidbEdit1->Value())) return;
  ShowRangeMessage();
}

void frmSchraffur::Command1_Click(int index) {
  if (index == 1) {
    reject();
    return;
  }
  sidbEdit1->TakeText();
  // Starting from the stored values keeps the old direction should no button be checked.
  HatchDialogValues v = LoadHatchDialog();
  for (int i = 0; i < 4; ++i)
    if (Option1[static_cast<size_t>(i)]->isChecked()) v.direction = static_cast<int16_t>(i);
  v.spacingMm = sidbEdit1->Value();
  v.layerChoice = static_cast<int16_t>(Combo1->currentIndex());
  // Checked again here: OK may be pressed without leaving the field.
  if (!StoreHatchDialog(v)) {
    // The dialog stays open, so the spacing can be corrected.
    ShowRangeMessage();
    return;
  }
  accept();
}

bool frmSchraffur::eventFilter(QObject* watched, QEvent* event) {
  // Without the visibility test, a focus change while the window is hidden could raise the message
  // box. The event still goes on to the base class.
  if (event->type() == QEvent::FocusOut && watched == sidbEdit1 && isVisible()) sidbedit1_LostFocus();
  return QDialog::eventFilter(watched, event);
}
