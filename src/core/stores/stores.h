// The six paged stores by name: open, close, seek, load and save of each, the
// block sizing and the whole-drawing passes over the element store.
#pragma once
#include <cstdint>

#include "core/stores/store_state.h"

void OpenElementStore();
void CloseElementStore();
void SeekElementRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full);
// The element store's slots from gElementCount to the end of its block, that
// block made current (grown as a seek grows it), for importers that append
// many elements: each goes whole into the next slot from `slot` (gElementCount's)
// on with gElementStore.records.Put, then the block is marked changed and the
// element committed. The number of slots; 0 when the store could not grow,
// which the seek has told the user. The room lives until the next seek of the
// store.
int32_t ElementAppendRoom(int16_t& slot);
// Whether the element store could take count more elements after
// gElementCount: within its last block number and the room its temporary
// file's drive has. Grows nothing; for importers that would make many
// elements out of one short command and rather not fill the store with them.
bool ElementStoreCanTake(int64_t count);
void LoadElementBlock();
void SaveElementBlock();

void OpenSymbolStore();
void CloseSymbolStore();
void SeekSymbolRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full);
void LoadSymbolBlock();
void SaveSymbolBlock();

void OpenProgramStore();
void CloseProgramStore();
void SeekProgramRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full);
void LoadProgramBlock();
void SaveProgramBlock();

// Both label stores together.
void OpenDinLabelStores();
void CloseDinLabelStores();
void SeekDinLabelRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full);
void SeekDinLabelRefRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full);
void LoadDinLabelBlock();
void SaveDinLabelBlock();
void LoadDinLabelRefBlock();
void SaveDinLabelRefBlock();

void OpenTriangleStore();
void CloseTriangleStore();
void SeekTriangleRecord(int32_t index, int16_t& slot, int16_t& block, int16_t load, int16_t& full);
void LoadTriangleBlock();
void SaveTriangleBlock();
// The triangle store is about to take count more triangles after
// gTriangleCount (an import that read its facet count): no block storage is
// made ahead beyond them.
void ExpectTriangles(int64_t count);

// Closes all six stores.
void CloseAllStores();

// Block length of a store from the free memory: about an eighth of it, a power
// of two from 256, at most 2^doublings * 256, the nearer of the two bounds.
int16_t ComputeStoreBlockLength(uint64_t availableMemory, int32_t recordSize, int doublings);
// Blocks a store keeps in memory, the current one included: as many as a
// quarter of the free memory (at most 64 MiB), or a sixteenth of it where
// that is more, holds; at least two, so a read and an append never push each
// other out.
int32_t ComputeBlocksInMemory(uint64_t availableMemory, int16_t blockLength, int32_t recordSize);
// Sizes every store's block and its blocks in memory once per run (while
// gStoreSizingPending is set).
void SizeRecordStoreBlocks();

// Global index of a slot of the element store's current block.
int32_t GetElementGlobalIndex(int16_t slot);
// Sets `state` to 0 in every element record.
void ResetAllElementStates();
// Clears `pickLock` in every element record and the template flag; after every load.
void ClearElementPickLocks();
