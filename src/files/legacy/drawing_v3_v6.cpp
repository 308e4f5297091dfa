// Versions 3 to 6 through the shared binary reader.
#include "files/legacy/drawing_v3_v6.h"

#include "files/legacy/old_binary_reader.h"

// The four functions differ only in the version number they hand to LoadOldBinaryDrawing, which
// picks record sizes and sections by it.
bool LoadCadDrawingFileV3(const std::string& path) { return LoadOldBinaryDrawing(path, 3); }
bool LoadCadDrawingFileV4(const std::string& path) { return LoadOldBinaryDrawing(path, 4); }
bool LoadCadDrawingFileV5(const std::string& path) { return LoadOldBinaryDrawing(path, 5); }
bool LoadCadDrawingFileV6(const std::string& path) { return LoadOldBinaryDrawing(path, 6); }
