// What the technology dialogs share while one is open: the saved copy of the
// edited technology, its sort position, the machining database the fillers
// read, and the models of the four dialogs the fillers fill.
// ResetTechnoDialogState puts them back as at program start.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "cam/techno/techno_dialog_model.h"
#include "core/records/techno_record.h"
#include "platform/machining_records.h"

// gEditTechno as the dialog opened it: the confirm handlers compare the key
// with it and the openers restore from it.
inline TechnoRecord gEditTechnoSaved;
// 1-based place of the edited technology in the machining order; 1 lets the
// dialog edit the drawing-wide safety distance.
inline int16_t gEditTechnoPosition = 0;
// 1 while the technology dialog edits an existing technology picked at its
// marker, 0 a new one: only a new one gets the spindle relay switched on.
inline int16_t gTechnoEditExisting = 0;
// The open table "Bearbeitung" of the machining database; null while none is
// open (the fillers then show no database data). Whoever opens it resets it
// before the application object ends: the Qt connection must not outlive Qt.
inline std::unique_ptr<MachiningRecordLookup> gMachiningRecordset;

// The dialogs as their windows bind them: milling (and drilling, dispensing),
// turning, STL turning and STL milling. Their controls and list handlers
// exist from the start; LoadTechnoDialogs gives them their load-time texts.
// The standard dialog's controls; the defaults twin shares them by name.
TechnoDialogModel MakeTechnoRel7Model(const std::string& name = "frmTechnoRel7");
TechnoDialogModel MakeTechnoZudidaModel();
TechnoDialogModel MakeTechnoStlZudidaModel(const std::string& name = "frmTechnoSTLZudida");
// The STL milling dialog's controls; without the spindle section those of
// its defaults twin, whose handlers then work on the STL milling defaults.
TechnoDialogModel MakeTechnoStlModel(const std::string& name = "frmTechnoSTL", bool spindleSection = true);
inline TechnoDialogModel frmTechnoRel7 = MakeTechnoRel7Model();
inline TechnoDialogModel frmTechnoZudida = MakeTechnoZudidaModel();
inline TechnoDialogModel frmTechnoSTLZudida = MakeTechnoStlZudidaModel();
inline TechnoDialogModel frmTechnoSTL = MakeTechnoStlModel();

// The load of the dialogs at start-up: unit lists, path conditions, tab
// captions, the turning dialog's tabs for the machine kind, and the
// direction lists (FillTechnoDirectionCombos).
void LoadTechnoDialogs();
// "Gegenuhrzeigersinn" and "Uhrzeigersinn" into Combo2 of frmTechnoRel7 and
// frmTechnoZudida.
void FillTechnoDirectionCombos();

// Fresh dialogs (loaded), no database, the saved copy and the position cleared.
void ResetTechnoDialogState();
