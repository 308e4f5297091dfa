// The dispensing element dialog on screen ("Zusatztechnologie") over the
// frmTechnoAddDispense model, editing the drawing command's record.
#pragma once
#include <array>
#include <string>

#include "cam/ui/techno_window.h"
#include "core/records/techno_record.h"

class Check3D;
class NumericEdit;
class QLabel;
class QPushButton;

class FrmTechnoAddDispense : public TechnoWindow {
 public:
  explicit FrmTechnoAddDispense(QWidget* owner = nullptr);

  // Fills the controls from the record and shows the window modally until OK
  // or "Abbrechen"; true for OK (the record then holds the entries).
  bool Run(AddTechnoRecord& record);

  // The named controls, each under its own name.
  std::array<QLabel*, 4> Label1{};
  NumericEdit *silgTechNummer = nullptr, *silgSaugZeit = nullptr;
  std::array<Check3D*, 6> chkDosRel{}, chkSaugRel{};
  Check3D* chkRegeln = nullptr;
  std::array<QPushButton*, 2> Command1{};

 protected:
  std::string Title() const override;
  void CheckClicked(const std::string& name, bool on) override;
  void FieldLeft(const std::string& name) override;
  void ButtonClicked(const std::string& name) override;
  void reject() override;

 private:
  AddTechnoRecord* record_ = nullptr;
};
