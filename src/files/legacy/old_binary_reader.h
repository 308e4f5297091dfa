// The one reader of the binary drawing versions 3 to 8. What differs by
// version (header, record sizes, the sections a version has, the rules it
// applies) is decided by the version number the detector gave.
#pragma once
#include <cstdint>
#include <string>

// Reads a file of version 3..8 after the caller started a new drawing. A
// file that is shorter than its header announces, whose counts exceed their
// tables or whose records name entries the file lacks loads nothing:
// "Datei kann nicht geladen werden!" and an empty drawing. True when loaded.
bool LoadOldBinaryDrawing(const std::string& path, int16_t version);
