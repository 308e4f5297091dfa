// The STL turning technology dialog over its model.
#include "cam/ui/frm_techno_stl_zudida.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>

#include "cam/techno/state.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_stl.h"
#include "cam/techno/techno_stl_zudida.h"
#include "core/services/registry_help.h"
#include "core/techno_state.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

// Lays out the STL turning dialog as a table of frames and rows, builds the window from it and
// passes the window's events on to the turning handlers. The constructor fetches controls by name
// from what the base built; Run() then shows, refreshes and executes the dialog. Clicks and left
// fields come in through the overridden handlers, which work on the model given at construction or
// on the shared record gEditTechno. The OK button, Escape and closing all end in the virtual Ok()
// or reject(), so a derived window changes saving and cancelling by overriding just these two.
constexpr int32_t kHelpTopic = 9803;

// Each entry names a frame, the parent it sits in and its rows of control names; a parent stands
// before the frames inside it, as fraTabStrip(0) does before Frame2(0) and Frame2(1). An empty
// name leaves a cell blank, which moves lblBaeData(0) to (2) under the Label7 cells. The unit
// labels lblUnit(0) to lblUnit(27) are each used once across all frames, so a further one needs a
// new index.
std::vector<TechnoFrameLayout> Layouts() {
  return {
      {"fraAllgemein", "", {{"Label1(0)", "silgTechNum", "Label1(1)", "silgLayNum", "Label1(2)", "lblTeilNum"}}},
      {"frmBAE",
       "",
       {{"Label9", "ComboBAE", "Label8", "sidbSpindelRPM", "lblUnit(27)", "optSpindleDir(0)", "optSpindleDir(1)"}}},
      {"fraTabStrip(0)",
       "pages",
       {{"Label2(9)", "cboBearbeitung", "Label2(1)", "cboStrategie(0)"},
        {"Label2(2)", "chkRelVor*8"},
        {"Label2(3)", "chkRelNach*8"},
        {"Label2(4)", "sidbSichAb", "lblUnit(3)", "chkManuell(0)"},
        {"Label2(5)", "sidbNewVG(0)", "lblUnit(1)"},
        {"Label2(6)", "sidbWerkzDurchM(0)", "lblUnit(2)"},
        {"Label2(7)", "cboTeilerX(0)", "lblUnit(7)", "Label2(8)", "cboTeilerY(0)", "lblUnit(12)"},
        {"Label2(10)", "sidbTeilZust(0)", "lblUnit(4)", "Label2(11)", "sidbAufmass", "lblUnit(5)"},
        {"Label2(13)", "Label7(0)", "Label7(1)", "Label7(2)"},
        {"", "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)"},
        {"Label2(14)", "txtBemerkung(0)"},
        {"cmdBearbeitung(0)", "cmdPrivatDaten(0)"}}},
      {"Frame2(0)",
       "fraTabStrip(0)",
       {{"Label2(16)", "sidbGenauigkeit", "lblUnit(23)"},
        {"Label2(0)"},
        {"Label2(20)", "sidbSHoehe", "lblUnit(20)", "Label2(21)", "sidbSLaenge", "lblUnit(6)"},
        {"chkGraeben"},
        {"Label2(18)", "sidbGTiefeVorn", "lblUnit(21)", "Label2(19)", "sidbGTiefeHinten", "lblUnit(22)"}}},
      {"Frame2(1)",
       "fraTabStrip(0)",
       {{"Label2(17)", "sidbZNullPunkt", "lblUnit(0)", "Label2(24)", "sidbGesamtTiefe(0)", "lblUnit(24)"},
        {"Label2(12)"},
        {"Label2(15)", "sidbStartPos", "lblUnit(18)", "Label2(22)", "sidbVersatzU", "lblUnit(19)"},
        {"Label2(23)", "silgGesamtZahl"}}},
      {"fraTabStrip(1)",
       "pages",
       {{"Label3(0)", "cboStrategie(1)", "chkManuell(1)"},
        {"Label3(1)", "sidbNewVG(1)", "lblUnit(13)"},
        {"Label3(2)", "sidbWerkzDurchM(1)", "lblUnit(14)"},
        {"Label3(3)", "cboTeilerX(1)", "lblUnit(15)", "Label3(4)", "cboTeilerY(1)", "lblUnit(16)"},
        {"Label3(7)", "Label7(5)", "Label7(4)", "Label7(3)"},
        {"", "lblBaeData(3)", "lblBaeData(4)", "lblBaeData(5)"},
        {"Label3(8)", "txtBemerkung(1)"},
        {"cmdBearbeitung(1)", "cmdPrivatDaten(1)"}}},
      {"Frame2(2)",
       "fraTabStrip(1)",
       {{"Label2(25)", "sidbGesamtTiefe(1)", "lblUnit(25)", "Label2(26)", "sidbTeilZust(1)", "lblUnit(17)"}}},
      {"fraTabStrip(2)", "pages", {}},
      {"Frame1(0)",
       "fraTabStrip(2)",
       {{"Label4(0)", "Combo2"},
        {"Label4(1)", "sidbDrehzahlSpg", "lblUnit(26)"},
        {"Label4(2)", "silgPauseVor", "lblUnit(8)"},
        {"Label4(3)", "silgPauseNach", "lblUnit(9)"}}},
      {"Frame1(1)",
       "fraTabStrip(2)",
       {{"Label5(0)", "chkEinVorOffen*5"},
        {"Label5(1)", "chkEinVorGeschl*5"},
        {"Label5(2)", "chkEinNachOffen*5"},
        {"Label5(3)", "chkEinNachGeschl*5"}}},
      {"fraTabStrip(3)",
       "pages",
       {{"Label6(0)", "chkIntRelVor*8"},
        {"Label6(1)", "chkIntRelNach*8"},
        {"Label6(2)", "silgIntervallEin", "lblUnit(10)"},
        {"Label6(3)", "silgIntervallAus", "lblUnit(11)"}}},
  };
}

// Built at the first call and kept for the life of the program, so the returned reference stays
// valid for every window opened later.
const std::vector<TechnoFrameLayout>& StlZudidaLayouts() {
  static const std::vector<TechnoFrameLayout> kLayouts = Layouts();
  return kLayouts;
}

std::string Ix(const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; }

}  // namespace

FrmTechnoSTLZudida::FrmTechnoSTLZudida(QWidget* owner) : FrmTechnoSTLZudida(frmTechnoSTLZudida, owner) {}

// The base gets the parameter model, as w_ is set only after the base is built. The window holds
// the model by reference, so the model must outlive it.
FrmTechnoSTLZudida::FrmTechnoSTLZudida(TechnoDialogModel& model, QWidget* owner)
    : TechnoWindow(model, StlZudidaLayouts(), {"cmdExit(0)", "cmdExit(1)", "cmdHelp"}, owner), w_(model) {
  // No close, minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The cast is unchecked: the name must belong to a numeric field, since another kind of control
  // would give undefined behaviour and not null.
  const auto edit = [&](const std::string& n) { return static_cast<NumericEdit*>(Control(n)); };
  TabStrip1 = static_cast<QTabBar*>(Control("TabStrip1"));
  for (int i = 0; i < 4; ++i) fraTabStrip[i] = static_cast<QGroupBox*>(Control(Ix("fraTabStrip", i)));
  for (int i = 0; i < 3; ++i) {
    Frame2[i] = static_cast<QGroupBox*>(Control(Ix("Frame2", i)));
    Frame2[i]->setFlat(true);
  }
  fraTabStrip[2]->setFlat(true);
  // The index is also the page: sidbNewVG(0) lies on fraTabStrip(0) and sidbNewVG(1) on
  // fraTabStrip(1). For cmdExit it tells OK (0) from "Abbrechen" (1).
  for (int i = 0; i < 2; ++i) {
    cmdExit[i] = static_cast<QPushButton*>(Control(Ix("cmdExit", i)));
    sidbNewVG[i] = edit(Ix("sidbNewVG", i));
    sidbWerkzDurchM[i] = edit(Ix("sidbWerkzDurchM", i));
    sidbTeilZust[i] = edit(Ix("sidbTeilZust", i));
  }
  // Enter confirms nothing: no button is the default one.
  for (const TechnoControl& c : w_.Controls()) {
    if (c.kind != TechnoControlKind::Button) continue;
    // Qt makes push buttons in a dialog auto-default, and Enter would then press one of them, so
    // both flags are cleared on every button the model lists.
    auto* b = static_cast<QPushButton*>(Control(c.name));
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  ComboBAE = static_cast<QComboBox*>(Control("ComboBAE"));
  silgTechNum = edit("silgTechNum");
  silgLayNum = edit("silgLayNum");
  sidbGenauigkeit = edit("sidbGenauigkeit");
  // Virtual calls made from here still resolve to this class and not to a derived window; Run()
  // refreshes again when the object is complete.
  Refresh();
}

bool FrmTechnoSTLZudida::Run() {
  // Shown first, so that the focus the opening asks for can go in.
  show();
  Refresh();
  AfterEvent();
  return exec() == QDialog::Accepted;
}

std::string FrmTechnoSTLZudida::Title() const { return TechnoStlZudidaCaption(); }

void FrmTechnoSTLZudida::CheckClicked(const std::string& name, bool) {
  // The boxes are read back on OK; only the grooves switch fields.
  if (name == "chkGraeben") StlTurningGroovesClick(w_);
}

// The name can be ignored because optSpindleDir is the only option group in the layout. The choice
// goes into the record at the click, not at OK; index 0 gives 0 and any other index gives 1.
void FrmTechnoSTLZudida::OptionClicked(const std::string&, int16_t index) {
  gEditTechno.spindleDirection = index == 0 ? 0 : 1;
}

void FrmTechnoSTLZudida::FieldLeft(const std::string& name) { StlTurningFieldLostFocus(w_, name); }

// Ok() and reject() are virtual, so the same two buttons save or cancel in the derived window's
// way.
void FrmTechnoSTLZudida::ButtonClicked(const std::string& name) {
  if (name == "cmdExit(0)") {
    Ok();
  } else if (name == "cmdExit(1)") {
    reject();
  } else if (name == "cmdHelp") {
    ShowHelpTopic(kHelpTopic, 0);
  } else {
    // rfind from position 0 is a prefix test, so cmdBearbeitung(0) and cmdBearbeitung(1) both open
    // the first form. Every other name falls through to the second, so a new button needs its own
    // branch above.
    TechnoRel7DatabaseButton(name.rfind("cmdBearbeitung", 0) == 0 ? "frmDBWSuchen" : "frmDBPrivat");
  }
}

void FrmTechnoSTLZudida::Ok() {
  // The field being edited was checked when the button took the focus.
  if (TechnoStlZudidaOkChecks()) CloseQuietly(true);
  else AfterEvent();
}

void FrmTechnoSTLZudida::HelpKey(int shift) {
  if (shift == 0) ShowHelpTopic(kHelpTopic, 0);
}

// QDialog calls this for Escape too, so the key and the button take one path.
void FrmTechnoSTLZudida::reject() { CloseQuietly(false); }

void FrmTechnoSTLZudida::closeEvent(QCloseEvent* event) {
  // Whatever closes the window, it is "Abbrechen".
  event->accept();
  reject();
}
