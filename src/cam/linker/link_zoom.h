// The view the simulation starts with: the part of the drawing the program
// list machines (the visible technology layers of the current section and
// the technology markers), as large as the frame allows, kept on the table.
#pragma once
#include <cstdint>

// error: only the drawing limits' own.
void ZoomToLinkedTechnologies(int16_t& error);
