// Text files whose lines end in CR or LF alone, for readers that expect CR LF.
#pragma once
#include <cstdint>
#include <string>

// When the first 8 KiB of the file at path hold no CR LF, copies it to a new
// temporary file with each CR and each LF written as CR LF, puts the copy's
// path into path and sets copied (the caller deletes the copy after reading).
// Otherwise, and when the copy cannot be made, path stays and copied is false.
// fileLength: the file's length in bytes.
void NormalizeLineEnds(int64_t fileLength, std::string& path, bool& copied);
