// Small services of the technology dialog sections that the fillers use:
// relay tool tips, the dispensing and plunging tabs of a tab strip, the
// turning-direction flag of a changed turning kind, the STL dialog filler
// and the divider of a step-list entry.
#pragma once
#include <cstdint>
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "core/records/techno_record.h"

// The configured name of relay index + 1 (index 0..7), two blanks, then
// "(EIN)" when on is non-zero, else "(AUS)".
std::string RelayToolTipText(int16_t index, int16_t on);

// On the tab strip of the model: a non-zero flag removes the tabs
// "Punkt-/Bahn-Dosierung" and "Eintauchen" where present; 0 inserts
// "Eintauchen" as tab 2 and then "Punkt-/Bahn-Dosierung" as tab 5 where missing.
void SetupDispenseTabs(TechnoDialogModel& dialog, const std::string& tabStrip, int16_t removeFlag);

// After the turning kind changed from oldKind to newKind: a change to an
// outside or inside turning contour (64, 256) clears bit 0 of millingFlags,
// a change away from them sets it; Combo2 of frmTechnoZudida then shows the bit.
void UpdateMachiningModeFlags(int16_t oldKind, int16_t newKind);

// Fills the STL technology window of the mode from gEditTechno (stl_filler.cpp):
// in milling mode frmTechnoSTL field by field (unit, speed and voltage,
// speed caption, direction, both passes, relays, inputs, the database data
// of both passes), in turning mode frmTechnoSTLZudida through
// FillStlTurningTechnoDialog; then the spindle section of the unit, which
// switches relay 6 on for a new technology on the units 2 to 5, and in
// turning always for the converter spindles.
void FillStlTechnoDialog();
// The tool fields of both STL milling passes (tool numbers with a tool
// changer, else diameters, with their captions, bounds and decimals) and
// their step lists, which select the record's divisors where they can.
void ShowStlMillingTools(TechnoDialogModel& w, const TechnoRecord& r);
// Everything of an STL milling window but its machining-unit frame, in the
// order the fill sets it: machining form, strategies, flags, relays, numbers,
// safety distance, feeds, tools and step lists, depths, skin, Z shift, the
// database rows and the control and interval pages. The lists' handlers run.
void FillStlMillingPasses(TechnoDialogModel& w, const TechnoRecord& r);

// The divider j of a step-list entry: the number after the first "(d/",
// rounded, halved and rounded again (halves to even); 0 without "(d/".
int32_t ParseDiameterFromCombo(const TechnoDialogModel& dialog, const std::string& combo);
