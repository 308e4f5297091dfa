// The machining-type and path-correction lists of the standard technology
// dialogs (frmTechnoZudida in turning mode, frmTechnoRel7 otherwise), the
// controls that follow the chosen kind, and the sort position of the edited
// technology.
#pragma once
#include <cstdint>

#include "cam/techno/techno_dialog_model.h"

// The standard dialog of the working mode.
TechnoDialogModel& StandardTechnoDialog();

// Rebuilds Combo1(0) of the standard dialog of the mode from gEditTechno and
// selects the record's kind (its handler then stores the kind of the entry),
// in turning mode also the direction caption and Combo2; then the sort
// position into gEditTechnoPosition, sivbLB1, and the safety-distance field
// enabled only at position 1.
void FillMachiningTypeCombo();

// The helix fields, the path-correction list Combo1(1) for the selected
// kind with its selection, in turning mode the direction caption and the
// dispensing tabs, then LayoutTechnoParamFields.
void SetupTechnoControlsByMode();

// 1 + the number of used technologies whose sortKey is below key.
int16_t TechnoSortPosition(int16_t key);

// The machining kind that entry index of the machining-type list stands for,
// the list being the one FillMachiningTypeCombo builds for gEditTechno in
// the given mode (zone and edge lists: the index itself). False for
// "Invers" technologies, an STL zone and an index outside the list: the
// record's kind then stays.
bool MachiningKindOfEntry(bool turning, int32_t index, int16_t& kind);
