// The list handlers of the standard technology dialogs that the fillers rely
// on: the machining-type and path-correction lists (Combo1(0), Combo1(1))
// and the machining-unit list (ComboBAE). The models run them whenever the
// selected entry changes, also when a filler selects it.
#pragma once
#include <cstdint>
#include <string>

#include "cam/techno/techno_dialog_model.h"

// Combo1(index) of frmTechnoRel7 and frmTechnoZudida: index 0 stores the
// machining kind of the chosen entry (the entry's index for zone and edge
// technologies, nothing for "Invers" technologies) and sets up the
// mode-dependent controls; index 1 stores the path correction and lays out
// the parameter fields.
void TechnoRel7Combo1Click(int16_t index);
void TechnoZudidaCombo1Click(int16_t index);

// ComboBAE of frmTechnoRel7 and frmTechnoZudida: the chosen machining unit
// into the record and its calibration in force (the C axes from their gears
// and steps, with their lowest speed in the speed field; the converter units
// 3, 4, 5 from their parameters, with the middle of their range); the shown
// speed into spindleRpm, the control voltage recomputed (and shown) for units
// above 2, the speed caption rewritten, and last the spindle and relay
// section, which replaces both relay masks by the unit's default set.
void TechnoRel7ComboBAEClick();
// That unit choice on any dialog with a unit list, speed field and voltage
// field (sidbEdit2 unless named), without the relay section: speedText shows
// the speed in the read-only txtSpindelRPM instead of the speed field.
void ComboBAEClick(TechnoDialogModel& w, const char* speedCaption, bool speedText,
                   const char* voltageField = "sidbEdit2");
void TechnoZudidaComboBAEClick();

// The speed caption of the standard dialogs: "Drehzahl", a line feed and the
// calibration range in force, " ( 1000.00 - 24000.00 ) :".
std::string SpindleRangeCaption();
