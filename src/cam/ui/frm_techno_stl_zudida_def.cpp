// The STL turning defaults window over its model.
#include "cam/ui/frm_techno_stl_zudida_def.h"

#include "cam/techno/techno_stl.h"
#include "cam/techno/techno_stl_zudida.h"

FrmTechnoSTLZudidaDef::FrmTechnoSTLZudidaDef(QWidget* owner) : FrmTechnoSTLZudida(frmTechnoSTLZudidaDef, owner) {}

std::string FrmTechnoSTLZudidaDef::Title() const { return TechnoStlZudidaDefCaption(); }

void FrmTechnoSTLZudidaDef::Ok() {
  // A refused value or write leaves the window open and the old file whole.
  if (TechnoStlZudidaDefSave()) CloseQuietly(true);
  else AfterEvent();
}

void FrmTechnoSTLZudidaDef::reject() {
  TechnoStlZudidaDefCancel();
  CloseQuietly(false);
}

void ShowStlTurningDefaultsDialog(QWidget* owner) {
  TechnoStlZudidaDefFormLoad();
  FrmTechnoSTLZudidaDef window(owner);
  window.adjustSize();
  if (owner != nullptr) window.move(owner->frameGeometry().center() - window.rect().center());
  window.Run();
  StlWindowClosed();
}
