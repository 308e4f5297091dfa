// The element handlers' way of writing a record: advance the record index
// (81 when the store is full, 126 on an abort), seek the slot, mark its block
// and fill the header every handler record carries.
#pragma once
#include <cstdint>

#include "core/records/program_record.h"

// Technology key, element number, code and the tool radius (low 16 bits);
// with feed also the feed code (byte 14) and the feed. nullptr on an error.
ProgramRecord* NextHandlerRecord(int16_t code, bool feed, int16_t& error);
// The same at gProgramRecordIndex as it stands (no advance).
ProgramRecord* HandlerRecordHere(int16_t code, bool feed, int16_t& error);
// The 16-bit tool-radius word of every handler record.
int16_t ToolRadiusWord16();
