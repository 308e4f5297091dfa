// The technology defaults dialog.
#include "cam/techno/techno_rel7_def.h"

#include <string>

#include "cam/techno/machining_record_labels.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_filler.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_sections.h"
#include "core/records/techno_record.h"
#include "core/services/error_report.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"

namespace {

constexpr int16_t kFileAccessError = 75;
constexpr int16_t kMillDefaults = 0;

// The record as the dialog opened it, for "Abbrechen".
TechnoRecord gDefaultsAtOpening;

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// The 100.0 keeps the division in floating point: 25 gives 0.25, where an integer division would
// give 0.
double Mm(int32_t hundredths) { return hundredths / 100.0; }

// What the standard dialog has and this one leaves out.
void SetUpTwin(TechnoDialogModel& w) {
  // Hides the controls rather than removing them, so their names stay in the model. Has to follow
  // LoadRel7Controls, which sets the captions that are replaced below.
  for (const char* n : {"frmBAE", "fraUAchse", "chkRegeln", "silgEdit2", "Label1(12)", "Label1(13)", "lblUnit(5)",
                        "lblUnit(6)", "sidbEdit1(2)", "sidbEdit1(3)", "sidbEdit1(4)", "sidbEdit1(5)", "sidbEdit1(7)",
                        "sidbEdit1(8)", "lbl3DPolygon(0)", "lbl3DPolygon(1)"})
    w.SetVisible(n, false);
  for (const char* n : {"sidbRHTiefe", "sidbRHTeilZust", "lblUnit(3)", "lblUnit(4)"}) w.SetVisible(n, true);
  w.SetCaption("Label1(9)", LoadResText(texts::kStlFillerToolDiameter));
  w.SetCaption("Command2(0)", LoadResText(texts::kSave));
  // The factory defaults have no layer (0): the command places a technology
  // on its element's layer then.
  w.SetMinimum("silgEdit1(1)", 0);
}

void Fill(TechnoDialogModel& w, const TechnoRecord& r) {
  ShowRelayAndInputRows(w, r, true, true, true);
  w.SetValue("silgEdit1(0)", r.number);
  w.SetValue("silgEdit1(1)", r.layer);
  w.SetValue("sidbEdit1(0)", Mm(r.safetyDistance));
  w.SetValue("sidbNewVG", r.feed);
  ShowToolRow(w, false, r);
  w.SetValue("sidbEdit1(6)", Mm(r.zZeroShift));
  w.SetChecked("chkManuell", (r.stopFlags & 0x4000) != 0);
  // Bit 0 alone picks the entry: flags of 5 select entry 1.
  w.Select("Combo2", r.millingFlags & 1);
  w.SetValue("sidbEdit2", r.controlVoltage);
  // The order of this array is the order of silgEdit3(0) to silgEdit3(4).
  const int16_t times[] = {r.pauseBefore, r.pauseAfter, r.intervalOnTime, r.intervalOffTime, r.dosingWait};
  for (int i = 0; i <= 4; ++i) w.SetValue(Ix("silgEdit3", i), times[i]);
  w.SetValue("silgDosWAus", r.dosingWaitOff);
  w.SetValue("sidbSaugRueckZ", Mm(r.suctionRetract));
  w.SetValue("silgSaugZeit", r.suctionTime);
  ShowMachiningRecordData(w, r.databaseRecordId, "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)", "txtBemerkung");
  w.SetValue("sidbRHTiefe", Mm(r.totalDepth));
  w.SetValue("sidbRHTeilZust", Mm(r.partialInfeed));
  // On is stored as -1; a 1 would leave the box unchecked.
  w.SetChecked("chkUseHelix", r.helixOn == -1);
  // The record holds the helix radius in percent; the dialog shows the overlap.
  w.SetValue("silgHelixRadPercent", 100 - r.helixRadiusPercent);
}

}  // namespace

// The target refers to the global model and record, so what a handler changes through it lands
// there directly, without a copy back.
TechnoEditTarget TechnoRel7DefTarget() { return {frmTechnoRel7Def, gTechnoDefaultMill, true}; }

std::string TechnoRel7DefCaption() { return LoadResText(texts::kTechnologyDefaultsStandardCaption); }

void TechnoRel7DefFormLoad() {
  frmTechnoRel7Def = MakeTechnoRel7Model("frmTechnoRel7Def");
  TechnoDialogModel& w = frmTechnoRel7Def;
  // The machining-kind and correction lists stay empty; the unit list is
  // not shown.
  w.OnSelect("ComboBAE", [](int32_t) {});
  // The handlers ask for the target when they run and keep no reference of their own. They are in
  // place before Fill makes its selections.
  w.OnSelect("Combo1(0)", [](int32_t) { TechnoDefaultsCombo1Click(TechnoRel7DefTarget(), 0); });
  w.OnSelect("Combo1(1)", [](int32_t) { TechnoDefaultsCombo1Click(TechnoRel7DefTarget(), 1); });
  w.OnSelect("TabStrip1", [](int32_t) { TechnoTabStripClick(TechnoRel7DefTarget()); });
  w.OnSelect("Combo2", [](int32_t) { TechnoCombo2Click(TechnoRel7DefTarget()); });
  w.ClearItems("Combo2");
  for (int t : {3924, 3925}) w.AddItem("Combo2", LoadResText(t));
  LoadRel7Controls(w);
  SetUpTwin(w);
  LoadAllTechnoDefaults();
  // Taken after the reload and before Fill, whose selections can run handlers that write to the
  // record. Cancelling therefore returns to what the load produced.
  gDefaultsAtOpening = gTechnoDefaultMill;
  Fill(w, gTechnoDefaultMill);
}

// On failure the edited record and the opening copy both stay as they are, so saving can be tried
// again and cancelling still restores the old values.
bool TechnoRel7DefSave() {
  if (SaveTechnoDefaults(kMillDefaults, gTechnoDefaultMill)) return true;
  ReportRuntimeError(kFileAccessError);
  return false;
}

// Restores the record in memory; no file is written.
void TechnoRel7DefCancel() { gTechnoDefaultMill = gDefaultsAtOpening; }
