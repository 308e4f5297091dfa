// The dispensing element dialog frmTechnoAddDispense ("Zusatztechnologie")
// as plain logic: one additional technology of a type-35 element, edited in
// the drawing command's record: the technology it belongs to, the relays switched at the
// position, a wait, the relays switched after it, and a depth-control
// statement. OK hands the record to the drawing command, which stores it
// and the element.
#pragma once
#include <cstdint>
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "core/records/techno_record.h"

TechnoDialogModel MakeTechnoAddDispenseModel();
// ResetTechnoDialogState (cam/techno/state.h) puts the dialog's model back as at program start.
inline TechnoDialogModel frmTechnoAddDispense = MakeTechnoAddDispenseModel();

// Form_Load: the window, label, box and button captions.
void TechnoAddDispenseFormLoad();
std::string TechnoAddDispenseCaption();

// The controls from the edited record: the relay boxes 1 to 6 of both rows
// (checked while the relay's bit is clear), the number, the wait, and the
// depth-control box, offered only on a machine with depth control.
void FillDispenseRelayChecks(const AddTechnoRecord& r);

// A box of chkDosRel or chkSaugRel, or chkRegeln, clicked to its new value.
void TechnoAddDispenseCheckClick(AddTechnoRecord& r, const std::string& box, int16_t value);
// LostFocus of silgTechNummer or silgSaugZeit with the value the field
// holds: false (message shown, record kept, focus asked back) when the value
// is outside the field's bounds.
bool TechnoAddDispenseFieldLostFocus(AddTechnoRecord& r, const std::string& field);

// The check of OK before the drawing command stores anything: false with a
// full table ("Technologiespeicher voll !!" shown), the dialog staying open.
bool TechnoAddDispenseOkChecks();
