// The thread-turning technology dialog over its model.
#include "cam/ui/frm_techno_zudida_gewinde.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "cam/techno/techno_gewinde.h"
#include "cam/techno/techno_rel7.h"
#include "cam/techno/techno_zudida.h"
#include "cam/ui/frm_techno_rel7.h"
#include "platform_qt/controls/check_3d.h"
#include "platform_qt/controls/numeric_edit.h"

namespace {

// Describes the thread-turning dialog's frames and rows, builds the window from them and sends its
// events to the thread handlers. Three tab pages are used: the machining page and the interval
// page are written out here, while the contents between them come from a shared layout. The
// constructor resolves the controls by name, and Run() refreshes them before the modal loop.
// Leaving a field, asking for help and confirming have their own routines; the remaining buttons
// go to TechnoEditWindow.
const std::vector<TechnoFrameLayout>& Layouts() {
  static const std::vector<TechnoFrameLayout> kLayouts = [] {
    // Filled in a lambda so that the finished list can be a constant built once. fraTabStrip(1) is
    // added last and without rows, since the shared frames that follow supply its contents.
    std::vector<TechnoFrameLayout> l = {
        TechnoNumberFrameLayout(),
        {"frmBAE",
         "",
         {{"Label9", "ComboBAE", "Label8", "sidbSpindelRPM", "lblUnit(19)", "optSpindleDir(0)", "optSpindleDir(1)"}}},
        {"fraTabStrip(0)",
         "pages",
         {{"Label1(5)", "chkRelVor*8"},
          {"Label1(6)", "chkRelNach*8"},
          {"Label1(7)", "sidbSichAb", "lblUnit(0)", "Label1(8)", "sidbNewVG", "lblUnit(1)"},
          {"Label1(9)", "sidbWerkzDurchm", "lblUnit(2)", "Label1(14)", "sidbZNullPunkt", "lblUnit(7)"},
          {"Label1(10)", "sidbGesZust", "lblUnit(3)", "Label7(0)"},
          {"Label1(11)", "sidbTeilZust", "lblUnit(4)", "Label7(1)", "sidbStartPosU", "lblUnit(12)"},
          {"Label1(12)", "sidbTiefeStufe", "lblUnit(5)", "Label7(2)", "sidbVersatzU", "lblUnit(13)"},
          {"Label1(13)", "sidbRand", "lblUnit(6)", "Label7(3)", "silgAnzahlTeile"},
          {"Label1(15)", "Label3", "Label4", "Label5"},
          {"", "lblBaeData(0)", "lblBaeData(1)", "lblBaeData(2)"},
          {"Label6", "txtBemerkung"},
          {"chkManuell", "Command1", "Command4"}}},
        {"fraTabStrip(1)", "pages", {}},
    };
    // begin() and end() come from two separate calls, so TechnoControlPageLayouts() must return a
    // reference to one and the same list; two temporary copies would give iterators that do not
    // belong together.
    l.insert(l.end(), TechnoControlPageLayouts().begin(), TechnoControlPageLayouts().end());
    // Added after the shared frames to keep the list in page order. It holds silgEdit3(2) and
    // silgEdit3(3) only; indices 0 and 1 are not among the rows written here.
    l.push_back({"fraTabStrip(2)",
                 "pages",
                 {{"Label2(11)", "chkIntRelVor*8"},
                  {"Label2(12)", "chkIntRelNach*8"},
                  {"Label2(13)", "silgEdit3(2)", "lblUnit(10)"},
                  {"Label2(14)", "silgEdit3(3)", "lblUnit(11)"}}});
    return l;
  }();
  return kLayouts;
}

}  // namespace

// The base receives the thread model and the layout first, so the controls can already be looked
// up in the body.
FrmTechnoZudidaGewinde::FrmTechnoZudidaGewinde(QWidget* owner)
    : TechnoEditWindow(frmTechnoZudidaGewinde, Layouts(), owner) {
  // A name here has to match the layout's spelling, index included: ix("Label7", 2) gives
  // "Label7(2)".
  const auto at = [this](const std::string& n) { return Control(n); };
  const auto ix = [](const char* n, int i) { return std::string(n) + "(" + std::to_string(i) + ")"; };
  // Unchecked cast, so use it only for names of numeric fields.
  const auto edit = [&](const std::string& n) { return static_cast<NumericEdit*>(at(n)); };
  TabStrip1 = static_cast<QTabBar*>(at("TabStrip1"));
  fraAllgemein = static_cast<QGroupBox*>(at("fraAllgemein"));
  frmBAE = static_cast<QGroupBox*>(at("frmBAE"));
  for (int i = 0; i < 3; ++i) fraTabStrip[i] = static_cast<QGroupBox*>(at(ix("fraTabStrip", i)));
  for (int i = 0; i < 2; ++i) {
    Command2[i] = static_cast<QPushButton*>(at(ix("Command2", i)));
    silgEdit1[i] = edit(ix("silgEdit1", i));
    optSpindleDir[i] = static_cast<QRadioButton*>(at(ix("optSpindleDir", i)));
  }
  // Both arrays have four elements. All of Label7 stands on the first page, beside the depth and
  // position fields.
  for (int i = 0; i < 4; ++i) {
    silgEdit3[i] = edit(ix("silgEdit3", i));
    Label7[i] = static_cast<QLabel*>(at(ix("Label7", i)));
  }
  Command1 = static_cast<QPushButton*>(at("Command1"));
  Command4 = static_cast<QPushButton*>(at("Command4"));
  Command5 = static_cast<QPushButton*>(at("Command5"));
  // Must follow the lookups, as each pointer is used at once. A button added to this window has to
  // join the list, or Qt leaves it auto-default and Enter may press it.
  for (QPushButton* b : {Command1, Command4, Command5, Command2[0], Command2[1]}) b->setAutoDefault(false);
  ComboBAE = static_cast<QComboBox*>(at("ComboBAE"));
  Combo2 = static_cast<QComboBox*>(at("Combo2"));
  sidbSpindelRPM = edit("sidbSpindelRPM");
  sidbSichAb = edit("sidbSichAb");
  sidbNewVG = edit("sidbNewVG");
  // Written with a small "m" at the end, unlike sidbWerkzDurchM in the STL turning dialog; layout
  // and lookup have to agree.
  sidbWerkzDurchm = edit("sidbWerkzDurchm");
  sidbGesZust = edit("sidbGesZust");
  sidbTeilZust = edit("sidbTeilZust");
  sidbTiefeStufe = edit("sidbTiefeStufe");
  sidbRand = edit("sidbRand");
  sidbZNullPunkt = edit("sidbZNullPunkt");
  sidbEdit2 = edit("sidbEdit2");
  sidbStartPosU = edit("sidbStartPosU");
  sidbVersatzU = edit("sidbVersatzU");
  silgAnzahlTeile = edit("silgAnzahlTeile");
  Label8 = static_cast<QLabel*>(at("Label8"));
  Label9 = static_cast<QLabel*>(at("Label9"));
  sivbLB1 = static_cast<QLabel*>(at("sivbLB1"));
  // One layout entry such as "chkRelVor*8" stands for eight boxes, numbered (0) to (7), so the
  // count there and this bound must change together.
  for (int i = 0; i < 8; ++i) {
    chkRelVor[i] = static_cast<Check3D*>(at(ix("chkRelVor", i)));
    chkRelNach[i] = static_cast<Check3D*>(at(ix("chkRelNach", i)));
    chkIntRelVor[i] = static_cast<Check3D*>(at(ix("chkIntRelVor", i)));
    chkIntRelNach[i] = static_cast<Check3D*>(at(ix("chkIntRelNach", i)));
  }
  chkManuell = static_cast<Check3D*>(at("chkManuell"));
  // Comes after the last lookup, so that no control field is still null when the window is first
  // brought up to date.
  Refresh();
}

std::string FrmTechnoZudidaGewinde::Title() const { return TechnoGewindeCaption(); }

// Gives the base's shared handlers the thread dialog's target in place of the turning one.
TechnoEditTarget FrmTechnoZudidaGewinde::Target() const { return ThreadTechnoTarget(); }

void FrmTechnoZudidaGewinde::FieldLeft(const std::string& name) { TechnoZudidaGewindeFieldLostFocus(name); }

// Command5 is caught before the base sees it, so that the thread help opens; the key in HelpKey()
// leads to the same routine.
void FrmTechnoZudidaGewinde::ButtonClicked(const std::string& name) {
  if (name == "Command5") TechnoZudidaGewindeHelp();
  else TechnoEditWindow::ButtonClicked(name);
}

void FrmTechnoZudidaGewinde::HelpKey(int shift) {
  if (shift == 0) TechnoZudidaGewindeHelp();
}

// Uses the general check routine and names the model to be checked, where the turning dialog has a
// routine of its own. A failed check leaves the window open for correction.
void FrmTechnoZudidaGewinde::Ok() {
  if (TechnoOkChecks(frmTechnoZudidaGewinde)) CloseQuietly(true);
  else AfterEvent();
}

// True only for an accepted dialog; any other way of closing gives false. Refreshing here as well
// as in the constructor picks up model changes made between construction and opening.
bool FrmTechnoZudidaGewinde::Run() {
  Refresh();
  AfterEvent();
  return exec() == QDialog::Accepted;
}
