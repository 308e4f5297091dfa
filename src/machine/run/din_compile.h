// Inside the DIN interpreter: the working state of one compilation and the
// word handlers that fill a line's ProgramRecord. Only the interpreter's own
// files include this.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/program_record.h"
#include "machine/run/nc_tokens.h"

struct DinCompilation {
  const NcLineWords* tokens = nullptr;   // the line's words (slots 1..count, slot 0 the text)
  int16_t count = 0;                     // address words of the line
  int32_t lineNo = 0;                    // editor line, from 1
  int32_t recordIndex = 0;               // record of the line
  int16_t textIndex = 1;                 // next free entry of gTextTable
  int16_t loopLevel = 0;                 // open G24 loops
  std::array<int32_t, 16> loopStartLine{};
  int32_t definitions = 0;               // label definitions written
  int32_t references = 0;                // label references written
};

// Fills rec (cleared by the caller) from the line's command and address words.
// Returns 0 or the error number; 18 for a command word no handler knows.
int16_t CompileDinWord(std::string_view command, DinCompilation& c, ProgramRecord& rec);
// G02 and G03 (code 2 or 3 as written).
int16_t CompileDinArc(int16_t direction, DinCompilation& c, ProgramRecord& rec);
// Writes a label reference of the current record (G20, G22); 176 when the
// reference store is full.
int16_t WriteDinLabelReference(std::string_view label, DinCompilation& c);

// An address word's number: the value the words work with (two decimals,
// single precision) and the text's own value x 100, against which a range is
// checked, so that a number just beyond a field's range is not let through
// by its rounded copy.
struct DinNumber {
  float value = 0;
  double hundredths = 0;
};
// Reads the number text of an address word (without its letter); false when
// it is not valid.
bool ReadDinNumber(std::string_view text, DinNumber& n);

// Conversions shared by the handlers. Each returns 0, or 19 when the value
// does not fit the record field it goes to; a value that wrapped round would
// turn into a move the other way.
// A length in mm to machine units: v x factor x 100 x gStepFactor, halves to
// even (factor -1 for the negated Z, 0.5 for a diameter). Within +-(2^31 - 1),
// so that the field can be negated.
int16_t DinLength(const DinNumber& n, int32_t& out, double factor = 1.0);
// Motor steps of U or C: the integer part of (v x 100 / perStep + 0.5).
int16_t DinSteps(const DinNumber& n, double perStep, int32_t& out);
// The feed word: rule of every handler that takes F. Returns 0 or 19 (also
// when the speed word, 2 x the feed, would not fit its 16-bit field).
int16_t DinFeed(float v, float& feed, int16_t& speedWord);
