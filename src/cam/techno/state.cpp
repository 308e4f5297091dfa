// The technology dialogs' shared values.
#include "cam/techno/state.h"

void ResetTechnoDialogState() {
  gEditTechnoSaved = TechnoRecord{};
  gEditTechnoPosition = 0;
  gTechnoEditExisting = 0;
  gMachiningRecordset.reset();
  frmTechnoRel7 = MakeTechnoRel7Model();
  frmTechnoZudida = MakeTechnoZudidaModel();
  frmTechnoSTLZudida = MakeTechnoStlZudidaModel();
  frmTechnoSTL = MakeTechnoStlModel();
  LoadTechnoDialogs();
}
