// The thread technology dialogs as plain logic: frmTechnoGewinde ("Technologie
// Gewinde", thread milling) and frmTechnoZudidaGewinde (thread turning,
// whose window comes with the turning dialogs), their load, the unit and tab
// handlers, the filler, and their preparation before they show. Field
// checks, check boxes and lists are the standard dialog's handlers in their
// thread mode (techno_field_handlers.h); OK checks as the standard dialog.
#pragma once
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "cam/techno/techno_field_handlers.h"

TechnoDialogModel MakeTechnoGewindeModel(bool turning);
// ResetTechnoDialogState (cam/techno/state.h) puts the dialog's model back as at program start.
inline TechnoDialogModel frmTechnoGewinde = MakeTechnoGewindeModel(false);
inline TechnoDialogModel frmTechnoZudidaGewinde = MakeTechnoGewindeModel(true);

// The thread dialog of the working mode, and the handlers' view of it.
TechnoDialogModel& ThreadTechnoDialog();
TechnoEditTarget ThreadTechnoTarget();

// Form_Load of both: captions, the unit list (entry 0 selected when the
// installed unit lies beyond it), relay and input boxes with their names as
// tool tips, the safety distance's lower limit, and the first page shown.
void TechnoGewindeFormLoad(TechnoDialogModel& w);
std::string TechnoGewindeCaption();

// ComboBAE: the unit's calibration in force as in the standard dialog, then
// its speed controls, and both relay masks set to the unit's relay set.
void TechnoGewindeComboBAEClick(TechnoDialogModel& w);
// TabStrip1: the page of the selected tab; the spindle frame on the first only.
void TechnoGewindeTabClick(TechnoDialogModel& w);

// Fills the thread dialog of the mode from gEditTechno: unit and speed (a
// missing speed filled in, the converter's voltage computed), speed caption,
// direction, relay and input boxes, number, layer, safety distance, feed,
// tool row, depths, in turning the U-axis division, stop, direction list,
// the place in machining order, voltage and times, the database data, and
// the spindle section (relay 6 switched on for a new technology on a unit
// switched through it).
void FillThreadTechnoDialog();

// As the opener does: gEditTechnoSaved taken (turning: unit 5, the unit list
// disabled), the unit selected, the record put back, the dialog filled, the
// first tab selected and the focus on the number field.
TechnoDialogModel& PrepareThreadTechnoDialog();
