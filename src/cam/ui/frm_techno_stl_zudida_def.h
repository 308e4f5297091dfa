// The STL turning defaults window on screen ("Technologie-Vorgaben
// STL-Radeza") over the frmTechnoSTLZudidaDef model: the turning dialog's
// layout of number 1, "Speichern" writing the defaults file, "Abbrechen"
// (and Escape) putting the defaults back as they were at opening.
#pragma once
#include <string>

#include "cam/ui/frm_techno_stl_zudida.h"

class FrmTechnoSTLZudidaDef : public FrmTechnoSTLZudida {
 public:
  explicit FrmTechnoSTLZudidaDef(QWidget* owner = nullptr);

 protected:
  std::string Title() const override;
  void Ok() override;
  void reject() override;
};

// Tool 3902: the defaults loaded into a fresh window, shown modally over
// owner until "Speichern" or "Abbrechen"; the status bar then reads
// "TECHNOLOGIE" / "Teil wählen".
void ShowStlTurningDefaultsDialog(QWidget* owner);
