// Readers of the binary drawing versions 7 (128-byte records under the
// 128-byte header of the current format) and 8 (whole 200-byte element and
// 192-byte technology records, and the triangles of STL zones).
#pragma once
#include <string>

bool LoadCadDrawingFileV7(const std::string& path);
bool LoadCadDrawingFileV8(const std::string& path);
