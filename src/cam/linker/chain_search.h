// Contour chaining: the chain of connected candidates through the link
// position, and the next element of a chain at a position.
#pragma once
#include <cstdint>

#include "core/records/element_record.h"

// Marks the chain through (gLinkPosX, gLinkPosY) on the layer in link state 1
// and returns its two ends, start first. error 66 when no candidate touches
// the link position; seek errors and 126 end the search at once.
void MarkContourChain(int16_t layer, int32_t& startX, int32_t& startY, int32_t& endX, int32_t& endY,
                      int16_t mode, int16_t& error);
// The first element in element order, in link state `state` on the layer,
// with an end within 2 units per axis of (x, y); entry 0 or 1 says which end.
// A run entered at its end gives its last record. error 66 when none.
void FindNextChainElement(int32_t x, int32_t y, int16_t layer, int32_t& index, int16_t& entry, int16_t state,
                          int16_t first, int16_t& error);
// The same search as a plain scan of every element (FindNextChainElement
// uses the end-point index while a link has built one).
void FindNextChainElementScan(int32_t x, int32_t y, int16_t layer, int32_t& index, int16_t& entry, int16_t state,
                              int16_t first, int16_t& error);

// The ends of a chain while it is being collected, for the segment-list
// collection that shares the marking's rules.
struct ChainEnds {
  int32_t ax = 0, ay = 0, bx = 0, by = 0;
  int32_t count = 0;
  bool closed = false;
  int16_t m = 0, h = 0;  // the mode word's link kind and path correction
};
// The marking's step for a closed figure, point or text met while the chain
// is empty: true when it starts at the chain end and was marked (state 1).
bool MarkChainSingle(ChainEnds& ends, int32_t index, const ElementRecord& element, int16_t& error);
