// The grid resolution dialog of the surface 3D view.
#include "model3d/ui/frm_grid3d.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/services/view_hooks.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "model3d/ui/entry_dialog_parts.h"
#include "model3d/zones/surface_state.h"
#include "model3d/zones/surface_view.h"
#include "model3d/zones/zone_grid.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {
// The field takes what the resolution's own limits then bring into 0.01 .. 320 mm.
constexpr double kEntryMin = 0;
constexpr double kEntryMax = 1000;
}  // namespace

// Builds the controls without a value; Form_Load fills the field and has to run before the dialog
// is shown.
frmGrid3D::frmGrid3D(QWidget* parent) : QDialog(parent) {
  setObjectName("frmGrid3D");
  setModal(true);
  setWindowTitle(ResQ(texts::kGridSetting));
  Label1 = new QLabel(ResQ(texts::kResolutionLabel), this);
  Label1->setObjectName("Label1");
  sidbEdit1 = new NumericEdit(this);
  sidbEdit1->setObjectName("sidbEdit1");
  sidbEdit1->SetDecimals(2);
  sidbEdit1->SetRange(kEntryMin, kEntryMax);
  lblUnit = new QLabel(ResQ(texts::kMmBracket), this);
  lblUnit->setObjectName("lblUnit");
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(sidbEdit1, 0, 1);
  grid->addWidget(lblUnit, 0, 2);
  grid->addLayout(AddOkCancelButtons(this, Command1, [this](int i) { Command1_Click(i); }), 1, 0, 1, 3);
}

void frmGrid3D::Form_Load() {
  TakeZoneGridResolution();
  // The resolution is kept in hundredths of a millimetre, the field shows millimetres: 250 appears
  // as 2.50.
  sidbEdit1->SetValue(gSurfaceGridResolution / 100.0);
}

// Index 0 is OK, anything else cancels without storing. A value out of range leaves the dialog
// open with the focus in the field.
void frmGrid3D::Command1_Click(int index) {
  if (index != 0) return reject();
  if (!TakeValueInRange(*sidbEdit1)) return;
  View().SetBusyPointer(true);
  // Stored before CalcCurrentZoneGrid, which is passed no resolution and so depends on the stored
  // one.
  StoreZoneGridResolution(Grid3DResolutionOfEntry(sidbEdit1->Value()));
  View().SetBusyPointer(false);
  // Hiding alone leaves the screen unpainted until events are handled, so they are processed here
  // to make the dialog vanish before the grid is calculated. accept comes last, so the caller goes
  // on after the grid has been rebuilt.
  hide();
  QApplication::processEvents();
  CalcCurrentZoneGrid();
  accept();
}
