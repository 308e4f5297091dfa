// frmSimWNP: the zero-point dialog of the simulation.
#include "sim/ui/frm_sim_wnp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "machine/settings_names.h"
#include "sim/sim_settings.h"

// Lets the user edit the simulated zero point with one numeric field each for X, Y and Z. The
// constructor fills the fields from gSimZeroPoint and limits them by gTableTravel; Command1_Click
// reads them back and hands them to AcceptSimZeroPoint for OK and Save, while Cancel leaves them
// unread. Both globals are read only during construction, so an open dialog does not follow later
// changes.
frmSimWNP::frmSimWNP(std::function<void()> repaintDrawArea, QWidget* owner)
    : QDialog(owner), repaint_(std::move(repaintDrawArea)) {
  setObjectName("frmSimWNP");
  setWindowTitle(ResQ(texts::kWorkZeroSimulation));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kCircularArraySettings), this);
  Frame1->setObjectName("Frame1");
  auto* grid = new QGridLayout(Frame1);
  const int32_t axes[3] = {texts::kXAxisSpaced, texts::kYAxisSpaced, texts::kZAxisSpaced};
  for (size_t i = 0; i < 3; ++i) {
    Label1[i] = new QLabel(ResQ(axes[i]), Frame1);
    sidbEdit1[i] = new NumericEdit(Frame1);
    lblUnit[i] = new QLabel(ResQ(texts::kMmBracket), Frame1);
    Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
    sidbEdit1[i]->setObjectName(QString("sidbEdit1(%1)").arg(i));
    lblUnit[i]->setObjectName(QString("lblUnit(%1)").arg(i));
    sidbEdit1[i]->SetDecimals(2);
    sidbEdit1[i]->SetRange(0, SimZeroFieldMaximum(gTableTravel[i]));
    // The stored value is in hundredths of a millimetre: 12345 shows as 123.45, which fits the two
    // decimals set above.
    sidbEdit1[i]->SetValue(gSimZeroPoint[i] / 100.0);
    const int row = static_cast<int>(i);
    grid->addWidget(Label1[i], row, 0);
    grid->addWidget(sidbEdit1[i], row, 1);
    grid->addWidget(lblUnit[i], row, 2);
  }
  layout->addWidget(Frame1);
  auto* buttons = new QHBoxLayout;
  const int32_t captions[3] = {texts::kOkButton, texts::kSave, texts::kCancel};
  for (int i = 0; i < 3; ++i) {
    QPushButton*& b = Command1[static_cast<size_t>(i)];
    b = new QPushButton(ResQ(captions[i]), this);
    b->setObjectName(QString("Command1(%1)").arg(i));
    // Push buttons in a QDialog are auto-default otherwise, and Enter in a field could press one
    // and close the dialog.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  layout->addLayout(buttons);
}

void frmSimWNP::Command1_Click(int index) {
  if (index == 0 || index == 1) {
    std::array<double, 3> fields{};
    for (size_t i = 0; i < 3; ++i) {
      // TakeText comes first, so that Value is read after the field's current text has been taken
      // over.
      sidbEdit1[i]->TakeText();
      fields[i] = sidbEdit1[i]->Value();
    }
    AcceptSimZeroPoint(fields, index == 1);
  }
  done(index == 2 ? QDialog::Rejected : QDialog::Accepted);
}

void frmSimWNP::done(int result) {
  // Closes first and repaints afterwards; an empty callback is skipped.
  QDialog::done(result);
  if (repaint_) repaint_();
}
