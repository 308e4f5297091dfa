// The turning stock window on screen ("Rohteil - Abmessungen") over the
// frmDrehRad model: outer diameter, length and, on a lathe, the bore.
#pragma once
#include <array>
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "cam/ui/techno_window.h"

class NumericEdit;
class QLabel;
class QPushButton;

// The model comes before the window that binds it.
struct DrehRadModelHolder {
  TechnoDialogModel model;
};

class FrmDrehRad : private DrehRadModelHolder, public TechnoWindow {
 public:
  // workAreaAlongAxis: the work area's extent along the turning axis, in
  // hundredths of a millimetre.
  FrmDrehRad(float workAreaAlongAxis, QWidget* owner = nullptr);

  // Modal until OK, "Abbrechen" or the close box; true for OK, which alone
  // changes the stock.
  bool Run();

  TechnoDialogModel& Model() { return model; }

  std::array<QLabel*, 3> Label1{}, Label2{};
  std::array<NumericEdit*, 3> sidbEdit1{};
  QPushButton *comOK = nullptr, *comCancel = nullptr;

 protected:
  std::string Title() const override;
  void CheckClicked(const std::string&, bool) override {}
  void FieldLeft(const std::string& name) override;
  void ButtonClicked(const std::string& name) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  float workArea_;
};
