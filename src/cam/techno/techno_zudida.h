// The turning technology dialog frmTechnoZudida ("Technologie Radeza") as
// plain logic: the controls of its window, its load, the standard-thread
// list, the field checks where turning differs from the standard dialog,
// and the checks of OK. Every accepted value goes into gEditTechno at once.
#pragma once
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "cam/techno/techno_field_handlers.h"

// Frames, row and unit labels, buttons and the dispensing and suction
// controls the window shows beyond what the fillers set; the design bounds.
void AddZudidaWindowControls(TechnoDialogModel& m);

// Form_Load: caption, tabs by machine kind (three on a lathe), the number's
// range (1..999 on a lathe, else 0..1999), captions and units, the lists,
// the safety distance's and tool number's bounds, the controls that stay
// disabled while the window is open, and the first tab's page shown.
void TechnoZudidaFormLoad();
std::string TechnoZudidaCaption();
// An opening after OK or Cancel: the dialog as designed (a fresh model in
// the same place, so a window bound to it stays bound), then its load.
void LoadTechnoZudidaAnew();

// The standard threads of Combo3, "M10     01.50": name in 8 characters,
// then the pitch.
const char* const* StandardThreadEntries(size_t& count);
// Combo3: pitch, thread depth, nominal radius and partial infeed of the
// chosen standard thread into the record and the fields.
void TechnoZudidaCombo3Click();

TechnoEditTarget ZudidaTechnoTarget();

// LostFocus of a field of the turning dialog (silgEdit3 fields included:
// they are checked on leaving, not while typing).
FieldOutcome TechnoZudidaFieldLostFocus(const std::string& field);

// LostFocus of a field of the thread-turning dialog frmTechnoZudidaGewinde:
// the U-axis division here (steps, count - 1), the rest as the thread
// dialogs store them.
FieldOutcome TechnoZudidaGewindeFieldLostFocus(const std::string& field);

// OK before anything is stored: a thread-turning technology needs a thread
// size (its message, the focus into sidbEdit1(6)); then the standard checks.
bool TechnoZudidaOkChecks();
// F1 and "?": the help at the turning dialog's context.
void TechnoZudidaHelp();
void TechnoZudidaGewindeHelp();
