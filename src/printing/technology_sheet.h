// The technology sheet: every technology of the drawing in use, in machining
// order, as a block of text lines, printed on portrait pages with the
// drawing page's header, footer and punch mark as a job of its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/techno_record.h"

struct TechnoRecord;
class PrintDevice;

// The machining text and the correction text of a technology, each with two
// leading blanks.
void GetMachiningKindTexts(const TechnoRecord& t, std::string& machining, std::string& correction);
// The lines of one technology at machining position `position`.
std::vector<std::string> FormatTechnologyLines(const TechnoRecord& t, int32_t position);
// The whole sheet's lines, a blank line after each technology; empty when no
// technology is in use.
std::vector<std::string> TechnologySheetLines();
// Prints the sheet as a job of its own; false (printer untouched) when no
// technology is in use.
bool PrintTechnologySheet(PrintDevice& printer, bool colour);

// Value texts.
std::string RelayListText(int16_t mask);
std::string InputListText(int16_t mask);
std::string MmValueText(int32_t hundredths);
