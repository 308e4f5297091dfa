// The technology dialogs' shared values.
#include "cam/techno/state.h"

#include "cam/techno/techno_add_dispense.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_rel7_def.h"
#include "cam/techno/techno_stl.h"
#include "cam/techno/techno_stl_zudida.h"

// Puts the shared dialog state back to its start values; gEditTechno itself is not touched.
// LoadTechnoDialogs has to come last because it writes its texts into the models, and models
// assigned after it would replace the loaded ones.
void ResetTechnoDialogState() {
  gEditTechnoSaved = TechnoRecord{};
  gEditTechnoPosition = 0;
  gTechnoEditExisting = 0;
  gMachiningRecordset.reset();
  frmTechnoRel7 = MakeTechnoRel7Model();
  frmTechnoZudida = MakeTechnoZudidaModel();
  frmTechnoSTLZudida = MakeTechnoStlZudidaModel();
  frmTechnoSTL = MakeTechnoStlModel();
  frmTechnoGewinde = MakeTechnoGewindeModel(false);
  frmTechnoZudidaGewinde = MakeTechnoGewindeModel(true);
  frmTechnoAddDispense = MakeTechnoAddDispenseModel();
  frmTechnoRel7Def = TechnoDialogModel();
  frmTechnoSTLDef = TechnoDialogModel();
  frmTechnoSTLZudidaDef = TechnoDialogModel();
  LoadTechnoDialogs();
}
