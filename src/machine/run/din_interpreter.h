// The DIN interpreter: compiles the CNC editor's program text into the
// program list (the ProgramRecords of gProgramStore), with labels, jumps,
// loops and included programs (G23: ".znc" DIN programs and ".cnc" lists).
#pragma once
#include <cstdint>
#include <string>

// Compiles text, a snapshot of the editor's text taken on the window thread
// (lines separated by "\n"; a "\r" before it is ignored). Text a G23 include
// appends to the editor is appended to text as well. The caller passes err 0;
// on return it is 0, 126 when the user stopped, or the first fault's number
// with gRunErrorLine on its line. Returns at once while gProgramOutdated is 0.
void InterpretCncProgram(std::string& text, int16_t& err);

// Error of ours: the 16th ".znc" include of one compilation (a file that
// includes itself would append without end).
constexpr int16_t kErrTooManyIncludes = 46;
// ".znc" programs one compilation includes at most.
constexpr int16_t kMaxDinIncludes = 15;
