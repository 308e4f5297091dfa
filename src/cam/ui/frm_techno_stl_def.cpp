// The STL milling defaults window over its model.
#include "cam/ui/frm_techno_stl_def.h"

#include "cam/techno/techno_stl.h"

FrmTechnoSTLDef::FrmTechnoSTLDef(QWidget* owner) : FrmTechnoSTL(frmTechnoSTLDef, false, owner) {}

std::string FrmTechnoSTLDef::Title() const { return TechnoStlDefCaption(); }

TechnoEditTarget FrmTechnoSTLDef::Target() const { return StlTechnoDefTarget(); }

void FrmTechnoSTLDef::Ok() {
  // A refused write leaves the window open and the old file whole.
  if (TechnoStlDefSave()) CloseQuietly(true);
  else AfterEvent();
}

// "Abbrechen" writes no file; what the fields took stays in the record until
// the defaults are loaded again (the next opening of a defaults window).
void FrmTechnoSTLDef::reject() { CloseQuietly(false); }

void ShowStlDefaultsDialog(QWidget* owner) {
  TechnoStlDefFormLoad();
  FrmTechnoSTLDef window(owner);
  window.adjustSize();
  if (owner != nullptr) window.move(owner->frameGeometry().center() - window.rect().center());
  window.Run();
  StlWindowClosed();
}
