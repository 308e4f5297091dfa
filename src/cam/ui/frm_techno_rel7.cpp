// The standard milling technology dialog over its model.
#include "cam/ui/frm_techno_rel7.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "cam/techno/state.h"
#include "cam/techno/techno_field_handlers.h"
#include "cam/techno/techno_rel7.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

const TechnoFrameLayout& TechnoNumberFrameLayout() {
  static const TechnoFrameLayout kFrame = {
      "fraAllgemein", "", {{"Label1(0)", "silgEdit1(0)", "Label1(1)", "silgEdit1(1)", "Label1(2)", "sivbLB1"}}};
  return kFrame;
}

std::vector<TechnoFrameLayout> TechnoControlPages(const char* feedUnit, const char* unitA, const char* unitB) {
  return {
      {"Frame1(0)",
       "fraTabStrip(1)",
       {{"Label2(3)", "Combo2"},
        {"Label2(4)", "sidbEdit2", feedUnit},
        {"Label2(5)", "silgEdit3(0)", unitA},
        {"Label2(6)", "silgEdit3(1)", unitB}}},
      {"Frame1(1)",
       "fraTabStrip(1)",
       {{"Label2(7)", "chkEinVorOffen*5"},
        {"Label2(8)", "chkEinVorGeschl*5"},
        {"Label2(9)", "chkEinNachOffen*5"},
        {"Label2(10)", "chkEinNachGeschl*5"}}},
  };
}

const std::vector<TechnoFrameLayout>& TechnoControlPageLayouts() {
  static const std::vector<TechnoFrameLayout> kFrames = TechnoControlPages("lblUnit(18)", "lblUnit(8)", "lblUnit(9)");
  return kFrames;
}

std::vector<TechnoFrameLayout> TechnoOutputPages(const std::array<const char*, 7>& u) {
  return {
      {"fraTabStrip(2)",
       "pages",
       {{"Label2(15)", "chkDosRel*8"},
        {"Label2(16)", "silgEdit3(4)", u[0]},
        {"lblSaugen(0)", "silgDosWAus", u[1]},
        {"lblSaugen(1)", "sidbSaugRueckZ", u[2]},
        {"lblSaugen(2)", "chkSaugRel*8"},
        {"lblSaugen(3)", "silgSaugZeit", u[3]}}},
      {"fraTabStrip(3)",
       "pages",
       {{"Label2(11)", "chkIntRelVor*8"},
        {"Label2(12)", "chkIntRelNach*8"},
        {"Label2(13)", "silgEdit3(2)", u[4]},
        {"Label2(14)", "silgEdit3(3)", u[5]}}},
      {"fraTabStrip(4)", "pages", {}},
      {"Frame2", "fraTabStrip(4)", {{"chkUseHelix"}, {"lblHelix", "silgHelixRadPercent", u[6]}}},
  };
}

const std::vector<TechnoFrameLayout>& TechnoRel7Layouts() {
  static const std::vector<TechnoFrameLayout> kLayouts = [] {
    std::vector<TechnoFrameLayout> l = {TechnoNumberFrameLayout()};
    const std::vector<TechnoFrameLayout> head = {
      {"frmBAE",
       "",
       {{"Label9", "ComboBAE", "Label8", "sidbSpindelRPM|txtSpindelRPM", "lblUnit(19)", "optSpindleDir(0)",
         "optSpindleDir(1)"}}},
      {"fraTabStrip(0)",
       "pages",
       {{"Label1(3)", "Combo1(0)", "Label1(4)", "Combo1(1)"},
        {"Label1(5)", "chkRelVor*8"},
        {"Label1(6)", "chkRelNach*8"},
        {"Label1(7)", "sidbEdit1(0)", "lblUnit(0)", "Label1(8)", "sidbNewVG|silgEdit2", "lblUnit(1)"},
        {"Label1(9)", "sidbEdit1(1)", "lblUnit(2)", "Label1(14)", "sidbEdit1(6)", "lblUnit(7)"},
        {"Label1(10)", "sidbEdit1(2)|sidbRHTiefe", "lblUnit(3)", "lbl3DPolygon(0)"},
        {"Label1(11)", "sidbEdit1(3)|sidbRHTeilZust", "lblUnit(4)", "lbl3DPolygon(1)"},
        {"Label1(12)", "sidbEdit1(4)|sidbEdit1(7)", "lblUnit(5)"},
        {"Label1(13)", "sidbEdit1(5)|sidbEdit1(8)", "lblUnit(6)"},
        {"Label1(15)", "Label3", "Label4", "Label5"},
        {"", "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)"},
        {"Label6", "txtBemerkung"},
        {"chkManuell", "chkRegeln", "Command1", "Command4"}}},
      {"fraUAchse", "fraTabStrip(0)", {{"Label7", "chkUseUAchse", "lblUPos", "sidbUPos", "lblUnit(16)"}}},
      {"fraTabStrip(1)", "pages", {}},
    };
    l.insert(l.end(), head.begin(), head.end());
    l.insert(l.end(), TechnoControlPageLayouts().begin(), TechnoControlPageLayouts().end());
    const std::vector<TechnoFrameLayout> tail = TechnoOutputPages(
        {"lblUnit(10)", "lblUnit(11)", "lblUnit(14)", "lblUnit(15)", "lblUnit(12)", "lblUnit(13)", "lblUnit(17)"});
    l.insert(l.end(), tail.begin(), tail.end());
    return l;
  }();
  return kLayouts;
}

FrmTechnoRel7::FrmTechnoRel7(QWidget* owner)
    : TechnoEditWindow(frmTechnoRel7, TechnoRel7Layouts(), owner) {
  BindMembers();
  Refresh();
}

void FrmTechnoRel7::BindMembers() {
  const auto at = [this](const std::string& n) { return Control(n); };
  const auto ix = [](const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; };
  TabStrip1 = static_cast<QTabBar*>(at("TabStrip1"));
  fraAllgemein = static_cast<QGroupBox*>(at("fraAllgemein"));
  frmBAE = static_cast<QGroupBox*>(at("frmBAE"));
  for (int i = 0; i < 5; ++i) fraTabStrip[i] = static_cast<QGroupBox*>(at(ix("fraTabStrip", i)));
  for (int i = 0; i < 2; ++i) {
    Command2[i] = static_cast<QPushButton*>(at(ix("Command2", i)));
    Combo1[i] = static_cast<QComboBox*>(at(ix("Combo1", i)));
    silgEdit1[i] = static_cast<NumericEdit*>(at(ix("silgEdit1", i)));
    optSpindleDir[i] = static_cast<QRadioButton*>(at(ix("optSpindleDir", i)));
  }
  Command1 = static_cast<QPushButton*>(at("Command1"));
  Command4 = static_cast<QPushButton*>(at("Command4"));
  Command5 = static_cast<QPushButton*>(at("Command5"));
  ComboBAE = static_cast<QComboBox*>(at("ComboBAE"));
  Combo2 = static_cast<QComboBox*>(at("Combo2"));
  for (int i = 0; i < 9; ++i) sidbEdit1[i] = static_cast<NumericEdit*>(at(ix("sidbEdit1", i)));
  for (int i = 0; i < 5; ++i) silgEdit3[i] = static_cast<NumericEdit*>(at(ix("silgEdit3", i)));
  sidbSpindelRPM = static_cast<NumericEdit*>(at("sidbSpindelRPM"));
  sidbEdit2 = static_cast<NumericEdit*>(at("sidbEdit2"));
  sidbNewVG = static_cast<NumericEdit*>(at("sidbNewVG"));
  txtSpindelRPM = static_cast<QLineEdit*>(at("txtSpindelRPM"));
  Label8 = static_cast<QLabel*>(at("Label8"));
  for (int i = 0; i < 16; ++i) Label1[i] = static_cast<QLabel*>(at(ix("Label1", i)));
  for (int i = 0; i < 8; ++i) {
    chkRelVor[i] = static_cast<Check3D*>(at(ix("chkRelVor", i)));
    chkRelNach[i] = static_cast<Check3D*>(at(ix("chkRelNach", i)));
  }
}

std::string FrmTechnoRel7::Title() const { return TechnoRel7Caption(); }

TechnoEditTarget FrmTechnoRel7::Target() const { return StandardTechnoTarget(); }

void FrmTechnoRel7::Ok() {
  // The fields' focus loss as the window hides checks nothing.
  if (TechnoRel7OkChecks()) CloseQuietly(true);
  else AfterEvent();
}

void FrmTechnoRel7::closeEvent(QCloseEvent* event) {
  // The close box unloads the window: nothing is stored, and the next opening
  // loads it anew.
  unloaded_ = true;
  event->accept();
  reject();
}

void FrmTechnoRel7::LoadIfUnloaded() {
  if (!unloaded_) return;
  unloaded_ = false;
  TechnoRel7FormLoad();
}

bool FrmTechnoRel7::Run() {
  Refresh();
  AfterEvent();
  return exec() == QDialog::Accepted;
}
