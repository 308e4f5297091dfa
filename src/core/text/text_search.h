// Case-insensitive substring search, forward and backward, on UTF-8 texts.
// Positions count characters (code points) from 1; 0 means not found.
#pragma once
#include <cstdint>
#include <string>

// Position of the first occurrence of find in text that begins at or after
// start, ignoring case; 0 when start <= 0, either text is empty or nothing is
// found.
int16_t FindTextNoCase(int16_t start, const std::string& text, const std::string& find);

// Position of the last occurrence of find in text that begins at or before
// start, ignoring case; start = -1 (or any start past the last possible
// position) searches from the end. 0 for start 0, any other negative start,
// an empty text or find, or nothing found.
int16_t FindTextNoCaseBackward(int16_t start, const std::string& text, const std::string& find);
