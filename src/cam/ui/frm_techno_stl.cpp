// The STL milling technology dialog over its model.
#include "cam/ui/frm_techno_stl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "cam/techno/state.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_stl.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

std::vector<TechnoFrameLayout> Layouts(bool spindleSection) {
  std::vector<TechnoFrameLayout> l;
  l.push_back({"fraAllgemein",
               "",
               {{"Label1(0)", "silgTechNum", "Label1(1)", "silgLayNum", "Label1(2)", "lblTeilNum"}}});
  if (spindleSection)
    l.push_back({"frmBAE",
                 "",
                 {{"Label9", "ComboBAE", "Label8", "sidbSpindelRPM|txtSpindelRPM", "lblUnit(20)", "optSpindleDir(0)",
                   "optSpindleDir(1)"}}});
  l.push_back({"fraTabStrip(0)",
               "pages",
               {{"Label2(0)", "cboBearbeitung", "Label2(1)", "cboStrategie(0)"},
                {"Label2(2)", "chkRelVor*8"},
                {"Label2(3)", "chkRelNach*8"},
                {"Label2(4)", "sidbSichAb", "lblUnit(0)", "Label2(5)", "sidbNewVG(0)", "lblUnit(1)"},
                {"Label2(6)", "sidbWerkzDurchm(0)", "lblUnit(2)"},
                {"Label2(7)", "cboTeilerX(0)", "lblUnit(3)", "Label2(8)", "cboTeilerY(0)", "lblUnit(4)"},
                {"Label2(9)", "sidbGesZust(0)", "lblUnit(5)", "Label2(10)", "sidbTeilZust(0)", "lblUnit(6)"},
                {"Label2(11)", "sidbAufmass", "lblUnit(7)", "Label2(12)", "sidbZNullPunkt", "lblUnit(12)"},
                {"Label2(13)", "Label7(0)", "Label7(1)", "Label7(2)"},
                {"", "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)"},
                {"Label2(14)", "txtBemerkung(0)"},
                {"chkManuell(0)", "chkRand", "cmdBearbeitung(0)", "cmdPrivatDaten(0)"}}});
  l.push_back({"fraTabStrip(1)",
               "pages",
               {{"Label3(0)", "cboStrategie(1)"},
                {"Label3(1)", "sidbNewVG(1)", "lblUnit(13)"},
                {"Label3(2)", "sidbWerkzDurchm(1)", "lblUnit(14)"},
                {"Label3(3)", "cboTeilerX(1)", "lblUnit(15)", "Label3(4)", "cboTeilerY(1)", "lblUnit(16)"},
                {"Label3(5)", "sidbGesZust(1)", "lblUnit(17)", "Label3(6)", "sidbTeilZust(1)", "lblUnit(18)"},
                {"Label3(7)", "Label7(5)", "Label7(4)", "Label7(3)"},
                {"", "lblBaeData(3)", "lblBaeData(4)", "lblBaeData(5)"},
                {"Label3(8)", "txtBemerkung(1)"},
                {"chkManuell(1)", "cmdBearbeitung(1)", "cmdPrivatDaten(1)"}}});
  l.push_back({"fraTabStrip(2)", "pages", {}});
  l.push_back({"Frame1(0)",
               "fraTabStrip(2)",
               {{"Label4(0)", "Combo2"},
                {"Label4(1)", "sidbDrehzahlSpg", "lblUnit(19)"},
                {"Label4(2)", "silgPauseVor", "lblUnit(8)"},
                {"Label4(3)", "silgPauseNach", "lblUnit(9)"}}});
  l.push_back({"Frame1(1)",
               "fraTabStrip(2)",
               {{"Label5(0)", "chkEinVorOffen*5"},
                {"Label5(1)", "chkEinVorGeschl*5"},
                {"Label5(2)", "chkEinNachOffen*5"},
                {"Label5(3)", "chkEinNachGeschl*5"}}});
  l.push_back({"fraTabStrip(3)",
               "pages",
               {{"Label6(0)", "chkIntRelVor*8"},
                {"Label6(1)", "chkIntRelNach*8"},
                {"Label6(2)", "silgIntervallEin", "lblUnit(10)"},
                {"Label6(3)", "silgIntervallAus", "lblUnit(11)"}}});
  return l;
}

}  // namespace

const std::vector<TechnoFrameLayout>& TechnoStlLayouts(bool spindleSection) {
  static const std::vector<TechnoFrameLayout> kDialog = Layouts(true);
  static const std::vector<TechnoFrameLayout> kDefaults = Layouts(false);
  return spindleSection ? kDialog : kDefaults;
}

FrmTechnoSTL::FrmTechnoSTL(QWidget* owner) : FrmTechnoSTL(frmTechnoSTL, true, owner) {}

FrmTechnoSTL::FrmTechnoSTL(TechnoDialogModel& model, bool spindleSection, QWidget* owner)
    : TechnoWindow(model, TechnoStlLayouts(spindleSection), {"cmdExit(0)", "cmdExit(1)", "cmdHelp"}, owner) {
  // No close, minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  const auto at = [this](const std::string& n) { return Control(n); };
  const auto ix = [](const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; };
  const auto edit = [&](const std::string& n) { return static_cast<NumericEdit*>(at(n)); };
  const auto box = [&](const std::string& n) { return static_cast<Check3D*>(at(n)); };
  const auto list = [&](const std::string& n) { return static_cast<QComboBox*>(at(n)); };
  TabStrip1 = static_cast<QTabBar*>(at("TabStrip1"));
  fraAllgemein = static_cast<QGroupBox*>(at("fraAllgemein"));
  frmBAE = static_cast<QGroupBox*>(at("frmBAE"));
  for (int i = 0; i < 4; ++i) fraTabStrip[i] = static_cast<QGroupBox*>(at(ix("fraTabStrip", i)));
  // The control page is a plain holder of its two frames.
  fraTabStrip[2]->setFlat(true);
  for (int i = 0; i < 2; ++i) {
    Frame1[i] = static_cast<QGroupBox*>(at(ix("Frame1", i)));
    cmdExit[i] = static_cast<QPushButton*>(at(ix("cmdExit", i)));
    cmdBearbeitung[i] = static_cast<QPushButton*>(at(ix("cmdBearbeitung", i)));
    cmdPrivatDaten[i] = static_cast<QPushButton*>(at(ix("cmdPrivatDaten", i)));
    cboStrategie[i] = list(ix("cboStrategie", i));
    cboTeilerX[i] = list(ix("cboTeilerX", i));
    cboTeilerY[i] = list(ix("cboTeilerY", i));
    sidbNewVG[i] = edit(ix("sidbNewVG", i));
    sidbWerkzDurchm[i] = edit(ix("sidbWerkzDurchm", i));
    sidbGesZust[i] = edit(ix("sidbGesZust", i));
    sidbTeilZust[i] = edit(ix("sidbTeilZust", i));
    txtBemerkung[i] = static_cast<QLineEdit*>(at(ix("txtBemerkung", i)));
    chkManuell[i] = box(ix("chkManuell", i));
    optSpindleDir[i] = static_cast<QRadioButton*>(at(ix("optSpindleDir", i)));
  }
  cmdHelp = static_cast<QPushButton*>(at("cmdHelp"));
  // Enter confirms nothing: no button is the default one.
  for (QPushButton* b : {cmdExit[0], cmdExit[1], cmdHelp, cmdBearbeitung[0], cmdBearbeitung[1], cmdPrivatDaten[0],
                         cmdPrivatDaten[1]}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  ComboBAE = list("ComboBAE");
  cboBearbeitung = list("cboBearbeitung");
  Combo2 = list("Combo2");
  silgTechNum = edit("silgTechNum");
  silgLayNum = edit("silgLayNum");
  sidbSpindelRPM = edit("sidbSpindelRPM");
  sidbSichAb = edit("sidbSichAb");
  sidbAufmass = edit("sidbAufmass");
  sidbZNullPunkt = edit("sidbZNullPunkt");
  sidbDrehzahlSpg = edit("sidbDrehzahlSpg");
  silgPauseVor = edit("silgPauseVor");
  silgPauseNach = edit("silgPauseNach");
  silgIntervallEin = edit("silgIntervallEin");
  silgIntervallAus = edit("silgIntervallAus");
  txtSpindelRPM = static_cast<QLineEdit*>(at("txtSpindelRPM"));
  Label8 = static_cast<QLabel*>(at("Label8"));
  Label9 = static_cast<QLabel*>(at("Label9"));
  lblTeilNum = static_cast<QLabel*>(at("lblTeilNum"));
  for (int i = 0; i < 6; ++i) lblBaeData[i] = static_cast<QLabel*>(at(ix("lblBaeData", i)));
  for (int i = 0; i < 8; ++i) {
    chkRelVor[i] = box(ix("chkRelVor", i));
    chkRelNach[i] = box(ix("chkRelNach", i));
    chkIntRelVor[i] = box(ix("chkIntRelVor", i));
    chkIntRelNach[i] = box(ix("chkIntRelNach", i));
  }
  for (int i = 0; i < 5; ++i) {
    chkEinVorOffen[i] = box(ix("chkEinVorOffen", i));
    chkEinVorGeschl[i] = box(ix("chkEinVorGeschl", i));
    chkEinNachOffen[i] = box(ix("chkEinNachOffen", i));
    chkEinNachGeschl[i] = box(ix("chkEinNachGeschl", i));
  }
  chkRand = box("chkRand");
  Refresh();
}

bool FrmTechnoSTL::Run() {
  // Shown first, so that the focus the opening asks for can go in.
  show();
  Refresh();
  AfterEvent();
  return exec() == QDialog::Accepted;
}

TechnoEditTarget FrmTechnoSTL::Target() const { return StlTechnoTarget(); }

std::string FrmTechnoSTL::Title() const { return TechnoStlCaption(); }

void FrmTechnoSTL::CheckClicked(const std::string& name, bool on) { StlCheckClick(Target(), name, on ? 1 : 0); }

void FrmTechnoSTL::OptionClicked(const std::string&, int16_t index) { StlOptSpindleDirClick(index); }

void FrmTechnoSTL::FieldLeft(const std::string& name) { StlFieldLostFocus(Target(), name); }

void FrmTechnoSTL::ButtonClicked(const std::string& name) {
  if (name == "cmdExit(0)") Ok();
  else if (name == "cmdExit(1)") reject();
  else if (name == "cmdHelp") TechnoStlHelp();
  // The machining database's windows come with the tools area.
  else TechnoRel7DatabaseButton(name.rfind("cmdBearbeitung", 0) == 0 ? "frmDBWSuchen" : "frmDBPrivat");
}

void FrmTechnoSTL::HelpKey(int shift) { TechnoStlKeyDown(112, shift); }

void FrmTechnoSTL::Ok() {
  // The field being edited was checked when the button took the focus.
  if (TechnoStlOkChecks()) CloseQuietly(true);
  else AfterEvent();
}

void FrmTechnoSTL::reject() { CloseQuietly(false); }

void FrmTechnoSTL::closeEvent(QCloseEvent* event) {
  // Whatever closes the window, it is "Abbrechen".
  event->accept();
  reject();
}
