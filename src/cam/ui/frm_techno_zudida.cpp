// The turning technology dialog over its model.
#include "cam/ui/frm_techno_zudida.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "cam/techno/state.h"
#include "cam/techno/techno_zudida.h"
#include "cam/ui/frm_techno_rel7.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

// Describes the turning dialog's frames and rows, builds the window from them and ties it to the
// turning technology's checks, field handler and help. The layout list joins frames written out
// here with shared control and output pages, and the constructor then fetches every named control
// into its field. Run() refreshes and executes the dialog; events reach the overrides, which
// handle what is special to turning and leave other buttons to TechnoEditWindow. Ok() closes the
// window only when the turning checks pass.
const std::vector<TechnoFrameLayout>& TechnoZudidaLayouts() {
  static const std::vector<TechnoFrameLayout> kLayouts = [] {
    // Two names joined by "|" share one cell but remain separate controls:
    // "sidbEdit1(1)|sidbEdit1(7)" supplies both index 1 and index 7 of the array. Blank names keep
    // cells empty, so Label1(18) starts in the fourth cell of its row.
    std::vector<TechnoFrameLayout> l = {
      TechnoNumberFrameLayout(),
      {"frmBAE",
       "",
       {{"Label10", "ComboBAE", "Label9", "sidbSpindelRPM|txtSpindelRPM", "lblUnit(20)", "optSpindleDir(0)",
         "optSpindleDir(1)"}}},
      {"fraTabStrip(0)",
       "pages",
       {{"Label1(3)", "Combo1(0)", "Label1(4)", "Combo1(1)"},
        {"Label1(5)", "chkRelVor*8"},
        {"Label1(6)", "chkRelNach*8"},
        {"Label1(7)", "sidbEdit1(0)", "lblUnit(0)", "Label1(8)", "sidbNewVG|silgEdit2(0)", "lblUnit(1)"},
        {"Label1(9)", "sidbEdit1(1)|sidbEdit1(7)", "lblUnit(2)", "lblToolNum", "silgToolNum"},
        {"Label1(10)", "sidbEdit1(2)", "lblUnit(3)", "Label7"},
        {"Label1(11)", "sidbEdit1(3)", "lblUnit(4)", "Label1(16)", "silgEdit2(1)"},
        {"Label1(12)", "sidbEdit1(4)|sidbEdit1(8)", "Combo3", "lblUnit(5)", "Label8"},
        {"Label1(13)", "sidbEdit1(5)|sidbEdit1(9)", "lblUnit(6)", "Label1(17)", "sidbEdit3(0)", "lblUnit(8)"},
        {"Label1(14)", "sidbEdit1(6)", "lblUnit(7)", "Label1(19)", "sidbEdit3(1)", "lblUnit(9)"},
        {"", "", "", "Label1(18)", "silgEdit2(2)"},
        {"Label1(15)", "Label3", "Label4", "Label5"},
        {"", "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)"},
        {"Label6", "txtBemerkung"},
        {"chkManuell", "Command1", "Command4"}}},
      {"fraTabStrip(1)", "pages", {}},
    };
    // The shared pages take their unit labels as arguments because the numbering belongs to this
    // dialog. With the rows above, lblUnit(0) to lblUnit(20) are each used once.
    for (const TechnoFrameLayout& f : TechnoControlPages("lblUnit(19)", "lblUnit(10)", "lblUnit(11)")) l.push_back(f);
    // The arguments go by position, and lblUnit(17) stands before lblUnit(16); sorting them would
    // put two units beside the wrong fields.
    for (const TechnoFrameLayout& f : TechnoOutputPages({"lblUnit(12)", "lblUnit(13)", "lblUnit(14)", "lblUnit(15)",
                                                         "lblUnit(17)", "lblUnit(16)", "lblUnit(18)"}))
      l.push_back(f);
    return l;
  }();
  return kLayouts;
}

FrmTechnoZudida::FrmTechnoZudida(QWidget* owner) : TechnoEditWindow(frmTechnoZudida, TechnoZudidaLayouts(), owner) {
  // Every field below is filled by name through this lookup. The pointers are borrowed: this class
  // never deletes a control.
  const auto at = [this](const std::string& n) { return Control(n); };
  const auto ix = [](const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; };
  const auto edit = [&](const std::string& n) { return static_cast<NumericEdit*>(at(n)); };
  TabStrip1 = static_cast<QTabBar*>(at("TabStrip1"));
  fraAllgemein = static_cast<QGroupBox*>(at("fraAllgemein"));
  frmBAE = static_cast<QGroupBox*>(at("frmBAE"));
  Frame2 = static_cast<QGroupBox*>(at("Frame2"));
  // Pages 0 and 1 are written out in the layout above; the other three have to come from the
  // shared parts, or these lookups find no such frame.
  for (int i = 0; i < 5; ++i) fraTabStrip[i] = static_cast<QGroupBox*>(at(ix("fraTabStrip", i)));
  for (int i = 0; i < 2; ++i) {
    Frame1[i] = static_cast<QGroupBox*>(at(ix("Frame1", i)));
    Command2[i] = static_cast<QPushButton*>(at(ix("Command2", i)));
    Combo1[i] = static_cast<QComboBox*>(at(ix("Combo1", i)));
    silgEdit1[i] = edit(ix("silgEdit1", i));
    sidbEdit3[i] = edit(ix("sidbEdit3", i));
    optSpindleDir[i] = static_cast<QRadioButton*>(at(ix("optSpindleDir", i)));
  }
  Command1 = static_cast<QPushButton*>(at("Command1"));
  Command4 = static_cast<QPushButton*>(at("Command4"));
  Command5 = static_cast<QPushButton*>(at("Command5"));
  // Keeps Enter from pressing one of these as an auto-default button. The pointers are used
  // without a null check, so all five buttons must exist, and the loop has to come after their
  // lookups.
  for (QPushButton* b : {Command1, Command4, Command5, Command2[0], Command2[1]}) b->setAutoDefault(false);
  ComboBAE = static_cast<QComboBox*>(at("ComboBAE"));
  Combo2 = static_cast<QComboBox*>(at("Combo2"));
  Combo3 = static_cast<QComboBox*>(at("Combo3"));
  // Ten fields fill only seven rows: indices 7, 8 and 9 share the cells of 1, 4 and 5.
  for (int i = 0; i < 10; ++i) sidbEdit1[i] = edit(ix("sidbEdit1", i));
  for (int i = 0; i < 3; ++i) silgEdit2[i] = edit(ix("silgEdit2", i));
  for (int i = 0; i < 5; ++i) silgEdit3[i] = edit(ix("silgEdit3", i));
  sidbSpindelRPM = edit("sidbSpindelRPM");
  sidbEdit2 = edit("sidbEdit2");
  sidbNewVG = edit("sidbNewVG");
  silgToolNum = edit("silgToolNum");
  silgHelixRadPercent = edit("silgHelixRadPercent");
  silgDosWAus = edit("silgDosWAus");
  sidbSaugRueckZ = edit("sidbSaugRueckZ");
  silgSaugZeit = edit("silgSaugZeit");
  txtSpindelRPM = static_cast<QLineEdit*>(at("txtSpindelRPM"));
  Label9 = static_cast<QLabel*>(at("Label9"));
  Label10 = static_cast<QLabel*>(at("Label10"));
  sivbLB1 = static_cast<QLabel*>(at("sivbLB1"));
  lblToolNum = static_cast<QLabel*>(at("lblToolNum"));
  // Label1(3) to Label1(19) stand in the rows above; 0 to 2 come from outside them.
  for (int i = 0; i < 20; ++i) Label1[i] = static_cast<QLabel*>(at(ix("Label1", i)));
  for (int i = 0; i < 8; ++i) {
    chkRelVor[i] = static_cast<Check3D*>(at(ix("chkRelVor", i)));
    chkRelNach[i] = static_cast<Check3D*>(at(ix("chkRelNach", i)));
    chkIntRelVor[i] = static_cast<Check3D*>(at(ix("chkIntRelVor", i)));
    chkIntRelNach[i] = static_cast<Check3D*>(at(ix("chkIntRelNach", i)));
    chkDosRel[i] = static_cast<Check3D*>(at(ix("chkDosRel", i)));
    chkSaugRel[i] = static_cast<Check3D*>(at(ix("chkSaugRel", i)));
  }
  chkManuell = static_cast<Check3D*>(at("chkManuell"));
  chkUseHelix = static_cast<Check3D*>(at("chkUseHelix"));
  // Runs last, when all the control fields are set.
  Refresh();
}

std::string FrmTechnoZudida::Title() const { return TechnoZudidaCaption(); }

TechnoEditTarget FrmTechnoZudida::Target() const { return ZudidaTechnoTarget(); }

// Only the name is passed on, so the handler finds the turning dialog's model and record by
// itself.
void FrmTechnoZudida::FieldLeft(const std::string& name) { TechnoZudidaFieldLostFocus(name); }

// Only the help button is special here. Every other button, OK and "Abbrechen" included, must go
// on to the base, or it would do nothing.
void FrmTechnoZudida::ButtonClicked(const std::string& name) {
  if (name == "Command5") TechnoZudidaHelp();
  else TechnoEditWindow::ButtonClicked(name);
}

// Help opens for the plain key only; with Shift, Ctrl or Alt held nothing happens.
void FrmTechnoZudida::HelpKey(int shift) {
  if (shift == 0) TechnoZudidaHelp();
}

// When the checks fail, the window stays open with its entries and AfterEvent() runs, as after any
// other event.
void FrmTechnoZudida::Ok() {
  if (TechnoZudidaOkChecks()) CloseQuietly(true);
  else AfterEvent();
}

// The caller loads the model beforehand; this only brings the controls up to date with it. Both
// calls come before exec(), which does not return until the dialog is closed.
bool FrmTechnoZudida::Run() {
  Refresh();
  AfterEvent();
  return exec() == QDialog::Accepted;
}
