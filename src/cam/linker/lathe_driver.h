// The link driver of lathe mode: the drawing and its technologies become the
// program list technology by technology, with the lathe's program head,
// turning contours as roughing cycles, grooves, threads and drilling, the
// end groups of the milling technologies and the list's tail.
#pragma once
#include <cstdint>
#include <string>

// error: 0 (list built, or nothing to do), 59 (no used technology on a
// visible layer, not reported), -32768 (failure, reported).
// Its notes (gLinkNotes) come in one box at its end, unless gLinkNotesHeld.
void LinkLatheDrawingToProgram(int16_t& error);
// The notes of the last link with their heading, "" when it had none.
std::string LinkNotesText();
