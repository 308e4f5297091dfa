// Global state of the core: the paged stores, the element counter and the
// drawing-wide flags. ResetCoreState puts everything back as at program start.
#pragma once
#include <cstdint>
#include <string>

#include "core/element_record.h"
#include "core/paged_store.h"
#include "core/program_record.h"
#include "core/store_records.h"

// The paged stores.
inline PagedStore<ElementRecord> gElementStore;
inline PagedStore<ElementRecord> gSymbolStore;       // record 1 is the type-27 header
inline PagedStore<ProgramRecord> gProgramStore;
inline PagedStore<DinLabelRecord> gDinLabelStore;     // label definitions
inline PagedStore<DinLabelRecord> gDinLabelRefStore;  // label references
inline PagedStore<TriangleRecord> gTriangleStore;

// Has-room flags of the stores (0 after a refused growth).
inline int16_t& gElementStoreHasRoom = gElementStore.hasRoom;
inline int16_t& gSymbolStoreHasRoom = gSymbolStore.hasRoom;
inline int16_t& gProgramStoreHasRoom = gProgramStore.hasRoom;
inline int16_t& gTriangleStoreHasRoom = gTriangleStore.hasRoom;
// 0 when the text table is full.
inline int16_t gTextTableHasRoom = -1;

// Set at start-up; the next SizeRecordStoreBlocks sizes the blocks and clears it.
inline int16_t gStoreSizingPending = -1;

// Next free element index; elements are 1 .. gElementCount - 1.
inline int32_t gElementCount = 1;
// Elements carrying the deleted flag.
inline int32_t gDeletedElementCount = 0;
// The record a drawing command or importer fills before it is appended.
inline ElementRecord gCurrentElement;

// -1 once the drawing has changed since it was loaded or saved.
inline int16_t gDrawingModified = 0;
// -1 when the program list must be linked again.
inline int16_t gProgramOutdated = 0;
// Non-zero while the current drawing is a template.
inline int16_t gDrawingIsTemplate = 0;

// Serial number of the next placeholder in an engraving text, and its step.
inline double gSerialCounter = 0;
inline double gSerialStep = 1;

// Full paths of the per-user and the common settings file, and the help folder.
inline std::string gUserIniPath;
inline std::string gCommonIniPath;
inline std::string gHelpFolder;

// Closes every store (deleting its temporary file) and resets the values above.
void ResetCoreState();
