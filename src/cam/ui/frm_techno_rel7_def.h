// The technology defaults dialog on screen ("Technologie-Vorgaben
// Standard") over the frmTechnoRel7Def model, on the standard dialog's rows.
// A fresh window at each opening: ShowTechnoDefaultsDialog loads the model,
// shows the window modally over its owner and unloads it when it closes.
#pragma once
#include <array>
#include <string>

#include "cam/ui/techno_edit_window.h"

class Check3D;
class NumericEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

class FrmTechnoRel7Def : public TechnoEditWindow {
 public:
  explicit FrmTechnoRel7Def(QWidget* owner = nullptr);

  // The named controls, each under its own name.
  QTabBar* TabStrip1 = nullptr;
  QGroupBox* fraAllgemein = nullptr;
  std::array<QGroupBox*, 5> fraTabStrip{};
  std::array<QPushButton*, 2> Command2{};
  QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
  std::array<NumericEdit*, 2> silgEdit1{};
  std::array<NumericEdit*, 5> silgEdit3{};
  NumericEdit *sidbNewVG = nullptr, *sidbRHTiefe = nullptr, *sidbRHTeilZust = nullptr, *sidbEdit2 = nullptr;
  NumericEdit* silgHelixRadPercent = nullptr;
  QLabel* sivbLB1 = nullptr;
  std::array<QLabel*, 16> Label1{};
  std::array<Check3D*, 8> chkRelVor{}, chkRelNach{};
  Check3D *chkManuell = nullptr, *chkUseHelix = nullptr;

 protected:
  std::string Title() const override;
  TechnoEditTarget Target() const override;
  void Ok() override;
  void reject() override;
};

// Tool 3900: the defaults loaded into a fresh window, shown modally over
// owner until "Speichern" or "Abbrechen".
void ShowTechnoDefaultsDialog(QWidget* owner);
