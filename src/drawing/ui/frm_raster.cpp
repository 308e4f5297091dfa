// The ruler, grid and snap dialog.
#include "drawing/ui/frm_raster.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/qt_ui_services.h"
#include "core/ui/res_text_qt.h"
#include "drawing/view_dialogs/grid_dialog.h"
#include "platform_qt/controls/numeric_edit.h"

// Shows the grid settings of a GridTarget in four switchable frames and writes them back on OK.
// Construction builds the controls and ends in Form_Load, which fills them through LoadGridDialog;
// Command1_Click collects them for ApplyGridDialog. Range checks run both when a field loses the
// focus and on OK. The target is held by reference, so it must outlive the dialog.
frmRaster::frmRaster(QWidget* owner) : frmRaster(owner, MainGridTarget()) {}

frmRaster::frmRaster(QWidget* owner, GridTarget& target) : QDialog(owner), target_(target) {
  setObjectName("frmRaster");
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  const int32_t frameTexts[4] = {3479, 3480, 3481, 3482};
  for (int i = 0; i < 4; ++i) {
    Frame1[i] = new QGroupBox(ResQ(frameTexts[i]), this);
    Frame1[i]->setObjectName(QString("Frame1_%1").arg(i));
    Check1[i] = new QCheckBox(ResQ(texts::kSwitchedOn), Frame1[i]);
    Check1[i]->setObjectName(QString("Check1_%1").arg(i));
    outer->addWidget(Frame1[i]);
  }
  for (int i = 0; i < 4; ++i) {
    // Fields 0 and 1 go into frame 0, fields 2 and 3 into frame 1.
    QGroupBox* frame = Frame1[i / 2];
    Label1[i] = new QLabel(ResQ(i % 2 == 0 ? texts::kTableZoomRangeLabel : texts::kViewZoomRangeLabel), frame);
    Label1[i]->setObjectName(QString("Label1_%1").arg(i));
    sidbEdit1[i] = new NumericEdit(frame);
    sidbEdit1[i]->setObjectName(QString("sidbEdit1_%1").arg(i));
    sidbEdit1[i]->SetRange(0.01, 300);
    sidbEdit1[i]->SetDecimals(2);
    // Routes the field's focus loss to eventFilter, which starts the range check.
    sidbEdit1[i]->installEventFilter(this);
    lblUnit[i] = new QLabel(ResQ(texts::kMmBracket), frame);
    lblUnit[i]->setObjectName(QString("lblUnit_%1").arg(i));
  }
  for (int f = 0; f < 4; ++f) {
    auto* grid = new QGridLayout(Frame1[f]);
    grid->addWidget(Check1[f], 0, 0, 1, 3);
    if (f < 2)
      for (int row = 0; row < 2; ++row) {
        // The inverse of i / 2 above: frame 1, row 0 gives field 2.
        const int i = f * 2 + row;
        grid->addWidget(Label1[i], row + 1, 0);
        grid->addWidget(sidbEdit1[i], row + 1, 1);
        grid->addWidget(lblUnit[i], row + 1, 2);
      }
  }
  auto* buttons = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(ResQ(i == 0 ? texts::kOkButton : texts::kCancel), this);
    Command1[i]->setObjectName(QString("Command1_%1").arg(i));
    buttons->addWidget(Command1[i]);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[0]->setDefault(true);
  outer->addLayout(buttons);
  // Must come last, since it writes to controls created above.
  Form_Load();
}

void frmRaster::Form_Load() {
  setWindowTitle(ResQ(texts::kRulerGridSnap));
  const GridDialogValues v = LoadGridDialog(target_);
  for (size_t i = 0; i < 4; ++i) {
    sidbEdit1[i]->SetValue(v.fields[i]);
    Check1[i]->setChecked(v.checks[i]);
  }
  // The switch of frame 2 can be changed only while the target reports its ruler as enabled.
  Frame1[2]->setEnabled(v.rulerEnabled);
  Check1[2]->setEnabled(v.rulerEnabled);
  adjustSize();
  // Centring uses the size that adjustSize has just set, so the order matters.
  CenterFormOnScreen(this, width(), height());
}

void frmRaster::sidbedit1_LostFocus(int index) {
  NumericEdit* field = sidbEdit1[static_cast<size_t>(index)];
  // The typed text is taken over first, so that InRange judges what the user sees in the field.
  field->TakeText();
  if (field->InRange()) return;
  ShowGridRangeMessage();
  field->setFocus();
}

void frmRaster::Command1_Click(int index) {
  if (index == 0) {
    GridDialogValues v;
    for (size_t i = 0; i < 4; ++i) {
      // Enter can trigger the default button without moving the focus, so the typed text is taken
      // over here as well.
      sidbEdit1[i]->TakeText();
      v.fields[i] = sidbEdit1[i]->Value();
      v.checks[i] = Check1[i]->isChecked();
    }
    // A result of 0 or more is the index of the rejected field: it gets the focus and the dialog
    // stays open. A negative result lets the dialog hide.
    const int bad = ApplyGridDialog(v, target_);
    if (bad >= 0) {
      sidbEdit1[static_cast<size_t>(bad)]->setFocus();
      return;
    }
  }
  hide();
}

bool frmRaster::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut)
    for (int i = 0; i < 4; ++i)
      if (watched == sidbEdit1[static_cast<size_t>(i)] && isVisible()) sidbedit1_LostFocus(i);
  return QDialog::eventFilter(watched, event);
}

// Hooked to the hide event, so the repaint follows OK and Cancel alike.
void frmRaster::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // The owner repaints what the dialog covered.
  target_.RepaintCovered();
}
