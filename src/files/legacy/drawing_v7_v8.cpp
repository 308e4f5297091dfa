// Versions 7 and 8 through the shared binary reader.
#include "files/legacy/drawing_v7_v8.h"

#include "files/legacy/old_binary_reader.h"

bool LoadCadDrawingFileV7(const std::string& path) { return LoadOldBinaryDrawing(path, 7); }
bool LoadCadDrawingFileV8(const std::string& path) { return LoadOldBinaryDrawing(path, 8); }
