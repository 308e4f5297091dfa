// The settings window of the surface point-file import.
#include "model3d/ui/frm_surface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "model3d/zones/surface_state.h"

// Builds the widgets and then calls Form_Load itself, which has to come last because it sets the
// state of the boxes and buttons made here.
frmSurface::frmSurface(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSurface");
  setModal(true);
  setWindowTitle(ResQ(texts::kSurfaceImport));
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(ResQ(texts::kCircularArraySettings), this);
  Frame1->setObjectName("Frame1");
  auto* frame = new QVBoxLayout(Frame1);
  Label1 = new QLabel(ResQ(texts::kImportDataAs), Frame1);
  Label1->setObjectName("Label1");
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName("Combo1");
  // The order matters: the position in this list is the number stored in gSurfImportElementKind, 0
  // to 3.
  for (int32_t id : {1224, 1236, 1276, 1280}) Combo1->addItem(ResQ(id));
  Check1 = new QCheckBox(ResQ(texts::kOptimisePoints), Frame1);
  Check1->setObjectName("Check1");
  Check2 = new QCheckBox(ResQ(texts::kNegativeForm), Frame1);
  Check2->setObjectName("Check2");
  for (int i = 0; i < 2; ++i) {
    // Both buttons have Frame1 as parent, which makes Qt treat them as one exclusive group.
    Option1[i] = new QRadioButton(ResQ(i == 0 ? texts::kSectionsParallelToX : texts::kSectionsParallelToY), Frame1);
    Option1[i]->setObjectName(QString("Option1_%1").arg(i));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Combo1, Check1, Check2, Option1[0], Option1[1]})
    frame->addWidget(w);
  layout->addWidget(Frame1);
  Command1 = new QPushButton(ResQ(texts::kOkButton), this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  layout->addWidget(Command1);
  Form_Load();
}

void frmSurface::Form_Load() {
  // A stored kind outside the list is pulled to its nearest end, so 7 selects entry 3 and -2
  // selects entry 0.
  Combo1->setCurrentIndex(std::clamp<int>(gSurfImportElementKind, 0, 3));
  Check1->setChecked(gSurfImportOptimize != 0);
  Check2->setChecked(gSurfImportNegative != 0);
  Option1[gSurfImportAlongY == 0 ? 0 : 1]->setChecked(true);
}

// The one place in this window that writes the settings; closing it otherwise leaves them as they
// were. Flags are stored as -1 for on and 0 for off, so readers should test against 0 and not
// against 1.
void frmSurface::Command1_Click() {
  // A combo box without a selection reports -1, which is stored as kind 0.
  gSurfImportElementKind = static_cast<int16_t>(std::max(0, Combo1->currentIndex()));
  gSurfImportOptimize = Check1->isChecked() ? int16_t{-1} : int16_t{0};
  gSurfImportNegative = Check2->isChecked() ? int16_t{-1} : int16_t{0};
  gSurfImportAlongY = Option1[0]->isChecked() ? int16_t{0} : int16_t{-1};
  accept();
}
