// Writing tool paths into the program list: the record of a move in its
// working form (start X, Y, centre Z, U, end in bytes 44, 48, drawing units)
// and its finished form (a line's end in X, Y; a step-coded arc), all in
// program units (drawing units times the coordinate factor).
#pragma once
#include <cstdint>

#include "core/records/program_record.h"

// The record at index with its block marked changed; nullptr with error -1
// when the store cannot bring it.
ProgramRecord* LinkPathRecordAt(int32_t index, int16_t& error);
// A new record behind gProgramRecordIndex (81 full, 126 abort), cleared, with
// the technology key, element number, feed code, tool-radius word and feed.
ProgramRecord* AppendLinkPathRecord(int16_t code, int16_t& error);

// The arc from s about c to e (drawing units), kind 2 clockwise or 3
// counter-clockwise, step-coded into rec with factor f; an arc whose start
// vector is below one step becomes the line to e. Keeps rec's key and
// element fields, sets code, mask, feed code, pattern, X .. byte 48, feed.
void EncodeLinkArc(ProgramRecord& rec, int16_t kind, int32_t sx, int32_t sy, int32_t cx, int32_t cy, int32_t ex,
                   int32_t ey, int32_t f, int16_t& error);
// A line to e: mask 3, X, Y = e times f.
void EncodeLinkLine(ProgramRecord& rec, int32_t ex, int32_t ey, int32_t f);
// The finished form of a working record (codes 1, 2, 3); other codes stay.
void FinishLinkPathRecord(ProgramRecord& rec, int32_t f, int16_t& error);

// The coordinate factor (1 or 2) and the tool radius in hundredths.
int32_t LinkCoordinateFactor();
float LinkToolRadiusHundredths();
