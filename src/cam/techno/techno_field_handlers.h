// The field checks and option handlers of the standard technology dialog
// and of its defaults twin: each takes the dialog's model and record and
// writes its result into the record at once. A value outside its field's
// bounds is refused with "Zahleneingabe liegt außerhalb\ndes gültigen
// Bereichs !", the record kept and the focus asked back into the field.
#pragma once
#include <cstdint>
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "core/records/techno_record.h"

// The dialog a handler works on: the standard dialog on gEditTechno, or the
// defaults twin on gTechnoDefaultMill, which has no spindle frame, U axis or
// depth control, edits its depths in sidbRHTiefe and sidbRHTeilZust, and
// refills, shows and hides nothing.
// The thread dialogs name their fields apart (sidbSichAb, sidbWerkzDurchm,
// sidbGesZust, sidbTeilZust, sidbTiefeStufe, sidbRand, sidbZNullPunkt), keep
// their depths apart, and show the number's place in the machining order
// themselves; their speed field also sets the control voltage of a
// converter spindle.
struct TechnoEditTarget {
  TechnoDialogModel& w;
  TechnoRecord& r;
  bool defaults = false;
  bool thread = false;
};
TechnoEditTarget StandardTechnoTarget();

enum class FieldOutcome : uint8_t {
  Stored,   // the value passed and is in the record
  Refused,  // out of range: message shown, record unchanged, w.focus = the field
  Ignored,  // no check for this field (silgEdit2, unknown names)
};

// The total depth (millimetres) into the record; the partial infeed and the
// first step cut to it and their fields' upper bounds set to it. An infeed
// of 0 takes the depth unless keepZeroInfeed.
void StoreTotalDepth(TechnoDialogModel& w, TechnoRecord& r, double value, bool keepZeroInfeed);

// A U-axis position shown in degrees (millimetres) as axis steps; false when
// the factor is 0 or the steps do not fit 16 bits.
bool UAxisSteps(double shown, int16_t& steps);

// LostFocus of a value field, by its control name ("sidbEdit1(2)",
// "silgEdit3(0)", "sidbSpindelRPM", ...), with the value the field holds.
FieldOutcome TechnoFieldLostFocus(const TechnoEditTarget& t, const std::string& field);

// Click of a check box (relay, interval, dosing, suction, input boxes and the
// four single options) with its new value (non-zero checked).
void TechnoCheckClick(const TechnoEditTarget& t, const std::string& box, int16_t value);
// Combo2: the milling direction into bit 0 of millingFlags.
void TechnoCombo2Click(const TechnoEditTarget& t);
// optSpindleDir(index): 1 "Linkslauf", 0 "Rechtslauf".
void TechnoOptSpindleDirClick(const TechnoEditTarget& t, int16_t index);
// TabStrip1: the page of the selected tab's kind shown, the spindle frame
// only with the machining page.
void TechnoTabStripClick(const TechnoEditTarget& t);
// Combo1(index) of the defaults twin: the kind or the path correction of the
// selected entry stored by the rules of the standard dialog, nothing refilled.
void TechnoDefaultsCombo1Click(const TechnoEditTarget& t, int16_t index);
