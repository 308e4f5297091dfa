// frmToolMeasure: the tool-length measurement dialog of the lathe.
#include "machine/ui/frm_tool_measure.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/tool_measure.h"
#include "platform_qt/controls/command_buttons.h"

namespace {

// The captions by axis: X (0), Z (1).
struct AxisTexts {
  int32_t frame, toolType, toolSize, measure, position;
};
// Text ids in the order of the AxisTexts members, with the row chosen by axis_. For Z, row 1, the
// frame caption is 4987 and the position note 4991.
constexpr AxisTexts kAxisTexts[2] = {
    {10040, 4727, 4993, 4994, 4992},
    {4987, 4988, 4989, 4990, 4991},
};


// Makes a field with two decimals, owned by parent. The starting value 0 lies within both ranges
// used below.
NumericEdit* Field(QWidget* parent, const char* name, double minimum, double maximum) {
  auto* f = new NumericEdit(parent);
  f->setObjectName(name);
  f->SetDecimals(2);
  f->SetRange(minimum, maximum);
  f->SetValue(0);
  return f;
}

}  // namespace

// The axis is read once, so a later change of gToolMeasureAxis does not affect an open dialog. Any
// value other than 1 becomes 0, which keeps the index into kAxisTexts valid.
frmToolMeasure::frmToolMeasure(QWidget* owner) : QDialog(owner), axis_(gToolMeasureAxis == 1 ? 1 : 0) {
  setObjectName("frmToolMeasure");
  setWindowTitle(ResQ(texts::kToolMeasureCaption));
  setModal(true);
  const AxisTexts& t = kAxisTexts[axis_];
  auto* main = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(t.frame), this);
  Frame1->setObjectName("Frame1");
  auto* grid = new QGridLayout(Frame1);
  chkToolType = new QCheckBox(ResQ(t.toolType), Frame1);
  chkToolType->setObjectName("chkToolType");
  grid->addWidget(chkToolType, 0, 0, 1, 3);
  sidbToolSize = Field(Frame1, "sidbToolSize", 0, 999.99);
  sidbMeasureValue = Field(Frame1, "sidbMeasureValue", -9999.99, 9999.99);
  NumericEdit* fields[2] = {sidbToolSize, sidbMeasureValue};
  const int32_t labels[2] = {t.toolSize, t.measure};
  for (size_t i = 0; i < 2; ++i) {
    Label1[i] = new QLabel(ResQ(labels[i]), Frame1);
    Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
    lblUnit[i] = new QLabel(ResQ(texts::kMmBracket), Frame1);
    lblUnit[i]->setObjectName(QString("lblUnit(%1)").arg(i));
    // Row 0 holds the check box, so the two fields take rows 1 and 2 and the position note row 3.
    const int row = static_cast<int>(i) + 1;
    grid->addWidget(Label1[i], row, 0);
    grid->addWidget(fields[i], row, 1);
    grid->addWidget(lblUnit[i], row, 2);
  }
  Label2 = new QLabel(ResQ(t.position), Frame1);
  Label2->setObjectName("Label2");
  grid->addWidget(Label2, 3, 0, 1, 3);
  main->addWidget(Frame1);
  QHBoxLayout* buttons = CommandButtonRow(this, "Command1", {ResQ(texts::kTakeValue), ResQ(texts::kCancel)}, Command1,
                                         [this](int i) { Command1_Click(i); });
  main->addLayout(buttons);
  connect(chkToolType, &QCheckBox::clicked, this, &frmToolMeasure::chkToolType_Click);
  // Connecting the signal does not call the slot. The box starts unchecked, so this call disables
  // the tool size row from the start.
  chkToolType_Click();
}

void frmToolMeasure::chkToolType_Click() {
  const bool on = chkToolType->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(sidbToolSize),
                     static_cast<QWidget*>(lblUnit[0])})
    w->setEnabled(on);
}

// Index 0 stores the measurement before closing with Accepted; the other button closes with
// Rejected and stores nothing.
void frmToolMeasure::Command1_Click(int index) {
  if (index == 0) {
    ToolMeasureInput in;
    in.axis = axis_;
    in.measureValue = sidbMeasureValue->TakeValueWithinLimits();
    in.toolSize = sidbToolSize->TakeValueWithinLimits();
    // The size is passed on even when its row is disabled; this flag tells StoreToolMeasurement
    // whether the box was checked.
    in.sizedTool = chkToolType->isChecked();
    StoreToolMeasurement(in);
  }
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}
