// The code tables of the machining database as the windows show them.
#pragma once
#include <cstdint>
#include <string>

// Spindle type 0..3 (the record editor's list: Metabo, SF-Spindel,
// Drehstrom, Sonst. Spindel); "" for any other code.
std::string SpindleTypeText(int32_t code);
// Tool kind 1..4; 5 and any other code are "Sonstiges".
std::string ToolKindText(int32_t code);
// Material kind 1..5; any other code is "Privat".
std::string MaterialKindText(int32_t code);
