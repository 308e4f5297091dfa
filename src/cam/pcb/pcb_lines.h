// What the board commands share: the new outline or polygon record, its
// append and paint, and the undo kind once a command is done.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// A blank record of type on layer, in the layer's colour, pickable, solid, in
// the current line size and section.
ElementRecord NewPcbElement(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Appends r at gElementCount and paints it; error is the seek's failure flag
// (34 when the store has no room left).
void AppendPcbElement(const ElementRecord& r, int16_t& error);
// Flags the element at index deleted (undoable) and counts it.
void FlagPcbSourceDeleted(int32_t index, int16_t& error);
// A command that flagged elements deleted but appended none still undoes
// them: the undo then restores the deletions alone.
void SettlePcbUndo(bool deletedAny);
