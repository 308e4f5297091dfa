// The controls of the technology dialogs and their load.
#include <string>

#include "cam/techno/state.h"
#include "cam/techno/stl_turning_filler.h"
#include "cam/techno/techno_add_dispense.h"
#include "cam/techno/techno_field_handlers.h"
#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_handlers.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_sections.h"
#include "cam/techno/techno_stl.h"
#include "cam/techno/techno_zudida.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

using K = TechnoControlKind;

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// Both ends are included: 0 to 8 adds nine controls.
void AddArray(TechnoDialogModel& m, const char* name, int first, int last, K kind) {
  for (int i = first; i <= last; ++i) m.Add(Ix(name, i), kind);
}

void AddAll(TechnoDialogModel& m, std::initializer_list<const char*> names, K kind) {
  for (const char* n : names) m.Add(n, kind);
}

// Relay boxes 0..7 and input boxes 0..4 of the given arrays.
void AddRelayAndInputBoxes(TechnoDialogModel& m, std::initializer_list<const char*> relayArrays) {
  // The relay boxes depend on the arrays passed in, while the four input arrays come with every
  // call, so one call per model is enough.
  for (const char* a : relayArrays) AddArray(m, a, 0, 7, K::Check);
  for (const char* a : {"chkEinVorOffen", "chkEinVorGeschl", "chkEinNachOffen", "chkEinNachGeschl"})
    AddArray(m, a, 0, 4, K::Check);
}

// What the milling and the turning dialog share.
void AddStandardControls(TechnoDialogModel& m) {
  // The names must match those the handlers and fillers use, since At stops the program on an
  // unknown one. The order of the Add calls is also the order of the dump.
  AddAll(m, {"ComboBAE", "Combo1(0)", "Combo1(1)", "Combo2"}, K::List);
  m.Add("TabStrip1", K::Tabs);
  AddAll(m, {"Label8", "Label1(9)", "lblUnit(2)", "sivbLB1", "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)"},
         K::Label);
  m.Add("txtBemerkung", K::Text);
  AddAll(m, {"sidbSpindelRPM", "silgEdit1(0)", "silgEdit1(1)", "sidbNewVG", "sidbEdit2", "silgHelixRadPercent"},
         K::Edit);
  AddArray(m, "sidbEdit1", 0, 8, K::Edit);
  AddArray(m, "silgEdit3", 0, 4, K::Edit);
  AddArray(m, "optSpindleDir", 0, 1, K::Option);
  AddAll(m, {"chkManuell", "chkUseHelix"}, K::Check);
  m.Add("fraTabStrip(0)", K::Frame);
}

// The two Combo1 handlers pass on which list changed, 0 or 1, and drop the newly selected entry;
// the callee has to read the selection from the model. The function pointers are captured by value
// because the handlers outlive this call.
void SelectHandlers(TechnoDialogModel& m, void (*combo1)(int16_t), void (*unit)()) {
  m.OnSelect("Combo1(0)", [combo1](int32_t) { combo1(0); });
  m.OnSelect("Combo1(1)", [combo1](int32_t) { combo1(1); });
  m.OnSelect("ComboBAE", [unit](int32_t) { unit(); });
}

// Clearing first makes a repeated load replace the entries instead of appending to them. Nothing
// is selected afterwards and no handler runs, so a caller that needs a selection makes it itself.
void SetItems(TechnoDialogModel& m, const std::string& name, std::initializer_list<int32_t> ids) {
  m.ClearItems(name);
  for (int32_t id : ids) m.AddItem(name, LoadResText(id));
}

// The machining units in the order of machiningUnit.
constexpr std::initializer_list<int32_t> kUnitTexts = {5101, 5264, 3110, 5348, 5349, 5350};
// Tabs of the standard dialogs as designed: "Bearbeitung", "Eintauchen",
// "Steuerung", "Mindermengen-Dosierung", "Punkt-/Bahn-Dosierung".
constexpr std::initializer_list<int32_t> kStandardTabs = {4448, 4614, 4449, 4451, 4450};

}  // namespace

// The handlers go in after the controls and capture no reference to m, which is a local object
// returned by value.
TechnoDialogModel MakeTechnoRel7Model(const std::string& name) {
  TechnoDialogModel m(name);
  AddStandardControls(m);
  AddRelayAndInputBoxes(m, {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach", "chkDosRel", "chkSaugRel"});
  AddAll(m, {"sidbRHTiefe", "sidbRHTeilZust", "sidbUPos", "silgDosWAus", "sidbSaugRueckZ", "silgSaugZeit"}, K::Edit);
  AddAll(m, {"chkUseUAchse", "chkRegeln"}, K::Check);
  m.Add("fraUAchse", K::Frame);
  AddRel7WindowControls(m);
  SelectHandlers(m, TechnoRel7Combo1Click, TechnoRel7ComboBAEClick);
  // The target is fetched when the tab changes, not while the model is being built, so building
  // does not touch the global dialog and record.
  m.OnSelect("TabStrip1", [](int32_t) { TechnoTabStripClick(StandardTechnoTarget()); });
  m.OnSelect("Combo2", [](int32_t) { TechnoCombo2Click(StandardTechnoTarget()); });
  return m;
}

TechnoDialogModel MakeTechnoZudidaModel() {
  TechnoDialogModel m("frmTechnoZudida");
  AddStandardControls(m);
  AddRelayAndInputBoxes(m, {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach", "chkDosRel"});
  AddAll(m, {"Label9", "Label10", "lblToolNum", "Label2(3)", "lblUnit(20)"}, K::Label);
  // The placeholder is written through the reference Add returns, straight away, before another
  // Add can move the controls.
  m.Add("txtSpindelRPM", K::Text).text = "---.--";
  // sidbEdit1(9) extends the array 0 to 8 that the standard controls have already added.
  AddAll(m, {"silgToolNum", "sidbEdit1(9)", "silgEdit2(1)", "silgEdit2(2)", "sidbEdit3(0)", "sidbEdit3(1)"}, K::Edit);
  // The rows the field layout captions, shows and hides.
  AddArray(m, "Label1", 10, 19, K::Label);
  AddArray(m, "lblUnit", 3, 9, K::Label);
  m.Add("Label7", K::Label);
  m.Add("Combo3", K::List);
  // These start hidden. SetVisible goes through At, so this loop has to come after the calls that
  // add the three controls; sidbEdit1(7) comes from the standard controls.
  for (const char* n : {"lblToolNum", "silgToolNum", "sidbEdit1(7)"}) m.SetVisible(n, false);
  AddZudidaWindowControls(m);
  SelectHandlers(m, TechnoZudidaCombo1Click, TechnoZudidaComboBAEClick);
  m.OnSelect("Combo3", [](int32_t) { TechnoZudidaCombo3Click(); });
  m.OnSelect("TabStrip1", [](int32_t) { TechnoTabStripClick(ZudidaTechnoTarget()); });
  m.OnSelect("Combo2", [](int32_t) { TechnoCombo2Click(ZudidaTechnoTarget()); });
  return m;
}

TechnoDialogModel MakeTechnoStlZudidaModel(const std::string& name) {
  TechnoDialogModel m(name);
  AddAll(m, {"ComboBAE", "Combo2", "cboBearbeitung"}, K::List);
  for (const char* a : {"cboStrategie", "cboTeilerX", "cboTeilerY"}) AddArray(m, a, 0, 1, K::List);
  m.Add("TabStrip1", K::Tabs);
  AddAll(m, {"sidbSpindelRPM", "sidbDrehzahlSpg", "sidbSichAb", "sidbAufmass", "sidbZNullPunkt", "sidbGenauigkeit",
             "sidbGTiefeVorn", "sidbGTiefeHinten", "sidbSHoehe", "sidbSLaenge", "sidbStartPos", "sidbVersatzU"},
         K::Edit);
  // Control names are case-sensitive keys: this dialog has sidbWerkzDurchM, while the model built
  // by MakeTechnoStlModel has sidbWerkzDurchm.
  for (const char* a : {"sidbNewVG", "sidbWerkzDurchM", "sidbTeilZust", "sidbGesamtTiefe"}) AddArray(m, a, 0, 1, K::Edit);
  AddAll(m, {"silgTechNum", "silgLayNum", "silgPauseVor", "silgPauseNach", "silgIntervallEin", "silgIntervallAus",
             "silgGesamtZahl"},
         K::Edit);
  AddRelayAndInputBoxes(m, {"chkRelVor", "chkRelNach", "chkIntRelVor", "chkIntRelNach"});
  AddArray(m, "chkManuell", 0, 1, K::Check);
  m.Add("chkGraeben", K::Check);
  AddArray(m, "optSpindleDir", 0, 1, K::Option);
  AddAll(m, {"Label8", "Label9", "Label2(6)", "Label2(16)", "Label3(2)", "lblUnit(27)"}, K::Label);
  AddArray(m, "Label2", 18, 21, K::Label);
  AddArray(m, "lblUnit", 20, 23, K::Label);
  AddArray(m, "lblBaeData", 0, 5, K::Label);
  AddArray(m, "txtBemerkung", 0, 1, K::Text);
  AddArray(m, "Frame2", 0, 2, K::Frame);
  AddArray(m, "fraTabStrip", 0, 3, K::Frame);
  AddAll(m, {"fraAllgemein", "frmBAE"}, K::Frame);
  m.OnSelect("TabStrip1", [](int32_t tab) {
    // The global dialog is used instead of m, because a captured reference to the local m would
    // not survive the return.
    TechnoDialogModel& w = frmTechnoSTLZudida;
    // Exactly the frame with the tab's index is shown: tab 2 leaves fraTabStrip(2) visible and
    // hides frmBAE, which goes with tab 0 alone. With no tab selected (-1) all five are hidden.
    // The limit 4 has to match the frames added above.
    for (int i = 0; i < 4; ++i) w.SetVisible("fraTabStrip(" + std::to_string(i) + ")", i == tab);
    w.SetVisible("frmBAE", tab == 0);
  });
  // Runs for values set by code as well as by the user, since SetValue reports a change of an edit
  // in both cases.
  m.OnChange("silgTechNum", [](int32_t) { TechnoStlZudidaNumberChanged(); });
  return m;
}

// Without the spindle section the controls of this first block do not exist, and reaching for one
// of them through At ends the program. Code that serves both variants has to ask Has first.
TechnoDialogModel MakeTechnoStlModel(const std::string& name, bool spindleSection) {
  TechnoDialogModel m(name);
  if (spindleSection) {
    m.Add("ComboBAE", K::List);
    AddAll(m, {"Label8", "lblUnit(20)"}, K::Label);
    m.Add("sidbSpindelRPM", K::Edit);
    m.Add("txtSpindelRPM", K::Text).text = "---.--";
    AddArray(m, "optSpindleDir", 0, 1, K::Option);
  }
  AddArray(m, "chkRelVor", 0, 7, K::Check);
  AddArray(m, "chkRelNach", 0, 7, K::Check);
  for (const char* a : {"cboStrategie", "cboTeilerX", "cboTeilerY"}) AddArray(m, a, 0, 1, K::List);
  // The two passes, the control page and the database rows.
  AddAll(m, {"cboBearbeitung", "Combo2"}, K::List);
  AddAll(m, {"sidbDrehzahlSpg", "sidbSichAb", "sidbAufmass", "sidbZNullPunkt", "silgTechNum", "silgLayNum",
             "silgPauseVor", "silgPauseNach", "silgIntervallEin", "silgIntervallAus"},
         K::Edit);
  for (const char* a : {"sidbNewVG", "sidbWerkzDurchm", "sidbGesZust", "sidbTeilZust"}) AddArray(m, a, 0, 1, K::Edit);
  // The before and after relay boxes were added further up, so this call brings the interval
  // relays and, once, the input boxes.
  AddRelayAndInputBoxes(m, {"chkIntRelVor", "chkIntRelNach"});
  AddArray(m, "chkManuell", 0, 1, K::Check);
  m.Add("chkRand", K::Check);
  AddAll(m, {"Label2(6)", "Label3(2)"}, K::Label);
  AddArray(m, "lblBaeData", 0, 5, K::Label);
  AddArray(m, "txtBemerkung", 0, 1, K::Text);
  AddStlWindowControls(m, spindleSection);
  // The flag is passed on inverted: true means the model has no spindle section.
  InstallStlHandlers(m, !spindleSection);
  return m;
}

void FillTechnoDirectionCombos() {
  // The order of the two entries matters: TechnoCombo2Click clears its bit for entry 0 and sets it
  // for entry 1.
  for (TechnoDialogModel* m : {&frmTechnoRel7, &frmTechnoZudida}) SetItems(*m, "Combo2", {3924, 3925});
}

// Fills the lists and captions from the text resources. The models must be complete before this
// runs, and calling it again rebuilds the lists filled here rather than doubling them.
void LoadTechnoDialogs() {
  for (TechnoDialogModel* m : {&frmTechnoRel7, &frmTechnoZudida}) {
    SetItems(*m, "ComboBAE", kUnitTexts);
    SetItems(*m, "TabStrip1", kStandardTabs);
    // The captions must be in place first, because Select turns an index beyond the list into -1
    // and the tab handler finds its page by caption. SetItems left the selection at -1, so
    // selecting 0 is a change and runs that handler, which shows the first page.
    m->Select("TabStrip1", 0);
  }
  TechnoZudidaFormLoad();
  SetItems(frmTechnoSTLZudida, "ComboBAE", kUnitTexts);
  // ComboBAE belongs to the spindle section, so frmTechnoSTL has to be a model built with
  // spindleSection true.
  SetItems(frmTechnoSTL, "ComboBAE", kUnitTexts);
  // cboBearbeitung is filled for this dialog here, with nothing selected; its entry order is what
  // a stored index refers to.
  SetItems(frmTechnoSTL, "cboBearbeitung", {4376, 3636});
  SetItems(frmTechnoSTL, "Combo2", {4466});
  SetItems(frmTechnoSTLZudida, "Combo2", {4466, 4467, 4468});
  frmTechnoSTLZudida.SetCaption("chkGraeben", LoadResText(texts::kCutTrenches));
  TechnoRel7FormLoad();
  FillTechnoDirectionCombos();
  TechnoGewindeFormLoad(frmTechnoGewinde);
  TechnoGewindeFormLoad(frmTechnoZudidaGewinde);
  TechnoAddDispenseFormLoad();
}
