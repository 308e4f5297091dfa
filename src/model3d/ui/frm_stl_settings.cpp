// The machining position dialog of the STL model.
#include "model3d/ui/frm_stl_settings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "files/state.h"
#include "model3d/stl/stl_position.h"
#include "model3d/ui/entry_dialog_parts.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

// Makes a numeric field with its limits and decimals; parent owns it, so no caller deletes it.
NumericEdit* Field(QWidget* parent, const char* name, double lo, double hi, int decimals) {
  auto* f = new NumericEdit(parent);
  f->setObjectName(name);
  f->SetRange(lo, hi);
  f->SetDecimals(decimals);
  return f;
}
}  // namespace

// Builds the widgets without captions or values; Form_Load must follow before the dialog is of
// use.
frmStlSettings::frmStlSettings(QWidget* parent) : QDialog(parent) {
  setObjectName("frmStlSettings");
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  for (int i = 0; i < 2; ++i) {
    Frame1[i] = new QGroupBox(this);
    Frame1[i]->setObjectName(QString("Frame1(%1)").arg(i));
    outer->addWidget(Frame1[i]);
  }
  auto* angles = new QGridLayout(Frame1[0]);
  // With two decimals, 359.99 is the last value short of a full turn, in either direction.
  sidbAngleX = Field(Frame1[0], "sidbAngleX", -359.99, 359.99, 2);
  sidbAngleY = Field(Frame1[0], "sidbAngleY", -359.99, 359.99, 2);
  sidbAngleZ = Field(Frame1[0], "sidbAngleZ", -359.99, 359.99, 2);
  NumericEdit* fields[3] = {sidbAngleX, sidbAngleY, sidbAngleZ};
  for (int i = 0; i < 3; ++i) {
    Label1[i] = new QLabel(Frame1[0]);
    Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
    lblUnit[i] = new QLabel(Frame1[0]);
    lblUnit[i]->setObjectName(QString("lblUnit(%1)").arg(i));
    angles->addWidget(Label1[i], i, 0);
    angles->addWidget(fields[i], i, 1);
    angles->addWidget(lblUnit[i], i, 2);
  }
  auto* scale = new QGridLayout(Frame1[1]);
  Label1[3] = new QLabel(Frame1[1]);
  Label1[3]->setObjectName("Label1(3)");
  // The lower limit of 0.001 keeps zero and negative factors out of the range.
  sidbScaleX = Field(Frame1[1], "sidbScaleX", 0.001, 9999.999, 3);
  scale->addWidget(Label1[3], 0, 0);
  scale->addWidget(sidbScaleX, 0, 1);
  // The helper is given Command1 and reports a press by index: 0 is OK, 1 is cancel.
  outer->addLayout(AddOkCancelButtons(this, Command1, [this](int i) { Command1_Click(i); }));
}

// Shows the position in force: the angles come from the position globals, the scale from the
// current zone element. Both must be up to date before the call.
void frmStlSettings::Form_Load() {
  setWindowTitle(ResQ(texts::kMachiningPosition));
  Frame1[0]->setTitle(ResQ(texts::kRotateCaption));
  Frame1[1]->setTitle(ResQ(texts::kScale));
  // Entries 0 to 2 caption the three angle rows, entry 3 the scale in the second frame.
  const int32_t labels[4] = {4484, 4485, 4278, 4486};
  for (int i = 0; i < 4; ++i) Label1[i]->setText(ResQ(labels[i]));
  for (QLabel* unit : lblUnit) unit->setText(ResQ(texts::kDegreesUnit));
  Command1[0]->setText(ResQ(texts::kOkButton));
  Command1[1]->setText(ResQ(texts::kCancel));
  sidbAngleX->SetValue(gStlPositionAngleX);
  sidbAngleY->SetValue(gStlPositionAngleY);
  sidbAngleZ->SetValue(gStlPositionAngleZ);
  sidbScaleX->SetValue(gCurrentZoneElement.stlScaleX);
}

void frmStlSettings::Command1_Click(int index) {
  if (index != 0) return reject();
  // The fields are tested in this order and the first failure ends the call. The dialog then stays
  // open and nothing is stored, not even the fields that passed.
  for (NumericEdit* f : {sidbAngleX, sidbAngleY, sidbAngleZ, sidbScaleX})
    if (!TakeValueInRange(*f)) return;
  // The window disappears before the position is stored. Hiding sets no result code, so accept
  // must still follow for exec to report OK.
  hide();
  StoreStlMachiningPosition(static_cast<float>(sidbAngleX->Value()), static_cast<float>(sidbAngleY->Value()),
                            static_cast<float>(sidbAngleZ->Value()), static_cast<float>(sidbScaleX->Value()));
  accept();
}
