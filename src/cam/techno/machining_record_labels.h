// The machining-database data of a technology's tool in a dialog: material,
// unit type and speed stage in three labels, the remark in a text box.
#pragma once
#include <cstdint>
#include <string>

#include "cam/techno/techno_dialog_model.h"

// Empties the three labels and the remark, then, for a record id of 0 or
// more, looks the row up in gMachiningRecordset: the material; "Metabo" and
// the speed stage for a speed up to 27000 rpm, "SF-Spindel" (and no stage)
// above; the remark. No open database or no such row: all stay empty.
void ShowMachiningRecordData(TechnoDialogModel& dialog, int32_t recordId, const std::string& materialLabel,
                             const std::string& typeLabel, const std::string& stageLabel,
                             const std::string& remarkBox);
