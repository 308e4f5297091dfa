// Readers of the binary drawing versions 3 to 6 (128-byte element records;
// 96-byte technologies in 3 and 4, 128-byte ones in 5 and 6; rich texts
// rebuilt from version 4's text headers).
#pragma once
#include <string>

bool LoadCadDrawingFileV3(const std::string& path);
bool LoadCadDrawingFileV4(const std::string& path);
bool LoadCadDrawingFileV5(const std::string& path);
bool LoadCadDrawingFileV6(const std::string& path);
