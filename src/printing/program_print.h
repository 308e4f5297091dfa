// Program text and run protocol printing: a text laid out line by line in
// the page frame, page after page, with the page set-up's header, footer and
// punch mark. The program text is the CNC editor's, the protocol the one a
// record-by-record run collected.
#pragma once
#include <cstdint>
#include <string>

class PrintDevice;

// The face and size of both texts.
constexpr const char* kProgramPrintFont = "Liberation Mono";
constexpr int32_t kProgramPrintHalfPoints = 20;

// Prints the program text; the drawing's and the program's change flags are
// what they were before. Returns the number of pages printed (0: nothing).
int32_t PrintCncProgram(PrintDevice& printer, const std::string& text);
// Prints the run protocol, its pages counted by the job itself.
int32_t PrintRunProtocol(PrintDevice& printer, const std::string& text);
// Prints the technology sheet's text (lines ending in "\n") in the label
// face, with the drawing page's header texts; returns the pages printed.
int32_t PrintTechnologyText(PrintDevice& printer, const std::string& text);
