// DIN program files (".znc"): the CNC editor's text in the OEM code page (or
// in UTF-8, as the file read was written), after two header lines with the
// document's creation date and operator.
#pragma once
#include <cstdint>
#include <string>

// Options of LoadCncProgramText.
constexpr int16_t kCncKeepHeaderLines = 1;  // the first two lines stay in the text
constexpr int16_t kCncFromOemCodePage = 2;  // the file is OEM text (every caller)
// The reader takes at most this many bytes of a file.
constexpr int64_t kCncLoadLimitBytes = 1100000000;
// Chunk sizes of the reader (bytes) and the writer (characters).
constexpr int32_t kCncReadChunk = 65536;
constexpr int32_t kCncWriteChunk = 64536;

// Loads the file into the CNC editor: header lines into gInfoCreatedDate and
// gInfoOperator, the rest as the editor text, filled in steps that Escape
// stops. An empty file changes nothing but the two header values. A program
// larger than the editor holds (core/text/cnc_program_size.h) is refused
// with a message. True when the whole file is in the editor (an empty file
// included); false when it was refused, could not be read or was stopped
// (reported, nothing of it in the editor) or only its first limit bytes were
// taken: then the editor's text is not that file and must not be saved under
// its name.
bool LoadCncProgramText(const std::string& path, int16_t options);
// The same with another size limit than kCncLoadLimitBytes.
bool LoadCncProgramTextUpTo(const std::string& path, int16_t options, int64_t limitBytes);
// Writes the header lines and the editor text to path. The previous file of
// that name stays as it was unless the new one is complete.
void SaveCncProgramText(const std::string& path);
// True when the drive of path has room for byteCount bytes, counting the
// clusters an existing file of that name holds as free.
bool CheckDiskSpaceForFile(const std::string& path, int64_t byteCount);
