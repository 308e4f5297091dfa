// The STL milling technology dialog frmTechnoSTL ("Technologie STL") and its
// defaults twin frmTechnoSTLDef ("Technologie-Vorgaben STL") as plain logic:
// the load of both windows, the field checks and the choices, which write
// every accepted change into the window's record at once, the checks of OK,
// and the opening of the dialog. The twin edits gTechnoDefaultStlMill and
// has no machining-unit frame; otherwise the same handlers serve both.
#pragma once
#include <cstdint>
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "cam/techno/techno_field_handlers.h"
#include "core/records/techno_record.h"

// ResetTechnoDialogState (cam/techno/state.h) puts the dialog's model back as at program start.
// The defaults twin's model, made afresh at each opening.
inline TechnoDialogModel frmTechnoSTLDef;

// The window's own controls beyond those the filler sets: frames, row and
// unit labels, buttons; with spindleSection the machining-unit frame too.
void AddStlWindowControls(TechnoDialogModel& m, bool spindleSection);
// The list and tab handlers of the model, on the record of its target.
void InstallStlHandlers(TechnoDialogModel& m, bool defaults);

// The model and record the handlers of one of the two windows work on.
TechnoEditTarget StlTechnoTarget();
TechnoEditTarget StlTechnoDefTarget();

// The texts of the strategy lists of the STL passes: mode 0 milling and 2
// the turning three-direction list ("Parallel zur X-Achse", "Parallel zur
// Y-Achse", "Überkreuzt"), mode 1 the turning rotational list ("Bahnen
// entlang der Drehachse"); "" for an index the list does not have.
std::string StlStrategyText(int16_t mode, int16_t index);

// Form_Load of frmTechnoSTL: a fresh model, captions, lists, tool tips, unit
// labels, the first page shown with the machining-unit frame.
void TechnoStlFormLoad();
std::string TechnoStlCaption();

// LostFocus of a numeric field of either window. Refused values bring the
// message 4375 and the focus back; nothing is written then.
FieldOutcome StlFieldLostFocus(const TechnoEditTarget& t, const std::string& field);
// Click of a check box with its new value (non-zero checked).
void StlCheckClick(const TechnoEditTarget& t, const std::string& box, int16_t value);
// optSpindleDir(index): 1 "Linkslauf", 0 "Rechtslauf".
void StlOptSpindleDirClick(int16_t index);
// ComboBAE of the dialog: the unit, its range in force, speed and voltage,
// the speed caption and the unit's relay set.
void TechnoStlComboBAEClick();

// F1 without Shift, Ctrl or Alt and "?": help topic 9802. true when taken.
bool TechnoStlKeyDown(int keyCode, int shiftState);
void TechnoStlHelp();

// ---- OK.

// A check of OK that keeps the dialog open: its notice and the field that
// gets the focus when its page is showing.
struct StlStoppingCheck {
  int32_t text = 0;  // 0: none stops
  const char* focus = "";
  int page = 0;      // fraTabStrip index of the field
};
// The first of the stopping checks on the record: roughing tool (also a
// tool of diameter 0 from a tool changer), roughing feed, finishing feed,
// roughing infeed, finishing infeed; the finishing checks only with a
// finishing tool.
StlStoppingCheck StlFirstStoppingCheck(const TechnoRecord& r, bool toolChanger);
// The notice about the skin: with a skin, a step or path distance of the
// roughing tool beyond it, or a divisor of 0 (no distance known).
bool StlSkinNoticeDue(const TechnoRecord& r);
// All checks of OK on gEditTechno in order: a stopping check, the two
// notices (different tools switch the finishing stop on), the key check and
// a full technology table or element store. true lets OK store the record;
// the record's place in the machining order is then computed for it.
bool TechnoStlOkChecks();

// The opening: the window loaded anew, the saved copy taken, the record's
// unit selected (its handler runs) and the record put back as it was, the
// fill, the first tab, the focus into silgTechNum.
void PrepareStlTechnoDialog();

// ---- The machining database's take-over into the pass of the selected tab.

struct StlTakeOverRow {
  double diameter = 0;       // "D", hundredths of a millimetre
  double partialInfeed = 0;  // "TeilZustellung", hundredths
  double feed = 0;           // "Vorschub", hundredths of the shown unit
  int16_t machine = 0;       // "Maschine": 0 Metabo, 1 SF-Spindel, 2 other
  std::string material, speedStage, remark;
  int32_t id = -1;           // "bID"
};
// Tabs 1 and 2 take the row into their pass through each field's own check;
// tabs 3 and 4 take nothing. false when nothing was taken.
bool StlTakeOver(const StlTakeOverRow& row);

// ---- The defaults twin.

// Form_Load: a fresh model without the machining-unit frame, captioned as
// the dialog with "Technologie-Vorgaben STL" and "Speichern", the defaults
// reloaded from their files (an earlier "Abbrechen" left its edits in the
// record until here), the controls filled from gTechnoDefaultStlMill (the
// list handlers write what they show).
void TechnoStlDefFormLoad();
std::string TechnoStlDefCaption();
// "Speichern": false when the file system refused it (reported, the old
// file whole, the window stays open).
bool TechnoStlDefSave();
// What every close of either window gives back: status "TECHNOLOGIE" /
// "Teil wählen", no selected element, drawing mode.
void StlWindowClosed();
