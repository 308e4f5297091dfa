// The STL turning technology window frmTechnoSTLZudida: its filler, the
// path-spacing lists of the rotational machining (technology number 1) and
// the machining-form and strategy lists of the technology number's kind.
#pragma once
#include <cstdint>

#include "cam/techno/techno_dialog_model.h"
#include "core/records/techno_record.h"

// Loads gEditTechno into every control of frmTechnoSTLZudida. The record's
// speed is filled in when 0 (the middle of the calibration range for units
// 2 to 5, the lowest speed for the C axes), and for units above 2 its
// control voltage follows the speed (lowering a speed the unit cannot reach).
void FillStlTurningTechnoDialog();

// What both STL dialogs show alike: the database rows of both passes, the
// path condition (at most the list's last entry), voltage, pauses, input
// boxes, interval relays and times.
void FillStlDatabaseAndControlRows(TechnoDialogModel& w, const TechnoRecord& r);

// Both STL dialogs alike: the passes' manual boxes, the relay boxes before
// and after, technology and layer numbers, safety distance, both feeds.
void ShowStlPassesAndNumbers(TechnoDialogModel& w, const TechnoRecord& r);

// Rebuilds cboTeilerY(0) (mask bit 0) and cboTeilerY(1) (bit 1) with the
// distances on the stock surface between neighbouring paths, one for each
// division of a U-axis turn into equal whole steps, largest first, each at
// most once in a row, and only those the pass's tool (sidbWerkzDurchM)
// covers. Selects nothing.
void UpdateStlTurningStepAngle(int16_t mask);

// Kind 1: cboBearbeitung "Automatisch" (selected) and the rotational
// strategy lists; kind 2: "Positivform", "Negativform" (nothing selected)
// and the three-direction strategy lists; other kinds change nothing.
void FillStlTurningMachiningCombo(int16_t kind);

// The change of silgTechNum as far as the filler relies on it: the frames of
// number 1 or of the form numbers, the machining-form and strategy lists of
// the number's kind with their first entries selected.
void TechnoStlZudidaNumberChanged();
