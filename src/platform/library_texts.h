// The resource texts for the platform's own libraries, read straight from the
// table compiled into the program (the lookup with its error reports sits in
// core, above the platform).
#pragma once
#include <cstdint>
#include <string>

// The text of id, "" when the table has none.
std::string LibraryText(int32_t id);
