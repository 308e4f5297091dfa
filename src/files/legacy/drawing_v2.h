// Reader of the binary drawing version 2: a 48-byte header, 64-byte element
// records in letter form, 96-byte technologies, 128-byte texts and an
// optional settings block with the stroke-font names.
#pragma once
#include <string>

// Reads the file after the caller started a new drawing. A file shorter than
// its header announces, or holding a colour, font number or section number
// no table takes, loads nothing: "Datei kann nicht geladen werden!" and an
// empty drawing. True when loaded.
bool LoadCadDrawingFileV2(const std::string& path);
