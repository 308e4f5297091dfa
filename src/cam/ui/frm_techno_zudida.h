// The turning technology dialog on screen ("Technologie Radeza") over the
// frmTechnoZudida model. Its load runs at every opening.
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

const std::vector<TechnoFrameLayout>& TechnoZudidaLayouts();

class FrmTechnoZudida : public TechnoEditWindow {
 public:
  explicit FrmTechnoZudida(QWidget* owner = nullptr);

  // Shows the prepared dialog modally over its owner until OK, "Abbrechen"
  // or the close box; true for OK.
  bool Run();

  // The named controls, each under its own name.
  QTabBar* TabStrip1 = nullptr;
  QGroupBox *fraAllgemein = nullptr, *frmBAE = nullptr, *Frame2 = nullptr;
  std::array<QGroupBox*, 5> fraTabStrip{};
  std::array<QGroupBox*, 2> Frame1{};
  std::array<QPushButton*, 2> Command2{};
  QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
  QComboBox *ComboBAE = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
  std::array<QComboBox*, 2> Combo1{};
  std::array<NumericEdit*, 10> sidbEdit1{};
  std::array<NumericEdit*, 2> silgEdit1{}, sidbEdit3{};
  std::array<NumericEdit*, 3> silgEdit2{};
  std::array<NumericEdit*, 5> silgEdit3{};
  NumericEdit *sidbSpindelRPM = nullptr, *sidbEdit2 = nullptr, *sidbNewVG = nullptr, *silgToolNum = nullptr;
  NumericEdit *silgHelixRadPercent = nullptr, *silgDosWAus = nullptr, *sidbSaugRueckZ = nullptr,
              *silgSaugZeit = nullptr;
  QLineEdit* txtSpindelRPM = nullptr;
  QLabel *Label9 = nullptr, *Label10 = nullptr, *sivbLB1 = nullptr, *lblToolNum = nullptr;
  std::array<QLabel*, 20> Label1{};
  std::array<Check3D*, 8> chkRelVor{}, chkRelNach{}, chkIntRelVor{}, chkIntRelNach{}, chkDosRel{}, chkSaugRel{};
  Check3D *chkManuell = nullptr, *chkUseHelix = nullptr;
  std::array<QRadioButton*, 2> optSpindleDir{};

 protected:
  std::string Title() const override;
  TechnoEditTarget Target() const override;
  void FieldLeft(const std::string& name) override;
  void ButtonClicked(const std::string& name) override;
  void HelpKey(int shift) override;
  void Ok() override;
};
