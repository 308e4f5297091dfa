// The settings keys of the machine parameters, made from the rows of the
// machine parameter table: a key's words are its rows in position order,
// each written in the number form of its width and read back into the
// stored copy; a key is taken whole or not at all.
#pragma once
#include <string>

#include "startup/settings/settings_io.h"

// The list key of that section and key; its rows must exist.
ListKey MachineParameterKey(const std::string& section, const std::string& key);
