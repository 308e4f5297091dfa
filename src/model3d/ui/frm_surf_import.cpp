// The size window of the surface point-file import.
#include "model3d/ui/frm_surf_import.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "model3d/ui/entry_dialog_parts.h"
#include "model3d/ui/frm_surface.h"
#include "model3d/zones/surface_state.h"
#include "platform_qt/controls/numeric_edit.h"

// Fills in all texts itself, so gSurfImportAlongY must be settled before the window is built.
frmSurfImport::frmSurfImport(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSurfImport");
  setModal(true);
  setWindowTitle(ResQ(texts::kSurfaceImport));
  Label1 = new QLabel(QString::fromStdString(SurfImportPromptText()), this);
  Label1->setObjectName("Label1");
  // The size asked for is the one across the sections: with gSurfImportAlongY 0 they run parallel
  // to X, and the label asks for the size in Y.
  Label2 = new QLabel(ResQ(gSurfImportAlongY == 0 ? texts::kSizeInYLabel : texts::kSizeInXLabel), this);
  Label2->setObjectName("Label2");
  lblUnit = new QLabel(ResQ(texts::kMmBracket), this);
  lblUnit->setObjectName("lblUnit");
  sidbEdit1 = new NumericEdit(this);
  sidbEdit1->setObjectName("sidbEdit1");
  sidbEdit1->SetDecimals(2);
  sidbEdit1->SetRange(kSurfImportSizeMin, kSurfImportSizeMax);
  sidbEdit1->SetValue(0);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0, 1, 3);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(sidbEdit1, 1, 1);
  grid->addWidget(lblUnit, 1, 2);
  grid->addLayout(AddOkCancelButtons(this, Command1, [this](int i) { Command1_Click(i); }), 2, 0, 1, 3);
  // Cleared at the start, so that closing the window without a button leaves 0 and not the size of
  // an earlier import.
  gSurfImportSizeAcross = 0;
}

void frmSurfImport::Command1_Click(int index) {
  // Cleared again before the button is looked at: cancel and a value that fails the range test
  // both leave 0. A failed test also keeps the window open.
  gSurfImportSizeAcross = 0;
  if (index != 0) return reject();
  if (!TakeValueInRange(*sidbEdit1)) return;
  gSurfImportSizeAcross = SurfImportSizeOfEntry(sidbEdit1->Value());
  accept();
}

void QtSurfaceImportDialogs::ShowFrmSurface() {
  frmSurface dialog(parent_);
  dialog.exec();
}

// The result of exec is not passed on; the caller finds the outcome in gSurfImportSizeAcross,
// where 0 means no size was entered.
void QtSurfaceImportDialogs::ShowFrmSurfImport() {
  frmSurfImport dialog(parent_);
  dialog.exec();
}
