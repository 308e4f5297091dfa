// The machine error numbers a DIN block or a tool-change program can give:
// each is the line of its text in the program's error file.
#pragma once
#include <cstdint>

constexpr int16_t kErrWord = 18;        // function not possible here, or a word not allowed
constexpr int16_t kErrRange = 19;       // value out of range
constexpr int16_t kErrTooFew = 23;      // block faulty: word not allowed or too few
constexpr int16_t kErrTooMany = 24;     // block faulty: too many
constexpr int16_t kErrNoLabel = 25;     // jump target not found
constexpr int16_t kErrNesting = 26;     // more than 15 nested calls or loops
constexpr int16_t kErrTwice = 27;       // an address letter given twice
constexpr int16_t kErrNoText = 28;      // G61 or G93 without its text
constexpr int16_t kErrNoSteps = 29;     // an arc without steps
constexpr int16_t kErrNoFont = 33;      // engraving font not loaded
constexpr int16_t kErrLoopEnd = 40;     // loop end without its start
constexpr int16_t kErrLoopOpen = 41;    // loop not closed
constexpr int16_t kErrAxisCombination = 43;  // axes that cannot go together
constexpr int16_t kErrTextsFull = 47;
constexpr int16_t kErrListFull = 81;
constexpr int16_t kErrFileName = 110;
