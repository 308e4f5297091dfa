// The linker's own element painter: one record of the element store's block
// in memory in a given colour, with the linker's rules for frames, lathe
// auxiliaries, threads and section lines; texts, curves, dimensions, slots
// and markers go to the display's painter through the link host. And the
// repaint of the whole drawing in its own colours after the zoom.
#pragma once
#include <cstdint>

// slot: the record's slot in the element store's current block.
void PaintLinkElement(int16_t slot, int32_t colour, int16_t& error);
void RedrawLinkView();
