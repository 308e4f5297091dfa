// The user-defined section from the OpenGL model view: the section-plane
// dialog over the view window.
#include <QPointer>

#include "model3d/glview/ui/view_sections_qt.h"
#include "model3d/ui/frm_schnitt_stl.h"

namespace {
// The one section-plane dialog; it goes with its owner.
QPointer<frmSchnittSTL> gSectionDialog;
}  // namespace

ViewSectionResult RunUserViewSection(float viewAngleX, float viewAngleY, float viewAngleZ, QWidget* owner) {
  const ViewSectionResult result = PrepareViewSectionCopy(viewAngleX, viewAngleY, viewAngleZ);
  if (result == ViewSectionResult::StoreFull) return result;
  if (gSectionDialog == nullptr || gSectionDialog->parentWidget() != owner) {
    delete gSectionDialog;
    gSectionDialog = new frmSchnittSTL(owner);
    gSectionDialog->setAttribute(Qt::WA_DeleteOnClose);
  }
  gSectionDialog->Form_Load();
  gSectionDialog->setModal(false);
  gSectionDialog->show();
  gSectionDialog->raise();
  gSectionDialog->activateWindow();
  return result;
}
