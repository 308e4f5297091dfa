// Filling the CNC editor with a long program text in steps: the editor takes
// a large text only slowly (it lays out every line as a block of its own), so
// the text goes in pieces of whole lines, and between two pieces the progress
// bar moves, the window answers and the stop keys are looked at.
#pragma once
#include <cstdint>
#include <string>

// About this many bytes per piece (cut after the next line end): a few tens
// of milliseconds of the editor's work.
inline constexpr size_t kCncFillPieceBytes = 256 * 1024;

// Replaces the editor's text with text (UTF-8, line ends as in the file)
// through the file hooks' fill calls. Unless minimized, the progress window
// shows the share handed over so far. Escape or the right mouse button stops
// it between two pieces: the editor is then left empty and the result is
// false; true when the whole text is in the editor.
bool FillCncEditorInSteps(const std::string& text, bool minimized);
