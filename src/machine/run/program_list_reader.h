// Reads a saved program list (".cnc") into the program list behind the
// records compiled so far: the DIN word G23 with a list file.
#pragma once
#include <cstdint>
#include <string>

// name: a file name (a name without a folder is looked for in gListFolder; no
// extension means ".cnc"). Every appended record gets lineNo as its stepNo.
// recordIndex: in the index of the first record to write, out the index of
// the last record appended (the list's end record is left out, so the next
// record overwrites it). err: 0, 110 wrong extension, 168 no such file, 45 a
// bad file, 81 the program list is full. Records appended before an error stay.
void ReadProgramListFile(const std::string& name, int32_t lineNo, int32_t& recordIndex, int16_t& err);
