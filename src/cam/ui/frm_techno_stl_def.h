// The STL milling defaults window on screen ("Technologie-Vorgaben STL")
// over the frmTechnoSTLDef model: the STL dialog's controls without the
// machining-unit frame, "Speichern" writing the defaults file, "Abbrechen"
// (and Escape) writing nothing: the edits stay in the record until the
// defaults are loaded again.
#pragma once
#include <string>

#include "cam/ui/frm_techno_stl.h"

class FrmTechnoSTLDef : public FrmTechnoSTL {
 public:
  explicit FrmTechnoSTLDef(QWidget* owner = nullptr);

 protected:
  std::string Title() const override;
  TechnoEditTarget Target() const override;
  void Ok() override;
  void reject() override;
};

// Tool 3901: the defaults loaded into a fresh window, shown modally over
// owner until "Speichern" or "Abbrechen"; the status bar then reads
// "TECHNOLOGIE" / "Teil wählen".
void ShowStlDefaultsDialog(QWidget* owner);
