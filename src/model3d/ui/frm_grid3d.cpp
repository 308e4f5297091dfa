// The grid resolution dialog of the surface 3D view.
#include "model3d/ui/frm_grid3d.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/text/res_text.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/surface_view.h"
#include "model3d/zones/zone_grid.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {
QString Text(int32_t id) { return QString::fromStdString(LoadResText(id)); }
// The field takes what the resolution's own limits then bring into 0.01 .. 320 mm.
constexpr double kEntryMin = 0;
constexpr double kEntryMax = 1000;
}  // namespace

frmGrid3D::frmGrid3D(QWidget* parent) : QDialog(parent) {
  setObjectName("frmGrid3D");
  setModal(true);
  setWindowTitle(Text(3648));
  Label1 = new QLabel(Text(3375), this);
  Label1->setObjectName("Label1");
  sidbEdit1 = new NumericEdit(this);
  sidbEdit1->setObjectName("sidbEdit1");
  sidbEdit1->SetDecimals(2);
  sidbEdit1->SetRange(kEntryMin, kEntryMax);
  lblUnit = new QLabel(Text(4328), this);
  lblUnit->setObjectName("lblUnit");
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(sidbEdit1, 0, 1);
  grid->addWidget(lblUnit, 0, 2);
  auto* buttons = new QHBoxLayout;
  static constexpr int32_t kCaptions[2] = {4319, 4318};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(Text(kCaptions[i]), this);
    Command1[i]->setObjectName(QString("Command1_%1").arg(i));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    buttons->addWidget(Command1[i]);
  }
  Command1[0]->setDefault(true);
  grid->addLayout(buttons, 1, 0, 1, 3);
}

void frmGrid3D::Form_Load() {
  TakeZoneGridResolution();
  sidbEdit1->SetValue(gSurfaceGridResolution / 100.0);
}

void frmGrid3D::Command1_Click(int index) {
  if (index != 0) return reject();
  if (!sidbEdit1->TakeText() || !sidbEdit1->InRange()) {
    ShowMessageBox(LoadResText(4375), kMbIconExclamation, FormatResText1(3009, kProductName));
    sidbEdit1->setFocus();
    return;
  }
  View().SetBusyPointer(true);
  StoreZoneGridResolution(Grid3DResolutionOfEntry(sidbEdit1->Value()));
  View().SetBusyPointer(false);
  hide();
  QApplication::processEvents();
  CalcCurrentZoneGrid();
  accept();
}
