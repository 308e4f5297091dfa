// The service dump of the controller's 64 KiB program memory into
// "ExtRam.txt" (per-user data folder), one byte per line in hex.
#pragma once
#include <cstdint>
#include <string>

// Two upper-case hex digits of the low 8 bits.
std::string FormatHexByte(int32_t value);
// Where the dump goes.
std::string ZarnRamDumpPath();
// 0, or the link error; without capability 0x400 nothing is touched. A file
// that cannot be written is reported and nothing is sent (result 117).
void DumpZarnRamToFile(int16_t& result);
