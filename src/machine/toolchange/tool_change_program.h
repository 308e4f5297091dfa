// The tool-change program "Tools.znc": a small DIN-like language in machine
// coordinates (moves, jumps, a condition jump on the change's flags, calls,
// outputs, waits, a few machine functions) whose routines "TOOL1".."TOOL20"
// and "TMEASURE" put tools back, fetch them and measure them. The start-up
// compiles it; the tool change runs routines from their first record.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records/program_record.h"

// Records 0..500; the compiler appends the closing record (code 99).
constexpr int32_t kToolChangeRecords = 501;
constexpr int16_t kToolProgramTooLong = 81;

// ResetMachineState (machine/state.h) puts them back as at program start.
inline std::array<ProgramRecord, kToolChangeRecords> gToolChangeProgram{};
inline int32_t gToolChangeLastRecord = 0;
// Condition word the routines' G21 tests by bit number (tool_change.h).
inline int16_t gToolChangeFlags = 0;
// Line of the first compile error, 0 when there is none.
inline int32_t gToolChangeErrorLineNo = 0;

// The text from a 1-based start up to the next CR LF (the rest when there
// is none; empty when a CR LF stands at the start).
std::string GetTextLineAt(int32_t start, std::string_view text);
// CR LF separated lines; a final CR LF starts none; 0 for an empty text.
int32_t CountTextLines(std::string_view text);

// The program text without its two header lines. result 0, or the first
// error with gToolChangeErrorLineNo its line (1 = the file's third line).
// Fills gToolChangeProgram and the routine starts of gToolTable.
void CompileToolChangeProgram(std::string_view text, int16_t& result);
// "Tools.znc" of the program folder: 0 loaded, -2 missing, -1 fewer than
// three lines, else the compile error.
void LoadToolChangeProgram(int16_t& result);
// Runs the compiled program from record start until its routine ends.
void RunToolChangeList(int32_t start, int16_t& err);
