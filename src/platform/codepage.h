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
// How a text file's characters are written: as bytes of the code page, as
// UTF-8 without a mark (valid UTF-8 with characters beyond ASCII: what a
// Linux editor writes; code-page text is almost never valid UTF-8), or as
// UTF-8 after a byte-order mark. A file of ASCII alone is code-page text.
enum class TextFileForm : int16_t { kCodePage, kUtf8, kUtf8WithMark };
TextFileForm TextFileFormOf(const std::string& bytes);
// A text file's bytes as UTF-8 by their form: UTF-8 as it stands (the mark
// dropped); otherwise each byte is a character of the code page (OEM or
// ANSI), after a mark that is followed by no valid UTF-8 too.
std::string TextFileToUtf8(const std::string& bytes, bool oem);
// UTF-8 text as the bytes of a file of that form: the OEM code page, UTF-8,
// or UTF-8 after the mark.
std::string Utf8ToTextFile(const std::string& utf8, TextFileForm form);
