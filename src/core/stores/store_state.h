// The core's stores: the paged stores of elements, symbols, the program
// list, the DIN labels and the triangles, their counters and has-room flags,
// the record a command fills before it is appended, the undo point and the
// text table. ResetCoreState (core/state.h) puts them back as at program
// start.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "core/records/program_record.h"
#include "core/records/store_records.h"
#include "core/stores/paged_store.h"

// The paged stores.
inline PagedStore<ElementRecord> gElementStore;
inline PagedStore<ElementRecord> gSymbolStore;       // record 1 is the type-27 header
inline PagedStore<ProgramRecord> gProgramStore;
inline PagedStore<DinLabelRecord> gDinLabelStore;     // label definitions
inline PagedStore<DinLabelRecord> gDinLabelRefStore;  // label references
inline PagedStore<TriangleRecord> gTriangleStore;

// Next free triangle index of the triangle store (triangles 0 .. count - 1).
inline int32_t gTriangleCount = 0;
// The program list: index of its end record, the linker's running index, -1
// while the list belongs to the CNC editor, -1 while it may be spooled.
inline int32_t gProgramLastIndex = -1;
inline int32_t gProgramAppendIndex = 0;
inline int16_t gProgramFromDinText = 0;
inline int16_t gProgramSpoolable = -1;
// The notes the link of the list gave (each "Technologie n: ..."), which a
// refusal of the run repeats for its technology.
inline std::vector<std::string> gProgramListNotes;

// Has-room flags of the stores (0 after a refused growth).
inline int16_t& gElementStoreHasRoom = gElementStore.hasRoom;
inline int16_t& gSymbolStoreHasRoom = gSymbolStore.hasRoom;
inline int16_t& gProgramStoreHasRoom = gProgramStore.hasRoom;
inline int16_t& gTriangleStoreHasRoom = gTriangleStore.hasRoom;
// 0 when the text table is full.
inline int16_t gTextTableHasRoom = -1;
// While a drawing loads, a full store is told once, with what became of the
// drawing, at the load's end: the first full store's text waits here.
inline bool gStoreFullDeferred = false;
inline std::string gDeferredStoreFullText;

// Set at start-up; the next SizeRecordStoreBlocks sizes the blocks and clears it.
inline int16_t gStoreSizingPending = -1;

// Next free element index; elements are 1 .. gElementCount - 1.
inline int32_t gElementCount = 1;
// Elements carrying the deleted flag.
inline int32_t gDeletedElementCount = 0;
// The record a drawing command or importer fills before it is appended.
inline ElementRecord gCurrentElement;

// The undo point: the element count when it was set, and what the command
// that followed did (0 appended, 1 deleted and appended, 2 deleted).
inline int32_t gUndoMark = 1;
inline int16_t gUndoKind = 0;

// The record tables; the used part is 1 .. counter - 1.
inline std::vector<std::string> gTextTable(501);
inline int16_t gTextCount = 1;
