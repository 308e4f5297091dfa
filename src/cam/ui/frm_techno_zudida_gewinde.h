// The thread-turning technology dialog on screen ("Technologie Gewinde")
// over the frmTechnoZudidaGewinde model, with the U-axis division.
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

class FrmTechnoZudidaGewinde : public TechnoEditWindow {
 public:
  explicit FrmTechnoZudidaGewinde(QWidget* owner = nullptr);

  // Shows the prepared dialog modally until OK, "Abbrechen" or the close
  // box; true for OK.
  bool Run();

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
  NumericEdit *sidbStartPosU = nullptr, *sidbVersatzU = nullptr, *silgAnzahlTeile = nullptr;
  QLabel *Label8 = nullptr, *Label9 = nullptr, *sivbLB1 = nullptr;
  std::array<QLabel*, 4> Label7{};
  std::array<Check3D*, 8> chkRelVor{}, chkRelNach{}, chkIntRelVor{}, chkIntRelNach{};
  Check3D* chkManuell = nullptr;
  std::array<QRadioButton*, 2> optSpindleDir{};

 protected:
  std::string Title() const override;
  TechnoEditTarget Target() const override;
  void FieldLeft(const std::string& name) override;
  void ButtonClicked(const std::string& name) override;
  void HelpKey(int shift) override;
  void Ok() override;
};
