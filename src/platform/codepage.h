// Conversion of texts at the file boundary: the program works in UTF-8, the
// files it shares with other programs hold ANSI (Windows-1252) or OEM (850)
// text. Characters a code page cannot hold become "?".
#pragma once
#include <string>

std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);
std::string OemToUtf8(const std::string& oem);
std::string Utf8ToOem(const std::string& utf8);

// True when the bytes are valid UTF-8.
bool IsValidUtf8(const std::string& bytes);
// A line of one of the program's own data files: taken as UTF-8 when valid,
// else read as ANSI, so files written by either kind of editor read right.
std::string DataFileLineToUtf8(const std::string& line);

// True when the bytes start with the UTF-8 byte-order mark.
bool StartsWithUtf8Mark(const std::string& bytes);
// A text file's bytes as UTF-8: after a byte-order mark (dropped) the text is
// UTF-8 (read by the code page when it is not valid); without one each byte
// is a character of the code page (OEM or ANSI).
std::string TextFileToUtf8(const std::string& bytes, bool oem);
