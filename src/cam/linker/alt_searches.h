// The element searches and the drill grouping of the ordering variants that
// the command-line switch "/BCF=" selects: from 1 the nearest-element search
// and the sorted drill grouping, from 3 also the connected-element search.
#pragma once
#include <cstdint>

// Among all elements still to be linked (layer 0: any layer), the one with a
// start or end point nearest to (x, y) by the sum of the axis distances
// (ties to the lower index); gLinkPosX/Y get the point, index the element
// (a run's first record). Every candidate is set to link state 2, a run of
// one record to 0. notFound -1 when there is none. mode: correction x 256 +
// link kind.
void FindNearestLinkElement(int32_t x, int32_t y, int16_t layer, int32_t mode, int32_t& index, int16_t& notFound,
                            int16_t& error);
// The first element in link state `state` on the layer with a start or end
// point within 2 units per axis of (x, y), searched from the start hint on
// (from "/BCF=3"; then from the first element up to the hint); reverse 1
// when it is entered at its end. error 66 when none connects.
void FindConnectedLinkElement(int32_t x, int32_t y, int16_t layer, int32_t startHint, int32_t& index,
                              int16_t& reverse, int16_t state, int16_t& error);
// The drill group of the first point (same layer, colour and link state),
// sorted, then drilled nearest next; x, y: in the current position, out the
// last point drilled (link coordinates).
void LinkDrillPointGroupAlt(int32_t& index, int16_t& state, int32_t& x, int32_t& y, int16_t& error);
