// The STL turning technology dialog frmTechnoSTLZudida ("Technologie
// STL-Radeza") and its defaults twin as plain logic. Unlike the milling
// twin its fields only check their values; OK and "Speichern" read every
// control back into the record through one table of control, offset and
// conversion, whose second column holds what the defaults twin does apart.
#pragma once
#include <cstdint>
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "cam/techno/techno_field_handlers.h"
#include "core/records/techno_record.h"

// The result of reading the window back: the control whose value does not
// fit its record field (empty when all fitted; nothing is written then).
struct StlTurningReadBackResult {
  std::string refused;
  bool ok() const { return refused.empty(); }
};

// Reads the controls of w into target as the table says: fields converted
// from their control, fields cleared, fields kept, and offsets 134 and
// 176..191 never touched. defaults selects the twin's column.
StlTurningReadBackResult StlTurningReadBack(const TechnoDialogModel& w, TechnoRecord& target, bool defaults);

// A check of OK that keeps the dialog open: its notice, the field that
// gets the focus and the page that field lives on.
struct StlTurningStoppingCheck {
  int32_t text = 0;  // 0: none stops
  const char* focus = "";
  int page = 0;
};
// The first failing check of the record in their order: roughing tool
// (without a changer), accuracy, accuracy against step and path distance of
// each pass (a divisor of 0 fails: no step is known), roughing feed,
// finishing feed, roughing infeed.
StlTurningStoppingCheck StlTurningFirstStoppingCheck(const TechnoRecord& r, bool toolChanger);

// OK of the dialog: read-back into gEditTechno, the checks, the tool-change
// notice (switches the finishing stop on), the key check, a full table or
// element store. true lets the drawing store the record.
bool TechnoStlZudidaOkChecks();

// The opening: the window's lists and captions, the saved copy, the fill,
// the machining unit forced to the three-phase spindle with its list and
// label disabled, the first tab, the focus into the number field.
void PrepareStlTurningTechnoDialog();

// "Technologie STL-Radeza".
std::string TechnoStlZudidaCaption();
// LostFocus of a numeric field: a value outside its bounds (in hundredths;
// a feed of 0 passes) brings 4375 and the focus back. The tool
// fields refill the lists of their pass; for number 1 an empty path list
// is refused too. A tool number outside the tool table never indexes it.
FieldOutcome StlTurningFieldLostFocus(TechnoDialogModel& w, const std::string& field);
// "Gräben anlegen": the groove depths and their labels enabled with it.
void StlTurningGroovesClick(TechnoDialogModel& w);

// ResetTechnoDialogState (cam/techno/state.h) puts the dialog's model back as at program start.
// ---- The defaults twin frmTechnoSTLZudidaDef ("Technologie-Vorgaben
// STL-Radeza"): the layout of number 1 only, number, layer, lists and
// database buttons disabled, made afresh at each opening.
inline TechnoDialogModel frmTechnoSTLZudidaDef;

// Form_Load: a fresh model, the defaults reloaded from their files and kept
// for "Abbrechen", the controls filled from gTechnoDefaultStlTurn.
void TechnoStlZudidaDefFormLoad();
std::string TechnoStlZudidaDefCaption();
// "Speichern": the controls read back into gTechnoDefaultStlTurn and its
// file written. false with the window to stay open: a value that does not
// fit (range message, focus to it, nothing changed) or a refused write
// (reported, the record as at opening).
bool TechnoStlZudidaDefSave();
// "Abbrechen", Escape and any other close: the record as at opening.
void TechnoStlZudidaDefCancel();
