// How the linker shows its progress in the drawing frame (link-state
// colours), the warning about parts left without technology, and the
// report of a failed link.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// Paint states: 0 background (linked), 1 link colour (being linked), 2 grey
// (put aside), 3 the element's own colour (leftover); anything else black.
constexpr int16_t kPaintLinked = 0;
constexpr int16_t kPaintLinking = 1;
constexpr int16_t kPaintAside = 2;
constexpr int16_t kPaintOwnColour = 3;

// Paints the element, or its whole run, in the paint state's colour; an
// element of another section is not painted. Errors: the seeks'.
void PaintElementLinkState(int32_t index, int16_t paintState, int16_t& error);
// The first steps of the text and frame handlers: paint the element as being
// linked, give it back while chain records wait (gave set), mark it linked,
// let the operator's abort be seen again and copy its record into out. False
// when nothing more is to be done: an error, or the element given back.
bool OpenLinkElement(int32_t element, ElementRecord& out, bool& gave, int16_t& error);
// One information box: heading, the group text with the count, the hint
// questions (bit 0 colour, bit 1 open or closed path), the closing lines.
void ShowUnassignedPartsWarning(int32_t count, int32_t textId, int16_t hint);
// Drains the controller input; for a non-zero error tells the status link
// and shows the error's text under the technology's number and layer.
void ReportLinkError(int16_t error, int16_t technoNumber, int16_t layer);
