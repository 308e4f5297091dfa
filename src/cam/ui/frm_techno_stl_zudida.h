// The STL turning technology dialog on screen ("Technologie STL-Radeza")
// over the frmTechnoSTLZudida model: a fresh window at every opening, modal
// over the main window, no close box, Escape for "Abbrechen", no default
// button, F1 for its help topic.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "cam/ui/techno_window.h"

class NumericEdit;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTabBar;

class FrmTechnoSTLZudida : public TechnoWindow {
 public:
  explicit FrmTechnoSTLZudida(QWidget* owner = nullptr);

  // Shows the prepared dialog until OK or "Abbrechen"; true for OK.
  bool Run();

  QTabBar* TabStrip1 = nullptr;
  std::array<QGroupBox*, 4> fraTabStrip{};
  std::array<QGroupBox*, 3> Frame2{};
  std::array<QPushButton*, 2> cmdExit{};
  QComboBox* ComboBAE = nullptr;
  NumericEdit *silgTechNum = nullptr, *silgLayNum = nullptr, *sidbGenauigkeit = nullptr;
  std::array<NumericEdit*, 2> sidbNewVG{}, sidbWerkzDurchM{}, sidbTeilZust{};

 protected:
  FrmTechnoSTLZudida(TechnoDialogModel& model, QWidget* owner);
  // cmdExit(0): OK, or "Speichern" in the defaults twin.
  virtual void Ok();
  TechnoDialogModel& model() const { return w_; }

  std::string Title() const override;
  void CheckClicked(const std::string& name, bool on) override;
  void OptionClicked(const std::string& name, int16_t index) override;
  void FieldLeft(const std::string& name) override;
  void ButtonClicked(const std::string& name) override;
  void HelpKey(int shift) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  TechnoDialogModel& w_;
};
