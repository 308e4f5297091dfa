// How much DIN program text the CNC editor holds, and the measure of a text
// or a file against it. The editor keeps every line as a text block of its
// own, which costs far more time and memory than the characters do, and it
// lays out a whole line at a time, so the bytes, the lines and the longest
// line are limited. The figures come from bench/cnc_program_load_bench.cpp:
// a program at all three limits loads in about 5 s to some 460 MB, and the
// editor holds it in under 900 MB once it has laid out every line (after any
// change of its width), leaving room for the copies that a compilation and
// a simulation take of the text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// At most this many bytes of program text (the file's, header included) ...
inline constexpr int64_t kCncEditorMaxBytes = 48LL * 1024 * 1024;
// ... in at most this many lines ...
inline constexpr int64_t kCncEditorMaxLines = 1'200'000;
// ... of at most this many bytes each (line ends not counted).
inline constexpr int64_t kCncEditorMaxLineBytes = 65'536;

// The size of a program text as the editor counts it: every LF, CR LF and
// lone CR ends a line, and the text after the last line end is one more
// line, empty or not.
struct CncTextSize {
  int64_t bytes = 0;
  int64_t lines = 1;
  int64_t longestLine = 0;
  int64_t openLine = 0;  // bytes of the last line so far
};

// Counts text into size, which may go on over several pieces of one text:
// crPending carries a CR at the end of one piece to the next (start false).
void CountCncText(std::string_view text, CncTextSize& size, bool& crPending);
// The size of one whole text.
CncTextSize MeasureCncText(std::string_view text);
// True when the editor holds a text of that size.
bool CncTextFitsEditor(const CncTextSize& size);
// True when the file at path, appended to a text of size `held`, still fits
// the editor. Reads the file only until it is known not to fit; a file that
// cannot be opened or read counts as fitting (its reader reports it).
bool CncFileFitsEditor(const std::string& path, const CncTextSize& held = CncTextSize{});
// Res 11250 "Datei wurde nicht geladen, sie ist zu groß für den CNC-Editor"
// with the three limits, titled "%1 Fehler" with the exclamation icon.
void ShowCncProgramTooLarge();
