// The view-section overview: the whole work area painted small, once per
// showing, into the persistent image of the window's picture: the lathe
// chuck, the grid, every live element of a visible layer in its own colour,
// and the main view's visible window as an XOR rectangle. The overview has
// its own type table; it paints no pictures, texts on arcs, information
// texts, zones or STL zones. The overview's draw frame must be in force.
#pragma once
#include <cstdint>

class DrawFrame;

// The work area in drawing coordinates (the origin is the workpiece zero
// point): Xlo = -gWorkpieceZeroX, Xhi = round(gWorkAreaWidth) - gWorkpieceZeroX,
// Ylo and Yhi likewise.
struct WorkAreaEdges {
  int32_t xlo = 0, xhi = 0, ylo = 0, yhi = 0;
};
WorkAreaEdges CurrentWorkAreaEdges();

// Paints the whole overview into pic and leaves it drawing XOR on the
// screen (persistent image off). A store error ends the element loop; what
// was painted stays and the rectangle is still drawn.
void DrawViewSectionOverview(DrawFrame& pic);
// The grid of the table's grid step when it is shown and more than 2 pixels
// wide, on multiples of the step from the drawing origin.
void DrawOverviewGrid(DrawFrame& pic);
// The lathe chuck, yellow, in lathe mode with a workpiece zero point and
// layer 10 visible.
void DrawOverviewLatheChuck(DrawFrame& pic);
// The element at slot of the store's current block in the colour; error
// gets a store error of the curve painters.
void DrawOverviewElement(DrawFrame& pic, int16_t slot, int32_t colour, int16_t& error);
