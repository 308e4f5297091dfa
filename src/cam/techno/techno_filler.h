// Loading the edited technology into the standard technology dialog of the
// working mode, and the preparation of a technology dialog before it shows.
#pragma once

#include <cstdint>

#include "cam/techno/techno_dialog_model.h"
#include "core/records/techno_record.h"

// Fills frmTechnoZudida (turning mode) or frmTechnoRel7 from gEditTechno:
// machining unit, spindle speed and control voltage (the record's speed is
// filled in when 0, and lowered when the unit cannot reach it), speed
// caption, direction, relay and input boxes, number, layer, tool and depth
// rows, U axis, times, the machining-database data of the tool, and last the
// machining-type list. The milling dialog keeps the record's machining unit;
// the turning dialog works with unit 5.
void FillTechnoDialog();

// The shared pieces of the fillers: U-axis steps shown in degrees (or
// millimetres), rounded to hundredths; a row of eight relay boxes from an
// active-low mask (toolTips: each box gets its relay's state); a row of five
// input boxes from a direct mask.
double UStepsShown(int16_t steps);
void ShowRelayBoxes(TechnoDialogModel& w, const char* boxes, int16_t mask, bool toolTips);
void ShowInputBoxes(TechnoDialogModel& w, const char* boxes, int16_t mask);
// The relay rows before and after, the interval rows, where asked the
// dosing and suction rows, then the four input rows.
void ShowRelayAndInputRows(TechnoDialogModel& w, const TechnoRecord& r, bool toolTips, bool dosing, bool suction);
// The tool row Label1(9) / sidbEdit1(1) / lblUnit(2) of a standard dialog
// (turning: also the tool-number field): a tool number with a tool changer,
// else the diameter (on a lathe the tool width).
void ShowToolRow(TechnoDialogModel& w, bool turning, const TechnoRecord& r);

// Prepares the dialog of the mode and kind for gEditTechno as its opener
// does and returns it for the window to show: gEditTechnoSaved taken, the
// unit selected (turning: unit 5, the unit list disabled), the record put
// back, the dialog filled, the first tab selected and the focus on the
// number field. STL technologies in turning mode get frmTechnoSTLZudida.
TechnoDialogModel& PrepareTechnoDialog();
