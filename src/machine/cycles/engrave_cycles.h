// Single-stroke engraving: one line of text from where the tool stands (61),
// a text record laid out in its box (261), and one glyph of a text along an
// arc (361). Every character is cut in depth passes, each stroke entered
// from the safe height; in dosing mode one pass with the dosing output on
// along each stroke. Direct and spooled.
#pragma once
#include <cstdint>
#include <string>

#include "core/records/program_record.h"
#include "machine/cycles/motion_port.h"

constexpr int16_t kEngraveOutsideTravel = 32;  // a character ends outside the X or Y travel
constexpr int16_t kEngraveNoFont = 33;

// The check of an engraving before its first move: 33 for a font that is
// not loaded, 19 for a font without design height or a depth the passes
// could never reach (a depth above 0 with an infeed of 0 or less, not dosing).
int16_t CheckZarnEngraving(int16_t font, int32_t depth, int32_t infeed, int16_t dosing);

// text: the program's text (converted to the OEM code page here); mirror
// bits 1 X, 2 Y; endMove non-zero: rapid to the end of the text afterwards.
void RunZarnQfnTextCycle(MotionPort& port, const std::string& text, int16_t mirror, int16_t endMove, int16_t font,
                         int16_t spacing, int16_t& err);
// One OEM line from a start point (work coordinates) with extra spacing per
// character (1/100 mm).
void RunZarnTextLine(MotionPort& port, int32_t startX, int32_t startY, int32_t extra, const std::string& oemLine,
                     int16_t font, int16_t spacing, int16_t mirror, int16_t& err);
// Record 261: the text gTextTable(axisMask) in the box of the record.
void RunZarnTextRecord(MotionPort& port, const ProgramRecord& r, int16_t& err);
// Record 361: one glyph at the tool's position.
void RunZarnGlyphRecord(MotionPort& port, const ProgramRecord& r, int16_t& err);
// The pure check of a glyph record (as CheckZarnEngraving, and 19 for a
// glyph index outside 0..223).
int16_t CheckZarnGlyphRecord(const ProgramRecord& r, int16_t dosing);
