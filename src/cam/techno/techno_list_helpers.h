// Helpers the technology windows share: the page a tab strip shows, the
// strategy lists of the STL passes, and the two step lists of an STL pass.
#pragma once
#include <cstdint>
#include <string>

#include "cam/techno/techno_dialog_model.h"

// The page kind of the selected tab, by its caption: 0 "Bearbeitung",
// 1 "Steuerung", 2 "Punkt-/Bahn-Dosierung", 3 "Mindermengen-Dosierung",
// 4 "Eintauchen", 5 "C-Achse"; any other caption 0.
int16_t TechnoTabKindFromCaption(const TechnoDialogModel& dialog, const std::string& tabStrip);

// Rebuilds cboStrategie(index) (0 first pass, 1 second pass) of
// frmTechnoSTLZudida in turning mode (kind 1: along the rotation axis; kind
// 2: the three path directions; other kinds leave the list as it is), of
// frmTechnoSTL in milling mode (the three path directions). Selects nothing.
void FillStrategyCombo(int16_t index, int16_t kind);
// The text of entry `index` of the first (pass 0) or second (pass 1)
// strategy list as the STL milling window fills it; "" in turning mode and
// for an index outside the list.
std::string StrategyText(int16_t pass, int16_t index);

// Fills comboX and comboY of the dialog with the steps radius / j for every
// whole divisor j of the tool radius (diameter / 2 in 1/100 mm, rounded
// down), as "5.00   (d/2)", and selects in each: the stored divider when it
// is in the list, else the last of the first four entries whose j does not
// exceed it (the fourth entry without a stored divider).
void FillToolDiameterCombos(int32_t diameter, int32_t dividerX, int32_t dividerY, TechnoDialogModel& dialog,
                            const std::string& comboX, const std::string& comboY);
