// The technology defaults dialog frmTechnoRel7Def ("Technologie-Vorgaben
// Standard") as plain logic: the twin of the standard dialog that edits the
// standard milling defaults gTechnoDefaultMill. Each opening starts from a
// fresh model and from the defaults files; the field handlers of the
// standard dialog work on it in their defaults mode (techno_field_handlers.h).
#pragma once
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "cam/techno/techno_field_handlers.h"

// ResetTechnoDialogState (cam/techno/state.h) puts the dialog's model back as at program start.
inline TechnoDialogModel frmTechnoRel7Def;

// Form_Load: a fresh model with the standard dialog's controls and this
// dialog's handlers, the twin's set-up (no spindle frame, no U axis, no depth
// control, the depths in sidbRHTiefe and sidbRHTeilZust, all five tabs), the
// defaults reloaded from their files, the record as it is now kept for
// "Abbrechen", and the fields filled from gTechnoDefaultMill with the
// machining-database data of its record id.
void TechnoRel7DefFormLoad();
std::string TechnoRel7DefCaption();
// The handlers' view of this dialog: the model on gTechnoDefaultMill.
TechnoEditTarget TechnoRel7DefTarget();

// "Speichern": the defaults file of the milling defaults written as the
// record stands. false when the file system refused it: the error is
// reported and the dialog stays open, the old file whole.
bool TechnoRel7DefSave();
// "Abbrechen" and the close box: the record as the dialog opened it.
void TechnoRel7DefCancel();
