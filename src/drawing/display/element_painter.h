// The element painter: one ElementRecord of the element store's current
// block painted into the drawing frame in a colour the caller chooses.
#pragma once
#include <cstdint>

class DrawFrame;

// slot: the record's position in the current block (after SeekElementRecord);
// colour: the stroke colour (never changed); status: handed to the curve
// painters, which set it when a curve's records cannot be read.
void DrawElementRecord(int16_t& slot, int32_t& colour, int16_t& status);

// Colour of auxiliary lines for a paint colour: layer 10's colour when
// painting normally, the paint colour itself when highlighting (selection
// colour) or erasing (the frame's background colour).
int32_t AuxiliaryColour(int32_t paintColour);
// The same against the background of that picture.
int32_t AuxiliaryColour(const DrawFrame& frame, int32_t paintColour);
