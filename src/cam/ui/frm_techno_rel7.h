// The standard milling technology dialog on screen ("Technologie Standard")
// over the frmTechnoRel7 model. It is loaded once at start-up and hidden
// between uses.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "cam/ui/techno_edit_window.h"

class Check3D;
class NumericEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The frames and rows of the standard dialog; its defaults twin stands on
// the same rows (the controls it lacks stay hidden).
const std::vector<TechnoFrameLayout>& TechnoRel7Layouts();
// The number frame and the two frames of the control page, alike in the
// milling technology windows.
const TechnoFrameLayout& TechnoNumberFrameLayout();
const std::vector<TechnoFrameLayout>& TechnoControlPageLayouts();
// The control page's two frames and the dispensing, interval and helix pages,
// with the unit labels of the dialog they belong to; the output pages' units
// stand beside silgEdit3(4), silgDosWAus, sidbSaugRueckZ, silgSaugZeit,
// silgEdit3(2), silgEdit3(3) and silgHelixRadPercent, in that order.
std::vector<TechnoFrameLayout> TechnoControlPages(const char* feedUnit, const char* unitA, const char* unitB);
std::vector<TechnoFrameLayout> TechnoOutputPages(const std::array<const char*, 7>& units);

class FrmTechnoRel7 : public TechnoEditWindow {
 public:
  explicit FrmTechnoRel7(QWidget* owner = nullptr);

  // Shows the prepared dialog modally over its owner until OK or
  // "Abbrechen"; true for OK.
  bool Run();
  // After the close box unloaded the window, the next opening loads it anew.
  void LoadIfUnloaded();

  // The named controls, each under its own name.
  QTabBar* TabStrip1 = nullptr;
  QGroupBox *fraAllgemein = nullptr, *frmBAE = nullptr;
  std::array<QGroupBox*, 5> fraTabStrip{};
  std::array<QPushButton*, 2> Command2{};
  QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
  QComboBox* ComboBAE = nullptr;
  std::array<QComboBox*, 2> Combo1{};
  QComboBox* Combo2 = nullptr;
  std::array<NumericEdit*, 9> sidbEdit1{};
  std::array<NumericEdit*, 2> silgEdit1{};
  std::array<NumericEdit*, 5> silgEdit3{};
  NumericEdit *sidbSpindelRPM = nullptr, *sidbEdit2 = nullptr, *sidbNewVG = nullptr;
  QLineEdit* txtSpindelRPM = nullptr;
  QLabel* Label8 = nullptr;
  std::array<QLabel*, 16> Label1{};
  std::array<Check3D*, 8> chkRelVor{}, chkRelNach{};
  std::array<QRadioButton*, 2> optSpindleDir{};

 protected:
  std::string Title() const override;
  TechnoEditTarget Target() const override;
  void Ok() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BindMembers();

  bool unloaded_ = false;
};
