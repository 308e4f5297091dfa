// The DIN interpreter's two editor services: appending a ".znc" program's
// text to the editor (G23) and the line prompt of the status bar.
#pragma once
#include <cstdint>
#include <string>

// Load flags.
constexpr int16_t kDinKeepHeader = 1;   // keep the file's two header lines
constexpr int16_t kDinFromOem = 2;      // the file is in the OEM code page

// Most bytes read of one file, and the size of one read.
constexpr int64_t kDinReadLimit = 1100000000;
constexpr int64_t kDinReadChunk = 65536;

// Reads path and appends its text (UTF-8, line ends as in the file) to the
// editor through the machine area's editor port and to appended. Only bytes
// actually read are appended: false (nothing appended) when the file cannot
// be opened or read. A file beyond the read limit is appended up to it, then
// res 4160 is shown.
bool LoadDinProgramText(const std::string& path, int16_t flags, std::string& appended);
// The same with another read limit.
bool LoadDinProgramTextUpTo(const std::string& path, int16_t flags, int64_t limit, std::string& appended);
// Res 4093 with the line, four blanks, res 4094 with the column, in the
// prompt panel.
void ShowCncLinePrompt(int32_t line, int32_t column);
// The same text.
std::string CncLinePromptText(int32_t line, int32_t column);
