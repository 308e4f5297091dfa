// The link driver: turns the drawing and its technologies into the program
// list, technology by technology in machining order.
#pragma once
#include <cstdint>

// error: 0 (list built, or nothing to do), 59 (no used technology on a
// visible layer, not reported), -32768 (failure, reported).
void LinkDrawingToProgram(int16_t& error);
// found -1 when linking starts at the link position as it stands (lathe
// mode, or no section walk); otherwise the first element of the layer still
// to be linked gives the start.
void FindLayerStartElement(int16_t& found, int16_t& error);
