// Program list files (".cnc"): header lines, one comma-separated line per
// ProgramRecord and the texts of the list's engraving-text records, in the
// OEM code page with CR LF line ends, as the program run's list reader
// expects them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes the current program list to path. The previous file of that name
// stays as it was unless the new one is complete.
void SaveProgramListFile(const std::string& path);
// usage[0 .. gStrokeFontCount]: font records per stroke font on entry, the
// font's class on return: 2, 3, 4 for the three most used fonts besides the
// default font (a tie goes to the lower index), 1 for every other.
void RankStrokeFontClasses(std::vector<int16_t>& usage);
