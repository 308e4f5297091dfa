// The settings keys of the machine parameters, made from the rows of the
// machine parameter table: a key's words are its rows in position order,
// each written in the number form of its width and read back into the
// stored copy by the row's read form and rule; a list key is taken whole or
// not at all. A key of one row at position 0 is a single value.
#pragma once
#include <string>

#include "startup/settings/settings_io.h"

// The list key of that section and key, as the current generation's files
// hold it; its rows must exist.
ListKey MachineParameterKey(const std::string& section, const std::string& key);

// Any key of the table, single or list, by the reader's generation: rows the
// previous generation did not have are left out of its files, forced rows
// get their value whether or not the key was read, and rows that the working
// copy follows get the stored value after a current-generation read.
void ReadMachineParameterKey(SettingsReader& r, const std::string& section, const std::string& key);
// The row of a section table that reads such a key so and writes it in the
// current generation's form.
SettingsKey MachineParameterRow(const std::string& section, const std::string& key);
