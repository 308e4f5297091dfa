// Symbol files: the check of a file's record layout, and the reader of the
// oldest layout, 64-byte records that start with a kind letter ("S" the
// header with the symbol's extents), into the symbol buffer.
#pragma once
#include <cstdint>
#include <string>

// Layout of a symbol file from its first 128 bytes: 1 for 128-byte records,
// 2 for 200-byte records (both start with a type-27 header), 0 otherwise
// (every file of at most 128 bytes among them).
int16_t DetectSymbolFileLayout(const std::string& path);

// Reads a file of 64-byte records into the symbol buffer from record 1 and
// sets the placement state; success -1 when the whole file was read, else 0.
// A file of fewer than two records, without an "S" record or with a colour
// above 15 gives error 45 and leaves the buffer as it was.
void LoadSymbolFile64(const std::string& path, int16_t& success);
