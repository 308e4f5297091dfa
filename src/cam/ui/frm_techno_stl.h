// The STL milling technology dialog on screen ("Technologie STL") over the
// frmTechnoSTL model: a fresh window at every opening, modal over the main
// window, no close box, Escape for "Abbrechen", no default button. The
// defaults twin (frm_techno_stl_def) shares its controls and events.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "cam/techno/techno_field_handlers.h"
#include "cam/ui/techno_window.h"

class Check3D;
class NumericEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// Frames and rows of the window; without the spindle section those of the
// defaults twin.
const std::vector<TechnoFrameLayout>& TechnoStlLayouts(bool spindleSection);

class FrmTechnoSTL : public TechnoWindow {
 public:
  explicit FrmTechnoSTL(QWidget* owner = nullptr);

  // Shows the prepared dialog until OK or "Abbrechen"; true for OK.
  bool Run();

  // The named controls, each under its own name (the spindle section's are
  // null in the defaults twin).
  QTabBar* TabStrip1 = nullptr;
  QGroupBox *fraAllgemein = nullptr, *frmBAE = nullptr;
  std::array<QGroupBox*, 4> fraTabStrip{};
  std::array<QGroupBox*, 2> Frame1{};
  std::array<QPushButton*, 2> cmdExit{}, cmdBearbeitung{}, cmdPrivatDaten{};
  QPushButton* cmdHelp = nullptr;
  QComboBox *ComboBAE = nullptr, *cboBearbeitung = nullptr, *Combo2 = nullptr;
  std::array<QComboBox*, 2> cboStrategie{}, cboTeilerX{}, cboTeilerY{};
  NumericEdit *silgTechNum = nullptr, *silgLayNum = nullptr, *sidbSpindelRPM = nullptr, *sidbSichAb = nullptr;
  NumericEdit *sidbAufmass = nullptr, *sidbZNullPunkt = nullptr, *sidbDrehzahlSpg = nullptr;
  NumericEdit *silgPauseVor = nullptr, *silgPauseNach = nullptr, *silgIntervallEin = nullptr,
              *silgIntervallAus = nullptr;
  std::array<NumericEdit*, 2> sidbNewVG{}, sidbWerkzDurchm{}, sidbGesZust{}, sidbTeilZust{};
  QLineEdit* txtSpindelRPM = nullptr;
  std::array<QLineEdit*, 2> txtBemerkung{};
  QLabel *Label8 = nullptr, *Label9 = nullptr, *lblTeilNum = nullptr;
  std::array<QLabel*, 6> lblBaeData{};
  std::array<Check3D*, 8> chkRelVor{}, chkRelNach{}, chkIntRelVor{}, chkIntRelNach{};
  std::array<Check3D*, 5> chkEinVorOffen{}, chkEinVorGeschl{}, chkEinNachOffen{}, chkEinNachGeschl{};
  std::array<Check3D*, 2> chkManuell{};
  Check3D* chkRand = nullptr;
  std::array<QRadioButton*, 2> optSpindleDir{};

 protected:
  FrmTechnoSTL(TechnoDialogModel& model, bool spindleSection, QWidget* owner);

  // The model and record the handlers work on.
  virtual TechnoEditTarget Target() const;
  // cmdExit(0): OK.
  virtual void Ok();

  std::string Title() const override;
  void CheckClicked(const std::string& name, bool on) override;
  void OptionClicked(const std::string& name, int16_t index) override;
  void FieldLeft(const std::string& name) override;
  void ButtonClicked(const std::string& name) override;
  void HelpKey(int shift) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
};
