// Symbol files (".sym"): the current layout of 200-byte element records as
// the stores hold them (record 1 the type-27 header with the extents and 750
// at offsets 8 and 10), the older one of 128-byte records (header angles
// 400.0), both read into the symbol buffer, and the writer of the current one.
// Failures are reported as file errors: 45 a file of fewer than two records,
// 39 no room on the disk, -2 a full symbol store (its message shown at once).
#pragma once
#include <cstdint>
#include <string>

constexpr int16_t kErrSymbolFileShort = 45;
constexpr int16_t kErrSymbolDiskFull = 39;
constexpr int16_t kErrSymbolStoreFull = -2;

// Loads a file of 200-byte records into the buffer (the header sets the
// placement state); "Abstechen/Einstechen" elements (type 49) are dropped
// outside the lathe mode. ok -1 on success, else 0. A file that cannot be
// read or is too short leaves the buffer as it was.
void LoadSymbolFile200(const std::string& path, int16_t& ok);
// The same for a file of 128-byte records, each converted to the current
// record; nothing is dropped.
void LoadSymbolFile128(const std::string& path, int16_t& ok);
// Loads a symbol file of any layout by its first bytes.
void LoadSymbolFileAnyLayout(const std::string& path, int16_t& ok);

// Writes the buffer, records 1 .. gSymbolRecordCount - 1. Each record needs
// 200 bytes of the disk beyond the first 200: with too little room the write
// stops with 39; a write that fails reports the system's error. Either way the
// file that was there stays as it was. Returns the records written before a
// stop (all of them when the file was replaced).
int32_t SaveSymbolFile(const std::string& path);
