// The choice of the drawing reader by the file's format version.
#pragma once
#include <cstdint>
#include <string>

// The reader selection after DetectDrawingFileVersion: 9 runs the current
// reader, 1 to 8 the reader of that older version (one without a reader gets
// "Datei kann nicht geladen werden!"); 0 the newer-version warning; -3..-5
// "Datei kann nicht geladen werden!". A template file is read only as
// version 9; any other version gives the newer-version warning. A refused
// file leaves an empty drawing as a damaged one does. True when a drawing
// was loaded, whole or (gDrawingLoadedInPart -1) in part. The caller started
// a new drawing before and refreshes the view after.
bool ReadDrawingFileOfVersion(const std::string& path, int16_t version, bool templateFile);
