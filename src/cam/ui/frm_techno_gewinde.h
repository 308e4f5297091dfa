// The thread-milling technology dialog on screen ("Technologie Gewinde")
// over the frmTechnoGewinde model. Loaded once, hidden between uses.
#pragma once
#include <array>
#include <string>

#include "cam/ui/techno_edit_window.h"

class Check3D;
class NumericEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

class FrmTechnoGewinde : public TechnoEditWindow {
 public:
  explicit FrmTechnoGewinde(QWidget* owner = nullptr);

  // Shows the prepared dialog modally over its owner until OK or
  // "Abbrechen"; true for OK.
  bool Run();

  // The named controls, each under its own name.
  QTabBar* TabStrip1 = nullptr;
  QGroupBox *fraAllgemein = nullptr, *frmBAE = nullptr;
  std::array<QGroupBox*, 3> fraTabStrip{};
  std::array<QPushButton*, 2> Command2{};
  QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
  QComboBox *ComboBAE = nullptr, *Combo2 = nullptr;
  std::array<NumericEdit*, 2> silgEdit1{};
  std::array<NumericEdit*, 4> silgEdit3{};
  NumericEdit *sidbSpindelRPM = nullptr, *sidbSichAb = nullptr, *sidbNewVG = nullptr, *sidbWerkzDurchm = nullptr;
  NumericEdit *sidbGesZust = nullptr, *sidbTeilZust = nullptr, *sidbTiefeStufe = nullptr, *sidbRand = nullptr;
  NumericEdit *sidbZNullPunkt = nullptr, *sidbEdit2 = nullptr;
  QLabel *Label8 = nullptr, *sivbLB1 = nullptr;
  std::array<QLabel*, 16> Label1{};
  std::array<Check3D*, 8> chkRelVor{}, chkRelNach{}, chkIntRelVor{}, chkIntRelNach{};
  Check3D* chkManuell = nullptr;
  std::array<QRadioButton*, 2> optSpindleDir{};

 protected:
  std::string Title() const override;
  TechnoEditTarget Target() const override;
  void Ok() override;
};
