// Closed figures linked as one element each: circles (contour, blind hole,
// step drilling, deep holes), arcs (single parts and chain members),
// rectangles, slots and ellipses, and the searches for the inner circle of a
// step drilling and the inner slot of a stepped slot.
#pragma once
#include <cstdint>

// Each returns false when it gave the element back unlinked: records of an
// open chain are waiting (the element stays a candidate).
bool LinkCircleElement(int32_t& element, int16_t& searchState, int16_t& error);
// enteredAtStart 1: the search entered the arc at its start angle.
void LinkArcElement(int32_t element, int16_t& enteredAtStart, int16_t& error);
bool LinkRectangleElement(int32_t& element, int16_t& error);
bool LinkSlotElement(int32_t& element, int16_t& searchState, int16_t& error);
bool LinkEllipseElement(int32_t element, int16_t& error);

// The largest circle smaller than the given one with its layer, colour and
// centre, in link state searchState; -1 when none.
void FindInnerConcentricCircle(int32_t& element, int16_t& searchState, int16_t& error);
// The inner slot of a stepped slot: the first contained slot of the same
// layer and colour, replaced only by one both longer and wider; -1 when none.
void FindInnerSlot(int32_t& element, int16_t& searchState, int16_t& error);

// The rotation of a figure in 1/100 degree from its start angle, unwrapped.
int32_t FigureRotation(float startAngle);
