// The STL technology dialog filler.
#include <string>

#include "cam/techno/spindle_sections.h"
#include "cam/techno/state.h"
#include "cam/techno/stl_turning_filler.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_handlers.h"
#include "cam/techno/techno_list_helpers.h"
#include "cam/techno/techno_sections.h"
#include "core/mode_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "startup/state.h"

namespace {

// Loads gEditTechno into the STL dialog of the working mode, milling here and turning through
// FillStlTurningTechnoDialog, and finishes either way with ShowSpindleSection. Lengths are stored
// in hundredths of a millimetre and shown in millimetres. Filling is not read-only: a missing
// speed, the control voltage and relay 6 can be written back to the record. The pass and tool
// parts take the window as a parameter and the record as const, so they can fill another model
// with the same control names.
double Mm(int32_t hundredths) { return hundredths / 100.0; }

void ShowPassTool(TechnoDialogModel& w, const char* field, bool changer, int16_t number, int32_t diameter) {
  // One field serves two meanings: a whole tool number up to 20 with the changer, otherwise a
  // diameter, where 600 shows as 6.00. The limits are set first, so the value is written under the
  // range that belongs to it.
  if (changer) {
    w.SetMaximum(field, 20);
    w.SetDecimals(field, 0);
    w.SetValue(field, number);
  } else {
    w.SetDecimals(field, 2);
    w.SetMaximum(field, 99.99);
    w.SetValue(field, Mm(diameter));
  }
}

void FillStlMilling(TechnoRecord& r) {
  TechnoDialogModel& w = frmTechnoSTL;
  w.At("ComboBAE").selected = r.machiningUnit;  // no handler: the record stays as it is
  FillSpindleSpeed(w, r, "sidbDrehzahlSpg");
  w.SetCaption("Label8", SpindleRangeCaption());
  w.SetChecked(r.spindleDirection != 0 ? "optSpindleDir(1)" : "optSpindleDir(0)", true);

  FillStlMillingPasses(w, r);
  // The relay boxes were already drawn from the masks by ShowStlPassesAndNumbers; this call
  // redraws the two relay-6 boxes after it may have changed the masks.
  ShowSpindleSection({&w, "Label8", "lblUnit(20)", false}, r, gTechnoEditExisting == 0);
}

}  // namespace

void ShowStlMillingTools(TechnoDialogModel& w, const TechnoRecord& r) {
  const bool changer = gToolChangerOn == -1;
  const std::string toolCaption = LoadResText(changer ? texts::kToolNumber : texts::kStlFillerToolDiameter);
  w.SetCaption("Label2(6)", toolCaption);
  w.SetCaption("Label3(2)", toolCaption);
  ShowPassTool(w, "sidbWerkzDurchm(0)", changer, r.toolNumber, r.toolDiameter);
  ShowPassTool(w, "sidbWerkzDurchm(1)", changer, r.stlFinishToolNumber, r.stlFinishToolDiameter);
  // The lists follow the diameters also when the fields show tool numbers.
  FillToolDiameterCombos(r.toolDiameter, r.stlRoughStepDivider, r.stlRoughPathSpacing, w, "cboTeilerX(0)",
                         "cboTeilerY(0)");
  FillToolDiameterCombos(r.stlFinishToolDiameter, r.stlFinishStepDivider, r.stlFinishPathSpacing, w, "cboTeilerX(1)",
                         "cboTeilerY(1)");
}

void FillStlMillingPasses(TechnoDialogModel& w, const TechnoRecord& r) {
  w.Select("cboBearbeitung", r.stlFormFlags);
  w.Select("cboStrategie(0)", r.stlRoughStrategy);
  w.Select("cboStrategie(1)", r.stlFinishStrategy);
  // Bits 0 and 1 of the same field are the manual boxes that ShowStlPassesAndNumbers sets, so a
  // value of 5 checks chkRand and chkManuell(0).
  w.SetChecked("chkRand", (r.stlPassFlags & 4) != 0);
  ShowStlPassesAndNumbers(w, r);
  ShowStlMillingTools(w, r);
  w.SetValue("sidbGesZust(0)", Mm(r.totalDepth));
  w.SetValue("sidbTeilZust(0)", Mm(r.partialInfeed));
  w.SetValue("sidbGesZust(1)", Mm(r.stlFinishTotalDepth));
  w.SetValue("sidbTeilZust(1)", Mm(r.stlFinishPartialInfeed));
  w.SetValue("sidbAufmass", Mm(r.stlSkin));
  w.SetValue("sidbZNullPunkt", Mm(r.zZeroShift));
  FillStlDatabaseAndControlRows(w, r);
}

void FillStlTechnoDialog() {
  TechnoRecord& r = gEditTechno;
  if (gLatheMode == 0) {
    FillStlMilling(r);
    return;
  }
  FillStlTurningTechnoDialog();
  // Turning runs on the three-phase spindle, which a turning technology
  // always switches on; the Metabo unit only for a new technology.
  const int16_t unit = r.machiningUnit;
  // For units 0, 1 and 6 the result has no effect, because ShowSpindleSection returns before it
  // looks at the flag.
  const bool switchRelay6 = (unit >= 3 && unit <= 5) || gTechnoEditExisting == 0;
  ShowSpindleSection({&frmTechnoSTLZudida, "Label8", "lblUnit(27)", false}, r, switchRelay6);
}
