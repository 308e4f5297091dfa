// The view windows of the tools.
#include "drawing/ui/view_dialogs_qt.h"

#include "drawing/overview/view_section.h"
#include "drawing/ui/frm_ausschnitt.h"
#include "drawing/ui/frm_raster.h"
#include "drawing/ui/frm_zeich_para.h"

// Opens the tools' windows over owner_: the view-section window is made on first use and the same
// object serves later calls, while the other dialogs live on the stack for one exec.
QtViewDialogs::QtViewDialogs(QWidget* owner) : owner_(owner) {}
// Defined here because deleting ausschnitt_ needs the complete frmAusschnitt, which the header
// only declares.
QtViewDialogs::~QtViewDialogs() = default;

void QtViewDialogs::ShowViewSectionWindow() {
  if (!ausschnitt_) ausschnitt_ = std::make_unique<frmAusschnitt>(owner_);
  ShowFormAusschnitt(*ausschnitt_);
}

void QtViewDialogs::ShowGridDialog() {
  frmRaster dialog(owner_);
  dialog.exec();
}

void QtViewDialogs::ShowDrawingAreaFormatDialog() {
  frmZeichPara dialog(owner_);
  dialog.exec();
}

void QtViewDialogs::ShowSimViewRangeDialog() {
  frmAnsicht dialog(owner_);
  dialog.exec();
}
